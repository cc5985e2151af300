// The window's dispatch rules, shown on one test window: shortcut precedence
// through popup menus, KeyPreview, Enter in an edit and in a memo, refused
// closes, an exception in OnExit, nested modal windows, unexpected modals, the
// dialog log and the snapshot text.
#include <gtest/gtest.h>

#include "rtl/text.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/driver.h"
#include "ui/menus.h"
#include "ui/snapshot.h"
#include "ui/stdctrls.h"
#include "ui_fixture.h"

namespace {

using namespace ui;

class TTestWindow : public TForm {
  UI_COMPONENT(TTestWindow, TForm)

 public:
  TTestWindow(TComponent* owner, std::vector<std::string>& log, const char* name = "frmTeste")
      : TForm(owner), log_(log) {
    SetName(name);
    SetCaption("Cadastro de Espécies");
    pmForm = Menu("pmForm");
    pmForm->AddItem("&Sair", "Esc", [this](TComponent*) {
      Note("form Esc");
      Close();
    });
    pmForm->AddItem("&Grava", "Ctrl+S", [this](TComponent*) { Note("form Ctrl+S"); });
    SetPopupMenu(pmForm);

    pnlTool = Make<TPanel>("pnlTool", this);
    btnGrava = Make<TSpeedButton>("btnGrava", pnlTool);
    btnGrava->SetCaption("&Grava");
    btnGrava->OnClick = [this](TComponent*) { Note("btnGrava"); };

    pnlDados = Make<TPanel>("pnlDados", this);
    pmPanel = Menu("pmPanel");
    pmPanel->AddItem("&Localizar", "F3", [this](TComponent*) { Note("panel F3"); });
    pmPanel->AddItem("&Filtrar", "Ctrl+F", [this](TComponent*) { Note("panel Ctrl+F"); });
    pnlDados->SetPopupMenu(pmPanel);
    lblNome = Make<TLabel>("lblNome", pnlDados);
    lblNome->SetCaption("Nome");
    edtCodigo = Make<TEdit>("edtCodigo", pnlDados);
    edtNome = Make<TEdit>("edtNome", pnlDados);
    pmEdit = Menu("pmEdit");
    pmEdit->AddItem("&Filtrar", "Ctrl+F", [this](TComponent*) { Note("edit Ctrl+F"); });
    pmEdit->AddItem("&Localizar", "F3", [this](TComponent*) { Note("edit F3"); })
        ->SetEnabled(false);
    pmEdit->AddItem("&Oculto", "Ins", [this](TComponent*) { Note("edit Ins"); })->SetVisible(false);
    pmEdit->AddItem("-");
    edtNome->SetPopupMenu(pmEdit);
    memObs = Make<TMemo>("memObs", pnlDados);
  }

  template <class T>
  T* Make(const char* name, TWinControl* parent) {
    T* control = new T(this);
    control->SetName(name);
    control->SetParent(parent);
    return control;
  }
  TPopupMenu* Menu(const char* name) {
    auto* menu = new TPopupMenu(this);
    menu->SetName(name);
    return menu;
  }
  void Note(const std::string& entry) { log_.push_back(entry); }

  TPopupMenu *pmForm, *pmPanel, *pmEdit;
  TPanel *pnlTool, *pnlDados;
  TSpeedButton* btnGrava;
  TLabel* lblNome;
  TEdit *edtCodigo, *edtNome;
  TMemo* memObs;

 private:
  std::vector<std::string>& log_;
};

class DispatchTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    w = CreateForm<TTestWindow>(app.get(), log);
    w->Show();
  }
  TTestWindow* w = nullptr;
};

