// The library's life cycle through the real plug-in: load, DBSync with the
// host's handle and hand-over rows, LibExit, unload. The library's objects
// are seen through the registries that host and library share: the
// library's connection of the default database session, the windows of the
// screen and the components their application owns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "database/database.h"
#include "database/database_test_support.h"
#include "database/fixtures.h"
#include "database/packages.h"
#include "db/database.h"
#include "db/query.h"
#include "engine/session.h"
#include "host/loader.h"
#include "i18n/lang.h"
#include "rtl/format_settings.h"
#include "ui/application.h"
#include "ui/driver.h"
#include "ui/stdctrls.h"

namespace {

using database_test::ErrorOf;
using DBSyncFunction = void(void*, void*, void*);
using LibExitFunction = void();

// The five library forms that are looked up on the screen. DataModule_Library is not a form, so it
// is reached through the application instead.
const char* const kLibraryForms[] = {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                     "F_PesquisaGlobalXE", "F_Erro"};

// A linear search of the shared screen by form name. It returns nullptr when the form is absent,
// which is how the tests tell whether the library is loaded.
ui::TCustomForm* LibraryForm(const std::string& name) {
  for (ui::TCustomForm* form : ui::Screen().Forms()) {
    if (form->Name() == name) return form;
  }
  return nullptr;
}

// The plug-in's application is reached through F_Erro's owner, because the host cannot name it
// directly. The result is nullptr while the library is not loaded.
ui::TApplication* LibraryApplication() {
  ui::TCustomForm* form = LibraryForm("F_Erro");
  return form ? &ui::ApplicationOf(form) : nullptr;
}

// The active language of the dispatcher inside the library's data module. Nothing here checks for
// null, so call it only while the library is loaded.
int Language() {
  ui::TComponent* module = LibraryApplication()->FindComponent("DataModule_Library");
  return dynamic_cast<i18n::TsiLangDispatcher&>(*module->FindComponent("siLangDispatcher_Main"))
      .ActiveLanguage();
}

// Throws instead of returning null, so a missing connection fails the test with a message rather
// than a crash.
db::TDatabase& DataBase() {
  db::TDatabase* database = db::Session().FindDatabase(core::kNomeConexao);
  if (!database) throw std::runtime_error("no connection Data_Base");
  return *database;
}

// The statement log of the given connection, in execution order.
std::vector<std::string> Texts(const db::TDatabase& database) {
  return core_test::StatementTexts(database);
}

// One hand-over row as the host leaves it in NORVA_SESSION. The value n is its n_value, which
// decides the order in which rows are read.
struct Row {
  std::string name;
  std::string value;
  double n;
};

class LifeCycle : public ::testing::Test {
 protected:
  // The engine opener hands out in-memory databases. The name "sem_sessao" gets an empty catalog
  // with no session table, and any other name gets the default catalog plus companies 1 and 7. The
  // role password variable feeds the SET ROLE statement of a self-login.
  void SetUp() override {
    rtl::InitFormatSettings();
    database::RegisterDefaultCatalog();
    db::SetEngineOpener([](const db::EngineLogin& login) -> std::unique_ptr<db::EngineSession> {
      if (login.database == "sem_sessao") {
        // A database without the hand-over table.
        static const db::engine::Catalog bare;
        return db::engine::Session::Open(
            {.file = ":memory:", .create = false, .catalog = &bare, .user = ""});
      }
      auto session = database::CreateMemoryDatabase();
      database::fixtures::AddCompany(*session, {.codigo = 1});
      database::fixtures::AddCompany(*session,
                                     {.codigo = 7, .razao_social = "Filial Não Sanitária"});
      return session;
    });
    ::setenv("NORVA_ROLE_PASSWORD", "Senha_Papel1", 1);
    host_ = OpenHost("Host", ":memory:");
  }
  // The library is released before the host database whose handle it may have adopted. The opener
  // is cleared last.
  void TearDown() override {
    library_.reset();
    host_.reset();
    db::SetEngineOpener(nullptr);
    ::unsetenv("NORVA_ROLE_PASSWORD");
  }

