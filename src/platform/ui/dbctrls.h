#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/data_source.h"
#include "ui/comctrls.h"
#include "ui/stdctrls.h"

// Data-aware controls: each shows a field of its data source's current
// record. Typed text stays in the control (Modified) until the control is
// left or the dataset posts; then it goes into the field. Typing first puts
// the dataset into edit state (through the data source's AutoEdit); a control
// whose dataset cannot be edited refuses typing.
namespace ui {

class TFieldDataLink : public db::TDataLink {
 public:
  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(std::string name);
  // The field of an open dataset, or null.
  db::TField* Field() const;
  // Open, with a field that is not read-only, on a dataset that can change.
  bool CanModify() const;
  bool Modified() const { return modified_; }
  void SetModified() { modified_ = true; }
  // Drops the pending text: the control shows the field again.
  void Reset();
  // Writes the pending text (OnUpdateData) when there is one.
  void UpdateRecord();

  std::function<void()> OnDataChange;
  std::function<void()> OnEditingChange;
  std::function<void()> OnUpdateData;
  std::function<void()> OnActiveChange;

 protected:
  void ActiveChanged() override;
  void EditingChanged() override;
  void RecordChanged(db::TField* field) override;
  void DataSetChanged() override;
  void DataSetScrolled() override;
  void UpdateData() override { UpdateRecord(); }

 private:
  void DataChange();
  std::string field_name_;
  bool modified_ = false;
};

// A control bound to one field of a data source: DataChange shows the
// field, WriteField writes the pending change into it.
template <class Base>
class TDataBound : public Base {
 public:
  template <class... Args>
  explicit TDataBound(TComponent* owner, Args&&... args)
      : Base(owner, std::forward<Args>(args)...) {
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnActiveChange = [this] { DataChange(); };
    link_.OnUpdateData = [this] {
      if (db::TField* field = link_.Field()) WriteField(*field);
    };
  }
  ~TDataBound() override {
    link_.OnDataChange = nullptr;
    link_.OnActiveChange = nullptr;
    link_.OnUpdateData = nullptr;
  }

  db::TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(db::TDataSource* source) {
    link_.SetDataSource(source);
    DataChange();
  }
  const std::string& DataField() const { return link_.FieldName(); }
  void SetDataField(std::string name) {
    link_.SetFieldName(std::move(name));
    DataChange();
  }
  db::TField* Field() const { return link_.Field(); }
  TFieldDataLink& DataLink() { return link_; }
  // Whether a change waits to go into the field.
  bool Pending() const { return link_.Modified(); }

 protected:
  virtual void DataChange() = 0;
  virtual void WriteField(db::TField& field) { (void)field; }
  // Puts the dataset into edit state for a change; false when it cannot.
  bool BeginChange() { return link_.CanModify() && link_.Edit(); }

  TFieldDataLink link_;
};

// The data binding of the edit-like controls (DBEdit, DBMemo, DBDateEdit).
template <class Base>
class TDBTextControl : public TDataBound<Base> {
 public:
  using TDataBound<Base>::TDataBound;

  void DoEnter() override {
    focused_ = true;
    DataChange();
    Base::DoEnter();
  }
  // Writes the pending text first; an error there keeps the focus.
  void DoExit() override {
    try {
      this->link_.UpdateRecord();
    } catch (...) {
      this->SelectAll();
      throw;
    }
    focused_ = false;
    DataChange();
    Base::DoExit();
  }
  void KeyPressNative(char32_t& key) override {
    if (key == 27) {
      this->link_.Reset();
      this->SelectAll();
      return;
    }
    if ((key >= 32 || key == 8 || (key == U'\r' && this->WantsReturn())) && !BeginTyping()) return;
    Base::KeyPressNative(key);
  }
  bool KeyDownNative(Word& key, TShiftState shift) override {
    if (key == VK_DELETE && !shift && !BeginTyping()) return true;
    return Base::KeyDownNative(key, shift);
  }

 protected:
  // The text the control shows for the field.
  virtual std::string FieldText(db::TField& field) const {
    return focused_ && this->link_.CanModify() ? field.AsString() : field.DisplayText();
  }
  void WriteField(db::TField& field) override { field.SetAsString(this->Text()); }

