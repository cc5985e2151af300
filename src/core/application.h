#pragma once

#include "ui/application.h"

// The library's own application object, for the windows and helpers that
// need it without the library's long-lived dialogs (core/library.h). The
// library creates it at load and frees it at unload; windows of the library
// belong to it. Single-threaded.
namespace core {

// Null before load and after unload.
ui::TApplication* Application();

}  // namespace core
