/*
 * Drives a form holding a grid control and a banded view through the UI test driver, which
 * performs row clicks, double clicks and a title click. An exception thrown by the double-click
 * handler reaches the application's OnException instead of the test. The test then checks the
 * rendered snapshot, including the current-row marker and the footer count.
 */
#include <gtest/gtest.h>

#include "db/data_source.h"
#include "db/memory_dataset.h"
#include "grid/grid.h"
#include "rtl/format_settings.h"
#include "ui/application.h"
#include "ui/driver.h"
#include "ui/snapshot.h"

namespace {

// A list window whose grid double click edits the current order, as the
// payment-order list does.
TEST(GridWindow, DriverActionsReachTheViewAndEscapingErrorsTheApplication) {
  rtl::InitFormatSettings();
  // Resets the shared driver so that this test starts from a known state.
  ui::Driver().Reset();
  db::TMemoryDataset orders;
  orders.AddField("NUMERO", db::TFieldType::ftInteger);
  orders.AddField("NOME", db::TFieldType::ftString, 40);
  orders.Open();
  for (auto [numero, nome] : {std::pair{1, "Açougue Não"}, {2, "Frigorífico"}}) {
    orders.Append();
    orders.FieldByName("NUMERO").SetAsInteger(numero);
    orders.FieldByName("NOME").SetAsString(nome);
    orders.Post();
  }
  db::TDataSource source(&orders);

  ui::TApplication application("Norva");
  std::vector<std::string> errors;
  application.OnException = [&](ui::TComponent*, const rtl::Exception& e) {
    errors.push_back(e.Message());
  };
  auto* form = new ui::TForm(&application);
  form->SetName("F_OrdemPagamento");
  form->SetCaption("Ordem de Pagamento");
  auto* grid_control = new grid::TcxGrid(form);
  grid_control->SetName("cxGridPrincipal");
  grid_control->SetParent(form);
  auto* view = new grid::TcxGridDBBandedTableView(form);
  view->SetName("cxGridPrincipalDBBTV");
  view->DataController().SetDataSource(&source);
  view->AddBand("", 716);
  auto* numero = view->CreateBandedColumn(0, "Número", "NUMERO", 86);
  view->CreateBandedColumn(0, "Nome", "NOME", 274);
  view->OptionsView.Footer = true;
  view->DataController().AddFooterSummary(grid::TcxSummaryKind::skCount, numero, "Total:,0");
  grid_control->SetActiveView(view);

  std::vector<std::string> edited;
  view->OnCellDblClick = [&](grid::TcxGridDBTableView*, int, grid::TcxGridDBColumn*, bool&) {
    edited.push_back(orders.FieldByName("NOME").AsString());
    if (orders.FieldByName("NUMERO").AsInteger() == 1) throw rtl::Exception("Registro bloqueado");
  };
  std::vector<std::string> sorted;
  view->OnColumnHeaderClick = [&](grid::TcxGridDBTableView*, grid::TcxGridDBColumn* column) {
    sorted.push_back(column->DataBinding.FieldName);
  };
  form->Show();

  // Selecting row 1 and double-clicking records "Frigorífico". Selecting row 0 records "Açougue
  // Não", whose NUMERO of 1 makes the handler throw; that message lands in `errors`. Title index 1
  // is the Nome column, so NOME is recorded.
  ui::Driver().GridRowClick(*grid_control, 1);
  ui::Driver().DblClick(*grid_control);
  ui::Driver().GridRowClick(*grid_control, 0);
  ui::Driver().DblClick(*grid_control);
  ui::Driver().GridTitleClick(*grid_control, 1);
  EXPECT_EQ(edited, (std::vector<std::string>{"Frigorífico", "Açougue Não"}));
  EXPECT_EQ(errors, std::vector<std::string>{"Registro bloqueado"});
  EXPECT_EQ(sorted, std::vector<std::string>{"NOME"});
  // There are only two rows, so clicking row 2 is a test failure raised by the driver.
  EXPECT_THROW(ui::Driver().GridRowClick(*grid_control, 2), ui::ETestFailure);

  // The last row click was row 0, so "> " marks the first record. The footer counts the two rows
  // as "Total:2", with the Nome cell left empty.
  EXPECT_EQ(ui::Snapshot(*form),
            "Form F_OrdemPagamento \"Ordem de Pagamento\"\n"
            "  cxGrid cxGridPrincipal \"\"\n"
            "      Número | Nome\n"
            "    > 1 | Açougue Não\n"
            "      2 | Frigorífico\n"
            "      Total:2 | \n");
  form->Free();
}

}  // namespace
