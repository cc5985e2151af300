// The statements of the payment-order windows on the real schema: what each
// list, lookup and search reads, and what the update statements write.
#include <algorithm>
#include <string>
#include <vector>

#include "payment_fixture.h"

namespace {

using namespace payment_orders;
using payment_test::AddRow;
using payment_test::Column;
using payment_test::Date;
using payment_test::Record;
using payment_test::Records;
using rtl::Variant;
using Strings = std::vector<std::string>;

// A search statement as the search dialog runs it.
std::string AsSearched(const std::string& text) {
  // The statement becomes a derived table followed by the placeholder comments for WHERE and ORDER
  // BY, so it must stand on its own as a subquery, as it does in the search dialog.
  return Texto(
      TSentenca{"SELECT * FROM (", text, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"});
}

// BuscaRegistro's statement for a lookup with a condition.
std::string Lookup(const TBusca& busca, const std::string& condicao) {
  // The key is bound as :1, so callers bind the parameter named "1". The condition goes in
  // parentheses, so an OR inside it cannot widen the match on the key.
  return Texto(TSentenca{std::string("SELECT ") + busca.coluna + " FROM " + busca.tabela +
                             " WHERE " + busca.chave + " = :1",
                         "AND (" + condicao + ")"});
}

// Adds nothing; each test starts from the payment world seeded in SetUp.
class Statements : public payment_test::PaymentWorld {};

TEST_F(Statements, ListHoldsExactlyTheCompanysOrdersNewestFirstWithTheirTotals) {
  // Order 1 uses bank 1, currency 2 and account 1, the US$ account of company 1, so every joined
  // text of that row is filled.
  AddOrder(1, 1, Date(2024, 3, 6), 1000, 1, 2, 1);
  // Order 2 is the newest but has no value, bank or currency, which exercises the null paths of
  // the list.
  AddOrder(2, 1, Date(2024, 3, 8), Variant::Null(), Variant::Null(), Variant::Null());
  AddOrder(3, 3, Date(2024, 3, 7), 500);  // a branch's order stays under the branch
  // The linked values 300, 200.5 and null sum to 500.5, with the null item adding nothing, so the
  // balance is 1000 − 500.5 = 499.5.
  AddItem(11, 1, 100, 500, 300, "A");
  AddItem(12, 1, 100, Variant::Null(), 200.5, "S");
  AddItem(13, 1, 100, Variant::Null(), Variant::Null(), "S");
  // Only the credit and the debit reach the totals, 30 and 20; the 7, 5 and 3 of the other three
  // movements are left out of both.
  AddMovement(21, 1, 10, 30);              // credit
  AddMovement(22, 1, 20, 20);              // debit
  AddMovement(23, 1, 30, 7);               // history without a kind
  AddMovement(24, 1, 40, 5);               // unknown kind
  AddMovement(25, 1, Variant::Null(), 3);  // no history

  const std::string list = Texto(kMainTable);
  // Order 2 (2024-03-08) comes before order 1 (2024-03-06), and order 3 of company 3 is absent.
  const auto rows = Records(S(), list, {{"CODIGO_EMPRESA", 1}});
  ASSERT_EQ(Column(rows, "ID_ORDEM_PAGAMENTO"), (Strings{"2", "1"}));

  const Record& linked = rows[1];
  EXPECT_EQ(linked.at("VALOR"), "1000");
  EXPECT_EQ(linked.at("VALOR_VINCULADO"), "500.5");
  EXPECT_EQ(linked.at("VALOR_SALDO"), "499.5");
  EXPECT_EQ(linked.at("TOTAL_MOVIMENTOS_CREDITOS"), "30");
  EXPECT_EQ(linked.at("TOTAL_MOVIMENTOS_DEBITOS"), "20");
  EXPECT_EQ(linked.at("DESCRICAO_BANCO"), "Banco da Praça");
  EXPECT_EQ(linked.at("CIFRA"), "US$");
  EXPECT_EQ(linked.at("DESCRICAO_INDICE"), "US$ - Dólar Americano");
  EXPECT_EQ(linked.at("NOME_CONTA_CORRENTE"), "Exportação Sanitário");
  EXPECT_EQ(linked.at("NUMERO_CONTA"), "123456");
  EXPECT_EQ(linked.at("CODIGO_INDICE_CONTA"), "2");
  EXPECT_EQ(linked.at("DESCRICAO_INDICE_CONTA"), "US$ - Dólar Americano");
  EXPECT_EQ(linked.at("CIFRA_MOEDA"), "US$");
  // This test adds no PARAMETRO_EXPORTACAO row, and the column still reads 0 rather than null.
  EXPECT_EQ(linked.at("VALIDA_PRE_PAGTO_FATURAMENTO"), "0");

  // No items, movements, bank, currency or value: zeros, and empty texts.
  const Record& empty = rows[0];
  // Sums over no rows and the null VALOR read as 0 rather than \N.
  for (const char* zero : {"VALOR", "VALOR_VINCULADO", "VALOR_SALDO", "TOTAL_MOVIMENTOS_CREDITOS",
                           "TOTAL_MOVIMENTOS_DEBITOS"}) {
    EXPECT_EQ(empty.at(zero), "0") << zero;
  }
  for (const char* null : {"DESCRICAO_BANCO", "CIFRA", "NUMERO_CONTA", "CIFRA_MOEDA"}) {
    EXPECT_EQ(empty.at(null), "\\N") << null;
  }
  EXPECT_EQ(empty.at("DESCRICAO_INDICE"), " - ") << "|| reads a null as empty text";

  // A branch sees its own order 3, company 2 has none, and a null company matches nothing.
  EXPECT_EQ(Column(Records(S(), list, {{"CODIGO_EMPRESA", 3}}), "ID_ORDEM_PAGAMENTO"),
            (Strings{"3"}));
  EXPECT_TRUE(Records(S(), list, {{"CODIGO_EMPRESA", 2}}).empty());
  EXPECT_TRUE(Records(S(), list, {{"CODIGO_EMPRESA", Variant::Null()}}).empty())
      << "the list is empty until a company is chosen";
}

TEST_F(Statements, CompanyListOffersPermittedCompaniesButNotTheirPlainBranches) {
  // Company 1 and the affiliated branch 3 are offered, each formatted as "( NN) name"; the plain
  // branch 2 and the non-permitted 4 are not.
  const auto rows = Records(S(), Texto(kEmpresa));
  EXPECT_EQ(Column(rows, "CODIGO_EMPRESA"), (Strings{"1", "3"}));
  EXPECT_EQ(Column(rows, "RAZAO_SOCIAL"),
            (Strings{"( 01) Frigorífico Sanitário Ltda", "( 03) Coligada São Brás"}));
}

TEST_F(Statements, ItemsAndMovementsShowTheirClassesAndKinds) {
  AddOrder(1, 1, Date(2024, 3, 6), 1000);
  struct ItemCase {
    int id;
    Variant tipo;
    const char* descricao;
  };
  // Only 'A' reads Adiantamento; 'S', the unknown 'X' and null all read Saldo.
  const ItemCase items[] = {{11, "A", "Adiantamento"},
                            {12, "S", "Saldo"},
                            {13, "X", "Saldo"},
                            {14, Variant::Null(), "Saldo"}};
  for (const ItemCase& c : items)
    AddItem(c.id, 1, 100, c.id == 11 ? 500 : Variant::Null(), 10, c.tipo);
  const auto item_rows = Records(S(), Texto(kOrdemPagamentoItem), {{"ID_ORDEM_PAGAMENTO", 1}});
  ASSERT_EQ(item_rows.size(), 4u);
  // Rows are matched to cases by id, so the assertions do not depend on the order in which the
  // statement returns rows.
  for (const Record& row : item_rows) {
    const ItemCase* c = nullptr;
    for (const ItemCase& candidate : items) {
      if (row.at("ID_ORDEM_PAGAMENTO_ITEM") == std::to_string(candidate.id)) c = &candidate;
    }
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(row.at("DESCRICAO_TIPO"), c->descricao) << c->id;
    // The total is the order's sum over all four items, 4 × 10 = 40, repeated on every row.
    EXPECT_EQ(row.at("TOTAL_VALOR_VINCULADO"), "40");
    EXPECT_EQ(row.at("DESCRICAO_ORDEM_VENDA"), "Exportação Não-Me-Toque");
    EXPECT_EQ(row.at("NUMERO_INVOICE"), c->id == 11 ? "EXP-500/24" : "\\N");
  }

  struct MovementCase {
    int id;
    Variant historico;
    Variant tipo;
    const char* descricao_tipo;
    const char* especie;
  };
  // Type 'D' reads Despesa and any other type reads Movimento Bancário. Only histories of kind C
  // or D give CRE or DEB, and 999 names no history at all.
  const MovementCase movements[] = {{21, 10, "M", "Movimento Bancário", "CRE"},
                                    {22, 20, "D", "Despesa", "DEB"},
                                    {23, 30, "M", "Movimento Bancário", "\\N"},
                                    {24, 40, "M", "Movimento Bancário", "\\N"},
                                    {25, 999, "X", "Movimento Bancário", "\\N"}};
  for (const MovementCase& c : movements) AddMovement(c.id, 1, c.historico, 2.5, c.tipo);
  const auto rows = Records(S(), Texto(kOrdemPagamentoMovimento), {{"ID_ORDEM_PAGAMENTO", 1}});
  ASSERT_EQ(rows.size(), 5u);
  for (const MovementCase& c : movements) {
    for (const Record& row : rows) {
      if (row.at("ID_ORDEM_PAGAMENTO_MOVIMENTO") != std::to_string(c.id)) continue;
      EXPECT_EQ(row.at("DESCRICAO_TIPO"), c.descricao_tipo) << c.id;
      EXPECT_EQ(row.at("DESC_TIPO_ESPECIE"), c.especie) << c.id;
      // Five movements of 2.5 give 12.5 on every row, and the currency columns come from the
      // order's currency 2.
      EXPECT_EQ(row.at("TOTAL_VALOR"), "12.5");
      EXPECT_EQ(row.at("CODIGO_MOEDA"), "2");
      EXPECT_EQ(row.at("CIFRA_MOEDA"), "US$");
      EXPECT_EQ(row.at("DESCRICAO_MOEDA"), "Dólar Americano");
    }
  }
  // The editor's totals count the credit and the debit only.
  const std::string total = Texto(kTotalMovimentos);
  // The total sums by kind: only movement 21 is a credit and only 22 a debit, each 2.5, while an
  // order with no movements sums to 0.
  EXPECT_EQ(database_test::Value(S(), total, {{"ID_ORDEM_PAGAMENTO", 1}, {"TIPO", "C"}}), "2.5");
  EXPECT_EQ(database_test::Value(S(), total, {{"ID_ORDEM_PAGAMENTO", 1}, {"TIPO", "D"}}), "2.5");
  EXPECT_EQ(database_test::Value(S(), total, {{"ID_ORDEM_PAGAMENTO", 2}, {"TIPO", "C"}}), "0");
  // Unlike the movement total, this sum is not defaulted to 0, as the last assertion shows.
  const std::string vinculado = Texto(kTotalVinculado);
  EXPECT_EQ(database_test::Value(S(), vinculado, {{"ID_ORDEM_PAGAMENTO", 1}}), "40");
  EXPECT_EQ(database_test::Value(S(), vinculado, {{"ID_ORDEM_PAGAMENTO", 2}}), "\\N")
      << "an order without items sums to nothing, which the editor reads as 0";
}

// Each dataset's insert, modify (also of its key, through :OLD_) and delete
// statements write their row and leave the other rows alone.
TEST_F(Statements, UpdateStatementsWriteTheirRow) {
  // A column, the value bound for it on insert, and the text that reading it back should give.
  struct Value {
    std::string column;
    Variant value;
    std::string text;  // as read back
  };
  // Each dataset lists the non-key columns it binds; key is the column that is also bound as
  // OLD_<key> for modify and delete.
  struct Dataset {
    const char* table;
    const char* key;
    TLinhas insert, modify, remove;
    std::vector<Value> row;
    Value change;
  };
  const Dataset datasets[] = {
      {"NORVA_FIN.ORDEM_PAGAMENTO",
       "ID_ORDEM_PAGAMENTO",
       kMainTableInsert,
       kMainTableModify,
       kMainTableDelete,
       {{"DATA", Date(2024, 3, 6), "2024-03-06 00:00:00"},
        {"NUMERO_ORDEM_PAGAMENTO", 7, "7"},
        {"CODIGO_BANCO", 1, "1"},
        {"CODIGO_INDICE", 2, "2"},
        {"VALOR", 1500.25, "1500.25"},
        {"CODIGO_EMPRESA", 1, "1"},
        {"SEQUENCIAL_CONTA_CORRENTE", Variant::Null(), "\\N"}},
       {"VALOR", 1600.75, "1600.75"}},
      {"NORVA_FIN.ORDEM_PAGAMENTO_ITEM",
       "ID_ORDEM_PAGAMENTO_ITEM",
       kOrdemPagamentoItemInsert,
       kOrdemPagamentoItemModify,
       kOrdemPagamentoItemDelete,
       {{"ID_ORDEM_PAGAMENTO", 1, "1"},
        {"ID_ORDEM_VENDA", 100, "100"},
        {"ID_INVOICE", 500, "500"},
        {"VALOR_VINCULADO", 250, "250"},
        {"TIPO", "A", "A"}},
       {"TIPO", "S", "S"}},
      {"NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO",
       "ID_ORDEM_PAGAMENTO_MOVIMENTO",
       kOrdemPagamentoMovimentoInsert,
       kOrdemPagamentoMovimentoModify,
       kOrdemPagamentoMovimentoDelete,
       {{"ID_ORDEM_PAGAMENTO", 1, "1"},
        {"ID_ORDEM_VENDA", 100, "100"},
        {"ID_INVOICE", 500, "500"},
        {"CODIGO_CONTA_CONTABIL", 9, "9"},
        {"SEQUENCIAL_MOVIMENTO_BANCARIO", 77, "77"},
        {"CODIGO_HISTORICO", 10, "10"},
        {"DATA", Date(2024, 3, 7), "2024-03-07 00:00:00"},
        {"VALOR", 12.5, "12.5"},
        {"TIPO", "M", "M"}},
       {"VALOR", 13.75, "13.75"}},
  };
  for (const Dataset& d : datasets) {
    SCOPED_TRACE(d.table);
    // Binds the key first and then every non-key column, using change's value where the column
    // matches; with nullptr every column keeps its original value.
    auto binds_for = [&](int key, const Value* change) {
      payment_test::Binds binds = {{d.key, key}};
      for (const Value& v : d.row) {
        binds.emplace_back(v.column,
                           change && change->column == v.column ? change->value : v.value);
      }
      return binds;
    };
    // Two rows, 5 and 6, so the later checks can show that modify and delete touch only the row
    // they address.
    S().Execute(Texto(d.insert), binds_for(5, nullptr));
    S().Execute(Texto(d.insert), binds_for(6, nullptr));
    const std::string read = std::string("SELECT * FROM ") + d.table + " WHERE " + d.key + " = :K";
    auto row = Records(S(), read, {{"K", 5}});
    ASSERT_EQ(row.size(), 1u);
    for (const Value& v : d.row) EXPECT_EQ(row[0].at(v.column), v.text) << v.column;

    // Key 8 with the changed column, plus OLD_<key> = 5 naming the row to update; afterwards 5 is
    // gone and 8 holds the new value.
    payment_test::Binds changed = binds_for(8, &d.change);  // the key itself changes too
    changed.emplace_back(std::string("OLD_") + d.key, 5);
    S().Execute(Texto(d.modify), changed);
    EXPECT_TRUE(Records(S(), read, {{"K", 5}}).empty());
    auto moved = Records(S(), read, {{"K", 8}});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].at(d.change.column), d.change.text);
    EXPECT_EQ(Records(S(), read, {{"K", 6}})[0].at(d.change.column), row[0].at(d.change.column))
        << "the other row keeps its value";

    // Delete finds the row by OLD_<key> alone, here the moved key 8.
    S().Execute(Texto(d.remove), {{std::string("OLD_") + d.key, 8}});
    // COUNT reads the whole table, so this relies on the seeded world holding no rows of these
    // tables before the two inserts.
    EXPECT_EQ(database_test::Value(S(), std::string("SELECT COUNT(1) FROM ") + d.table), "1")
        << "only the other row is left";
  }
}

TEST_F(Statements, CompanySettingsOfTheEditor) {
  AddRow(S(), "NORVA_VEN.PARAMETRO_EXPORTACAO",
         {{"CODIGO_EMPRESA", 1}, {"ATIVA_CONTROLE_FINANCEIRO_OP", 1}});
  AddRow(S(), "NORVA_VEN.PARAMETRO_EXPORTACAO",
         {{"CODIGO_EMPRESA", 3}, {"ATIVA_CONTROLE_FINANCEIRO_OP", Variant::Null()}});
  const std::string controle = Texto(kControleFinanceiro);
  // A set flag reads 1 and a null flag reads 0, while a company without a settings row yields no
  // value at all.
  EXPECT_EQ(database_test::Value(S(), controle, {{"CODIGO_EMPRESA", 1}}), "1");
  EXPECT_EQ(database_test::Value(S(), controle, {{"CODIGO_EMPRESA", 3}}), "0");
  EXPECT_EQ(database_test::Value(S(), controle, {{"CODIGO_EMPRESA", 2}}), "") << "no row";

  // The statement reads NORVA.CONFIG_NORVA and gives no value until a row is added there.
  EXPECT_EQ(database_test::Value(S(), Texto(kUtilizaEmpresaLocal)), "") << "no settings row";
  AddRow(S(), "NORVA.CONFIG_NORVA", {{"UTILIZA_EMPRESA_LOCAL", 1}});
  EXPECT_EQ(database_test::Value(S(), Texto(kUtilizaEmpresaLocal)), "1");
}

// The accounts of a number at a bank: counted, read and searched, with and
// without the restriction to the order's company group.
TEST_F(Statements, AccountsByBankNumberAndCompany) {
  struct Case {
    int banco;
    const char* conta;
    bool empresa_local;
    int empresa;
    int quantidade;
  };
  // The case of 900012 at bank 2 for company 1 finds account 5, company 1's only account at that
  // bank.
  const Case cases[] = {
      {1, "123456", false, 1, 3},  // every company's account of that number
      {1, "123456", true, 1, 1},   // the head company's own
      {1, "123456", true, 3, 2},   // the branch's and its head company's
      {2, "123456", false, 1, 0},  // another bank
      {1, "900012", false, 1, 0},  // a number of another bank only
      {2, "900012", true, 1, 1},  {1, "777777", false, 1, 1},  // closed accounts count too
      {1, "12345", false, 1, 0},  // the number is text: no partial match
  };
  // CODIGO_EMPRESA is bound only for the restricted variant, and the count and the rows read must
  // agree in every case.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.conta) + (c.empresa_local ? " local " : " ") +
                 std::to_string(c.empresa));
    payment_test::Binds binds = {{"CODIGO_BANCO", c.banco}, {"CONTA", c.conta}};
    if (c.empresa_local) binds.emplace_back("CODIGO_EMPRESA", c.empresa);
    EXPECT_EQ(database_test::Value(S(), Texto(QuantidadeContaCorrente(c.empresa_local)), binds),
              std::to_string(c.quantidade));
    const auto accounts = Records(S(), Texto(ContaCorrentePorNumero(c.empresa_local)), binds);
    EXPECT_EQ(accounts.size(), static_cast<size_t>(c.quantidade));
  }
  // Restricted to company 1, the read returns only account 1, with its currency 2.
  const auto one = Records(S(), Texto(ContaCorrentePorNumero(true)),
                           {{"CODIGO_BANCO", 1}, {"CONTA", "123456"}, {"CODIGO_EMPRESA", 1}});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].at("SEQUENCIAL_CONTA_CORRENTE"), "1");
  EXPECT_EQ(one[0].at("NOME"), "Exportação Sanitário");
  EXPECT_EQ(one[0].at("CODIGO_INDICE"), "2");

  // The search offers the active accounts of the bank whose name matches.
  auto search = [&](bool empresa_local, const char* word) {
    // Binds bank 1 and the LIKE pattern, plus company 3 when restricted, and returns the ID column
    // of the search.
    payment_test::Binds binds = {{"CODIGO_BANCO", 1}, {"WORDSEARCH", word}};
    if (empresa_local) binds.emplace_back("CODIGO_EMPRESA", 3);
    return Column(Records(S(), Texto(PesquisaContaCorrente(empresa_local)), binds), "ID");
  };
  // Unrestricted gives the active bank-1 accounts 1 to 4, since 6 is inactive and 5 is at bank 2.
  // Restricted to branch 3 it drops 3, which belongs to the non-permitted company 4.
  EXPECT_EQ(search(false, "%"), (Strings{"1", "2", "3", "4"}));
  EXPECT_EQ(search(true, "%"), (Strings{"1", "2", "4"}));
  // The pattern matches on the name, and only account 2, "Exportação São Brás", contains "São".
  EXPECT_EQ(search(false, "%São%"), (Strings{"2"}));
  const auto titled = Records(S(), Texto(PesquisaContaCorrente(false)),
                              {{"CODIGO_BANCO", 1}, {"WORDSEARCH", "%Reais%"}});
  ASSERT_EQ(titled.size(), 1u);
  // The search's columns carry display titles, and ID is the account's sequence number.
  EXPECT_EQ(titled[0], (Record{{"Conta", "555010"},
                               {"Nome", "Movimento Reais"},
                               {"Banco", "Banco da Praça"},
                               {"Agência", "Agência Centro"},
                               {"ID", "4"}}));
}

