#pragma once

// What one engine session carries besides its connection: national-language
// settings, the clock SYSDATE reads, enabled roles, the login user and the
// free state package routines keep. Plain data; a session and its state are
// used by one thread at a time. The process-wide clock is guarded by a mutex.

#include <functional>
#include <map>
#include <set>
#include <string>

#include "rtl/datetime.h"
#include "rtl/variant.h"

namespace db::engine {

// National-language settings of a session (what a package routine sets for
// the session). The engine reads them for TO_CHAR /
// TO_NUMBER / TO_DATE without a format and for texts written into NUMBER and
// DATE columns.
struct NlsSettings {
  // NLS_NUMERIC_CHARACTERS: decimal separator, then group separator.
  std::string numeric_characters = ".,";
  // NLS_DATE_FORMAT, in Oracle's format language ('DD/MM/YYYY HH24:MI:SS').
  std::string date_format = "DD/MM/YYYY";
  std::string language = "AMERICAN";
  std::string territory = "AMERICA";
};

// The engine clock: SYSDATE. Sessions read the process-wide clock unless a
// session has its own (SessionState::clock).
using EngineClock = std::function<rtl::TDateTime()>;
// Replaces the process-wide engine clock; an empty function restores the
// system clock (local time).
void SetEngineClock(EngineClock clock);
rtl::TDateTime EngineNow();

// Per-session state that package routines read and write. It lives as long as
// the session and starts empty for every new session.
struct SessionState {
  NlsSettings nls;
  // Roles enabled by SET ROLE (upper case).
  std::set<std::string> roles;
  // Session clock; empty = the process-wide engine clock.
  EngineClock clock;
  // The user the session logged in as (upper case; USER in SQL).
  std::string user;
  // Free package state, keyed as the package likes ("PKG_X.LAST", ...): what
  // the database's own packages keep per session.
  std::map<std::string, rtl::Variant> package;
};

}  // namespace db::engine
