// The Pramos guide over 1,000 item rows (100 pages) against its limit: the
// same item query opened and walked alone, reading the same columns, with the
// configuration read that each row's DIVERSOS check makes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_fixture.h"
#include "printing/mid_size/layouts.h"

namespace {

namespace pb = printing_bench;

constexpr int kLinhas = 1000;

constexpr const char* kItens =
    "SELECT DESCRICAO, PESO, QUANTIDADE, NATUREZA_VOLUME, NOTAS, CONSIGNATARIO, REMETENTE, "
    "EMBARCADOR, DESTINO, PONTO_EMBARQUE, ESTABELECIMENTO_ORIGEM, NOME_FANTASIA, SIF, SIF_EMPRESA, "
    "PLACA_VEICULO, NUMERO_LACRE, DATA_EMISSAO, OBSERVACAO_CERTIFICADO "
    "FROM NORVA.BENCH_RELATORIO ORDER BY N";

// The columns a footer reads at its row, besides those of the item line.
const char* const kColunasRodape[] = {
    "NOTAS",   "SIF_EMPRESA",  "NOME_FANTASIA", "ESTABELECIMENTO_ORIGEM", "PLACA_VEICULO",
    "DESTINO", "NUMERO_LACRE", "SIF",           "PONTO_EMBARQUE"};

void Preenche(db::engine::Session& engine) {
  engine.ExecuteScript(
      "CREATE TABLE NORVA.BENCH_RELATORIO (N NUMBER, DESCRICAO VARCHAR2(200), PESO NUMBER, "
      "QUANTIDADE NUMBER, NATUREZA_VOLUME VARCHAR2(40), NOTAS VARCHAR2(40), "
      "CONSIGNATARIO VARCHAR2(100), REMETENTE VARCHAR2(100), EMBARCADOR VARCHAR2(100), "
      "DESTINO VARCHAR2(100), PONTO_EMBARQUE VARCHAR2(100), "
      "ESTABELECIMENTO_ORIGEM VARCHAR2(100), NOME_FANTASIA VARCHAR2(100), SIF VARCHAR2(20), "
      "SIF_EMPRESA VARCHAR2(20), PLACA_VEICULO VARCHAR2(20), NUMERO_LACRE VARCHAR2(20), "
      "DATA_EMISSAO DATE, OBSERVACAO_CERTIFICADO VARCHAR2(400));"
      "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " +
      std::to_string(kLinhas) +
      ") INSERT INTO NORVA.BENCH_RELATORIO SELECT i, 'Picanha Não Maturada ' || i, "
      "i * 10.5, i % 7 + 1, 'CAIXAS', '120 a 121', 'Açougue São João', "
      "'Frigorífico Pramos', 'Embarcadora', 'Curitiba - PR', 'Varmonte - SP', "
      "'Estabelecimento Nº 7', 'Pramos', '4321', '1234', 'ABC1D23', 'L-77', 45356, NULL "
      "FROM c;");
}

void GuiaPramos(benchmark::State& state) {
  pb::Prepara(Preenche);
  pb::Janela janela = pb::NovaJanela();
  janela->Q_Relatorio.SQL().SetText(kItens);
  janela->Memo1->SetText("Manter refrigerado.\r\nNão empilhar.");
  // The stored 92 columns refuse the texts beyond them; 136 takes them all.
  janela->RDprint2.SetTamanhoQteColunas(static_cast<int>(state.range(0)));
  pb::ImprimeDocumentos(
      state, *janela, janela->RDprint2,
      [](host::TF_CertificadoInspecao** janela) {
        printing::pagina_media::ImprimeLayoutMedio(janela,
                                                   printing::pagina_media::kGuiaTransitoPramos);
      },
      [&janela] {
        janela->Q_Relatorio.Close();
        janela->Q_Relatorio.Open();
      });
}

// The limit: the same Q_Relatorio of a window walked alone.
void LimiteDaGuia(benchmark::State& state) {
  pb::Prepara(Preenche);
  pb::Janela janela = pb::NovaJanela();
  db::TQuery& itens = janela->Q_Relatorio;
  itens.SQL().SetText(kItens);
  for (auto _ : state) {
    itens.Close();
    itens.Open();
    pb::PercorreItens(itens, {pb::kTextosDoItem, pb::kNumerosDoItem, kColunasRodape, 10});
  }
}

BENCHMARK(GuiaPramos)->Arg(92)->Arg(136)->Unit(benchmark::kMillisecond);
BENCHMARK(LimiteDaGuia)->Unit(benchmark::kMillisecond);

}  // namespace
