#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "ui/form.h"

// Application objects and the screen. The library and the host each have
// their own application; windows belong to the application that owns them.
namespace ui {

using TExceptionEvent = std::function<void(TComponent* sender, const rtl::Exception& e)>;

// MessageBox flags and results, with the original's values.
constexpr int MB_OK = 0x00;
constexpr int MB_OKCANCEL = 0x01;
constexpr int MB_YESNOCANCEL = 0x03;
constexpr int MB_YESNO = 0x04;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class TApplication : public TComponent {
  UI_COMPONENT(TApplication, TComponent)

 public:
  explicit TApplication(std::string title = "");
  ~TApplication() override;

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

  // The hidden main window, parent of every window of the application.
  TCustomForm* MainWindow() const { return main_window_; }
  // The first window shown as main form, if any.
  TCustomForm* MainForm() const { return main_form_; }
  void SetMainForm(TCustomForm* form) { main_form_ = form; }
  // Every window owned by this application (directly or further down), in
  // creation order, the hidden main window excluded.
  std::vector<TCustomForm*> Forms() const;

  TExceptionEvent OnException;
  // Reports the exception being handled (call inside a catch block): EAbort
  // passes silently; otherwise OnException when set, else ShowException.
  // Failures of the test driver are never swallowed: they propagate.
  void HandleException(TComponent* sender);
  void HandleException(TComponent* sender, std::exception_ptr error);
  // The default display: an error box with the message.
  void ShowException(const rtl::Exception& e);

  // Runs `call` and reports what escapes it through HandleException.
  void Guard(TComponent* sender, const std::function<void()>& call);

  // Runs calls posted since (what one raises goes to HandleException), then
  // frees windows released since.
  void ProcessMessages();
  void PostCall(std::function<void()> call);
  void ReleaseLater(TComponent* component);
  int PendingMessages() const { return static_cast<int>(posted_.size() + released_.size()); }

  // A message box; returns IDOK, IDCANCEL, IDYES or IDNO.
  int MessageBox(const std::string& text, const std::string& caption, int flags);

  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

 private:
  std::string title_;
  TCustomForm* main_window_ = nullptr;
  TCustomForm* main_form_ = nullptr;
  std::deque<std::function<void()>> posted_;
  std::vector<TWeakRef<TComponent>> released_;
  bool terminated_ = false;
};

// The application a component belongs to (up its owner chain); the default
// application of the process when none.
TApplication& ApplicationOf(const TComponent* component);
TApplication& DefaultApplication();

// Runs `call` as an event of `sender`: what escapes goes to the handler of the
// sender's application.
void RunEvent(TComponent* sender, const std::function<void()>& call);

class TScreen {
 public:
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor) { cursor_ = cursor; }
  // The window holding the activation, or null.
  TCustomForm* ActiveForm() const;
  // Every existing window, in creation order.
  const std::vector<TCustomForm*>& Forms() const { return forms_; }
  int FormCount() const { return static_cast<int>(forms_.size()); }
  // The control holding the focus in the active window.
  TWinControl* ActiveControl() const;

 private:
  friend class TCustomForm;
  friend class TApplication;
  void Added(TCustomForm* form);
  // A window goes; unless its application goes too, the window below regains
  // the activation.
  void Removed(TCustomForm* form, bool reactivate = false);
  void Activated(TCustomForm* form);
  // A window hides (notify: its OnDeactivate runs) or goes; the window below
  // regains the activation when `reactivate`.
  void Deactivated(TCustomForm* form, bool notify = true, bool reactivate = true);

  TCursor cursor_ = crDefault;
  std::vector<TCustomForm*> forms_;
  // Activation order, most recent last.
  std::vector<TCustomForm*> active_stack_;
};

TScreen& Screen();

// The clipboard's text.
class TClipboard {
 public:
  const std::string& AsText() const { return text_; }
  void SetAsText(std::string text) { text_ = std::move(text); }
  void Clear() { text_.clear(); }
  bool HasText() const { return !text_.empty(); }

 private:
  std::string text_;
};

TClipboard& Clipboard();

}  // namespace ui
