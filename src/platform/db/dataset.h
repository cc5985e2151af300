#pragma once

// The dataset base of the database client: fields, the cursor and its
// rules, edit and insert states with their events, bookmarks and Locate,
// reading rows without moving the cursor, cached updates written through a
// TUpdateSQL, and the notifications data sources hear. TQuery (query.h) and
// TMemoryDataset (memory_dataset.h) derive from it. A dataset owns its
// fields and rows; its connection, update object and data sources are not
// owned and unhook themselves when destroyed. Errors are rtl::EDatabaseError
// (rtl::EDBEngineError from the engine). Single-threaded.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/params.h"
#include "rtl/string_list.h"
#include "rtl/variant.h"

namespace db {

class TDataSet;
class TDatabase;
class TDataSource;
class TUpdateSQL;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
const char* StateName(TDataSetState state);

enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum class TUpdateKind { ukModify, ukInsert, ukDelete };

// What a dataset tells its data sources and links.
enum class TDataEvent {
  deFieldChange,      // one field of the current record was written
  deRecordChange,     // the current record changed as a whole (edit, cancel)
  deDataSetChange,    // open, insert, post, delete, first, last...
  deDataSetScroll,    // the current record moved
  deLayoutChange,     // fields changed
  deUpdateRecord,     // "write your pending text into the record now"
  deUpdateState,      // the state changed
  deCheckBrowseMode,  // the dataset is about to leave edit mode
};

using TDataSetNotifyEvent = std::function<void(TDataSet&)>;

enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

// A position that GotoBookmark returns to; 0 is no bookmark.
using TBookmark = int64_t;

// One column of a dataset. Field objects live as long as their dataset's
// layout; reading them never allocates.
class TField {
 public:
  TField(TDataSet& dataset, int index, std::string name, TFieldType type, int size);
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  TDataSet& DataSet() const { return *dataset_; }
  int Index() const { return index_; }
  const std::string& FieldName() const { return name_; }
  TFieldType DataType() const { return type_; }
  int Size() const { return size_; }
  bool IsBlob() const { return IsBlobType(type_); }

  // The caption of grids and messages; the field name unless set.
  const std::string& DisplayLabel() const { return label_.empty() ? name_ : label_; }
  void SetDisplayLabel(std::string label) { label_ = std::move(label); }
  bool Visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value) { read_only_ = value; }
  // Pattern of FormatFloat for numbers, of FormatDateTime for date-times.
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(std::string format) { display_format_ = std::move(format); }

  // The value of the current record (Null when there is none).
  const rtl::Variant& Value() const;  // inline below
  // Converts to the field's kind; raises outside edit and insert state and on
  // a read-only field. Empty text stores null in text fields.
  void SetValue(const rtl::Variant& value);
  bool IsNull() const { return Value().IsClear(); }
  void Clear() { SetValue(rtl::Variant::Null()); }

  // Null reads as "", 0, 0.0, false. Numbers as the library's text form.
  std::string AsString() const;
  void SetAsString(std::string_view text);
  int64_t AsInteger() const;
  void SetAsInteger(int64_t value);
  double AsFloat() const;  // inline below
  void SetAsFloat(double value);
  rtl::Currency AsCurrency() const;
  void SetAsCurrency(rtl::Currency value);
  rtl::TDateTime AsDateTime() const;
  void SetAsDateTime(rtl::TDateTime value);
  bool AsBoolean() const;
  void SetAsBoolean(bool value);
  // The text a control shows: DisplayFormat applied, "" for null.
  std::string DisplayText() const { return DisplayText(Value()); }
  // The same for a value of this field held elsewhere.
  std::string DisplayText(const rtl::Variant& value) const;

  // This field in visible row `row` of the dataset (0-based, as last posted),
  // read without moving the cursor: see TDataSet::RowValue.
  const rtl::Variant& ValueAt(int row) const;
  std::string DisplayTextAt(int row) const { return DisplayText(ValueAt(row)); }
  double AsFloatAt(int row) const { return ConvertAsFloat(ValueAt(row)); }

