#pragma once

#include <functional>
#include <string>

#include "ui/control.h"

// Windows (forms): show, modal show, activation, closing, focus and the
// keyboard path of their controls.
namespace ui {

class TApplication;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

using TCloseEvent = std::function<void(TComponent* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TComponent* sender, bool& can_close)>;

class TCustomForm : public TWinControl {
  UI_COMPONENT(TCustomForm, TWinControl)

 public:
  // A form owned (directly or further up) by an application belongs to it.
  explicit TCustomForm(TComponent* owner = nullptr);
  ~TCustomForm() override;

  // Runs OnCreate; CreateForm calls it once the form is built. An exception
  // there frees the form and propagates.
  void AfterConstruction();

  TApplication* Application() const;

  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle style) { border_style_ = style; }
  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool value) { key_preview_ = value; }

  // The window is shown (Visible) and has not been hidden since.
  void SetVisible(bool visible) override;
  // Shows the window and activates it: OnShow, OnActivate, then the focus
  // goes to ActiveControl or the first focusable control in tab order.
  void Show();
  void Hide();
  // Shows the window modally and returns its modal result. Headless: the
  // queued test driver plays the user (see ui/driver.h).
  TModalResult ShowModal();
  bool Modal() const { return modal_; }
  // Asks OnCloseQuery, then OnClose(action): caHide hides, caFree releases,
  // caNone keeps the window. A modal window only gets mrCancel; its modal
  // loop closes it.
  void Close();
  // Frees the window on the owning application's next ProcessMessages.
  void Release();
  bool CloseQuery();

  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult result) { modal_result_ = result; }

  // The active (activated and not since deactivated) window.
  bool Active() const { return active_; }

  // The control holding the focus in this window. Setting it on an active
  // window moves the focus with exit and enter events; setting none removes
  // the focus (the focused control's exit runs). On a window that is not
  // active it only sets the focus target, which takes the focus when the
  // window is activated again (after a modal window above it closes).
  TWinControl* ActiveControl() const { return active_control_; }
  void SetActiveControl(TWinControl* control);
  // The control whose enter events ran last and whose exit has not run yet.
  TWinControl* FocusedControl() const { return focused_; }
  // Focus to the next (or previous) focusable control after `current` in tab
  // order, wrapping around.
  void SelectNext(TWinControl* current, bool forward = true, bool check_tab_stop = true);
  // The next focusable control in tab order after `current` (null: from the
  // start), or null.
  TWinControl* FindNextControl(TWinControl* current, bool forward, bool check_tab_stop) const;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnDestroy;

  // The keyboard path, in the original's order. A key-down looks for a
  // shortcut in the popup menus of the focused control and each parent up to
  // the window, then goes to the window's OnKeyDown (KeyPreview), the
  // control's OnKeyDown and its native handling. A character goes to the
  // window's OnKeyPress (KeyPreview), the control's OnKeyPress, then native
  // handling. DispatchKeyDown returns true when a menu shortcut took the key;
  // otherwise the key's character (if any) follows, even when a handler set
  // the key to 0, as in the original.
  bool DispatchKeyDown(Word key, TShiftState shift);
  void DispatchKeyPress(char32_t key);
  // Used by the modal loop: the window's modal result is set and closing is
  // asked (OnCloseQuery, OnClose); true when the window closed.
  bool CloseModal();

  std::string SnapshotKind() const override { return "Form"; }
  bool CanFocus() const override;
  // Activates the window (it must be visible and enabled).
  void SetFocus() override;

 protected:
  void BeforeDestruction() override;
  void Notification(TComponent* component, TOperation operation) override;
  bool KeyDownNative(Word& key, TShiftState shift) override;

 private:
  friend class TControl;
  friend class TWinControl;
  friend class TScreen;
  void Activate();
  void Deactivate();
  void DoClose(TCloseAction& action);
  // Moves the focus; an exception in an exit event leaves it in place.
  void FocusControl(TWinControl* control);
  // A control leaves the window: the focus it held goes without events.
  void ForgetFocus(const TControl* control);

  TBorderStyle border_style_ = TBorderStyle::bsSizeable;
  bool key_preview_ = false;
  bool modal_ = false;
  bool active_ = false;
  bool created_ = false;
  bool release_posted_ = false;
  TModalResult modal_result_ = mrNone;
  TWinControl* active_control_ = nullptr;
  TWinControl* focused_ = nullptr;
};

class TForm : public TCustomForm {
  UI_COMPONENT(TForm, TCustomForm)

 public:
  using TCustomForm::TCustomForm;
};

// Creates a window of class T (constructor arguments after the owner), then
// runs its OnCreate.
template <class T, class... Args>
T* CreateForm(TComponent* owner, Args&&... args) {
  T* form = new T(owner, std::forward<Args>(args)...);
  form->AfterConstruction();
  return form;
}

}  // namespace ui
