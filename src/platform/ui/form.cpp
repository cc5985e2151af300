/*
 * Forms are top-level windows that track visibility, activation, modal runs and closing, and route
 * focus and keys among their own controls. Show makes the form visible (running OnShow) and then
 * activates it; Activate deactivates the screen's previous active form, tells the screen, and
 * hands the focus to the focus target or the first focusable control in tab order. Two non-owning
 * pointers are kept: active_control_ is the focus target and focused_ is the control whose enter
 * events ran last. FocusControl moves both with exit and enter events only while the form is
 * visible and active; otherwise it moves only the target. During ShowModal, Close only sets
 * mrCancel and the driver's modal loop does the closing through CloseModal.
 */
#include "ui/form.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/driver.h"
#include "ui/menus.h"

namespace ui {

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  // Calls the base setter explicitly, so the form's own SetVisible override, with its OnHide and
  // screen deactivation, does not run on a form still being built.
  TControl::SetVisible(false);
  Screen().Added(this);
}

TCustomForm::~TCustomForm() {
  BeginDestroy();
  Screen().Removed(this);
}

void TCustomForm::AfterConstruction() {
  // created_ makes OnCreate run at most once, even if AfterConstruction is called again.
  if (created_) return;
  created_ = true;
  try {
    if (OnCreate) OnCreate(this);
  } catch (...) {
    // The form frees itself before rethrowing, so a caller of CreateForm gets the exception and no
    // pointer to clean up.
    Free();
    throw;
  }
}

void TCustomForm::BeforeDestruction() {
  if (OnDestroy) OnDestroy(this);
  // While the owner is still known: a window freed on its own hands the
  // activation on; one freed with its whole application does not.
  Screen().Removed(this, !ApplicationOf(this).Destroying());
}

TApplication* TCustomForm::Application() const { return &ApplicationOf(this); }

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == TOperation::opRemove) {
    // Both pointers are non-owning, so they are cleared when their component goes away and never
    // dangle.
    if (component == active_control_) active_control_ = nullptr;
    if (component == focused_) focused_ = nullptr;
  }
}

bool TCustomForm::CanFocus() const { return Visible() && Enabled(); }

void TCustomForm::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  Activate();
}

void TCustomForm::SetVisible(bool visible) {
  // An unchanged state returns early, so OnShow and OnHide never fire twice in a row.
  if (visible == Visible()) return;
  if (visible) {
    // Visible already during OnShow, so that it may pick the focus target.
    TControl::SetVisible(true);
    if (OnShow) OnShow(this);
  } else {
    if (OnHide) OnHide(this);
    TControl::SetVisible(false);
    Screen().Deactivated(this);
  }
}

