#include "host/window_player.h"

#include <algorithm>
#include <ostream>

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
  return form.Name().empty() ? std::string(form.ClassName()) : form.Name();
}

int ParseNumber(const std::string& word) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != word.size()) throw rtl::Exception("not a number: " + word);
  return value;
}

int AnswerResult(const std::string& word) {
  static const std::pair<const char*, int> kAnswers[] = {
      {"Yes", ui::mrYes}, {"No", ui::mrNo}, {"Cancel", ui::mrCancel}, {"OK", ui::mrOk}};
  for (const auto& [text, result] : kAnswers)
    if (word == text) return result;
  throw rtl::Exception("not an answer: " + word);
}

void Require(const std::vector<std::string>& words, size_t least, size_t most) {
  if (words.size() < least || words.size() > most)
    throw rtl::Exception("wrong number of arguments for " + words[0]);
}

}  // namespace

struct WindowScript::Shown {
  ui::TWeakRef<ui::TCustomForm> form;
  std::string name;
};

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
    words.push_back(std::move(word));
  }
  return words;
}

WindowScript::WindowScript(std::vector<std::string> lines, std::ostream& out)
    : lines_(std::move(lines)), out_(out), shown_(new std::vector<Shown>()) {
  ui::Driver().Reset();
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
    Flush();
    while (PlayLine()) {
    }
  } catch (const EWindowScript&) {
    throw;
  } catch (const std::exception& e) {
    throw EWindowScript(current_, e.what());
  }
  if (ui::Driver().PendingAnswers() > 0)
    throw EWindowScript(current_, "an answer was never asked for");
}

void WindowScript::PlayModal() {
  Flush();
  ui::TCustomForm* form = ui::Driver().InnermostModal();
  const std::string name = form ? WindowName(*form) : "?";
  while (ui::Driver().InnermostModal() == form && form) {
    if (PlayLine()) continue;
    std::string message = "the script ended while " + name + " is open";
    // The error window's message goes with it: a script run unattended ends
    // with the error it left unanswered.
    if (auto* memo = dynamic_cast<ui::TCustomMemo*>(form->FindComponent("Memo1"));
        memo && name == "F_Erro")
      message += ": " + rtl::ReplaceAll(rtl::ReplaceAll(memo->Text(), "\r", ""), "\n", " ");
    throw EWindowScript(current_, message);
  }
}

bool WindowScript::PlayLine() {
  while (next_ < lines_.size()) {
    const std::string& line = lines_[next_++];
    current_ = static_cast<int>(next_);
    const std::string trimmed = rtl::Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    out_ << "> " << trimmed << '\n';
    std::vector<std::string> words;
    try {
      words = SplitScriptLine(trimmed);
    } catch (const rtl::Exception& e) {
      throw EWindowScript(current_, e.Message());
    }
    const int line_number = current_;
    try {
      Execute(words);
    } catch (const EWindowScript&) {
      throw;
    } catch (const std::exception& e) {
      throw EWindowScript(line_number, e.what());
    }
    current_ = line_number;
    ui::TCustomForm* front = ui::Driver().InnermostModal();
    if (!front) front = ui::Screen().ActiveForm();
    if (front) ui::ApplicationOf(front).ProcessMessages();
    Flush();
    return true;
  }
  return false;
}

