/*
 * Opens the host's connection on a database file and then inserts the hand-over rows through one
 * prepared insert, rebinding its three parameters for each row. The rows exist only once
 * OpenHostDatabase has returned.
 */
#include "host/session_handover.h"

#include <utility>

#include "database/database.h"
#include "db/query.h"
#include "rtl/format.h"

namespace host {

void WriteHandOverRows(db::TDatabase& database, int language, const std::string& server,
                       int company) {
  // The N_VALUE numbers follow this order, so LANGUAGE gets 1 and DEFAULT COMPANY gets 4. SERVER
  // NAME carries whatever the caller passes, which is the database file when the call comes from
  // OpenHostDatabase.
  const std::pair<std::string, std::string> rows[] = {
      {"LANGUAGE", rtl::IntToStr(language)},
      {"SERVER NAME", server},
      {"USER NAME", "NORVA"},
      {"DEFAULT COMPANY", rtl::IntToStr(company)},
  };
  db::TQuery query;
  query.SetDatabaseName(database.DatabaseName());
  query.SQL().Add(
      "INSERT INTO NORVA.NORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:name, :value, :n)");
  int n = 0;
  for (const auto& [name, value] : rows) {
    query.ParamByName("name").SetAsString("*BDE*" + name);
    query.ParamByName("value").SetAsString(value);
    // The pre-increment numbers the first row 1, not 0.
    query.ParamByName("n").SetAsInteger(++n);
    query.ExecSQL();
  }
}

void OpenHostDatabase(db::TDatabase& database, const std::string& file, int language, int company) {
  database::RegisterDefaultCatalog();
  database.SetDatabaseName("Host");
  database.SetParams(rtl::TStringList{"DATABASE NAME=" + file, "USER NAME=NORVA"});
  database.Open();
  WriteHandOverRows(database, language, file, company);
}

}  // namespace host
