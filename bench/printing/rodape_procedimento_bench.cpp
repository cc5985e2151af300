// The footer-procedure layouts over a large document against their limit: the
// statements the walk cannot do without, each through its own query object
// (the edible check, the batch stamp, the item query read column by column
// and the configuration read that each row's DIVERSOS check makes).
//
// Quindar certificate: one order of 2,000 item rows (200 pages).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/database_helpers.h"
#include "database/database.h"
#include "database/fixtures.h"
#include "db/database.h"
#include "db/query.h"
#include "engine/session.h"
#include "host_interface/certificate_queries.h"
#include "host_interface/certificate_window.h"
#include "printing/layouts_rodape.h"
#include "printing/percurso_rodape.h"
#include "rtl/format_settings.h"
#include "ui/component.h"

namespace {

namespace fixtures = database::fixtures;
namespace pr = printing::rodape_procedimento;

// Each of the kLinhas products becomes one item row of the single order kPedido, and the limit
// reads the footer columns at every tenth of these rows.
constexpr int kLinhas = 2000;
// Used as both the order's sequence and its invoice number, and listed under CHAVE 0 of
// CLAUSULA_IN after the order is added.
constexpr int kPedido = 1001;

// One connection "Data_Base" over an in-memory database with one order of
// kLinhas products, each an item row of its own.
class Banco {
 public:
  // The steps run in order: format settings and the catalog are registered and the opener is
  // installed before the connection opens, and the fixtures are written only after it has opened.
  Banco() {
    rtl::InitFormatSettings();
    database::RegisterDefaultCatalog();
    // The opener ignores the login and returns CreateMemoryDatabase(), a schema-only in-memory
    // database; it must be in place before connection_.Open().
    db::SetEngineOpener([](const db::EngineLogin&) { return database::CreateMemoryDatabase(); });
    connection_.SetDatabaseName("Data_Base");
    connection_.SetParams(rtl::TStringList{"DATABASE NAME=:memory:"});
    connection_.Open();
    // The fixtures are written through the connection's own engine session, the one that queries
    // named "Data_Base" reach.
    db::engine::Session& engine = *db::engine::AsEngineSession(&connection_.Engine());
    fixtures::AddCompany(engine, {});
    fixtures::AddClient(engine, {});
    fixtures::SetBillingMethod(engine, "METODO_A");
    fixtures::Order pedido{.sequencial = kPedido, .nota = kPedido};
    for (int i = 1; i <= kLinhas; ++i) {
      const int produto = 10000 + i;
      char descricao[64];
      // %04d pads the number, so i = 7 gives "Picanha Não Maturada 0007", well within 64 bytes.
      std::snprintf(descricao, sizeof descricao, "Picanha Não Maturada %04d", i);
      fixtures::AddProduct(
          engine, {.sequencial = produto, .codigo = produto, .descricao_faturamento = descricao});
      // Two boxes per item: AddOrder sums them and counts them, so i = 1 stores PESO 43.5 (21 +
      // 22.5) and QUANTIDADE 2, with one entry lot per box carrying codigo_sif.
      pedido.itens.push_back({.sequencial = produto,
                              .produto = produto,
                              .caixas = {20.0 + i, 21.5 + i},
                              .codigo_sif = "3360"});
    }
    fixtures::AddOrder(engine, pedido);
    engine.Execute("INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :1)",
                   {{"1", kPedido}});
  }
  // Closes the connection, then removes the opener so a later open does not get this in-memory
  // database.
  ~Banco() {
    connection_.Close();
    db::SetEngineOpener(nullptr);
  }