// The sales orders an item or movement may name: category 'C' of the list's
// company group; the movement's lookup also in the order's currency.
TEST_F(Statements, SalesOrderConditionAndSearch) {
  struct Case {
    int ordem_venda;
    bool item_finds;      // company 1, any currency
    bool movement_finds;  // company 1, currency 2
  };
  const Case cases[] = {
      {100, true, true},    // company 1, US$
      {101, true, true},    // affiliated branch 3
      {102, true, false},   // another currency
      {103, false, false},  // category 'D'
      {104, false, false},  // another company group
      {999, false, false},  // no such order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ordem_venda);
    // The item lookup passes only the company, while the movement lookup also passes currency 2,
    // which drops 102 in reais.
    const auto item =
        Records(S(), Lookup(kBuscaOrdemVenda, CondicaoOrdemVenda(1)), {{"1", c.ordem_venda}});
    EXPECT_EQ(item.size(), c.item_finds ? 1u : 0u);
    const auto movement =
        Records(S(), Lookup(kBuscaOrdemVenda, CondicaoOrdemVenda(1, 2)), {{"1", c.ordem_venda}});
    EXPECT_EQ(movement.size(), c.movement_finds ? 1u : 0u);
  }
  const auto found = Records(S(), Lookup(kBuscaOrdemVenda, CondicaoOrdemVenda(1)), {{"1", 102}});
  ASSERT_EQ(found.size(), 1u);
  // The currency text joins the symbol and the description with a bare hyphen, "R$-Real", unlike
  // the list's " - ".
  EXPECT_EQ(found[0], (Record{{"DESCRICAO", "Exportação em reais"},
                              {"CODIGO_MOEDA", "1"},
                              {"DESCRICAO_INDICE", "R$-Real"}}));
  // From a branch, the head company's orders are not offered.
  EXPECT_TRUE(Records(S(), Lookup(kBuscaOrdemVenda, CondicaoOrdemVenda(3)), {{"1", 100}}).empty());

  // The search with arguments 2 and 1 yields 100 and 101, the same pair the movement lookup
  // accepts.
  EXPECT_EQ(Column(Records(S(), AsSearched(PesquisaOrdemVenda(2, 1))), "Código"),
            (Strings{"100", "101"}));
  // The invoice search for order 100 lists only its invoice 500.
  EXPECT_EQ(Column(Records(S(), AsSearched(PesquisaInvoice(100))), "Invoice"),
            (Strings{"EXP-500/24"}));
  // The invoice of another sales order is refused by the condition.
  EXPECT_EQ(Column(Records(S(), Lookup(kBuscaInvoice, CondicaoInvoice(101)), {{"1", 500}}),
                   "NUMERO_INVOICE"),
            Strings{});
  EXPECT_EQ(Column(Records(S(), Lookup(kBuscaInvoice, CondicaoInvoice(100)), {{"1", 500}}),
                   "NUMERO_INVOICE"),
            (Strings{"EXP-500/24"}));
}

