// Standard controls, application objects, keys and the clipboard.
#include <gtest/gtest.h>

#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "ui/application.h"
#include "ui/comctrls.h"
#include "ui/driver.h"
#include "ui/menus.h"
#include "ui/snapshot.h"
#include "ui/stdctrls.h"
#include "ui_fixture.h"

namespace {

using namespace ui;

// Keeps only the text of each wrapped line, so the cases compare as plain string lists.
std::vector<std::string> Texts(const std::vector<TCustomMemo::TLine>& lines) {
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.text);
  return texts;
}

TEST(MemoWrap, WrapsParagraphsAtTheWidthInCharacters) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  // Width 0 means no wrapping, and an empty text yields no lines. A blank that fits stays on the
  // upper line even past the width: "ab cde" is six characters, and its blank rides along to make
  // "ab cde ".
  const Case cases[] = {
      {"", 10, {}},
      {"Não", 0, {"Não"}},
      {"Certificado Sanitário", 0, {"Certificado Sanitário"}},
      // After the last blank that fits; the blank ends the upper line.
      {"Certificado Sanitário Não", 15, {"Certificado ", "Sanitário Não"}},
      {"ab cde fgh", 6, {"ab cde ", "fgh"}},
      {"ab cd ef", 5, {"ab cd ", "ef"}},
      // Accented letters count as one character each.
      {"ããããã ããã", 5, {"ããããã ", "ããã"}},
      // A word longer than the width is broken at the width.
      {"Sanitárioooo", 5, {"Sanit", "árioo", "oo"}},
      {"ab Sanitárioooo", 5, {"ab ", "Sanit", "árioo", "oo"}},
      // CR, LF and CR LF all break; empty paragraphs stay; no line after a final break.
      {"a\rb\nc\r\nd", 5, {"a", "b", "c", "d"}},
      {"a\r\n\r\nb\r\n", 5, {"a", "", "b"}},
      {"\r\n", 5, {""}},
      // A blank right at the width does not leave an empty line behind it.
      {"abcde ", 5, {"abcde "}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Texts(WrapText(c.text, c.width)), c.lines) << c.text << " / " << c.width;
}

TEST(MemoWrap, LinesFollowTheWrapAndChangeTheText) {
  TOwned<TMemo> memo(new TMemo());
  // At width 10, "Observação " fits with its blank, "do " goes alone because "certificado" is
  // longer, and that word breaks into "certificad" and "o". "Segunda" follows, giving five lines.
  memo->SetWordWrapWidth(10);
  memo->SetText("Observação do certificado\r\nSegunda");
  ASSERT_EQ(memo->Lines().Count(), 5);
  EXPECT_EQ(memo->Lines()[0], "Observação ");
  EXPECT_EQ(memo->Lines()[1], "do ");
  EXPECT_EQ(memo->Lines()[2], "certificad");
  // Text joins the displayed lines with CR LF, including after the last one.
  EXPECT_EQ(memo->Lines().Text(), "Observação \r\ndo \r\ncertificad\r\no\r\nSegunda\r\n");
  // Deleting displayed lines, the last first, keeps the rest as shown.
  memo->Lines().Delete(4);
  memo->Lines().Delete(3);
  EXPECT_EQ(memo->Text(), "Observação do certificad");
  // Add as the original's memo: a line break between, or after on an empty memo.
  memo->Lines().Clear();
  memo->Lines().Add("Não");
  memo->Lines().Add("Sim");
  EXPECT_EQ(memo->Text(), "Não\r\nSim\r\n");
  memo->SetText("Não");
  memo->Lines().Add("Sim");
  // A memo whose text lacks a final break gets the break before the added line, not after it.
  EXPECT_EQ(memo->Text(), "Não\r\nSim");
}

class ControlsTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The form is owned by the fixture's application, so freeing that application also frees the
    // form.
    form = new TForm(app.get());
    form->SetName("frmControles");
  }
  template <class T>
  T* Add(const char* name, TWinControl* parent = nullptr) {
    T* control = new T(form);
    control->SetName(name);
    control->SetParent(parent ? parent : form);
    return control;
  }
  TForm* form = nullptr;
};

