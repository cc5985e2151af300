#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "db/database.h"
#include "grid/localizer.h"
#include "grid/styles.h"
#include "i18n/lang.h"
#include "ui/component.h"

// The library's data module: the library's connection that every query of
// the library names, the translation dispatcher of every translated window,
// the localizer of the grid components' texts and the grid style sheets.
namespace core {

// The translation file of the grid components' texts.
inline constexpr const char* kArquivoDeTraducao = "traducaodevexpress.ini";

class TDataModule_Library : public ui::TComponent {
  UI_COMPONENT(TDataModule_Library, ui::TComponent)

 public:
  // Creates the components in order, then runs DataModuleCreate.
  explicit TDataModule_Library(ui::TComponent* owner);
  ~TDataModule_Library() override;

  i18n::TsiLangDispatcher* siLangDispatcher_Main = nullptr;
  std::unique_ptr<db::TDatabase> Database1;
  grid::TcxLocalizer* cxLocalizer = nullptr;
  grid::TcxStyleRepository* Main_StyleRepository = nullptr;

  // Loads the grid texts from kArquivoDeTraducao in the folder of the host's
  // executable, when there is such a file.
  void DataModuleCreate(ui::TComponent* sender);
  // Runs when Database1 logs in by itself (never when it adopts a handle):
  // the role, the session's national-language settings, the company.
  void Database1AfterConnect(db::TDatabase& sender);
  // Makes the company the current company of the database session.
  void SetEmpresa(double codigo_empresa);
};

// The library's data module, owned by the library's application; null before
// load and after LibExit.
extern TDataModule_Library* DataModule_Library;

// The connection parameters Database1 holds until a hand-over replaces them.
// Without the installation's server alias and default password there is no
// server line and no password line, so the connection cannot log in by
// itself.
rtl::TStringList ParametrosPadrao();

// The folder of the host's executable; tests may put another in its place
// (nullopt restores it).
std::filesystem::path PastaDoExecutavel();
void SetPastaDoExecutavel(std::optional<std::filesystem::path> folder);

}  // namespace core