TEST_F(DispatchTest, ShortcutSearchGoesFromTheFocusedControlUpToTheWindow) {
  struct Case {
    const char* where;
    Word key;
    TShiftState shift;
    const char* expected;
  };
  const Case cases[] = {
      {"edtNome", 'F', ssCtrl, "edit Ctrl+F"},     // the control's own menu first
      {"edtNome", VK_F3, 0, "panel F3"},           // a disabled item does not count
      {"edtNome", VK_INSERT, 0, "typed"},          // nor does a hidden one: the key goes on
      {"edtCodigo", 'F', ssCtrl, "panel Ctrl+F"},  // no menu of its own: the parent's
      {"memObs", VK_ESCAPE, 0, "form Esc"},        // up to the window's menu
      {"edtCodigo", 'S', ssCtrl, "form Ctrl+S"},
  };
  for (const auto& c : cases) {
    log.clear();
    auto* control = dynamic_cast<TWinControl*>(w->FindComponent(c.where));
    ASSERT_NE(control, nullptr);
    control->OnKeyDown = [this](TComponent*, Word&, TShiftState) { log.push_back("typed"); };
    Driver().PressKey(*control, c.key, c.shift);
    ASSERT_FALSE(log.empty()) << c.where;
    EXPECT_EQ(log.front(), c.expected) << c.where << " key " << c.key;
    // A shortcut taken ends the key: no OnKeyDown after it.
    if (std::string(c.expected) != "typed") {
      EXPECT_EQ(log.size(), 1u) << c.where;
    }
    control->OnKeyDown = nullptr;
    if (!w->Visible()) w->Show();
  }
}

TEST_F(DispatchTest, KeyPreviewSeesKeysFirstAndMaySwallowCharacters) {
  w->OnKeyDown = [this](TComponent*, Word& key, TShiftState) {
    log.push_back("form down " + std::to_string(key));
  };
  w->OnKeyPress = [this](TComponent*, char32_t& key) {
    log.push_back("form press " + rtl::FromCodePoint(key));
    if (key == U'x') key = 0;
  };
  w->edtNome->OnKeyDown = [this](TComponent*, Word& key, TShiftState) {
    log.push_back("edit down " + std::to_string(key));
  };
  w->edtNome->OnKeyPress = [this](TComponent*, char32_t& key) {
    log.push_back("edit press " + rtl::FromCodePoint(key));
  };

  // Without KeyPreview the window's handlers stay silent.
  Driver().TypeText(*w->edtNome, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"edit press a"}));
  log.clear();

  w->SetKeyPreview(true);
  Driver().PressKey(*w->edtNome, VK_RETURN);
  EXPECT_EQ(log, (std::vector<std::string>{"form down 13", "edit down 13", "form press \r",
                                           "edit press \r"}));
  log.clear();
  Driver().TypeText(*w->edtNome, "xã");
  EXPECT_EQ(log, (std::vector<std::string>{"form press x", "form press ã", "edit press ã"}));
  EXPECT_EQ(w->edtNome->Text(), "aã");  // x swallowed, ã inserted

  // A key-down set to 0 stops the key-down path; its character still follows.
  log.clear();
  w->OnKeyDown = [this](TComponent*, Word& key, TShiftState) {
    log.push_back("form down");
    key = 0;
  };
  Driver().PressKey(*w->edtNome, VK_RETURN);
  EXPECT_EQ(log, (std::vector<std::string>{"form down", "form press \r", "edit press \r"}));
}

TEST_F(DispatchTest, EnterMovesOnInAnEditAndBreaksTheLineInAMemo) {
  // The Enter navigation of the library's base windows.
  w->SetKeyPreview(true);
  w->OnKeyPress = [this](TComponent*, char32_t& key) {
    if (key != U'\r') return;
    if (dynamic_cast<TCustomMemo*>(w->FocusedControl())) return;
    key = 0;
    w->SelectNext(w->FocusedControl(), true, true);
  };
  Driver().TypeText(*w->edtCodigo, "12\r");
  EXPECT_EQ(w->edtCodigo->Text(), "12");
  EXPECT_TRUE(w->edtNome->Focused());
  Driver().TypeText(*w->edtNome, "São\r");
  EXPECT_TRUE(w->memObs->Focused());
  Driver().TypeText(*w->memObs, "Não\rSanitário");
  EXPECT_TRUE(w->memObs->Focused());
  EXPECT_EQ(w->memObs->Text(), "Não\r\nSanitário");
  EXPECT_EQ(w->memObs->Lines().Count(), 2);
  // Tab order wraps around.
  Driver().PressKey(*w->memObs, VK_TAB);
  EXPECT_TRUE(w->edtCodigo->Focused());
  Driver().PressKey(*w->edtCodigo, VK_TAB, ssShift);
  EXPECT_TRUE(w->memObs->Focused());
}