TEST_F(ControlsTest, TypingRespectsReadOnlyAndMaxLengthInCharacters) {
  auto* edt = Add<TEdit>("edtSigla");
  int changes = 0;
  edt->OnChange = [&](TComponent*) { ++changes; };
  form->Show();
  struct Case {
    int max_length;
    bool read_only;
    const char* typed;
    const char* expected;
    int changes;
  };
  // Max length 0 means no limit, and the change counter rises once per accepted keystroke. The
  // backspace case under limit 4 runs N, ã, o to "Não", then \b to "Nã", z to "Nãz", \b to "Nã",
  // and \b to "N": seven changes.
  const Case cases[] =
      {
          {0, false, "Não", "Não", 3},      {3, false, "Sanitário", "San", 3},
          {3, false, "ããããã", "ããã", 3},    {0, true, "Não", "", 0},
          {4, false, "Não\bz\b\b", "N", 7},  // Backspace deletes characters, not bytes
      };
  for (const auto& c : cases) {
    // Each case starts from an empty, writable edit before applying its own limit and read-only
    // state.
    edt->SetReadOnly(false);
    edt->SetText("");
    edt->SetMaxLength(c.max_length);
    edt->SetReadOnly(c.read_only);
    changes = 0;
    Driver().TypeText(*edt, c.typed);
    EXPECT_EQ(edt->Text(), c.expected) << c.typed;
    EXPECT_EQ(changes, c.changes) << c.typed;
  }
  // Entering selects everything, so typing replaces the text.
  auto* other = Add<TEdit>("edtOutro");
  edt->SetReadOnly(false);
  edt->SetMaxLength(0);
  edt->SetText("Velho");
  // Focus moves away first so that typing enters the edit again, which selects its whole text.
  Driver().Focus(*other);
  Driver().TypeText(*edt, "Novo");
  EXPECT_EQ(edt->Text(), "Novo");
  // Delete key and the clipboard.
  edt->SetSelStart(1);
  // Selecting from position 1 for length 2 of "Novo" gives "ov".
  edt->SetSelLength(2);
  edt->CopyToClipboard();
  EXPECT_EQ(Clipboard().AsText(), "ov");
  Driver().PressKey(*edt, VK_DELETE);
  EXPECT_EQ(edt->Text(), "No");
  // Delete left the caret at 1, so pasting "ov" there restores "Novo".
  edt->PasteFromClipboard();  // at the caret
  EXPECT_EQ(edt->Text(), "Novo");
}

TEST_F(ControlsTest, DeletingComboItemsKeepsTheSelectedItem) {
  auto* lista = Add<TComboBox>("cmbLista");
  lista->SetStyle(TComboBoxStyle::csDropDownList);
  lista->Items() = {"Código", "ROWID", "Nome", "Cidade"};
  lista->SetItemIndex(2);
  lista->Items().Delete(1);  // before the selected item
  // Deleting an item before the selection shifts the index down from 2 to 1.
  EXPECT_EQ(lista->ItemIndex(), 1);
  EXPECT_EQ(lista->Text(), "Nome");
  lista->Items().Delete(2);  // after it
  EXPECT_EQ(lista->ItemIndex(), 1);
  lista->Items().Delete(1);  // the selected item itself
  // A drop-down list that loses its selected item has no selection and shows empty text.
  EXPECT_EQ(lista->ItemIndex(), -1);
  EXPECT_EQ(lista->Text(), "");
  lista->SetItemIndex(0);
  lista->Items().Clear();
  EXPECT_EQ(lista->ItemIndex(), -1);
  // A drop-down keeps its typed text when its item goes.
  auto* texto = Add<TComboBox>("cmbTexto");
  // This combo keeps the default style, so its text survives the loss of the item.
  texto->Items() = {"Não", "Sim"};
  texto->SetItemIndex(0);
  texto->Items().Delete(0);
  EXPECT_EQ(texto->ItemIndex(), -1);
  EXPECT_EQ(texto->Text(), "Não");
}

