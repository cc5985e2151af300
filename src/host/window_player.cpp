/*
 * Plays a window script against the windows an entry point opens, using the window layer's test
 * driver. Run calls the entry point; whenever that call shows a modal window, the driver's modal
 * fallback enters PlayModal, which plays lines until the window is no longer innermost, and Run
 * then plays the remaining lines. Each line is split into words, checked against the verb table
 * and run on a Scene that finds the front window and the named component only when the verb asks.
 * After each line, Flush writes new dialogs and the windows opened and closed, using dialogs_seen_
 * and shown_. Failures become EWindowScript tagged with the script line.
 */
#include "host/window_player.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <ostream>
#include <system_error>

#include "db/database.h"
#include "db/query.h"
#include "grid/grid.h"
#include "report/report.h"
#include "rtl/text.h"
#include "ui/application.h"
#include "ui/driver.h"
#include "ui/menus.h"
#include "ui/snapshot.h"
#include "ui/stdctrls.h"

namespace host {

namespace {

std::string WindowName(const ui::TCustomForm& form) {
  // A form with an empty Name is written under its class name, so its open and close lines still
  // name something.
  return form.Name().empty() ? std::string(form.ClassName()) : form.Name();
}

// A row (counted from 1) or a column (counted from 0) of a script line: a
// number from `first` to the largest int.
int ParseNumber(const std::string& word, int first, const char* what) {
  int value = 0;
  const char* begin = word.data();
  const char* end = begin + word.size();
  // std::from_chars accepts no '+' sign, so the sign is skipped here. "+-3" keeps its '+' and
  // fails as not a number, and so does a lone "+".
  if (word.size() > 1 && word[0] == '+' && word[1] != '-') ++begin;  // "+3" is 3
  const auto [stop, error] = std::from_chars(begin, end, value);
  // Trailing characters fail the syntax check before the range check: "3x" stops at 'x' and is
  // "not a number".
  if (error == std::errc::invalid_argument || stop != end)
    throw rtl::Exception("not a number: " + word);
  // A row of "0" gives "row 0 is out of range: rows count from 1 to" the largest int. A value that
  // does not fit in an int fails the same way.
  if (error == std::errc::result_out_of_range || value < first)
    throw rtl::Exception(std::string(what) + " " + word + " is out of range: " + what +
                         "s count from " + std::to_string(first) + " to " +
                         std::to_string(std::numeric_limits<int>::max()));
  return value;
}

// Rows count from 1 for the script, and the callers subtract 1 before handing a row to the driver.
// Columns go to the driver unchanged.
int ParseRow(const std::string& word) { return ParseNumber(word, 1, "row"); }
int ParseColumn(const std::string& word) { return ParseNumber(word, 0, "column"); }

// The memo in which the error window shows its message; none for any other
// window.
ui::TCustomMemo* ErrorWindowMemo(ui::TCustomForm& form) {
  // Only a form named F_Erro qualifies, and only when its Memo1 is a memo; otherwise the result is
  // null.
  if (WindowName(form) != "F_Erro") return nullptr;
  return dynamic_cast<ui::TCustomMemo*>(form.FindComponent("Memo1"));
}

// The error window's message on one line.
std::string ErrorMessageText(const ui::TCustomMemo& memo) {
  // Carriage returns are dropped and line feeds become spaces, so "a\r\nb" reads "a b".
  return rtl::ReplaceAll(rtl::ReplaceAll(memo.Text(), "\r", ""), "\n", " ");
}

// Why a line failed and, while the error window is open, the message it
// shows: the error that led there, which the user would read.
std::string LineFailure(const std::string& why) {
  // Only a visible error window counts, and the first one in Screen's form list supplies the
  // message.
  for (ui::TCustomForm* form : ui::Screen().Forms())
    if (ui::TCustomMemo* memo = form->Visible() ? ErrorWindowMemo(*form) : nullptr)
      return why + "; the error window shows: " + ErrorMessageText(*memo);
  return why;
}

int AnswerResult(const std::string& word) {
  // Matching is exact and case-sensitive, so "yes" is rejected as not an answer.
  static const std::pair<const char*, int> kAnswers[] = {
      {"Yes", ui::mrYes}, {"No", ui::mrNo}, {"Cancel", ui::mrCancel}, {"OK", ui::mrOk}};
  for (const auto& [text, result] : kAnswers)
    if (word == text) return result;
  throw rtl::Exception("not an answer: " + word);
}

// What a line acts on: the player's output and the front window (the
// innermost modal one, else the active one), found when a verb needs it.
class Scene {
 public:
  explicit Scene(std::ostream& out) : out_(out) {}

