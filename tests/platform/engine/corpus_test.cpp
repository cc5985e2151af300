// Every statement text the system sends translates, prepares on SQLite and
// runs against the fixture tables.
#include "engine_fixture.h"

namespace {

using engine_test::OpenFixture;
using engine_test::ReadCorpus;

TEST(EngineCorpus, EveryStatementTranslatesAndRuns) {
  const std::vector<std::string> corpus = ReadCorpus();
  ASSERT_GT(corpus.size(), 70u);
  auto session = OpenFixture();
  for (const std::string& text : corpus) {
    SCOPED_TRACE(text);
    std::unique_ptr<db::EngineStatement> st;
    try {
      st = session->Prepare(text);
    } catch (const rtl::Exception& e) {
      ADD_FAILURE() << e.Message();
      continue;
    }
    // Every bind as the number 1 (text columns take it as "1").
    for (const auto& name : st->ParamNames()) st->Bind(name, rtl::Variant(1));
    try {
      st->Execute();
      if (st->IsQuery()) {
        EXPECT_GT(st->ColumnCount(), 0);
        while (st->Next()) {
        }
      }
    } catch (const rtl::Exception& e) {
      ADD_FAILURE() << e.Message() << "\n" << session->Translate(text);
    }
  }
}

// The translation is made once per distinct text.
TEST(EngineCorpus, RepeatedTextReusesTranslation) {
  auto session = OpenFixture();
  const std::string text = "SELECT NOME FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO = :1";
  const int64_t before = session->TranslationCount();
  auto a = session->Prepare(text);
  auto b = session->Prepare(text);
  const std::string first = session->Translate(text);
  EXPECT_EQ(session->TranslationCount(), before + 1) << "the second use comes from the cache";
  EXPECT_NE(first.find("?)"), std::string::npos) << "the bind is a parameter: " << first;
  session->Prepare("SELECT NOME FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO = :2");
  EXPECT_EQ(session->TranslationCount(), before + 2) << "another text is translated anew";
}

}  // namespace