TEST_F(ControlsTest, ChoicesRunTheirEventsAsTheOriginal) {
  auto* cmb = Add<TComboBox>("cmbTipo");
  cmb->Items() = {"Adiantamento", "Saldo"};
  auto* chk = Add<TCheckBox>("chkAtivo");
  chk->SetCaption("Ativo");
  auto* rg = Add<TRadioGroup>("rgClasse");
  rg->Items() = {"Adiantamento", "Saldo"};
  auto* rb1 = Add<TRadioButton>("rbConteudo");
  auto* rb2 = Add<TRadioButton>("rbInicio");
  cmb->OnChange = Note("cmb change");
  cmb->OnClick = Note("cmb click");
  chk->OnClick = Note("chk click");
  rg->OnClick = Note("rg click");
  rb1->OnClick = Note("rb1 click");
  rb2->OnClick = Note("rb2 click");
  form->Show();

  // Code: the combo's ItemIndex is silent; Checked and ItemIndex click.
  cmb->SetItemIndex(1);
  chk->SetChecked(true);
  chk->SetChecked(true);
  rg->SetItemIndex(0);
  rb1->SetChecked(true);
  EXPECT_EQ(log, (std::vector<std::string>{"chk click", "rg click", "rb1 click"}));
  EXPECT_EQ(cmb->Text(), "Saldo");

  log.clear();
  // A user selection on the combo fires click before change.
  Driver().SelectItem(*cmb, "Adiantamento");
  // The user click toggles the checkbox back to unchecked.
  Driver().Click(*chk);
  Driver().SelectItem(*rg, "Saldo");
  // Checking rb2 unchecks rb1, its sibling radio button on the same form.
  Driver().Click(*rb2);
  EXPECT_EQ(log, (std::vector<std::string>{"cmb click", "cmb change", "chk click", "rg click",
                                           "rb2 click"}));
  EXPECT_EQ(cmb->ItemIndex(), 0);
  EXPECT_FALSE(chk->Checked());
  EXPECT_EQ(rg->ItemIndex(), 1);
  EXPECT_FALSE(rb1->Checked());
  EXPECT_TRUE(rb2->Checked());
  // Selecting an item the radio group does not have fails the driver action.
  EXPECT_DRIVER_FAILURE(Driver().SelectItem(*rg, "Outro"));

  // A disabled control takes no user action.
  chk->SetEnabled(false);
  EXPECT_DRIVER_FAILURE(Driver().Check(*chk, true));
  EXPECT_EQ(Snapshot(*chk), "CheckBox chkAtivo \"[ ] Ativo\" disabled\n");
}

TEST_F(ControlsTest, TextPropertiesByName) {
  auto* rg = Add<TRadioGroup>("AdrockRadioGroup1");
  rg->Items() = {"Guia de Trânsito", "Certificado Sanitário"};
  rg->SetItemIndex(1);
  auto* btn = new TSpeedButton(form);
  btn->SetParent(form);
  struct Case {
    TComponent* component;
    const char* property;
    const char* value;
    const char* read_back;
  };
  const Case cases[] = {
      {btn, "Caption", "&Salir", "&Salir"},
      {btn, "hint", "Cerrar la ventana", "Cerrar la ventana"},
      {rg, "Items", "Guía de Tránsito\r\nCertificado Sanitario",
       "Guía de Tránsito\r\nCertificado Sanitario\r\n"},
      {form, "Caption", "Órdenes", "Órdenes"},
  };
  for (const auto& c : cases) {
    // Property names ignore case ("hint"). Items read back with a CR LF after the last line.
    ASSERT_TRUE(c.component->SetTextProperty(c.property, c.value)) << c.property;
    std::string value;
    ASSERT_TRUE(c.component->GetTextProperty(c.property, value));
    EXPECT_EQ(value, c.read_back);
  }
  // Replacing the items keeps index 1, so the value is now the new second item.
  EXPECT_EQ(rg->ItemIndex(), 1);
  EXPECT_EQ(rg->SnapshotValue(), "Certificado Sanitario");
  std::string value;
  // An unknown property name makes both the getter and the setter return false.
  EXPECT_FALSE(btn->SetTextProperty("Colour", "x"));
  EXPECT_FALSE(btn->GetTextProperty("Colour", value));
}

TEST_F(ControlsTest, AnExceptionInOnCreateFreesTheWindow) {
  struct TJanela : TForm {
    explicit TJanela(TComponent* owner) : TForm(owner) {
      OnCreate = [](TComponent*) { throw rtl::Exception("Sem conexão"); };
    }
  };
  const int before = app->ComponentCount();
  // The exception from OnCreate reaches the caller, and the half-built window is no longer in the
  // application.
  EXPECT_THROW(CreateForm<TJanela>(app.get()), rtl::Exception);
  EXPECT_EQ(app->ComponentCount(), before);
}

TEST_F(ControlsTest, SpeedButtonClickRunsEvenWhenDisabledButNotForTheUser) {
  auto* btn = new TSpeedButton(form);
  btn->SetName("B_Sair");
  btn->SetParent(form);
  btn->OnClick = Note("sair");
  btn->SetEnabled(false);
  btn->SetVisible(false);
  form->Show();
  // Click from code runs the handler though the button is disabled and hidden. The driver needs it
  // both visible and enabled.
  btn->Click();
  EXPECT_EQ(log, (std::vector<std::string>{"sair"}));
  EXPECT_DRIVER_FAILURE(Driver().Click(*btn));
  btn->SetVisible(true);
  EXPECT_DRIVER_FAILURE(Driver().Click(*btn));
  btn->SetEnabled(true);
  Driver().Click(*btn);
  EXPECT_EQ(log.size(), 2u);
  // Menu items as well: code clicks whatever the state, the user only enabled ones.
  auto* menu = new TPopupMenu(form);
  // The last argument names the item, which is how FindComponent finds it below.
  auto* item = menu->AddItem("&Sair", "Esc", Note("item"), "Sair1");
  item->SetEnabled(false);
  item->Click();
  EXPECT_DRIVER_FAILURE(Driver().ClickMenu(*item));
  EXPECT_EQ(log.back(), "item");
  EXPECT_STREQ(item->ClassName(), "TMenuItem");
  EXPECT_EQ(form->FindComponent("Sair1"),
            item);  // owned by the window, as the read-only lock expects
}

