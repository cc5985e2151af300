/*
 * Checks that one TsiLangDispatcher switches the language of every TsiLang linked to it. TTextPart
 * stands in for a window control and records each Caption or Hint written into it, so a test can
 * read back what a translation did. ListWindow builds a form that owns two such parts and a
 * translation table keyed by component name, and may link that table to a dispatcher. The tests
 * then set the dispatcher's language and compare each window's texts and strings. They also cover
 * a window linked after a switch, out-of-range language numbers, freeing either side of a link,
 * and a real ui::TForm.
 */
#include "i18n/lang.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A window part with the text properties translations write.
class TTextPart : public ui::TComponent {
  UI_COMPONENT(TTextPart, ui::TComponent)

 public:
  TTextPart(ui::TComponent* owner, std::string name) : ui::TComponent(owner) { SetName(name); }
  // Only Caption and Hint are kept in texts. Any other property goes to the base class, so the map
  // holds exactly what translations write to those two.
  bool SetTextProperty(std::string_view property, const std::string& value) override {
    if (property != "Caption" && property != "Hint")
      return ui::TComponent::SetTextProperty(property, value);
    texts[std::string(property)] = value;
    return true;
  }
  // Keyed by property name. The tests read it with operator[], so a property never written reads
  // back as an empty string.
  std::map<std::string, std::string> texts;
};

// A list window as the library builds it: buttons and their translations.
struct ListWindow {
  explicit ListWindow(i18n::TsiLangDispatcher* dispatcher) {
    // The form has no owner and owns both buttons and the translation table. Freeing the form in
    // the destructor releases all of them.
    form = new TTextPart(nullptr, "F_EntryGrid5");
    novo = new TTextPart(form, "B_Novo");
    sair = new TTextPart(form, "B_Sair");
    lang = new i18n::TsiLang(form);
    lang->SetName("siLang_F_EntryGrid5");
    lang->AddProperty("F_EntryGrid5", "Caption",
                      {"Ordem de Pagamento", "Orden de Pago", "Payment Order"});
    lang->AddProperty("B_Novo", "Caption", {"&Novo", "&Nuevo", "&New"});
    // Only a Portuguese entry is given. The test expects this hint to stay in Portuguese whatever
    // language is active.
    lang->AddProperty("B_Novo", "Hint", {"Cria um novo registro"});
    // The name's case differs from the component "B_Sair", yet the test expects sair's caption to
    // switch. Component names are therefore matched regardless of case.
    lang->AddProperty("b_sair", "Caption", {"&Sair", "&Salir", "E&xit"});
    // No component has this name, and the language switches in these tests still complete.
    lang->AddProperty("B_Removido", "Caption", {"&Removido", "&Quitado", "&Removed"});
    lang->AddString("IDS_0", {"Listagem ", "Listado", "Report"});
    // Spanish and English are empty, and GetText is expected to return the Portuguese text in
    // every language.
    lang->AddString("IDS_1", {"Não há produtos", "", ""});
    if (dispatcher) lang->SetLangDispatcher(dispatcher);
  }
  // The form is freed only if it is still set, because some tests free it early and then null the
  // pointer.
  ~ListWindow() {
    if (form) form->Free();
  }
  TTextPart* form;
  TTextPart* novo;
  TTextPart* sair;
  i18n::TsiLang* lang;
};

