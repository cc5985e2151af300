#include "core/search_dialogs.h"

namespace core {

namespace {

void Prepara(ui::TForm& form, const char* name) {
  form.SetName(name);
  form.SetCaption("Pesquisa");
  form.SetBorderStyle(ui::TBorderStyle::bsDialog);
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(ui::TComponent* owner) : ui::TForm(owner) {
  Prepara(*this, "F_PesquisaGlobal");
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(ui::TComponent* owner) : ui::TForm(owner) {
  Prepara(*this, "F_PesquisaGlobal2");
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(ui::TComponent* owner) : ui::TForm(owner) {
  Prepara(*this, "F_PesquisaGlobal5");
}

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(ui::TComponent* owner) : ui::TForm(owner) {
  Prepara(*this, "F_PesquisaGlobalXE");
}

}  // namespace core
