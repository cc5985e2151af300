// The fuzz target: a statement text through the whole engine.
#include "fuzz_target.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine_fixture.h"

namespace engine_fuzz {

namespace {

// One session for a run of inputs; a fresh one now and then, so that what
// the inputs write does not pile up.
db::engine::Session& FuzzSession() {
  static std::unique_ptr<db::engine::Session> session;
  static int uses = 0;
  if (!session || ++uses % 500 == 0) session = engine_test::OpenFixture();
  return *session;
}

}  // namespace

std::string RunStatement(const std::string& text) {
  db::engine::Session& session = FuzzSession();
  try {
    std::unique_ptr<db::EngineStatement> st = session.Prepare(text);
    for (const auto& name : st->ParamNames()) st->Bind(name, rtl::Variant(1));
    st->Execute();
    if (st->IsQuery())
      for (int rows = 0; rows < 300 && st->Next(); ++rows)
        for (int i = 0; i < st->ColumnCount(); ++i) st->Value(i);
  } catch (const rtl::Exception& e) {
    if (e.Message().rfind("ORA-", 0) != 0) return "error without an Oracle code: " + e.Message();
  } catch (const std::exception& e) {
    return std::string("exception outside the library's errors: ") + e.what();
  }
  return {};
}

}  // namespace engine_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string fault = engine_fuzz::RunStatement(text);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