TEST_F(ControlsTest, PageControlShowsOnlyTheActivePageAndMovesTheFocus) {
  auto* pg = Add<TPageControl>("pgItens");
  auto* tab1 = new TTabSheet(form);
  tab1->SetName("tabItens");
  tab1->SetCaption("Itens Vinculados");
  // Both tabs are owned by the form but belong to the page control, in the order they join it.
  tab1->SetPageControl(pg);
  auto* tab2 = new TTabSheet(form);
  tab2->SetName("tabMovimentos");
  tab2->SetCaption("Movimentação Financeira");
  tab2->SetPageControl(pg);
  auto* edt1 = Add<TEdit>("edtItem", tab1);
  auto* edt2 = Add<TEdit>("edtMovimento", tab2);
  form->Show();
  // The first tab becomes active on showing, and a control on the hidden second page cannot take
  // focus.
  EXPECT_EQ(pg->ActivePage(), tab1);
  EXPECT_TRUE(pg->Focused());  // the page control is the first tab stop
  Driver().Focus(*edt1);
  EXPECT_FALSE(edt2->CanFocus());

  bool allow = false;
  // OnChanging vetoes by clearing its bool. With allow false, the selection is refused and
  // OnChange does not run.
  pg->OnChanging = [&](TComponent*, bool& a) { a = allow; };
  pg->OnChange = Note("change");
  Driver().SelectItem(*pg, "Movimentação Financeira");
  EXPECT_EQ(pg->ActivePage(), tab1);
  allow = true;
  // Selecting by index 1 reaches the same tab as the caption did above.
  Driver().SelectItem(*pg, 1);
  EXPECT_EQ(pg->ActivePage(), tab2);
  EXPECT_EQ(log, (std::vector<std::string>{"change"}));
  EXPECT_TRUE(edt2->CanFocus());
  // Edt1's page is now hidden, so it loses focus.
  EXPECT_FALSE(edt1->Focused());
  // A hidden tab is not offered.
  tab1->SetTabVisible(false);
  // Indexes count only visible tabs, so the second tab moves to 0.
  EXPECT_EQ(pg->UserItemIndexOf("Itens Vinculados"), -1);
  EXPECT_EQ(pg->UserItemIndexOf("Movimentação Financeira"), 0);
}

TEST_F(ControlsTest, DateAndTimeEditsHoldValuesWithZeroAsEmpty) {
  auto* edtData = Add<TDateEdit>("edtData");
  auto* edtHora = Add<TTimeEdit>("edtHora");
  form->Show();
  EXPECT_TRUE(edtData->Empty());
  const rtl::TDateTime date = rtl::EncodeDate(2024, 2, 29);
  edtData->SetValue(date);
  EXPECT_EQ(edtData->Text(), rtl::DateToStr(date));
  EXPECT_DOUBLE_EQ(edtData->Value(), date);
  edtData->SetValue(-3);
  // A value of zero shows as empty, and so does a negative value such as -3.
  EXPECT_EQ(edtData->Text(), "");
  EXPECT_DOUBLE_EQ(edtHora->Value(), 0);
  edtHora->SetText("14:30");
  EXPECT_DOUBLE_EQ(edtHora->Value(), rtl::EncodeTime(14, 30, 0, 0));

  // An invalid date keeps the focus when the user leaves.
  Driver().TypeText(*edtData, "31/02/x");
  Driver().Focus(*edtHora);
  EXPECT_TRUE(edtData->Focused());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("is not a valid date"), std::string::npos) << log[0];
}