  void Change() override {
    if (!loading_) this->link_.SetModified();
    Base::Change();
  }
  void DataChange() override {
    db::TField* field = this->link_.Field();
    if (field && this->MaxLength() == 0 && field->DataType() == db::TFieldType::ftString &&
        field->Size() > 0)
      this->SetMaxLength(field->Size());
    std::string text = field ? FieldText(*field) : std::string();
    loading_ = true;
    try {
      Base::SetText(std::move(text));
    } catch (...) {
      loading_ = false;
      throw;
    }
    loading_ = false;
  }
  bool focused_ = false;

 private:
  bool BeginTyping() { return !this->ReadOnly() && this->BeginChange(); }
  bool loading_ = false;
};

class TDBEdit : public TDBTextControl<TCustomEdit> {
  UI_COMPONENT(TDBEdit, TDBTextControl<TCustomEdit>)

 public:
  explicit TDBEdit(TComponent* owner = nullptr) : TDBTextControl<TCustomEdit>(owner) {}
};

class TDBMemo : public TDBTextControl<TCustomMemo> {
  UI_COMPONENT(TDBMemo, TDBTextControl<TCustomMemo>)

 public:
  explicit TDBMemo(TComponent* owner = nullptr) : TDBTextControl<TCustomMemo>(owner) {}

 protected:
  std::string FieldText(db::TField& field) const override { return field.AsString(); }
};

// A date edit bound to a date-time field: an empty text writes null.
class TDBDateEdit : public TDBTextControl<TCustomDateTimeEdit> {
  UI_COMPONENT(TDBDateEdit, TDBTextControl<TCustomDateTimeEdit>)

 public:
  explicit TDBDateEdit(TComponent* owner = nullptr)
      : TDBTextControl<TCustomDateTimeEdit>(owner, TCustomDateTimeEdit::TKind::dtkDate) {}

 protected:
  std::string FieldText(db::TField& field) const override;
  void WriteField(db::TField& field) override;
};

// A label showing a field's display text.
class TDBText : public TDataBound<TGraphicControl> {
  UI_COMPONENT(TDBText, TDataBound<TGraphicControl>)

 public:
  explicit TDBText(TComponent* owner = nullptr) : TDataBound<TGraphicControl>(owner) {}

 protected:
  void DataChange() override;
};

class TDBComboBox : public TDataBound<TCustomComboBox> {
  UI_COMPONENT(TDBComboBox, TDataBound<TCustomComboBox>)

 public:
  explicit TDBComboBox(TComponent* owner = nullptr) : TDataBound<TCustomComboBox>(owner) {}

  bool UserSelectItem(int index) override;
  void KeyPressNative(char32_t& key) override;
  void DoExit() override;

 protected:
  void Change() override;
  void DataChange() override;
  void WriteField(db::TField& field) override { field.SetAsString(Text()); }

 private:
  bool loading_ = false;
};

// A radio group bound to a field: item i stands for Values[i] (or, without
// values, for the item's own text). Fill Items and Values before binding it.
class TDBRadioGroup : public TDataBound<TCustomRadioGroup> {
  UI_COMPONENT(TDBRadioGroup, TDataBound<TCustomRadioGroup>)

 public:
  explicit TDBRadioGroup(TComponent* owner = nullptr) : TDataBound<TCustomRadioGroup>(owner) {}
  rtl::TStringList& Values() { return values_; }
  // The value of the selected item ("" for none).
  std::string Value() const;

  bool UserSelectItem(int index) override;
  void DoExit() override;

 protected:
  void Changed() override;
  void DataChange() override;
  void WriteField(db::TField& field) override { field.SetAsString(Value()); }

 private:
  bool loading_ = false;
  rtl::TStringList values_;
};

// A lookup combo: its items are the ListField of the list source's rows;
// choosing one moves the list dataset to that row, sets KeyValue (the row's
// KeyField) and, when bound to a DataField, writes it there.
class TDBLookupComboBox : public TDataBound<TWinControl> {
  UI_COMPONENT(TDBLookupComboBox, TDataBound<TWinControl>)

 public:
  explicit TDBLookupComboBox(TComponent* owner = nullptr);
  db::TDataSource* ListSource() const { return list_link_.DataSource(); }
  void SetListSource(db::TDataSource* source);
  const std::string& KeyField() const { return key_field_; }
  void SetKeyField(std::string name) { key_field_ = std::move(name); }
  const std::string& ListField() const { return list_field_; }
  void SetListField(std::string name) { list_field_ = std::move(name); }

