/*
 * Builds a TDialogRecord from a message, dialog kind and button bit set, then hands it to the test
 * driver, whose answer becomes the modal result. ShowMessage always offers a single OK button.
 */
#include "ui/dialogs.h"

#include "ui/driver.h"

namespace ui {

std::string DialogKindText(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return "Warning";
    case TMsgDlgType::mtError:
      return "Error";
    case TMsgDlgType::mtInformation:
      return "Information";
    case TMsgDlgType::mtConfirmation:
      return "Confirmation";
    case TMsgDlgType::mtCustom:
      break;
  }
  // mtCustom and any value outside the enum both end up as "Custom".
  return "Custom";
}

std::vector<std::string> DialogButtonTexts(TMsgDlgButtons buttons) {
  // The display order comes from this table, not from the caller; the button set only picks which
  // entries appear.
  static const std::pair<TMsgDlgButtons, const char*> kOrder[] = {
      {mbYes, "Yes"},     {mbNo, "No"},       {mbOK, "OK"},         {mbCancel, "Cancel"},
      {mbAbort, "Abort"}, {mbRetry, "Retry"}, {mbIgnore, "Ignore"},
  };
  std::vector<std::string> texts;
  for (const auto& [bit, text] : kOrder)
    if (buttons & bit) texts.push_back(text);
  return texts;
}

int MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int) {
  TDialogRecord record;
  record.kind = DialogKindText(type);
  // Confirmation dialogs get the caption "Confirm"; every other kind uses its kind text as the
  // caption.
  record.caption = type == TMsgDlgType::mtConfirmation ? "Confirm" : record.kind;
  record.text = message;
  // An empty button set (0) is treated as OK alone, so the box always has at least one button.
  record.buttons = DialogButtonTexts(buttons ? buttons : mbOK);
  return Driver().ShowDialog(std::move(record));
}

void ShowMessage(const std::string& message) {
  TDialogRecord record;
  record.kind = "Custom";
  record.text = message;
  record.buttons = {"OK"};
  Driver().ShowDialog(std::move(record));
}

}  // namespace ui
