// A seeded mutation driver for the engine's fuzz target, for compilers
// without libFuzzer: statements of the corpus, mutated, run for a bounded
// time. Any crash fails the run (the sanitizers report it), so does an input
// that runs longer than the hang limit or an error without an Oracle code.
//
//   engine_fuzz [--seconds N] [--seed N] [--hang-seconds N]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine_fixture.h"
#include "fuzz_target.h"

namespace {

using Clock = std::chrono::steady_clock;

// Pieces the mutations insert: what makes statements deep, long, odd or large.
const char* const kTokens[] = {
    "(",
    ")",
    "'",
    ",",
    " OR 1 = 1",
    " AND ",
    "NULL",
    "ROWNUM",
    " = 1",
    ".NEXTVAL",
    " SELECT ",
    " + ",
    " || ",
    ":B",
    "DECODE(",
    "NVL(",
    "(SELECT 1 FROM DUAL)",
    "9999999999999999999999",
    "-",
    "1e308",
    "'Não'",
    " * ",
    " / 0",
    "0",
    "(+)",
    " FROM DUAL",
    "RPAD('x', 400000000)",
    "TO_DATE('31/12/9999', 'DD/MM/YYYY') + 1",
    "''",
    "\"",
    " GROUP BY 1",
    " ORDER BY 9",
    " UNION ALL ",
    "TO_CHAR(",
    "SUBSTR(",
    "--",
    "/*",
    "\n",
    "CASE WHEN 1 = 1 THEN ",
    " END",
    " IN (1, 2)",
    "COUNT(*)",
};

class Mutator {
 public:
  Mutator(const std::vector<std::string>& corpus, uint32_t seed) : corpus_(corpus), rng_(seed) {}

  std::string Next() {
    std::string s = Pick();
    const int changes = 1 + Below(4);
    for (int i = 0; i < changes; ++i) Mutate(s);
    if (s.size() > kMaxSize) s.resize(kMaxSize);
    return s;
  }

 private:
  static constexpr size_t kMaxSize = 256 * 1024;
  const std::vector<std::string>& corpus_;
  std::mt19937 rng_;

  int Below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  size_t At(const std::string& s) { return s.empty() ? 0 : rng_() % (s.size() + 1); }
  const std::string& Pick() { return corpus_[rng_() % corpus_.size()]; }

  void Mutate(std::string& s) {
    const size_t a = At(s);
    const size_t len =
        s.empty() ? 0 : std::min<size_t>(s.size() - std::min(a, s.size()), Below(40));
    switch (Below(7)) {
      case 0:  // cut a span
        s.erase(std::min(a, s.size()), len);
        break;
      case 1:  // double a span
        s.insert(std::min(a, s.size()), s.substr(std::min(a, s.size()), len));
        break;
      case 2:  // a token
        s.insert(std::min(a, s.size()), kTokens[Below(std::size(kTokens))]);
        break;
      case 3: {  // a piece of another statement
        const std::string& other = Pick();
        const size_t b = At(other);
        s.replace(std::min(a, s.size()), len, other.substr(std::min(b, other.size()), Below(80)));
        break;
      }
      case 4:  // one byte
        if (!s.empty()) s[std::min(a, s.size() - 1)] = static_cast<char>(rng_() & 0xFF);
        break;
      case 5: {  // a token many times: deep nesting, long chains
        const std::string token = kTokens[Below(std::size(kTokens))];
        std::string run;
        for (int i = 0, n = 1 + Below(6000); i < n; ++i) run += token;
        s.insert(std::min(a, s.size()), run);
        break;
      }
      default:  // the end cut off
        s.resize(std::min(a, s.size()));
        break;
    }
  }
};

long Option(int argc, char** argv, const char* name, long fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::strtol(argv[i + 1], nullptr, 10);
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const long seconds = Option(argc, argv, "--seconds", 10);
  const uint32_t seed = static_cast<uint32_t>(Option(argc, argv, "--seed", 1));
  const long hang_seconds = Option(argc, argv, "--hang-seconds", 5);
  const std::vector<std::string> corpus = engine_test::ReadCorpus();
  if (corpus.empty()) {
    std::fprintf(stderr, "engine_fuzz: no corpus (is NORVA_SOURCE_DIR set?)\n");
    return 2;
  }

  // The watchdog: an input that runs past the hang limit ends the run.
  std::mutex mutex;
  std::string current;
  std::atomic<int64_t> started{0};
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const int64_t t = started.load();
      if (t && Clock::now().time_since_epoch().count() - t >
                   std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(hang_seconds))
                       .count()) {
        std::lock_guard<std::mutex> lock(mutex);
        std::fprintf(stderr, "engine_fuzz: an input ran over %ld s:\n%.2000s\n", hang_seconds,
                     current.c_str());
        std::_Exit(1);
      }
    }
  });

  Mutator mutator(corpus, seed);
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  long runs = 0;
  int status = 0;
  // The corpus as it is first, then mutations until the time is up.
  for (size_t i = 0; Clock::now() < end; ++i, ++runs) {
    std::string input = i < corpus.size() ? corpus[i] : mutator.Next();
    {
      std::lock_guard<std::mutex> lock(mutex);
      current = input;
    }
    started = Clock::now().time_since_epoch().count();
    const std::string fault = engine_fuzz::RunStatement(input);
    started = 0;
    if (!fault.empty()) {
      std::fprintf(stderr, "engine_fuzz: %s\ninput:\n%.2000s\n", fault.c_str(), input.c_str());
      status = 1;
      break;
    }
  }
  done = true;
  watchdog.join();
  std::printf("engine_fuzz: %ld inputs, seed %u\n", runs, seed);
  return status;
}
