#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/dataset.h"
#include "grid/styles.h"
#include "ui/control.h"

// Grid views over a dataset: a table view (columns) and a banded table view
// (columns under bands), with footer summaries, header and cell events and a
// style sheet. A grid control shows one view.
namespace grid {

class TcxGridDBTableView;

enum class TcxDataSortOrder { soNone, soAscending, soDescending };
enum class TcxSummaryKind { skNone, skSum, skCount };
enum class TcxAlignment { taLeftJustify, taRightJustify, taCenter };

class TcxGridDBColumn;

// What a column shows: a field of the view's dataset, by name.
struct TcxGridDataBinding {
  std::string FieldName;
};

class TcxGridDBColumn : public ui::TComponent {
  UI_COMPONENT(TcxGridDBColumn, ui::TComponent)

 public:
  // Joins the view's columns, last; owned by `owner` (when null, by the
  // view's owner, as columns of a window are, or by the view).
  explicit TcxGridDBColumn(TcxGridDBTableView* view, ui::TComponent* owner = nullptr);
  ~TcxGridDBColumn() override;

  TcxGridDBTableView* GridView() const { return view_; }
  // Position among the view's columns.
  int Index() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  int Width() const { return width_; }
  void SetWidth(int width) { width_ = width; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // Offered in the view's customisation list.
  bool VisibleForCustomization() const { return visible_for_customization_; }
  void SetVisibleForCustomization(bool value) { visible_for_customization_ = value; }
  TcxDataSortOrder SortOrder() const { return sort_order_; }
  void SetSortOrder(TcxDataSortOrder order) { sort_order_ = order; }
  TcxAlignment HeaderAlignment() const { return header_alignment_; }
  void SetHeaderAlignment(TcxAlignment value) { header_alignment_ = value; }

  TcxGridDataBinding DataBinding;
  // The bound field of the view's dataset, or null (no dataset, closed, or no
  // such field).
  db::TField* Field() const;

  bool SetTextProperty(std::string_view property, const std::string& value) override;
  bool GetTextProperty(std::string_view property, std::string& value) const override;

 protected:
  void Notification(ui::TComponent* component, ui::TOperation operation) override;

 private:
  friend class TcxGridDBTableView;
  TcxGridDBTableView* view_;
  std::string caption_;
  int width_ = 64;
  bool visible_ = true;
  bool visible_for_customization_ = true;
  TcxDataSortOrder sort_order_ = TcxDataSortOrder::soNone;
  TcxAlignment header_alignment_ = TcxAlignment::taLeftJustify;
};

// A column of a banded view sits in one band.
class TcxGridDBBandedColumn : public TcxGridDBColumn {
  UI_COMPONENT(TcxGridDBBandedColumn, TcxGridDBColumn)

 public:
  using TcxGridDBColumn::TcxGridDBColumn;
  struct {
    int BandIndex = 0;
  } Position;
};

// A footer summary: the count of rows or the sum of a field, shown under a
// column, formatted with FormatFloat (`Format` "Total:,0" gives "Total:1.234").
class TcxGridDBTableSummaryItem {
 public:
  explicit TcxGridDBTableSummaryItem(TcxGridDBTableView* view) : view_(view) {}
  TcxSummaryKind Kind = TcxSummaryKind::skNone;
  // The field summed or counted; empty: the column's field.
  std::string FieldName;
  // The column the text shows under; may be null.
  TcxGridDBColumn* Column = nullptr;
  // FormatFloat pattern; empty: the field's DisplayFormat, else plain.
  std::string Format;

  // The value: the number of rows (skCount, nulls counted), or the sum of
  // the field over all rows (skSum, nulls left out; Null when every value is
  // null or there is no row). Null when the dataset is closed, a field is
  // named that the dataset lacks, skSum has no field, or the kind is skNone.
  // While a record is being edited the sum keeps its last value.
  rtl::Variant Value() const;
  // The value as the footer shows it; "" when it is null.
  std::string Text() const;

 private:
  db::TField* SummaryField() const;
  TcxGridDBTableView* view_;
  mutable rtl::Variant last_sum_ = rtl::Variant::Null();
};

class TcxGridDBDataController {
 public:
  explicit TcxGridDBDataController(TcxGridDBTableView* view) : view_(view) {}
  db::TDataSource* DataSource() const { return source_; }
  void SetDataSource(db::TDataSource* source) { source_ = source; }
  // The data source's dataset, or null.
  db::TDataSet* DataSet() const;
  // Rows of an open dataset; 0 otherwise.
  int RecordCount() const;
  // The current row (0-based), -1 when there is none.
  int FocusedRecordIndex() const;
  void SetFocusedRecordIndex(int index);

  struct TSummary {
    std::vector<std::unique_ptr<TcxGridDBTableSummaryItem>> FooterSummaryItems;
  } Summary;
  TcxGridDBTableSummaryItem* AddFooterSummary(TcxSummaryKind kind, TcxGridDBColumn* column,
                                              std::string format, std::string field_name = "");

 private:
  TcxGridDBTableView* view_;
  db::TDataSource* source_ = nullptr;
};

using TcxGridColumnEvent = std::function<void(TcxGridDBTableView* sender, TcxGridDBColumn* column)>;
// row: 0-based row of the dataset; handled = true stops the view's own handling.
using TcxGridCellClickEvent = std::function<void(TcxGridDBTableView* sender, int row,
                                                 TcxGridDBColumn* column, bool& handled)>;

class TcxGridDBTableView : public ui::TComponent {
  UI_COMPONENT(TcxGridDBTableView, ui::TComponent)

