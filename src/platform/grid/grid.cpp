/*
 * Implements a data-bound grid: a table view keeps the list of its columns and a data controller
 * that reaches the dataset through a data source and owns the footer summary items, and a grid
 * control shows one active view and turns user clicks into focus, sorting and double-click events.
 * A column adds itself to its view's list when built, and the components ask for each other's
 * removal notices (FreeNotification, Notification) so that the column list, summary items, style
 * sheet and grid drop their pointers when the other side goes away. Cells, footers and text
 * snapshots read rows by index without moving the dataset cursor; only selecting a row sets RecNo.
 * A banded view also hides the columns of hidden or missing bands.
 */
#include "grid/grid.h"

#include <algorithm>

#include "db/data_source.h"
#include "grid/localizer.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace grid {

namespace {

// Visits every row of a browsing dataset, first to last, through the
// dataset's read-only row access: the cursor stays and no event fires. False
// (nothing visited) when the dataset is closed or a record is being edited
// (its rows are not what the view shows then).
bool ForEachRow(const db::TDataSet* data, const std::function<void(int row)>& visit) {
  // Only a browsing dataset is walked; count is read once, and rows are visited by index from 0 to
  // count - 1.
  if (!data || data->State() != db::TDataSetState::dsBrowse) return false;
  const int count = data->RecordCount();
  for (int row = 0; row < count; ++row) visit(row);
  return true;
}

// Removes every occurrence of item, comparing addresses.
template <class T>
void EraseValue(std::vector<T*>& list, const void* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// ---- columns ----

TcxGridDBColumn::TcxGridDBColumn(TcxGridDBTableView* view, ui::TComponent* owner)
    : ui::TComponent(owner                   ? owner
                     : view && view->Owner() ? view->Owner()
                                             : view),
      view_(view) {
  // The column joins its view's list and asks for the view's removal notice, so Notification below
  // can drop view_ if the view goes first.
  if (view_) {
    view_->columns_.push_back(this);
    FreeNotification(view_);
  }
}

TcxGridDBColumn::~TcxGridDBColumn() {
  // Summary items that point at this column are cleared first, so they no longer refer to it once
  // it is freed.
  if (view_) {
    for (auto& item : view_->DataController().Summary.FooterSummaryItems)
      if (item->Column == this) item->Column = nullptr;
    EraseValue(view_->columns_, this);
  }
}

// The position in the view's full column list, hidden columns included; -1 when detached.
int TcxGridDBColumn::Index() const {
  if (!view_) return -1;
  auto it = std::find(view_->columns_.begin(), view_->columns_.end(), this);
  return it == view_->columns_.end() ? -1 : static_cast<int>(it - view_->columns_.begin());
}

db::TField* TcxGridDBColumn::Field() const {
  // Null without a view, without a field name, or while the dataset is missing or closed.
  if (!view_ || DataBinding.FieldName.empty()) return nullptr;
  db::TDataSet* data = view_->DataController().DataSet();
  if (!data || !data->Active()) return nullptr;
  return data->FindField(DataBinding.FieldName);
}

bool TcxGridDBColumn::SetTextProperty(std::string_view property, const std::string& value) {
  // Only Caption is kept here; every other property goes to the base class.
  if (!rtl::SameText(property, "Caption")) return ui::TComponent::SetTextProperty(property, value);
  caption_ = value;
  return true;
}

bool TcxGridDBColumn::GetTextProperty(std::string_view property, std::string& value) const {
  if (!rtl::SameText(property, "Caption")) return ui::TComponent::GetTextProperty(property, value);
  value = caption_;
  return true;
}

void TcxGridDBColumn::Notification(ui::TComponent* component, ui::TOperation operation) {
  // The view is still alive when it sends this notice, so the column can take itself out of its
  // list before forgetting it.
  if (operation == ui::TOperation::opRemove && component == view_) {
    EraseValue(view_->columns_, this);
    view_ = nullptr;
  }
  ui::TComponent::Notification(component, operation);
}

// ---- summaries ----

db::TField* TcxGridDBTableSummaryItem::SummaryField() const {
  // The item's own FieldName wins; without one, the bound column's field name is used.
  std::string name = FieldName;
  if (name.empty() && Column) name = Column->DataBinding.FieldName;
  if (name.empty()) return nullptr;
  db::TDataSet* data = view_->DataController().DataSet();
  return data && data->Active() ? data->FindField(name) : nullptr;
}

rtl::Variant TcxGridDBTableSummaryItem::Value() const {
  db::TDataSet* data = view_->DataController().DataSet();
  // The order of checks matters: skNone or a closed dataset gives Null; a field that is named but
  // not found gives Null even for skCount; skCount then gives the record count without needing a
  // field; any other kind sums the field.
  if (Kind == TcxSummaryKind::skNone || !data || !data->Active()) return rtl::Variant::Null();
  bool named = !FieldName.empty() || (Column && !Column->DataBinding.FieldName.empty());
  db::TField* field = SummaryField();
  if (named && !field) return rtl::Variant::Null();
  if (Kind == TcxSummaryKind::skCount) return rtl::Variant(data->RecordCount());
  if (!field) return rtl::Variant::Null();
  double sum = 0;
  bool any = false;
  // While a record is being edited the rows cannot be walked: the last sum stays.
  if (!ForEachRow(data, [&](int row) {
        // Clear values are skipped: for the rows 2, null, 3.5 the sum is 5.5; when every row is
        // null the result is Null rather than 0.
        if (field->ValueAt(row).IsClear()) return;
        sum += field->AsFloatAt(row);
        any = true;
      }))
    return last_sum_;
  last_sum_ = any ? rtl::Variant(sum) : rtl::Variant::Null();
  return last_sum_;
}

// A clear value gives "", which FooterText skips; the format comes from the item, else from the
// field's DisplayFormat, else FloatToStr is used.
std::string TcxGridDBTableSummaryItem::Text() const {
  rtl::Variant value = Value();
  if (value.IsClear()) return "";
  std::string format = Format;
  if (format.empty())
    if (db::TField* field = SummaryField()) format = field->DisplayFormat();
  if (format.empty()) return rtl::FloatToStr(value.AsFloat());
  return rtl::FormatFloat(format, value.AsFloat());
}

// ---- data controller ----

db::TDataSet* TcxGridDBDataController::DataSet() const {
  return source_ ? source_->DataSet() : nullptr;
}

int TcxGridDBDataController::RecordCount() const {
  db::TDataSet* data = DataSet();
  return data && data->Active() ? data->RecordCount() : 0;
}

int TcxGridDBDataController::FocusedRecordIndex() const {
  db::TDataSet* data = DataSet();
  if (!data || !data->Active() || data->IsEmpty()) return -1;
  // RecNo counts from 1 and the index from 0: RecNo 3 gives 2.
  return data->RecNo() - 1;
}

void TcxGridDBDataController::SetFocusedRecordIndex(int index) {
  db::TDataSet* data = DataSet();
  // Indexes out of range are ignored; SetRecNo runs only when the cursor must move.
  if (!data || !data->Active() || index < 0 || index >= data->RecordCount()) return;
  if (data->RecNo() != index + 1) data->SetRecNo(index + 1);
}

TcxGridDBTableSummaryItem* TcxGridDBDataController::AddFooterSummary(TcxSummaryKind kind,
                                                                     TcxGridDBColumn* column,
                                                                     std::string format,
                                                                     std::string field_name) {
  // The controller owns the item; the pointer returned is valid while the item stays in
  // FooterSummaryItems.
  auto item = std::make_unique<TcxGridDBTableSummaryItem>(view_);
  item->Kind = kind;
  item->Column = column;
  item->Format = std::move(format);
  item->FieldName = std::move(field_name);
  Summary.FooterSummaryItems.push_back(std::move(item));
  return Summary.FooterSummaryItems.back().get();
}

// ---- table view ----

TcxGridDBTableView::TcxGridDBTableView(ui::TComponent* owner)
    : ui::TComponent(owner), data_controller_(this) {}

TcxGridDBTableView::~TcxGridDBTableView() {
  // Columns owned elsewhere stay, without a view.
  for (TcxGridDBColumn* column : std::vector<TcxGridDBColumn*>(columns_)) column->view_ = nullptr;
  columns_.clear();
}

TcxGridDBColumn* TcxGridDBTableView::Columns(int index) const {
  // Throws EComponentError for an index outside the full column list.
  if (index < 0 || index >= ColumnCount())
    throw ui::EComponentError("List index out of bounds (" + std::to_string(index) + ")");
  return columns_[static_cast<size_t>(index)];
}

std::vector<TcxGridDBColumn*> TcxGridDBTableView::VisibleColumns() const {
  std::vector<TcxGridDBColumn*> result;
  for (TcxGridDBColumn* column : columns_)
    if (column->Visible()) result.push_back(column);
  return result;
}

// Overridden by the banded view, and the captioned overload below calls this one, so each view
// builds its own kind of column.
TcxGridDBColumn* TcxGridDBTableView::CreateColumn() { return new TcxGridDBColumn(this); }

TcxGridDBColumn* TcxGridDBTableView::CreateColumn(std::string caption, std::string field_name,
                                                  int width) {
  TcxGridDBColumn* column = CreateColumn();
  column->SetCaption(std::move(caption));
  column->DataBinding.FieldName = std::move(field_name);
  column->SetWidth(width);
  return column;
}

TcxGridDBColumn* TcxGridDBTableView::ColumnByFieldName(std::string_view field_name) const {
  // The first column whose field name matches under SameText; null when none does.
  for (TcxGridDBColumn* column : columns_)
    if (rtl::SameText(column->DataBinding.FieldName, field_name)) return column;
  return nullptr;
}

bool TcxGridDBTableView::AcceptsStyleSheet(const TcxCustomStyleSheet* sheet) const {
  // Decided by the sheet's dynamic type; the banded view accepts banded sheets instead.
  return dynamic_cast<const TcxGridTableViewStyleSheet*>(sheet) != nullptr;
}

void TcxGridDBTableView::SetStyleSheet(TcxCustomStyleSheet* sheet) {
  // An unsuitable sheet throws before anything changes, so the sheet in use stays; null clears it.
  if (sheet && !AcceptsStyleSheet(sheet))
    throw ui::EComponentError("Style sheet " + sheet->Name() + " (" + sheet->ClassName() +
                              ") does not suit " + ClassName());
  style_sheet_ = sheet;
  if (sheet) FreeNotification(sheet);
}

void TcxGridDBTableView::HeaderClick(TcxGridDBColumn* column) {
  // Columns of other views are ignored; the event fires before sorting, even when sorting is
  // turned off.
  if (!column || column->GridView() != this) return;
  if (OnColumnHeaderClick) OnColumnHeaderClick(this, column);
  if (!OptionsCustomize.ColumnSorting) return;
  // Ascending turns into descending, and both none and descending turn into ascending; every other
  // column is reset to none, so only one column sorts at a time.
  TcxDataSortOrder next = column->SortOrder() == TcxDataSortOrder::soAscending
                              ? TcxDataSortOrder::soDescending
                              : TcxDataSortOrder::soAscending;
  for (TcxGridDBColumn* other : columns_) other->SetSortOrder(TcxDataSortOrder::soNone);
  column->SetSortOrder(next);
}

void TcxGridDBTableView::CellDblClick(int row, TcxGridDBColumn* column) {
  if (row < 0 || row >= DataController().RecordCount()) return;
  // The row is focused before the event fires, so a handler sees it as the current record.
  DataController().SetFocusedRecordIndex(row);
  bool handled = false;
  if (OnCellDblClick) OnCellDblClick(this, row, column, handled);
}

std::string TcxGridDBTableView::FooterText(const TcxGridDBColumn* column) const {
  std::string text;
  for (const auto& item : data_controller_.Summary.FooterSummaryItems) {
    if (item->Column != column) continue;
    std::string one = item->Text();
    if (one.empty()) continue;
    // Several items on one column are joined: a sum of "10" and a count of "3" give "10; 3".
    if (!text.empty()) text += "; ";
    text += one;
  }
  return text;
}

std::string TcxGridDBTableView::CellText(int row, const TcxGridDBColumn* column) const {
  db::TField* field = column ? column->Field() : nullptr;
  if (!field) return "";
  db::TDataSet& data = field->DataSet();
  // The focused row reads the current record, edits included; other rows are read by index only
  // while the dataset is browsing, so during an edit they show "".
  if (row == data.RecNo() - 1) return field->DisplayText();
  if (data.State() != db::TDataSetState::dsBrowse) return "";
  return field->DisplayTextAt(row);
}

std::vector<std::string> TcxGridDBTableView::TextLines() const {
  std::vector<TcxGridDBColumn*> columns = VisibleColumns();
  auto join = [](const std::vector<std::string>& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? " | " : "") + cells[i];
    return line;
  };
  // row < 0: the record as shown (being edited); else visible row `row`.
  auto row_line = [&](int row) {
    std::vector<std::string> cells;
    for (TcxGridDBColumn* column : columns) {
      db::TField* field = column->Field();
      cells.push_back(!field ? "" : row < 0 ? field->DisplayText() : field->DisplayTextAt(row));
    }
    return join(cells);
  };
  // Each line opens with two characters: "> " on the focused row, else blanks.
  std::vector<std::string> lines;
  std::vector<std::string> captions;
  for (TcxGridDBColumn* column : columns) captions.push_back(column->Caption());
  lines.push_back("  " + join(captions));
  db::TDataSet* data = data_controller_.DataSet();
  const int focused = data_controller_.FocusedRecordIndex();
  if (!data || !data->Active() || data->IsEmpty()) {
    lines.push_back("  " + cxGetResourceString("scxGridNoDataInfoText"));
  } else if (!ForEachRow(data, [&](int row) {
               lines.push_back((row == focused ? "> " : "  ") + row_line(row));
             })) {
    lines.push_back("> " + row_line(-1));  // the record being edited
  }
  if (OptionsView.Footer) {
    std::vector<std::string> footer;
    for (TcxGridDBColumn* column : columns) footer.push_back(FooterText(column));
    lines.push_back("  " + join(footer));
  }
  return lines;
}

bool TcxGridDBTableView::SetTextProperty(std::string_view property, const std::string& value) {
  return ui::TComponent::SetTextProperty(property, value);
}

void TcxGridDBTableView::Notification(ui::TComponent* component, ui::TOperation operation) {
  if (operation == ui::TOperation::opRemove) {
    if (component == style_sheet_) style_sheet_ = nullptr;
    // A removed column is also taken out of every summary item and loses its view, so neither side
    // keeps pointing at it.
    auto it = std::find(columns_.begin(), columns_.end(), component);
    if (it != columns_.end()) {
      for (auto& item : data_controller_.Summary.FooterSummaryItems)
        if (item->Column == *it) item->Column = nullptr;
      (*it)->view_ = nullptr;
      columns_.erase(it);
    }
  }
  ui::TComponent::Notification(component, operation);
}

// ---- banded view ----

TcxGridDBColumn* TcxGridDBBandedTableView::CreateColumn() {
  return new TcxGridDBBandedColumn(this);
}

TcxGridDBBandedColumn* TcxGridDBBandedTableView::CreateBandedColumn(int band, std::string caption,
                                                                    std::string field_name,
                                                                    int width) {
  // The cast relies on this view's CreateColumn making a TcxGridDBBandedColumn; the band index is
  // not checked here, and VisibleColumns hides a column whose band is out of range.
  auto* column = static_cast<TcxGridDBBandedColumn*>(
      TcxGridDBTableView::CreateColumn(std::move(caption), std::move(field_name), width));
  column->Position.BandIndex = band;
  return column;
}

std::vector<TcxGridDBColumn*> TcxGridDBBandedTableView::VisibleColumns() const {
  std::vector<TcxGridDBColumn*> result;
  for (TcxGridDBColumn* column : TcxGridDBTableView::VisibleColumns()) {
    auto* banded = dynamic_cast<TcxGridDBBandedColumn*>(column);
    // A column that is not banded counts as band 0; with two bands, a column in band 2 or in a
    // hidden band is left out.
    int band = banded ? banded->Position.BandIndex : 0;
    if (band >= 0 && band < BandCount() && bands_[static_cast<size_t>(band)]->Visible)
      result.push_back(column);
  }
  return result;
}

TcxGridBand& TcxGridDBBandedTableView::Bands(int index) {
  if (index < 0 || index >= BandCount())
    throw ui::EComponentError("List index out of bounds (" + std::to_string(index) + ")");
  return *bands_[static_cast<size_t>(index)];
}

TcxGridBand& TcxGridDBBandedTableView::AddBand(std::string caption, int width) {
  // Bands are held through unique_ptr, so the reference returned stays valid as bands_ grows.
  auto band = std::make_unique<TcxGridBand>();
  band->Caption = std::move(caption);
  band->Width = width;
  bands_.push_back(std::move(band));
  return *bands_.back();
}

bool TcxGridDBBandedTableView::AcceptsStyleSheet(const TcxCustomStyleSheet* sheet) const {
  return dynamic_cast<const TcxGridBandedTableViewStyleSheet*>(sheet) != nullptr;
}

// ---- grid control ----

TcxGrid::TcxGrid(ui::TComponent* owner) : ui::TCustomControl(owner) {}

void TcxGrid::SetActiveView(TcxGridDBTableView* view) {
  view_ = view;
  // The focused column belonged to the old view, so it is dropped.
  focused_column_ = nullptr;
  if (view) FreeNotification(view);
}

bool TcxGrid::UserTitleClick(int column) {
  if (!view_) return false;
  // column indexes the visible columns, which can differ from Columns(index).
  std::vector<TcxGridDBColumn*> columns = view_->VisibleColumns();
  if (column < 0 || column >= static_cast<int>(columns.size())) return false;
  focused_column_ = columns[static_cast<size_t>(column)];
  view_->HeaderClick(focused_column_);
  return true;
}

bool TcxGrid::UserSelectRow(int row) {
  if (!view_) return false;
  if (row < 0 || row >= view_->DataController().RecordCount()) return false;
  view_->DataController().SetFocusedRecordIndex(row);
  return true;
}

void TcxGrid::DblClick() {
  ui::TCustomControl::DblClick();
  if (!view_) return;
  int row = view_->DataController().FocusedRecordIndex();
  // Without a focused record nothing fires; without a clicked column the first visible one is
  // used, or null when none is visible.
  if (row < 0) return;
  TcxGridDBColumn* column = focused_column_;
  if (!column) {
    std::vector<TcxGridDBColumn*> columns = view_->VisibleColumns();
    if (!columns.empty()) column = columns.front();
  }
  view_->CellDblClick(row, column);
}

void TcxGrid::SnapshotLines(std::vector<std::string>& lines) const {
  if (!view_) return;
  for (const std::string& line : view_->TextLines()) lines.push_back(line);
}

void TcxGrid::Notification(ui::TComponent* component, ui::TOperation operation) {
  if (operation == ui::TOperation::opRemove) {
    // The focused column is dropped together with its view, and also on its own when it is
    // removed.
    if (component == view_) {
      view_ = nullptr;
      focused_column_ = nullptr;
    }
    if (component == focused_column_) focused_column_ = nullptr;
  }
  ui::TCustomControl::Notification(component, operation);
}

}  // namespace grid
