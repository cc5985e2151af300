/*
 * Tests TcxLocalizer, which reads translation files with one bracketed section per language.
 * Resource names are looked up regardless of case, and names a language lacks fall back to
 * built-in texts. Built-in texts also apply until the localizer is active, and again once it is
 * freed. Other tests check clamping of the language index, and parse errors that name a line while
 * keeping what was loaded before. A further test covers the byte limit on translation files. Each
 * fixture test writes into its own temporary folder, which is removed before and after the test.
 */
#include "grid/localizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "textos-da-grade.ini";

class LocalizerFolder : public ::testing::Test {
 protected:
  // The folder name combines the run's random seed with the test name, so separate tests never
  // share files.
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() /
        ("norva-localizer-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  void Write(const std::string& text) {
    // Binary mode writes "\r\n" unchanged, so the parser sees Windows line ends.
    std::ofstream(folder_ / kFileName, std::ios::binary) << text;
  }
  fs::path folder_;
};

// The text mixes a leading comment line, a blank line, spaces around '=', a quoted value that is
// loaded without its quotes, and an upper-case resource name.
const char* kTwoLanguages =
    "\xEF\xBB\xBF; grid texts\r\n"
    "[English]\r\n"
    "scxGridNoDataInfoText=<No data to display>\r\n"
    "\r\n"
    "[Português (Brasil)]\r\n"
    "scxGridNoDataInfoText = \"<Não há dados para exibir>\"\r\n"
    "SCXGRIDGROUPBYBOXCAPTION=Arraste o cabeçalho de uma coluna aqui\r\n";

TEST_F(LocalizerFolder, LoadsLanguagesFromTheFolderAndTranslatesWhileActive) {
  Write(kTwoLanguages);
  grid::TcxLocalizer localizer;
  ASSERT_TRUE(localizer.LoadFromFolder(folder_, kFileName));
  ASSERT_EQ(localizer.Languages().Count(), 2);
  EXPECT_EQ(localizer.Languages()[0], "English");
  EXPECT_EQ(localizer.Languages()[1], "Português (Brasil)");
  EXPECT_EQ(localizer.FileName(), (folder_ / kFileName).string());

  // Before SetActive, cxGetResourceString still returns the built-in text.
  EXPECT_EQ(grid::cxGetResourceString("scxGridNoDataInfoText"), "<No data to display>");
  localizer.SetLanguageIndex(1);
  localizer.SetActive(true);
  EXPECT_EQ(localizer.Language(), "Português (Brasil)");
  EXPECT_EQ(grid::cxGetResourceString("scxGridNoDataInfoText"), "<Não há dados para exibir>");
  // Resource names ignore case; a name the language lacks keeps the built-in text.
  EXPECT_EQ(grid::cxGetResourceString("scxGridGroupByBoxCaption"),
            "Arraste o cabeçalho de uma coluna aqui");
  // Changing the index while active applies at once. English lacks the group-by name, so the
  // built-in text returns.
  localizer.SetLanguageIndex(0);
  EXPECT_EQ(grid::cxGetResourceString("scxGridGroupByBoxCaption"),
            "Drag a column header here to group by that column");
  // Once inactive, the built-in text applies even with Português selected.
  localizer.SetActive(false);
  localizer.SetLanguageIndex(1);
  EXPECT_EQ(grid::cxGetResourceString("scxGridNoDataInfoText"), "<No data to display>");
}

TEST_F(LocalizerFolder, LanguageIndexPastTheEndSelectsTheLastLanguage) {
  Write("[Español]\nscxGridNoDataInfoText=<No hay datos>\n");
  grid::TcxLocalizer localizer;
  ASSERT_TRUE(localizer.LoadFromFolder(folder_, kFileName));
  // With a single language, index 1 and index -3 both end up at 0.
  localizer.SetLanguageIndex(1);  // what the library asks for
  EXPECT_EQ(localizer.LanguageIndex(), 0);
  localizer.SetLanguageIndex(-3);
  EXPECT_EQ(localizer.LanguageIndex(), 0);
  EXPECT_EQ(localizer.Translate("scxGridNoDataInfoText"), "<No hay datos>");
}

