/*
 * Runs the application side of the UI. The application owns a hidden main window and sends what
 * event calls raise to OnException or to an error box. ProcessMessages runs posted calls, then
 * frees released components. The screen keeps the list of forms and a stack of activated forms
 * whose top is the active one. ApplicationOf finds a component's application through its owners,
 * falling back to a default application created on first use.
 */
#include "ui/application.h"

#include <algorithm>

#include "ui/driver.h"

namespace ui {

TApplication::TApplication(std::string title) : title_(std::move(title)) {
  main_window_ = new TForm(this);
  // The hidden main window is taken off the screen's form list; Forms also skips it.
  Screen().Removed(main_window_);
}

TApplication::~TApplication() { BeginDestroy(); }

std::vector<TCustomForm*> TApplication::Forms() const {
  std::vector<TCustomForm*> result;
  for (TCustomForm* form : Screen().Forms())
    if (form != main_window_ && &ApplicationOf(form) == this) result.push_back(form);
  return result;
}

void TApplication::HandleException(TComponent* sender) {
  HandleException(sender, std::current_exception());
}

void TApplication::HandleException(TComponent* sender, std::exception_ptr error) {
  // An empty exception pointer is ignored.
  if (!error) return;
  auto report = [&](const rtl::Exception& e) {
    if (OnException)
      OnException(sender, e);
    else
      ShowException(e);
  };
  try {
    std::rethrow_exception(error);
  } catch (const ETestFailure&) {
    throw;
  } catch (const rtl::EAbort&) {
  } catch (const rtl::Exception& e) {
    report(e);
  } catch (const std::exception& e) {
    // Standard exceptions are reported through an rtl::Exception carrying their what() text.
    report(rtl::Exception(e.what()));
  } catch (...) {
    report(rtl::Exception("Unknown exception"));
  }
}

void TApplication::ShowException(const rtl::Exception& e) {
  std::string text = e.Message();
  // As the original: a period ends the message unless it ends in punctuation.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  MessageBox(text, title_, MB_OK | MB_ICONERROR);
}

void TApplication::Guard(TComponent* sender, const std::function<void()>& call) {
  try {
    // Everything is caught here. A test failure that HandleException rethrows from inside the
    // handler still leaves Guard.
    call();
  } catch (...) {
    HandleException(sender);
  }
}

void TApplication::ProcessMessages() {
  // As messages of a window: what a call raises goes to the handler.
  while (!posted_.empty()) {
    auto call = std::move(posted_.front());
    posted_.pop_front();
    Guard(this, call);
  }
  std::vector<TWeakRef<TComponent>> released;
  // Swapped out first, so components released while these are freed wait for the next call. A weak
  // reference that has gone null is skipped.
  released.swap(released_);
  for (auto& ref : released)
    if (TComponent* c = ref.get()) c->Free();
}

void TApplication::PostCall(std::function<void()> call) { posted_.push_back(std::move(call)); }

void TApplication::ReleaseLater(TComponent* component) { released_.emplace_back(component); }

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
  TDialogRecord record;
  // The icon sits in bits 4 to 7 and the buttons in bits 0 to 3. An unknown icon gives "Custom"
  // and unknown buttons give a single "OK". The driver's result is returned unchanged.
  switch (flags & 0xF0) {
    case MB_ICONERROR:
      record.kind = "Error";
      break;
    case MB_ICONQUESTION:
      record.kind = "Confirmation";
      break;
    case MB_ICONWARNING:
      record.kind = "Warning";
      break;
    case MB_ICONINFORMATION:
      record.kind = "Information";
      break;
    default:
      record.kind = "Custom";
      break;
  }
  record.caption = caption;
  record.text = text;
  switch (flags & 0x0F) {
    case MB_OKCANCEL:
      record.buttons = {"OK", "Cancel"};
      break;
    case MB_YESNOCANCEL:
      record.buttons = {"Yes", "No", "Cancel"};
      break;
    case MB_YESNO:
      record.buttons = {"Yes", "No"};
      break;
    default:
      record.buttons = {"OK"};
      break;
  }
  return Driver().ShowDialog(std::move(record));
}

TApplication& ApplicationOf(const TComponent* component) {
  // The walk starts at component itself and stops at the first TApplication in the owner chain.
  for (const TComponent* c = component; c; c = c->Owner())
    if (auto* app = dynamic_cast<const TApplication*>(c)) return *const_cast<TApplication*>(app);
  return DefaultApplication();
}

TApplication& DefaultApplication() {
  // Created on the first call and never deleted.
  static TApplication* app = new TApplication();
  return *app;
}

void RunEvent(TComponent* sender, const std::function<void()>& call) {
  ApplicationOf(sender).Guard(sender, call);
}

// ---- TScreen

TCustomForm* TScreen::ActiveForm() const {
  return active_stack_.empty() ? nullptr : active_stack_.back();
}

TWinControl* TScreen::ActiveControl() const {
  TCustomForm* form = ActiveForm();
  return form ? form->FocusedControl() : nullptr;
}

void TScreen::Added(TCustomForm* form) { forms_.push_back(form); }

void TScreen::Removed(TCustomForm* form, bool reactivate) {
  // Removing a form also takes it off the activation stack.
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  Deactivated(form, false, reactivate);
}

void TScreen::Activated(TCustomForm* form) {
  // Moves the form to the top, so it appears at most once on the stack.
  active_stack_.erase(std::remove(active_stack_.begin(), active_stack_.end(), form),
                      active_stack_.end());
  active_stack_.push_back(form);
}

void TScreen::Deactivated(TCustomForm* form, bool notify, bool reactivate) {
  auto it = std::find(active_stack_.begin(), active_stack_.end(), form);
  if (it == active_stack_.end()) return;
  // Only the top form gets Deactivate() and hands activation down. A form lower on the stack is
  // just dropped, though its active_ flag is cleared either way.
  const bool was_top = it + 1 == active_stack_.end();
  active_stack_.erase(it);
  if (was_top && notify) form->Deactivate();
  form->active_ = false;
  // The window below regains the activation.
  if (was_top && reactivate && !active_stack_.empty()) {
    TCustomForm* next = active_stack_.back();
    if (!next->Destroying() && next->Visible()) {
      // The next form is popped before Activate(). A destroying or hidden form stays on the stack
      // and is not activated.
      active_stack_.pop_back();
      next->Activate();
    }
  }
}

TScreen& Screen() {
  static TScreen* screen = new TScreen();
  return *screen;
}

TClipboard& Clipboard() {
  static TClipboard* clipboard = new TClipboard();
  return *clipboard;
}

}  // namespace ui
