#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "ui/driver.h"

// The window-script player: plays a user on the windows an entry point
// opens, one action a line, on the front window (the innermost modal one, else
// the active one), and writes what happens: each line, each window opened and
// closed, each dialog, and what the output lines ask for. A modal window is
// played by the lines that follow until it closes.
//
// Lines (names are component names of the front window; a grid may also be
// named by the view it shows; rows count from 1, columns from 0; texts in
// double quotes, with \" \\ and \n escapes):
//   click NAME          dblclick NAME [ROW]  focus NAME        menu NAME
//   row NAME N          title NAME N         key [NAME] KEY    (Enter, Esc, Ctrl+F, Alt+F4...)
//   type NAME "TEXT"    (replaces the whole text of an edit; "" clears it)
//   select NAME "TEXT"  (an item of a list, a tab of a page control, a radio item)
//   check NAME [on|off]
//   answer Yes|No|Cancel|OK ["TEXT"]         (for the next dialog; TEXT must be in it)
//   snapshot            sql DATASET          reports           clipboard
// Blank lines and lines starting with '#' are skipped.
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

// Splits a script line into words; a quoted text is one word (without its
// quotes). Raises rtl::Exception for an unterminated text.
std::vector<std::string> SplitScriptLine(const std::string& line);

}  // namespace host
