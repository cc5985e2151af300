// The database objects of the payment orders: the routines the windows call,
// the restricted deletes, the sequences and the demo's sample rows.
#include <string>
#include <vector>

#include "payment_fixture.h"

namespace {

using namespace payment_orders;
using database_test::ErrorOf;
using database_test::Value;
using payment_test::AddRow;
using payment_test::Column;
using payment_test::Date;
using payment_test::Records;
using rtl::Variant;
using Strings = std::vector<std::string>;

// The shared payment world provides the session S(), its sample orders and sales orders, and the
// AddOrder, AddItem, AddMovement and Texto helpers used below.
class DatabaseObjects : public payment_test::PaymentWorld {};

TEST_F(DatabaseObjects, CompanyPermission) {
  const std::string permissao = "SELECT NORVA.PERMISSAO_EMPRESA(:E) P FROM DUAL";
  // Value returns the answer as text, so the permission is compared with "1" and "0"; a Null
  // company gets "0" like an unknown one.
  for (const auto& [empresa, expected] : std::vector<std::pair<Variant, const char*>>{
           {1, "1"}, {3, "1"}, {4, "0"}, {99, "0"}, {Variant::Null(), "0"}}) {
    EXPECT_EQ(Value(S(), permissao, {{"E", empresa}}), expected) << empresa.AsString();
  }
}

TEST_F(DatabaseObjects, PrePaymentRuleOfASalesOrder) {
  // Company 1 checks pre-payment and company 3 does not; sales order 105 is added under company 3,
  // while orders 100 to 104 come from the shared world.
  AddRow(S(), "NORVA_VEN.PARAMETRO_EXPORTACAO",
         {{"CODIGO_EMPRESA", 1}, {"VALIDA_PRE_PAGTO_FATURAMENTO", 1}});
  AddRow(S(), "NORVA_VEN.PARAMETRO_EXPORTACAO",
         {{"CODIGO_EMPRESA", 3}, {"VALIDA_PRE_PAGTO_FATURAMENTO", 0}});
  AddRow(S(), "NORVA_VEN.ORDEM_VENDA",
         {{"ID_ORDEM_VENDA", 105}, {"CODIGO_EMPRESA", 3}, {"PRE_PAGAMENTO", "P"}});
  struct Case {
    Variant ordem_venda;
    const char* rule;
    const char* why;
  };
  const Case cases[] = {
      {100, "1", "empty PRE_PAGAMENTO counts as paid in advance"},
      {102, "1", "paid in advance, company checks"},
      {103, "1", "the category plays no part"},
      {101, "0", "not paid in advance"},
      {105, "0", "the company does not check"},
      {104, "0", "the company has no export settings"},
      {0, "0", "no sales order"},
      {Variant::Null(), "0", "nothing given"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Value(S(), kPrePagamento, {{"ID_ORDEM_VENDA", c.ordem_venda}}), c.rule) << c.why;
  }
}

// The settlement blocks as the windows send them: the routine replaces the
// item's settlement, refuses an amount of 0 or less before changing
// anything, and the block's COMMIT commits the open transaction.
TEST_F(DatabaseObjects, TitleSettlementOfAnItem) {
  const std::string gera = Texto(kGeraLiquidacaoTitulos);
  const std::string exclui = Texto(kExcluiLiquidacaoTitulos);
  const std::string read =
      "SELECT ID_ORDEM_PAGAMENTO, ID_ORDEM_VENDA, ID_INVOICE, CODIGO_EMPRESA, DATA_LIQUIDACAO, "
      "VALOR_LIQUIDACAO FROM NORVA_FIN.LIQUIDACAO_TITULO WHERE ID_ORDEM_PAGAMENTO_ITEM = :I";
  // Only the item and the amount vary; every call settles sales order 100 of order 1 for company 1
  // on the same date.
  auto settle = [&](int item, Variant valor) {
    S().Execute(gera, {{"id_ordem_pagamento_item", item},
                       {"id_ordem_pagamento", 1},
                       {"id_ordem_venda", 100},
                       {"id_invoice", 0},
                       {"codigo_empresa", 1},
                       {"data_liquidacao", Date(2024, 3, 6)},
                       {"valor_liquidacao", valor}});
  };
  settle(11, 300);
  settle(12, 50);
  settle(11, 250.75);  // replaces item 11's row
  // The date column reads back with its time part, and the amount as written by the last call.
  EXPECT_EQ(database_test::Rows(S(), read, {{"I", 11}}),
            (std::vector<Strings>{{"1", "100", "0", "1", "2024-03-06 00:00:00", "250.75"}}));

  for (Variant refused : {Variant(0), Variant(-1), Variant::Null()}) {
    EXPECT_EQ(ErrorOf([&] { settle(11, refused); }),
              "ORA-20001: Valor da liquidação deve ser maior que zero.");
  }
  // Value reads the first column, the order id, so "1" means item 11's row from the 250.75 call is
  // still there.
  EXPECT_EQ(Value(S(), read, {{"I", 11}}), "1") << "a refused amount leaves the settlement";

  S().Execute(exclui, {{"id_ordem_pagamento_item", 11}});
  EXPECT_TRUE(database_test::Rows(S(), read, {{"I", 11}}).empty());
  EXPECT_EQ(database_test::Rows(S(), read, {{"I", 12}}).size(), 1u) << "other items keep theirs";

  // The block's COMMIT also commits what was written before it.
  S().StartTransaction();
  AddOrder(9, 1, Date(2024, 3, 6), 100);
  settle(13, 100);
  EXPECT_FALSE(S().InTransaction());
  EXPECT_EQ(
      Value(S(), "SELECT COUNT(1) FROM NORVA_FIN.ORDEM_PAGAMENTO WHERE ID_ORDEM_PAGAMENTO = 9"),
      "1");
}

// Deleting an order with items or movements, or an item with exchange
// contracts, fails as a foreign key of the server refuses it, and the
// statement changes nothing.
TEST_F(DatabaseObjects, DeletesAreRestricted) {
  AddOrder(1, 1, Date(2024, 3, 6), 1000);  // with an item
  AddOrder(2, 1, Date(2024, 3, 6), 1000);  // with a movement
  AddOrder(3, 1, Date(2024, 3, 6), 1000);  // alone
  AddItem(11, 1, 100, Variant::Null(), 100, "A");
  AddItem(12, 3, 100, Variant::Null(), 100, "A");  // with a contract link
  AddMovement(21, 2, 10, 30);
  AddRow(S(), "NORVA_FIN.ORDEM_PAGAMENTO_CONTRATO",
         {{"ID_ORDEM_PAGAMENTO_ITEM", 12}, {"ID_CONTRATO_CAMBIO", 70}, {"VALOR_VINCULADO", 10}});

  const std::string delete_order = Texto(kMainTableDelete);
  const std::string delete_item = Texto(kOrdemPagamentoItemDelete);
  // Builds the server's text for a refused delete from the constraint's name.
  auto refused = [](const char* constraint) {
    return std::string("ORA-02292: integrity constraint (NORVA_FIN.") + constraint +
           ") violated - child record found";
  };
  EXPECT_EQ(ErrorOf([&] {
              S().Execute(delete_order, {{"OLD_ID_ORDEM_PAGAMENTO", 1}});
            }),
            refused("FK_ORDEM_PAGAMENTO_ITEM_ORDEM"));
  EXPECT_EQ(ErrorOf([&] {
              S().Execute(delete_order, {{"OLD_ID_ORDEM_PAGAMENTO", 2}});
            }),
            refused("FK_ORDEM_PAGAMENTO_MOV_ORDEM"));
  EXPECT_EQ(ErrorOf([&] {
              S().Execute(delete_item, {{"OLD_ID_ORDEM_PAGAMENTO_ITEM", 12}});
            }),
            refused("FK_ORDEM_PAGAMENTO_CONTRATO_ITEM"));
  // A statement that reaches a refused row deletes none of its rows.
  EXPECT_NE(ErrorOf([&] { S().Execute("DELETE FROM NORVA_FIN.ORDEM_PAGAMENTO_ITEM"); }), "");
  // The failed statement left both items and all three orders in place.
  EXPECT_EQ(Value(S(), "SELECT COUNT(1) FROM NORVA_FIN.ORDEM_PAGAMENTO_ITEM"), "2");
  EXPECT_EQ(Value(S(), "SELECT COUNT(1) FROM NORVA_FIN.ORDEM_PAGAMENTO"), "3");

  // Without children the deletes go through.
  S().Execute(delete_item, {{"OLD_ID_ORDEM_PAGAMENTO_ITEM", 11}});
  S().Execute(delete_order, {{"OLD_ID_ORDEM_PAGAMENTO", 1}});
  S().Execute(Texto(kOrdemPagamentoMovimentoDelete), {{"OLD_ID_ORDEM_PAGAMENTO_MOVIMENTO", 21}});
  S().Execute(delete_order, {{"OLD_ID_ORDEM_PAGAMENTO", 2}});
  EXPECT_EQ(Column(Records(S(), "SELECT ID_ORDEM_PAGAMENTO FROM NORVA_FIN.ORDEM_PAGAMENTO"),
                   "ID_ORDEM_PAGAMENTO"),
            (Strings{"3"}));
}

TEST(PaymentOrderSequences, StartAtOneAndTheSampleMovesThemPastItsKeys) {
  // Each call reads NEXTVAL once, so two calls in a row show the step.
  auto next = [](db::engine::Session& session, const char* sequence) {
    return Value(session, std::string("SELECT ") + sequence + ".NEXTVAL SEQUENCIAL FROM DUAL");
  };
  auto empty = database::CreateMemoryDatabase();
  for (const char* sequence :
       {kSqOrdemPagamento, kSqOrdemPagamentoItem, kSqOrdemPagamentoMovimento}) {
    // In an empty database each sequence starts at 1 and then gives 2.
    EXPECT_EQ(next(*empty, sequence), "1") << sequence;
    EXPECT_EQ(next(*empty, sequence), "2") << sequence;
  }
  auto sample = database::CreateMemoryDatabase(/*sample=*/true);
  // In the sample database the next order id is one past the largest order id in the sample rows.
  EXPECT_EQ(next(*sample, kSqOrdemPagamento),
            Value(*sample, "SELECT MAX(ID_ORDEM_PAGAMENTO) + 1 FROM NORVA_FIN.ORDEM_PAGAMENTO"));
}

// What the demo relies on in the sample rows.
TEST(PaymentOrderSample, CompaniesAccountsAndOrders) {
  auto s = database::CreateMemoryDatabase(/*sample=*/true);
  // kEmpresa lists companies 1 and 3 only.
  EXPECT_EQ(Column(Records(*s, Texto(kEmpresa)), "CODIGO_EMPRESA"), (Strings{"1", "3"}))
      << "the non-affiliated branch 2 is not offered";
  const std::string controle = Texto(kControleFinanceiro);
  // Company 1 has financial control and company 3 does not, which decides whether the
  // account-currency check runs.
  EXPECT_EQ(Value(*s, controle, {{"CODIGO_EMPRESA", 1}}), "1");
  EXPECT_EQ(Value(*s, controle, {{"CODIGO_EMPRESA", 3}}), "0");

  // One number shared by two accounts of bank 1, one only at bank 2.
  auto count = [&](int banco, const char* conta) {
    // The count is of accounts with the given number at the given bank.
    return Value(*s, Texto(QuantidadeContaCorrente(false)),
                 {{"CODIGO_BANCO", banco}, {"CONTA", conta}});
  };
  EXPECT_EQ(count(1, "123456"), "2");
  EXPECT_EQ(count(1, "900012"), "0");
  EXPECT_EQ(count(2, "900012"), "1");
  EXPECT_EQ(Value(*s, "SELECT COUNT(1) FROM NORVA_FIN.CONTA_CORRENTE WHERE ATIVA <> 'S'"), "1");
  EXPECT_EQ(Value(*s, "SELECT COUNT(1) FROM NORVA_FIN.CONTA_CORRENTE WHERE CODIGO_INDICE = 1"), "1")
      << "one account in reais";

  // The orders of the main query are counted per company: two for company 1 and one for company 3.
  EXPECT_EQ(Records(*s, Texto(kMainTable), {{"CODIGO_EMPRESA", 1}}).size(), 2u);
  EXPECT_EQ(Records(*s, Texto(kMainTable), {{"CODIGO_EMPRESA", 3}}).size(), 1u);
}

}  // namespace
