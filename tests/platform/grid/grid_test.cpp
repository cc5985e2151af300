/*
 * Tests a database table view bound through a data source to an in-memory dataset of payment
 * orders. They cover footer count and sum summaries and their formats, and check that reading
 * footers, cells or text lines leaves the dataset's cursor and state alone. They also cover
 * header-click sorting, a grid control forwarding user actions to its active view, and freeing
 * columns and views. Further tests cover banded views with their bands and style sheets, and
 * style-sheet comparison across repositories. Each fixture test builds a fresh dataset, source and
 * view in SetUp; TearDown frees `form_`, which owns the view created with it.
 */
#include "grid/grid.h"

#include <gtest/gtest.h>

#include "db/data_source.h"
#include "db/memory_dataset.h"
#include "rtl/format_settings.h"

namespace {

using grid::TcxDataSortOrder;
using grid::TcxSummaryKind;

// Payment orders as a list window shows them.
class OrdersFixture : public ::testing::Test {
 protected:
  // Fields are added before `Open`, and the view gets its data source before the columns are
  // created by field name. The columns are created in the order Número, Banco, Valor, so their
  // indices are 0, 1 and 2, which later tests rely on.
  void SetUp() override {
    // Every expected text below groups thousands with '.' and separates decimals with ',', as in
    // "1.234" and "0,75", so each test starts by setting up the format settings.
    rtl::InitFormatSettings();
    orders_.AddField("NUMERO", db::TFieldType::ftInteger);
    orders_.AddField("BANCO", db::TFieldType::ftString, 40);
    orders_.AddField("VALOR", db::TFieldType::ftFloat);
    orders_.Open();
    source_.SetDataSet(&orders_);
    form_ = new ui::TComponent;
    view_ = new grid::TcxGridDBTableView(form_);
    view_->SetName("cxGridItemDBTV");
    view_->DataController().SetDataSource(&source_);
    numero_ = view_->CreateColumn("Número", "NUMERO", 86);
    banco_ = view_->CreateColumn("Banco Recebedor", "BANCO", 142);
    valor_ = view_->CreateColumn("Valor Vinculado", "VALOR", 112);
  }
  void TearDown() override { form_->Free(); }
  // Appends and posts one record. VALOR takes a Variant so that a test can store Null there.
  void Add(int numero, const char* banco, rtl::Variant valor) {
    orders_.Append();
    orders_.FieldByName("NUMERO").SetAsInteger(numero);
    orders_.FieldByName("BANCO").SetAsString(banco);
    orders_.FieldByName("VALOR").SetValue(valor);
    orders_.Post();
  }

