// The item statements of the Tornel and Kalmora layouts and the refill of the
// order selection, on fixture rows of the real schema.
#include "printing/mid_size/tornel_queries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "core/database_helpers.h"
#include "database/fixtures.h"
#include "db/database.h"
#include "db/query.h"
#include "engine/session.h"
#include "host_interface/certificate_window.h"
#include "layout_test_support.h"
#include "rtl/exceptions.h"
#include "ui/component.h"

namespace {

namespace fx = database::fixtures;
using namespace printing;
using namespace printing::pagina_media;
using midsize_test::Chave;

using Tabela = std::vector<std::vector<std::string>>;

// Hashes `texto` by XOR-ing each byte into a 64-bit state and then multiplying by the fixed prime.
// The product wraps modulo 2^64. One equality on the result checks every character of a statement
// thousands of bytes long.
uint64_t Fnv1a(const std::string& texto) {
  uint64_t h = 0xcbf29ce484222325ULL;
  // Reading the bytes as unsigned char keeps those above 0x7F from sign-extending before the XOR.
  // The UTF-8 of accented letters has such bytes, and sign extension would change the hash.
  for (unsigned char c : texto) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h;
}

std::string Junta(const std::vector<std::string>& linhas) {
  std::string texto;
  // Puts "\n" between lines but not after the last, so {"a","b"} gives "a\nb" and an empty vector
  // gives "". The hash therefore changes if any line is added, dropped, reordered or edited.
  for (size_t i = 0; i < linhas.size(); ++i) texto += (i ? "\n" : "") + linhas[i];
  return texto;
}

// Each test starts from one company, the default client plus client 11, four products and four
// orders. The orders carry invoices 121, 120, 119 (cancelled) and 123.
class Consultas : public core_test::DatabaseTest {
 protected:
  void SetUp() override {
    core_test::DatabaseTest::SetUp();
    fx::AddCompany(Engine(), {});
    fx::AddClient(Engine(), {});
    // Client 11 has its own name and town, which the expected rows show as the consignee and
    // destination of invoice 120.
    fx::AddClient(
        Engine(),
        {.codigo = 11, .razao_social = "Açougue Não Me Toque", .cidade = "Curitiba", .uf = "PR"});
    // 1: plain; 2: twice the volumes; 3: half the weight; 4: half of nothing.
    fx::AddProduct(Engine(),
                   {.sequencial = 1, .codigo = 1010, .descricao_certificado = "CARNE BOVINA"});
    fx::AddProduct(Engine(),
                   {.sequencial = 2, .codigo = 1020, .descricao_faturamento = "Kit feijoada"});
    fx::AddProduct(Engine(), {.sequencial = 3, .codigo = 1030, .descricao_faturamento = "Costela"});
    fx::AddProduct(Engine(), {.sequencial = 4, .codigo = 1040, .descricao_faturamento = "Aparas"});
    // Product 2 gets QUANTIDADE 2 and a NULL percentage, and products 3 and 4 get PERCENTUAL 50
    // and a NULL quantity. Product 1 has no composition and prints its certificate description. As
    // RowsPerInvoiceAndProduct expects: the three boxes of 5 become quantity 6 and weight 15,
    // boxes 500 and 501 weigh 500,5, and one box of 0 weighs 0.
    Composicao(2, "CORTES SUÍNOS", 2, std::nullopt);
    Composicao(3, "COSTELA SANITÁRIA", std::nullopt, 50);
    Composicao(4, "APARAS", std::nullopt, 50);
    // The expected rows count the entries of `caixas` as the quantity and sum them as the weight.
    // For example, 10 and 20.5 give quantity 2 and weight 30,5 for product 1010.
    fx::AddOrder(Engine(), {.sequencial = 1001,
                            .nota = 121,
                            .itens = {{.sequencial = 1, .produto = 1, .caixas = {10, 20.5}},
                                      {.sequencial = 2, .produto = 3, .caixas = {500, 501}}}});
    // Invoice 120 is added after 121 but lists first, since rows sort by invoice number.
    fx::AddOrder(Engine(), {.sequencial = 1002,
                            .client = 11,
                            .nota = 120,
                            .itens = {{.sequencial = 3, .produto = 2, .caixas = {5, 5, 5}},
                                      {.sequencial = 4, .produto = 4, .caixas = {0}}}});
    // Cancelled: never printed.
    fx::AddOrder(Engine(), {.sequencial = 1003,
                            .nota = 119,
                            .situacao_nota = "C",
                            .itens = {{.sequencial = 5, .produto = 1, .caixas = {7}}}});
    // Situation "G" still prints in every listing below. Among these fixtures, only the "C" of
    // order 1003 keeps an invoice out.
    fx::AddOrder(Engine(), {.sequencial = 1004,
                            .nota = 123,
                            .situacao_nota = "G",
                            .itens = {{.sequencial = 6, .produto = 1, .caixas = {1}}}});
  }

