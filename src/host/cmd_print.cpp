// norva-host print and exports: print one document through a print entry
// point and dump its pages; list the plug-in's entry points.
#include <climits>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/command_options.h"
#include "host/commands.h"
#include "host/elf_symbols.h"
#include "host/loader.h"
#include "host/print_path.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace host {

namespace {

// The largest page a character-grid printer holds.
constexpr int kMostPageLines = 1000;
// Upper bound of --page-columns, as kMostPageLines is of --page-lines. The lower bound of both is
// 1, so a given value always fits a grid of 1 to 1000 in each direction.
constexpr int kMostPageColumns = 1000;

// Footer of print --help. The exit statuses it lists are the ones Print returns: 2 for a usage
// problem found before printing or an ESettingValue, and 1 for unknown orders, another exception
// or a layout error.
constexpr const char* kPrintHelp = R"(The page dump:
  "=== page N/M: COMPONENT, L lines x C columns, lpp ..., font ..., accents ..."
  heads each page; then one numbered line per page line, "NN |" and the text
  as printed, every print at its column. Under a line that holds prints in a
  style other than the body's comes a style row: a letter under each such
  character, and at its end what each letter stands for, e.g. "a=16" (the
  style set 16 of the print-text call; 64 is the body's). A "!" marks lines
  beyond the page length; the ruler under the page ends at the page width;
  the prints the printer refused follow it ("Erro #09 ...").

The sample database (init-db --sample):
  orders 1001 and 1002   company 1, one loading list, two clients: a document
                         of both prints DIVERSOS as consignee and destination
  orders 1003 and 1004   company 1, one client, an observation on 1003
  order 1005             twenty products, one box each, a long observation
                         (the full-page layouts)
  order 1006             the branch (company 2)

Exit status: 0 printed (or the layout ended quietly, as with "Não há produtos
para imprimir!"), 1 the print failed (unknown order, the layout's error; the
dump so far is still written), 2 a usage error (a --set value that its print
field cannot hold included).)";

// Prints, one per line, the names ExportedFunctions finds in the library file of the resolved
// plug-in path. An rtl::Exception anywhere on the way ends the listing with its message and status
// 1.
int ListExports(const std::string& library) {
  try {
    for (const std::string& name : ExportedFunctions(LibraryFile(PluginPath(library))))
      std::cout << name << '\n';
  } catch (const rtl::Exception& e) {
    std::cerr << e.Message() << '\n';
    return 1;
  }
  return 0;
}

// Raw option values. The scalar ones are copied into `request` only when given on the command
// line, so the request's own defaults stand otherwise. The orders and settings stay text here
// until Print parses them.
struct PrintOptions {
  PrintRequest request;
  std::vector<std::string> orders;
  std::vector<std::string> settings;
  int document_number = 0;
  int memo_width = 0;
  std::string memo;
  std::string out;
  std::string clock;
  int page_lines = 0;
  int page_columns = 0;
  std::string sql_log;
};

// Validation runs in order: entry-point kind, given options, clock, order numbers, the orders a
// certificate print needs, then the --set pairs. Each of these refuses with status 2 before the
// database is opened. Only then are the orders checked against the database and the document
// printed.
int Print(PrintOptions& options, const Command& command) {
  PrintRequest& request = options.request;
  // Only certificate and standalone print entry points pass. Any other kind that KindOf reports is
  // a usage error.
  const EntryPointKind kind = KindOf(request.export_name);
  if (kind != EntryPointKind::CertificatePrint && kind != EntryPointKind::StandalonePrint) {
    std::cerr << "print: " << request.export_name << " is " << KindName(kind)
              << ", not a print entry point (ex_...; see norva-host exports)\n";
    return 2;
  }
  // Copied only when given, so an omitted option keeps the request's default rather than the zero
  // of PrintOptions.
  if (command.Given("--doc-number")) request.document_number = options.document_number;
  if (command.Given("--memo")) request.memo = options.memo;
  if (command.Given("--memo-width")) request.memo_width = options.memo_width;
  if (command.Given("--page-lines")) request.page_lines = options.page_lines;
  if (command.Given("--page-columns")) request.page_columns = options.page_columns;
  if (command.Given("--clock")) {
    // An unreadable clock text leaves `today` empty, and ClockUsage explains the expected form.
    request.today = ParseClock(options.clock);
    if (!request.today) {
      std::cerr << ClockUsage(options.clock) << '\n';
      return 2;
    }
  }
  for (const std::string& order : options.orders) {
    int64_t number = 0;
    // Each comma-separated piece is trimmed first, so " 1002" reads as 1002. "0", "-3" and "12a"
    // are refused with status 2.
    if (!rtl::TryStrToInt(rtl::Trim(order), number) || number <= 0) {
      std::cerr << "print: --orders takes order numbers (SEQUENCIAL_PEDIDO) separated by commas, "
                   "not '"
                << order << "'\n";
      return 2;
    }
    request.orders.push_back(number);
  }
  // Certificate prints read the orders of the certificate window, so they need at least one order.
  // A standalone print may run with none.
  if (kind == EntryPointKind::CertificatePrint && request.orders.empty()) {
    std::cerr << "print: " << request.export_name
              << " prints the orders of the certificate window: give them with --orders\n";
    return 2;
  }
  for (const std::string& setting : options.settings) {
    // Split at the first '='. "Memo1=a=b" gives control "Memo1" and value "a=b", and "X=" gives an
    // empty value. "X" and "=5" are refused.
    const size_t equals = setting.find('=');
    if (equals == std::string::npos || equals == 0) {
      std::cerr << "--set takes CONTROL=VALUE, not '" << setting << "'\n";
      return 2;
    }
    request.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
  }
  // The SQL log is collected only when a file for it is named. It is written after the dump.
  request.sql_log = !options.sql_log.empty();
  PrintOutcome outcome;
  try {
    // All unknown orders are reported together before anything prints. For example, missing {7, 9}
    // gives "no orders 7, 9 in FILE" and status 1.
    const std::vector<long long> missing = MissingOrders(request.database_file, request.orders);
    if (!missing.empty()) {
      std::string numbers;
      for (long long number : missing)
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
      std::cerr << "print: " << (missing.size() == 1 ? "no order " : "no orders ") << numbers
                << " in " << request.database_file << '\n';
      return 1;
    }
    outcome = PrintDocument(request);
    // Dialog texts go to stderr. The dump followed by the window state goes to stdout, or to the
    // --out file instead.
    if (!outcome.dialogs.empty()) std::cerr << outcome.dialogs;
    if (options.out.empty())
      std::cout << outcome.dump << outcome.state;
    else
      WriteTextFile(options.out, outcome.dump + outcome.state);
    if (!options.sql_log.empty()) WriteTextFile(options.sql_log, outcome.sql_log);
  } catch (const ESettingValue& e) {
    std::cerr << e.Message() << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  // A layout error is reported only after the dump so far has been written, which gives status 1.
  if (!outcome.error.empty()) {
    std::cerr << request.export_name << ": " << outcome.error << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

// Registers the exports and print commands. Their options live in shared objects captured by the
// actions, so the references the options bind stay valid after this function returns.
void AddPrintCommands(CommandLine& line) {
  auto library = std::make_shared<std::string>();
  Command& list = line.Add("exports", "List the entry points the plug-in exports");
  AddLibraryOption(list, *library);
  list.Action([library] { return ListExports(*library); });

  auto print = std::make_shared<PrintOptions>();
  Command& command =
      line.Add("print", "Print one document through a print entry point and dump its pages");
  command
      .Argument("EXPORT", print->request.export_name,
                "The print entry point, e.g. ex_impressao_guia_transito_arvel (see exports)")
      .Option("--db", print->request.database_file, "The database file (see init-db)")
      .Required()
      .Option("--orders", print->orders,
              "SEQUENCIAL_PEDIDO of the orders, comma separated (the certificate window's "
              "prints need them)",
              ',')
      .Option("--doc-number", print->document_number,
              "Number of the certificate or guide (default 1)", INT_MIN, INT_MAX)
      .Option("--doc-type", print->request.document_type,
              "0 Guia de Trânsito, 1 Certificado Sanitário, 2 Certificado Adicional", 0, 2, true)
      .Option("--memo", print->memo, "Text of Memo1 (the observation)")
      .Option("--memo-width", print->memo_width, "Word-wrap width of Memo1 in characters", 0,
              INT_MAX)
      .Option("--set", print->settings,
              "CONTROL=VALUE: fills a control of the window, or one of its print fields "
              "FVarianteLayout, FDeslocamentoColuna, FQuantidadePedidos, "
              "FTotalQuantidade, FTotalPeso (repeatable; applied last)");
  AddClockOption(command, print->clock);
  AddLanguageOption(command, print->request.language);
  AddLibraryOption(command, print->request.library);
  // Page size overrides for the component the layout prints on. The defaults named in the help
  // match the RDprint1 and RDprint2 settings of the certificate window.
  command
      .Option("--page-lines", print->page_lines,
              "Lines per page of the component the layout prints on (RDprint1 44, RDprint2 50)", 1,
              kMostPageLines)
      .Option("--page-columns", print->page_columns,
              "Columns per line of the component the layout prints on (RDprint1 136, "
              "RDprint2 92)",
              1, kMostPageColumns)
      .Flag("--state", print->request.state,
            "After the dump, the window as the layout left it (memo, DIVERSOS flags, "
            "printer settings, the selection under key 0)");
  AddSqlLogOption(command, print->sql_log);
  // Without --out the dump goes to standard output.
  command.Option("--out", print->out, "Write the page dump to FILE (default: standard output)")
      .Footer(kPrintHelp)
      .Action([print, &command] { return Print(*print, command); });
}

}  // namespace host
