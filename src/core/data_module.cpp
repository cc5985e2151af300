/*
 * Holds the library's data module. The constructor builds the translation dispatcher, then the
 * connection Database1 under kNomeConexao with parameters from the installation settings, then the
 * grid localizer, then 23 styles shared by two grid style sheets. It ends by loading the grid
 * texts. Each time Database1 logs in by itself, the connect handler sets the role, the session's
 * language settings and the company taken from the DEFAULT COMPANY parameter. PastaDoExecutavel
 * finds the host's folder, and tests can set a process-wide override.
 */
#include "core/data_module.h"

#include <string>

#include "core/database_helpers.h"
#include "core/installation.h"
#include "core/sql_names.h"
#include "db/query.h"
#include "rtl/format.h"

namespace core {

namespace {

// A function-local static is built on first use, and the getter and setter share it for the whole
// process.
std::optional<std::filesystem::path>& PastaSubstituta() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// The role password as the statement takes it: a plain identifier as it is,
// anything else as a quoted identifier; a password that not even quoting can
// carry is refused (without showing it).
std::string SenhaDoPapel() {
  // A missing setting raises an error that names only the setting key.
  const std::optional<std::string> senha = ConfiguracaoInstalacao(kSenhaPapel);
  if (!senha) {
    throw rtl::EDatabaseError(
        "A senha do papel NORVA_USER não está nas configurações da instalação (" +
        std::string(kSenhaPapel) + ")");
  }
  if (IdentificadorValido(*senha)) return *senha;
  if (IdentificadorCitavel(*senha)) return "\"" + *senha + "\"";
  throw rtl::EDatabaseError(
      "A senha do papel NORVA_USER nas configurações da instalação é inválida");
}

}  // namespace

// The /proc/self/exe link names the running program; when it cannot be read, the current working
// directory is used instead.
std::filesystem::path PastaDoExecutavel() {
  if (PastaSubstituta()) return *PastaSubstituta();
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : self.parent_path();
}

void SetPastaDoExecutavel(std::optional<std::filesystem::path> folder) {
  PastaSubstituta() = std::move(folder);
}

rtl::TStringList ParametrosPadrao() {
  const std::optional<std::string> servidor = ConfiguracaoInstalacao(kServidorBanco);
  const std::optional<std::string> senha = ConfiguracaoInstalacao(kSenhaUsuarioPadrao);
  // Both settings are needed. If either is missing, neither the SERVER NAME line nor the PASSWORD
  // line is added, so with an alias but no password the list starts at NET PROTOCOL.
  const bool credenciais = servidor && senha;
  rtl::TStringList params;
  if (credenciais) params.Add("SERVER NAME=" + *servidor);
  for (const char* line :
       {"NET PROTOCOL=TNS", "OPEN MODE=READ/WRITE", "SCHEMA CACHE SIZE=8", "LANGDRIVER=BLLT1PT0",
        "SQLQRYMODE=SERVER", "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "SCHEMA CACHE TIME=-1",
        "MAX ROWS=-1", "BATCH COUNT=200", "ENABLE SCHEMA CACHE=FALSE",
        "SCHEMA CACHE DIR=", "ENABLE BCD=FALSE", "ENABLE INTEGERS=FALSE", "LIST SYNONYMS=NONE",
        "ROWSET SIZE=20", "BLOBS TO CACHE=6144", "BLOB SIZE=8192", "USER NAME=norva$admin"}) {
    params.Add(line);
  }
  if (credenciais) params.Add("PASSWORD=" + *senha);
  // Database1AfterConnect reads this value back after each login.
  params.Add("DEFAULT COMPANY=1");
  return params;
}

TDataModule_Library::TDataModule_Library(ui::TComponent* owner) : ui::TComponent(owner) {
  SetName("DataModule_Library");

  siLangDispatcher_Main = new i18n::TsiLangDispatcher(this);
  siLangDispatcher_Main->SetName("siLangDispatcher_Main");
  siLangDispatcher_Main->SetLangNames(rtl::TStringList{"Portuguese", "Spanish", "English"});

  // Database1 is held by a unique_ptr rather than owned as a component, so the destructor decides
  // when it goes.
  Database1 = std::make_unique<db::TDatabase>(db::Session());
  Database1->SetDatabaseName(kNomeConexao);
  Database1->SetParams(ParametrosPadrao());
  Database1->AfterConnect = [this](db::TDatabase& sender) { Database1AfterConnect(sender); };

  cxLocalizer = new grid::TcxLocalizer(this);
  cxLocalizer->SetName("cxLocalizer");

  Main_StyleRepository = new grid::TcxStyleRepository(this);
  Main_StyleRepository->SetName("Main_StyleRepository");
  std::vector<grid::TcxStyle*> styles;
  for (int i = 1; i <= 23; ++i) {
    grid::TcxStyle* style = Main_StyleRepository->CreateStyle("cxStyle" + rtl::IntToStr(i));
    style->Color = 0xD8E9EC;  // the window colour of the standard scheme
    styles.push_back(style);
  }
  // "Default" takes the first styles, "Default2" the last ones, one per part.
  auto* tabela =
      Main_StyleRepository->CreateStyleSheet<grid::TcxGridTableViewStyleSheet>("Default");
  tabela->SetCaption("Windows Standard");
  for (size_t i = 0; i < tabela->Parts().size(); ++i)
    tabela->SetStyle(tabela->Parts()[i], styles[i]);
  auto* bandas =
      Main_StyleRepository->CreateStyleSheet<grid::TcxGridBandedTableViewStyleSheet>("Default2");
  bandas->SetCaption("Windows Standard");
  // Default2 takes the last styles: with 23 styles and m parts it starts at index 23 − m. Each
  // sheet therefore needs at most 23 parts.
  const size_t primeiro = styles.size() - bandas->Parts().size();
  for (size_t i = 0; i < bandas->Parts().size(); ++i) {
    bandas->SetStyle(bandas->Parts()[i], styles[primeiro + i]);
  }

  DataModuleCreate(this);
}

TDataModule_Library::~TDataModule_Library() {
  // The connection goes first: releasing an adopted handle leaves the host's
  // database open.
  Database1.reset();
  BeginDestroy();
}

void TDataModule_Library::DataModuleCreate(ui::TComponent* sender) {
  (void)sender;
  try {
    // The language and the localizer are switched on only after a successful load; a missing file
    // or an error leaves the localizer inactive.
    if (!cxLocalizer->LoadFromFolder(PastaDoExecutavel(), kArquivoDeTraducao)) return;
  } catch (const grid::EcxLocalizerError&) {
    // An unreadable or malformed file leaves the grid with its built-in texts.
    return;
  }
  cxLocalizer->SetLanguageIndex(1);
  cxLocalizer->SetActive(true);
}

void TDataModule_Library::Database1AfterConnect(db::TDatabase& sender) {
  db::TQuery query;
  query.SetDatabaseName(sender.DatabaseName());
  // One query runs three statements in order and is cleared between them. An error from any step,
  // including a missing or invalid role password, propagates out of the connect event and stops
  // the later steps.
  query.SQL().Add("SET ROLE NORVA_USER IDENTIFIED BY " + SenhaDoPapel());
  query.ExecSQL();

  query.SQL().Clear();
  query.SQL().Add("BEGIN NORVA.SET_NLS_PARAMETERS; END;");
  query.ExecSQL();

  double empresa = 1;
  // An empty or non-numeric value gives company 1; "7" gives 7.
  if (!rtl::TryStrToFloat(sender.Params().Values("DEFAULT COMPANY"), empresa)) empresa = 1;
  query.SQL().Clear();
  query.SQL().Add("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;");
  query.ParamByName("empresa").SetAsFloat(empresa);
  query.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
  db::TQuery query;
  // Runs on the library connection, found by name, and binds the code as a float parameter.
  query.SetDatabaseName(kNomeConexao);
  query.SQL().Add("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;");
  query.ParamByName("empresa").SetAsFloat(codigo_empresa);
  query.ExecSQL();
}

}  // namespace core
