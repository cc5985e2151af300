#pragma once

#include <string>
#include <vector>

// Message dialogs. Headless: every dialog goes to the test driver, which logs
// it and gives the queued answer (see ui/driver.h).
namespace ui {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYes = 1;
constexpr TMsgDlgButtons mbNo = 2;
constexpr TMsgDlgButtons mbOK = 4;
constexpr TMsgDlgButtons mbCancel = 8;
constexpr TMsgDlgButtons mbAbort = 16;
constexpr TMsgDlgButtons mbRetry = 32;
constexpr TMsgDlgButtons mbIgnore = 64;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

// One dialog as shown: kind ("Error", "Warning", "Confirmation",
// "Information", "Custom"), caption, text, buttons in display order ("Yes",
// "No", "OK", "Cancel", ...), and the answer (mrOk 1, mrCancel 2, mrYes 6,
// mrNo 7, ...).
struct TDialogRecord {
  std::string kind;
  std::string caption;
  std::string text;
  std::vector<std::string> buttons;
  int result = 0;
};

// Returns the modal result of the button chosen.
int MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
               int help_context = 0);
void ShowMessage(const std::string& message);

// Text of a dialog kind ("Error" ...) and of the buttons of a set.
std::string DialogKindText(TMsgDlgType type);
std::vector<std::string> DialogButtonTexts(TMsgDlgButtons buttons);

}  // namespace ui
