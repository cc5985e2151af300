/*
 * Tests the library's data module: its built-in components, the connection parameters it builds
 * from the installation's settings file and environment, and the login it runs by itself when a
 * query first opens on Data_Base. Each test uses an engine opener that accepts only one server
 * alias and returns a fresh in-memory database holding companies 1 and 7. The installation's
 * variables are cleared, and a scratch folder serves as the executable's folder. Environment puts
 * back every variable it touched when the fixture is destroyed. Statement logs, read through the
 * shared helper, show the order of the login statements and that no role password appears in them.
 */
#include "core/data_module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/installation.h"
#include "core_test_support.h"
#include "database/database.h"
#include "database/database_test_support.h"
#include "database/fixtures.h"
#include "db/query.h"
#include "engine/session.h"
#include "grid/localizer.h"
#include "rtl/format.h"
#include "rtl/format_settings.h"

namespace core {
namespace {

using database_test::ErrorOf;
using database_test::ScratchDir;

// Sets environment variables for one test and restores them after it.
class Environment {
 public:
  // Restores each variable to what it was before its first Set: it is rewritten if it existed and
  // removed if it did not.
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  void Set(const std::string& name, const char* value) {
    // Only the first Set of a name records the original value, so a second Set in the same test
    // cannot replace it with an intermediate value.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name.c_str(), value, 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }

 private:
  // Original values keyed by variable name; nullopt means the variable was absent before the test.
  std::map<std::string, std::optional<std::string>> saved_;
};

class DataModule : public ::testing::Test {
 protected:
  void SetUp() override {
    rtl::InitFormatSettings();
    database::RegisterDefaultCatalog();
    db::SetEngineOpener([](const db::EngineLogin& login) {
      // The server alias names the database the installation logs in to.
      if (login.database != "Servidor_Sanitário")
        throw rtl::EDBEngineError("ORA-12154: TNS:could not resolve");
      // Each login gets a new in-memory database with companies 1 and 7 only, so company 9 is
      // unknown, which the failing-login case relies on.
      auto session = database::CreateMemoryDatabase();
      database::fixtures::AddCompany(*session, {.codigo = 1});
      database::fixtures::AddCompany(*session,
                                     {.codigo = 7, .razao_social = "Filial Não Sanitária"});
      return session;
    });
    // Unsets every installation variable so the host's own environment cannot supply credentials;
    // env_ restores them when the test ends.
    for (const char* name :
         {kServidorBanco, kSenhaUsuarioPadrao, kSenhaPapel, kArquivoConfiguracoes}) {
      env_.Set(name, nullptr);
    }
    // The settings and translation files are written to the scratch folder, which is found as the
    // executable's folder; TearDown clears it.
    SetPastaDoExecutavel(folder_.File(""));
  }
  void TearDown() override {
    SetPastaDoExecutavel(std::nullopt);
    db::SetEngineOpener(nullptr);
  }
  // Supplies the alias the opener accepts, a user password and a role password; passing null for
  // the role password unsets that variable.
  void GiveCredentials(const char* role_password = "Senha_Papel1") {
    env_.Set(kServidorBanco, "Servidor_Sanitário");
    env_.Set(kSenhaUsuarioPadrao, "segredo");
    env_.Set(kSenhaPapel, role_password);
  }
  // Opens a query on Data_Base, so that the connection logs in by itself.
  static double CompanyAfterLogin() {
    db::TQuery query;
    query.SetDatabaseName(core::kNomeConexao);
    query.SQL().Add("select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual");
    // Opening the query makes the connection log in first, so the value read is the company that
    // the login made current.
    query.Open();
    return query.Fields(0).AsFloat();
  }
  static std::vector<std::string> Log(const db::TDatabase& database) {
    return core_test::StatementTexts(database);
  }