  // The value as read from the database (before cached changes), and the
  // value being written (Empty when the record is not changed).
  rtl::Variant OldValue() const;
  rtl::Variant NewValue() const;
  // Whether the field was written since the current record was loaded or
  // last posted.
  bool Modified() const;

  // Bytes of a large object.
  std::string BlobData() const { return AsString(); }
  void SetBlobData(std::string bytes) { SetValue(rtl::Variant(std::move(bytes))); }

 private:
  friend class TDataSet;
  static double ConvertAsFloat(const rtl::Variant& value);
  TDataSet* dataset_;
  int index_;
  std::string name_;
  TFieldType type_;
  int size_;
  std::string label_;
  std::string display_format_;
  bool visible_ = true;
  bool read_only_ = false;
};

// Converts a value to the stored kind of a field type (Null stays Null).
rtl::Variant ConvertToFieldType(const rtl::Variant& value, TFieldType type);

// The dataset base: states, cursor, record buffers, events, cached updates.
//
// Cursor rules: after Open the first record is current and Bof is true; Next
// past the last record sets Eof and keeps the last record current; on an
// empty dataset Eof and Bof are true at once and every field reads as null.
class TDataSet {
 public:
  TDataSet();
  virtual ~TDataSet();
  TDataSet(const TDataSet&) = delete;
  TDataSet& operator=(const TDataSet&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  void Open();
  void Close();
  bool Active() const { return state_ != TDataSetState::dsInactive; }
  void SetActive(bool value) { value ? Open() : Close(); }
  TDataSetState State() const { return state_; }
  bool Modified() const { return modified_; }

  // Navigation. Each first posts a record being edited (or cancels it when
  // nothing was written).
  void First();
  void Last();
  void Next();
  void Prior();
  int MoveBy(int distance);
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const;
  int RecordCount() const;
  // 1-based position of the current record; 0 when there is none.
  int RecNo() const;
  void SetRecNo(int value);
  // key_fields separated by ';', one value per key field.
  bool Locate(std::string_view key_fields, const std::vector<rtl::Variant>& values,
              TLocateOptions options = 0);
  bool Locate(std::string_view key_field, const rtl::Variant& value, TLocateOptions options = 0) {
    return Locate(key_field, std::vector<rtl::Variant>{value}, options);
  }
  TBookmark GetBookmark() const;
  bool BookmarkValid(TBookmark bookmark) const;
  void GotoBookmark(TBookmark bookmark);

  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField& Fields(int index) const;
  // Case-insensitive; raises "Field 'X' not found".
  TField& FieldByName(std::string_view name) const;
  TField* FindField(std::string_view name) const;
  TField& FieldByName(const char* name) const {
    // A walk asks for the same few names row after row, in the same order:
    // the entry after the last hit is tried first.
    const size_t next = last_lookup_ + 1 < lookup_cache_.size() ? last_lookup_ + 1 : 0;
    if (next < lookup_cache_.size() && SameSpelling(lookup_cache_[next].first, name)) {
      last_lookup_ = next;
      return *fields_[static_cast<size_t>(lookup_cache_[next].second)];
    }
    return FieldByNameSlow(name);
  }
  TField* FindField(const char* name) const;
  TField& FieldByName(const std::string& name) const { return FieldByName(std::string_view(name)); }

  // Read-only access for views that show many rows at once (grids, their
  // footers, text snapshots): the value of field `field` in visible row `row`
  // (0-based, in the order the cursor walks), as last posted; Null outside
  // the rows. Reads rows still waiting in the cursor when needed, but never
  // moves the cursor, fires no event and leaves the dataset's state alone.
  const rtl::Variant& RowValue(int row, int field) const;
  // The bookmark of visible row `row`; 0 outside the rows.
  TBookmark RowBookmark(int row) const;
  TField* FindField(const std::string& name) const { return FindField(std::string_view(name)); }

  // Editing.
  void Insert();
  void Append();
  void Edit();  // on an empty dataset: Insert
  void Post();
  void Cancel();
  void Delete();
  // Posts or cancels a record being edited.
  void CheckBrowseMode();
  void UpdateRecord();  // asks the data links to write pending text
  virtual bool CanModify() const { return true; }

  // Cached updates.
  bool CachedUpdates() const { return cached_updates_; }
  void SetCachedUpdates(bool value);
  TUpdateSQL* UpdateObject() const { return update_object_; }
  void SetUpdateObject(TUpdateSQL* update_object);
  // Changes held in the cache and not yet committed.
  bool UpdatesPending() const;
  TUpdateStatus UpdateStatus() const;
  // Posts, then runs the update statement of every cached change not yet
  // applied, in the order the records entered the cache. Inside a
  // transaction of its own when none is active; on an error nothing is
  // written and every change stays pending.
  void ApplyUpdates();
  // Applies what is not applied yet, then empties the cache.
  void CommitUpdates();
  // Discards every cached change: records come back as read.
  void CancelUpdates();

  // The connection of the dataset; none for datasets that live in memory.
  virtual TDatabase* Database() const { return nullptr; }

  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TDataSetNotifyEvent BeforeInsert, AfterInsert, OnNewRecord;
  TDataSetNotifyEvent BeforeEdit, AfterEdit;
  TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
  TDataSetNotifyEvent BeforeDelete, AfterDelete;
  TDataSetNotifyEvent BeforeScroll, AfterScroll;

  // Data sources (TDataSource registers itself).
  void AddDataSource(TDataSource* source);
  void RemoveDataSource(TDataSource* source);
  void DataEvent(TDataEvent event, TField* field = nullptr) {
    if (!sources_.empty()) NotifySources(event, field);
  }

  // Called by the connection when its transaction ends: changes applied in a
  // transaction that was rolled back become unapplied again.
  void TransactionEnded(bool committed);

 protected:
  struct FieldDef {
    std::string name;
    TFieldType type = TFieldType::ftString;
    int size = 0;
  };
  // Fills the layout (SetFieldDefs) and the rows (AppendRow) of a new cursor.
  virtual void InternalOpen() = 0;
  virtual void InternalClose() {}
  // Writes one change at once (no cached updates). Raises to refuse it.
  virtual void InternalApply(TUpdateKind kind, const std::vector<rtl::Variant>& new_values,
                             const std::vector<rtl::Variant>& old_values);
  // Keeps field objects whose name and type are unchanged.
  void SetFieldDefs(const std::vector<FieldDef>& defs);
  // Appends one fetched row: `fill(values)` writes the FieldCount() values of
  // the new row, which start as nulls. When `fill` raises, the row is dropped
  // (its values released) and the error passes on; the rows before it stay.
  // Appending is const: see the rows read so far (cells_).
  template <class Fill>
  void AppendRow(const Fill& fill) const {
    cells_.Append(fill);
    RowAppended();
  }
  // The same for a `construct(values)` that constructs the FieldCount()
  // values in raw storage and leaves every one constructed even when it
  // raises (as EngineStatement::ReadRow does): no value is written twice.
  template <class Construct>
  void AppendConstructedRow(const Construct& construct) const {
    cells_.AppendConstructed(construct);
    RowAppended();
  }
  void NotifySources(TDataEvent event, TField* field);
  // Reads one more row of the cursor into the rows (AppendRow); false at the
  // end. Datasets that read their rows at once keep the default.
  virtual bool FetchNext() const { return false; }

 public:
  // Reads every row still waiting in the cursor.
  void FetchAll() const {
    while (FetchNext()) {
    }
  }

 protected:
  void CheckActive() const;
  void CheckInactive() const;

 private:
  friend class TField;
  friend class TUpdateSQL;
  TField& FieldByNameSlow(const char* name) const;
  // The same characters (inline: a walk compares a few short names a row).
  static bool SameSpelling(const std::string& spelling, const char* name) {
    const char* a = spelling.c_str();
    while (*a && *a == *name) ++a, ++name;
    return *a == *name;
  }
  void RowAppended() const;  // keeps the orders in step with a new last row
  struct RowMeta {
    TUpdateStatus status = TUpdateStatus::usUnmodified;
    int32_t original = -1;  // index in originals_ of the values as read
    bool cached = false;    // in the update cache
    bool applied = false;   // written by ApplyUpdates
    bool applied_in_transaction = false;
    bool removed = false;  // an inserted row whose insertion was undone
  };

  const rtl::Variant& CellValue(int field) const {
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) {
      return buffer_[static_cast<size_t>(field)];
    }
    if (position_ >= Visible()) return NullCell();
    return cells_.Row(static_cast<size_t>(RowAt(position_)))[field];
  }
  static const rtl::Variant& NullCell();
  void WriteField(TField& field, rtl::Variant value);
  int32_t CurrentRow() const;  // row id, or -1
  rtl::Variant* RowValues(int32_t row) { return cells_.Row(static_cast<size_t>(row)); }
  const rtl::Variant* RowValues(int32_t row) const { return cells_.Row(static_cast<size_t>(row)); }
  std::vector<rtl::Variant> OriginalValues(int32_t row) const;
  void SetState(TDataSetState state);
  void Fire(const TDataSetNotifyEvent& event) {
    if (event) event(*this);
  }
  void ClearRecordFlags();
  void BeginInsertAppend(bool append);
  void SaveOriginal(int32_t row);  // keeps the values as read
  void RecordChange(int32_t row);  // puts a row into the update cache
  void ApplyPending();
  void ApplyOne(int32_t row);
  void ApplyChange(TUpdateKind kind, const std::vector<rtl::Variant>& new_values,
                   const std::vector<rtl::Variant>& old_values);
  void ClearData();
  void MoveTo(size_t position, bool scroll_event);