  std::ostream& Out() { return out_; }

  ui::TCustomForm& Front() {
    // An open modal window takes precedence over the active form. With neither, the line fails
    // with "no window is open".
    ui::TCustomForm* front = ui::Driver().InnermostModal();
    if (!front) front = ui::Screen().ActiveForm();
    if (!front) throw rtl::Exception("no window is open");
    return *front;
  }
  ui::TComponent& Component(const std::string& name) {
    ui::TCustomForm& front = Front();
    // The window's own name resolves to the window before its components are searched.
    if (name == front.Name()) return front;
    ui::TComponent* found = front.FindComponent(name);
    if (!found) throw rtl::Exception("no component " + name + " in " + WindowName(front));
    return *found;
  }
  // A control; a grid may also be named by the view it shows.
  ui::TControl& Control(const std::string& name) {
    ui::TComponent& named = Component(name);
    // A named view resolves to the first grid of the front window whose active view it is. A view
    // that no grid shows fails.
    if (auto* view = dynamic_cast<grid::TcxGridDBTableView*>(&named)) {
      for (ui::TComponent* c : Front().ComponentList())
        if (auto* g = dynamic_cast<grid::TcxGrid*>(c); g && g->ActiveView() == view) return *g;
      throw rtl::Exception("no grid shows " + name);
    }
    auto* found = dynamic_cast<ui::TControl*>(&named);
    if (!found) throw rtl::Exception(name + " is not a control");
    return *found;
  }
  ui::TWinControl& Windowed(const std::string& name) {
    // Focus, key and type need a windowed control, so a control without a window is rejected here.
    auto* found = dynamic_cast<ui::TWinControl*>(&Control(name));
    if (!found) throw rtl::Exception(name + " cannot take the focus");
    return *found;
  }

