#include <fstream>
#include <iostream>
#include <memory>
#include <string>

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
constexpr int kMostPageColumns = 1000;

int ListExports() {
  const std::string path = DefaultPluginPath();
  try {
    for (const std::string& name : ExportedFunctions(path)) std::cout << name << '\n';
  } catch (const rtl::Exception& e) {
    std::cerr << e.Message() << '\n';
    return 1;
  }
  return 0;
}

struct PrintOptions {
  PrintRequest request;
  std::vector<std::string> orders;
  std::vector<std::string> settings;
  int document_number = 0;
  int memo_width = 0;
  std::string memo;
  std::string out;
  std::string today;
  int page_lines = 0;
  int page_columns = 0;
  std::string sql_log;
};

int Print(PrintOptions& options, const CLI::App& command) {
  PrintRequest& request = options.request;
  const EntryPointKind kind = KindOf(request.export_name);
  if (kind != EntryPointKind::CertificatePrint && kind != EntryPointKind::StandalonePrint) {
    std::cerr << "print: " << request.export_name << " is " << KindName(kind)
              << ", not a print entry point (ex_...; see norva-host exports)\n";
    return 2;
  }
  if (command.count("--doc-number")) request.document_number = options.document_number;
  if (command.count("--memo")) request.memo = options.memo;
  if (command.count("--memo-width")) request.memo_width = options.memo_width;
  if (command.count("--page-lines")) request.page_lines = options.page_lines;
  if (command.count("--page-columns")) request.page_columns = options.page_columns;
  if (command.count("--today")) {
    request.today = ParseIsoDate(options.today);
    if (!request.today) {
      std::cerr << "--today takes a date YYYY-MM-DD, not '" << options.today << "'\n";
      return 2;
    }
  }
  for (const std::string& order : options.orders) {
    int64_t number = 0;
    if (!rtl::TryStrToInt(rtl::Trim(order), number) || number <= 0) {
      std::cerr << "print: --orders takes order numbers (SEQUENCIAL_PEDIDO) separated by commas, "
                   "not '"
                << order << "'\n";
      return 2;
    }
    request.orders.push_back(number);
  }
  if (kind == EntryPointKind::CertificatePrint && request.orders.empty()) {
    std::cerr << "print: " << request.export_name
              << " prints the orders of the certificate window: give them with --orders\n";
    return 2;
  }
  for (const std::string& setting : options.settings) {
    const size_t equals = setting.find('=');
    if (equals == std::string::npos || equals == 0) {
      std::cerr << "--set takes CONTROL=VALUE, not '" << setting << "'\n";
      return 2;
    }
    request.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
  }
  request.sql_log = !options.sql_log.empty();
  PrintOutcome outcome;
  try {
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
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  if (!outcome.dialogs.empty()) std::cerr << outcome.dialogs;
  if (options.out.empty()) {
    std::cout << outcome.dump << outcome.state;
  } else {
    std::ofstream file(options.out, std::ios::binary);
    file << outcome.dump << outcome.state;
    if (!file) {
      std::cerr << "Cannot write " << options.out << '\n';
      return 1;
    }
  }
  if (!options.sql_log.empty()) {
    std::ofstream file(options.sql_log, std::ios::binary);
    file << outcome.sql_log;
    if (!file) {
      std::cerr << "Cannot write " << options.sql_log << '\n';
      return 1;
    }
  }
  if (!outcome.error.empty()) {
    std::cerr << request.export_name << ": " << outcome.error << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

void AddPrintCommands(CLI::App& app) {
  CLI::App* list = app.add_subcommand("exports",
                                      "List the entry points the plug-in exports "
                                      "(build/lib/libnorva.so, or the file NORVA_PLUGIN names)");
  list->callback([] {
    if (const int status = ListExports()) throw CLI::RuntimeError(status);
  });

  auto print = std::make_shared<PrintOptions>();
  CLI::App* command = app.add_subcommand(
      "print", "Print one document through a print entry point and dump its pages");
  command
      ->add_option("EXPORT", print->request.export_name,
                   "The entry point, e.g. ex_impressao_guia_transito_arvel")
      ->required();
  command->add_option("--db", print->request.database_file, "The database file")->required();
  command->add_option("--orders", print->orders, "SEQUENCIAL_PEDIDO of the orders, comma separated")
      ->delimiter(',');
  command->add_option("--doc-number", print->document_number,
                      "Number of the certificate or guide (default 1)");
  command
      ->add_option("--doc-type", print->request.document_type,
                   "0 Guia de Trânsito, 1 Certificado Sanitário, 2 Certificado Adicional")
      ->check(CLI::Range(0, 2));
  command->add_option("--memo", print->memo, "Text of Memo1 (the observation)");
  command->add_option("--memo-width", print->memo_width, "Word-wrap width of Memo1 in characters")
      ->check(CLI::NonNegativeNumber);
  command->add_option("--set", print->settings,
                      "CONTROL=VALUE: fills a control of the window, or one of its print fields "
                      "FVarianteLayout, FDeslocamentoColuna, FQuantidadePedidos, "
                      "FTotalQuantidade, FTotalPeso (repeatable; applied last)");
  command->add_option("--today", print->today,
                      "YYYY-MM-DD: the local clock and the database's SYSDATE for the call");
  command
      ->add_option(
          "--page-lines", print->page_lines,
          "Lines per page of the component the layout prints on (RDprint1 44, RDprint2 50)")
      ->check(CLI::Range(1, kMostPageLines));
  command
      ->add_option(
          "--page-columns", print->page_columns,
          "Columns per line of the component the layout prints on (RDprint1 136, RDprint2 92)")
      ->check(CLI::Range(1, kMostPageColumns));
  command->add_flag("--state", print->request.state,
                    "After the dump, the window as the layout left it (memo, DIVERSOS flags, "
                    "printer settings, the selection under key 0)");
  command->add_option("--sql-log", print->sql_log,
                      "Write the statements the plug-in ran on \"Data_Base\" during the call "
                      "to FILE, oldest first, each with its binds as \"-- NAME=value\" lines");
  command->add_option("--out", print->out,
                      "Write the page dump to FILE (default: standard output)");
  command->callback([print, command] {
    if (const int status = Print(*print, *command)) throw CLI::RuntimeError(status);
  });
}

}  // namespace host