TEST_F(LocalizerFolder, FolderWithoutTheFileLoadsNothing) {
  grid::TcxLocalizer localizer;
  EXPECT_FALSE(localizer.LoadFromFolder(folder_, kFileName));
  EXPECT_EQ(localizer.Languages().Count(), 0);
  // With no languages the index is -1 and stays -1. LoadFromFolder reports a missing file by
  // returning false, while LoadFromFile throws.
  EXPECT_EQ(localizer.LanguageIndex(), -1);
  localizer.SetLanguageIndex(1);
  EXPECT_EQ(localizer.LanguageIndex(), -1);
  EXPECT_THROW(localizer.LoadFromFile(folder_ / "outro.ini"), grid::EcxLocalizerError);
}

TEST_F(LocalizerFolder, MalformedFilesRaiseAndKeepWhatWasLoaded) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"scxA=texto antes da seção\n[English]\n", "line 1"},
      {"[English]\nscxA=a\nsem sinal de igual\n", "line 3"},
      {"[English\nscxA=a\n", "line 1"},
      {"[ ]\nscxA=a\n", "line 1"},
      {"[English]\n=sem nome\n", "line 2"},
      {"[English]\n[english]\n", "line 2"},
      {"; só comentários\n\n", "line 2"},
      {"", "line 0"},
  };
  grid::TcxLocalizer localizer;
  Write(kTwoLanguages);
  ASSERT_TRUE(localizer.LoadFromFolder(folder_, kFileName));
  localizer.SetLanguageIndex(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Write(c.text);
    try {
      localizer.LoadFromFolder(folder_, kFileName);
      ADD_FAILURE() << "no error";
    } catch (const grid::EcxLocalizerError& e) {
      EXPECT_NE(std::string(e.Message()).find(c.line), std::string::npos) << e.Message();
    }
    EXPECT_EQ(localizer.Languages().Count(), 2);
    EXPECT_EQ(localizer.Translate("scxGridNoDataInfoText"), "<Não há dados para exibir>");
  }
}

// A translation file is read up to its limit: one that passes it cannot be
// read (and is not read whole: a sparse file of a gigabyte costs no more),
// and what was loaded stays; one at the limit loads.
TEST_F(LocalizerFolder, AFilePastTheLimitCannotBeRead) {
  // `head` ends with ';', so the padding forms a comment line, and `at_limit` is exactly
  // kMostTranslationFileBytes long.
  const std::string head = "[Español]\nscxGridNoDataInfoText=<No hay datos>\n;";
  const std::string at_limit =
      head + std::string(grid::kMostTranslationFileBytes - head.size(), 'x');
  const struct {
    const char* name;
    std::string text;  // the file's text, when `size` is 0
    uintmax_t size;    // a sparse file of that size, when not 0
    bool loads;
  } cases[] = {
      {"at the limit", at_limit, 0, true},
      {"one byte past it", at_limit + "x", 0, false},
      {"a sparse gigabyte", "", uintmax_t{1} << 30, false},
  };
  const fs::path file = folder_ / kFileName;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    grid::TcxLocalizer localizer;
    localizer.LoadFromText("[English]\nscxGridNoDataInfoText=<Nothing>\n");
    Write(c.text);
    // resize_file extends the written file to 1 GiB without writing its bytes.
    if (c.size != 0) fs::resize_file(file, c.size);
    if (c.loads) {
      ASSERT_TRUE(localizer.LoadFromFolder(folder_, kFileName));
      EXPECT_EQ(localizer.Translate("scxGridNoDataInfoText"), "<No hay datos>");
      continue;
    }
    try {
      localizer.LoadFromFolder(folder_, kFileName);
      ADD_FAILURE() << "loaded";
    } catch (const grid::EcxLocalizerError& e) {
      // The message is fixed text followed by the quoted path, and the text loaded earlier stays
      // in use.
      EXPECT_EQ(e.Message(), "Cannot read translation file \"" + file.string() + "\"");
    }
    EXPECT_EQ(localizer.Translate("scxGridNoDataInfoText"), "<Nothing>");
  }
}

// Freeing a localizer while it is active brings back the built-in text.
TEST(Localizer, FreedActiveLocalizerRestoresBuiltInTexts) {
  auto* localizer = new grid::TcxLocalizer;
  localizer->LoadFromText("[Português]\nscxGridNoDataInfoText=<Sem dados>\n");
  localizer->SetActive(true);
  EXPECT_EQ(grid::cxGetResourceString("scxGridNoDataInfoText"), "<Sem dados>");
  localizer->Free();
  EXPECT_EQ(grid::cxGetResourceString("scxGridNoDataInfoText"), "<No data to display>");
}

}  // namespace
