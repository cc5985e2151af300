// The package routines of the database, called as the library calls them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "database/database.h"
#include "database/fixtures.h"
#include "database/packages.h"
#include "database_test_support.h"
#include "rtl/datetime.h"
#include "rtl/variant.h"

namespace {

using database_test::ErrorOf;
using database_test::Rows;
using database_test::Value;
using rtl::Variant;

// Each test gets a new in-memory database holding a company built from the fixture's defaults,
// plus company 2.
class Routines : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = database::CreateMemoryDatabase();
    database::fixtures::AddCompany(*session_, {});
    database::fixtures::AddCompany(*session_, {.codigo = 2, .razao_social = "Filial Araçá"});
  }
  db::engine::Session& S() { return *session_; }
  std::unique_ptr<db::engine::Session> session_;
};

TEST_F(Routines, CurrentCompanyIsSetOnlyToAKnownCompany) {
  const std::string get = "select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual";
  const std::string set = "BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;";
  // A fresh session has no current company, so the getter returns null, which the text form shows
  // as \N.
  EXPECT_EQ(Value(S(), get), "\\N");
  S().Execute(set, {{"empresa", 2.0}});
  EXPECT_EQ(Value(S(), get), "2");
  // The setter stores the company in the session's package state as an int64, and the SQL getter
  // reads the same value.
  EXPECT_EQ(database::EstadoPacote(S().State(), database::kEstadoEmpresa), Variant::FromInt64(2));

  struct Refused {
    Variant code;
    const char* message;
  };
  // Three kinds of refusal: an unknown code, a code that is not a whole number (the message writes
  // 1.5 as 1,5), and null.
  const Refused refused[] = {
      {Variant(99.0), "ORA-20001: Empresa 99 não cadastrada."},
      {Variant(1.5), "ORA-20001: Empresa inválida: 1,5."},
      {Variant::Null(), "ORA-20001: Empresa não informada."},
  };
  for (const Refused& r : refused) {
    EXPECT_EQ(ErrorOf([&] { S().Execute(set, {{"empresa", r.code}}); }), r.message);
    // Each refused call leaves the earlier company 2 in place.
    EXPECT_EQ(Value(S(), get), "2") << "a refused company leaves the current one";
  }
}

TEST_F(Routines, CompanyAndRightsBelongToTheSession) {
  database_test::ScratchDir dir;
  const std::string file = dir.File("empresa.db");
  database::CreateDatabase(file, true);
  // Both sessions open the same file, so they share its tables but each has its own package state.
  auto first = database::OpenDatabase(file);
  auto second = database::OpenDatabase(file);
  first->Execute("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;", {{"empresa", 1.0}});
  // Writing the package state directly stands for a right being set, and it affects the first
  // session only.
  first->State().package[database::kEstadoNoDelete] = 1;
  EXPECT_EQ(Value(*first, "select NORVA.PKG_NORVA.GET_EMPRESA from dual"), "1");
  EXPECT_EQ(Value(*second, "select NORVA.PKG_NORVA.GET_EMPRESA from dual"), "\\N");

  const std::string rights =
      "select NVL(norva.pkg_norva.get_NO_INSERT,0) I, NVL(norva.pkg_norva.get_NO_UPDATE,0) U, "
      "NVL(norva.pkg_norva.get_NO_DELETE,0) D from dual";
  // NVL turns unset rights into 0, so only the no-delete flag that was set on the first session
  // shows as 1.
  EXPECT_EQ(Rows(*first, rights), (std::vector<std::vector<std::string>>{{"0", "0", "1"}}));
  EXPECT_EQ(Rows(*second, rights), (std::vector<std::vector<std::string>>{{"0", "0", "0"}}));
}

TEST_F(Routines, NlsParametersAreTheProductsSettings) {
  S().Execute("BEGIN NORVA.SET_NLS_PARAMETERS; END;");
  const db::engine::NlsSettings& nls = S().State().nls;
  // The value ",." means a comma decimal separator and a dot group separator, which is why the
  // text 2,5 below is stored as 2.5.
  EXPECT_EQ(nls.numeric_characters, ",.");
  EXPECT_EQ(nls.date_format, "DD/MM/YYYY HH24:MI:SS");
  // The library's text of a date with a time reads back under them.
  S().Execute("INSERT INTO NORVA.CLAUSULA_IN (CHAVE, DATA) VALUES (0, :D)",
              {{"D", "05/03/2024 14:30:00"}});
  S().Execute("INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :N)", {{"N", "2,5"}});
  // Whatever the NLS date format, the text form reads the value back in year-month-day order.
  EXPECT_EQ(Value(S(), "SELECT DATA FROM NORVA.CLAUSULA_IN WHERE DATA IS NOT NULL"),
            "2024-03-05 14:30:00");
  EXPECT_EQ(Value(S(), "SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE NUMERO IS NOT NULL"), "2.5");
}

TEST_F(Routines, ErrorMessagesAreTranslatedInSql) {
  const std::string text = "select norva.pkg_erro.mensagem_erro(:1) mensagem from dual";
  auto query = S().Prepare(text);
  // The bound text starts with an ORA- code and has a second ORA-06512 line. The function returns
  // only the message after the first code.
  query->Bind("1", Variant("ORA-20001: Empresa 9 não cadastrada.\nORA-06512: at line 1"));
  query->Execute();
  ASSERT_TRUE(query->Next());
  // The column alias comes back in upper case.
  EXPECT_EQ(query->Column(0).name, "MENSAGEM");
  EXPECT_EQ(query->Value(0), Variant("Empresa 9 não cadastrada."));
  // A null input gives a null result.
  EXPECT_EQ(Value(S(), text, {{"1", Variant::Null()}}), "\\N");
}

