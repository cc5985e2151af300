/*
 * Supports the full-page printing tests with a fixture over a seeded database, a certificate
 * window that prints to a 60-line, 160-column page, and a clock frozen at Hoje. Preenche rewrites
 * Q_Relatorio as a query over numbered rows of NORVA.CLAUSULA_IN, so a test chooses how many item
 * rows there are and what each column holds. SemEstabelecimentoOrigem edits that query afterwards.
 * Imprime runs ImprimePaginaInteira with fresh logs, and Em and Forma read the printed pack back.
 */
#include "printing/full_page/full_page_test_support.h"

#include <algorithm>

#include "core/database_helpers.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/text.h"
#include "ui/driver.h"

namespace full_page_test {

namespace fx = database::fixtures;

rtl::TDateTime Hoje() { return rtl::EncodeDate(2025, 3, 5) + rtl::EncodeTime(10, 0, 0, 0); }

// length/14 + 1 copies of the 14-character phrase always reach length before Left cuts: 30 gives 3
// copies, 42 characters, cut to 30.
std::string Texto(size_t length) {
  return rtl::Left(rtl::Repeat("Não Sanitário ", static_cast<long long>(length / 14 + 1)), length);
}

void FullPageTest::SetUp() {
  DatabaseTest::SetUp();
  // Frozen before any fixture or window reads the date; TearDown restores it.
  rtl::SetLocalClock([] { return Hoje(); });
  ui::Driver().Reset();
  fx::AddCompany(Engine(), {});
  fx::AddClient(Engine(), {});
  fx::AddProduct(Engine(), {});
  // A second product, sequence 5, marked not edible.
  fx::Product sebo;
  sebo.sequencial = 5;
  sebo.codigo = 1090;
  sebo.descricao_faturamento = "Sebo bovino industrial";
  sebo.comestivel = 0;
  fx::AddProduct(Engine(), sebo);
  fx::Order comestivel;
  comestivel.itens = {{1, 1, {20.0, 21.0}, "3360"}};
  fx::AddOrder(Engine(), comestivel);
  // The second order is numbered 2001 with invoice 220 and its own item list.
  fx::Order naoComestivel;
  naoComestivel.sequencial = 2001;
  naoComestivel.nota = 220;
  naoComestivel.itens = {{21, 5, {180.0}, "3360"}};
  fx::AddOrder(Engine(), naoComestivel);
  fx::SetBillingMethod(Engine(), "METODO_B");
  // A PARAMETROS row for company 1 with IMPRIME_DADOS_CERTIFICADO set to 0.
  Engine().Execute(
      "INSERT INTO NORVA_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_DADOS_CERTIFICADO) VALUES (1, 0)");

  // The window is built after the data exist. AfterConstruction runs before the printer is sized
  // and opened, and each query gets CODIGO_EMPRESA before Open.
  janela_.reset(new host::TF_CertificadoInspecao(nullptr, core::kNomeConexao));
  janela_->AfterConstruction();
  janela_->RDprint1.SetTamanhoQteLinhas(60);
  janela_->RDprint1.SetTamanhoQteColunas(160);
  janela_->RDprint1.Abrir();
  janela_->Q_Empresa.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
  janela_->Q_Empresa.Open();
  janela_->Q_Verifica_Imprime_Dados.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
  janela_->Q_Verifica_Imprime_Dados.Open();
  janela_->FNumeroCertificadoGuia = 1501;
  janela_->FQuantidadePedidos = 1;
}

void FullPageTest::TearDown() {
  // The window goes first while the database is still up, and the rest undoes SetUp.
  janela_.reset();
  rtl::SetLocalClock(nullptr);
  ui::Driver().Reset();
  DatabaseTest::TearDown();
}

namespace {

// Quotes a text as an SQL literal by doubling inner quotes: it's becomes 'it''s'.
std::string Literal(const std::string& text) {
  return "'" + rtl::ReplaceAll(text, "'", "''") + "'";
}

}  // namespace

void FullPageTest::Preenche(const Linhas& linhas) {
  // Key 7 is cleared so that only this call's numbers 1..quantidade remain; quantidade 0 leaves an
  // empty report.
  Engine().Execute("DELETE FROM NORVA.CLAUSULA_IN WHERE CHAVE = 7");
  for (int i = 1; i <= linhas.quantidade; ++i)
    Engine().Execute("INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (7, :1)", {{"1", i}});
  // With observacao_ultima set, the last row gets its own text: quantidade 3 yields DECODE(NUMERO,
  // 3, 'last', 'every').
  const std::string ultima = linhas.observacao_ultima.empty()
                                 ? Literal(linhas.observacao)
                                 : "DECODE(NUMERO, " + std::to_string(linhas.quantidade) + ", " +
                                       Literal(linhas.observacao_ultima) + ", " +
                                       Literal(linhas.observacao) + ")";
  const std::vector<std::pair<std::string, std::string>> colunas = {
      {"SEQUENCIAL_PEDIDO", std::to_string(linhas.pedido)},
      {"SEQUENCIAL_PRODUTO",
       linhas.produto_sql.empty() ? std::to_string(linhas.produto) : linhas.produto_sql},
      {"DESCRICAO", "'Produto Não Sanitário ' || NUMERO"},
      {"PESO", "1000 * NUMERO + 0.125"},
      {"QUANTIDADE", "NUMERO"},
      {"NATUREZA_VOLUME", "'CAIXA'"},
      {"NOTAS", "'120 a 121'"},
      {"CONSIGNATARIO", Literal(linhas.consignatario)},
      {"DESTINO", "'Destino ' || NUMERO"},
      {"REMETENTE", "'Frigorífico Remetente'"},
      {"EMBARCADOR", "'Frigorífico Embarcador'"},
      {"PONTO_EMBARQUE", "'Varmonte - SP'"},
      {"ESTABELECIMENTO_ORIGEM", "'S.I.F. 3360'"},
      {"MARCA", "'SANITÁRIO'"},
      {"SIF", "'3360'"},
      {"NUMERO_LACRE", "'L' || NUMERO"},
      {"PLACAS", "'FRG2C45/FRG7J12'"},
      {"PLACA_VEICULO", "'FRG2C45'"},
      {"CODIGO_EMPRESA", "1"},
      {"DATA_EMISSAO", "TO_DATE('2024-03-07', 'YYYY-MM-DD')"},
      {"OBSERVACAO_CERTIFICADO", ultima},
  };
  std::string sql = "SELECT NUMERO";
  // Omitted columns are left out of the SELECT, not nulled.
  for (const auto& [nome, valor] : colunas)
    if (std::find(linhas.omitidas.begin(), linhas.omitidas.end(), nome) == linhas.omitidas.end())
      sql += ", " + valor + " " + nome;
  sql += " FROM NORVA.CLAUSULA_IN WHERE CHAVE = 7 ORDER BY NUMERO";
  // Closed before the SQL is replaced, then reopened on the new rows.
  janela_->Q_Relatorio.Close();
  janela_->Q_Relatorio.SQL().SetText(sql);
  janela_->Q_Relatorio.Open();
}

void FullPageTest::SemEstabelecimentoOrigem() {
  F().Q_Relatorio.Close();
  // This matches only the exact text Preenche writes, so it must follow Preenche and changes
  // nothing if that column was omitted.
  F().Q_Relatorio.SQL().SetText(rtl::ReplaceAll(F().Q_Relatorio.SQL().Text(),
                                                "'S.I.F. 3360' ESTABELECIMENTO_ORIGEM",
                                                "'' ESTABELECIMENTO_ORIGEM"));
  F().Q_Relatorio.Open();
}

bool FullPageTest::Imprime(const printing::pagina_inteira::TLayoutPaginaInteira& layout) {
  // Both logs are cleared, so later checks see only this walk.
  connection_->ClearStatementLog();
  janela_->Impressoras.ClearLog();
  try {
    printing::pagina_inteira::ImprimePaginaInteira(*janela_, layout);
  } catch (const rtl::EAbort&) {
    return false;
  }
  return true;
}

std::string FullPageTest::Em(int pagina, int linha, int coluna) {
  return Pack().TextAt(pagina, linha, coluna).value_or("<nada>");
}

std::string FullPageTest::Forma(int pagina, const printing::pagina_inteira::TGeometria& g,
                                int deslocamento) {
  struct Corrida {
    char tipo;
    int de, ate, linhaDe, linhaAte;
  };
  std::vector<Corrida> corridas;
  for (int linha = g.PrimeiraLinha; linha < g.PrimeiraLinha + g.LinhasItens; ++linha) {
    const auto texto = Pack().TextAt(pagina, linha, 8 + deslocamento);
    char tipo = '-';
    int numero = 0;
    // A row line yields the number in its last word ("Produto Não Sanitário 12" gives 12). All-x
    // text is filler, and any other text, empty included, is O.
    if (texto && rtl::StartsWith(*texto, "Produto Não Sanitário ")) {
      tipo = 'R';
      numero = static_cast<int>(rtl::StrToInt(texto->substr(texto->rfind(' ') + 1)));
    } else if (texto && !texto->empty() && texto->find_first_not_of('x') == std::string::npos) {
      tipo = 'x';
    } else if (texto) {
      tipo = 'O';
    }
    // A line extends the last run only if it has the same type and follows directly, and for rows
    // only if it has the next number: rows 3, 4 and 6 give R3-4, then R6.
    if (!corridas.empty() && corridas.back().tipo == tipo &&
        corridas.back().linhaAte == linha - 1 &&
        (tipo != 'R' || corridas.back().ate == numero - 1)) {
      corridas.back().ate = numero;
      corridas.back().linhaAte = linha;
    } else {
      corridas.push_back({tipo, numero, numero, linha, linha});
    }
  }
  std::string forma;
  for (const Corrida& c : corridas) {
    if (!forma.empty()) forma += ' ';
    forma += std::to_string(c.linhaDe);
    if (c.linhaAte != c.linhaDe) forma += "-" + std::to_string(c.linhaAte);
    forma += ':';
    forma += c.tipo;
    if (c.tipo == 'R') {
      forma += std::to_string(c.de);
      if (c.ate != c.de) forma += "-" + std::to_string(c.ate);
    }
  }
  return forma;
}

}  // namespace full_page_test