  std::string name_;
  TDataSetState state_ = TDataSetState::dsInactive;
  std::vector<std::unique_ptr<TField>> fields_;
  mutable std::vector<std::pair<std::string, int>> lookup_cache_;
  mutable size_t last_lookup_ = 0;
  size_t stride_ = 0;

  // The values of every row, by row id, in blocks that never move. Every
  // value of a row the store holds is a live value: a new row starts as
  // nulls and writers assign; the store alone constructs and destroys.
  class RowStore {
   public:
    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    ~RowStore();
    void Reset(size_t stride);
    // A new row of nulls; `fill(values)` writes it. When `fill` raises the row
    // is dropped again.
    template <class Fill>
    void Append(const Fill& fill) {
      rtl::Variant* values = Add();
      std::uninitialized_fill_n(values, stride_, rtl::Variant::Null());
      Complete(values, fill);
    }
    template <class Construct>
    void AppendConstructed(const Construct& construct) {
      Complete(Add(), construct);
    }
    rtl::Variant* Row(size_t row) const { return blocks_[row >> shift_] + (row & mask_) * stride_; }
    size_t Count() const { return rows_; }

   private:
    rtl::Variant* Add();  // raw storage for a new last row
    // Runs `fill` on a new row's values; drops the row when it raises.
    template <class F>
    void Complete(rtl::Variant* values, const F& fill) {
      try {
        fill(values);
      } catch (...) {
        DropLast();
        throw;
      }
    }
    void DropLast();
    // Blocks of 32 KiB (or one row, for a row larger than that). The blocks
    // of the rows a reset drops are kept for the next rows (up to
    // kSpareBytes), so that opening a query again reuses memory already
    // touched instead of taking fresh pages from the system.
    static constexpr size_t kBlockBytes = 32 * 1024;
    static constexpr size_t kSpareBytes = 64 * 1024 * 1024;
    size_t BlockCells() const {
      return std::max(kBlockBytes / sizeof(rtl::Variant), std::max<size_t>(stride_, 1));
    }
    rtl::Variant* NewBlock();
    void FreeSpares();
    size_t shift_ = 0;
    size_t mask_ = 0;
    std::vector<rtl::Variant*> blocks_;
    std::vector<rtl::Variant*> spares_;  // of spare_cells_ cells each
    size_t spare_cells_ = 0;
    size_t stride_ = 0;
    size_t rows_ = 0;
  };
  // The rows read so far. The rows still waiting in the cursor belong to the
  // dataset already: reading them in (also from a const reader such as
  // RecordCount or RowValue) changes how many are in memory, not the rows,
  // so the store and the orders that follow it are mutable.
  mutable RowStore cells_;
  std::vector<RowMeta> meta_;  // by row id; rows past its end are unchanged
  const RowMeta& Meta(int32_t row) const;
  RowMeta& MutableMeta(int32_t row);
  std::vector<std::vector<rtl::Variant>> originals_;
  // Visible rows in order; until the first insert or delete they are the
  // rows in the order read (identity_), and order_ is not kept.
  mutable std::vector<int32_t> order_;
  bool identity_ = true;
  size_t Visible() const { return identity_ ? cells_.Count() : order_.size(); }
  int32_t RowAt(size_t position) const {
    return identity_ ? static_cast<int32_t>(position) : order_[position];
  }
  std::vector<int32_t>& Order();
  mutable std::vector<int32_t> all_order_;  // rows in order, deleted ones included,
  bool full_order_kept_ = false;            // kept from the first insert or delete
  std::vector<int32_t>& FullOrder();
  std::vector<int32_t> cache_;  // rows in the order they entered the cache
  size_t position_ = 0;         // index in order_
  bool eof_ = true;
  bool bof_ = true;