 public:
  explicit TcxGridDBTableView(ui::TComponent* owner = nullptr);
  ~TcxGridDBTableView() override;

  TcxGridDBDataController& DataController() { return data_controller_; }
  const TcxGridDBDataController& DataController() const { return data_controller_; }

  // Columns in order.
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  TcxGridDBColumn* Columns(int index) const;
  const std::vector<TcxGridDBColumn*>& ColumnList() const { return columns_; }
  // The columns the view shows, in column order.
  virtual std::vector<TcxGridDBColumn*> VisibleColumns() const;
  // A new column of this view's kind, owned by the view's owner.
  virtual TcxGridDBColumn* CreateColumn();
  TcxGridDBColumn* CreateColumn(std::string caption, std::string field_name, int width);
  TcxGridDBColumn* ColumnByFieldName(std::string_view field_name) const;

  struct {
    bool Footer = false;
    bool GroupByBox = true;
    bool ColumnAutoWidth = false;
  } OptionsView;
  struct {
    bool Editing = true;
    bool Inserting = true;
    bool Deleting = true;
  } OptionsData;
  struct {
    // A header click sorts by that column: none or descending -> ascending,
    // ascending -> descending; the other columns lose their order.
    bool ColumnSorting = true;
  } OptionsCustomize;

  TcxCustomStyleSheet* StyleSheet() const { return style_sheet_; }
  void SetStyleSheet(TcxCustomStyleSheet* sheet);

  // A click on a column header; runs before the view's own sorting.
  TcxGridColumnEvent OnColumnHeaderClick;
  TcxGridCellClickEvent OnCellDblClick;

  // What a user does. A header click runs OnColumnHeaderClick, then sorts
  // (OptionsCustomize.ColumnSorting). A cell double click on an existing row
  // makes it current, then runs OnCellDblClick. Exceptions pass to the caller.
  void HeaderClick(TcxGridDBColumn* column);
  void CellDblClick(int row, TcxGridDBColumn* column);

  // The footer texts under `column` (its summary items, joined by "; ").
  std::string FooterText(const TcxGridDBColumn* column) const;
  // The text a cell shows: the field's DisplayText in that row.
  std::string CellText(int row, const TcxGridDBColumn* column) const;
  // The view as text: header captions, one line per row, the footer; cells
  // of visible columns separated by " | ", each line after a two-character
  // mark ("> " on the focused row, else two blanks).
  std::vector<std::string> TextLines() const;

  bool SetTextProperty(std::string_view property, const std::string& value) override;

 protected:
  void Notification(ui::TComponent* component, ui::TOperation operation) override;
  virtual bool AcceptsStyleSheet(const TcxCustomStyleSheet* sheet) const;

 private:
  friend class TcxGridDBColumn;
  TcxGridDBDataController data_controller_;
  std::vector<TcxGridDBColumn*> columns_;
  TcxCustomStyleSheet* style_sheet_ = nullptr;
};

class TcxGridBand {
 public:
  std::string Caption;
  int Width = 0;
  bool Visible = true;
};

class TcxGridDBBandedTableView : public TcxGridDBTableView {
  UI_COMPONENT(TcxGridDBBandedTableView, TcxGridDBTableView)

 public:
  using TcxGridDBTableView::TcxGridDBTableView;
  TcxGridDBColumn* CreateColumn() override;
  // Visible columns whose band exists and is visible.
  std::vector<TcxGridDBColumn*> VisibleColumns() const override;
  TcxGridDBBandedColumn* CreateBandedColumn(int band, std::string caption, std::string field_name,
                                            int width);

  struct {
    bool BandHeaders = true;
  } OptionsBand;
  int BandCount() const { return static_cast<int>(bands_.size()); }
  TcxGridBand& Bands(int index);
  TcxGridBand& AddBand(std::string caption = "", int width = 0);

 protected:
  bool AcceptsStyleSheet(const TcxCustomStyleSheet* sheet) const override;

 private:
  std::vector<std::unique_ptr<TcxGridBand>> bands_;
};

// The grid control: shows its view; the test driver's title clicks, row
// selections and double clicks reach the view.
class TcxGrid : public ui::TCustomControl {
  UI_COMPONENT(TcxGrid, ui::TCustomControl)

 public:
  explicit TcxGrid(ui::TComponent* owner = nullptr);
  TcxGridDBTableView* ActiveView() const { return view_; }
  void SetActiveView(TcxGridDBTableView* view);
  // The column the user is on (a visible column of the view), or null.
  TcxGridDBColumn* FocusedColumn() const { return focused_column_; }
  void SetFocusedColumn(TcxGridDBColumn* column) { focused_column_ = column; }

  // Header click on the n-th visible column (0-based).
  bool UserTitleClick(int column) override;
  // Makes row `row` (0-based) current.
  bool UserSelectRow(int row) override;
  // A double click on the current row's focused cell.
  void DblClick() override;

  std::string SnapshotValue() const override { return ""; }
  void SnapshotLines(std::vector<std::string>& lines) const override;

 protected:
  void Notification(ui::TComponent* component, ui::TOperation operation) override;

 private:
  TcxGridDBTableView* view_ = nullptr;
  TcxGridDBColumn* focused_column_ = nullptr;
};

}  // namespace grid
