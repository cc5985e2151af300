#pragma once

#include "rtl/exceptions.h"
#include "ui/form.h"

// The error window: every exception raised while a window of the library
// handles an event reaches it through the application's exception handler.
namespace core {

class TF_Erro : public ui::TForm {
  UI_COMPONENT(TF_Erro, ui::TForm)

 public:
  explicit TF_Erro(ui::TComponent* owner);

  // The application's exception handler: shows the exception's message.
  // The silent abort shows nothing.
  void Translate(ui::TComponent* sender, const rtl::Exception& e);
};

}  // namespace core
