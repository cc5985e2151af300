/*
 * Implements the headless test driver. Each user action checks that the control is usable, moves
 * the focus if needed, runs the event, then lets AfterAction close the innermost modal window once
 * its ModalResult is set. RunModal pairs each modal window with the next queued ModalStep, or the
 * fallback, and keeps a stack of frames holding weak form references, so it can detect a window
 * left open or freed. ShowDialog answers message boxes from the answer queue and logs every
 * dialog. Every mismatch goes through Fail, which records the message before throwing, so
 * VerifyDone still reports it even if a catch-all swallowed the exception.
 */
#include "ui/driver.h"

#include <algorithm>

#include "rtl/text.h"
#include "ui/application.h"
#include "ui/menus.h"

namespace ui {

namespace {

std::string Describe(const TComponent& c) {
  std::string text = c.ClassName();
  // Example: a form named "MainForm" of class "TMainForm" reads "MainForm (TMainForm)". An unnamed
  // component reads as its class name alone.
  if (!c.Name().empty()) text = c.Name() + " (" + text + ")";
  return text;
}

int ButtonResult(const std::string& button) {
  static const std::pair<const char*, int> kResults[] = {
      {"OK", mrOk},         {"Cancel", mrCancel}, {"Abort", mrAbort}, {"Retry", mrRetry},
      {"Ignore", mrIgnore}, {"Yes", mrYes},       {"No", mrNo},
  };
  for (const auto& [text, result] : kResults)
    if (button == text) return result;
  // An unknown caption maps to 0, which matches no queued answer.
  return 0;
}

std::string DialogLine(const TDialogRecord& d) {
  std::string line = d.kind + " \"" + d.caption + "\" \"" + d.text + "\" [";
  for (size_t i = 0; i < d.buttons.size(); ++i) line += (i ? " " : "") + d.buttons[i];
  // Example: kind Error, caption "Error", text "Bad", buttons OK and Cancel, result 1 gives `Error
  // "Error" "Bad" [OK Cancel] -> 1`.
  return line + "] -> " + std::to_string(d.result);
}

// The character a key gives when nothing took it as a shortcut.
char32_t KeyChar(Word key, TShiftState shift) {
  // With Ctrl or Alt held, a key that no shortcut took yields no character.
  if (shift & (ssCtrl | ssAlt)) return 0;
  switch (key) {
    case VK_RETURN:
      return U'\r';
    case VK_ESCAPE:
      return 27;
    case VK_BACK:
      return 8;
    case VK_SPACE:
      return U' ';
    default:
      break;
  }
  // Letter keys yield lowercase unless Shift is held. For example, key 'A' alone gives 'a', and
  // with ssShift gives 'A'.
  if (key >= 'A' && key <= 'Z') return (shift & ssShift) ? key : key - 'A' + 'a';
  if (key >= '0' && key <= '9') return key;
  return 0;
}

}  // namespace

TTestDriver& Driver() {
  // Created on first use and never deleted, so the same instance serves every test.
  static TTestDriver* driver = new TTestDriver();
  return *driver;
}

void TTestDriver::ExpectModal(std::string window, TModalPlay play) {
  modals_.push_back({std::move(window), std::move(play)});
}

void TTestDriver::Answer(int result, std::string text_contains) {
  answers_.push_back({result, std::move(text_contains)});
}

std::string TTestDriver::DialogLog() const {
  std::string log;
  for (const auto& d : dialogs_) log += DialogLine(d) + "\n";
  return log;
}

void TTestDriver::Reset() {
  modals_.clear();
  answers_.clear();
  dialogs_.clear();
  failures_.clear();
}

std::vector<std::string> TTestDriver::TakeFailures() {
  std::vector<std::string> taken;
  taken.swap(failures_);
  return taken;
}

void TTestDriver::VerifyDone() const {
  if (!failures_.empty()) {
    const std::string first = failures_.front();
    const size_t count = failures_.size();
    // The failures are cleared before throwing, so a second VerifyDone does not report the same
    // failures again.
    failures_.clear();
    throw ETestFailure(std::to_string(count) +
                       " failure(s) of the test driver, the first: " + first);
  }
  if (!modals_.empty())
    Fail(std::to_string(modals_.size()) + " queued modal driver(s) unused, next for \"" +
         modals_.front().window + "\"");
  if (!answers_.empty()) Fail(std::to_string(answers_.size()) + " queued dialog answer(s) unused");
}

void TTestDriver::Fail(const std::string& message) const {
  failures_.push_back(message);
  throw ETestFailure(message);
}

void TTestDriver::RunModal(TCustomForm& form) {
  // The Pop guard removes this frame on every exit, including when Fail throws partway through.
  frames_.push_back({&form, false});
  struct Pop {
    std::vector<Frame>& frames;
    ~Pop() { frames.pop_back(); }
  } pop{frames_};
  if (modals_.empty() && !fallback_)
    Fail("Unexpected modal window " + Describe(form) + ": no driver queued");
  ModalStep step;
  if (modals_.empty()) {
    step.play = fallback_;
  } else {
    step = std::move(modals_.front());
    modals_.pop_front();
  }
  // An empty expected name accepts any window; otherwise it must match the form's Name or its
  // ClassName.
  if (!step.window.empty() && step.window != form.Name() && step.window != form.ClassName())
    Fail("Expected modal window \"" + step.window + "\", got " + Describe(form));
  const std::string described = Describe(form);
  // Runs once before the play, in case the form set its ModalResult while it was shown; a window
  // already closed is then not played.
  AfterAction();
  if (!frames_.back().closed && step.play) {
    step.play(form);
    AfterAction();
  }
  // The frame holds a weak reference, so a form destroyed during the play reads as null here.
  if (!frames_.back().form) Fail("Modal window " + described + " was freed while it ran");
  if (!frames_.back().closed) Fail("Modal window " + described + " was left open by its driver");
}

TCustomForm* TTestDriver::InnermostModal() const {
  if (frames_.empty() || frames_.back().closed) return nullptr;
  return frames_.back().form.get();
}

void TTestDriver::AfterAction() {
  if (frames_.empty()) return;
  Frame& top = frames_.back();
  TCustomForm* form = top.form.get();
  if (!form || top.closed || form->ModalResult() == mrNone) return;
  if (form->CloseModal()) {
    top.closed = true;
    form->Hide();
  }
}

int TTestDriver::ShowDialog(TDialogRecord record) {
  if (!answers_.empty()) {
    AnswerStep answer = answers_.front();
    answers_.pop_front();
    record.result = answer.result;
    // The dialog is logged before the checks, so a failing box still appears in Dialogs() and
    // DialogLog().
    dialogs_.push_back(record);
    if (!answer.text_contains.empty() &&
        record.text.find(answer.text_contains) == std::string::npos)
      Fail("Expected a dialog with \"" + answer.text_contains + "\", got: " + DialogLine(record));
    // The queued result must belong to one of the box's buttons through ButtonResult. For example,
    // mrYes on an OK/Cancel box fails.
    bool is_button =
        std::any_of(record.buttons.begin(), record.buttons.end(),
                    [&](const std::string& b) { return ButtonResult(b) == answer.result; });
    if (!is_button)
      Fail("Answer " + std::to_string(answer.result) +
           " is not a button of: " + DialogLine(record));
    return answer.result;
  }
  // A box whose only button is OK answers itself with mrOk without using the queue.
  if (record.buttons.size() == 1 && record.buttons[0] == "OK") {
    record.result = mrOk;
    dialogs_.push_back(record);
    return mrOk;
  }
  dialogs_.push_back(record);
  // Fail never returns, so this path needs no return value.
  Fail("Unexpected dialog (no answer queued): " + DialogLine(record));
}

void TTestDriver::RequireUsable(const TControl& control, const char* action) const {
  if (!control.Showing())
    Fail(std::string("Cannot ") + action + " " + Describe(control) + ": not showing");
  if (!control.EnabledChain())
    Fail(std::string("Cannot ") + action + " " + Describe(control) + ": disabled");
  if (!frames_.empty()) {
    TCustomForm* top = frames_.back().form.get();
    // While a modal frame is on the stack, only controls on its form can be used.
    if (top && control.ParentForm() != top)
      Fail(std::string("Cannot ") + action + " " + Describe(control) + ": modal window " +
           Describe(*top) + " is in front");
  }
}

void TTestDriver::Run(TComponent& sender, const std::function<void()>& event) {
  RunEvent(&sender, event);
  AfterAction();
}

bool TTestDriver::FocusForClick(TControl& control) {
  auto* win = dynamic_cast<TWinControl*>(&control);
  // Only tab-stop windowed controls that are not forms and not yet focused take the focus before a
  // click. All other controls report success without any focus event.
  if (!win || !win->TabStop() || win->Focused() || dynamic_cast<TCustomForm*>(win)) return true;
  Run(*win, [&] { win->SetFocus(); });
  // Returns false when an exit event kept the focus elsewhere; the caller then drops the click.
  return win->Focused();
}

void TTestDriver::Click(TControl& control) {
  RequireUsable(control, "click");
  if (!FocusForClick(control)) return;
  Run(control, [&] { control.UserClick(); });
}

void TTestDriver::DblClick(TControl& control) {
  RequireUsable(control, "double-click");
  if (!FocusForClick(control)) return;
  Run(control, [&] { control.UserClick(); });
  // The first click may have closed or hidden the control; the double-click event runs only if it
  // is still showing.
  if (!control.Showing()) return;
  Run(control, [&] { control.DblClick(); });
}

void TTestDriver::Focus(TWinControl& control) {
  RequireUsable(control, "focus");
  if (!control.CanFocus()) Fail("Cannot focus " + Describe(control));
  Run(control, [&] { control.SetFocus(); });
}

void TTestDriver::TypeText(TWinControl& control, const std::string& text) {
  RequireUsable(control, "type into");
  if (!control.Focused()) {
    Focus(control);
    // Focus can run without throwing yet leave the focus elsewhere, for example when an exit event
    // refuses; typing then stops silently.
    if (!control.Focused()) return;
  }
  TCustomForm* form = control.ParentForm();
  const std::u32string points = rtl::ToCodePoints(text);
  for (size_t i = 0; i < points.size(); ++i) {
    char32_t ch = points[i];
    // An earlier character, such as Enter, may have closed the form; typing into a hidden form
    // fails.
    if (!form->Visible()) Fail("Typing into " + Describe(*form) + " after it closed");
    Word key = 0;
    if (ch == U'\r' || ch == U'\n') {
      // CR followed by LF counts as one Enter. For example, "a\r\nb" sends 'a', Enter, 'b'.
      if (ch == U'\r' && i + 1 < points.size() && points[i + 1] == U'\n') ++i;
      key = VK_RETURN;
    } else if (ch == U'\t') {
      key = VK_TAB;
    } else if (ch == 8) {
      key = VK_BACK;
    } else if (ch == 27) {
      key = VK_ESCAPE;
    }
    if (key) {
      PressKey(*form, key);
    } else {
      Run(*form, [&] { form->DispatchKeyPress(ch); });
    }
  }
}

void TTestDriver::PressKey(TWinControl& control, Word key, TShiftState shift) {
  // A form is handled directly by the form overload, with no focus move.
  if (auto* form = dynamic_cast<TCustomForm*>(&control)) return PressKey(*form, key, shift);
  RequireUsable(control, "press a key in");
  if (!control.Focused()) {
    Focus(control);
    if (!control.Focused()) return;
  }
  PressKey(*control.ParentForm(), key, shift);
}

void TTestDriver::PressKey(TCustomForm& form, Word key, TShiftState shift) {
  RequireUsable(form, "press a key in");
  Run(form, [&] {
    // The key first goes through key-down dispatch; only a key that was not taken turns into a
    // character through KeyChar.
    if (form.DispatchKeyDown(key, shift)) return;
    if (char32_t ch = KeyChar(key, shift)) form.DispatchKeyPress(ch);
  });
}

void TTestDriver::SelectItem(TControl& control, int index) {
  RequireUsable(control, "select an item in");
  if (!FocusForClick(control)) return;
  Run(control, [&] {
    if (!control.UserSelectItem(index))
      Fail("Cannot select item " + std::to_string(index) + " in " + Describe(control));
  });
}

void TTestDriver::SelectItem(TControl& control, const std::string& text) {
  RequireUsable(control, "select an item in");
  if (!FocusForClick(control)) return;
  Run(control, [&] {
    if (!control.UserSelectText(text)) Fail("No item \"" + text + "\" in " + Describe(control));
  });
}

void TTestDriver::Check(TControl& control, bool checked) {
  RequireUsable(control, "check");
  if (!FocusForClick(control)) return;
  Run(control, [&] {
    if (!control.UserCheck(checked)) Fail("Cannot check " + Describe(control));
  });
}

void TTestDriver::GridRowClick(TControl& grid, int row, TShiftState shift) {
  RequireUsable(grid, "click a row of");
  if (!FocusForClick(grid)) return;
  Run(grid, [&] {
    if (!grid.UserClickRow(row, shift))
      Fail("Cannot click row " + std::to_string(row) + " of " + Describe(grid));
  });
}

void TTestDriver::GridTitleClick(TControl& grid, int column) {
  RequireUsable(grid, "click a title of");
  Run(grid, [&] {
    if (!grid.UserTitleClick(column))
      Fail("Cannot click title " + std::to_string(column) + " of " + Describe(grid));
  });
}

void TTestDriver::ClickMenu(TMenuItem& item) {
  // Checks the item and each ancestor that still has a parent, so the topmost item itself is not
  // checked.
  for (TMenuItem* i = &item; i && i->Parent(); i = i->Parent())
    if (!i->Enabled() || !i->Visible())
      Fail("Cannot click menu item " + Describe(item) + ": disabled or hidden");
  Run(item, [&] { item.Click(); });
}

}  // namespace ui