 private:
  db::TDatabase connection_;
};

// Function-local static: the database is built on the first call only, before either timed loop,
// and both benchmarks share it.
Banco& Dados() {
  static Banco banco;
  return banco;
}

// A window as the host prepares it, item query closed.
std::unique_ptr<host::TF_CertificadoInspecao, ui::TComponentFree> NovaJanela() {
  std::unique_ptr<host::TF_CertificadoInspecao, ui::TComponentFree> janela(
      new host::TF_CertificadoInspecao(nullptr));
  janela->AfterConstruction();
  // The same seal number that AddOrder writes on every ROMANEIO row.
  janela->Q_Relatorio.ParamByName("P_NUMERO_LACRE").SetAsString("0045871");
  janela->Q_Empresa.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
  janela->Q_Empresa.Open();
  janela->Q_Verifica_Imprime_Dados.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
  janela->Q_Verifica_Imprime_Dados.Open();
  janela->FQuantidadePedidos = 1;
  // 1501 is also the NUMERO_DOCUMENTO the limit binds on its stamp statement.
  janela->FNumeroCertificadoGuia = 1501;
  janela->Memo1->SetText("Manter refrigerado.\r\nNão empilhar.");
  return janela;
}

void CertificadoQuindar(benchmark::State& state) {
  Dados();
  auto janela = NovaJanela();
  for (auto _ : state) {
    // Each pass reopens the item query and takes the first row's CONSIGNATARIO and DESTINO as the
    // starting values, as a fresh print would.
    janela->Q_Relatorio.Close();
    janela->Q_Relatorio.Open();
    janela->FConsignatarioInicial = janela->Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
    janela->FDestinoInicial = janela->Q_Relatorio.FieldByName("DESTINO").AsString();
    // Cleared on every pass so the DIVERSOS check runs again each time rather than only in the
    // first pass.
    janela->FDiversosVerificado = false;
    janela->RDprint1.Abrir();
    // The print routine takes a pointer to a pointer, so it receives the address of a local copy
    // of the window pointer.
    host::TF_CertificadoInspecao* variavel = janela.get();
    pr::ImprimeCertificadoSanitarioQuindar(&variavel);
    benchmark::DoNotOptimize(janela->Impressoras.PageCount());
    janela->RDprint1.Fechar();
    // The printer log is cleared after every pass so pages do not pile up across iterations.
    janela->Impressoras.ClearLog();
  }
  state.counters["pages"] = janela->Impressoras.PageCount();
}

// The columns the Quindar footer reads at its row.
const char* const kColunasRodape[] = {"NOTAS",         "PONTO_EMBARQUE", "MARCA",
                                      "PLACA_VEICULO", "NUMERO_LACRE",   "REMETENTE",
                                      "EMBARCADOR",    "DESTINO",        "ESTABELECIMENTO_ORIGEM"};

// The limit: the same statements, each through its own query, no printing.
void LimiteDoCertificado(benchmark::State& state) {
  Dados();
  db::TQuery verificacao, carimbo, itens;
  for (db::TQuery* consulta : {&verificacao, &carimbo, &itens})
    consulta->SetDatabaseName("Data_Base");
  // The statement texts are added line by line once, outside the timed loop; only opening and
  // executing are timed.
  for (const std::string& linha : pr::LinhasVerificacaoComestivel("/*PRG#8641*/"))
    verificacao.SQL().Add(linha);
  for (const std::string& linha : pr::LinhasCarimbo(false)) carimbo.SQL().Add(linha);
  itens.SQL().SetText(host::statements::kRelatorio);
  itens.ParamByName("P_NUMERO_LACRE").SetAsString("0045871");
  // The order follows the print: the edible check is opened, read and closed, the item query is
  // reopened, and the stamp runs once after the first row is read.
  for (auto _ : state) {
    verificacao.Close();
    verificacao.Open();
    benchmark::DoNotOptimize(verificacao.FieldByName("COMESTIVEL").AsInteger());
    verificacao.Close();
    itens.Close();
    itens.Open();
    // texto and soma collect every value read and go to DoNotOptimize, so none of the reads can be
    // dropped.
    size_t texto = itens.FieldByName("CONSIGNATARIO").AsString().size();
    carimbo.ParamByName("TIPO_DOCUMENTO").SetAsString("C");
    carimbo.ParamByName("NUMERO_DOCUMENTO").SetAsInteger(1501);
    carimbo.ExecSQL();
    double soma = 0;
    int linha = 0;
    while (!itens.Eof()) {
      texto += itens.FieldByName("DESCRICAO").AsString().size();
      texto += itens.FieldByName("NATUREZA_VOLUME").AsString().size();
      soma += itens.FieldByName("PESO").AsFloat() + itens.FieldByName("QUANTIDADE").AsFloat();
      // linha reaches 10, 20, …, so 2,000 rows give 200 reads of the footer columns.
      if (++linha % 10 == 0)
        for (const char* coluna : kColunasRodape)
          texto += itens.FieldByName(coluna).AsString().size();
      // CONSIGNATARIO and DESTINO are read after Next, from the row that follows.
      itens.Next();
      texto += itens.FieldByName("CONSIGNATARIO").AsString().size();
      texto += itens.FieldByName("DESTINO").AsString().size();
      // One configuration read per row, matching what the print's per-row DIVERSOS check costs.
      benchmark::DoNotOptimize(core::LeConfiguracao("calculo_faturamento"));
    }
    benchmark::DoNotOptimize(soma);
    benchmark::DoNotOptimize(texto);
  }
}

BENCHMARK(CertificadoQuindar)->Unit(benchmark::kMillisecond);
BENCHMARK(LimiteDoCertificado)->Unit(benchmark::kMillisecond);

}  // namespace