 private:
  std::ostream& out_;
};

using Words = std::vector<std::string>;

void Reports(Scene& scene, const Words&) {
  // Clearing the capture after writing makes each reports line write only what was previewed since
  // the previous one.
  for (const report::TRenderedReport& r : report::Capture()) scene.Out() << r.Dump();
  report::ClearCapture();
}

void ClipboardText(Scene& scene, const Words&) {
  scene.Out() << "clipboard:\n";
  for (const std::string& line : rtl::SplitLines(ui::Clipboard().AsText()))
    scene.Out() << "  " << line << '\n';
}

void Sql(Scene& scene, const Words& words) {
  std::string open;
  // Searches every dataset of every database in the session and counts only TQuery objects with a
  // name. The first match wins; when nothing matches, the message lists every named query found.
  for (db::TDatabase* database : db::Session().Databases())
    for (db::TDataSet* dataset : database->DataSets())
      if (auto* query = dynamic_cast<db::TQuery*>(dataset); query && !query->Name().empty()) {
        if (query->Name() == words[1]) {
          scene.Out() << "sql " << words[1] << ":\n";
          for (const std::string& line : query->SQL().Items()) scene.Out() << "  " << line << '\n';
          return;
        }
        open += (open.empty() ? "" : ", ") + query->Name();
      }
  throw rtl::Exception("no open query " + words[1] +
                       (open.empty() ? "; no query is open" : "; the open queries are " + open));
}

void Answer(Scene&, const Words& words) {
  // Hands the driver the result and, when a third word is given, the text the dialog must contain.
  // Run later fails if any answer is still pending.
  ui::Driver().Answer(AnswerResult(words[1]), words.size() > 2 ? words[2] : "");
}

void Snapshot(Scene& scene, const Words& words) {
  // Without a name, the whole front window is written.
  scene.Out() << ui::Snapshot(words.size() > 1 ? scene.Control(words[1]) : scene.Front());
}

void Click(Scene& scene, const Words& words) {
  // A menu item is not a control, so it is tried first and clicked through ClickMenu. Any other
  // name must resolve as a control, or as a grid through its view.
  if (auto* item = dynamic_cast<ui::TMenuItem*>(&scene.Component(words[1])))
    ui::Driver().ClickMenu(*item);
  else
    ui::Driver().Click(scene.Control(words[1]));
}

void DblClick(Scene& scene, const Words& words) {
  ui::TControl& target = scene.Control(words[1]);
  // With a row given, that grid row is clicked first so the double-click lands on it; row 1
  // becomes index 0.
  if (words.size() == 3) ui::Driver().GridRowClick(target, ParseRow(words[2]) - 1);
  ui::Driver().DblClick(target);
}

void Menu(Scene& scene, const Words& words) {
  auto* item = dynamic_cast<ui::TMenuItem*>(&scene.Component(words[1]));
  if (!item) throw rtl::Exception(words[1] + " is not a menu item");
  ui::Driver().ClickMenu(*item);
}

void Focus(Scene& scene, const Words& words) { ui::Driver().Focus(scene.Windowed(words[1])); }

void Row(Scene& scene, const Words& words) {
  ui::Driver().GridRowClick(scene.Control(words[1]), ParseRow(words[2]) - 1);
}

void Title(Scene& scene, const Words& words) {
  ui::Driver().GridTitleClick(scene.Control(words[1]), ParseColumn(words[2]));
}

void Key(Scene& scene, const Words& words) {
  // The key is always the last word: with two words it goes to the front window, with three to the
  // named control.
  const ui::TShortCut shortcut = ui::TextToShortCut(words.back());
  // A zero shortcut is treated as text TextToShortCut did not recognise.
  if (!shortcut) throw rtl::Exception("not a key: " + words.back());
  // The low byte is the key and the scShift, scCtrl and scAlt bits become shift states, so
  // "Ctrl+F" presses F with ssCtrl.
  const auto key = static_cast<ui::Word>(shortcut & 0xFF);
  ui::TShiftState shift = 0;
  if (shortcut & ui::scShift) shift |= ui::ssShift;
  if (shortcut & ui::scCtrl) shift |= ui::ssCtrl;
  if (shortcut & ui::scAlt) shift |= ui::ssAlt;
  if (words.size() == 3)
    ui::Driver().PressKey(scene.Windowed(words[1]), key, shift);
  else
    ui::Driver().PressKey(scene.Front(), key, shift);
}

void Type(Scene& scene, const Words& words) {
  ui::TWinControl& target = scene.Windowed(words[1]);
  if (auto* edit = dynamic_cast<ui::TCustomEdit*>(&target)) {
    // The text replaces what the edit holds.
    if (!edit->Focused()) ui::Driver().Focus(*edit);
    edit->SelectAll();
    // An empty word types a backspace, which deletes the selected text and so clears the edit.
    ui::Driver().TypeText(*edit, words[2].empty() ? std::string("\b") : words[2]);
  } else {
    // Other windowed controls receive the text as typed, with no selection made first.
    ui::Driver().TypeText(target, words[2]);
  }
}

void Select(Scene& scene, const Words& words) {
  ui::Driver().SelectItem(scene.Control(words[1]), words[2]);
}

void Check(Scene& scene, const Words& words) {
  // Only on and off are accepted as a third word; with no third word, the box is checked.
  if (words.size() == 3 && words[2] != "on" && words[2] != "off")
    throw rtl::Exception("check takes on or off");
  ui::Driver().Check(scene.Control(words[1]), words.size() == 2 || words[2] == "on");
}

// The verbs of the script language: the words after the verb, least and
// most, what the line looks like and what it does.
struct Verb {
  const char* name;
  // least and most count the words after the verb. run receives the whole word list, so the first
  // argument is words[1].
  size_t least;
  size_t most;
  const char* form;
  const char* help;
  void (*run)(Scene&, const Words&);
};

// Execute checks least and most before calling run, so each handler can index words up to its most
// without further checks. The help and the unknown-verb message list the verbs in this order.
constexpr Verb kVerbs[] = {
    {"click", 1, 1, "click NAME", "clicks a control or a menu item", Click},
    {"dblclick", 1, 2, "dblclick NAME [ROW]", "double-clicks a control (a grid on that row)",
     DblClick},
    {"focus", 1, 1, "focus NAME", "moves the focus to a control", Focus},
    {"menu", 1, 1, "menu NAME", "clicks a menu item", Menu},
    {"row", 2, 2, "row NAME N", "clicks row N of a grid", Row},
    {"title", 2, 2, "title NAME N", "clicks the title of column N of a grid", Title},
    {"key", 1, 2, "key [NAME] KEY",
     "presses a key (Enter, Esc, Ins, Del, F2, Ctrl+F, Alt+F4...) on a control or the window", Key},
    {"type", 2, 2, "type NAME \"TEXT\"", "replaces the whole text of an edit; \"\" clears it",
     Type},
    {"select", 2, 2, "select NAME \"TEXT\"",
     "chooses an item of a list, a tab of a page control, a radio item", Select},
    {"check", 1, 2, "check NAME [on|off]", "checks (on, the default) or clears a check box", Check},
    {"answer", 1, 2, "answer Yes|No|Cancel|OK [\"TEXT\"]",
     "answers the next dialog; TEXT must be in its message", Answer},
    {"snapshot", 0, 1, "snapshot [NAME]", "writes the front window, or one control, as text",
     Snapshot},
    {"sql", 1, 1, "sql QUERY", "writes the statement of an open query (named as in the window)",
     Sql},
    {"reports", 0, 0, "reports", "writes the reports previewed since the last reports line",
     Reports},
    {"clipboard", 0, 0, "clipboard", "writes the text of the clipboard", ClipboardText},
};

const Verb* FindVerb(const std::string& name) {
  for (const Verb& verb : kVerbs)
    if (name == verb.name) return &verb;
  return nullptr;
}

}  // namespace

struct WindowScript::Shown {
  // A weak reference: a destroyed form reads as null in Flush and is reported as closed.
  ui::TWeakRef<ui::TCustomForm> form;
  // The name is kept from when the form opened, so the close line can name a form that is already
  // gone.
  std::string name;
};

std::string DialogLine(const ui::TDialogRecord& d) {
  std::string buttons;
  for (const std::string& b : d.buttons) buttons += (buttons.empty() ? "" : " ") + b;
  // Line breaks are escaped, so a text of "a", line feed, "b" is written as a\nb and the dialog
  // stays on one output line. The result is the numeric modal result.
  return "dialog " + d.kind + " \"" +
         rtl::ReplaceAll(rtl::ReplaceAll(d.text, "\r", "\\r"), "\n", "\\n") + "\" [" + buttons +
         "] -> " + std::to_string(d.result);
}

std::vector<std::string> SplitScriptLine(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash as the last character is kept as itself, and the loop then ends without a
        // closing quote, so the line is reported as unterminated.
        if (c == '\\' && i < line.size()) {
          const char e = line[i++];
          word += e == 'n' ? '\n' : e;
        } else {
          word += c;
        }
      }
      if (!closed) throw rtl::Exception("unterminated text");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    // An empty quoted text still yields a word; type relies on this to clear an edit.
    words.push_back(std::move(word));
  }
  return words;
}