  // Adds one composition row for `produto`. An empty optional becomes SQL NULL rather than 0, so a
  // row can carry a quantity, a percentage or neither.
  void Composicao(int produto, const char* descricao, std::optional<double> quantidade,
                  std::optional<double> percentual) {
    fx::AddRow(Engine(), "NORVA_VEN.COMPOSICAO_CERTIFICADO",
               {{"SEQUENCIAL_PRODUTO", produto},
                {"DESCRICAO", descricao},
                {"QUANTIDADE", quantidade ? rtl::Variant(*quantidade) : rtl::Variant::Null()},
                {"PERCENTUAL", percentual ? rtl::Variant(*percentual) : rtl::Variant::Null()}});
  }

  // The statements report only the orders passed here. Selecting {1002} narrows the guide to
  // invoice 120, and {} yields no row.
  void Seleciona(const std::vector<int>& pedidos) { midsize_test::Seleciona(Engine(), pedidos); }

  // Walks from the first row to Eof and reads the named columns as strings, in the order of
  // `colunas`. It leaves the query positioned past the last row.
  static Tabela Linhas(db::TQuery& q, const std::vector<const char*>& colunas) {
    Tabela linhas;
    for (q.First(); !q.Eof(); q.Next()) {
      std::vector<std::string> linha;
      for (const char* coluna : colunas) linha.push_back(q.FieldByName(coluna).AsString());
      linhas.push_back(linha);
    }
    return linhas;
  }

  // A window whose orders grid lists the fixture orders, `marcados` marked.
  host::TF_CertificadoInspecao& Janela(const std::vector<int>& marcados) {
    // Resetting `janela_` first frees any earlier window through ui::TComponentFree, so one test
    // can call Janela twice.
    janela_.reset(new host::TF_CertificadoInspecao(nullptr));
    janela_->AfterConstruction();
    midsize_test::MarcaPedidos(*janela_, marcados);
    db::TQuery& pedidos = janela_->Q_Pedidos;
    // Moving one row past the first sets the current record to order 1002. The refill test then
    // checks that this position and its bookmark survive.
    pedidos.Next();
    return *janela_;
  }