TEST_F(Routines, InconsistenciesAreRecordedListedAndReset) {
  // The first note's description is 300 characters long, more than the 250 that the listing's
  // substr keeps.
  database::fixtures::NoteInconsistency(S(), 1, rtl::EncodeDate(2024, 3, 5), 77, "Nota fiscal",
                                        "NF 120", std::string(300, 'x'));
  database::fixtures::NoteInconsistency(S(), 1, rtl::EncodeDate(2024, 3, 4), 78, "Duplicata",
                                        "DP 9", "Conta contábil não cadastrada");
  const std::string list =
      "select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n"
      "  from norva_fis.inconsistencia_contabilizacao i\norder by i.data,\n         i.especie";
  // Notes stay off the table until grava_inconsistencia runs.
  EXPECT_TRUE(Rows(S(), list).empty()) << "nothing listed before the record step";

  S().Execute("BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  auto rows = Rows(S(),
                   "select codigo_empresa, chave, especie, documento, "
                   "length(descricao_erro), length(substr(descricao_erro, 1, 250)) "
                   "from norva_fis.inconsistencia_contabilizacao order by data");
  // Rows are ordered by date, so the 4 March note comes first. The lengths 300 and 250 show that
  // the full text is stored and only substr cuts it.
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                      {"1", "78", "Duplicata", "DP 9", "29", "29"},
                      {"1", "77", "Nota fiscal", "NF 120", "300", "250"}}));
  EXPECT_EQ(Rows(S(), list).size(), 2u);

  // The reset and a DELETE of the table run as one block.
  S().Execute(
      "BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
      "NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
  EXPECT_TRUE(Rows(S(), list).empty());
  // The reset forgot the noted rows: a new record step records nothing.
  S().Execute("BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  EXPECT_TRUE(Rows(S(), list).empty());

  // Notes made inside a save that is rolled back are kept for the record step.
  S().StartTransaction();
  database::fixtures::NoteInconsistency(S(), 1, rtl::EncodeDate(2024, 3, 5), 79, "Nota fiscal",
                                        "NF 121", "Sem CNPJ");
  // The rollback undoes the transaction's writes but not the note, which the next record step
  // turns into the single listed row.
  S().Rollback();
  S().Execute("BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  EXPECT_EQ(Rows(S(), list).size(), 1u);
}

TEST_F(Routines, EquipmentDescription) {
  S().Execute("INSERT INTO NORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO) VALUES (7, :D)",
              {{"D", "Caminhão Baú " + std::string(87, 'A')}});
  const std::string text =
      "SELECT SUBSTR(NORVA_FRO.DESCRICAO_EQUIPAMENTO(:V),1,100)||' PLACA: '||'FRG2C45' M FROM DUAL";
  EXPECT_EQ(Value(S(), text, {{"V", 7}}),
            "Caminhão Baú " + std::string(87, 'A') + " PLACA: FRG2C45");
  // An unknown equipment gives null, and joining null with || leaves only the plate text.
  EXPECT_EQ(Value(S(), text, {{"V", 8}}), " PLACA: FRG2C45");
  EXPECT_EQ(Value(S(), "SELECT NORVA_FRO.DESCRICAO_EQUIPAMENTO(NULL) M FROM DUAL"), "\\N");
}

TEST_F(Routines, BillingDateIsTheParameterOrToday) {
  const rtl::TDateTime now = rtl::EncodeDate(2024, 3, 8) + rtl::EncodeTime(16, 45, 0, 0);
  // The clock is pinned to 8 March 2024 16:45 so that "today" is fixed for the queries.
  db::engine::SetEngineClock([now] { return now; });
  const std::string text =
      "SELECT Norva_ven.pkg_nota_saida.data_faturamento(1) Data_Faturamento "
      "  FROM dual ";
  // With no parameters row, the result is today with the time cut back to midnight.
  EXPECT_EQ(Value(S(), text), "2024-03-08 00:00:00");
  S().Execute("INSERT INTO NORVA_VEN.PARAMETROS (CODIGO_EMPRESA, DATA_FATURAMENTO) VALUES (1, :D)",
              {{"D", Variant::FromDateTime(rtl::EncodeDate(2024, 3, 6))}});
  EXPECT_EQ(Value(S(), text), "2024-03-06 00:00:00");
  // Company 2 has no parameters row, so it still gets today.
  EXPECT_EQ(Value(S(), "SELECT Norva_ven.pkg_nota_saida.data_faturamento(2) D FROM dual"),
            "2024-03-08 00:00:00");
  // Clearing the clock keeps the pinned time from reaching other tests.
  db::engine::SetEngineClock({});
}

TEST_F(Routines, RolePasswordComesFromTheInstallation) {
  const std::string grant = "SET ROLE NORVA_USER IDENTIFIED BY Senha_Sanitaria1";
  ::unsetenv(database::kRolePasswordVariable);
  // With the variable unset, the role cannot be granted at all.
  EXPECT_NE(ErrorOf([&] { S().Execute(grant); }), "");
  ::setenv(database::kRolePasswordVariable, "Outra_Senha", 1);
  const std::string refused = ErrorOf([&] { S().Execute(grant); });
  EXPECT_NE(refused, "");
  // The refusal message must not echo the password written in the statement.
  EXPECT_EQ(refused.find("Senha_Sanitaria1"), std::string::npos) << "the password is never shown";
  // A refused grant adds no role to the session.
  EXPECT_EQ(S().State().roles.count("NORVA_USER"), 0u);
  ::setenv(database::kRolePasswordVariable, "Senha_Sanitaria1", 1);
  S().Execute(grant);
  EXPECT_EQ(S().State().roles.count("NORVA_USER"), 1u);
  ::unsetenv(database::kRolePasswordVariable);
}

}  // namespace