  // Binds a new database to the given session registry and opens it at once, so Handle() is
  // usable. Passing a session other than the default one lets a test build a foreign handle.
  static std::unique_ptr<db::TDatabase> OpenHost(const std::string& name, const std::string& file,
                                                 db::TSession& session = db::Session()) {
    auto host = std::make_unique<db::TDatabase>(session);
    host->SetDatabaseName(name);
    host->SetParams(rtl::TStringList{"DATABASE NAME=" + file});
    host->Open();
    return host;
  }
  // The engine behind the host's connection. Hand-over rows are written and read there directly,
  // bypassing the library.
  db::engine::Session& HostEngine() { return *db::engine::AsEngineSession(&host_->Engine()); }
  // Inserts the rows in the given order. Their n values, not their position in the vector, decide
  // the read order.
  void HandOver(const std::vector<Row>& rows) {
    for (const Row& row : rows)
      database::fixtures::AddSessionRow(HostEngine(), row.name, row.value, row.n);
  }
  // The rows left in the host's session table.
  std::vector<std::string> SessionRows() {
    // Sorted by NAME, so comparisons do not depend on insertion order.
    std::vector<std::string> rows;
    for (const auto& row :
         database_test::Rows(HostEngine(), "SELECT NAME FROM NORVA.NORVA_SESSION ORDER BY NAME")) {
      rows.push_back(row[0]);
    }
    return rows;
  }
  // Assigning a new library releases the previous one first, if any.
  void Load() { library_ = std::make_unique<host::Library>(NORVA_PLUGIN_FILE); }

