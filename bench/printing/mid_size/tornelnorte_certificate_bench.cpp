// The TornelNorte certificate over 500 rows of its own item statement (100
// invoices of 5 rows, a page each) against its limit: the same statement
// opened and walked alone, reading the same columns, with the configuration
// read that each row's DIVERSOS check makes.
#include <benchmark/benchmark.h>

#include "bench_fixture.h"
#include "database/fixtures.h"
#include "printing/mid_size/layouts.h"
#include "printing/mid_size/tornel_queries.h"

namespace {

namespace fx = database::fixtures;
namespace pb = printing_bench;

constexpr int kNotas = 100;
constexpr int kLinhasPorNota = 5;
constexpr int kPrimeiroPedido = 2001;

// NOTAS is compared on every row for the change of invoice.
const char* const kNumeros[] = {"PESO", "QUANTIDADE", "NOTAS"};
// The columns a footer reads at its row, besides those of the item line.
const char* const kColunasRodape[] = {"NOTAS", "REMETENTE", "MEIO_TRANSPORTE", "DESTINO",
                                      "NUMERO_LACRE"};

// kNotas orders of one loading list, each invoiced by an invoice of its own
// with one item of each of kLinhasPorNota products; key 0 lists them all.
void Preenche(db::engine::Session& engine) {
  fx::AddCompany(engine, {});
  fx::AddClient(engine, {});
  fx::SetBillingMethod(engine, "METODO_A");
  for (int k = 1; k <= kLinhasPorNota; ++k)
    fx::AddProduct(engine, {.sequencial = k,
                            .codigo = 1000 + k,
                            .descricao_certificado = "Picanha Não Maturada " + std::to_string(k)});
  int item = 1;
  for (int n = 0; n < kNotas; ++n) {
    fx::Order ordem{.sequencial = kPrimeiroPedido + n, .nota = 3001 + n};
    for (int k = 1; k <= kLinhasPorNota; ++k)
      ordem.itens.push_back({.sequencial = item++, .produto = k, .caixas = {10.5 * k}});
    fx::AddOrder(engine, ordem);
    engine.Execute("INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :1)",
                   {{"1", ordem.sequencial}});
  }
}

void CertificadoTornelNorte(benchmark::State& state) {
  pb::Prepara(Preenche);
  pb::Janela janela = pb::NovaJanela();
  janela->RDprint2.SetTamanhoQteColunas(136);
  janela->Q_Empresa.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
  janela->Q_Empresa.Open();
  // Every order of the grid marked.
  janela->Q_Pedidos.Open();
  for (; !janela->Q_Pedidos.Eof(); janela->Q_Pedidos.Next())
    janela->DBGrid2->SelectedRows().SetCurrentRowSelected(true);
  janela->Q_Pedidos.First();
  // The layout installs its own statement and refills the selection.
  pb::ImprimeDocumentos(
      state, *janela, janela->RDprint2,
      [](host::TF_CertificadoInspecao** janela) {
        printing::pagina_media::ImprimeLayoutMedio(
            janela, printing::pagina_media::kCertificadoSanitarioTornelNorte);
      },
      [] {});
}

// The limit: the statement installed on a window's Q_Relatorio and walked
// alone.
void LimiteDoCertificado(benchmark::State& state) {
  pb::Prepara(Preenche);
  pb::Janela janela = pb::NovaJanela();
  for (auto _ : state) {
    printing::pagina_media::InstalaInstrucao(janela->Q_Relatorio,
                                             printing::pagina_media::InstrucaoPorNota());
    pb::PercorreItens(janela->Q_Relatorio,
                      {pb::kTextosDoItem, kNumeros, kColunasRodape, kLinhasPorNota});
  }
}

BENCHMARK(CertificadoTornelNorte)->Unit(benchmark::kMillisecond);
BENCHMARK(LimiteDoCertificado)->Unit(benchmark::kMillisecond);

}  // namespace