TEST_F(DispatchTest, FirstFocusableControlTakesTheFocusOnShow) {
  auto* other = CreateForm<TTestWindow>(app.get(), log, "frmOutro");
  other->edtCodigo->SetEnabled(false);
  other->edtNome->OnEnter = Note("enter edtNome");
  other->OnShow = Note("show");
  other->OnActivate = Note("activate");
  other->Show();
  EXPECT_EQ(log, (std::vector<std::string>{"show", "activate", "enter edtNome"}));
  EXPECT_TRUE(other->edtNome->Focused());
  EXPECT_EQ(Screen().ActiveForm(), other);
  EXPECT_EQ(Screen().ActiveControl(), other->edtNome);

  // A focus chosen in OnShow is taken on activation, without the first control.
  log.clear();
  other->Hide();
  other->SetActiveControl(nullptr);
  other->memObs->OnEnter = Note("enter memObs");
  other->OnShow = [&](TComponent*) {
    if (other->memObs->CanFocus()) other->memObs->SetFocus();
  };
  other->Show();
  EXPECT_EQ(log, (std::vector<std::string>{"activate", "enter memObs"}));
}

TEST_F(DispatchTest, ExceptionInOnExitKeepsTheFocusAndReachesTheHandler) {
  Driver().Focus(*w->edtNome);
  w->edtNome->OnExit = [](TComponent*) { throw rtl::Exception("Código inválido"); };
  w->memObs->OnEnter = Note("enter memObs");
  Driver().Focus(*w->memObs);
  EXPECT_TRUE(w->edtNome->Focused());
  // The handler hears of it from the control the user went to.
  EXPECT_EQ(log, (std::vector<std::string>{"error memObs: Código inválido"}));

  // The silent abort keeps the focus too, without a word.
  log.clear();
  w->edtNome->OnExit = [](TComponent*) { rtl::Abort(); };
  Driver().PressKey(*w->edtNome, VK_TAB);
  EXPECT_TRUE(w->edtNome->Focused());
  EXPECT_TRUE(log.empty());

  // A speed button takes no focus: its click runs without the exit.
  Driver().Click(*w->btnGrava);
  EXPECT_EQ(log, (std::vector<std::string>{"btnGrava"}));
  EXPECT_TRUE(w->edtNome->Focused());

  // Removing the focus runs the exit (and is refused the same way).
  log.clear();
  w->edtNome->OnExit = Note("exit edtNome");
  w->SetActiveControl(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"exit edtNome"}));
  EXPECT_EQ(w->FocusedControl(), nullptr);
}

TEST_F(DispatchTest, RefusedAndAcceptedCloses) {
  bool allow = false;
  w->OnCloseQuery = [&](TComponent*, bool& can_close) {
    log.push_back("query");
    can_close = allow;
  };
  TCloseAction action = TCloseAction::caNone;
  w->OnClose = [&](TComponent*, TCloseAction& a) {
    log.push_back("close");
    a = action;
  };
  w->OnDestroy = Note("destroy");
  w->Close();
  EXPECT_TRUE(w->Visible());
  allow = true;
  w->Close();  // OnClose says none
  EXPECT_TRUE(w->Visible());
  EXPECT_EQ(log, (std::vector<std::string>{"query", "query", "close"}));

  action = TCloseAction::caHide;
  w->Close();
  EXPECT_FALSE(w->Visible());

  // caFree: freed at the next ProcessMessages, not before.
  TWeakRef<TTestWindow> ref(w);
  w->Show();
  action = TCloseAction::caFree;
  w->Close();
  EXPECT_TRUE(ref);
  app->ProcessMessages();
  EXPECT_FALSE(ref);
  EXPECT_EQ(log.back(), "destroy");
}