TEST(Dispatcher, SwitchesEveryLinkedWindowBetweenTheThreeLanguages) {
  i18n::TsiLangDispatcher dispatcher;
  ASSERT_EQ(dispatcher.NumOfLanguages(), 3);
  EXPECT_EQ(dispatcher.LangNames()[0], "Portuguese");
  EXPECT_EQ(dispatcher.LangNames()[1], "Spanish");
  EXPECT_EQ(dispatcher.LangNames()[2], "English");
  EXPECT_EQ(dispatcher.ActiveLanguage(), i18n::kPortuguese);

  ListWindow first(&dispatcher), second(&dispatcher);
  int changes = 0;
  // Counts dispatcher notices. The three switches below each change the language, so three are
  // expected.
  dispatcher.OnChangeLanguage = [&](i18n::TsiLangDispatcher*) { ++changes; };

  struct Case {
    int language;
    const char *form, *novo, *sair, *ids0;
  };
  const Case cases[] = {
      {i18n::kSpanish, "Orden de Pago", "&Nuevo", "&Salir", "Listado"},
      {i18n::kEnglish, "Payment Order", "&New", "E&xit", "Report"},
      {i18n::kPortuguese, "Ordem de Pagamento", "&Novo", "&Sair", "Listagem "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    dispatcher.SetActiveLanguage(c.language);
    for (ListWindow* w : {&first, &second}) {
      EXPECT_EQ(w->lang->ActiveLanguage(), c.language);
      EXPECT_EQ(w->form->texts["Caption"], c.form);
      EXPECT_EQ(w->novo->texts["Caption"], c.novo);
      EXPECT_EQ(w->sair->texts["Caption"], c.sair);
      // Hints exist in Portuguese only and keep it in every language.
      EXPECT_EQ(w->novo->texts["Hint"], "Cria um novo registro");
      EXPECT_EQ(w->lang->GetText("IDS_0"), c.ids0);
      EXPECT_EQ(w->lang->GetText("IDS_1"), "Não há produtos");
    }
  }
  EXPECT_EQ(changes, 3);
  dispatcher.SetActiveLanguage(i18n::kPortuguese);  // same language: no notice
  EXPECT_EQ(changes, 3);
}

// The window is linked only after English is active, so linking must apply the dispatcher's
// current language at once.
TEST(Dispatcher, WindowLinkedLaterTakesTheActiveLanguage) {
  i18n::TsiLangDispatcher dispatcher;
  dispatcher.SetActiveLanguage(i18n::kEnglish);
  ListWindow window(&dispatcher);
  EXPECT_EQ(window.lang->ActiveLanguage(), i18n::kEnglish);
  EXPECT_EQ(window.novo->texts["Caption"], "&New");
  EXPECT_EQ(window.lang->GetText("IDS_0"), "Report");
  // An unknown string id yields an empty string.
  EXPECT_EQ(window.lang->GetText("IDS_9"), "");
}

TEST(Dispatcher, IgnoresLanguageNumbersOutOfRange) {
  i18n::TsiLangDispatcher dispatcher;
  ListWindow window(&dispatcher);
  dispatcher.SetActiveLanguage(i18n::kSpanish);
  // 0, 4 and -1 lie outside languages 1 to 3. Setting them on either the dispatcher or the window
  // changes nothing.
  for (int bad : {0, 4, -1}) {
    dispatcher.SetActiveLanguage(bad);
    window.lang->SetActiveLanguage(bad);
    EXPECT_EQ(dispatcher.ActiveLanguage(), i18n::kSpanish);
    EXPECT_EQ(window.novo->texts["Caption"], "&Nuevo");
  }
  // A shorter language list takes the windows back to language 1.
  dispatcher.SetLangNames(rtl::TStringList{"Portuguese"});
  EXPECT_EQ(dispatcher.ActiveLanguage(), i18n::kPortuguese);
  EXPECT_EQ(window.novo->texts["Caption"], "&Novo");
  EXPECT_EQ(window.lang->NumOfLanguages(), 1);
}

TEST(Dispatcher, LinksEndWhenEitherSideIsFreed) {
  // Allocated on the heap because the test frees the dispatcher itself, while the windows are
  // still in scope.
  auto* dispatcher = new i18n::TsiLangDispatcher;
  {
    ListWindow gone(dispatcher);
    ListWindow kept(dispatcher);
    ASSERT_EQ(dispatcher->Linked().size(), 2u);
    // Freeing a form unlinks its table from the dispatcher. The pointer is nulled so the
    // ListWindow destructor does not free the form again.
    gone.form->Free();
    gone.form = nullptr;
    EXPECT_EQ(dispatcher->Linked().size(), 1u);
    dispatcher->SetActiveLanguage(i18n::kEnglish);
    EXPECT_EQ(kept.novo->texts["Caption"], "&New");
    // Freeing the dispatcher clears the link in each remaining window.
    dispatcher->Free();
    EXPECT_EQ(kept.lang->LangDispatcher(), nullptr);
    // The window still switches on its own.
    kept.lang->SetActiveLanguage(i18n::kSpanish);
    EXPECT_EQ(kept.novo->texts["Caption"], "&Nuevo");
  }
}

TEST(Dispatcher, WindowFreedByAnotherWindowsSwitchIsSkipped) {
  i18n::TsiLangDispatcher dispatcher;
  ListWindow first(&dispatcher), second(&dispatcher);
  // While the dispatcher is switching, the first window's handler frees the second window. The
  // switch must skip the freed window rather than write to it.
  first.lang->OnChangeLanguage = [&](i18n::TsiLang*) {
    second.form->Free();
    second.form = nullptr;
  };
  dispatcher.SetActiveLanguage(i18n::kEnglish);
  EXPECT_EQ(first.novo->texts["Caption"], "&New");
  EXPECT_EQ(dispatcher.Linked().size(), 1u);
}

}  // namespace

#include "ui/form.h"
#include "ui/menus.h"

namespace {

TEST(Dispatcher, SwitchesTheCaptionsOfARealWindow) {
  i18n::TsiLangDispatcher dispatcher;
  auto* form = new ui::TForm;
  form->SetName("F_OrdemPagamento");
  form->SetCaption("Ordem de Pagamento");
  auto* button = new ui::TControl(form);
  button->SetName("B_Sair");
  button->SetParent(form);
  auto* item = new ui::TMenuItem(form);
  item->SetName("Sair1");
  auto* lang = new i18n::TsiLang(form);
  lang->AddProperty("F_OrdemPagamento", "Caption",
                    {"Ordem de Pagamento", "Orden de Pago", "Payment Order"});
  lang->AddProperty("B_Sair", "Caption", {"&Sair", "&Salir", "E&xit"});
  lang->AddProperty("B_Sair", "Hint", {"Fechar a janela"});
  lang->AddProperty("Sair1", "Caption", {"&Sair", "&Salir", "E&xit"});
  // Linking applies the active language, Portuguese, straight away, so the button already shows
  // its translated caption and hint.
  lang->SetLangDispatcher(&dispatcher);
  EXPECT_EQ(button->Caption(), "&Sair");
  EXPECT_EQ(button->Hint(), "Fechar a janela");
  const struct {
    int language;
    const char *form, *button;
  } cases[] = {{i18n::kEnglish, "Payment Order", "E&xit"},
               {i18n::kSpanish, "Orden de Pago", "&Salir"},
               {i18n::kPortuguese, "Ordem de Pagamento", "&Sair"}};
  for (const auto& c : cases) {
    dispatcher.SetActiveLanguage(c.language);
    EXPECT_EQ(form->Caption(), c.form);
    EXPECT_EQ(button->Caption(), c.button);
    EXPECT_EQ(button->Hint(), "Fechar a janela");
    EXPECT_EQ(item->Caption(), c.button);
  }
  // Freeing the form also frees its owned translation table, which removes the table's link.
  form->Free();
  EXPECT_TRUE(dispatcher.Linked().empty());
}

}  // namespace
