// The start-up and LibExit on the library's objects themselves; the exports
// are tested through the real plug-in (life_cycle_test.cpp).
#include "core/library.h"

#include <gtest/gtest.h>

#include "core/database_helpers.h"
#include "database/database_test_support.h"
#include "rtl/format.h"
#include "rtl/format_settings.h"

namespace core {
namespace {

// Hears every object it watches being freed, and what the library's
// variables held at that moment.
class Watcher : public ui::TComponent {
 public:
  // Names of the watched objects in the order their opRemove notifications arrive; the test
  // compares this with the creation order.
  std::vector<std::string> freed;
  // Becomes true if any library global still pointed at a component when its removal was
  // announced. Because of `|=` it stays true once set, even if later objects pass.
  bool variable_still_set = false;

 protected:
  // Only opRemove counts. For each freed component it records the name, then checks the pointer
  // against each of the six globals as they stand at that moment.
  void Notification(ui::TComponent* component, ui::TOperation operation) override {
    if (operation != ui::TOperation::opRemove) return;
    freed.push_back(component->Name());
    const ui::TComponent* held[] = {
        F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobalXE,
        F_Erro,           DataModule_Library};
    for (const ui::TComponent* c : held) variable_still_set |= c == component;
  }
};

// Reads the six globals at the moment of the call. After FinalizaBiblioteca it returns null
// pointers, so the test calls it again instead of reusing an earlier copy.
std::vector<ui::TComponent*> Objects() {
  return {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobalXE,
          F_Erro,           DataModule_Library};
}

// Regional settings use a '-' separator and a month-first short date. The date check then shows
// that start-up imposes day-month-year but keeps the separator. Two cycles show that start-up and
// exit can be repeated in one process.
TEST(Library, StartUpAndExitInTheOrderOfTheTable) {
  rtl::RegionalSettings regional;
  regional.DateSeparator = '-';
  regional.ShortDateFormat = "MM/dd/yyyy";
  rtl::InitFormatSettings(regional);

  for (int cycle = 0; cycle < 2; ++cycle) {
    InicializaModuloPrincipal();
    EXPECT_EQ(EstadoBiblioteca(), TEstadoBiblioteca::Loaded);
    EXPECT_TRUE(PlataformaGradeAtiva());
    const std::vector<ui::TComponent*> objects = Objects();
    std::vector<std::string> names;
    for (ui::TComponent* object : objects) {
      ASSERT_NE(object, nullptr);
      // Every object, forms and data module alike, must be owned by the application that start-up
      // creates.
      EXPECT_EQ(object->Owner(), Application());
      // Only forms have a visibility, so the data module is skipped by this cast.
      if (auto* form = dynamic_cast<ui::TCustomForm*>(object)) {
        EXPECT_FALSE(form->Visible()) << object->Name();
      }
      names.push_back(object->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"F_PesquisaGlobal", "F_PesquisaGlobal2",
                                               "F_PesquisaGlobal5", "F_PesquisaGlobalXE", "F_Erro",
                                               "DataModule_Library"}));
    // Created in the table's order.
    for (size_t i = 1; i < objects.size(); ++i)
      EXPECT_GT(objects[i]->ComponentIndex(), objects[i - 1]->ComponentIndex());
    // Day, month, four-digit year; the separator of the regional settings.
    EXPECT_EQ(rtl::DateToStr(rtl::EncodeDate(2024, 3, 5)), "05-03-2024");

    // The watcher lives on the stack and is registered before LibExit. Each object therefore
    // reports its own freeing to it.
    Watcher watcher;
    for (ui::TComponent* object : objects) object->FreeNotification(&watcher);
    FinalizaBiblioteca();
    // Equal to the names collected above: objects are freed in the same order they were created,
    // not in reverse.
    EXPECT_EQ(watcher.freed, names);
    EXPECT_FALSE(watcher.variable_still_set)
        << "each variable is cleared before its object is freed";
    // Objects() is called again here, so it reads the globals after LibExit has cleared them.
    for (ui::TComponent* object : Objects()) EXPECT_EQ(object, nullptr);
    EXPECT_EQ(EstadoBiblioteca(), TEstadoBiblioteca::Exited);
    EXPECT_FALSE(PlataformaGradeAtiva());
    // LibExit also removes the library's named connection from the default session.
    EXPECT_EQ(db::Session().FindDatabase(core::kNomeConexao), nullptr);

    // It must neither throw nor change the Exited state.
    FinalizaBiblioteca();  // a second LibExit does nothing
    // ErrorOf runs the call and returns the message of the exception it raises. DBSync in the
    // Exited state must fail with this exact text.
    EXPECT_EQ(database_test::ErrorOf([] { SincronizaSessao(nullptr); }),
              "Norva: DBSync chamada depois de LibExit");
    // Unloading the main module destroys the application and moves the state from Exited to
    // Unloaded.
    FinalizaModuloPrincipal();
    EXPECT_EQ(Application(), nullptr);
    EXPECT_EQ(EstadoBiblioteca(), TEstadoBiblioteca::Unloaded);
  }
  // Puts back the default format settings so later tests do not inherit the '-' separator.
  rtl::InitFormatSettings();
}

// Unloading without a prior LibExit must still free every object. Afterwards, LibExit is refused
// because the library is no longer loaded.
TEST(Library, UnloadWithoutLibExitStillFreesTheObjects) {
  InicializaModuloPrincipal();
  // Counted after start-up, so the total includes the library's five forms; hence the lower bound
  // of 5.
  const size_t forms = ui::Screen().Forms().size();
  EXPECT_GE(forms, 5u);
  FinalizaModuloPrincipal();
  for (ui::TComponent* object : Objects()) EXPECT_EQ(object, nullptr);
  // Exactly the five library forms are gone; any other form on the screen is untouched.
  EXPECT_EQ(ui::Screen().Forms().size(), forms - 5);
  EXPECT_EQ(database_test::ErrorOf([] { FinalizaBiblioteca(); }),
            "Norva: LibExit chamada sem a biblioteca carregada");
}

}  // namespace
}  // namespace core
