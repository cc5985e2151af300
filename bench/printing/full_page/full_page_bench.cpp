// The Zelvane certificate over 500 item rows beside its floor: a walk of the
// same Q_Relatorio that runs only the statements the layout must run (the
// edible check, one stamp block and one configuration read per row, each
// through its own query object) and prints nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_fixture.h"
#include "core/database_helpers.h"
#include "database/fixtures.h"
#include "printing/full_page/full_page.h"

namespace {

// The number of CLAUSULA_IN rows under key 7, and so the number of Q_Relatorio rows. It is also
// the item count reported per iteration.
constexpr int kLinhas = 500;

namespace pb = printing_bench;

// One company, client, product and a one-item order, then NUMERO 1 to 500 under CHAVE 7. These
// numbered rows alone set the length of the document. Prepara runs this only once per binary.
void Preenche(db::engine::Session& engine) {
  namespace fx = database::fixtures;
  fx::AddCompany(engine, {});
  fx::AddClient(engine, {});
  fx::AddProduct(engine, {});
  fx::Order pedido;
  pedido.itens = {{1, 1, {20.0, 21.0}, "3360"}};
  fx::AddOrder(engine, pedido);
  fx::SetBillingMethod(engine, "METODO_C");
  for (int i = 1; i <= kLinhas; ++i)
    engine.Execute("INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (7, :1)", {{"1", i}});
}

// The window is built once. Its Q_Relatorio text is replaced by a select over the CHAVE 7 rows.
// Every row then carries order 1001 and product 1, and only DESCRICAO and PESO vary with NUMERO;
// for example, row 3 gives 'Picanha bovina 3' and a PESO of 61.5.
struct Ambiente {
  Ambiente() {
    pb::Prepara(Preenche);
    janela = pb::NovaJanela();
    janela->RDprint1.SetTamanhoQteColunas(160);
    janela->Q_Relatorio.SQL().SetText(
        "SELECT 1001 SEQUENCIAL_PEDIDO, 1 SEQUENCIAL_PRODUTO, 'Picanha bovina ' || NUMERO "
        "DESCRICAO,"
        " 20.5 * NUMERO PESO, 1 QUANTIDADE, 'CAIXA' NATUREZA_VOLUME, '120' NOTAS,"
        " 'Mercado São João Ltda' CONSIGNATARIO, 'Campinas - SP' DESTINO,"
        " 'Frigorífico Sanitário Ltda' REMETENTE, 'Frigorífico Sanitário Ltda' EMBARCADOR,"
        " 'Varmonte - SP' PONTO_EMBARQUE, 'S.I.F. 3360' ESTABELECIMENTO_ORIGEM, 'SANITÁRIO' MARCA,"
        " '3360' SIF, '0045871' NUMERO_LACRE, 'FRG2C45/FRG7J12' PLACAS,"
        " TO_DATE('2025-03-05', 'YYYY-MM-DD') DATA_EMISSAO,"
        " 'Manter refrigerado.' OBSERVACAO_CERTIFICADO"
        " FROM NORVA.CLAUSULA_IN WHERE CHAVE = 7 ORDER BY NUMERO");
    // Left open: both benchmarks walk this same cursor.
    janela->Q_Relatorio.Open();
    janela->Q_Empresa.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    janela->Q_Empresa.Open();
    janela->Q_Verifica_Imprime_Dados.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    janela->Q_Verifica_Imprime_Dados.Open();
    janela->FNumeroCertificadoGuia = 1501;
  }

  pb::Janela janela;
};

// A function-local static built on first use and shared by both benchmarks, so Q_Relatorio's
// position carries over between iterations and benchmarks.
Ambiente& Dados() {
  static Ambiente ambiente;
  return ambiente;
}

// Each iteration clears the log so that PageCount counts only this document. It also resets
// FDiversosVerificado so the DIVERSOS check runs again, as on a new document.
void BM_CertificadoZelvane(benchmark::State& state) {
  host::TF_CertificadoInspecao& F = *Dados().janela;
  for (auto _ : state) {
    F.RDprint1.Abrir();
    F.Impressoras.ClearLog();
    F.FDiversosVerificado = false;
    printing::pagina_inteira::ImprimePaginaInteira(
        F, printing::pagina_inteira::kCertificadoSanitarioZelvane);
    benchmark::DoNotOptimize(F.Impressoras.PageCount());
  }
  state.SetItemsProcessed(state.iterations() * kLinhas);
}

// The statements alone, the same texts, each through its own query object.
void BM_SoComandos(benchmark::State& state) {
  host::TF_CertificadoInspecao& F = *Dados().janela;
  db::TQuery& q = F.Q_Relatorio;
  const printing::pagina_inteira::TLayoutPaginaInteira& layout =
      printing::pagina_inteira::kCertificadoSanitarioZelvane;
  for (auto _ : state) {
    {
      // A new query object is created and destroyed on every iteration. Its order number is read
      // from q's current row.
      db::TQuery verificacao;
      verificacao.SetDatabaseName(core::kNomeConexao);
      verificacao.SQL().Assign(printing::pagina_inteira::ComandoVerificacaoComestivel(layout));
      verificacao.ParamByName("SEQUENCIAL_PEDIDO")
          .SetAsInteger(q.FieldByName("SEQUENCIAL_PEDIDO").AsInteger());
      verificacao.Open();
      benchmark::DoNotOptimize(verificacao.FieldByName("COMESTIVEL").AsFloat());
    }
    // The stamp text is built once per iteration and assigned to a fresh query object on each row.
    const rtl::TStringList bloco = printing::pagina_inteira::ComandoCarimbo(layout);
    // First rewinds q, which the previous pass left at its end.
    for (q.First(); !q.Eof(); q.Next()) {
      db::TQuery carimbo;
      carimbo.SetDatabaseName(core::kNomeConexao);
      carimbo.SQL().Assign(bloco);
      carimbo.ParamByName("SEQUENCIAL_PEDIDO")
          .SetAsInteger(q.FieldByName("SEQUENCIAL_PEDIDO").AsInteger());
      carimbo.ParamByName("SEQUENCIAL_PRODUTO")
          .SetAsInteger(q.FieldByName("SEQUENCIAL_PRODUTO").AsInteger());
      carimbo.ParamByName("TIPO_DOCUMENTO").SetAsString("C");
      carimbo.ParamByName("NUMERO_DOCUMENTO").SetAsInteger(1501);
      carimbo.ExecSQL();
      // One configuration read per row, as the layout's DIVERSOS check makes.
      benchmark::DoNotOptimize(core::LeConfiguracao("calculo_faturamento"));
    }
  }
  state.SetItemsProcessed(state.iterations() * kLinhas);
}

BENCHMARK(BM_CertificadoZelvane)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoComandos)->Unit(benchmark::kMillisecond);

}  // namespace
