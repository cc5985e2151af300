#pragma once

#include "ui/form.h"

// The search dialogs shared by every window of the library. Created hidden at
// start-up and shown only when a caller asks for them. For now empty shells,
// until the issue that builds the search dialogs lands.
namespace core {

class TF_PesquisaGlobal : public ui::TForm {
  UI_COMPONENT(TF_PesquisaGlobal, ui::TForm)

 public:
  explicit TF_PesquisaGlobal(ui::TComponent* owner);
};

class TF_PesquisaGlobal2 : public ui::TForm {
  UI_COMPONENT(TF_PesquisaGlobal2, ui::TForm)

 public:
  explicit TF_PesquisaGlobal2(ui::TComponent* owner);
};

class TF_PesquisaGlobal5 : public ui::TForm {
  UI_COMPONENT(TF_PesquisaGlobal5, ui::TForm)

 public:
  explicit TF_PesquisaGlobal5(ui::TComponent* owner);
};

class TF_PesquisaGlobalXE : public ui::TForm {
  UI_COMPONENT(TF_PesquisaGlobalXE, ui::TForm)

 public:
  explicit TF_PesquisaGlobalXE(ui::TComponent* owner);
};

}  // namespace core
