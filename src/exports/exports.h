#pragma once

// Marks a function that the host resolves by name in libnorva.so.
#define NORVA_EXPORT extern "C" __attribute__((visibility("default")))