void WindowScript::Execute(const std::vector<std::string>& words) {
  const std::string& verb = words[0];
  // Output lines first: they need no window.
  if (verb == "reports") {
    Require(words, 1, 1);
    for (const report::TRenderedReport& r : report::Capture()) out_ << r.Dump();
    report::ClearCapture();
    return;
  }
  if (verb == "clipboard") {
    Require(words, 1, 1);
    out_ << "clipboard:\n";
    for (const std::string& line : rtl::SplitLines(ui::Clipboard().AsText()))
      out_ << "  " << line << '\n';
    return;
  }
  if (verb == "sql") {
    Require(words, 2, 2);
    for (db::TDatabase* database : db::Session().Databases())
      for (db::TDataSet* dataset : database->DataSets())
        if (auto* query = dynamic_cast<db::TQuery*>(dataset); query && query->Name() == words[1]) {
          out_ << "sql " << words[1] << ":\n";
          for (const std::string& line : query->SQL().Items()) out_ << "  " << line << '\n';
          return;
        }
    throw rtl::Exception("no open query " + words[1]);
  }
  if (verb == "answer") {
    Require(words, 2, 3);
    ui::Driver().Answer(AnswerResult(words[1]), words.size() > 2 ? words[2] : "");
    return;
  }

  ui::TCustomForm* front = ui::Driver().InnermostModal();
  if (!front) front = ui::Screen().ActiveForm();
  if (!front) throw rtl::Exception("no window is open");
  auto component = [&](const std::string& name) -> ui::TComponent& {
    if (name == front->Name()) return *front;
    ui::TComponent* found = front->FindComponent(name);
    if (!found) throw rtl::Exception("no component " + name + " in " + WindowName(*front));
    return *found;
  };
  auto control = [&](const std::string& name) -> ui::TControl& {
    ui::TComponent& named = component(name);
    if (auto* view = dynamic_cast<grid::TcxGridDBTableView*>(&named)) {
      for (ui::TComponent* c : front->ComponentList())
        if (auto* g = dynamic_cast<grid::TcxGrid*>(c); g && g->ActiveView() == view) return *g;
      throw rtl::Exception("no grid shows " + name);
    }
    auto* found = dynamic_cast<ui::TControl*>(&named);
    if (!found) throw rtl::Exception(name + " is not a control");
    return *found;
  };
  auto windowed = [&](const std::string& name) -> ui::TWinControl& {
    auto* found = dynamic_cast<ui::TWinControl*>(&control(name));
    if (!found) throw rtl::Exception(name + " cannot take the focus");
    return *found;
  };

  if (verb == "snapshot") {
    Require(words, 1, 2);
    out_ << ui::Snapshot(words.size() > 1 ? control(words[1]) : *front);
  } else if (verb == "click") {
    Require(words, 2, 2);
    if (auto* item = dynamic_cast<ui::TMenuItem*>(&component(words[1])))
      ui::Driver().ClickMenu(*item);
    else
      ui::Driver().Click(control(words[1]));
  } else if (verb == "dblclick") {
    Require(words, 2, 3);
    ui::TControl& target = control(words[1]);
    if (words.size() == 3) ui::Driver().GridRowClick(target, ParseNumber(words[2]) - 1);
    ui::Driver().DblClick(target);
  } else if (verb == "menu") {
    Require(words, 2, 2);
    auto* item = dynamic_cast<ui::TMenuItem*>(&component(words[1]));
    if (!item) throw rtl::Exception(words[1] + " is not a menu item");
    ui::Driver().ClickMenu(*item);
  } else if (verb == "focus") {
    Require(words, 2, 2);
    ui::Driver().Focus(windowed(words[1]));
  } else if (verb == "row" || verb == "title") {
    Require(words, 3, 3);
    const int index = ParseNumber(words[2]);
    if (verb == "row")
      ui::Driver().GridRowClick(control(words[1]), index - 1);
    else
      ui::Driver().GridTitleClick(control(words[1]), index);
  } else if (verb == "key") {
    Require(words, 2, 3);
    const ui::TShortCut shortcut = ui::TextToShortCut(words.back());
    if (!shortcut) throw rtl::Exception("not a key: " + words.back());
    const auto key = static_cast<ui::Word>(shortcut & 0xFF);
    ui::TShiftState shift = 0;
    if (shortcut & ui::scShift) shift |= ui::ssShift;
    if (shortcut & ui::scCtrl) shift |= ui::ssCtrl;
    if (shortcut & ui::scAlt) shift |= ui::ssAlt;
    if (words.size() == 3)
      ui::Driver().PressKey(windowed(words[1]), key, shift);
    else
      ui::Driver().PressKey(*front, key, shift);
  } else if (verb == "type") {
    Require(words, 3, 3);
    ui::TWinControl& target = windowed(words[1]);
    if (auto* edit = dynamic_cast<ui::TCustomEdit*>(&target)) {
      // The text replaces what the edit holds.
      if (!edit->Focused()) ui::Driver().Focus(*edit);
      edit->SelectAll();
      ui::Driver().TypeText(*edit, words[2].empty() ? std::string("\b") : words[2]);
    } else {
      ui::Driver().TypeText(target, words[2]);
    }
  } else if (verb == "select") {
    Require(words, 3, 3);
    ui::Driver().SelectItem(control(words[1]), words[2]);
  } else if (verb == "check") {
    Require(words, 2, 3);
    if (words.size() == 3 && words[2] != "on" && words[2] != "off")
      throw rtl::Exception("check takes on or off");
    ui::Driver().Check(control(words[1]), words.size() == 2 || words[2] == "on");
  } else {
    throw rtl::Exception("unknown action " + verb);
  }
}

void WindowScript::Flush() {
  const std::vector<ui::TDialogRecord>& dialogs = ui::Driver().Dialogs();
  for (; dialogs_seen_ < dialogs.size(); ++dialogs_seen_) {
    const ui::TDialogRecord& d = dialogs[dialogs_seen_];
    std::string buttons;
    for (const std::string& b : d.buttons) buttons += (buttons.empty() ? "" : " ") + b;
    out_ << "dialog " << d.kind << " \""
         << rtl::ReplaceAll(rtl::ReplaceAll(d.text, "\r", "\\r"), "\n", "\\n") << "\" [" << buttons
         << "] -> " << d.result << '\n';
  }
  std::vector<Shown>& shown = *shown_;
  for (auto it = shown.begin(); it != shown.end();) {
    ui::TCustomForm* form = it->form.get();
    if (!form || !form->Visible()) {
      out_ << "close " << it->name << '\n';
      it = shown.erase(it);
    } else {
      ++it;
    }
  }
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