  db::TMemoryDataset orders_;
  db::TDataSource source_;
  ui::TComponent* form_ = nullptr;
  grid::TcxGridDBTableView* view_ = nullptr;
  grid::TcxGridDBColumn *numero_ = nullptr, *banco_ = nullptr, *valor_ = nullptr;
};

// The test adds 1234 rows whose VALOR is Null. The format "Total:,0" keeps the literal prefix and
// groups the count, so 1234 becomes "Total:1.234" in both the item's own text and the view's
// footer.
TEST_F(OrdersFixture, FooterCountShowsTheRowsWithDigitGrouping) {
  for (int i = 1; i <= 1234; ++i) Add(i, i % 2 ? "Banco do Brasil" : "Itaú", rtl::Variant::Null());
  auto* count =
      view_->DataController().AddFooterSummary(TcxSummaryKind::skCount, numero_, "Total:,0");
  view_->OptionsView.Footer = true;
  EXPECT_EQ(count->Text(), "Total:1.234");
  EXPECT_EQ(view_->FooterText(numero_), "Total:1.234");
  // Null values count as rows.
  auto* by_valor = view_->DataController().AddFooterSummary(TcxSummaryKind::skCount, valor_, "0");
  EXPECT_EQ(by_valor->Text(), "1234");
}

TEST_F(OrdersFixture, FooterSumsFollowTheirFormat) {
  struct Case {
    const char* name;
    std::vector<rtl::Variant> values;
    const char* format;
    const char* field;  // "" = the column's
    const char* text;
  };
  // In the first case the Null is skipped: 1234.5 + 1000000 = 1001234.5, shown as "1.001.234,50".
  // A sum over only nulls, over no rows, or over a field name the dataset lacks gives empty text,
  // not "0,00".
  const Case cases[] = {
      {"grouped sum",
       {1234.5, 1000000.0, rtl::Variant::Null()},
       "##,###,##0.00",
       "",
       "1.001.234,50"},
      {"small sum", {0.25, 0.5}, "##,###,##0.00", "", "0,75"},
      {"only nulls", {rtl::Variant::Null()}, "##,###,##0.00", "", ""},
      {"no rows", {}, "##,###,##0.00", "", ""},
      {"field the dataset lacks", {10.0}, "##,###,##0.00", "VALOR_VINCULADO", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The "no rows" and "only nulls" cases only hold if Close followed by Open leaves the dataset
    // without the previous case's rows.
    orders_.Close();
    orders_.Open();
    int n = 0;
    for (const rtl::Variant& v : c.values) Add(++n, "Sanitário", v);
    // Clearing the items leaves just this case's sum as the footer for `valor_`.
    view_->DataController().Summary.FooterSummaryItems.clear();
    view_->DataController().AddFooterSummary(TcxSummaryKind::skSum, valor_, c.format, c.field);
    EXPECT_EQ(view_->FooterText(valor_), c.text);
  }
  // Once the dataset is closed, the footer text is empty.
  orders_.Close();
  EXPECT_EQ(view_->FooterText(valor_), "");
}

// An empty summary format falls back to the field's display format, so 1500 is shown as
// "1.500,00".
TEST_F(OrdersFixture, FooterWithoutFormatUsesTheFieldsDisplayFormat) {
  Add(1, "Não", 1500.0);
  orders_.FieldByName("VALOR").SetDisplayFormat("##,###,##0.00");
  view_->DataController().AddFooterSummary(TcxSummaryKind::skSum, valor_, "");
  EXPECT_EQ(view_->FooterText(valor_), "1.500,00");
}

// The three values sum to 10 + 20 + 30 = 60. RecNo is one-based, so 2 is the "Dois" record, and it
// must still be current after the footer is read.
TEST_F(OrdersFixture, ReadingTheFooterNeitherMovesNorPostsTheDataset) {
  Add(1, "Um", 10.0);
  Add(2, "Dois", 20.0);
  Add(3, "Três", 30.0);
  view_->DataController().AddFooterSummary(TcxSummaryKind::skSum, valor_, "0.00");
  orders_.SetRecNo(2);
  EXPECT_EQ(view_->FooterText(valor_), "60,00");
  EXPECT_EQ(orders_.RecNo(), 2);
  orders_.Edit();
  orders_.FieldByName("VALOR").SetAsFloat(25.0);
  // While the record is in edit state, the footer still sums the posted values. After Post it
  // becomes 10 + 25 + 30 = 65.
  EXPECT_EQ(view_->FooterText(valor_), "60,00");  // last value while editing
  EXPECT_EQ(orders_.State(), db::TDataSetState::dsEdit);
  orders_.Post();
  EXPECT_EQ(view_->FooterText(valor_), "65,00");
  // Reading the footer, a cell or the whole view fires no scroll.
  int scrolls = 0;
  // Both scroll events feed one counter, so any cursor move during the reads below would make it
  // nonzero.
  orders_.BeforeScroll = orders_.AfterScroll = [&](db::TDataSet&) { ++scrolls; };
  EXPECT_EQ(view_->FooterText(valor_), "65,00");
  // CellText takes a zero-based row, so row 2 is the third record, "Três". The footer is off here,
  // so the four text lines are one header plus three rows.
  EXPECT_EQ(view_->CellText(2, banco_), "Três");
  EXPECT_EQ(view_->TextLines().size(), 4u);
  EXPECT_EQ(scrolls, 0);
  EXPECT_EQ(orders_.RecNo(), 2);
}

// Each handler call records the clicked column's order as it stood before that click changed it.
// Three clicks on Banco see none, ascending and descending in turn. Clicking Valor then sorts
// Valor ascending and leaves Banco unsorted.
TEST_F(OrdersFixture, HeaderClickSeesTheOrderBeforeTheViewSortsAgain) {
  std::vector<std::pair<std::string, TcxDataSortOrder>> seen;
  view_->OnColumnHeaderClick = [&](grid::TcxGridDBTableView* sender,
                                   grid::TcxGridDBColumn* column) {
    EXPECT_EQ(sender, view_);
    seen.emplace_back(column->DataBinding.FieldName, column->SortOrder());
  };
  view_->HeaderClick(banco_);
  view_->HeaderClick(banco_);
  view_->HeaderClick(banco_);
  view_->HeaderClick(valor_);
  const std::vector<std::pair<std::string, TcxDataSortOrder>> expected = {
      {"BANCO", TcxDataSortOrder::soNone},
      {"BANCO", TcxDataSortOrder::soAscending},
      {"BANCO", TcxDataSortOrder::soDescending},
      {"VALOR", TcxDataSortOrder::soNone},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(valor_->SortOrder(), TcxDataSortOrder::soAscending);
  EXPECT_EQ(banco_->SortOrder(), TcxDataSortOrder::soNone);

  // With column sorting turned off, a header click leaves the order unchanged, but the handler
  // still runs, which makes five entries.
  view_->OptionsCustomize.ColumnSorting = false;
  view_->HeaderClick(valor_);
  EXPECT_EQ(valor_->SortOrder(), TcxDataSortOrder::soAscending);
  EXPECT_EQ(seen.size(), 5u);
}

// Hiding Banco leaves two visible columns, so title index 1 is Valor and index 2 is past the end.
// The dataset has 3 rows, so row 3 is rejected. After row 1 is selected, the double click sees row
// 1 and the dataset on record 8, which shows that selecting a row moves the cursor.
TEST_F(OrdersFixture, GridControlPassesUserActionsToItsView) {
  Add(7, "Sete", 1.0);
  Add(8, "Oito", 2.0);
  Add(9, "Nove", 3.0);
  auto* grid_control = new grid::TcxGrid(form_);
  grid_control->SetActiveView(view_);
  banco_->SetVisible(false);

  std::vector<std::string> clicks;
  view_->OnColumnHeaderClick = [&](grid::TcxGridDBTableView*, grid::TcxGridDBColumn* column) {
    clicks.push_back(column->Caption());
  };
  int dbl_row = -1;
  std::string dbl_numero;
  view_->OnCellDblClick = [&](grid::TcxGridDBTableView*, int row, grid::TcxGridDBColumn* column,
                              bool&) {
    dbl_row = row;
    dbl_numero = orders_.FieldByName("NUMERO").AsString();
    EXPECT_EQ(column, valor_);
  };
  EXPECT_TRUE(grid_control->UserTitleClick(1));  // second visible column: Valor
  EXPECT_FALSE(grid_control->UserTitleClick(2));
  EXPECT_EQ(clicks, std::vector<std::string>{"Valor Vinculado"});
  EXPECT_TRUE(grid_control->UserSelectRow(1));
  EXPECT_FALSE(grid_control->UserSelectRow(3));
  grid_control->DblClick();
  EXPECT_EQ(dbl_row, 1);
  EXPECT_EQ(dbl_numero, "8");

  // A direct cell double click on zero-based row 2 moves the dataset to one-based RecNo 3.
  view_->CellDblClick(2, valor_);
  EXPECT_EQ(dbl_row, 2);
  EXPECT_EQ(orders_.RecNo(), 3);

  view_->OptionsView.Footer = true;
  view_->DataController().AddFooterSummary(TcxSummaryKind::skSum, valor_, "0.00");
  std::vector<std::string> lines;
  grid_control->SnapshotLines(lines);
  // "> " marks the current record, 9. Unformatted VALOR cells show "1", "2" and "3". The footer
  // row leaves Número blank and shows the sum 1 + 2 + 3 as "6,00". Hidden Banco is left out, and
  // taking the snapshot does not move the cursor.
  const std::vector<std::string> expected = {"  Número | Valor Vinculado", "  7 | 1", "  8 | 2",
                                             "> 9 | 3", "   | 6,00"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(orders_.RecNo(), 3);
  EXPECT_EQ(view_->CellText(0, numero_), "7");
}

// With no rows, the view prints the header of all three columns followed by the no-data text.
TEST_F(OrdersFixture, EmptyViewShowsTheNoDataText) {
  EXPECT_EQ(view_->TextLines(),
            (std::vector<std::string>{"  Número | Banco Recebedor | Valor Vinculado",
                                      "  <No data to display>"}));
}

// Freeing `banco_` removes it from the view. The count drops to 2, the summary item's Column is
// cleared, and `valor_` moves from index 2 to 1.
TEST_F(OrdersFixture, FreedColumnsLeaveTheViewAndItsSummaries) {
  auto* item = view_->DataController().AddFooterSummary(TcxSummaryKind::skCount, banco_, "0");
  banco_->Free();
  EXPECT_EQ(view_->ColumnCount(), 2);
  EXPECT_EQ(item->Column, nullptr);
  EXPECT_EQ(view_->ColumnByFieldName("BANCO"), nullptr);
  EXPECT_EQ(valor_->Index(), 1);
  // Freeing the view first leaves the window's columns without a view.
  view_->Free();
  // Once the view is freed, the remaining column has neither a view nor a field.
  EXPECT_EQ(numero_->GridView(), nullptr);
  EXPECT_EQ(numero_->Field(), nullptr);
}

// Two bands exist, so band index 2 throws. A column placed in band 5 is still counted and indexed
// (4 columns, `lost` at 3) but is never shown. Hiding band 1 also hides `total`.
TEST(BandedView, ColumnsSitInBandsAndTheViewTakesOnlyBandedSheets) {
  ui::TComponent form;
  grid::TcxStyleRepository repository(&form);
  auto* table_sheet = repository.CreateStyleSheet<grid::TcxGridTableViewStyleSheet>("Default");
  auto* banded_sheet =
      repository.CreateStyleSheet<grid::TcxGridBandedTableViewStyleSheet>("Default2");
  grid::TcxGridDBBandedTableView view(&form);
  view.AddBand("", 716);
  view.AddBand("Valores", 290);
  auto* data = view.CreateBandedColumn(0, "Data", "DATA", 82);
  auto* total = view.CreateBandedColumn(1, "Total", "VALOR", 70);
  EXPECT_STREQ(data->ClassName(), "TcxGridDBBandedColumn");
  EXPECT_EQ(total->Position.BandIndex, 1);
  EXPECT_EQ(view.Bands(1).Caption, "Valores");
  EXPECT_THROW(view.Bands(2), ui::EComponentError);
  // Shown: visible columns of existing, visible bands.
  auto* hidden = view.CreateBandedColumn(0, "Oculta", "ID", 10);
  hidden->SetVisible(false);
  auto* lost = view.CreateBandedColumn(5, "Sem banda", "X", 10);
  EXPECT_EQ(view.VisibleColumns(), (std::vector<grid::TcxGridDBColumn*>{data, total}));
  view.Bands(1).Visible = false;
  EXPECT_EQ(view.VisibleColumns(), std::vector<grid::TcxGridDBColumn*>{data});
  EXPECT_EQ(view.ColumnCount(), 4);
  EXPECT_EQ(lost->Index(), 3);
  // A sheet must match the view's kind: the banded view rejects a table sheet, and the table view
  // rejects a banded sheet. Freeing the sheet clears the view's reference to it.
  EXPECT_THROW(view.SetStyleSheet(table_sheet), ui::EComponentError);
  view.SetStyleSheet(banded_sheet);
  EXPECT_EQ(view.StyleSheet(), banded_sheet);
  grid::TcxGridDBTableView table(&form);
  EXPECT_THROW(table.SetStyleSheet(banded_sheet), ui::EComponentError);
  banded_sheet->Free();
  EXPECT_EQ(view.StyleSheet(), nullptr);
}

// Sheets built the same way in two repositories compare equal. Changing the bold flag of a style
// in one repository makes them differ, so the comparison follows the styles' contents.
// FindStyleSheet matches "default" to "Default" regardless of case.
TEST(StyleRepository, SheetsCompareByCaptionAndStyles) {
  auto build = [](grid::TcxStyleRepository& repository) {
    auto* header = repository.CreateStyle("cxStyle1");
    header->Color = 0xC0C0C0;
    header->Font.Bold = true;
    auto* sheet = repository.CreateStyleSheet<grid::TcxGridTableViewStyleSheet>("Default");
    sheet->SetCaption("Windows Standard");
    sheet->SetStyle("Header", header);
    return sheet;
  };
  grid::TcxStyleRepository library, window;
  auto* a = build(library);
  auto* b = build(window);
  EXPECT_TRUE(a->SameAs(*b));
  EXPECT_EQ(library.FindStyleSheet("default"), a);
  EXPECT_EQ(library.Styles().size(), 1u);
  EXPECT_EQ(library.StyleSheets().size(), 1u);
  window.FindStyle("cxStyle1")->Font.Bold = false;
  EXPECT_FALSE(a->SameAs(*b));
  // Setting "BandHeader" with a null style on a table sheet throws.
  EXPECT_THROW(a->SetStyle("BandHeader", nullptr), ui::EComponentError);
  // Freeing a style clears the sheet's reference to it.
  library.FindStyle("cxStyle1")->Free();
  EXPECT_EQ(a->Style("Header"), nullptr);
}

}  // namespace