WindowScript::WindowScript(std::vector<std::string> lines, std::ostream& out)
    : lines_(std::move(lines)), out_(out), shown_(new std::vector<Shown>()) {
  // The driver is reset on both ends of the player's life. The destructor removes the modal
  // fallback, so the driver keeps no callback into a destroyed player.
  ui::Driver().Reset();
  // Each modal window the code under test shows calls back here, and the script plays that window.
  ui::Driver().SetModalFallback([this](ui::TCustomForm&) { PlayModal(); });
}

WindowScript::~WindowScript() {
  ui::Driver().SetModalFallback(nullptr);
  ui::Driver().Reset();
  delete shown_;
}

void WindowScript::Run(const std::function<void()>& call) {
  try {
    call();
    // This Flush writes the windows and dialogs the entry point left behind before the remaining
    // lines play.
    Flush();
    while (PlayLine()) {
    }
  } catch (const EWindowScript&) {
    throw;
  } catch (const std::exception& e) {
    throw EWindowScript(current_, e.what());
  }
  // An answer left over means the script expected a dialog that never came.
  if (ui::Driver().PendingAnswers() > 0)
    throw EWindowScript(current_, "an answer was never asked for");
}

void WindowScript::PlayModal() {
  // Flushing first writes "open NAME (modal)" before the lines that play the window.
  Flush();
  ui::TCustomForm* form = ui::Driver().InnermostModal();
  const std::string name = form ? WindowName(*form) : "?";
  // The loop ends once this form is no longer the innermost modal window. With no modal window at
  // all, form is null and nothing plays.
  while (ui::Driver().InnermostModal() == form && form) {
    if (PlayLine()) continue;
    std::string message = "the script ended while " + name + " is open";
    // The error window's message goes with it: a script run unattended ends
    // with the error it left unanswered.
    if (const ui::TCustomMemo* memo = ErrorWindowMemo(*form))
      message += ": " + ErrorMessageText(*memo);
    throw EWindowScript(current_, message);
  }
}