TEST_F(ControlsTest, ApplicationsAreDistinctAndHandleTheirOwnErrors) {
  TOwned<TApplication> host(new TApplication("Host"));
  std::vector<std::string> host_log;
  // Errors in this second application go to its own handler, not to the fixture's.
  host->OnException = [&](TComponent*, const rtl::Exception& e) {
    host_log.push_back(e.Message());
  };
  auto* host_form = new TForm(host.get());
  auto* host_edit = new TEdit(host_form);
  host_edit->SetParent(host_form);
  EXPECT_EQ(&ApplicationOf(host_edit), host.get());
  EXPECT_EQ(&ApplicationOf(form), app.get());
  EXPECT_NE(host->MainWindow(), app->MainWindow());
  EXPECT_EQ(host->Forms(), std::vector<TCustomForm*>{host_form});
  EXPECT_FALSE(host->MainWindow()->Visible());

  // Each event's exception goes to the application that owns its component. EAbort is silent, and
  // a plain std::runtime_error reaches the fixture's handler with the form's name.
  RunEvent(host_edit, [] { throw rtl::EDatabaseError("ORA-00942"); });
  RunEvent(form, [] { throw rtl::EAbort(); });
  RunEvent(form, [] { throw std::runtime_error("falha"); });
  EXPECT_EQ(host_log, (std::vector<std::string>{"ORA-00942"}));
  EXPECT_EQ(log, (std::vector<std::string>{"error frmControles: falha"}));

  // Posted calls and released windows wait for ProcessMessages.
  TWeakRef<TForm> ref(host_form);
  host->PostCall([&] { host_log.push_back("posted"); });
  host->PostCall([] { throw rtl::Exception("na fila"); });
  host_form->Release();
  // The second Release adds nothing, so two posted calls plus one release make three pending
  // messages.
  host_form->Release();
  EXPECT_EQ(host->PendingMessages(), 3);
  EXPECT_TRUE(ref);
  // Processing runs the calls in order, sends the throwing one to OnException, and only then frees
  // the released form.
  host->ProcessMessages();
  EXPECT_FALSE(ref);
  EXPECT_EQ(host_log, (std::vector<std::string>{"ORA-00942", "posted", "na fila"}));
  EXPECT_EQ(host->PendingMessages(), 0);
}

TEST_F(ControlsTest, ScreenCursorAndActiveForm) {
  EXPECT_EQ(Screen().Cursor(), crDefault);
  Screen().SetCursor(crSQLWait);
  EXPECT_EQ(Screen().Cursor(), crSQLWait);
  Screen().SetCursor(crDefault);
  auto* second = new TForm(app.get());
  form->Show();
  second->Show();
  // The form shown last becomes active, and the first one reports itself inactive.
  EXPECT_EQ(Screen().ActiveForm(), second);
  EXPECT_FALSE(form->Active());
  form->SetFocus();
  EXPECT_EQ(Screen().ActiveForm(), form);
  second->Show();
  // Hiding the active window hands activation back to the one active before it.
  second->Hide();
  EXPECT_EQ(Screen().ActiveForm(), form);
  // Freeing the active window hands the activation down; freeing the whole
  // application does not wake its windows.
  second->Show();
  form->OnActivate = Note("activate");
  // Freeing the active window activates form, firing its OnActivate exactly once.
  second->Free();
  EXPECT_EQ(Screen().ActiveForm(), form);
  EXPECT_EQ(log, (std::vector<std::string>{"activate"}));
  auto* third = new TForm(app.get());
  third->Show();
  // Freeing the whole application frees form and third without any activation events and leaves no
  // active form.
  app.reset();
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(Screen().ActiveForm(), nullptr);
}

TEST(Keys, ShortcutTexts) {
  struct Case {
    const char* text;
    TShortCut shortcut;
  };
  // Each pair must round-trip: text to shortcut and back to the same text, with modifiers written
  // Shift before Ctrl.
  const Case cases[] = {
      {"Ins", VK_INSERT},
      {"Alt+Enter", scAlt | VK_RETURN},
      {"Ctrl+Del", scCtrl | VK_DELETE},
      {"Ctrl+F", scCtrl | 'F'},
      {"Ctrl+P", scCtrl | 'P'},
      {"Alt+F4", scAlt | VK_F4},
      {"Ctrl+S", scCtrl | 'S'},
      {"Esc", VK_ESCAPE},
      {"Enter", VK_RETURN},
      {"F3", VK_F3},
      {"Shift+Ctrl+F12", scShift | scCtrl | VK_F12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextToShortCut(c.text), c.shortcut) << c.text;
    EXPECT_EQ(ShortCutToText(c.shortcut), c.text);
  }
  // Text with a modifier but no key, or an unknown key name, gives 0.
  EXPECT_EQ(TextToShortCut("Ctrl+"), 0);
  EXPECT_EQ(TextToShortCut("Nada"), 0);
  // ShortCut combines a key with a shift state into the same value as the sc constants.
  EXPECT_EQ(ShortCut(VK_RETURN, ssAlt), scAlt | VK_RETURN);
}

}  // namespace
