/*
 * Builds an in-memory database seeded with a fixed set of companies, currencies, banks, accounts,
 * bank histories, sales orders and invoices. It also offers helpers that add payment orders, their
 * items and their movements. PaymentWorld creates the session in SetUp and seeds it before any
 * test body runs. PaymentRows reaches that session only through the virtual S(), so its Add
 * helpers depend on SetUp having run. Records turns every field of a statement's result into text
 * keyed by column name, and Column picks one of those fields out of every row for compact
 * assertions.
 */
#pragma once

// A small world of payment orders on the real schema, and reading results by
// column name. Every row a test relies on is stated here or in the test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/database_test_support.h"
#include "database/fixtures.h"
#include "payment_orders/statements.h"
#include "rtl/datetime.h"
#include "rtl/variant.h"

namespace payment_test {

using database::fixtures::AddRow;
using database_test::Binds;
using rtl::Variant;
using Record = std::map<std::string, std::string>;

// Wraps a calendar date as a date-time Variant so it can be bound like any other parameter;
// AddMovement stamps every movement with Date(2024, 3, 6).
inline Variant Date(int year, int month, int day) {
  return Variant::FromDateTime(rtl::EncodeDate(year, month, day));
}

// Every row of the statement, each field by column name in the sql command's
// text form ("\N" for null).
inline std::vector<Record> Records(db::engine::Session& session, const std::string& text,
                                   const Binds& binds = {}) {
  // Each bind is set by name before Execute, so the names in Binds must match the parameter names
  // in the statement text.
  auto query = session.Prepare(text);
  for (const auto& [name, value] : binds) query->Bind(name, value);
  query->Execute();
  std::vector<Record> rows;
  while (query->Next()) {
    Record row;
    // Fields are stored by column name in a std::map, so two columns with the same name collapse
    // into one entry, and the last one read wins.
    for (int i = 0; i < query->ColumnCount(); ++i) {
      row[query->Column(i).name] = database::FieldText(query->Value(i), query->Column(i).kind);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// One column of every row.
inline std::vector<std::string> Column(const std::vector<Record>& rows, const std::string& name) {
  std::vector<std::string> values;
  // row.at throws std::out_of_range when a row lacks the column, so a misspelled name fails the
  // test instead of yielding empty text.
  for (const Record& row : rows) values.push_back(row.at(name));
  return values;
}

// Companies 1 (head), 2 (branch, not affiliated), 3 (affiliated branch), 4
// (not permitted); currencies R$ and US$; two banks; accounts; histories of
// each kind; sales orders of each rule.
inline void AddPaymentWorld(db::engine::Session& s) {
  // Company 1 takes every default of AddCompany; the company-list test expects its name to read as
  // "Frigorífico Sanitário Ltda".
  database::fixtures::AddCompany(s, {});
  database::fixtures::AddCompany(s, {.codigo = 2, .razao_social = "Filial Araçá"});
  database::fixtures::AddCompany(s, {.codigo = 3, .razao_social = "Coligada São Brás"});
  database::fixtures::AddCompany(s, {.codigo = 4, .razao_social = "Alheia Não Permitida"});
  // The last argument separates the plain branch 2 from the affiliated branch 3, and the company
  // list relies on that difference to offer 3 but not 2.
  database::fixtures::AddBranch(s, 1, 2, 0);
  database::fixtures::AddBranch(s, 1, 3, 1);
  // Company 4 is left out of the permitted list; sales order 104 belongs to it, and the
  // sales-order lookups expect not to find that order.
  for (int empresa : {1, 2, 3}) {
    AddRow(s, "NORVA.EMPRESA_PERMITIDA", {{"CODIGO_EMPRESA", empresa}});
  }
  AddRow(s, "NORVA_FIN.INDICE", {{"CODIGO_INDICE", 1}, {"CIFRA", "R$"}, {"DESCRICAO", "Real"}});
  AddRow(s, "NORVA_FIN.INDICE",
         {{"CODIGO_INDICE", 2}, {"CIFRA", "US$"}, {"DESCRICAO", "Dólar Americano"}});
  AddRow(s, "NORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "Banco da Praça"}});
  AddRow(s, "NORVA_FIN.BANCO", {{"CODIGO_BANCO", 2}, {"NOME", "Banco Câmbio"}});
  AddRow(s, "NORVA_FIN.AGENCIA",
         {{"SEQUENCIAL_AGENCIA", 10}, {"CODIGO_BANCO", 1}, {"NOME", "Agência Centro"}});
  AddRow(s, "NORVA_FIN.AGENCIA",
         {{"SEQUENCIAL_AGENCIA", 20}, {"CODIGO_BANCO", 2}, {"NOME", "Agência Porto"}});
  struct Conta {
    int sequencial;
    const char* numero;
    const char* nome;
    int moeda, agencia, empresa;
    const char* ativa;
  };
  // Accounts 1 to 3 share number 123456 at agency 10 of bank 1 but belong to companies 1, 3 and 4,
  // so counting by number shows the effect of the company restriction. Account 5 is the only one
  // at bank 2, and account 6 is inactive.
  for (const Conta& c : {Conta{1, "123456", "Exportação Sanitário", 2, 10, 1, "S"},
                         Conta{2, "123456", "Exportação São Brás", 2, 10, 3, "S"},
                         Conta{3, "123456", "Exportação Alheia", 2, 10, 4, "S"},
                         Conta{4, "555010", "Movimento Reais", 1, 10, 1, "S"},
                         Conta{5, "900012", "Câmbio Porto", 2, 20, 1, "S"},
                         Conta{6, "777777", "Encerrada", 2, 10, 1, "N"}}) {
    AddRow(s, "NORVA_FIN.CONTA_CORRENTE",
           {{"SEQUENCIAL_CONTA_CORRENTE", c.sequencial},
            {"NUMERO_CONTA", c.numero},
            {"NOME", c.nome},
            {"CODIGO_INDICE", c.moeda},
            {"SEQUENCIAL_AGENCIA", c.agencia},
            {"CODIGO_EMPRESA", c.empresa},
            {"ATIVA", c.ativa}});
  }
  // Kinds 'C', 'D' and an unknown 'X'; history 30 has no kind.
  AddRow(s, "NORVA_FIN.ESPECIE_MOVIMENTO", {{"CODIGO_ESPECIE_MOVIMENTO", 1}, {"TIPO", "C"}});
  AddRow(s, "NORVA_FIN.ESPECIE_MOVIMENTO", {{"CODIGO_ESPECIE_MOVIMENTO", 2}, {"TIPO", "D"}});
  AddRow(s, "NORVA_FIN.ESPECIE_MOVIMENTO", {{"CODIGO_ESPECIE_MOVIMENTO", 3}, {"TIPO", "X"}});
  // Each history points at one kind row: 10 at 'C', 20 at 'D', 40 at the unknown 'X', and 30 at
  // none; only 10 and 20 are expected to show a kind text.
  struct Historico {
    int codigo;
    const char* descricao;
    Variant especie;
  };
  for (const Historico& h :
       {Historico{10, "Recebimento de câmbio", 1}, Historico{20, "Tarifa bancária", 2},
        Historico{30, "Sem espécie", Variant::Null()}, Historico{40, "Espécie desconhecida", 3}}) {
    AddRow(s, "NORVA_FIN.HISTORICO_BANCARIO",
           {{"CODIGO_HISTORICO_BANCARIO", h.codigo},
            {"DESCRICAO", h.descricao},
            {"CODIGO_ESPECIE_MOVIMENTO", h.especie}});
  }
  struct OrdemVenda {
    int id;
    const char* descricao;
    int moeda;
    const char* categoria;
    int empresa;
    Variant pre_pagamento;
  };
  // The orders cover the cases the sales-order lookup tells apart: 100 is company 1 in US$, 101
  // the affiliated branch, 102 in reais, 103 category 'D' and 104 the non-permitted company.
  // PRE_PAGAMENTO is null, 'N' or 'P'.
  for (const OrdemVenda& ov :
       {OrdemVenda{100, "Exportação Não-Me-Toque", 2, "C", 1, Variant::Null()},
        OrdemVenda{101, "Exportação da coligada", 2, "C", 3, "N"},
        OrdemVenda{102, "Exportação em reais", 1, "C", 1, "P"},
        OrdemVenda{103, "Amostra categoria D", 2, "D", 1, "P"},
        OrdemVenda{104, "Exportação alheia", 2, "C", 4, "P"}}) {
    AddRow(s, "NORVA_VEN.ORDEM_VENDA",
           {{"ID_ORDEM_VENDA", ov.id},
            {"DESCRICAO", ov.descricao},
            {"CODIGO_MOEDA", ov.moeda},
            {"CATEGORIA", ov.categoria},
            {"CODIGO_EMPRESA", ov.empresa},
            {"PRE_PAGAMENTO", ov.pre_pagamento}});
  }
  // Invoice 500 belongs to order 100 and invoice 501 to order 101; the invoice lookup uses this
  // pairing to accept 500 only for order 100.
  AddRow(s, "NORVA_VEN.INVOICE",
         {{"ID_INVOICE", 500}, {"NUMERO_INVOICE", "EXP-500/24"}, {"ID_ORDEM_VENDA", 100}});
  AddRow(s, "NORVA_VEN.INVOICE",
         {{"ID_INVOICE", 501}, {"NUMERO_INVOICE", "EXP-501/24"}, {"ID_ORDEM_VENDA", 101}});
}

// Rows of the payment-order tables, on a session given by the caller.
class PaymentRows {
 public:
  virtual ~PaymentRows() = default;
  // The derived class supplies the session, and every Add helper writes through it, so it must
  // return a live session whenever they are called.
  virtual db::engine::Session& S() = 0;

  // The order number is set equal to the id. The defaults give bank 1, currency 2 and no account,
  // and tests pass Variant::Null() to leave the bank, currency or value empty.
  void AddOrder(int id, int empresa, Variant data, Variant valor, Variant banco = 1,
                Variant moeda = 2, Variant conta = Variant::Null()) {
    AddRow(S(), "NORVA_FIN.ORDEM_PAGAMENTO",
           {{"ID_ORDEM_PAGAMENTO", id},
            {"CODIGO_EMPRESA", empresa},
            {"DATA", data},
            {"NUMERO_ORDEM_PAGAMENTO", id},
            {"CODIGO_BANCO", banco},
            {"CODIGO_INDICE", moeda},
            {"VALOR", valor},
            {"SEQUENCIAL_CONTA_CORRENTE", conta}});
  }
  // Every item column is explicit, so a test can give any item a null invoice, value or type.
  void AddItem(int id, int ordem, Variant ordem_venda, Variant invoice, Variant valor,
               Variant tipo) {
    AddRow(S(), "NORVA_FIN.ORDEM_PAGAMENTO_ITEM",
           {{"ID_ORDEM_PAGAMENTO_ITEM", id},
            {"ID_ORDEM_PAGAMENTO", ordem},
            {"ID_ORDEM_VENDA", ordem_venda},
            {"ID_INVOICE", invoice},
            {"VALOR_VINCULADO", valor},
            {"TIPO", tipo}});
  }
  // Movements default to type 'M' and sales order 100, and every one is dated 2024-03-06 whatever
  // the test passes.
  void AddMovement(int id, int ordem, Variant historico, Variant valor, Variant tipo = "M",
                   Variant ordem_venda = 100) {
    AddRow(S(), "NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO",
           {{"ID_ORDEM_PAGAMENTO_MOVIMENTO", id},
            {"ID_ORDEM_PAGAMENTO", ordem},
            {"ID_ORDEM_VENDA", ordem_venda},
            {"CODIGO_HISTORICO", historico},
            {"DATA", Date(2024, 3, 6)},
            {"VALOR", valor},
            {"TIPO", tipo}});
  }
};

class PaymentWorld : public ::testing::Test, public PaymentRows {
 protected:
  // gtest builds a new fixture object for each test, and each one gets its own session from
  // CreateMemoryDatabase, seeded before the test body runs.
  void SetUp() override {
    session_ = database::CreateMemoryDatabase();
    AddPaymentWorld(*session_);
  }
  db::engine::Session& S() override { return *session_; }

  // Owns the session; S() dereferences it, so it is valid only after SetUp.
  std::unique_ptr<db::engine::Session> session_;
};

}  // namespace payment_test
