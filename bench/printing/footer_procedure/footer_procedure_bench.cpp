// The footer-procedure layouts over a large document against their limit: the
// statements the walk cannot do without, each through its own query object
// (the edible check, the batch stamp, the item query read column by column
// and the configuration read that each row's DIVERSOS check makes).
//
// Quindar certificate: one order of 2,000 item rows (200 pages).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_fixture.h"
#include "core/database_helpers.h"
#include "database/fixtures.h"
#include "host_interface/certificate_queries.h"
#include "printing/footer_procedure/layouts.h"
#include "printing/footer_procedure/walk.h"

namespace {

namespace fixtures = database::fixtures;
namespace pr = printing::rodape_procedimento;
namespace pb = printing_bench;

constexpr int kLinhas = 2000;
constexpr int kPedido = 1001;

// One order of kLinhas products, each an item row of its own.
void Preenche(db::engine::Session& engine) {
  fixtures::AddCompany(engine, {});
  fixtures::AddClient(engine, {});
  fixtures::SetBillingMethod(engine, "METODO_A");
  fixtures::Order pedido{.sequencial = kPedido, .nota = kPedido};
  for (int i = 1; i <= kLinhas; ++i) {
    const int produto = 10000 + i;
    char descricao[64];
    std::snprintf(descricao, sizeof descricao, "Picanha Não Maturada %04d", i);
    fixtures::AddProduct(
        engine, {.sequencial = produto, .codigo = produto, .descricao_faturamento = descricao});
    pedido.itens.push_back({.sequencial = produto,
                            .produto = produto,
                            .caixas = {20.0 + i, 21.5 + i},
                            .codigo_sif = "3360"});
  }
  fixtures::AddOrder(engine, pedido);
  engine.Execute("INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :1)", {{"1", kPedido}});
}

// A window as the host prepares it, item query closed.
pb::Janela NovaJanela() {
  pb::Janela janela = pb::NovaJanela();
  janela->Q_Relatorio.ParamByName("P_NUMERO_LACRE").SetAsString("0045871");
  janela->Q_Empresa.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
  janela->Q_Empresa.Open();
  janela->Q_Verifica_Imprime_Dados.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
  janela->Q_Verifica_Imprime_Dados.Open();
  janela->FQuantidadePedidos = 1;
  janela->FNumeroCertificadoGuia = 1501;
  janela->Memo1->SetText("Manter refrigerado.\r\nNão empilhar.");
  return janela;
}

void CertificadoQuindar(benchmark::State& state) {
  pb::Prepara(Preenche);
  pb::Janela janela = NovaJanela();
  pb::ImprimeDocumentos(
      state, *janela, janela->RDprint1,
      [](host::TF_CertificadoInspecao** variavel) {
        pr::ImprimeDocumento(variavel, pr::kCertificadoSanitarioQuindar);
      },
      [&janela] {
        janela->Q_Relatorio.Close();
        janela->Q_Relatorio.Open();
        janela->FConsignatarioInicial = janela->Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
        janela->FDestinoInicial = janela->Q_Relatorio.FieldByName("DESTINO").AsString();
        janela->FDiversosVerificado = false;
      });
}

// The columns the Quindar footer reads at its row.
const char* const kColunasRodape[] = {"NOTAS",         "PONTO_EMBARQUE", "MARCA",
                                      "PLACA_VEICULO", "NUMERO_LACRE",   "REMETENTE",
                                      "EMBARCADOR",    "DESTINO",        "ESTABELECIMENTO_ORIGEM"};

// The limit: the same statements, each through its own query, no printing.
void LimiteDoCertificado(benchmark::State& state) {
  pb::Prepara(Preenche);
  db::TQuery verificacao, carimbo, itens;
  for (db::TQuery* consulta : {&verificacao, &carimbo, &itens})
    consulta->SetDatabaseName(core::kNomeConexao);
  for (const std::string& linha : pr::LinhasVerificacaoComestivel("/*PRG#8641*/"))
    verificacao.SQL().Add(linha);
  for (const std::string& linha : pr::LinhasCarimbo(false)) carimbo.SQL().Add(linha);
  itens.SQL().SetText(host::statements::kRelatorio);
  itens.ParamByName("P_NUMERO_LACRE").SetAsString("0045871");
  for (auto _ : state) {
    verificacao.Close();
    verificacao.Open();
    benchmark::DoNotOptimize(verificacao.FieldByName("COMESTIVEL").AsInteger());
    verificacao.Close();
    itens.Close();
    itens.Open();
    size_t texto = itens.FieldByName("CONSIGNATARIO").AsString().size();
    carimbo.ParamByName("TIPO_DOCUMENTO").SetAsString("C");
    carimbo.ParamByName("NUMERO_DOCUMENTO").SetAsInteger(1501);
    carimbo.ExecSQL();
    benchmark::DoNotOptimize(texto);
    pb::PercorreItens(itens, {pb::kTextosDoItem, pb::kNumerosDoItem, kColunasRodape, 10});
  }
}

BENCHMARK(CertificadoQuindar)->Unit(benchmark::kMillisecond);
BENCHMARK(LimiteDoCertificado)->Unit(benchmark::kMillisecond);

}  // namespace
