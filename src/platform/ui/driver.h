#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/dialogs.h"
#include "ui/form.h"

// The test driver plays the user of headless windows: it answers modal
// windows and message boxes from queues a test filled beforehand, and
// performs user actions on controls. Anything unexpected fails at once with
// ETestFailure, which no application handler swallows: nothing ever waits.
namespace ui {

class ETestFailure : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class TTestDriver {
 public:
  using TModalPlay = std::function<void(TCustomForm& form)>;

  // The next modal window expected: `window` is its Name or class name ("" for
  // any); `play` acts in it and must leave it closed (ModalResult set, or a
  // click that closes it).
  void ExpectModal(std::string window, TModalPlay play);
  template <class T>
  void ExpectModal(std::string window, std::function<void(T& form)> play) {
    ExpectModal(std::move(window),
                [play = std::move(play)](TCustomForm& form) { play(*form.template As<T>()); });
  }
  int PendingModals() const { return static_cast<int>(modals_.size()); }
  // Plays a modal window shown with no queued driver (a script player that
  // reads its steps as the windows open); empty: such a window fails.
  void SetModalFallback(TModalPlay play) { fallback_ = std::move(play); }
  // The innermost modal window still open, or null.
  TCustomForm* InnermostModal() const;

  // The answer to the next message box (IDOK/mrOk 1, mrCancel 2, mrYes 6,
  // mrNo 7); with `text_contains`, the box's text must contain it. A box with
  // only an OK button needs no queued answer.
  void Answer(int result, std::string text_contains = "");
  int PendingAnswers() const { return static_cast<int>(answers_.size()); }

  // Every dialog shown since the last Reset, in order.
  const std::vector<TDialogRecord>& Dialogs() const { return dialogs_; }
  // The dialog log as text, one line per dialog:
  //   Error "Caption" "Text" [OK] -> 1
  std::string DialogLog() const;
  void ClearDialogs() { dialogs_.clear(); }

  // Clears the queues, the log and the failures.
  void Reset();
  // Fails when queued drivers or answers were not used, or when a failure was
  // raised since (also one that a catch-all guard of the code swallowed).
  void VerifyDone() const;
  // The failures raised since the last Reset or TakeFailures, and forgets them
  // (for tests that expect a failure).
  std::vector<std::string> TakeFailures();

  // ---- user actions (each needs the control showing and enabled; what escapes
  // an event goes to the owning application's handler)
  void Click(TControl& control);
  void DblClick(TControl& control);
  // Moves the focus to the control (exit and enter events).
  void Focus(TWinControl& control);
  // Focuses the control if needed, then types each character through the
  // key path (Enter, Esc, Backspace and Tab as key presses).
  void TypeText(TWinControl& control, const std::string& text);
  // A key with full dispatch on the control's window (the focus moves to the
  // control first when it is given).
  void PressKey(TWinControl& control, Word key, TShiftState shift = 0);
  void PressKey(TCustomForm& form, Word key, TShiftState shift = 0);
  void SelectItem(TControl& control, int index);
  void SelectItem(TControl& control, const std::string& text);
  void Check(TControl& control, bool checked = true);
  // Rows count from 0; Ctrl toggles the row's selection in a multi-select grid.
  void GridRowClick(TControl& grid, int row, TShiftState shift = 0);
  void GridTitleClick(TControl& grid, int column);
  // Clicks a menu item as the user would: it must be enabled and visible.
  void ClickMenu(class TMenuItem& item);

  // ---- used by the window layer
  void RunModal(TCustomForm& form);
  int ShowDialog(TDialogRecord record);
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  struct ModalStep {
    std::string window;
    TModalPlay play;
  };
  struct AnswerStep {
    int result;
    std::string text_contains;
  };
  void RequireUsable(const TControl& control, const char* action) const;
  // What follows each user action: the modal loop of the innermost modal
  // window closes it once its ModalResult is set.
  void AfterAction();
  void Run(TComponent& sender, const std::function<void()>& event);
  // Focus for a click on a windowed control; false when an exit event refused.
  bool FocusForClick(TControl& control);

  std::deque<ModalStep> modals_;
  TModalPlay fallback_;
  std::deque<AnswerStep> answers_;
  std::vector<TDialogRecord> dialogs_;
  mutable std::vector<std::string> failures_;
  struct Frame {
    TWeakRef<TCustomForm> form;
    bool closed;
  };
  std::vector<Frame> frames_;
};

TTestDriver& Driver();

}  // namespace ui