  Environment env_;
  ScratchDir folder_;
};

TEST_F(DataModule, ComponentsAndBuiltInParameters) {
  TDataModule_Library module(nullptr);
  EXPECT_EQ(module.siLangDispatcher_Main->LangNames(),
            (rtl::TStringList{"Portuguese", "Spanish", "English"}));
  EXPECT_EQ(module.siLangDispatcher_Main->ActiveLanguage(), 1);
  EXPECT_EQ(module.Database1->DatabaseName(), "Data_Base");
  // The session finds the module's database under the lowercase name, so lookup by database name
  // ignores case.
  EXPECT_EQ(db::Session().FindDatabase("data_base"), module.Database1.get());
  EXPECT_FALSE(module.Database1->Connected());
  EXPECT_EQ(module.Main_StyleRepository->Styles().size(), 23u);
  for (const char* name : {"Default", "Default2"}) {
    ASSERT_NE(module.Main_StyleRepository->FindStyleSheet(name), nullptr) << name;
    EXPECT_EQ(module.Main_StyleRepository->FindStyleSheet(name)->Caption(), "Windows Standard");
  }
  EXPECT_TRUE(module.Main_StyleRepository->FindStyleSheet("Default2")
                  ->Is<grid::TcxGridBandedTableViewStyleSheet>());
}

// Without credentials the built-in list has 19 entries and no SERVER NAME or PASSWORD; with them
// ParametrosPadrao gives 21.
TEST_F(DataModule, BuiltInParametersNeedTheInstallationsCredentials) {
  // Without the installation's alias and password there is nothing to log in to.
  {
    TDataModule_Library module(nullptr);
    EXPECT_EQ(module.Database1->Params().IndexOfName("SERVER NAME"), -1);
    EXPECT_EQ(module.Database1->Params().IndexOfName("PASSWORD"), -1);
    EXPECT_EQ(module.Database1->Params().Count(), 19);
    // With no server alias the login stops before the engine opener with an error naming the
    // missing database parameter.
    EXPECT_EQ(ErrorOf([] { CompanyAfterLogin(); }),
              "Cannot log in to 'Data_Base': no database given (parameter DATABASE NAME)");
  }
  // The settings file the host names, then the environment over it.
  std::ofstream(folder_.File("norva.conf")) << "# instalação\n"
                                            << kServidorBanco << " = Servidor_Sanitário\n"
                                            << kSenhaUsuarioPadrao << "=do arquivo\n";
  // The file gives the alias and a password, and the environment gives another password. Only the
  // environment's password reaches PASSWORD, while the alias can only come from the file.
  env_.Set(kArquivoConfiguracoes, folder_.File("norva.conf").c_str());
  env_.Set(kSenhaUsuarioPadrao, "do ambiente");
  // Of the 21 entries, the server name is first, the fixed user is at 18, the password at 19 and
  // the default company of 1 is last.
  const rtl::TStringList params = ParametrosPadrao();
  ASSERT_EQ(params.Count(), 21);
  EXPECT_EQ(params[0], "SERVER NAME=Servidor_Sanitário");
  EXPECT_EQ(params[11], "SCHEMA CACHE DIR=");
  EXPECT_EQ(params[18], "USER NAME=norva$admin");
  EXPECT_EQ(params[19], "PASSWORD=do ambiente");
  EXPECT_EQ(params[20], "DEFAULT COMPANY=1");
}

TEST_F(DataModule, SelfLoginRunsRoleLanguageSettingsAndCompany) {
  GiveCredentials();
  struct Case {
    const char* company_line;  // replaces DEFAULT COMPANY; null removes it
    double company;
  };
  // An explicit company of 1 or 7 is used, while a missing, non-numeric or empty DEFAULT COMPANY
  // falls back to company 1.
  for (const Case& c :
       {Case{"DEFAULT COMPANY=1", 1}, Case{"DEFAULT COMPANY=7", 7}, Case{nullptr, 1},
        Case{"DEFAULT COMPANY=abc", 1}, Case{"DEFAULT COMPANY=", 1}}) {
    TDataModule_Library module(nullptr);
    rtl::TStringList params = module.Database1->Params();
    // Removes the built-in line first, so each case has either its own single DEFAULT COMPANY line
    // or none.
    params.Delete(params.IndexOfName("DEFAULT COMPANY"));
    if (c.company_line) params.Add(c.company_line);
    module.Database1->SetParams(params);
    EXPECT_EQ(CompanyAfterLogin(), c.company) << (c.company_line ? c.company_line : "none");
    // The login runs CONNECT, SET ROLE with the password masked, the NLS settings and then
    // SET_EMPRESA; for "DEFAULT COMPANY=7" the fourth entry ends with "# empresa=7".
    const std::vector<std::string> log = Log(*module.Database1);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0].substr(0, 7), "CONNECT");
    EXPECT_EQ(log[1], "SET ROLE NORVA_USER IDENTIFIED BY ********");
    EXPECT_EQ(log[2], "BEGIN NORVA.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(log[3], "BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END; # empresa=" +
                          rtl::FloatToStr(c.company));
    auto* engine = db::engine::AsEngineSession(&module.Database1->Engine());
    // After login the session holds only the NORVA_USER role, and its numeric characters are a
    // comma for decimals and a period for groups.
    EXPECT_EQ(engine->State().roles, std::set<std::string>{"NORVA_USER"});
    EXPECT_EQ(engine->State().nls.numeric_characters, ",.");
  }
}

TEST_F(DataModule, RolePasswordOnlyInTheSettingsFileLogsIn) {
  // The library and the database's role check read the same settings: with
  // the role password only in the file, the login's SET ROLE passes.
  GiveCredentials();
  // With the role password unset in the environment, the settings file is its only source.
  env_.Set(kSenhaPapel, nullptr);
  std::ofstream(folder_.File("norva.conf")) << kSenhaPapel << " = Senha_Papel1\n";
  env_.Set(kArquivoConfiguracoes, folder_.File("norva.conf").c_str());
  TDataModule_Library module(nullptr);
  EXPECT_EQ(CompanyAfterLogin(), 1);
  auto* engine = db::engine::AsEngineSession(&module.Database1->Engine());
  EXPECT_EQ(engine->State().roles, std::set<std::string>{"NORVA_USER"});
}

TEST_F(DataModule, AFailingLoginStatementEndsTheLogin) {
  struct Case {
    const char* role_password;  // the installation's setting
    const char* company;
    const char* error;
    size_t statements;  // run after CONNECT
  };
  // The count is the statements run after CONNECT. A good login runs 3: role, NLS and company. A
  // bad or missing role password runs none, because the login stops before SET ROLE. Unknown
  // company 9 runs 2, failing at SET_EMPRESA.
  const Case cases[] = {
      // The engine compares with the same setting, so a password that needs
      // quoting still enables the role.
      {"senha com espaço", "7", "", 3},
      {"aspas\"no meio", "1",
       "A senha do papel NORVA_USER nas configurações da instalação é inválida", 0},
      {nullptr, "1",
       "A senha do papel NORVA_USER não está nas configurações da instalação (NORVA_ROLE_PASSWORD)",
       0},
      {"Senha_Papel1", "9", "ORA-20001: Empresa 9 não cadastrada.", 2},
  };
  for (const Case& c : cases) {
    GiveCredentials(c.role_password);
    TDataModule_Library module(nullptr);
    rtl::TStringList params = module.Database1->Params();
    params.SetValue("DEFAULT COMPANY", c.company);
    module.Database1->SetParams(params);
    const std::string error = ErrorOf([] { CompanyAfterLogin(); });
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
    const std::string secret = c.role_password ? c.role_password : "\x01";
    // Neither the error text nor, below, any logged statement may contain the role password.
    EXPECT_EQ(error.find(secret), std::string::npos);
    // The connection stays open only when the case expects no error.
    EXPECT_EQ(module.Database1->Connected(), !*c.error);
    const std::vector<std::string> log = Log(*module.Database1);
    // The log holds CONNECT, the case's statements and, on success, the company select itself; for
    // the first case that is 1 + 3 + 1 = 5.
    EXPECT_EQ(log.size(), 1 + c.statements + (*c.error ? 0 : 1)) << error;
    for (const std::string& line : log) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

TEST_F(DataModule, SetEmpresaMakesTheCompanyCurrent) {
  GiveCredentials();
  TDataModule_Library module(nullptr);
  // SetEmpresa logs in first, so the log starts with CONNECT, role, NLS and the login's company,
  // and its own SET_EMPRESA comes fifth.
  module.SetEmpresa(7);
  EXPECT_EQ(CompanyAfterLogin(), 7);
  EXPECT_EQ(Log(*module.Database1).back().substr(0, 49),
            "select NORVA.PKG_NORVA.Get_Empresa EMPRESA from d");
  EXPECT_EQ(Log(*module.Database1)[4],
            "BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END; # empresa=7");
  // Setting unknown company 9 fails and leaves company 7 current.
  EXPECT_NE(ErrorOf([&] { module.SetEmpresa(9); }), "");
  EXPECT_EQ(CompanyAfterLogin(), 7);
}

TEST_F(DataModule, GridTextsFromTheTranslationFile) {
  const std::string name = "scxGridNoDataInfoText";
  const std::string built_in = grid::cxGetBuiltInString(name);
  struct Case {
    const char* what;
    const char* text;  // null: no file
    std::string shown;
  };
  // When two language sections are present the second section's value is shown, with its quotes
  // removed. A key before any section, or a file with no section, leaves the built-in text and an
  // inactive localizer.
  const Case cases[] = {
      {"no file", nullptr, built_in},
      {"two languages: the second",
       "[English]\nscxGridNoDataInfoText=<None>\n[Português]\nscxGridNoDataInfoText=\"<Não há "
       "dados>\"\n",
       "<Não há dados>"},
      {"one language", "[Português]\nscxGridNoDataInfoText=<Sem dados>\n", "<Sem dados>"},
      {"malformed", "scxGridNoDataInfoText=antes da seção\n", built_in},
      {"no language", "; só um comentário\n", built_in},
  };
  for (const Case& c : cases) {
    // Removes the previous case's file, so the no-file case really has none.
    std::filesystem::remove(folder_.File(kArquivoDeTraducao));
    if (c.text) std::ofstream(folder_.File(kArquivoDeTraducao)) << c.text;
    {
      TDataModule_Library module(nullptr);
      EXPECT_EQ(grid::cxGetResourceString(name), c.shown) << c.what;
      EXPECT_EQ(module.cxLocalizer->Active(), c.shown != built_in) << c.what;
    }
    // Once the module is destroyed, the grid text is back to the built-in one.
    EXPECT_EQ(grid::cxGetResourceString(name), built_in) << c.what;
  }
}

}  // namespace
}  // namespace core