  const rtl::Variant& KeyValue() const { return key_value_; }
  // Moves the list dataset to the row with that key (when there is one).
  void SetKeyValue(const rtl::Variant& value);
  std::string Text() const override;

  TNotifyEvent OnCloseUp;

  bool UserSelectItem(int index) override;
  bool UserSelectText(const std::string& text) override;
  std::string SnapshotValue() const override { return Text(); }
  void DoExit() override;

 protected:
  void DataChange() override;
  void WriteField(db::TField& field) override { field.SetValue(key_value_); }

 private:
  db::TDataSet* ListDataSet() const { return list_link_.DataSet(); }
  bool Choose(const std::function<bool(db::TDataSet&)>& move);
  std::string key_field_;
  std::string list_field_;
  rtl::Variant key_value_;
  bool loading_ = false;
  TFieldDataLink list_link_;
};

// ---- grid

class TCustomDBGrid;

class TColumn {
 public:
  explicit TColumn(TCustomDBGrid& grid) : grid_(grid) {}
  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(std::string name) { field_name_ = std::move(name); }
  // The title; the field's display label unless set.
  std::string TitleCaption() const;
  void SetTitleCaption(std::string caption) { title_ = std::move(caption); }
  int Width() const { return width_; }
  void SetWidth(int width) { width_ = width; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value) { read_only_ = value; }
  db::TField* Field() const;
  TCustomDBGrid& Grid() const { return grid_; }
  // Position among the grid's columns.
  int Index() const;

 private:
  TCustomDBGrid& grid_;
  std::string field_name_;
  std::string title_;
  int width_ = 64;
  bool visible_ = true;
  bool read_only_ = false;
};

// Bookmarks of the selected rows of a multi-select grid.
class TBookmarkList {
 public:
  explicit TBookmarkList(TCustomDBGrid& grid) : grid_(grid) {}
  int Count() const { return static_cast<int>(items_.size()); }
  db::TBookmark Items(int index) const { return items_.at(static_cast<size_t>(index)); }
  const std::vector<db::TBookmark>& List() const { return items_; }
  bool CurrentRowSelected() const;
  void SetCurrentRowSelected(bool value);
  int IndexOf(db::TBookmark bookmark) const;
  void Clear() { items_.clear(); }
  // Drops bookmarks that no longer point at a row.
  void Refresh();

 private:
  TCustomDBGrid& grid_;
  std::vector<db::TBookmark> items_;
};

using TDBGridOptions = unsigned;
constexpr TDBGridOptions dgEditing = 1;
constexpr TDBGridOptions dgTitles = 2;
constexpr TDBGridOptions dgIndicator = 4;
constexpr TDBGridOptions dgColumnResize = 8;
constexpr TDBGridOptions dgColLines = 16;
constexpr TDBGridOptions dgRowLines = 32;
constexpr TDBGridOptions dgTabs = 64;
constexpr TDBGridOptions dgRowSelect = 128;
constexpr TDBGridOptions dgAlwaysShowSelection = 256;
constexpr TDBGridOptions dgConfirmDelete = 512;
constexpr TDBGridOptions dgCancelOnExit = 1024;
constexpr TDBGridOptions dgMultiSelect = 2048;

using TColumnEvent = std::function<void(TColumn* column)>;

class TCustomDBGrid : public TCustomControl {
  UI_COMPONENT(TCustomDBGrid, TCustomControl)

 public:
  explicit TCustomDBGrid(TComponent* owner = nullptr);
  ~TCustomDBGrid() override;

  db::TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
  db::TDataSet* DataSet() const { return link_.DataSet(); }

  // Columns as declared; with none declared, one per visible field of the
  // dataset (rebuilt as the layout changes).
  int ColumnCount() const;
  TColumn* Columns(int index) const;
  TColumn* AddColumn(const std::string& field_name, const std::string& title = "", int width = 64);
  void ClearColumns();
  // Visible columns, in order.
  std::vector<TColumn*> VisibleColumns() const;
  // Number of visible field columns.
  int FieldCount() const { return static_cast<int>(VisibleColumns().size()); }

  TDBGridOptions Options() const { return options_; }
  void SetOptions(TDBGridOptions options) { options_ = options; }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value) { read_only_ = value; }
  // The selected column among the visible ones.
  int SelectedIndex() const { return selected_index_; }
  void SetSelectedIndex(int index);
  db::TField* SelectedField() const;
  TBookmarkList& SelectedRows() { return selected_rows_; }
  // Rows the snapshot shows (0 = every row).
  int VisibleRowCount() const { return visible_rows_; }
  void SetVisibleRowCount(int rows) { visible_rows_ = rows; }

