#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One input of the engine's fuzzing: a statement text run through the parser,
// the translator and SQLite on a session over the fixture tables. Requires
// NORVA_SOURCE_DIR (the fixture and the corpus are read from the tree).
namespace engine_fuzz {

// Runs `text` (every bind bound to 1, at most a few hundred rows read).
// Returns an empty string when it ran or failed with an ORA- error, else
// what went wrong (an error of another form).
std::string RunStatement(const std::string& text);

}  // namespace engine_fuzz

// The libFuzzer entry point, for a build with -fsanitize=fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