  std::unique_ptr<db::TDatabase> host_;
  std::unique_ptr<host::Library> library_;
};

// Each case also hands over two rows whose names do not start with "*BDE*". They must survive
// every DBSync.
TEST_F(LifeCycle, HandOverRowsBecomeTheConnectionsParameters) {
  Load();
  struct Case {
    const char* what;
    std::vector<Row> rows;
    rtl::TStringList params;
    int language;
  };
  // Worked example from the second case: rows with n 2 and 1 both become parameters, ordered by n
  // as LANGUAGE=2 then LANGUAGE=3, and the first one sets language 2. In the third case
  // "*BDE*A*BDE*B" loses both prefixes and becomes "AB". Values 0, 4 and a non-numeric value all
  // leave language 1.
  const Case cases[] = {
      {"language and server",
       {{"*BDE*LANGUAGE", "3", 1}, {"*BDE*SERVER NAME", "X", 2}},
       {"LANGUAGE=3", "SERVER NAME=X"},
       3},
      {"both rows of a name stay; the lower n_value wins",
       {{"*BDE*LANGUAGE", "3", 2}, {"*BDE*LANGUAGE", "2", 1}},
       {"LANGUAGE=2", "LANGUAGE=3"},
       2},
      {"every occurrence of the prefix goes",
       {{"*BDE*A*BDE*B", "Sanitário", 1}},
       {"AB=Sanitário"},
       1},
      {"exact case: *bde* stays", {{"*BDE*X*bde*Y", "1", 1}}, {"X*bde*Y=1"}, 1},
      {"ordered by n_value",
       {{"*BDE*C", "3", 30}, {"*BDE*A", "1", 10}, {"*BDE*B", "2", 20}},
       {"A=1", "B=2", "C=3"},
       1},
      {"non-numeric language", {{"*BDE*LANGUAGE", "Inglês", 1}}, {"LANGUAGE=Inglês"}, 1},
      {"language case ignored", {{"*BDE*language", "2", 1}}, {"language=2"}, 2},
      {"language 0", {{"*BDE*LANGUAGE", "0", 1}}, {"LANGUAGE=0"}, 1},
      {"language 4", {{"*BDE*LANGUAGE", "4", 1}}, {"LANGUAGE=4"}, 1},
      {"no rows", {}, {}, 1},
  };
  for (const Case& c : cases) {
    // "OUTRA" lacks the prefix, and "X*BDE*" has it only in the middle. The library's filter, name
    // like '*BDE*%', matches neither.
    HandOver({{"OUTRA", "fica", 0}, {"X*BDE*", "fica também", 0}});
    HandOver(c.rows);
    library_->DBSync(host_->Handle());
    EXPECT_EQ(DataBase().Params(), c.params) << c.what;
    EXPECT_EQ(Language(), c.language) << c.what;
    // The connection is opened by adopting the host's handle, not by logging in.
    EXPECT_TRUE(DataBase().Connected() && DataBase().HandleAdopted()) << c.what;
    EXPECT_EQ(DataBase().Handle(), host_->Handle());
    // Every hand-over row consumed; the others left alone.
    EXPECT_EQ(SessionRows(), (std::vector<std::string>{"OUTRA", "X*BDE*"})) << c.what;
    // Empties the table so the next case starts with only its own rows.
    HostEngine().Execute("DELETE FROM NORVA.NORVA_SESSION");
  }
}

// Parameters and language come from each DBSync's own rows. A sync that finds no rows empties the
// parameters and returns the language to 1.
TEST_F(LifeCycle, ASecondDBSyncWithoutRowsEmptiesTheParameters) {
  Load();
  HandOver({{"*BDE*LANGUAGE", "3", 1}, {"*BDE*USER NAME", "NORVA", 2}});
  library_->DBSync(host_->Handle());
  EXPECT_EQ(Language(), 3);
  library_->DBSync(host_->Handle());
  EXPECT_EQ(DataBase().Params().Count(), 0);
  EXPECT_EQ(Language(), 1);
  EXPECT_TRUE(DataBase().HandleAdopted());
}

// An adopted handle runs only the hand-over select and delete. There is no CONNECT, no SET ROLE
// and no company call, even though a DEFAULT COMPANY row is present.
TEST_F(LifeCycle, AdoptionRunsNoLoginStatements) {
  Load();
  HandOver({{"*BDE*LANGUAGE", "2", 1}, {"*BDE*DEFAULT COMPANY", "7", 2}});
  library_->DBSync(host_->Handle());
  EXPECT_EQ(Texts(DataBase()),
            (std::vector<std::string>{
                "select * from norva.norva_session where name like '*BDE*%' order by n_value",
                "delete norva.norva_session where name like '*BDE*%'"}));
  // The host's session state is the library's: no role, no company was set.
  EXPECT_TRUE(HostEngine().State().roles.empty());
  // The package's company state in the host session stays null, so the DEFAULT COMPANY row did not
  // reach it.
  EXPECT_TRUE(database::EstadoPacote(HostEngine().State(), database::kEstadoEmpresa).IsNull());
}

// Cases: company "7" gives 7. No row, or the non-numeric "abc", falls back to company 1.
TEST_F(LifeCycle, SelfLoginRunsTheThreeStatementsWithTheDefaultCompany) {
  Load();
  struct Case {
    const char* company;  // DEFAULT COMPANY row; null: none
    int expected;
  };
  for (const Case& c : {Case{"7", 7}, Case{nullptr, 1}, Case{"abc", 1}}) {
    std::vector<Row> rows = {{"*BDE*SERVER NAME", "servidor", 1}, {"*BDE*USER NAME", "NORVA", 2}};
    if (c.company) rows.push_back({"*BDE*DEFAULT COMPANY", c.company, 3});
    HandOver(rows);
    library_->DBSync(host_->Handle());
    // Without a handle the connection logs in by itself.
    DataBase().Close();
    // Clears the log so it holds only the login and the query.
    DataBase().ClearStatementLog();
    db::TQuery query;
    query.SetDatabaseName(core::kNomeConexao);
    query.SQL().Add("select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual");
    query.Open();
    EXPECT_EQ(query.Fields(0).AsInteger(), c.expected) << (c.company ? c.company : "none");
    const std::vector<std::string> log = Texts(DataBase());
    // Five entries: connect, role, NLS setup, company, and then the query itself.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].substr(0, 8), "CONNECT ");
    // The role password from the environment is masked in the log.
    EXPECT_EQ(log[1], "SET ROLE NORVA_USER IDENTIFIED BY ********");
    EXPECT_EQ(log[2], "BEGIN NORVA.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(log[3], "BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END; # empresa=" +
                          std::to_string(c.expected));
    // A connection that logged in by itself does not report an adopted handle.
    EXPECT_FALSE(DataBase().HandleAdopted());
  }
}

TEST_F(LifeCycle, FailedSyncsKeepTheConnectionAndLanguageConsistent) {
  Load();
  ui::TApplication* app = LibraryApplication();
  ASSERT_NE(app, nullptr);
  // No OnException handler exists before the first DBSync. The check at the end of the
  // foreign-handle step shows that DBSync installs one.
  EXPECT_FALSE(app->OnException) << "the platform's default display until DBSync";
  HandOver({{"*BDE*LANGUAGE", "2", 1}, {"*BDE*SERVER NAME", "X", 2}});
  library_->DBSync(host_->Handle());
  const rtl::TStringList params = DataBase().Params();

  // A handle from another session registry: the connection stays closed.
  db::TSession other("Outra");
  // Opened on a separate session registry, so its handle is foreign to the library's session.
  auto foreign = OpenHost("Estranha", ":memory:", other);
  HandOver({{"*BDE*LANGUAGE", "3", 1}});
  // The foreign handle is refused before any row is read. The connection stays closed, and the
  // parameters and language of the previous sync stay in place.
  EXPECT_EQ(ErrorOf([&] { library_->DBSync(foreign->Handle()); }),
            "Database handle owned by a different session");
  EXPECT_FALSE(DataBase().Connected());
  EXPECT_EQ(DataBase().Params(), params);
  EXPECT_EQ(Language(), 2);
  EXPECT_TRUE(app->OnException);
  EXPECT_EQ(SessionRows(), std::vector<std::string>{"*BDE*LANGUAGE"}) << "nothing consumed";

  // A session without the hand-over table: the connection stays bound.
  auto bare = OpenHost("SemSessao", "sem_sessao");
  // The handle is adopted first, and only then does the select fail on the missing table. That is
  // why the connection is left bound to the bare database's handle.
  EXPECT_NE(ErrorOf([&] { library_->DBSync(bare->Handle()); }).find("ORA-00942"),
            std::string::npos);
  EXPECT_TRUE(DataBase().Connected());
  EXPECT_EQ(DataBase().Handle(), bare->Handle());
  EXPECT_EQ(DataBase().Params(), params);
  EXPECT_EQ(Language(), 2);

  // The host's session continues: the next DBSync works again.
  library_->DBSync(host_->Handle());
  // Language 3 comes from the row left unread by the refused sync. This sync consumes it.
  EXPECT_EQ(Language(), 3);
  EXPECT_TRUE(SessionRows().empty());
  DataBase().Close();
}

TEST_F(LifeCycle, ExceptionsOfTheLibrarysWindowsReachTheErrorWindow) {
  Load();
  library_->DBSync(host_->Handle());
  // Clears earlier expectations and recorded dialogs, so only this test's modal and dialogs are
  // checked.
  ui::Driver().Reset();
  std::string memo;
  // Runs when F_Erro is shown modally: it keeps the memo text and closes the window with its
  // button.
  ui::Driver().ExpectModal("F_Erro", [&](ui::TCustomForm& form) {
    // TCustomMemo: its type information lives in the platform, whatever the
    // visibility the plug-in builds with.
    memo = dynamic_cast<ui::TCustomMemo&>(*form.FindComponent("Memo1")).Text();
    ui::Driver().Click(dynamic_cast<ui::TControl&>(*form.FindComponent("SpeedButton1")));
  });
  // The error window shows only the first line's message, without the "ORA-20001:" code or the
  // ORA-06512 line.
  ui::RunEvent(LibraryForm("F_PesquisaGlobal"), [] {
    throw rtl::EDBEngineError("ORA-20001: Empresa 9 não cadastrada.\nORA-06512: at line 1");
  });
  // Abort is silent: it shows no dialog and does not open F_Erro a second time.
  ui::RunEvent(LibraryForm("F_PesquisaGlobal"), [] { rtl::Abort(); });
  EXPECT_EQ(memo, "Empresa 9 não cadastrada.");
  EXPECT_TRUE(ui::Driver().Dialogs().empty());
  EXPECT_NO_THROW(ui::Driver().VerifyDone());
  EXPECT_FALSE(LibraryForm("F_Erro")->Visible());
  ui::Driver().Reset();
}

// The exports are called raw here. DBSync takes three pointers with the host handle in the middle.
// Each cycle loads a fresh mapping of the plug-in.
TEST_F(LifeCycle, TwoLoadAndExitCyclesInOneProcess) {
  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE(cycle);
    host::Plugin plugin(NORVA_PLUGIN_FILE);
    auto* dbsync = plugin.Function<DBSyncFunction>("DBSync");
    auto* libexit = plugin.Function<LibExitFunction>("LibExit");
    ASSERT_TRUE(dbsync && libexit);
    // Loaded: six objects, hidden; built-in parameters; language 1.
    for (const char* name : kLibraryForms) {
      ASSERT_NE(LibraryForm(name), nullptr) << name
                                            << ": a library that stays mapped after dlclose "
                                               "(STB_GNU_UNIQUE symbols) never loads again";
      EXPECT_FALSE(LibraryForm(name)->Visible()) << name;
    }
    // Before any DBSync the connection holds its built-in parameters and stays closed.
    EXPECT_EQ(DataBase().Params().Values("USER NAME"), "norva$admin");
    EXPECT_FALSE(DataBase().Connected());
    EXPECT_EQ(Language(), 1);
    EXPECT_EQ(rtl::Settings().ShortDateFormat, "dd/mm/yyyy");

    HandOver({{"*BDE*LANGUAGE", "3", 1}});
    dbsync(nullptr, host_->Handle(), nullptr);
    EXPECT_EQ(Language(), 3);

    libexit();
    for (const char* name : kLibraryForms) EXPECT_EQ(LibraryForm(name), nullptr) << name;
    EXPECT_EQ(db::Session().FindDatabase(core::kNomeConexao), nullptr);
    // LibExit releases the adopted handle without closing the host's database.
    EXPECT_TRUE(host_->Connected())
        << "releasing the adopted handle leaves the host's database open";
    EXPECT_EQ(ErrorOf([&] { dbsync(nullptr, host_->Handle(), nullptr); }),
              "Norva: DBSync chamada depois de LibExit");
    libexit();  // a second LibExit does nothing
  }
}

// Form and database counts are taken before the loop. Each iteration's host::Library is released
// at the end of its scope, so a leak in any cycle would show up in the final counts.
TEST_F(LifeCycle, HundredCyclesLeaveNothingBehind) {
  const size_t forms = ui::Screen().Forms().size();
  const size_t databases = db::Session().Databases().size();
  for (int cycle = 0; cycle < 100; ++cycle) {
    host::Library library(NORVA_PLUGIN_FILE);
    HandOver({{"*BDE*LANGUAGE", "2", 1}, {"*BDE*SERVER NAME", "X", 2}});
    library.DBSync(host_->Handle());
    library.LibExit();
  }
  EXPECT_EQ(ui::Screen().Forms().size(), forms);
  EXPECT_EQ(db::Session().Databases().size(), databases);
}

}  // namespace