  TColumnEvent OnTitleClick;
  TColumnEvent OnCellClick;
  TNotifyEvent OnColEnter;

  // Up and Down move the record, Left and Right the selected column.
  bool KeyDownNative(Word& key, TShiftState shift) override;
  // Row from 0: moves the dataset there; with dgMultiSelect, Ctrl toggles the
  // row's selection and a plain click clears the selection.
  bool UserSelectRow(int row) override { return UserClickRow(row, 0); }
  bool UserClickRow(int row, TShiftState shift) override;
  bool UserTitleClick(int column) override;
  std::string SnapshotValue() const override { return ""; }
  // Titles, then the rows: "> " marks the current row, "+ " a selected one.
  // The rows are read without moving the dataset (no event fires); while a
  // record is being edited just that record shows.
  void SnapshotLines(std::vector<std::string>& lines) const override;

 private:
  friend class TColumn;
  void EnsureDefaultColumns() const;
  TFieldDataLink link_;
  mutable std::vector<std::unique_ptr<TColumn>> columns_;
  mutable bool default_columns_ = true;
  TDBGridOptions options_ = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines |
                            dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;
  bool read_only_ = false;
  int selected_index_ = 0;
  int visible_rows_ = 0;
  TBookmarkList selected_rows_;
};

class TDBGrid : public TCustomDBGrid {
  UI_COMPONENT(TDBGrid, TCustomDBGrid)

 public:
  using TCustomDBGrid::TCustomDBGrid;
};

// A grid of panels, one per record: its child controls show the current
// record; a click on a panel's row makes that record current.
class TDBCtrlGrid : public TCustomControl {
  UI_COMPONENT(TDBCtrlGrid, TCustomControl)

 public:
  explicit TDBCtrlGrid(TComponent* owner = nullptr);
  db::TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
  int RowCount() const { return row_count_; }
  void SetRowCount(int rows) { row_count_ = rows < 1 ? 1 : rows; }
  int ColCount() const { return col_count_; }
  void SetColCount(int cols) { col_count_ = cols < 1 ? 1 : cols; }
  // The panel of the current record among the shown ones.
  int PanelIndex() const;

  bool UserSelectRow(int row) override;
  std::string SnapshotValue() const override { return ""; }

 private:
  TFieldDataLink link_;
  int row_count_ = 3;
  int col_count_ = 1;
};

enum class TNavigateBtn {
  nbFirst,
  nbPrior,
  nbNext,
  nbLast,
  nbInsert,
  nbDelete,
  nbEdit,
  nbPost,
  nbCancel,
  nbRefresh
};
using TNavigateButtons = unsigned;  // bit (1 << button)
constexpr TNavigateButtons kAllNavigateButtons = 0x3FF;

class TDBNavigator : public TCustomControl {
  UI_COMPONENT(TDBNavigator, TCustomControl)

 public:
  explicit TDBNavigator(TComponent* owner = nullptr);
  db::TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
  TNavigateButtons VisibleButtons() const { return visible_buttons_; }
  void SetVisibleButtons(TNavigateButtons buttons) { visible_buttons_ = buttons; }
  // Delete asks "Delete record?" (OK, Cancel) first.
  bool ConfirmDelete() const { return confirm_delete_; }
  void SetConfirmDelete(bool value) { confirm_delete_ = value; }
  bool ButtonEnabled(TNavigateBtn button) const;
  // Runs BeforeAction (which may abort), the button's action, then OnClick.
  void BtnClick(TNavigateBtn button);

  std::function<void(TComponent* sender, TNavigateBtn button)> BeforeAction;
  std::function<void(TComponent* sender, TNavigateBtn button)> OnClick;

  // Index = the button (TNavigateBtn); it must be visible and enabled.
  bool UserSelectItem(int index) override;
  int UserItemIndexOf(const std::string& name) const override;
  // The names of the visible buttons, disabled ones in brackets.
  std::string SnapshotValue() const override;

 private:
  TFieldDataLink link_;
  TNavigateButtons visible_buttons_ = kAllNavigateButtons;
  bool confirm_delete_ = true;
};

const char* NavigateButtonName(TNavigateBtn button);

}  // namespace ui
