#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "ui/driver.h"

// The window-script player: plays a user on the windows an entry point
// opens, one action a line, on the front window, and writes what happens:
// each line, each window opened and closed, each dialog, and what the output
// lines ask for. The language (its verbs and what each does) is in
// WindowScriptHelp(), which `norva-host window --help` prints.
//
// Uses the window layer's test driver (its modal fallback while playing).
// Single-threaded.
namespace host {

// A line that cannot run, or an error that escaped while it ran. A failure of
// the test driver's kind, so that no application handler swallows it.
class EWindowScript : public ui::ETestFailure {
 public:
  EWindowScript(int line, const std::string& message)
      : ui::ETestFailure("line " + std::to_string(line) + ": " + message), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

class WindowScript {
 public:
  WindowScript(std::vector<std::string> lines, std::ostream& out);
  ~WindowScript();
  WindowScript(const WindowScript&) = delete;
  WindowScript& operator=(const WindowScript&) = delete;

  // Runs `call` (an entry point) with the script playing the modal windows it
  // shows, then plays the lines left. Raises EWindowScript.
  void Run(const std::function<void()>& call);

 private:
  struct Shown;
  void PlayModal();
  // Plays the next line; false at the end of the script.
  bool PlayLine();
  void Execute(const std::vector<std::string>& words);
  // Writes the dialogs and the windows opened and closed since the last call.
  void Flush();

  std::vector<std::string> lines_;
  std::ostream& out_;
  size_t next_ = 0;
  int current_ = 0;
  size_t dialogs_seen_ = 0;
  std::vector<Shown>* shown_;
};

// A dialog as norva-host writes it, the same in every command:
// dialog KIND "TEXT" [BUTTONS] -> RESULT (line breaks of TEXT as \r \n).
std::string DialogLine(const ui::TDialogRecord& dialog);

// The script language as `norva-host window --help` shows it.
std::string WindowScriptHelp();

// Splits a script line into words; a quoted text is one word (without its
// quotes). Raises rtl::Exception for an unterminated text.
std::vector<std::string> SplitScriptLine(const std::string& line);

}  // namespace host