  std::vector<rtl::Variant> buffer_;  // the record being edited or inserted
  std::vector<bool> written_;         // fields written since the record loaded
  bool any_written_ = false;
  bool modified_ = false;
  size_t insert_position_ = 0;
  bool append_ = false;

  bool cached_updates_ = false;
  TUpdateSQL* update_object_ = nullptr;
  std::vector<TDataSource*> sources_;
};

inline const rtl::Variant& TField::Value() const { return dataset_->CellValue(index_); }

inline double TField::AsFloat() const {
  const rtl::Variant& value = Value();
  const rtl::VarType type = value.Type();
  if (type == rtl::VarType::Double || type == rtl::VarType::Integer) return value.AsFloat();
  return ConvertAsFloat(value);
}

// Update statements of a cached-updates dataset. Parameters :FIELD take the
// record's new value, :OLD_FIELD the value as read; an insert binds only new
// values (old ones are null), a delete only old ones.
class TUpdateSQL {
 public:
  TUpdateSQL() = default;
  ~TUpdateSQL();
  TUpdateSQL(const TUpdateSQL&) = delete;
  TUpdateSQL& operator=(const TUpdateSQL&) = delete;

  rtl::TStringList& ModifySQL() { return modify_; }
  rtl::TStringList& InsertSQL() { return insert_; }
  rtl::TStringList& DeleteSQL() { return delete_; }
  rtl::TStringList& SQL(TUpdateKind kind);
  TDataSet* DataSet() const { return dataset_; }
  void SetDataSet(TDataSet* dataset) { dataset_ = dataset; }

  // Runs the statement of `kind` on the dataset's connection with the given
  // record values (one per field of the dataset).
  void Apply(TUpdateKind kind, const std::vector<rtl::Variant>& new_values,
             const std::vector<rtl::Variant>& old_values);

 private:
  rtl::TStringList modify_, insert_, delete_;
  TDataSet* dataset_ = nullptr;
};

}  // namespace db
