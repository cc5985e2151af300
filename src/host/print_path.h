#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rtl/datetime.h"
#include "rtl/exceptions.h"

// What the host does around a print call: opens its database session, writes
// the hand-over rows, loads the plug-in and hands it the session, then, inside
// one transaction that takes the database's write lock when it starts (so that
// prints at the same time run one after the other), writes the selection,
// prepares a certificate window and calls the entry point with the address of
// its window variable (committed after a normal return or the silent abort,
// rolled back after any other exception); previews (the page dump), closes the
// report, lets the plug-in exit and unloads it.
namespace host {

struct PrintRequest {
  std::string export_name;
  std::string database_file;
  std::string library;                 // the plug-in; empty: DefaultPluginPath()
  std::vector<long long> orders;       // SEQUENCIAL_PEDIDO of the orders to print
  std::optional<int> document_number;  // FNumeroCertificadoGuia (default 1)
  int document_type = 1;               // AdrockRadioGroup1: 0 guide, 1 certificate, 2 additional
  std::optional<std::string> memo;     // Memo1
  std::optional<int> memo_width;       // Memo1's word-wrap width in characters
  std::vector<std::pair<std::string, std::string>> settings;  // CONTROL=VALUE, in order
  int language = 1;  // the interface language handed to the plug-in (1 to 3)
  // The local clock and the engine's SYSDATE during the call (a day alone is
  // that day at 00:00); the system clock when not given.
  std::optional<rtl::TDateTime> today;
  // The page of the component the report opens on (stored: RDprint1
  // 44 x 136, RDprint2 50 x 92).
  std::optional<int> page_lines;
  std::optional<int> page_columns;
  bool state = false;    // describe the window as the layout left it
  bool sql_log = false;  // keep the statements the plug-in runs during the call
};

struct PrintOutcome {
  std::string dump;      // the pages, as the preview shows them
  bool aborted = false;  // the layout ended with the silent abort
  std::string error;     // the message of any other exception, empty when none
  std::string dialogs;   // the dialogs shown during the call, one DialogLine() each
  std::string state;     // with PrintRequest::state: the window after the call
  // With PrintRequest::sql_log: the statements the plug-in ran on
  // "Data_Base" from the call to its return, oldest first; each its text,
  // then "-- NAME=value" per bind, then an empty line.
  std::string sql_log;
};

// The standalone window prints the entry points with "_avulso_" in their name.
bool UsesStandaloneWindow(const std::string& export_name);

// Reads "YYYY-MM-DD"; none for anything else (an impossible date included).
std::optional<rtl::TDateTime> ParseIsoDate(const std::string& text);
// The printer component the export's layout prints on, on which the host
// opens the report: "RDprint2" for the mid-size layouts that print on the
// second component, else "RDprint1".
std::string ReportComponentFor(const std::string& export_name);

// The full-page layouts, whose item query gives one row per order and
// product group.
bool UsesItemRowsPerOrder(const std::string& export_name);

// The orders of the list that the database does not hold (no
// NORVA_VEN.PEDIDO of that SEQUENCIAL_PEDIDO), in the list's order. Raises
// the database's error when the file cannot be opened.
std::vector<long long> MissingOrders(const std::string& database_file,
                                     const std::vector<long long>& orders);

// A --set value that the print field it names cannot hold (FVarianteLayout,
// FDeslocamentoColuna and FQuantidadePedidos take an int32 integer,
// FTotalQuantidade and FTotalPeso a plain number): a usage error of the
// command line, raised before the entry point is called.
class ESettingValue : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  const char* ClassName() const override { return "ESettingValue"; }
};

// Runs the whole print path. Raises rtl::Exception for what stops it before
// the call (database, plug-in, unknown export, bad --set: ESettingValue for a
// print field's value); errors of the layout itself come back in the outcome.
PrintOutcome PrintDocument(const PrintRequest& request);

}  // namespace host
