#include "core/error_window.h"

#include "ui/dialogs.h"

namespace core {

TF_Erro::TF_Erro(ui::TComponent* owner) : ui::TForm(owner) {
  SetName("F_Erro");
  SetCaption("Erro");
  SetBorderStyle(ui::TBorderStyle::bsDialog);
}

void TF_Erro::Translate(ui::TComponent* sender, const rtl::Exception& e) {
  (void)sender;
  if (dynamic_cast<const rtl::EAbort*>(&e)) return;
  ui::MessageDlg(e.Message(), ui::TMsgDlgType::mtError, ui::mbOK);
}

}  // namespace core