// A modal dialog built on the spot: OK sets mrOk, Sair closes.
class TDialogo : public TForm {
  UI_COMPONENT(TDialogo, TForm)

 public:
  explicit TDialogo(TComponent* owner, const char* name) : TForm(owner) {
    SetName(name);
    SetCaption(name);
    edtValor = new TEdit(this);
    edtValor->SetName("edtValor");
    edtValor->SetParent(this);
    btnOk = new TSpeedButton(this);
    btnOk->SetName("btnOk");
    btnOk->SetParent(this);
    btnOk->OnClick = [this](TComponent*) { SetModalResult(mrOk); };
    btnSair = new TSpeedButton(this);
    btnSair->SetName("btnSair");
    btnSair->SetParent(this);
    btnSair->OnClick = [this](TComponent*) { Close(); };
  }
  TEdit* edtValor;
  TSpeedButton *btnOk, *btnSair;
};

TEST_F(DispatchTest, AShortcutOnTheMemoBeatsItsLineBreak) {
  // The error window: Enter on the memo's menu closes the modal window.
  auto* dlg = CreateForm<TDialogo>(app.get(), "F_Erro");
  auto* memo = new TMemo(dlg);
  memo->SetParent(dlg);
  memo->SetReadOnly(true);
  memo->SetText("Mensagem");
  auto* menu = new TPopupMenu(dlg);
  menu->AddItem("Fechar", "Enter", [&](TComponent*) { dlg->SetModalResult(mrOk); });
  memo->SetPopupMenu(menu);
  dlg->edtValor->SetVisible(false);
  TCloseAction action = TCloseAction::caFree;
  dlg->OnClose = [&](TComponent*, TCloseAction& a) { a = action; };
  Driver().ExpectModal("F_Erro", [&](TCustomForm&) {
    EXPECT_TRUE(memo->Focused());
    Driver().PressKey(*memo, VK_RETURN);
  });
  TWeakRef<TDialogo> ref(dlg);
  EXPECT_EQ(dlg->ShowModal(), mrOk);
  EXPECT_EQ(memo->Text(), "Mensagem");
  // caFree: released, freed by the next ProcessMessages.
  EXPECT_TRUE(ref);
  app->ProcessMessages();
  EXPECT_FALSE(ref);
}

TEST_F(DispatchTest, NestedModalWindowsWithQueuedDrivers) {
  auto* outer = CreateForm<TDialogo>(app.get(), "dlgExterno");
  auto* inner = CreateForm<TDialogo>(app.get(), "dlgInterno");
  outer->OnActivate = Note("activate outer");
  inner->OnActivate = Note("activate inner");
  inner->OnShow = Note("show inner");
  TModalResult inner_result = mrNone;
  outer->btnOk->OnClick = [&](TComponent*) {
    inner_result = inner->ShowModal();
    log.push_back("inner returned " + std::to_string(inner_result));
    outer->SetModalResult(mrOk);
  };
  Driver().ExpectModal("dlgExterno", [&](TCustomForm&) { Driver().Click(*outer->btnOk); });
  Driver().ExpectModal<TDialogo>("dlgInterno", [&](TDialogo& d) {
    Driver().TypeText(*d.edtValor, "Não");
    // The window behind the modal one takes no user action.
    EXPECT_DRIVER_FAILURE(Driver().Click(*outer->btnSair));
    Driver().Click(*d.btnOk);
  });
  EXPECT_EQ(outer->ShowModal(), mrOk);
  EXPECT_EQ(inner_result, mrOk);
  EXPECT_EQ(inner->edtValor->Text(), "Não");
  EXPECT_EQ(log, (std::vector<std::string>{"activate outer", "show inner", "activate inner",
                                           "activate outer", "inner returned 1"}));
  EXPECT_FALSE(outer->Visible());
  EXPECT_EQ(Screen().ActiveForm(), w);  // the window below gets the activation back
}