TEST_F(Statements, SearchesOfBanksCurrenciesHistoriesAndLedgerAccounts) {
  // The expectations fix the order: banks by name, and currencies US$ before R$, the reverse of
  // their codes.
  EXPECT_EQ(Column(Records(S(), AsSearched(kPesquisaBanco)), "Descrição"),
            (Strings{"Banco Câmbio", "Banco da Praça"}));
  EXPECT_EQ(Column(Records(S(), AsSearched(kPesquisaMoeda)), "Cifra"), (Strings{"US$", "R$"}));
  // Unrestricted, all four histories are offered; restricted, only 10 and 20, the ones whose kinds
  // are C and D.
  EXPECT_EQ(Records(S(), AsSearched(PesquisaHistorico(false))).size(), 4u);
  EXPECT_EQ(Column(Records(S(), AsSearched(PesquisaHistorico(true))), "Código"),
            (Strings{"10", "20"}));

  // Two ledger accounts share number 11201 in companies 1 and 3, so both the search and the lookup
  // must tell them apart by company.
  AddRow(S(), "NORVA_FIS.CONTA_CONTABIL",
         {{"CODIGO_CONTA_CONTABIL", 900},
          {"CONTA", 11201},
          {"DESCRICAO", "Clientes no exterior"},
          {"CLASSIFICACAO", "1.1.2.01"},
          {"CODIGO_EMPRESA", 1}});
  AddRow(S(), "NORVA_FIS.CONTA_CONTABIL",
         {{"CODIGO_CONTA_CONTABIL", 901},
          {"CONTA", 11201},
          {"DESCRICAO", "Clientes da coligada"},
          {"CLASSIFICACAO", "1.1.2.01"},
          {"CODIGO_EMPRESA", 3}});
  // Only company 1's account appears, with display-titled columns.
  EXPECT_EQ(Records(S(), AsSearched(PesquisaContaContabil(1))),
            (std::vector<Record>{{{"Conta Contábil", "11201"},
                                  {"Descrição", "Clientes no exterior"},
                                  {"Classificação", "1.1.2.01"}}}));
  const std::string conta = kBuscaContaContabil;
  // This statement is used as plain text and binds CONTA and MATRIZ; MATRIZ 3 finds the account of
  // company 3, and an unknown number finds nothing.
  EXPECT_EQ(Records(S(), conta, {{"CONTA", 11201}, {"MATRIZ", 3}}),
            (std::vector<Record>{
                {{"CODIGO_CONTA_CONTABIL", "901"}, {"DESCRICAO", "Clientes da coligada"}}}));
  EXPECT_TRUE(Records(S(), conta, {{"CONTA", 11202}, {"MATRIZ", 1}}).empty());

  struct HistoryCase {
    Variant codigo;
    const char* descricao;
    const char* especie;
  };
  for (const HistoryCase& c :
       {HistoryCase{10, "Recebimento de câmbio", "CRE"}, HistoryCase{20, "Tarifa bancária", "DEB"},
        HistoryCase{30, "Sem espécie", "\\N"}, HistoryCase{40, "Espécie desconhecida", "\\N"}}) {
    // The lookup binds a lowercase parameter name, and each history's kind text is CRE, DEB or
    // null, as in the list statements.
    const auto rows = Records(S(), Texto(kHistorico), {{"codigo_historico_bancario", c.codigo}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("DESCRICAO"), c.descricao);
    EXPECT_EQ(rows[0].at("DESC_TIPO_ESPECIE"), c.especie);
  }
  // Code 0 names no history, so no row comes back.
  EXPECT_TRUE(Records(S(), Texto(kHistorico), {{"codigo_historico_bancario", 0}}).empty());
}

using State = std::pair<std::string, std::string>;

// Production, shipping and invoicing state of a sales order.
TEST_F(Statements, SalesOrderStateForItemRules) {
  // Company 1's export settings switch on the pre-payment check. Order 102 gets invoice 502 and
  // two production items, and 502's container is 'F' while invoice 500's is 'A'.
  AddRow(S(), "NORVA_VEN.PARAMETRO_EXPORTACAO",
         {{"CODIGO_EMPRESA", 1}, {"VALIDA_PRE_PAGTO_FATURAMENTO", 1}});
  AddRow(S(), "NORVA_VEN.INVOICE",
         {{"ID_INVOICE", 502}, {"NUMERO_INVOICE", "EXP-502/24"}, {"ID_ORDEM_VENDA", 102}});
  AddRow(S(), "NORVA_PCP.ITEM_TABELA_PCP", {{"ID_ORDEM_VENDA", 102}});
  AddRow(S(), "NORVA_PCP.ITEM_TABELA_PCP", {{"ID_ORDEM_VENDA", 102}});
  AddRow(S(), "NORVA_VEN.CONTAINER", {{"ID_INVOICE", 502}, {"SITUACAO", "F"}});
  AddRow(S(), "NORVA_VEN.CONTAINER", {{"ID_INVOICE", 500}, {"SITUACAO", "A"}});

  const std::string valida = Texto(kValidaOrdemVenda);
  auto state = [&](int ordem_venda, int invoice) {
    auto rows = Records(S(), valida, {{"id_ordem_venda", ordem_venda}, {"id_invoice", invoice}});
    EXPECT_EQ(rows.size(), 1u);
    return std::pair(rows[0].at("QUANTIDADE"), rows[0].at("LIBERADA_EXPEDICAO"));
  };
  // 102 is paid in advance with two production items: directly and through
  // its invoice.
  EXPECT_EQ(state(102, 0), State("2", "\\N"));
  // Adding invoice 502 gives 2 + 2 = 4.
  EXPECT_EQ(state(102, 502), State("4", "\\N"));
  // Order 100 has no production items, so both columns read null.
  EXPECT_EQ(state(100, 500), State("\\N", "\\N"));
  // Setting a release date on 502's container makes LIBERADA_EXPEDICAO read 2 for order 102.
  S().Execute("UPDATE NORVA_VEN.CONTAINER SET DATA_LIBERACAO_EXPEDICAO = :D WHERE ID_INVOICE = 502",
              {{"D", Date(2024, 3, 9)}});
  EXPECT_EQ(state(102, 0), State("2", "2"));

  // Only the 'F' container, that of invoice 502, reads as invoiced; invoice 500's 'A' container
  // does not.
  const std::string faturado = Texto(kContainerFaturado);
  auto invoiced = [&](int ordem_venda, int invoice) {
    return database_test::Value(S(), faturado,
                                {{"ID_ORDEM_VENDA", ordem_venda}, {"ID_INVOICE", invoice}});
  };
  EXPECT_EQ(invoiced(102, 0), "1") << "any invoice of the sales order";
  EXPECT_EQ(invoiced(102, 502), "1");
  EXPECT_EQ(invoiced(100, 0), "0") << "its container is not invoiced";
  EXPECT_EQ(invoiced(100, 502), "0") << "an invoice of another sales order";

  const std::string pre = kPrePagamento;
  // Order 102 has PRE_PAGAMENTO 'P' and reads 1, and a missing order reads 0.
  EXPECT_EQ(database_test::Value(S(), pre, {{"ID_ORDEM_VENDA", 102}}), "1");
  EXPECT_EQ(database_test::Value(S(), pre, {{"ID_ORDEM_VENDA", 0}}), "0");
}

TEST_F(Statements, ContractLinksOfAnItemNameTheirOperation) {
  AddOrder(1, 1, Date(2024, 3, 6), 1000);
  AddItem(11, 1, 100, Variant::Null(), 600, "A");
  // The operations are P, C, E and the unknown X; X is expected to have no description.
  const char* operacoes[] = {"P", "C", "E", "X"};
  for (int i = 0; i < 4; ++i) {
    AddRow(S(), "NORVA_FIN.CONTRATO_CAMBIO",
           {{"ID_CONTRATO_CAMBIO", 70 + i},
            {"DATA_CONTRATO", Date(2024, 2, 20 + i)},
            {"CODIGO_BANCO", 2},
            {"NUMERO_CONTRATO", "CC-" + std::to_string(70 + i)},
            {"OPERACAO", operacoes[i]},
            {"OBSERVACAO", "Câmbio pronto"}});
    // Each contract is linked to item 11 with 100.
    AddRow(S(), "NORVA_FIN.ORDEM_PAGAMENTO_CONTRATO",
           {{"ID_ORDEM_PAGAMENTO_ITEM", 11},
            {"ID_CONTRATO_CAMBIO", 70 + i},
            {"VALOR_VINCULADO", 100}});
  }
  const auto rows =
      Records(S(), Texto(kContratoCambioVinculados), {{"ID_ORDEM_PAGAMENTO_ITEM", 11}});
  std::vector<std::string> operations;
  for (const Record& row : rows)
    operations.push_back(row.at("NUMERO_CONTRATO") + " " + row.at("DESCRICAO_OPERACAO"));
  // Sorting makes the check independent of the order of the returned rows.
  std::sort(operations.begin(), operations.end());
  EXPECT_EQ(operations, (Strings{"CC-70 Pronto", "CC-71 ACC", "CC-72 ACE", "CC-73 \\N"}));
  // Any row can serve for the bank, since all four contracts are at bank 2.
  EXPECT_EQ(rows[0].at("DESCRICAO_BANCO"), "Banco Câmbio");
}

}  // namespace
