#include "rtl/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "rtl/exceptions.h"

namespace rtl {
namespace {

constexpr const char* kSetting = "NORVA_TEST_SETTING";
constexpr const char* kFileVariable = "NORVA_TEST_SETTINGS_FILE";

// The settings file is read up to its limit, and only when it is a file: a
// FIFO nobody writes, a device without end and a folder are refused at once,
// naming the file; a missing file gives no setting.
TEST(SettingsTest, TheFileIsReadUpToItsLimitAndOnlyFromAFile) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("norva-settings-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string comments(60 * 1024, '#');
  const struct {
    std::string name;  // the file, written with `content` unless it is there
    std::string content;
    std::optional<std::string> value;
    std::string error;  // the message, when the file is refused
  } cases[] = {
      {(dir / "plain.conf").string(), "# a comment\nOTHER = 1\r\n NORVA_TEST_SETTING = valor \r\n",
       "valor", ""},
      {(dir / "near_limit.conf").string(), comments + "\nNORVA_TEST_SETTING=depois\n", "depois",
       ""},
      {(dir / "empty_value.conf").string(), "NORVA_TEST_SETTING =\n", std::nullopt, ""},
      {(dir / "missing.conf").string(), "", std::nullopt, ""},
      {(dir / "long.conf").string(), comments + std::string(8 * 1024, '#') + "\n", std::nullopt,
       ": longer than 65536 bytes"},
      {fifo, "", std::nullopt, ": a FIFO, not a regular file"},
      {"/dev/zero", "", std::nullopt, ": a device, not a regular file"},
      {dir.string(), "", std::nullopt, ": Is a directory"},
  };
  ::unsetenv(kSetting);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.content.empty()) std::ofstream(c.name, std::ios::binary) << c.content;
    ::setenv(kFileVariable, c.name.c_str(), 1);
    if (c.error.empty()) {
      EXPECT_EQ(ReadSetting(kSetting, kFileVariable), c.value);
      EXPECT_NO_THROW(CheckSettingsFile(kFileVariable));
      continue;
    }
    for (int reader = 0; reader < 2; ++reader) {
      try {
        if (reader == 0)
          ReadSetting(kSetting, kFileVariable);
        else
          CheckSettingsFile(kFileVariable);
        ADD_FAILURE() << "accepted";
      } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot read settings file " + c.name + c.error);
      }
    }
  }
  // The environment's value comes first; the file is then not read.
  ::setenv(kSetting, "do ambiente", 1);
  EXPECT_EQ(ReadSetting(kSetting, kFileVariable), "do ambiente");
  ::unsetenv(kSetting);
  ::unsetenv(kFileVariable);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rtl
