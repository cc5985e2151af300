/*
 * Runs one print entry point of the plug-in against a database file and collects what the call
 * produced. PrintDocument rejects exports of the wrong kind, opens the host's connection, writes
 * the language hand-over row and loads the Library; inside Guarded it calls DBSync, then PrintOn
 * for the certificate or standalone window. PrintOn builds the window and prepares it inside a
 * CallTransaction, which sets the page size, writes the order selection under key 0 of
 * NORVA.CLAUSULA_IN, opens the queries and applies --set values. It then calls the entry point
 * through Call and gathers the page dump, the dialogs shown and, optionally, the window's state.
 * ClockScope and ErrorDialogScope change process-wide handlers only while the call lasts.
 */
#include "host/print_path.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

#include "database/database.h"
#include "db/database.h"
#include "db/query.h"
#include "engine/session.h"
#include "host/elf_symbols.h"
#include "host/loader.h"
#include "host/statement_log.h"
#include "host/window_player.h"
#include "host_interface/certificate_window.h"
#include "print/page_dump.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/text.h"
#include "ui/dialogs.h"
#include "ui/driver.h"

namespace host {

namespace {

// The host's own connection; the windows' queries run on it.
constexpr const char* kConexaoHost = "Host_Base";

// The orders chosen for the current call are the rows under key 0, which SelectOrders rewrites.
// Other statements embed this text as a subquery, and WindowState lists it.
constexpr const char* kSelecao = "SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 0";

// Runs a statement on the host's connection; the first column of the first
// row of a query, Null for anything else.
rtl::Variant Run(const std::string& text,
                 const std::vector<std::pair<std::string, rtl::Variant>>& params = {},
                 bool query = false) {
  // Each call builds a fresh statement bound to the host's connection by name. Parameters are set
  // by name, so every name passed must match a :NAME in the text.
  db::TQuery statement;
  statement.SetDatabaseName(kConexaoHost);
  statement.SQL().SetText(text);
  for (const auto& [name, value] : params) statement.ParamByName(name).SetValue(value);
  if (!query) {
    statement.ExecSQL();
    return rtl::Variant::Null();
  }
  statement.Open();
  // Only the first row's first column is read. An empty result also gives Null, which callers test
  // with IsClear.
  return statement.IsEmpty() ? rtl::Variant::Null() : statement.Fields(0).Value();
}

// Shows "Erro #04" and "Erro #06" of the printers in the window layer's error
// box while the host runs a print call.
class ErrorDialogScope {
 public:
  // SetErrorDialog returns the handler it replaces. It is kept so the destructor can put it back,
  // also when the print call throws.
  ErrorDialogScope()
      : previous_(print::SetErrorDialog([](const std::string& message) {
          ui::MessageDlg(message, ui::TMsgDlgType::mtError, ui::mbOK);
        })) {}
  ~ErrorDialogScope() { print::SetErrorDialog(std::move(previous_)); }

