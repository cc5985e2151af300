// norva-host hands the plug-in a session and reports what the library
// adopted.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Runs norva-host with the arguments; the output and the exit status.
std::pair<std::string, int> Host(const std::string& arguments) {
  // stderr is merged into the pipe so error messages arrive in the same output.
  const std::string command = std::string(NORVA_HOST_FILE) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[256];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pipe ? ::pclose(pipe) : -1;
  // Gives -1 when popen failed or the process did not exit normally, and otherwise its exit code.
  return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// --verbose prints the language with its name and the parameters read back from the library's
// Data_Base, while a plain run prints one handover line.
TEST(HostSession, VerbosePrintsTheActiveLanguageAndTheAdoptedParameters) {
  struct Case {
    std::string arguments;
    std::string output;
  };
  const Case cases[] = {
      {"session --library " NORVA_PLUGIN_FILE " --language 3 --verbose",
       "Language: 3 (English)\n"
       "Parameters of Data_Base (adopted handle):\n"
       "  LANGUAGE=3\n  SERVER NAME=:memory:\n  USER NAME=NORVA\n  DEFAULT COMPANY=1\n"},
      {"session --library " NORVA_PLUGIN_FILE " --language 2 --company 7 --verbose",
       "Language: 2 (Spanish)\n"
       "Parameters of Data_Base (adopted handle):\n"
       "  LANGUAGE=2\n  SERVER NAME=:memory:\n  USER NAME=NORVA\n  DEFAULT COMPANY=7\n"},
      // Without --language: 1, as in every command.
      {"session --library " NORVA_PLUGIN_FILE " --verbose",
       "Language: 1 (Portuguese)\n"
       "Parameters of Data_Base (adopted handle):\n"
       "  LANGUAGE=1\n  SERVER NAME=:memory:\n  USER NAME=NORVA\n  DEFAULT COMPANY=1\n"},
      {"session --library " NORVA_PLUGIN_FILE, "Session handed over to " NORVA_PLUGIN_FILE "\n"},
  };
  for (const Case& c : cases) {
    const auto [output, status] = Host(c.arguments);
    EXPECT_EQ(status, 0) << c.arguments;
    EXPECT_EQ(output, c.output) << c.arguments;
    // No run may print the password parameter.
    EXPECT_EQ(output.find("PASSWORD"), std::string::npos);
  }
  // A language outside 1..3 is refused.
  const auto [refused, usage] = Host("session --library " NORVA_PLUGIN_FILE " --language 9");
  // A language out of range is a usage error with exit status 2.
  EXPECT_EQ(usage, 2);
  EXPECT_NE(refused.find("--language: Value 9 not in range 1 to 3"), std::string::npos) << refused;
  // A library that cannot be loaded gives exit status 1 and names the path.
  const auto [output, status] = Host("session --library /nonexistent/libnorva.so --verbose");
  EXPECT_EQ(status, 1);
  EXPECT_NE(output.find("Cannot load /nonexistent/libnorva.so"), std::string::npos) << output;
}

}  // namespace