TEST_F(DispatchTest, FocusSetBehindAModalWindowLandsWhenItIsActiveAgain) {
  auto* dlg = CreateForm<TDialogo>(app.get(), "dlgMovimento");
  w->edtCodigo->OnExit = Note("exit edtCodigo");
  w->memObs->OnEnter = Note("enter memObs");
  Driver().ExpectModal("dlgMovimento", [&](TCustomForm&) {
    w->memObs->SetFocus();  // the window below is not active
    EXPECT_EQ(w->ActiveControl(), w->memObs);
    EXPECT_TRUE(w->edtCodigo->Focused());
    EXPECT_TRUE(dlg->edtValor->Focused());
    EXPECT_TRUE(log.empty());
    Driver().Click(*dlg->btnOk);
  });
  dlg->ShowModal();
  EXPECT_EQ(log, (std::vector<std::string>{"exit edtCodigo", "enter memObs"}));
  EXPECT_TRUE(w->memObs->Focused());
}

TEST_F(DispatchTest, ModalCloseRefusedKeepsItRunning) {
  auto* dlg = CreateForm<TDialogo>(app.get(), "dlgPergunta");
  int queries = 0;
  dlg->OnCloseQuery = [&](TComponent*, bool& can_close) { can_close = ++queries > 1; };
  Driver().ExpectModal("dlgPergunta", [&](TCustomForm& form) {
    Driver().Click(*dlg->btnSair);  // Close: mrCancel, refused by OnCloseQuery
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.ModalResult(), mrNone);
    Driver().Click(*dlg->btnSair);
    EXPECT_FALSE(form.Visible());
  });
  EXPECT_EQ(dlg->ShowModal(), mrCancel);

  // An exception in OnClose goes to the handler and the window stays open.
  dlg->OnCloseQuery = nullptr;
  bool fail = true;
  dlg->OnClose = [&](TComponent*, TCloseAction&) {
    if (fail) throw rtl::Exception("Falha ao fechar");
  };
  Driver().ExpectModal("dlgPergunta", [&](TCustomForm& form) {
    Driver().Click(*dlg->btnOk);
    EXPECT_TRUE(form.Visible());
    fail = false;
    Driver().Click(*dlg->btnOk);
  });
  EXPECT_EQ(dlg->ShowModal(), mrOk);
  EXPECT_EQ(log, (std::vector<std::string>{"error dlgPergunta: Falha ao fechar"}));
}

TEST_F(DispatchTest, UnexpectedModalFailsAtOnce) {
  auto* dlg = CreateForm<TDialogo>(app.get(), "dlgInesperado");
  EXPECT_DRIVER_FAILURE(dlg->ShowModal());
  EXPECT_FALSE(dlg->Visible());
  EXPECT_EQ(Screen().ActiveForm(), w);

  // A driver for another window, or one that leaves the window open, fails too.
  Driver().ExpectModal("dlgOutro", nullptr);
  EXPECT_DRIVER_FAILURE(dlg->ShowModal());
  Driver().ExpectModal("dlgInesperado", [](TCustomForm&) {});
  try {
    dlg->ShowModal();
    ADD_FAILURE() << "no failure";
  } catch (const ETestFailure& e) {
    EXPECT_STREQ(e.what(), "Modal window dlgInesperado (TDialogo) was left open by its driver");
  }
  Driver().TakeFailures();
  EXPECT_FALSE(dlg->Visible());
  // A failure inside an event is never swallowed by the application.
  w->btnGrava->OnClick = [&](TComponent*) { dlg->ShowModal(); };
  EXPECT_DRIVER_FAILURE(Driver().Click(*w->btnGrava));
  EXPECT_TRUE(log.empty());
}

