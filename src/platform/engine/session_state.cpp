// The process-wide engine clock.
#include "engine/session_state.h"

#include <sys/time.h>

#include <ctime>
#include <mutex>

#include "rtl/datetime.h"

namespace db::engine {

namespace {

std::mutex& ClockMutex() {
  static std::mutex m;
  return m;
}
EngineClock& ProcessClock() {
  static EngineClock clock;
  return clock;
}

rtl::TDateTime SystemNow() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  const time_t secs = tv.tv_sec;
  localtime_r(&secs, &tm);
  // The day's fraction is the seconds since local midnight over 86400: 18:00:00.5 gives 64800.5 /
  // 86400 ≈ 0.7500058, which is added to the encoded date.
  return rtl::EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
         (tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + tv.tv_usec / 1e6) / 86400.0;
}

// Line and column of a byte offset, for PL/SQL messages.

}  // namespace

void SetEngineClock(EngineClock clock) {
  std::lock_guard<std::mutex> lock(ClockMutex());
  ProcessClock() = std::move(clock);
}

rtl::TDateTime EngineNow() {
  EngineClock clock;
  {
    std::lock_guard<std::mutex> lock(ClockMutex());
    // The clock is copied under the lock and called after the lock is released, so a clock
    // function runs without holding the mutex, and a concurrent SetEngineClock cannot replace it
    // during the call.
    clock = ProcessClock();
  }
  return clock ? clock() : SystemNow();
}

}  // namespace db::engine