  std::unique_ptr<host::TF_CertificadoInspecao, ui::TComponentFree> janela_;
};

TEST(InstrucoesTornel, TextsAreByteExact) {
  const std::vector<std::string>& a = InstrucaoPorNota();
  const std::vector<std::string>& b = InstrucaoPorNotaComObservacao();
  const std::string& c = InstrucaoGuiaTornel();
  // Sizes and single lines narrow where a change happened, while the three hashes below catch any
  // change at all.
  EXPECT_EQ(a.size(), 75u);
  EXPECT_EQ(b.size(), 78u);
  EXPECT_EQ(c.size(), 4361u);
  // The guide is one line with no newline, so installing it leaves exactly one SQL line, as
  // InstallingSendsTheLinesAndLeavesTheQueryOpen checks.
  EXPECT_EQ(c.find('\n'), std::string::npos);
  EXPECT_EQ(a.front(), " SELECT TMP.*");
  EXPECT_EQ(a.back(), " ORDER BY NOTAS, CODIGO_PRODUTO");
  // The observation statement has three more lines than the plain one (78 against 75). These
  // indices pin where the per-invoice count and the observation columns sit.
  EXPECT_EQ(b[4], "      , COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA");
  EXPECT_EQ(b[35], "            , PED.OBSERVACAO_CERTIFICADO ");
  EXPECT_EQ(b[60], "               , EMPRESA.ENDERECO||' ' ||EMPRESA.NUMERO");
  EXPECT_EQ(b[71], "               , PED.OBSERVACAO_CERTIFICADO ");
  EXPECT_EQ(c.substr(0, 18), "SELECT TMP.*      ");
  EXPECT_EQ(c.substr(c.size() - 40), "           ) TMP ORDER BY CODIGO_PRODUTO");
  // Every byte, blanks included.
  EXPECT_EQ(Fnv1a(Junta(a)), 0xfa4a5882f0e0d193ULL);
  EXPECT_EQ(Fnv1a(Junta(b)), 0xaf634b63050b0294ULL);
  EXPECT_EQ(Fnv1a(c), 0xfb81dd00f07c39e6ULL);
}

// The lines of the last statement the connection ran.
std::vector<std::string> LinhasDoUltimo(const db::TDatabase& conexao) {
  // Splits the statement on CR LF and keeps a trailing piece without a terminator but no empty
  // one. So "A\r\nB" gives {"A","B"} and "A\r\n" gives {"A"}.
  std::string texto = conexao.StatementLog().back().text;
  std::vector<std::string> linhas;
  size_t inicio = 0;
  for (size_t fim; (fim = texto.find("\r\n", inicio)) != std::string::npos; inicio = fim + 2)
    linhas.push_back(texto.substr(inicio, fim - inicio));
  if (inicio < texto.size()) linhas.push_back(texto.substr(inicio));
  return linhas;
}

TEST_F(Consultas, InstallingSendsTheLinesAndLeavesTheQueryOpen) {
  Seleciona({1001});
  db::TQuery q;
  q.SetDatabaseName(core::kNomeConexao);
  // The query is already open on another statement, so the install must replace the SQL of an
  // active query and leave it open.
  q.SQL().SetText("SELECT 1 FROM DUAL");
  q.Open();
  // The log is cleared so that LinhasDoUltimo sees only what the installs send.
  connection_->ClearStatementLog();
  InstalaInstrucao(q, InstrucaoPorNota());
  EXPECT_TRUE(q.Active());
  // The lines reach the connection in order, joined by CR LF, which LinhasDoUltimo splits back
  // exactly.
  EXPECT_EQ(LinhasDoUltimo(*connection_), InstrucaoPorNota());
  InstalaInstrucao(q, InstrucaoPorNotaComObservacao());
  EXPECT_EQ(LinhasDoUltimo(*connection_), InstrucaoPorNotaComObservacao());
  RecarregaRelatorioGuiaTransitoTornel(q);
  EXPECT_TRUE(q.Active());
  EXPECT_EQ(LinhasDoUltimo(*connection_), std::vector<std::string>{InstrucaoGuiaTornel()});
  // The guide replaces the earlier lines rather than appending to them.
  EXPECT_EQ(q.SQL().Count(), 1);
}

TEST_F(Consultas, RowsPerInvoiceAndProduct) {
  // The cancelled order 1003 is selected too, so the absence of invoice 119 comes from the
  // statements and not from the selection.
  Seleciona({1001, 1002, 1003, 1004});
  // Both statements must yield the same rows on these columns.
  for (const auto* linhas : {&InstrucaoPorNota(), &InstrucaoPorNotaComObservacao()}) {
    db::TQuery q;
    q.SetDatabaseName(core::kNomeConexao);
    InstalaInstrucao(q, *linhas);
    // Invoice by invoice, products by code; cancelled 119 absent.
    EXPECT_EQ(
        Linhas(q, {"NOTAS", "CODIGO_PRODUTO", "DESCRICAO", "QUANTIDADE", "PESO", "CONSIGNATARIO",
                   "DESTINO"}),
        (Tabela{
            {"120", "1020", "CORTES SUÍNOS", "6", "15", "Açougue Não Me Toque", "Curitiba - PR"},
            {"120", "1040", "APARAS", "1", "0", "Açougue Não Me Toque", "Curitiba - PR"},
            {"121", "1010", "CARNE BOVINA", "2", "30,5", "Mercado São João Ltda", "Campinas - SP"},
            {"121", "1030", "COSTELA SANITÁRIA", "2", "500,5", "Mercado São João Ltda",
             "Campinas - SP"},
            {"123", "1010", "CARNE BOVINA", "1", "1", "Mercado São João Ltda", "Campinas - SP"}}));
    // Read at the end of the walk, QUANTIDADE_TOTAL is 5, the count of rows listed, not the sum of
    // their quantities (6+1+2+2+1 = 12).
    EXPECT_EQ(q.FieldByName("QUANTIDADE_TOTAL").AsString(), "5");
  }
  db::TQuery b;
  b.SetDatabaseName(core::kNomeConexao);
  InstalaInstrucao(b, InstrucaoPorNotaComObservacao());
  // QTDE_ITEM_NOTA repeats, on each row, the number of rows of its invoice: 2 for 120 and 121, 1
  // for 123.
  EXPECT_EQ(Linhas(b, {"NOTAS", "QTDE_ITEM_NOTA"}),
            (Tabela{{"120", "2"}, {"120", "2"}, {"121", "2"}, {"121", "2"}, {"123", "1"}}));
}

TEST_F(Consultas, TornelGuideRowsPerProductOverEveryInvoice) {
  db::TQuery q;
  q.SetDatabaseName(core::kNomeConexao);
  Seleciona({1001, 1002, 1004});
  RecarregaRelatorioGuiaTransitoTornel(q);
  // NOTAS shows the lowest and highest selected invoice as "120 a 123" on every row. Product 1010
  // keeps two rows, 30,5 from invoice 121 and 1 from 123, instead of one summed row.
  EXPECT_EQ(Linhas(q, {"CODIGO_PRODUTO", "NOTAS", "QUANTIDADE", "PESO"}),
            (Tabela{{"1010", "120 a 123", "2", "30,5"},
                    {"1010", "120 a 123", "1", "1"},
                    {"1020", "120 a 123", "6", "15"},
                    {"1030", "120 a 123", "2", "500,5"},
                    {"1040", "120 a 123", "1", "0"}}));
  Seleciona({1002});
  RecarregaRelatorioGuiaTransitoTornel(q);
  // With a single invoice the range collapses to its number, "120".
  EXPECT_EQ(Linhas(q, {"NOTAS"}), (Tabela{{"120"}, {"120"}}));
  // Nothing selected: no row.
  Seleciona({});
  RecarregaRelatorioGuiaTransitoTornel(q);
  EXPECT_TRUE(q.IsEmpty());
}

// Two invoices of one order to two clients on the same day: one product row
// over both, its consignee and destination 'DIVERSOS'.
TEST_F(Consultas, OneGroupOfTwoClientsIsDiversos) {
  // A second invoice, 124, of order 1004 goes to client 11 alongside invoice 123 for the default
  // client. Its product 1 quantity 3 joins the 1 from invoice 123, giving the single row's
  // quantity 4.
  fx::AddRow(Engine(), "NORVA_MAT.NOTA_SAIDA",
             {{"SEQUENCIAL_NOTA_SAIDA", 124},
              {"NOTA_SAIDA", 124},
              {"SERIE", "1"},
              {"CODIGO_EMPRESA", 1},
              {"CODIGO_CLIENTE", 11},
              {"SEQUENCIAL_PEDIDO", 1004},
              {"SEQUENCIAL_ROMANEIO", 1},
              {"SITUACAO", "I"},
              {"DATA_EMISSAO", rtl::Variant::FromDateTime(45356.0)}});
  fx::AddRow(Engine(), "NORVA_VEN.ITEM_SAIDA_PRODUTO",
             {{"SEQUENCIAL_ITEM_SAIDA", 7},
              {"SEQUENCIAL_NOTA_SAIDA", 124},
              {"SEQUENCIAL_PRODUTO", 1},
              {"QUANTIDADE", 3},
              {"PESO", 4}});
  Seleciona({1004});
  db::TQuery q;
  q.SetDatabaseName(core::kNomeConexao);
  RecarregaRelatorioGuiaTransitoTornel(q);
  EXPECT_EQ(Linhas(q, {"NOTAS", "QUANTIDADE", "CONSIGNATARIO", "DESTINO"}),
            (Tabela{{"123 a 124", "4", "DIVERSOS", "DIVERSOS"}}));
}

// A product certified as two compositions prints one row for each.
TEST_F(Consultas, SeveralCompositionRowsOfOneProduct) {
  // A second composition of product 3 doubles its row, and each copy repeats the full weight 500,5
  // instead of splitting it.
  Composicao(3, "OSSO SANITÁRIO", std::nullopt, 50);
  Seleciona({1001});
  db::TQuery q;
  q.SetDatabaseName(core::kNomeConexao);
  InstalaInstrucao(q, InstrucaoPorNota());
  EXPECT_EQ(Linhas(q, {"CODIGO_PRODUTO", "DESCRICAO", "PESO"}),
            (Tabela{{"1010", "CARNE BOVINA", "30,5"},
                    {"1030", "COSTELA SANITÁRIA", "500,5"},
                    {"1030", "OSSO SANITÁRIO", "500,5"}}));
}

TEST_F(Consultas, RefillWritesTheMarkedOrdersOnceEach) {
  // Orders 1003 and 1004, and a key 1 row, are stored beforehand. This shows the refill replaces
  // key 0 with exactly the marked orders and leaves key 1 untouched.
  Seleciona({1003, 1004});
  Engine().Execute("INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 77)");
  host::TF_CertificadoInspecao& janela = Janela({1001, 1002, 1004});
  const db::TBookmark antes = janela.Q_Pedidos.GetBookmark();
  RecarregaSelecaoPedidos(janela);
  // Each marked order appears once, in grid order.
  EXPECT_EQ(Chave(0), (std::vector<std::string>{"1001", "1002", "1004"}));
  EXPECT_EQ(Chave(1), std::vector<std::string>{"77"});
  // The refill walks the marked rows but restores the grid's bookmark and current record
  // afterwards.
  EXPECT_EQ(janela.Q_Pedidos.GetBookmark(), antes);
  EXPECT_EQ(janela.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsString(), "1002");
  // Nothing marked: key 0 empty.
  RecarregaSelecaoPedidos(Janela({}));
  EXPECT_TRUE(Chave(0).empty());
  EXPECT_EQ(Chave(1), std::vector<std::string>{"77"});
}

// An orders query without the order number: the error passes up after the
// key was emptied, which stays so (no transaction of its own).
TEST_F(Consultas, RefillErrorPassesUpAndKeepsWhatWasDone) {
  // Order 1003 is stored first, so the empty key afterwards shows that the delete ran before the
  // failure.
  Seleciona({1003});
  host::TF_CertificadoInspecao& janela = Janela({1001, 1002});
  janela.Q_Pedidos.Close();
  // The new statement lacks SEQUENCIAL_PEDIDO, so reading a marked row's order number throws.
  janela.Q_Pedidos.SQL().SetText("SELECT OBSERVACAO_CERTIFICADO FROM NORVA_VEN.PEDIDO");
  janela.Q_Pedidos.Open();
  // Marks the current row of the replaced dataset, so the refill has a row to read.
  janela.DBGrid2->SelectedRows().SetCurrentRowSelected(true);
  EXPECT_THROW(RecarregaSelecaoPedidos(janela), std::exception);
  // Order 1003 is gone and nothing was written back.
  EXPECT_TRUE(Chave(0).empty());
}

}  // namespace