 private:
  print::ErrorDialog previous_;
};

// The value is trimmed and lower-cased first, so " SIM " reads as true. Text outside both word
// lists raises rather than falling back to a default.
bool ParseFlag(const std::string& name, const std::string& value) {
  const std::string v = rtl::AnsiLowerCase(rtl::Trim(value));
  if (v == "1" || v == "true" || v == "s" || v == "sim" || v == "yes") return true;
  if (v == "0" || v == "false" || v == "n" || v == "não" || v == "nao" || v == "no") return false;
  throw rtl::Exception("--set " + name + ": '" + value +
                       "' is not a check box value (1/0, true/false, sim/não)");
}

// Writes VALUE into the window's control NAME as a user would fill it.
void SetControl(ui::TComponent& window, const std::string& name, const std::string& value,
                bool upper_case_edits) {
  // FindComponent's result may be null. A null matches none of the casts below and ends in the
  // error that lists the fillable controls.
  ui::TComponent* component = window.FindComponent(name);
  // The first matching class wins: a control that matches more than one of these kinds is filled
  // as the earlier one.
  if (auto* check = dynamic_cast<ui::TCustomCheckBox*>(component)) {
    check->SetChecked(ParseFlag(name, value));
  } else if (auto* group = dynamic_cast<ui::TCustomRadioGroup*>(component)) {
    int64_t index = 0;
    // A number is taken as the item index. Other text is looked up among the items by IndexOf.
    if (!rtl::TryStrToInt(value, index)) index = group->Items().IndexOf(value);
    // Accepted indexes run from -1 to Count-1. For example, with 3 items, 3 and -2 raise.
    if (index < -1 || index >= group->Items().Count())
      throw rtl::Exception("--set " + name + ": no item '" + value + "'");
    group->SetItemIndex(static_cast<int>(index));
  } else if (auto* date = dynamic_cast<ui::TCustomDateTimeEdit*>(component)) {
    // Blank text sets the value 0; any other text goes through the control's own ParseText.
    date->SetValue(rtl::Trim(value).empty() ? 0 : date->ParseText(value));
  } else if (auto* memo = dynamic_cast<ui::TCustomMemo*>(component)) {
    memo->SetText(value);
  } else if (auto* edit = dynamic_cast<ui::TCustomEdit*>(component)) {
    // Edits are upper-cased when the caller asks (PrepareStandalone does), and edObsGeral always
    // is.
    const bool upper = upper_case_edits || name == "edObsGeral";
    edit->SetText(upper ? rtl::AnsiUpperCase(value) : value);
  } else {
    // The error names every owned edit, check box and radio group, comma-separated, so the user
    // sees which names --set accepts.
    std::string names;
    for (ui::TComponent* owned : window.ComponentList())
      if (dynamic_cast<ui::TCustomEdit*>(owned) || dynamic_cast<ui::TCustomCheckBox*>(owned) ||
          dynamic_cast<ui::TCustomRadioGroup*>(owned))
        names += (names.empty() ? "" : ", ") + owned->Name();
    throw rtl::Exception("--set: the window has no control '" + name + "' to fill; it has " +
                         names);
  }
}

// The text is parsed into 64 bits and then range-checked, so "2147483648" raises instead of
// wrapping. " 42 " gives 42 after trimming.
int32_t IntegerValue(const std::string& name, const std::string& value) {
  constexpr int64_t kLeast = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
  int64_t number = 0;
  if (!rtl::TryStrToInt(rtl::Trim(value), number) || number < kLeast || number > kMost)
    throw ESettingValue("--set " + name + ": '" + value + "' is not an integer from " +
                        std::to_string(kLeast) + " to " + std::to_string(kMost));
  return static_cast<int32_t>(number);
}

// A plain number with '.' as the decimal point ("9999.5", "-3"), whatever the
// locale.
double NumberValue(const std::string& name, const std::string& value) {
  // A hand-written scan accepts only an optional '-', then digits, then optionally '.' followed by
  // at least one digit. "9999.5" and "-3" pass; "+3", ".5", "5.", "1e3" and " 3" raise (nothing is
  // trimmed here).
  size_t i = value.empty() || value[0] != '-' ? 0 : 1;
  const size_t digits = i;
  while (i < value.size() && value[i] >= '0' && value[i] <= '9') ++i;
  // This is false when no digit follows the optional sign, for example for "-" alone or an empty
  // value.
  bool plain = i > digits;
  if (plain && i < value.size() && value[i] == '.') {
    const size_t decimals = ++i;
    while (i < value.size() && value[i] >= '0' && value[i] <= '9') ++i;
    plain = i > decimals;
  }
  double number = 0;
  // The check i != value.size() rejects trailing text such as "12abc". from_chars then converts
  // the checked text with '.' as the decimal point.
  if (!plain || i != value.size() ||
      std::from_chars(value.data(), value.data() + value.size(), number).ec != std::errc())
    throw ESettingValue("--set " + name + ": '" + value +
                        "' is not a plain number (digits, '.' as the decimal point)");
  return number;
}

// The window's print fields that --set fills besides its controls.
bool SetPrintField(TF_CertificadoInspecao& window, const std::string& name,
                   const std::string& value) {
  // Returns false for any other name, so the caller fills a control of that name instead. These
  // fields are checked by IntegerValue or NumberValue.
  if (name == "FVarianteLayout")
    window.FVarianteLayout = IntegerValue(name, value);
  else if (name == "FDeslocamentoColuna")
    window.FDeslocamentoColuna = IntegerValue(name, value);
  else if (name == "FQuantidadePedidos")
    window.FQuantidadePedidos = IntegerValue(name, value);
  else if (name == "FTotalQuantidade")
    window.FTotalQuantidade = NumberValue(name, value);
  else if (name == "FTotalPeso")
    window.FTotalPeso = NumberValue(name, value);
  else
    return false;
  return true;
}

// The page the host gives RDprint1 before it opens the report.
void SetPage(print::TRDprint& printer, const PrintRequest& request) {
  // Only the sizes the request gives are changed; a missing one leaves the component's own value.
  if (request.page_lines) printer.SetTamanhoQteLinhas(*request.page_lines);
  if (request.page_columns) printer.SetTamanhoQteColunas(*request.page_columns);
}

// The company the document is issued by: that of the selected orders, else
// the first company.
rtl::Variant IssuingCompany() {
  // MIN takes the lowest company code among the selected orders. When no selected order exists,
  // MIN yields a null, and the lowest code in NORVA_FIS.EMPRESA is used instead.
  rtl::Variant company = Run(
      std::string("SELECT MIN(CODIGO_EMPRESA) FROM NORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (") +
          kSelecao + ")",
      {}, true);
  if (company.IsClear())
    company = Run("SELECT MIN(CODIGO_EMPRESA) FROM NORVA_FIS.EMPRESA", {}, true);
  return company;
}

// Replaces the whole key-0 selection. Rows left by an earlier call are deleted before the
// request's orders are inserted one by one.
void SelectOrders(const std::vector<long long>& orders) {
  Run("DELETE NORVA.CLAUSULA_IN WHERE CHAVE = 0");
  for (long long order : orders)
    Run("INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :NUMERO)",
        {{"NUMERO", rtl::Variant::FromInt64(order)}});
}

// The mid-size layouts that print on the window's second component.
constexpr const char* kSecondComponentExports[] = {
    "ex_impressao_certificado_sanitario_tornel",
    "ex_impressao_certificado_sanitario_tornelnorte",
    "ex_impressao_certificado_sanitario_kalmora",
    "ex_impressao_certificado_sanitario_pramos_quorin",
    "ex_impressao_guia_transito_tornel",
    "ex_impressao_guia_transito_tornelnorte",
    "ex_impressao_guia_transito_kalmoravex",
    "ex_impressao_guia_transito_larvena",
    "ex_impressao_guia_transito_desmora",
    "ex_impressao_guia_transito_pramos",
    "ex_impressao_guia_transito_pramos_quorin",
};

// The full-page layouts.
constexpr const char* kItemRowsPerOrderExports[] = {
    "ex_impressao_certificado_sanitario_zelvane",
    "ex_impressao_certificado_sanitario_zelvane_ponteva",
    "ex_impressao_certificado_sanitario_zelvane_morcal",
    "ex_ImpressaoCertificadoSanitarioZelvaneArvel",
    "ex_impressao_certificado_sanitario_yamber",
    "ex_impressao_certificado_sanitario_pelvora",
    "ex_impressao_guia_transito_berlum",
    "ex_impressao_guia_transito_zelvane",
    "ex_impressao_guia_transito_zelvane_ponteva",
    "ex_ImpressaoGuiaTransitoZelvaneArvel",
};

// Gives RDprint2 for the exports listed in kSecondComponentExports and RDprint1 otherwise.
// PrepareCertificate opens the chosen component and PrintOn closes it, both through this function,
// so they always agree.
print::TRDprint& ReportComponent(TF_CertificadoInspecao& window, const std::string& export_name) {
  return ReportComponentFor(export_name) == "RDprint2" ? window.RDprint2 : window.RDprint1;
}

// A memo's text in double quotes, CR, LF, quote and backslash escaped.
std::string Quoted(const std::string& text) {
  // For example, the text a"b followed by CR LF becomes "a\"b\r\n". Tabs and other bytes pass
  // unchanged.
  std::string quoted = "\"";
  for (char c : text) {
    switch (c) {
      case '\r':
        quoted += "\\r";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + "\"";
}

// Builds one line per component: its name, the page size in lines by columns, and print::Nome's
// names for its lpp and default font settings.
std::string PrinterState(const print::TRDprint& printer) {
  return printer.Name() + ": " + std::to_string(printer.TamanhoQteLinhas()) + " lines x " +
         std::to_string(printer.TamanhoQteColunas()) + " columns, lpp " +
         print::Nome(printer.TamanhoQteLPP()) + ", font " +
         print::Nome(printer.FonteTamanhoPadrao()) + "\n";
}

// The window as the layout left it, and the selection under key 0.
std::string WindowState(const TF_CertificadoInspecao& window) {
  // PrintOn calls this before the transaction ends. The selection it lists is therefore the one
  // this call wrote, even if that selection is rolled back afterwards.
  std::string state = "=== window after the call\n";
  state += "Memo1: " + Quoted(window.Memo1->Text()) + "\n";
  state += std::string("FImprimeDiversos: ") + (window.FImprimeDiversos ? "true" : "false") + "\n";
  state +=
      std::string("FDiversosVerificado: ") + (window.FDiversosVerificado ? "true" : "false") + "\n";
  state += PrinterState(window.RDprint1) + PrinterState(window.RDprint2);
  db::TQuery selection;
  selection.SetDatabaseName(kConexaoHost);
  // The numbers are sorted, so the listing does not depend on the order of insertion.
  selection.SQL().SetText(std::string(kSelecao) + " ORDER BY NUMERO");
  selection.Open();
  std::string numbers;
  for (; !selection.Eof(); selection.Next())
    numbers += (numbers.empty() ? "" : ", ") + selection.Fields(0).AsString();
  return state + "CLAUSULA_IN 0: " + numbers + "\n";
}

// Prepares the certificate window as the host does before a call.
void PrepareCertificate(TF_CertificadoInspecao& window, const PrintRequest& request) {
  // SetPage runs before Abrir, so the request's page size is set on the component before it is
  // opened.
  print::TRDprint& report = ReportComponent(window, request.export_name);
  SetPage(report, request);
  report.Abrir();
  // The selection must be written before IssuingCompany and the statements below, which read it
  // through kSelecao.
  SelectOrders(request.orders);
  const rtl::Variant company = IssuingCompany();

  // The full-page layouts swap in the per-order report statement; other layouts keep the window's
  // own SQL.
  if (UsesItemRowsPerOrder(request.export_name))
    window.Q_Relatorio.SQL().SetText(statements::RelatorioPorPedido());
  // Sets the lowest seal number among the loads of the selected orders, or null when none of them
  // has one.
  window.Q_Relatorio.ParamByName("P_NUMERO_LACRE")
      .SetValue(
          Run(std::string("SELECT MIN(R.NUMERO_LACRE) FROM NORVA_VEN.ROMANEIO R, NORVA_VEN.PEDIDO P"
                          " WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
                          " AND P.SEQUENCIAL_PEDIDO IN (") +
                  kSelecao + ")",
              {}, true));
  window.Q_Relatorio.Open();
  window.Q_Empresa.ParamByName("CODIGO_EMPRESA").SetValue(company);
  window.Q_Empresa.Open();
  window.Q_Verifica_Imprime_Dados.ParamByName("CODIGO_EMPRESA").SetValue(company);
  window.Q_Verifica_Imprime_Dados.Open();
  window.Q_SIF.Open();
  window.Q_Pedidos.Open();
  // The order grid marks the orders to print; the orders query stands on the
  // first one marked.
  rtl::Variant first_marked;
  // Marks in DBGrid2 each order row whose number was requested. With rows 1000, 1001, 1002 and
  // orders 1002,1001, the last two rows are marked, and first_marked is 1001, the first one met in
  // the query's order.
  for (window.Q_Pedidos.First(); !window.Q_Pedidos.Eof(); window.Q_Pedidos.Next()) {
    const long long order = window.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsInteger();
    if (std::find(request.orders.begin(), request.orders.end(), order) != request.orders.end()) {
      window.DBGrid2->SelectedRows().SetCurrentRowSelected(true);
      if (first_marked.IsClear()) first_marked = rtl::Variant::FromInt64(order);
    }
  }
  // Rewinds to the first row, then moves to the first marked order if one was found; otherwise the
  // cursor stays on the first row.
  window.Q_Pedidos.First();
  if (!first_marked.IsClear()) window.Q_Pedidos.Locate("SEQUENCIAL_PEDIDO", first_marked);

  window.AdrockRadioGroup1->SetItemIndex(request.document_type);
  if (request.memo) window.Memo1->SetText(*request.memo);
  if (request.memo_width) window.Memo1->SetWordWrapWidth(*request.memo_width);

  // When the request gives no number, the certificate or guide number is 1.
  window.FNumeroCertificadoGuia = request.document_number.value_or(1);
  // Counts the requested orders, including any that MissingOrders would report as absent.
  window.FQuantidadePedidos = static_cast<int32_t>(request.orders.size());
  window.FVarianteLayout = 0;
  window.FDeslocamentoColuna = 0;
  const rtl::Variant billing_method =
      Run("SELECT CALCULO_FATURAMENTO FROM NORVA.CONFIG_NORVA", {}, true);
  // A config table with no row gives a null, which becomes an empty method and counts as not
  // METODO_C.
  const std::string billing = billing_method.IsClear() ? "" : billing_method.AsString();
  // Under METODO_C, or when there are no report rows, the initial consignee and destination keep
  // the window's own values.
  if (billing != "METODO_C" && !window.Q_Relatorio.IsEmpty()) {
    window.Q_Relatorio.First();
    window.FConsignatarioInicial = window.Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
    window.FDestinoInicial = window.Q_Relatorio.FieldByName("DESTINO").AsString();
  }
  window.FImprimeDiversos = false;
  window.FDiversosVerificado = false;
  // The totals the window's footer routines print: the sums over the items.
  window.FTotalQuantidade = 0;
  window.FTotalPeso = 0;
  // Sums over every item. For example, items with quantities 10 and 5 and weights 2.5 and 1 give
  // totals of 15 and 3.5.
  for (window.Q_Relatorio.First(); !window.Q_Relatorio.Eof(); window.Q_Relatorio.Next()) {
    window.FTotalQuantidade += window.Q_Relatorio.FieldByName("QUANTIDADE").AsFloat();
    window.FTotalPeso += window.Q_Relatorio.FieldByName("PESO").AsFloat();
  }
  // Rewinds so the layout starts reading at the first item.
  window.Q_Relatorio.First();

  // Settings are applied last, so they override the values computed above; for example, --set
  // FTotalPeso=100 replaces the summed weight. A name that is not a print field is filled as a
  // control, which raises when the window has no such control.
  for (const auto& [name, value] : request.settings)
    if (!SetPrintField(window, name, value)) SetControl(window, name, value, false);
}

// Does less than PrepareCertificate: only Q_Certificado_Avulsa and Q_Empresa are opened, no print
// fields are set, and every --set goes to a control, with edits upper-cased.
void PrepareStandalone(TF_CertificadoInspecaoAvulsa& window, const PrintRequest& request) {
  SetPage(window.RDprint1, request);
  window.RDprint1.Abrir();
  // The selection is written before IssuingCompany reads it.
  SelectOrders(request.orders);
  window.Q_Certificado_Avulsa.Open();
  window.Q_Empresa.ParamByName("CODIGO_EMPRESA").SetValue(IssuingCompany());
  window.Q_Empresa.Open();
  if (request.memo) window.Memo1->SetText(*request.memo);
  if (request.memo_width) window.Memo1->SetWordWrapWidth(*request.memo_width);
  for (const auto& [name, value] : request.settings) SetControl(window, name, value, true);
}

// The call's transaction on the host's connection, which the plug-in's
// connection shares: it takes the write lock when it starts, so the selection
// written under key 0, the queries opened on it and the stamps the layout
// writes belong to this call alone, and a second print waits for this one to
// end (up to the lock timeout). Rolled back unless committed.
class CallTransaction {
 public:
  // Needs a database already registered under kConexaoHost, which PrintDocument opens beforehand.
  // The transaction starts as soon as the object is built.
  CallTransaction() : host_(*db::Session().FindDatabase(kConexaoHost)) { host_.StartTransaction(); }
  ~CallTransaction() {
    // After End the destructor does nothing. Otherwise, for example when an exception leaves the
    // scope, it rolls back.
    if (!open_) return;
    try {
      host_.Rollback();
    } catch (const std::exception&) {
      // The connection has failed already; its error is the one reported.
    }
  }
  CallTransaction(const CallTransaction&) = delete;
  CallTransaction& operator=(const CallTransaction&) = delete;

  // open_ is cleared first, so a Commit or Rollback that throws is not followed by a second
  // Rollback in the destructor.
  void End(bool commit) {
    open_ = false;
    commit ? host_.Commit() : host_.Rollback();
  }

 private:
  db::TDatabase& host_;
  bool open_ = true;
};

// Calls the entry point, keeping what the layout raises; true when the call's
// transaction is to be committed (after a normal return or the silent abort),
// false after any other exception. The exception is turned into text here:
// its code may live in the plug-in, which is unloaded before the caller sees
// the outcome.
template <class Window>
bool Call(void (*entry)(Window**), Window& window, PrintOutcome& outcome, bool sql_log) {
  // The plug-in's connection is looked up by name. When none is registered, no statement log is
  // gathered.
  db::TDatabase* plugin = db::Session().FindDatabase(kConexaoPlugin);
  if (sql_log && plugin) {
    // The log is cleared first, so it holds only this call's statements, failed ones included.
    plugin->ClearStatementLog();
    plugin->SetLogFailedStatements(true);
  }
  // The entry point receives the address of a local pointer to the host's window. The host keeps
  // using its own window object, whatever the call does to that pointer.
  Window* variable = &window;
  bool commit = true;
  try {
    entry(&variable);
  } catch (const rtl::EAbort&) {
    outcome.aborted = true;
  } catch (const std::exception& e) {
    outcome.error = e.what();
    commit = false;
  }
  // The log is read after the call, whether the call returned normally or raised one of the
  // exceptions caught above.
  if (sql_log && plugin) outcome.sql_log = StatementLogText(*plugin);
  return commit;
}

template <class Window>
PrintOutcome PrintOn(Library& library, const PrintRequest& request,
                     void (*prepare)(Window&, const PrintRequest&)) {
  // Resolves the entry point again as a pointer typed for this Window. PrintDocument has already
  // checked that an export of this name exists.
  auto* entry = library.PrintEntryPoint<Window>(request.export_name);
  PrintOutcome outcome;
  // Built with no owner and with the host's connection name. It is freed through TComponentFree
  // when PrintOn leaves, also on an exception.
  std::unique_ptr<Window, ui::TComponentFree> window(new Window(nullptr, kConexaoHost));
  window->AfterConstruction();
  // Installed before the window is prepared, so printer errors raised while the report is opened,
  // called, dumped and closed all go to the error box.
  ErrorDialogScope dialog;
  // Dialogs left from earlier calls are cleared, so the outcome lists only this call's dialogs.
  ui::Driver().ClearDialogs();
  {
    CallTransaction transaction;
    prepare(*window, request);
    const bool commit = Call(entry, *window, outcome, request.sql_log);
    if constexpr (std::is_same_v<Window, TF_CertificadoInspecao>)
      if (request.state) outcome.state = WindowState(*window);
    // Commits or rolls back as Call decided. If prepare or Call throws instead, the destructor
    // rolls back.
    transaction.End(commit);
  }
  // The pages are dumped after the transaction ends and before the report component is closed.
  outcome.dump = print::DumpPages(window->Impressoras);
  // Each window closes the component its prepare function opened: the certificate window the one
  // ReportComponent chose, the standalone window its RDprint1.
  if constexpr (std::is_same_v<Window, TF_CertificadoInspecao>) {
    ReportComponent(*window, request.export_name).Fechar();
  } else {
    window->RDprint1.Fechar();
  }
  for (const ui::TDialogRecord& shown : ui::Driver().Dialogs())
    outcome.dialogs += DialogLine(shown) + "\n";
  return outcome;
}

// Fixes the local clock and the engine's SYSDATE while it lives.
class ClockScope {
 public:
  // With no date nothing changes. With a date, both the local clock and the engine's SYSDATE
  // return that fixed value until destruction, when both are set to nullptr.
  explicit ClockScope(std::optional<rtl::TDateTime> today) : fixed_(today.has_value()) {
    if (!fixed_) return;
    const rtl::TDateTime value = *today;
    rtl::SetLocalClock([value] { return value; });
    db::engine::SetEngineClock([value] { return value; });
  }
  ~ClockScope() {
    if (!fixed_) return;
    rtl::SetLocalClock(nullptr);
    db::engine::SetEngineClock(nullptr);
  }
  ClockScope(const ClockScope&) = delete;
  ClockScope& operator=(const ClockScope&) = delete;

 private:
  bool fixed_;
};

}  // namespace

// Accepts only the exact YYYY-MM-DD form. All eight digit positions are checked before stoi runs;
// a single-digit month fails the length check, and day 31 of a 30-day month passes the shape but
// fails TryEncodeDate.
std::optional<rtl::TDateTime> ParseIsoDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  const int year = std::stoi(text.substr(0, 4));
  const int month = std::stoi(text.substr(5, 2));
  const int day = std::stoi(text.substr(8, 2));
  rtl::TDateTime value = 0;
  if (!rtl::TryEncodeDate(year, month, day, value)) return std::nullopt;
  return value;
}

// Matching is exact and case-sensitive. For example, ex_impressao_guia_transito_larvena gives
// RDprint2, while any unlisted export gives RDprint1.
std::string ReportComponentFor(const std::string& export_name) {
  for (const char* name : kSecondComponentExports)
    if (export_name == name) return "RDprint2";
  return "RDprint1";
}

bool UsesItemRowsPerOrder(const std::string& export_name) {
  for (const char* name : kItemRowsPerOrderExports)
    if (export_name == name) return true;
  return false;
}

bool UsesStandaloneWindow(const std::string& export_name) {
  return KindOf(export_name) == EntryPointKind::StandalonePrint;
}

// Opens its own session on the file, apart from the host's connection, and reuses one prepared
// count for each number. An order counts as missing when no row comes back or the count is 0; the
// input's order and repeats are kept.
std::vector<long long> MissingOrders(const std::string& database_file,
                                     const std::vector<long long>& orders) {
  const auto session = database::OpenDatabase(database_file);
  const auto order = session->Prepare(
      "SELECT COUNT(*) FROM NORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
  std::vector<long long> missing;
  for (long long number : orders) {
    order->Bind("SEQUENCIAL_PEDIDO", rtl::Variant::FromInt64(number));
    order->Execute();
    if (!order->Next() || order->Value(0).AsInteger() == 0) missing.push_back(number);
  }
  return missing;
}

PrintOutcome PrintDocument(const PrintRequest& request) {
  // An entry point of another kind takes other arguments: never called here.
  const EntryPointKind kind = KindOf(request.export_name);
  // Window and life-cycle entry points take other arguments, so they are refused before anything
  // is opened. None passes this check and is reported later, together with the library's exports.
  if (kind == EntryPointKind::Window || kind == EntryPointKind::LifeCycle)
    throw rtl::Exception(request.export_name + " is " + KindName(kind) +
                         ", not a print entry point");
  // An empty library path means DefaultPluginPath.
  const std::string path = request.library.empty() ? DefaultPluginPath() : request.library;

  database::RegisterDefaultCatalog();
  // The clock is fixed before the connection opens. It is declared before the library, so it stays
  // fixed until after the library is unloaded.
  const ClockScope clock(request.today);
  // The host's connection, which Run and CallTransaction find by the name kConexaoHost. It is
  // declared before the library, so it outlives the unload.
  db::TDatabase connection;
  connection.SetDatabaseName(kConexaoHost);
  rtl::TStringList params;
  params.Add("DATABASE NAME=" + request.database_file);
  connection.SetParams(params);
  connection.Open();
  // The hand-over rows: the interface language, nothing secret.
  Run("INSERT INTO NORVA.NORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', :IDIOMA, "
      "1)",
      {{"IDIOMA", rtl::Variant(std::to_string(request.language))}});

  // The library is destroyed before the connection, so LibExit and the unload run while the
  // database is still open.
  Library library(path);
  return library.Guarded([&] {
    // The open connection's handle is handed over before any entry point is looked up or called.
    library.DBSync(connection.Handle());
    const bool standalone = kind == EntryPointKind::StandalonePrint;
    // Both an unknown kind and a missing export end here. The error lists the file's exported
    // functions that start with "ex_", or " none" when there are no such functions.
    if (kind == EntryPointKind::None ||
        !library.PrintEntryPoint<TF_CertificadoInspecao>(request.export_name)) {
      std::string known;
      for (const std::string& name : ExportedFunctions(library.Path()))
        if (rtl::StartsWith(name, "ex_")) known += "\n  " + name;
      if (known.empty()) known = " none";
      throw rtl::Exception("The plug-in has no print entry point '" + request.export_name +
                           "'. Known:" + known);
    }
    PrintOutcome outcome =
        standalone ? PrintOn<TF_CertificadoInspecaoAvulsa>(library, request, PrepareStandalone)
                   : PrintOn<TF_CertificadoInspecao>(library, request, PrepareCertificate);
    // LibExit runs on the normal path while the outcome is still held. The Library destructor then
    // skips it, because a second call does nothing.
    library.LibExit();
    return outcome;
  });
}

}  // namespace host