void TCustomForm::Show() {
  SetVisible(true);
  Activate();
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::Activate() {
  // Activating a hidden form does nothing, which is why Show sets the form visible before calling
  // Activate.
  if (active_ || !Visible()) return;
  TCustomForm* previous = Screen().ActiveForm();
  // The previous active form is deactivated first, so its OnDeactivate runs before this form's
  // OnActivate.
  if (previous && previous != this) previous->Deactivate();
  active_ = true;
  Screen().Activated(this);
  if (OnActivate) OnActivate(this);
  // With no focus target yet, the first focusable tab-stop control from the start of the tab order
  // becomes one; it stays null on a form with none.
  if (!active_control_) active_control_ = FindNextControl(nullptr, true, true);
  // The focus goes to the window's focus target, which may have changed while
  // the window was inactive; what an exit or enter event raises goes to the
  // application's handler.
  if (active_control_ && focused_ != active_control_ && active_control_->CanFocus()) {
    try {
      FocusControl(active_control_);
    } catch (...) {
      // An exception from an exit or enter event is reported rather than thrown, so activation
      // itself completes.
      ApplicationOf(this).HandleException(this);
    }
  }
}

void TCustomForm::Deactivate() {
  if (!active_) return;
  active_ = false;
  if (OnDeactivate) OnDeactivate(this);
}

TModalResult TCustomForm::ShowModal() {
  // Showing an already visible form modally, or re-entering ShowModal, is refused.
  if (Visible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  modal_ = true;
  modal_result_ = mrNone;
  // finish clears modal_ before hiding so a later Close takes the normal path; it runs on both the
  // normal and the exception exit.
  auto finish = [this] {
    modal_ = false;
    if (Visible()) Hide();
  };
  try {
    Show();
    // The loop ends with modal_result_ as set by SetModalResult, by Close (mrCancel) or cleared by
    // a refused CloseModal.
    Driver().RunModal(*this);
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return modal_result_;
}

bool TCustomForm::CloseQuery() {
  bool can_close = true;
  // A handler vetoes by setting can_close to false; with no handler the answer is true.
  if (OnCloseQuery) OnCloseQuery(this, can_close);
  return can_close;
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TCustomForm::Close() {
  // While modal, neither OnCloseQuery nor OnClose runs here; they run when the modal loop calls
  // CloseModal.
  if (modal_) {
    modal_result_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // caHide is the default, so an OnClose that leaves the action alone hides the form.
  TCloseAction action = TCloseAction::caHide;
  DoClose(action);
  switch (action) {
    case TCloseAction::caNone:
      return;
    case TCloseAction::caHide:
    // caMinimize is handled the same as caHide.
    case TCloseAction::caMinimize:
      Hide();
      break;
    case TCloseAction::caFree:
      Hide();
      // Release only queues the free, so this object is still valid for the main-form check below.
      Release();
      break;
  }
  TApplication& app = ApplicationOf(this);
  // Closing the main form with any action other than caNone ends the application.
  if (app.MainForm() == this) app.Terminate();
}

bool TCustomForm::CloseModal() {
  try {
    // Starting at caNone makes a vetoed CloseQuery count as no close, and OnClose is then skipped.
    TCloseAction action = TCloseAction::caNone;
    if (CloseQuery()) {
      action = TCloseAction::caHide;
      DoClose(action);
    }
    if (action == TCloseAction::caNone) {
      // A refused close clears the modal result and reports false.
      modal_result_ = mrNone;
      return false;
    }
    // For caHide and caMinimize nothing is done here; ShowModal's finish hides the form.
    if (action == TCloseAction::caFree) Release();
    return true;
  } catch (...) {
    // An exception in either event counts as a refused close and goes to the application's
    // handler.
    modal_result_ = mrNone;
    ApplicationOf(this).HandleException(this);
    return false;
  }
}

void TCustomForm::Release() {
  // The flag queues the form for freeing once, even if Close with caFree or Release runs again
  // before it is freed.
  if (release_posted_) return;
  release_posted_ = true;
  ApplicationOf(this).ReleaseLater(this);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  // The control must be a descendant of this form, not the form itself.
  if (control && (control == this || control->ParentForm() != this))
    throw EInvalidOperation("Invalid active control");
  // Only a visible form checks CanFocus; on a hidden form any descendant may become the focus
  // target.
  if (control && Visible() && !control->CanFocus())
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  FocusControl(control);
}

void TCustomForm::FocusControl(TWinControl* target) {
  // Re-selecting the focused control runs no events and only makes it the focus target again.
  if (target == focused_) {
    active_control_ = target;
    return;
  }
  if (!Visible() || !active_) {
    // Only the focus target of a window that is not active.
    active_control_ = target;
    return;
  }
  TWinControl* old = focused_;
  // Exit events from the old control up to the first parent that also holds
  // the new one; an exception leaves the focus where it was.
  for (TWinControl* c = old; c && c != this && !(target && IsInside(target, c)); c = c->Parent())
    c->DoExit();
  // Both pointers change before any enter event, so an exception in DoEnter leaves the focus
  // already moved.
  focused_ = target;
  active_control_ = target;
  if (!target) return;
  std::vector<TWinControl*> path;
  // The path stops at the first parent that also holds the old control; in the panel example only
  // the button is collected.
  for (TWinControl* c = target; c && c != this && !(old && IsInside(old, c)); c = c->Parent())
    path.push_back(c);
  // Enter events run from the outermost collected parent down to the target.
  for (auto it = path.rbegin(); it != path.rend(); ++it) (*it)->DoEnter();
}

void TCustomForm::ForgetFocus(const TControl* control) {
  // The removed control, or one of its children, held the focus; the pointers are dropped with no
  // exit event.
  if (focused_ && IsInside(focused_, control)) focused_ = nullptr;
  if (active_control_ && IsInside(active_control_, control)) active_control_ = nullptr;
}

TWinControl* TCustomForm::FindNextControl(TWinControl* current, bool forward,
                                          bool check_tab_stop) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int n = static_cast<int>(list.size());
  auto found = std::find(list.begin(), list.end(), current);
  // When current is null or not in the list, start is -1 going forward or n going back, so the
  // first step lands on index 0 or n-1.
  int start = found == list.end() ? (forward ? -1 : n) : static_cast<int>(found - list.begin());
  for (int step = 1; step <= n; ++step) {
    int i = forward ? start + step : start - step;
    // The double modulo keeps negative indexes in range: with n = 3 and start 0 going back, i = -1
    // becomes 2.
    i = ((i % n) + n) % n;
    TWinControl* c = list[static_cast<size_t>(i)];
    // Reaching current again stops the search, so current itself is never returned; otherwise all
    // n entries are tried once.
    if (c == current) break;
    if ((!check_tab_stop || c->TabStop()) && c->CanFocus()) return c;
  }
  return nullptr;
}

void TCustomForm::SelectNext(TWinControl* current, bool forward, bool check_tab_stop) {
  if (TWinControl* next = FindNextControl(current, forward, check_tab_stop)) next->SetFocus();
}

bool TCustomForm::DispatchKeyDown(Word key, TShiftState shift) {
  // Keys go to the focused control, or to the form itself when nothing holds the focus.
  TWinControl* target = focused_ ? focused_ : this;
  for (TControl* c = target; c; c = c->Parent()) {
    // The first popup menu, from the focused control up to the form, that has an item with this
    // shortcut clicks it and takes the key.
    if (TPopupMenu* menu = c->PopupMenu(); menu && menu->IsShortCut(key, shift)) return true;
    // The walk stops at the form, so menus of any parent above it are not consulted.
    if (c == this) break;
  }
  // With KeyPreview the form's OnKeyDown sees the key first; it is skipped when the target is the
  // form, so the handler does not run twice.
  if (key_preview_ && target != this && OnKeyDown) {
    OnKeyDown(this, key, shift);
    // A handler that sets the key to 0 ends the handling; the result stays false, since no menu
    // took the key.
    if (!key) return false;
  }
  if (target->OnKeyDown) {
    target->OnKeyDown(target, key, shift);
    if (!key) return false;
  }
  if (target->KeyDownNative(key, shift)) return false;
  // When the control does not claim the key, the form's own native handling gets it, so Alt+F4
  // works from any control.
  if (target != this) KeyDownNative(key, shift);
  return false;
}

void TCustomForm::DispatchKeyPress(char32_t key) {
  TWinControl* target = focused_ ? focused_ : this;
  if (key_preview_ && target != this && OnKeyPress) {
    OnKeyPress(this, key);
    if (!key) return;
  }
  if (target->OnKeyPress) {
    target->OnKeyPress(target, key);
    if (!key) return;
  }
  target->KeyPressNative(key);
}

bool TCustomForm::KeyDownNative(Word& key, TShiftState shift) {
  // Only Alt alone counts: Alt+Shift+F4 gives a different shift state and falls through to the
  // base handling.
  if (key == VK_F4 && shift == ssAlt) {
    Close();
    return true;
  }
  return TWinControl::KeyDownNative(key, shift);
}

}  // namespace ui