TEST_F(DispatchTest, AFailureSwallowedByTheCodeStillFailsTheTest) {
  auto* dlg = CreateForm<TDialogo>(app.get(), "dlgEngolido");
  w->btnGrava->OnClick = [&](TComponent*) {
    try {
      dlg->ShowModal();
    } catch (...) {  // a guard that swallows every failure
    }
  };
  Driver().Click(*w->btnGrava);
  EXPECT_THROW(Driver().VerifyDone(), ETestFailure);
  EXPECT_NO_THROW(Driver().VerifyDone());  // reported once
}

TEST_F(DispatchTest, DialogLogAndQueuedAnswers) {
  app->OnException = nullptr;  // the default display: an error box
  w->btnGrava->OnClick = [&](TComponent*) {
    if (MessageDlg("Deseja excluir registro?", TMsgDlgType::mtConfirmation, mbYesNo) == mrYes)
      throw rtl::Exception("Registro não excluído");
  };
  Driver().Answer(mrYes, "excluir");
  Driver().Click(*w->btnGrava);
  EXPECT_EQ(app->MessageBox("Pronto", "Aviso", MB_OK | MB_ICONINFORMATION), IDOK);
  Driver().Answer(IDCANCEL);
  EXPECT_EQ(app->MessageBox("Gravar?", "Norva", MB_YESNOCANCEL | MB_ICONQUESTION), IDCANCEL);
  EXPECT_EQ(Driver().DialogLog(),
            "Confirmation \"Confirm\" \"Deseja excluir registro?\" [Yes No] -> 6\n"
            "Error \"Norva\" \"Registro não excluído.\" [OK] -> 1\n"
            "Information \"Aviso\" \"Pronto\" [OK] -> 1\n"
            "Confirmation \"Norva\" \"Gravar?\" [Yes No Cancel] -> 2\n");

  // A question without a queued answer, or an answer that is no button of it,
  // fails at once.
  EXPECT_DRIVER_FAILURE(MessageDlg("Sair?", TMsgDlgType::mtConfirmation, mbYesNo));
  Driver().Answer(mrOk);
  EXPECT_DRIVER_FAILURE(MessageDlg("Sair?", TMsgDlgType::mtConfirmation, mbYesNo));
  Driver().Answer(mrNo, "Gravar");
  EXPECT_DRIVER_FAILURE(MessageDlg("Sair?", TMsgDlgType::mtWarning, mbYesNo));
}

TEST_F(DispatchTest, SnapshotListsControlsInTabOrder) {
  w->edtNome->SetText("São \"Bento\"");
  w->memObs->SetText("Linha 1\r\nLinha 2");
  w->edtCodigo->SetEnabled(false);
  w->memObs->SetTabOrder(0);
  w->pnlTool->SetVisible(false);
  w->edtNome->SetReadOnly(true);
  w->edtNome->SetFocus();
  EXPECT_EQ(Snapshot(*w),
            "Form frmTeste \"Cadastro de Espécies\"\n"
            "  Panel pnlTool \"\" hidden\n"
            "    SpeedButton btnGrava \"&Grava\"\n"
            "  Panel pnlDados \"\"\n"
            "    Memo memObs \"Linha 1|Linha 2\"\n"
            "    Edit edtCodigo \"\" disabled\n"
            "    Edit edtNome \"São \"Bento\"\" read-only focused\n"
            "    Label lblNome \"Nome\"\n");

  // Only the active window marks its focus; a read-only edit stays marked
  // whatever else it is.
  auto* other = CreateForm<TTestWindow>(app.get(), log, "frmOutro");
  other->edtNome->SetReadOnly(true);
  other->edtNome->SetEnabled(false);
  other->Show();
  EXPECT_EQ(Snapshot(*w->edtNome), "Edit edtNome \"São \"Bento\"\" read-only\n");
  EXPECT_EQ(Snapshot(*other->pnlDados),
            "Panel pnlDados \"\"\n"
            "  Edit edtCodigo \"\" focused\n"
            "  Edit edtNome \"\" read-only disabled\n"
            "  Memo memObs \"\"\n"
            "  Label lblNome \"Nome\"\n");
}

}  // namespace
