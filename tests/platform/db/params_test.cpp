/*
 * Tests the parameter layer beneath TQuery. ParseParamNames picks :name markers out of SQL text,
 * and TParams finds parameters by name, ignoring ASCII case. TParam reads as null until set, and
 * TQuery reparses its parameters whenever its SQL list changes, keeping the values of names that
 * remain.
 */
#include "db/params.h"

#include <gtest/gtest.h>

#include "db/query.h"
#include "rtl/exceptions.h"

namespace {

using Names = std::vector<std::string>;

TEST(ParseParamNames, FindsNamesOutsideLiteralsCommentsAndAssignments) {
  struct Case {
    const char* sql;
    Names names;
  };
  // Colons are not markers inside quotes, double-quoted identifiers or comments, in := or alone.
  // Names may be numeric or hold non-ASCII letters. Repeats in any case keep the first spelling,
  // and an unterminated literal hides the rest of the text.
  const Case cases[] = {
      {"select * from t where a = :A and b = :b_2", {"A", "b_2"}},
      {"where chave = :1", {"1"}},
      {"where a = ':NOT' and b = 'it''s :NOT' and c = :YES", {"YES"}},
      {"select \"x:NOT\" from t where c = :YES", {"YES"}},
      {"select 1 -- :NOT here\n from t where c = :YES", {"YES"}},
      {"select /* :NOT\n :NOT */ 1 from t where c = :YES", {"YES"}},
      {"begin v := :YES; x:=1; end;", {"YES"}},
      {"where a = :Codigo or b = :CODIGO or c = :codigo", {"Codigo"}},
      {"values (:X, :Y, :X)", {"X", "Y"}},
      {"where descricao = :Descrição", {"Descrição"}},
      {"select to_char(d, 'hh24:mi:ss') from t", {}},
      {"where a = :", {}},
      {"where a = 'unterminated :NOT", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(db::ParseParamNames(c.sql), c.names) << c.sql;
}

TEST(TParams, LookupIgnoresCaseAndMissingNamesRaise) {
  db::TParams params;
  params.CreateParam(db::TFieldType::ftFloat, "Empresa", db::TParamType::ptInput).SetAsFloat(2.5);
  EXPECT_DOUBLE_EQ(params.ParamByName("EMPRESA").AsFloat(), 2.5);
  EXPECT_EQ(params.FindParam("empresa"), &params[0]);
  EXPECT_EQ(params.FindParam("outra"), nullptr);
  try {
    params.ParamByName("Outra");
    FAIL() << "no error";
  } catch (const rtl::EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Parameter 'Outra' not found");
  }
}

// The index by name follows renames, copies and clears, finds the first of
// two parameters of one name, and serves a collection of many names.
TEST(TParams, LookupFollowsRenamesCopiesAndManyNames) {
  db::TParams params;
  // Returns the new parameter so a value can be set on it in the same statement.
  auto add = [&](const char* name) -> db::TParam& {
    return params.CreateParam(db::TFieldType::ftUnknown, name, db::TParamType::ptInput);
  };
  add("Código").SetAsInteger(1);
  add("CÓDIGO_2").SetAsInteger(2);
  add("CÓDIGO").SetAsInteger(3);  // case is ASCII only: another name than the first
  add("DATA").SetAsInteger(4);
  add("data").SetAsInteger(5);  // the same name: the first one is found
  // Only ASCII letters fold, so CóDIGO matches Código, and cÓdigo matches CÓDIGO instead.
  EXPECT_EQ(params.ParamByName("CóDIGO").AsInteger(), 1);
  EXPECT_EQ(params.ParamByName("cÓdigo").AsInteger(), 3);
  EXPECT_EQ(params.ParamByName("Data").AsInteger(), 4);
  // After a rename the old name is no longer found, and the new one is found in any ASCII case.
  params[0].SetName("Emissão");
  EXPECT_EQ(params.FindParam("Código"), nullptr);
  EXPECT_EQ(params.ParamByName("EMISSãO").AsInteger(), 1);
  // Renaming the first DATA lets the lookup reach the second one, holding 5.
  params[3].SetName("Outra");
  EXPECT_EQ(params.ParamByName("DATA").AsInteger(), 5);
  // The copy keeps its own index: clearing the original leaves it intact, and its lookups return
  // its own elements.
  const db::TParams copy = params;
  params.Clear();
  EXPECT_EQ(params.FindParam("Outra"), nullptr);
  EXPECT_EQ(copy.ParamByName("outra").AsInteger(), 4);
  EXPECT_EQ(&copy.ParamByName("CÓDIGO_2"), &copy[1]);

  const int count = 100000;
  for (int i = 0; i < count; ++i) add(("P" + std::to_string(i)).c_str()).SetAsInteger(i);
  int64_t sum = 0;
  // Summing 0 to 99999 gives count*(count-1)/2 = 4999950000, which needs int64_t.
  for (int i = 0; i < count; ++i) sum += params.ParamByName("p" + std::to_string(i)).AsInteger();
  EXPECT_EQ(sum, int64_t{count} * (count - 1) / 2);
}

TEST(TParam, UnsetAndClearedParametersReadAsNull) {
  db::TParam param("X");
  EXPECT_TRUE(param.IsNull());
  // A parameter never set is null and not Bound, and reads as empty text and zero.
  EXPECT_FALSE(param.Bound());
  EXPECT_EQ(param.AsString(), "");
  EXPECT_EQ(param.AsInteger(), 0);
  EXPECT_EQ(param.AsFloat(), 0.0);
  param.SetAsString("Não");
  EXPECT_EQ(param.DataType(), db::TFieldType::ftString);
  EXPECT_EQ(param.AsString(), "Não");
  // Clear nulls the value but keeps the ftString type.
  param.Clear();
  EXPECT_TRUE(param.IsNull());
  EXPECT_EQ(param.DataType(), db::TFieldType::ftString);
  param.SetAsInteger(7);
  EXPECT_EQ(param.Value().Type(), rtl::VarType::Integer);
  param.SetAsDateTime(45000.5);
  EXPECT_EQ(param.Value().Type(), rtl::VarType::DateTime);
}

TEST(TQuerySQL, ChangingTheStatementReparsesAndKeepsSurvivingValues) {
  db::TQuery query;
  query.SQL().Add("select * from t where a = :A");
  query.SQL().Add("  and b = :B");
  ASSERT_EQ(query.ParamCount(), 2);
  query.ParamByName("a").SetAsString("Sanitário");
  query.ParamByName("B").SetAsInteger(3);

  // The new line drops :B and adds :C. Its :a repeats :A, so A keeps its first spelling and its
  // value.
  query.SQL().Put(1, "  and c = :C and A2 = :a");
  ASSERT_EQ(query.ParamCount(), 2);
  EXPECT_EQ(query.Params()[0].Name(), "A");
  EXPECT_EQ(query.ParamByName("A").AsString(), "Sanitário");
  EXPECT_TRUE(query.ParamByName("C").IsNull());
  EXPECT_EQ(query.FindParam("B"), nullptr);

  // Clearing empties the parameters, so A's old value is gone when A comes back.
  query.SQL().Clear();
  EXPECT_EQ(query.ParamCount(), 0);
  query.SQL().Add("select :A from dual");
  EXPECT_TRUE(query.ParamByName("A").IsNull()) << "a value does not survive an empty statement";
}

TEST(TQuerySQL, TextIsEveryItemFollowedByCrLf) {
  db::TQuery query;
  query.SQL().Add("select 1");
  query.SQL().Add("from dual\r\nwhere 1 = 1");  // an item may hold a break
  query.SQL().Add(std::string(4500, 'x'));
  // Text ends every item with CRLF, the last one included, and keeps a break inside an item:
  // 8+2+22+2+4500+2 = 4536 characters.
  const std::string text = query.SQL().Text();
  EXPECT_EQ(text.substr(0, 35), "select 1\r\nfrom dual\r\nwhere 1 = 1\r\nx");
  EXPECT_EQ(text.size(), 8 + 2 + 22 + 2 + 4500 + 2);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

}  // namespace