bool WindowScript::PlayLine() {
  while (next_ < lines_.size()) {
    const std::string& line = lines_[next_++];
    current_ = static_cast<int>(next_);
    const std::string trimmed = rtl::Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    // The line is echoed before it is parsed, so a line that fails still appears in the output.
    out_ << "> " << trimmed << '\n';
    std::vector<std::string> words;
    try {
      words = SplitScriptLine(trimmed);
    } catch (const rtl::Exception& e) {
      throw EWindowScript(current_, LineFailure(e.Message()));
    }
    // The number is kept because Execute can re-enter PlayLine through a modal window, which moves
    // current_. It is restored afterwards so that later failures name this line.
    const int line_number = current_;
    try {
      Execute(words);
    } catch (const EWindowScript&) {
      throw;
    } catch (const std::exception& e) {
      // An EWindowScript from a nested modal window keeps its own line. Other errors get this line
      // and, while an error window is open, its message.
      throw EWindowScript(line_number, LineFailure(e.what()));
    }
    current_ = line_number;
    ui::TCustomForm* front = ui::Driver().InnermostModal();
    if (!front) front = ui::Screen().ActiveForm();
    // Messages are processed after the action, so its posted effects happen before Flush reports
    // them.
    if (front) ui::ApplicationOf(front).ProcessMessages();
    Flush();
    return true;
  }
  return false;
}

void WindowScript::Execute(const std::vector<std::string>& words) {
  const Verb* verb = FindVerb(words[0]);
  if (!verb) {
    std::string names;
    for (const Verb& known : kVerbs) names += (names.empty() ? "" : ", ") + std::string(known.name);
    throw rtl::Exception("unknown action " + words[0] + "; the actions are " + names);
  }
  // For example, "row Grid1" gives 1 argument, fewer than row's least of 2, and fails with the
  // form "row NAME N".
  const size_t given = words.size() - 1;
  if (given < verb->least || given > verb->most)
    throw rtl::Exception("wrong number of arguments for " + words[0] + ": " + verb->form);
  // A new Scene is built for each line.
  Scene scene(out_);
  verb->run(scene, words);
}

std::string WindowScriptHelp() {
  std::string help =
      "The window script: one action a line, played on the front window (the innermost\n"
      "modal one, else the active one); a modal window is played by the lines that follow\n"
      "until it closes. NAME is a component name of the front window (a grid may also be\n"
      "named by the view it shows); rows count from 1, columns from 0; texts go in double\n"
      "quotes, with \\\" \\\\ and \\n escapes. Blank lines and lines starting with '#'\n"
      "are skipped.\n\n";
  for (const Verb& verb : kVerbs) {
    std::string form = std::string("  ") + verb.form;
    // Forms shorter than 40 characters are padded so the help texts line up in one column.
    if (form.size() < 40) form += std::string(40 - form.size(), ' ');
    help += form + verb.help + "\n";
  }
  return help +
         "\nThe output: each line played (\"> line\"), each window opened and closed (\"open\n"
         "NAME (modal)\", \"close NAME\"), each dialog (\"dialog KIND \\\"TEXT\\\" [BUTTONS] ->\n"
         "RESULT\") and what the output lines ask for. A line that cannot run, or a script\n"
         "that ends with a window still waiting, ends with \"line N: why\" on standard error\n"
         "(the error window's message included while it is open) and exit status 1.";
}

void WindowScript::Flush() {
  const std::vector<ui::TDialogRecord>& dialogs = ui::Driver().Dialogs();
  // dialogs_seen_ counts the driver's dialogs already written. The constructor resets the driver,
  // so the count starts in step with an empty list.
  for (; dialogs_seen_ < dialogs.size(); ++dialogs_seen_) {
    out_ << DialogLine(dialogs[dialogs_seen_]) << '\n';
  }
  std::vector<Shown>& shown = *shown_;
  // Closed windows are written before newly opened ones.
  for (auto it = shown.begin(); it != shown.end();) {
    ui::TCustomForm* form = it->form.get();
    // A form that was destroyed or is hidden counts as closed and is dropped from the tracked
    // list.
    if (!form || !form->Visible()) {
      out_ << "close " << it->name << '\n';
      it = shown.erase(it);
    } else {
      ++it;
    }
  }
  // Visible forms not yet tracked are written in Screen's form order. A form hidden and shown
  // again between two flushes is never reported.
  for (ui::TCustomForm* form : ui::Screen().Forms()) {
    if (!form->Visible()) continue;
    if (std::any_of(shown.begin(), shown.end(),
                    [&](const Shown& s) { return s.form.get() == form; }))
      continue;
    shown.push_back({form, WindowName(*form)});
    out_ << "open " << WindowName(*form) << (form->Modal() ? " (modal)" : "") << '\n';
  }
}

}  // namespace host
