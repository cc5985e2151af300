/*
 * Implements the data-aware controls declared in the header, each of which reaches its dataset
 * only through a TFieldDataLink. The link turns dataset notifications into a DataChange call that
 * reloads the control, and its modified_ flag holds a user's pending change until UpdateRecord
 * writes it through OnUpdateData. Each control sets a loading_ flag while it reloads itself, so
 * change events raised by that reload do not count as user edits. The grid builds its default
 * columns lazily from the dataset's visible fields. The navigator maps its button enum onto
 * dataset calls.
 */
#include "ui/dbctrls.h"

#include <algorithm>

#include "rtl/text.h"
#include "ui/dialogs.h"
#include "ui/form.h"

namespace ui {

// ---- TFieldDataLink

void TFieldDataLink::SetFieldName(std::string name) {
  // An unchanged name returns early. Otherwise DataChange drops any pending change and reloads the
  // control for the new field.
  if (name == field_name_) return;
  field_name_ = std::move(name);
  DataChange();
}

db::TField* TFieldDataLink::Field() const {
  db::TDataSet* dataset = DataSet();
  // Returns null for a missing or closed dataset and for an empty name, and FindField can add a
  // null for an unknown name.
  if (!dataset || !dataset->Active() || field_name_.empty()) return nullptr;
  return dataset->FindField(field_name_);
}

bool TFieldDataLink::CanModify() const {
  db::TField* field = Field();
  // A non-null Field() implies DataSet() is non-null and active, so the last call needs no check
  // of its own.
  return field && !field->ReadOnly() && DataSet()->CanModify();
}

void TFieldDataLink::Reset() { DataChange(); }

void TFieldDataLink::UpdateRecord() {
  // modified_ is cleared only after OnUpdateData returns, so if the write throws, the pending
  // change stays and is tried again on the next UpdateRecord.
  if (!modified_) return;
  if (OnUpdateData) OnUpdateData();
  modified_ = false;
}

void TFieldDataLink::DataChange() {
  // The flag is cleared before the event so the reload shows the field's value rather than a stale
  // edit.
  modified_ = false;
  if (OnDataChange) OnDataChange();
}

void TFieldDataLink::ActiveChanged() {
  modified_ = false;
  if (OnActiveChange) OnActiveChange();
}

void TFieldDataLink::EditingChanged() {
  if (OnEditingChange) OnEditingChange();
}

void TFieldDataLink::RecordChanged(db::TField* field) {
  // A null field means the whole record changed; a change to any other field of the record is
  // ignored.
  if (!field || field == Field()) DataChange();
}

void TFieldDataLink::DataSetChanged() { DataChange(); }

void TFieldDataLink::DataSetScrolled() { DataChange(); }

// ---- TDBDateEdit

std::string TDBDateEdit::FieldText(db::TField& field) const {
  // A null field shows empty text rather than a formatted date.
  return field.IsNull() ? std::string() : FormatValue(field.AsDateTime());
}

void TDBDateEdit::WriteField(db::TField& field) {
  const rtl::TDateTime value = Value();
  // Any Value() at zero or below clears the field to null instead of storing it as a date.
  if (value <= 0)
    field.Clear();
  else
    field.SetAsDateTime(value);
}

// ---- TDBText

void TDBText::DataChange() {
  db::TField* field = link_.Field();
  // With no field, the caption becomes empty.
  SetCaption(field ? field->DisplayText() : std::string());
}

// ---- TDBComboBox

void TDBComboBox::DataChange() {
  // loading_ makes Change(), which SetText may raise, leave the pending flag alone, so only user
  // edits count as modifications.
  loading_ = true;
  db::TField* field = link_.Field();
  SetText(field ? field->AsString() : std::string());
  loading_ = false;
}

void TDBComboBox::Change() {
  // Only changes made outside DataChange mark the link as modified.
  if (!loading_) link_.SetModified();
  TCustomComboBox::Change();
}

bool TDBComboBox::UserSelectItem(int index) {
  // An index outside the items returns false; if BeginChange then refuses the edit, the call still
  // counts as handled and returns true without selecting anything.
  if (index < 0 || index >= Items().Count()) return false;
  if (!BeginChange()) return true;  // refused, as a read-only control
  TCustomComboBox::UserSelectItem(index);
  link_.SetModified();
  return true;
}

void TDBComboBox::KeyPressNative(char32_t& key) {
  // Esc drops the pending text and shows the field again, and the key goes no further.
  if (key == 27) {
    link_.Reset();
    return;
  }
  // Printable characters and Backspace first need the dataset in edit state, while other control
  // characters pass through without starting an edit.
  if ((key >= 32 || key == 8) && !BeginChange()) return;
  TCustomComboBox::KeyPressNative(key);
}

void TDBComboBox::DoExit() {
  // The pending text is written before the base exit runs; if the write throws, the base DoExit is
  // skipped.
  link_.UpdateRecord();
  TCustomComboBox::DoExit();
}

// ---- TDBRadioGroup

std::string TDBRadioGroup::Value() const {
  const int index = ItemIndex();
  if (index < 0) return "";
  // Items beyond the Values list fall back to their own text. For example, with Items {A,B,C} and
  // Values {x,y}, index 1 gives "y" and index 2 gives "C".
  return index < values_.Count() ? values_[index] : Items()[index];
}

void TDBRadioGroup::DataChange() {
  loading_ = true;
  db::TField* field = link_.Field();
  int index = -1;
  if (field) {
    const std::string value = field->AsString();
    // A value that matches nothing gives -1, which clears the selection.
    index = values_.Count() > 0 ? values_.IndexOf(value) : Items().IndexOf(value);
  }
  try {
    SetItemIndex(index);
  } catch (...) {
    loading_ = false;
    throw;
  }
  loading_ = false;
}

void TDBRadioGroup::Changed() {
  if (!loading_) link_.SetModified();
}

bool TDBRadioGroup::UserSelectItem(int index) {
  if (index < 0 || index >= Items().Count()) return false;
  // A refused edit still counts as handled, like the combo box.
  if (!BeginChange()) return true;
  SetItemIndex(index);
  return true;
}

void TDBRadioGroup::DoExit() {
  link_.UpdateRecord();
  TCustomRadioGroup::DoExit();
}

// ---- TDBLookupComboBox

TDBLookupComboBox::TDBLookupComboBox(TComponent* owner) : TDataBound<TWinControl>(owner) {
  // Takes the focus with Tab and paints in the window colour.
  SetTabStop(true);
  SetColor(clWindow);
}

void TDBLookupComboBox::SetListSource(db::TDataSource* source) { list_link_.SetDataSource(source); }

void TDBLookupComboBox::DataChange() {
  // Skipped while Choose is writing the key into the field, so a change notification from that
  // write does not call SetKeyValue again.
  if (loading_) return;
  if (db::TField* field = link_.Field()) {
    loading_ = true;
    try {
      // When no field is bound, KeyValue keeps its last value.
      SetKeyValue(field->Value());
    } catch (...) {
      loading_ = false;
      throw;
    }
    loading_ = false;
  }
}

void TDBLookupComboBox::SetKeyValue(const rtl::Variant& value) {
  // The key is stored even when Locate fails or the list is closed; Text() then detects the
  // mismatch and shows nothing.
  key_value_ = value;
  db::TDataSet* list = ListDataSet();
  if (list && list->Active() && !key_field_.empty() && !value.IsClear())
    list->Locate(key_field_, value);
}

std::string TDBLookupComboBox::Text() const {
  db::TDataSet* list = ListDataSet();
  if (!list || !list->Active() || key_value_.IsClear() || list->IsEmpty()) return "";
  db::TField* key = list->FindField(key_field_);
  db::TField* shown = list->FindField(list_field_);
  if (!key || !shown) return "";
  // The list's current row holds the key when the key was found.
  if (key->AsString() != key_value_.AsString()) return "";
  return shown->DisplayText();
}

bool TDBLookupComboBox::Choose(const std::function<bool(db::TDataSet&)>& move) {
  db::TDataSet* list = ListDataSet();
  if (!list || !list->Active()) return false;
  // Bound means both DataSource and DataField are set. An unbound combo only moves the list and
  // sets KeyValue, with no edit state needed.
  const bool bound = link_.DataSource() && !link_.FieldName().empty();
  // If the edit is refused, the call counts as handled (true) and nothing moves.
  if (bound && !BeginChange()) return true;
  // If the move fails, the call returns false and both the list and KeyValue stay unchanged.
  if (!move(*list)) return false;
  db::TField* key = list->FindField(key_field_);
  // A missing key field clears KeyValue.
  key_value_ = key ? key->Value() : rtl::Variant();
  if (bound) {
    // The key is written into the field at once, rather than waiting for the control to be left,
    // and loading_ keeps DataChange out meanwhile.
    link_.SetModified();
    loading_ = true;
    try {
      link_.UpdateRecord();
    } catch (...) {
      loading_ = false;
      throw;
    }
    loading_ = false;
  }
  // Click and OnCloseUp run only after a successful choice.
  Click();
  if (OnCloseUp) OnCloseUp(this);
  return true;
}

bool TDBLookupComboBox::UserSelectItem(int index) {
  return Choose([&](db::TDataSet& list) {
    if (index < 0 || index >= list.RecordCount()) return false;
    // Indexes count from 0 and RecNo from 1, so index 2 selects record 3.
    list.SetRecNo(index + 1);
    return true;
  });
}

bool TDBLookupComboBox::UserSelectText(const std::string& text) {
  // Locates on ListField, so it picks the first list row whose shown text equals `text`.
  return Choose([&](db::TDataSet& list) { return list.Locate(list_field_, rtl::Variant(text)); });
}

void TDBLookupComboBox::DoExit() {
  link_.UpdateRecord();
  // Calls TWinControl::DoExit directly, after the pending key has been written.
  TWinControl::DoExit();
}

// ---- TColumn and TDBGrid

std::string TColumn::TitleCaption() const {
  // An explicit title wins over the field's display label; the field name is used when the field
  // cannot be found.
  if (!title_.empty()) return title_;
  db::TField* field = Field();
  return field ? field->DisplayLabel() : field_name_;
}

db::TField* TColumn::Field() const {
  db::TDataSet* dataset = grid_.DataSet();
  if (!dataset || !dataset->Active() || field_name_.empty()) return nullptr;
  return dataset->FindField(field_name_);
}

int TColumn::Index() const {
  // A linear scan by pointer gives -1 for a column the grid no longer holds.
  for (int i = 0; i < grid_.ColumnCount(); ++i)
    if (grid_.Columns(i) == this) return i;
  return -1;
}

bool TBookmarkList::CurrentRowSelected() const {
  db::TDataSet* dataset = grid_.DataSet();
  // An inactive or empty dataset has no current row to select.
  if (!dataset || !dataset->Active() || dataset->IsEmpty()) return false;
  return IndexOf(dataset->GetBookmark()) >= 0;
}

void TBookmarkList::SetCurrentRowSelected(bool value) {
  db::TDataSet* dataset = grid_.DataSet();
  if (!dataset || !dataset->Active() || dataset->IsEmpty()) return;
  const db::TBookmark bookmark = dataset->GetBookmark();
  const int index = IndexOf(bookmark);
  // A bookmark is never stored twice, and rows are kept in the order they were selected.
  if (value && index < 0) items_.push_back(bookmark);
  if (!value && index >= 0) items_.erase(items_.begin() + index);
}

int TBookmarkList::IndexOf(db::TBookmark bookmark) const {
  auto it = std::find(items_.begin(), items_.end(), bookmark);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TBookmarkList::Refresh() {
  db::TDataSet* dataset = grid_.DataSet();
  // Without a dataset every bookmark is dropped.
  items_.erase(
      std::remove_if(items_.begin(), items_.end(),
                     [&](db::TBookmark b) { return !dataset || !dataset->BookmarkValid(b); }),
      items_.end());
}

TCustomDBGrid::TCustomDBGrid(TComponent* owner) : TCustomControl(owner), selected_rows_(*this) {
  SetTabStop(true);
  SetColor(clWindow);
  // When the dataset opens or closes, automatic columns are dropped and rebuilt on next use, and
  // the selected bookmarks are cleared.
  link_.OnActiveChange = [this] {
    if (default_columns_) columns_.clear();
    selected_rows_.Clear();
  };
}

TCustomDBGrid::~TCustomDBGrid() {
  BeginDestroy();
  // The callback captures `this`, so it is cleared to keep a link notification during teardown
  // from reaching the grid being destroyed.
  link_.OnActiveChange = nullptr;
}

void TCustomDBGrid::EnsureDefaultColumns() const {
  if (!default_columns_) return;
  db::TDataSet* dataset = link_.DataSet();
  if (!dataset || !dataset->Active()) return;
  // Rebuilt when the layout no longer matches.
  std::vector<std::string> names;
  for (int i = 0; i < dataset->FieldCount(); ++i)
    if (dataset->Fields(i).Visible()) names.push_back(dataset->Fields(i).FieldName());
  bool same = names.size() == columns_.size();
  for (size_t i = 0; same && i < names.size(); ++i) same = columns_[i]->FieldName() == names[i];
  if (same) return;
  columns_.clear();
  for (const auto& name : names) {
    // The method is const but columns_ is mutable, and a TColumn needs a non-const grid reference.
    auto column = std::make_unique<TColumn>(const_cast<TCustomDBGrid&>(*this));
    column->SetFieldName(name);
    columns_.push_back(std::move(column));
  }
}

int TCustomDBGrid::ColumnCount() const {
  EnsureDefaultColumns();
  return static_cast<int>(columns_.size());
}

TColumn* TCustomDBGrid::Columns(int index) const {
  EnsureDefaultColumns();
  if (index < 0 || index >= static_cast<int>(columns_.size()))
    throw EInvalidOperation("Column index out of bounds (" + std::to_string(index) + ")");
  return columns_[static_cast<size_t>(index)].get();
}

TColumn* TCustomDBGrid::AddColumn(const std::string& field_name, const std::string& title,
                                  int width) {
  // The first declared column discards the automatic ones, and from then on dataset layout changes
  // no longer rebuild the columns.
  if (default_columns_) {
    columns_.clear();
    default_columns_ = false;
  }
  auto column = std::make_unique<TColumn>(*this);
  column->SetFieldName(field_name);
  column->SetTitleCaption(title);
  column->SetWidth(width);
  columns_.push_back(std::move(column));
  return columns_.back().get();
}

void TCustomDBGrid::ClearColumns() {
  columns_.clear();
  // Switches back to automatic columns, which are built on the next access.
  default_columns_ = true;
}

std::vector<TColumn*> TCustomDBGrid::VisibleColumns() const {
  EnsureDefaultColumns();
  std::vector<TColumn*> result;
  for (const auto& column : columns_)
    if (column->Visible()) result.push_back(column.get());
  return result;
}

void TCustomDBGrid::SetSelectedIndex(int index) {
  const int count = FieldCount();
  if (count == 0) return;
  // Clamps the index into range: with 4 visible columns, 7 becomes 3 and -1 becomes 0. OnColEnter
  // fires only when the index actually moves.
  index = std::clamp(index, 0, count - 1);
  if (index == selected_index_) return;
  selected_index_ = index;
  if (OnColEnter) OnColEnter(this);
}

db::TField* TCustomDBGrid::SelectedField() const {
  auto columns = VisibleColumns();
  // Hiding columns can leave the index past the visible ones, in which case null is returned.
  if (selected_index_ < 0 || selected_index_ >= static_cast<int>(columns.size())) return nullptr;
  return columns[static_cast<size_t>(selected_index_)]->Field();
}

bool TCustomDBGrid::KeyDownNative(Word& key, TShiftState shift) {
  db::TDataSet* dataset = link_.DataSet();
  const bool active = dataset && dataset->Active();
  // These keys are consumed (true) even when the dataset is closed. Home and End move the column
  // unless Ctrl is held, in which case they move the record.
  switch (key) {
    case VK_DOWN:
      if (active) dataset->Next();
      return true;
    case VK_UP:
      if (active) dataset->Prior();
      return true;
    case VK_HOME:
      if (active && (shift & ssCtrl))
        dataset->First();
      else
        SetSelectedIndex(0);
      return true;
    case VK_END:
      if (active && (shift & ssCtrl))
        dataset->Last();
      else
        SetSelectedIndex(FieldCount() - 1);
      return true;
    case VK_LEFT:
      SetSelectedIndex(selected_index_ - 1);
      return true;
    case VK_RIGHT:
      SetSelectedIndex(selected_index_ + 1);
      return true;
    default:
      break;
  }
  return TCustomControl::KeyDownNative(key, shift);
}

bool TCustomDBGrid::UserClickRow(int row, TShiftState shift) {
  db::TDataSet* dataset = link_.DataSet();
  // Rows count from 0 and must lie within RecordCount.
  if (!dataset || !dataset->Active() || row < 0 || row >= dataset->RecordCount()) return false;
  dataset->SetRecNo(row + 1);
  // Without dgMultiSelect the selection is left untouched.
  if (options_ & dgMultiSelect) {
    if (shift & ssCtrl)
      selected_rows_.SetCurrentRowSelected(!selected_rows_.CurrentRowSelected());
    else
      selected_rows_.Clear();
  }
  auto columns = VisibleColumns();
  // The cell event reports the currently selected column, not a column taken from the click.
  if (OnCellClick && selected_index_ < static_cast<int>(columns.size()))
    OnCellClick(columns[static_cast<size_t>(selected_index_)]);
  return true;
}

bool TCustomDBGrid::UserTitleClick(int column) {
  auto columns = VisibleColumns();
  // `column` indexes the visible columns only.
  if (column < 0 || column >= static_cast<int>(columns.size())) return false;
  if (OnTitleClick) OnTitleClick(columns[static_cast<size_t>(column)]);
  return true;
}

void TCustomDBGrid::SnapshotLines(std::vector<std::string>& lines) const {
  auto columns = VisibleColumns();
  if (columns.empty()) return;
  // row < 0: the record as shown (being edited); else visible row `row`.
  auto row_text = [&](int row) {
    std::string text;
    for (size_t i = 0; i < columns.size(); ++i) {
      db::TField* field = columns[i]->Field();
      const std::string cell = !field    ? std::string()
                               : row < 0 ? field->DisplayText()
                                         : field->DisplayTextAt(row);
      text += (i ? " | " : "") + cell;
    }
    return text;
  };
  std::string titles;
  for (size_t i = 0; i < columns.size(); ++i)
    titles += (i ? " | " : "") + columns[i]->TitleCaption();
  lines.push_back("  " + titles);
  db::TDataSet* dataset = link_.DataSet();
  if (!dataset || !dataset->Active() || dataset->IsEmpty()) return;
  // Outside browse state only the record being edited is listed, marked as current.
  if (dataset->State() != db::TDataSetState::dsBrowse) {
    lines.push_back("> " + row_text(-1));
    return;
  }
  const int current_no = dataset->RecNo();
  const int count = dataset->RecordCount();
  int first = 1;
  int last = count;
  if (visible_rows_ > 0 && count > visible_rows_) {
    // The window ends at the current row. With 3 visible rows, 10 records and the current record
    // at 5, rows 3 to 5 show; with the current record at 1, rows 1 to 3 show.
    first = std::max(1, current_no - visible_rows_ + 1);
    last = first + visible_rows_ - 1;
  }
  for (int no = first; no <= last; ++no) {
    // The current-row mark takes precedence over the selected mark.
    const char* mark = no == current_no                                            ? "> "
                       : selected_rows_.IndexOf(dataset->RowBookmark(no - 1)) >= 0 ? "+ "
                                                                                   : "  ";
    lines.push_back(mark + row_text(no - 1));
  }
}

// ---- TDBCtrlGrid

TDBCtrlGrid::TDBCtrlGrid(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }

int TDBCtrlGrid::PanelIndex() const {
  db::TDataSet* dataset = link_.DataSet();
  if (!dataset || !dataset->Active() || dataset->IsEmpty()) return -1;
  // Both counts are kept at 1 or more by their setters, so the divisor is never zero. With 3 rows,
  // 1 column and RecNo 5, the result is (5-1)%3 = 1.
  const int shown = row_count_ * col_count_;
  return (dataset->RecNo() - 1) % shown;
}

bool TDBCtrlGrid::UserSelectRow(int row) {
  db::TDataSet* dataset = link_.DataSet();
  // Rows count from 0 and must lie within RecordCount.
  if (!dataset || !dataset->Active() || row < 0 || row >= dataset->RecordCount()) return false;
  dataset->SetRecNo(row + 1);
  return true;
}

// ---- TDBNavigator

namespace {
// The order of this array follows TNavigateBtn, because names are looked up by the enum's value.
constexpr const char* kButtonNames[] = {"First",  "Prior", "Next", "Last",   "Insert",
                                        "Delete", "Edit",  "Post", "Cancel", "Refresh"};
}

const char* NavigateButtonName(TNavigateBtn button) {
  return kButtonNames[static_cast<int>(button)];
}

TDBNavigator::TDBNavigator(TComponent* owner) : TCustomControl(owner) {}

bool TDBNavigator::ButtonEnabled(TNavigateBtn button) const {
  db::TDataSet* dataset = link_.DataSet();
  if (!dataset || !dataset->Active()) return false;
  const bool browse = dataset->State() == db::TDataSetState::dsBrowse;
  // Post and Cancel are enabled in any state other than browse, while Edit and Refresh need browse
  // state.
  const bool editing = !browse;
  const bool can_modify = dataset->CanModify();
  switch (button) {
    case TNavigateBtn::nbFirst:
    case TNavigateBtn::nbPrior:
      return !dataset->Bof();
    case TNavigateBtn::nbNext:
    case TNavigateBtn::nbLast:
      return !dataset->Eof();
    case TNavigateBtn::nbInsert:
      return can_modify;
    case TNavigateBtn::nbDelete:
      return can_modify && !dataset->IsEmpty();
    case TNavigateBtn::nbEdit:
      return can_modify && browse;
    case TNavigateBtn::nbPost:
    case TNavigateBtn::nbCancel:
      return can_modify && editing;
    case TNavigateBtn::nbRefresh:
      return browse;
  }
  return false;
}

void TDBNavigator::BtnClick(TNavigateBtn button) {
  db::TDataSet* dataset = link_.DataSet();
  if (!dataset || !dataset->Active()) return;
  // An exception from BeforeAction stops the call before the action and OnClick.
  if (BeforeAction) BeforeAction(this, button);
  switch (button) {
    case TNavigateBtn::nbFirst:
      dataset->First();
      break;
    case TNavigateBtn::nbPrior:
      dataset->Prior();
      break;
    case TNavigateBtn::nbNext:
      dataset->Next();
      break;
    case TNavigateBtn::nbLast:
      dataset->Last();
      break;
    case TNavigateBtn::nbInsert:
      dataset->Insert();
      break;
    case TNavigateBtn::nbDelete:
      // If the user declines the confirmation, the record is kept, but OnClick still runs.
      if (!confirm_delete_ ||
          MessageDlg("Delete record?", TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk)
        dataset->Delete();
      break;
    case TNavigateBtn::nbEdit:
      dataset->Edit();
      break;
    case TNavigateBtn::nbPost:
      dataset->Post();
      break;
    case TNavigateBtn::nbCancel:
      dataset->Cancel();
      break;
    case TNavigateBtn::nbRefresh:
      // Refresh reopens the dataset by closing it and then opening it.
      dataset->Close();
      dataset->Open();
      break;
  }
  if (OnClick) OnClick(this, button);
}

bool TDBNavigator::UserSelectItem(int index) {
  if (index < 0 || index > static_cast<int>(TNavigateBtn::nbRefresh)) return false;
  auto button = static_cast<TNavigateBtn>(index);
  // The index doubles as a bit position: Delete (5) needs bit 0x20 in VisibleButtons.
  if (!(visible_buttons_ & (1u << index)) || !ButtonEnabled(button)) return false;
  BtnClick(button);
  return true;
}

int TDBNavigator::UserItemIndexOf(const std::string& name) const {
  for (int i = 0; i <= static_cast<int>(TNavigateBtn::nbRefresh); ++i)
    if (rtl::SameText(name, kButtonNames[i])) return i;
  return -1;
}

std::string TDBNavigator::SnapshotValue() const {
  std::string value;
  for (int i = 0; i <= static_cast<int>(TNavigateBtn::nbRefresh); ++i) {
    if (!(visible_buttons_ & (1u << i))) continue;
    std::string name = kButtonNames[i];
    // For example, a modifiable dataset in edit state shows "[Edit]" and "[Refresh]" in brackets
    // while Post and Cancel appear plain.
    if (!ButtonEnabled(static_cast<TNavigateBtn>(i))) name = "[" + name + "]";
    value += (value.empty() ? "" : " ") + name;
  }
  return value;
}

}  // namespace ui
