/*
 * Implements fields, datasets, cached updates and update objects. A TDataSet keeps its rows in
 * RowStore blocks of Variants, stride_ cells per row. order_ lists row indexes in visible order
 * and is built only when first needed; all_order_ also keeps rows deleted in the cache. Edit and
 * Insert fill buffer_, the TField setters write into it through WriteField, and Post moves it into
 * the store. Post either applies the change at once (update object or InternalApply) or, with
 * cached updates, marks RowMeta and queues the row in cache_ for ApplyUpdates. State, record and
 * layout changes go out through DataEvent to the attached data sources.
 */
#include "db/dataset.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "db/data_source.h"
#include "db/database.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace db {

namespace {

const rtl::Variant& NullValue() {
  static const rtl::Variant null = rtl::Variant::Null();
  return null;
}

// These types are compared and converted as text. ftUnknown counts as text, so its values pass
// through unconverted.
bool IsTextType(TFieldType type) {
  return type == TFieldType::ftString || type == TFieldType::ftMemo || type == TFieldType::ftBlob ||
         type == TFieldType::ftUnknown;
}

double ToFloat(const rtl::Variant& value) {
  if (value.IsString()) return rtl::StrToFloat(rtl::Trim(value.AsString()));
  return value.AsFloat();
}

// Whole numbers parse directly. Other text goes through a float, so " 12.0 " gives 12.
int64_t ToInteger(const rtl::Variant& value) {
  if (value.IsString()) {
    const std::string text = rtl::Trim(value.AsString());
    int64_t whole = 0;
    if (rtl::TryStrToInt(text, whole)) return whole;
    return rtl::Variant(rtl::StrToFloat(text)).AsInteger();
  }
  return value.AsInteger();
}

rtl::TDateTime ToDateTime(const rtl::Variant& value) {
  if (value.IsString()) return rtl::StrToDateTime(rtl::Trim(value.AsString()));
  return value.AsDateTime();
}

bool ToBoolean(const rtl::Variant& value) {
  if (value.IsString()) {
    const std::string text = rtl::Trim(value.AsString());
    if (rtl::SameText(text, "True")) return true;
    if (rtl::SameText(text, "False")) return false;
    // Only True or False, in any case, are accepted; "1" or "yes" raise EConvertError.
    throw rtl::EConvertError("'" + text + "' is not a valid boolean value");
  }
  return value.AsBoolean();
}

// Uses the narrowest integer Variant: 70000 stays Int32, while 5000000000 becomes Int64.
rtl::Variant IntegerValue(int64_t value) {
  if (value >= INT32_MIN && value <= INT32_MAX)
    return rtl::Variant::FromInteger(static_cast<int32_t>(value));
  return rtl::Variant::FromInt64(value);
}

}  // namespace

const char* StateName(TDataSetState state) {
  switch (state) {
    case TDataSetState::dsInactive:
      return "dsInactive";
    case TDataSetState::dsBrowse:
      return "dsBrowse";
    case TDataSetState::dsEdit:
      return "dsEdit";
    case TDataSetState::dsInsert:
      return "dsInsert";
  }
  return "?";
}

rtl::Variant ConvertToFieldType(const rtl::Variant& value, TFieldType type) {
  if (value.IsClear()) return rtl::Variant::Null();
  // For non-text types a blank string is stored as Null: "  " written to an ftInteger field gives
  // Null, not 0.
  if (!IsTextType(type) && value.IsString() && rtl::Trim(value.AsString()).empty()) {
    return rtl::Variant::Null();
  }
  switch (type) {
    case TFieldType::ftUnknown:
      return value;
    case TFieldType::ftString: {
      std::string text = value.AsString();
      // An empty string is stored as Null in ftString fields, while ftMemo and ftBlob keep it.
      if (text.empty()) return rtl::Variant::Null();
      return rtl::Variant(std::move(text));
    }
    case TFieldType::ftMemo:
    case TFieldType::ftBlob:
      return value.IsString() ? value : rtl::Variant(value.AsString());
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
      // An Int64 is narrowed again through IntegerValue, so 7 held as Int64 comes back as Int32.
      return value.IsIntegral() && value.Type() != rtl::VarType::Int64
                 ? value
                 : IntegerValue(ToInteger(value));
    case TFieldType::ftLargeint:
      return rtl::Variant::FromInt64(ToInteger(value));
    case TFieldType::ftFloat:
      return value.Type() == rtl::VarType::Double ? value : rtl::Variant(ToFloat(value));
    case TFieldType::ftCurrency:
      return value.Type() == rtl::VarType::Currency
                 ? value
                 : rtl::Variant(rtl::Currency::FromDouble(ToFloat(value)));
    case TFieldType::ftDateTime:
      return value.Type() == rtl::VarType::DateTime ? value
                                                    : rtl::Variant::FromDateTime(ToDateTime(value));
    case TFieldType::ftBoolean:
      return rtl::Variant(ToBoolean(value));
  }
  return value;
}

// ---------------------------------------------------------------- TField

TField::TField(TDataSet& dataset, int index, std::string name, TFieldType type, int size)
    : dataset_(&dataset), index_(index), name_(std::move(name)), type_(type), size_(size) {}

// Every write goes through the dataset, which checks the state and the read-only flag and converts
// the value to the field's type.
void TField::SetValue(const rtl::Variant& value) { dataset_->WriteField(*this, value); }

std::string TField::AsString() const { return Value().AsString(); }
void TField::SetAsString(std::string_view text) { SetValue(rtl::Variant(text)); }

int64_t TField::AsInteger() const {
  const rtl::Variant& value = Value();
  // Null reads as 0. The other getters likewise give 0.0, an empty Currency, a zero date or false.
  return value.IsClear() ? 0 : ToInteger(value);
}
void TField::SetAsInteger(int64_t value) { SetValue(IntegerValue(value)); }

double TField::ConvertAsFloat(const rtl::Variant& value) {
  return value.IsClear() ? 0.0 : ToFloat(value);
}
void TField::SetAsFloat(double value) { SetValue(rtl::Variant(value)); }

rtl::Currency TField::AsCurrency() const {
  const rtl::Variant& value = Value();
  if (value.IsClear()) return rtl::Currency{};
  if (value.Type() == rtl::VarType::Currency) return value.AsCurrency();
  return rtl::Currency::FromDouble(ToFloat(value));
}
void TField::SetAsCurrency(rtl::Currency value) { SetValue(rtl::Variant(value)); }

rtl::TDateTime TField::AsDateTime() const {
  const rtl::Variant& value = Value();
  return value.IsClear() ? 0.0 : ToDateTime(value);
}
void TField::SetAsDateTime(rtl::TDateTime value) { SetValue(rtl::Variant::FromDateTime(value)); }

bool TField::AsBoolean() const {
  const rtl::Variant& value = Value();
  return value.IsClear() ? false : ToBoolean(value);
}
void TField::SetAsBoolean(bool value) { SetValue(rtl::Variant(value)); }

std::string TField::DisplayText(const rtl::Variant& value) const {
  // Null always shows as empty. A display format applies only to numeric and date-time types;
  // other types, or no format, use the plain string form.
  if (value.IsClear()) return "";
  if (!display_format_.empty()) {
    switch (type_) {
      case TFieldType::ftSmallint:
      case TFieldType::ftInteger:
      case TFieldType::ftLargeint:
      case TFieldType::ftFloat:
      case TFieldType::ftCurrency:
        return rtl::FormatFloat(display_format_, ToFloat(value));
      case TFieldType::ftDateTime:
        return rtl::FormatDateTime(display_format_, ToDateTime(value));
      default:
        break;
    }
  }
  return value.AsString();
}

const rtl::Variant& TField::ValueAt(int row) const { return dataset_->RowValue(row, index_); }

rtl::Variant TField::OldValue() const {
  const TDataSet& ds = *dataset_;
  // A record being inserted has no old value.
  if (ds.state_ == TDataSetState::dsInsert) return rtl::Variant::Null();
  const int32_t row = ds.CurrentRow();
  if (row < 0) return rtl::Variant::Null();
  const TDataSet::RowMeta& meta = ds.Meta(row);
  // A row edited or deleted under cached updates has a saved copy. A cached insert has none and
  // gives Null. Otherwise the stored row still holds the old values.
  if (meta.original >= 0)
    return ds.originals_[static_cast<size_t>(meta.original)][static_cast<size_t>(index_)];
  if (meta.status == TUpdateStatus::usInserted) return rtl::Variant::Null();
  return ds.RowValues(row)[index_];
}

rtl::Variant TField::NewValue() const {
  const TDataSet& ds = *dataset_;
  // While editing, the unposted buffer is the new value.
  if (ds.state_ == TDataSetState::dsEdit || ds.state_ == TDataSetState::dsInsert) {
    return ds.buffer_[static_cast<size_t>(index_)];
  }
  const int32_t row = ds.CurrentRow();
  if (row < 0) return rtl::Variant();
  const TUpdateStatus status = ds.Meta(row).status;
  // A posted row has a new value only when it is cached as modified or inserted. Otherwise, as
  // with no current row, the result is a default-constructed Variant.
  if (status == TUpdateStatus::usModified || status == TUpdateStatus::usInserted)
    return ds.RowValues(row)[index_];
  return rtl::Variant();
}

bool TField::Modified() const {
  const TDataSet& ds = *dataset_;
  // written_ is cleared by moving to another record, Post, Cancel, Delete and a new insert, so
  // this reflects the current edit only.
  return static_cast<size_t>(index_) < ds.written_.size() &&
         ds.written_[static_cast<size_t>(index_)];
}

// ---------------------------------------------------------------- TDataSet

TDataSet::TDataSet() = default;

TDataSet::~TDataSet() {
  // Walks a copy, because each SetDataSet(nullptr) removes that source from sources_.
  for (TDataSource* source : std::vector<TDataSource*>(sources_)) source->SetDataSet(nullptr);
  // Unhooks the update object only if it still points at this dataset.
  if (update_object_ && update_object_->DataSet() == this) update_object_->SetDataSet(nullptr);
}

void TDataSet::CheckActive() const {
  if (!Active()) throw rtl::EDatabaseError("Cannot perform this operation on a closed dataset");
}

void TDataSet::CheckInactive() const {
  if (Active()) throw rtl::EDatabaseError("Cannot perform this operation on an open dataset");
}

void TDataSet::SetState(TDataSetState state) {
  if (state_ == state) return;
  state_ = state;
  DataEvent(TDataEvent::deUpdateState);
}

void TDataSet::SetFieldDefs(const std::vector<FieldDef>& defs) {
  // Field objects whose name and type stay keep their settings and address.
  size_t keep = 0;
  // Keeps the longest matching prefix. With fields A, B, C and new defs A, B, D, fields A and B
  // survive, C gives way to a new D, and the lookup cache is emptied because its indexes could now
  // be wrong.
  while (keep < defs.size() && keep < fields_.size() && fields_[keep]->name_ == defs[keep].name &&
         fields_[keep]->type_ == defs[keep].type) {
    fields_[keep]->size_ = defs[keep].size;
    ++keep;
  }
  if (keep != fields_.size() || keep != defs.size()) {
    fields_.resize(keep);
    lookup_cache_.clear();
    for (size_t i = keep; i < defs.size(); ++i) {
      fields_.push_back(std::make_unique<TField>(*this, static_cast<int>(i), defs[i].name,
                                                 defs[i].type, defs[i].size));
    }
    // The layout change is announced only when fields were dropped or added; a size-only change is
    // silent.
    DataEvent(TDataEvent::deLayoutChange);
  }
  // Resetting the row store to the new stride discards any rows it held.
  stride_ = fields_.size();
  written_.assign(stride_, false);
  cells_.Reset(stride_);
}

TDataSet::RowStore::~RowStore() {
  // Reset(0) returns each block to the spares or frees it; the spares are then freed too.
  Reset(0);
  FreeSpares();
}

void TDataSet::RowStore::Reset(size_t stride) {
  const size_t block_rows = mask_ + 1;
  const size_t cells = BlockCells();
  if (cells != spare_cells_) FreeSpares();
  spare_cells_ = cells;
  for (size_t b = 0; b < blocks_.size(); ++b) {
    // The last block may be only partly full: with 300 rows in blocks of 128, it has 300 - 256 =
    // 44 rows to clear.
    const size_t rows = std::min(block_rows, rows_ - b * block_rows);
    // Only a text owns memory: the other values end without their
    // destructor, which has nothing to do for them.
    rtl::Variant* cell = blocks_[b];
    for (rtl::Variant* end = cell + rows * stride_; cell != end; ++cell)
      if (cell->IsString()) std::destroy_at(cell);
    // A block is kept as a spare while the spares stay within kSpareBytes; beyond that it is
    // freed.
    if ((spares_.size() + 1) * cells * sizeof(rtl::Variant) <= kSpareBytes && cells)
      spares_.push_back(blocks_[b]);
    else
      std::allocator<rtl::Variant>().deallocate(blocks_[b], cells);
  }
  blocks_.clear();
  rows_ = 0;
  stride_ = stride;
  shift_ = 0;
  // Rows per block becomes the largest power of two whose cells fit in kBlockBytes. This is at
  // least one row, and a zero stride counts as one cell, so Add knows a block is full when rows_ &
  // mask_ is 0.
  while ((size_t{2} << shift_) * std::max<size_t>(stride_, 1) * sizeof(rtl::Variant) <= kBlockBytes)
    ++shift_;
  mask_ = (size_t{1} << shift_) - 1;
  // Spares sized for the old block size cannot serve the new one and are freed.
  if (BlockCells() != spare_cells_) FreeSpares();
  spare_cells_ = BlockCells();
}

void TDataSet::RowStore::FreeSpares() {
  for (rtl::Variant* block : spares_)
    std::allocator<rtl::Variant>().deallocate(block, spare_cells_);
  spares_.clear();
}

rtl::Variant* TDataSet::RowStore::NewBlock() {
  // A spare is reused only when its size matches; otherwise fresh, unconstructed cells are
  // allocated.
  if (!spares_.empty() && spare_cells_ == BlockCells()) {
    rtl::Variant* block = spares_.back();
    spares_.pop_back();
    return block;
  }
  return std::allocator<rtl::Variant>().allocate(BlockCells());
}

rtl::Variant* TDataSet::RowStore::Add() {
  if ((rows_ & mask_) == 0) {
    // Reserving before NewBlock means the push_back cannot throw after the block is allocated.
    blocks_.reserve(blocks_.size() + 1);
    blocks_.push_back(NewBlock());
  }
  rtl::Variant* values = Row(rows_);
  ++rows_;
  return values;
}

void TDataSet::RowStore::DropLast() {
  --rows_;
  // Destroys the dropped row's cells, then gives back the block if the drop left it empty.
  std::destroy_n(Row(rows_), stride_);
  if ((rows_ & mask_) == 0) {
    if (spare_cells_ == BlockCells())
      spares_.push_back(blocks_.back());
    else
      std::allocator<rtl::Variant>().deallocate(blocks_.back(), BlockCells());
    blocks_.pop_back();
  }
}

const TDataSet::RowMeta& TDataSet::Meta(int32_t row) const {
  static const RowMeta unchanged;
  // A row that was never written reads as a default RowMeta, so meta_ grows only through
  // MutableMeta.
  return static_cast<size_t>(row) < meta_.size() ? meta_[static_cast<size_t>(row)] : unchanged;
}

TDataSet::RowMeta& TDataSet::MutableMeta(int32_t row) {
  if (static_cast<size_t>(row) >= meta_.size()) meta_.resize(static_cast<size_t>(row) + 1);
  return meta_[static_cast<size_t>(row)];
}

std::vector<int32_t>& TDataSet::Order() {
  // identity_ means row i is shown at position i. The vector is built on first need, so an
  // untouched dataset stores no order.
  if (identity_) {
    order_.resize(cells_.Count());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int32_t>(i);
    identity_ = false;
  }
  return order_;
}

std::vector<int32_t>& TDataSet::FullOrder() {
  if (!full_order_kept_) {
    // all_order_ is copied from the visible order on first need. From then on, RowAppended, Post
    // and Delete keep it in step, and CancelUpdates restores order_ from it.
    all_order_ = Order();
    full_order_kept_ = true;
  }
  return all_order_;
}

void TDataSet::RowAppended() const {
  const auto row = static_cast<int32_t>(cells_.Count() - 1);
  // A newly fetched row is appended to each order that has already been built.
  if (!identity_) order_.push_back(row);
  if (full_order_kept_) all_order_.push_back(row);
}

void TDataSet::ClearData() {
  cells_.Reset(stride_);
  meta_.clear();
  originals_.clear();
  order_.clear();
  identity_ = true;
  all_order_.clear();
  full_order_kept_ = false;
  cache_.clear();
  buffer_.clear();
  position_ = 0;
  eof_ = bof_ = true;
  modified_ = false;
  // Setting the flag forces the ClearRecordFlags below to reset written_ for the new layout.
  any_written_ = true;
  ClearRecordFlags();
}

void TDataSet::Open() {
  if (Active()) return;
  Fire(BeforeOpen);
  ClearData();
  try {
    InternalOpen();
  } catch (...) {
    // A failed open leaves no half-read rows behind and stays inactive.
    ClearData();
    throw;
  }
  position_ = 0;
  bof_ = true;
  // bof is always true after an open; eof is true only when no row is visible.
  eof_ = (Visible() == 0);
  SetState(TDataSetState::dsBrowse);
  DataEvent(TDataEvent::deDataSetChange);
  Fire(AfterOpen);
  // AfterScroll fires only when there is a first record to be on.
  if (!IsEmpty()) Fire(AfterScroll);
}

void TDataSet::Close() {
  if (!Active()) return;
  Fire(BeforeClose);
  // The state drops before InternalClose, so links see the dataset inactive before the rows go.
  SetState(TDataSetState::dsInactive);
  InternalClose();
  ClearData();
  Fire(AfterClose);
}

int32_t TDataSet::CurrentRow() const {
  // Gives -1 past the last visible row, which includes an empty dataset.
  if (position_ >= Visible()) return -1;
  return RowAt(position_);
}

const rtl::Variant& TDataSet::NullCell() { return NullValue(); }

void TDataSet::WriteField(TField& field, rtl::Variant value) {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) {
    throw rtl::EDatabaseError("Dataset not in edit or insert mode");
  }
  if (field.read_only_) throw rtl::EDatabaseError("Field '" + field.name_ + "' cannot be modified");
  const auto index = static_cast<size_t>(field.index_);
  // The value is stored converted: SetAsString("12") on an ftInteger field keeps 12 as an integer.
  buffer_[index] = ConvertToFieldType(value, field.type_);
  written_[index] = true;
  any_written_ = true;
  modified_ = true;
  DataEvent(TDataEvent::deFieldChange, &field);
}

void TDataSet::ClearRecordFlags() {
  // Skips the fill when nothing was written since the last clear, which keeps scrolling cheap.
  if (!any_written_) return;
  std::fill(written_.begin(), written_.end(), false);
  any_written_ = false;
}

TField& TDataSet::Fields(int index) const {
  if (index < 0 || index >= FieldCount())
    throw rtl::EDatabaseError("List index out of bounds (" + std::to_string(index) + ")");
  return *fields_[static_cast<size_t>(index)];
}

TField* TDataSet::FindField(std::string_view name) const {
  // Callers read the same few names row after row: remember the spelling
  // they use, so the lookup is one exact compare.
  for (const auto& [spelling, index] : lookup_cache_) {
    // Matches the exact spelling only: "Name" and "NAME" are cached separately, though both find
    // the same field.
    if (spelling == name) return fields_[static_cast<size_t>(index)].get();
  }
  for (const auto& field : fields_) {
    if (rtl::SameText(field->name_, name)) {
      // At most 32 spellings are kept, and the oldest is dropped first.
      if (lookup_cache_.size() >= 32) lookup_cache_.erase(lookup_cache_.begin());
      lookup_cache_.emplace_back(std::string(name), field->index_);
      return field.get();
    }
  }
  return nullptr;
}

TField* TDataSet::FindField(const char* name) const {
  // A walk reads the same few names row after row, mostly in the same order:
  // try the entry after the last hit first.
  const size_t count = lookup_cache_.size();
  if (count > 0) {
    // Wraps to entry 0 after the last one, so a loop reading A, B, C in turn hits each on the
    // first compare.
    const size_t next = last_lookup_ + 1 < count ? last_lookup_ + 1 : 0;
    if (SameSpelling(lookup_cache_[next].first, name)) {
      last_lookup_ = next;
      return fields_[static_cast<size_t>(lookup_cache_[next].second)].get();
    }
    for (size_t i = 0; i < count; ++i) {
      if (SameSpelling(lookup_cache_[i].first, name)) {
        last_lookup_ = i;
        return fields_[static_cast<size_t>(lookup_cache_[i].second)].get();
      }
    }
  }
  // A miss falls through to the case-insensitive search, which adds this spelling to the cache.
  return FindField(std::string_view(name));
}

TField& TDataSet::FieldByNameSlow(const char* name) const {
  TField* field = FindField(name);
  if (!field) throw rtl::EDatabaseError("Field '" + std::string(name) + "' not found");
  return *field;
}

TField& TDataSet::FieldByName(std::string_view name) const {
  TField* field = FindField(name);
  if (!field) throw rtl::EDatabaseError("Field '" + std::string(name) + "' not found");
  return *field;
}

const rtl::Variant& TDataSet::RowValue(int row, int field) const {
  // An out-of-range row or field reads as Null.
  if (row < 0 || field < 0 || field >= FieldCount()) return NullValue();
  // A row beyond what has been fetched makes the dataset fetch everything first.
  if (static_cast<size_t>(row) >= Visible()) FetchAll();
  if (static_cast<size_t>(row) >= Visible()) return NullValue();
  return RowValues(RowAt(static_cast<size_t>(row)))[field];
}

TBookmark TDataSet::RowBookmark(int row) const {
  if (row < 0) return 0;
  if (static_cast<size_t>(row) >= Visible()) FetchAll();
  if (static_cast<size_t>(row) >= Visible()) return 0;
  // A bookmark is the stored row index plus one, so 0 means none and a bookmark stays with its row
  // when the visible order changes.
  return RowAt(static_cast<size_t>(row)) + 1;
}

// An insert in progress makes the dataset count as not empty, even with no rows.
bool TDataSet::IsEmpty() const { return state_ != TDataSetState::dsInsert && (Visible() == 0); }

int TDataSet::RecordCount() const {
  // Counts every row, so the whole result is read first.
  FetchAll();
  return static_cast<int>(Visible());
}

int TDataSet::RecNo() const {
  // During an insert, the record number is the place where the new row will go.
  if (state_ == TDataSetState::dsInsert) return static_cast<int>(insert_position_) + 1;
  if ((Visible() == 0)) return 0;
  return static_cast<int>(position_) + 1;
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) {
    // Controls write their pending text first. A modified record is then posted; otherwise the
    // edit is cancelled.
    UpdateRecord();
    if (modified_) {
      Post();
    } else {
      Cancel();
    }
  }
}

void TDataSet::UpdateRecord() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) {
    throw rtl::EDatabaseError("Dataset not in edit or insert mode");
  }
  DataEvent(TDataEvent::deUpdateRecord);
}

void TDataSet::MoveTo(size_t position, bool scroll_event) {
  // written_ is cleared only when the position really changes.
  if (position != position_) ClearRecordFlags();
  position_ = position;
  // MoveBy, SetRecNo, Locate and GotoBookmark send a scroll event; First and Last send a dataset
  // change.
  DataEvent(scroll_event ? TDataEvent::deDataSetScroll : TDataEvent::deDataSetChange);
  Fire(AfterScroll);
}

void TDataSet::First() {
  CheckBrowseMode();
  Fire(BeforeScroll);
  bof_ = true;
  eof_ = (Visible() == 0);
  MoveTo(0, false);
}

void TDataSet::Last() {
  CheckBrowseMode();
  FetchAll();
  Fire(BeforeScroll);
  eof_ = true;
  bof_ = (Visible() == 0);
  MoveTo((Visible() == 0) ? 0 : Visible() - 1, false);
}

void TDataSet::Next() {
  // The walk of a report: browsing, nobody listening.
  if (state_ == TDataSetState::dsBrowse && !eof_ && !any_written_ && !BeforeScroll &&
      !AfterScroll && sources_.empty()) {
    // Does what MoveBy(1) would do here: with no sources, no scroll handlers and nothing written,
    // the skipped steps would have no effect.
    bof_ = false;
    // Fetches one more row when the position is at the end of what has been read; eof_ is set only
    // when no row comes.
    if (position_ + 1 < Visible() || FetchNext()) {
      ++position_;
    } else {
      eof_ = true;
    }
    return;
  }
  MoveBy(1);
}
void TDataSet::Prior() { MoveBy(-1); }

int TDataSet::MoveBy(int distance) {
  CheckBrowseMode();
  Fire(BeforeScroll);
  int moved = 0;
  // Moving toward an edge already reached fires only BeforeScroll: there is no MoveTo and the
  // result is 0.
  if ((distance > 0 && !eof_) || (distance < 0 && !bof_)) {
    eof_ = bof_ = false;
    size_t position = position_;
    while (distance > 0) {
      // At position 3 of 5 rows with nothing more to fetch, MoveBy(5) stops at 4, sets eof_ and
      // returns 1.
      if (position + 1 >= Visible() && !FetchNext()) {
        eof_ = true;
        break;
      }
      ++position;
      ++moved;
      --distance;
    }
    while (distance < 0) {
      if (position == 0) {
        bof_ = true;
        break;
      }
      --position;
      --moved;
      ++distance;
    }
    MoveTo(position, true);
  }
  return moved;
}

void TDataSet::SetRecNo(int value) {
  CheckBrowseMode();
  FetchAll();
  if ((Visible() == 0)) return;
  // Out-of-range numbers are clamped: SetRecNo(0) goes to the first record, and SetRecNo(99) on 10
  // rows goes to the last.
  value = std::clamp(value, 1, RecordCount());
  Fire(BeforeScroll);
  eof_ = bof_ = false;
  MoveTo(static_cast<size_t>(value - 1), true);
}

bool TDataSet::Locate(std::string_view key_fields, const std::vector<rtl::Variant>& values,
                      TLocateOptions options) {
  CheckBrowseMode();
  std::vector<TField*> keys;
  size_t start = 0;
  // Names are separated by semicolons and blanks are ignored, so "A; ;B" gives keys A and B. An
  // unknown name raises.
  while (start <= key_fields.size()) {
    size_t end = key_fields.find(';', start);
    if (end == std::string_view::npos) end = key_fields.size();
    const std::string name = rtl::Trim(key_fields.substr(start, end - start));
    if (!name.empty()) keys.push_back(&FieldByName(name));
    start = end + 1;
  }
  if (keys.size() != values.size())
    throw rtl::EDatabaseError("Locate needs one value per key field");
  FetchAll();
  // The searched values in the kinds of their fields; one that does not
  // convert matches nothing.
  std::vector<rtl::Variant> wanted;
  bool convertible = true;
  for (size_t k = 0; k < keys.size(); ++k) {
    const bool text = IsTextType(keys[k]->type_);
    try {
      wanted.push_back(
          text ? (values[k].IsClear() ? rtl::Variant::Null() : rtl::Variant(values[k].AsString()))
               : ConvertToFieldType(values[k], keys[k]->type_));
    } catch (const rtl::Exception&) {
      convertible = false;
      wanted.push_back(rtl::Variant::Null());
    }
    if (text && !wanted.back().IsNull() && (options & loCaseInsensitive)) {
      wanted.back() = rtl::Variant(rtl::AnsiUpperCase(wanted.back().AsString()));
    }
  }
  Fire(BeforeScroll);
  // A value that does not convert ends the search with no match, after BeforeScroll has fired.
  if (!convertible) return false;
  for (size_t position = 0; position < Visible(); ++position) {
    const rtl::Variant* row = RowValues(RowAt(position));
    bool match = true;
    for (size_t k = 0; match && k < keys.size(); ++k) {
      const rtl::Variant& have = row[keys[k]->index_];
      const rtl::Variant& want = wanted[k];
      // A null cell matches only a null searched value. For a text key, a searched empty string
      // does not find a null cell.
      if (have.IsClear() || want.IsClear()) {
        match = have.IsClear() && want.IsClear() &&
                !(IsTextType(keys[k]->type_) && !values[k].IsClear());
        continue;
      }
      if (IsTextType(keys[k]->type_)) {
        std::string text = have.AsString();
        if (options & loCaseInsensitive) text = rtl::AnsiUpperCase(text);
        const std::string want_text = want.AsString();
        // loPartialKey matches a prefix, so "Sm" finds "Smith".
        match = (options & loPartialKey) ? rtl::StartsWith(text, want_text) : text == want_text;
      } else if (keys[k]->type_ == TFieldType::ftBoolean) {
        match = have.AsBoolean() == want.AsBoolean();
      } else {
        // Other kinds are compared as floats, so an integer 5 matches a currency 5.00.
        match = have.AsFloat() == want.AsFloat();
      }
    }
    if (match) {
      eof_ = bof_ = false;
      MoveTo(position, true);
      return true;
    }
  }
  return false;
}

TBookmark TDataSet::GetBookmark() const {
  const int32_t row = CurrentRow();
  return row < 0 ? 0 : row + 1;
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const {
  // A bookmark is valid only while its row is in the visible order; a deleted row's bookmark is
  // not.
  if (bookmark <= 0) return false;
  const auto row = static_cast<int32_t>(bookmark - 1);
  for (size_t position = 0; position < Visible(); ++position) {
    if (RowAt(position) == row) return true;
  }
  return false;
}

void TDataSet::GotoBookmark(TBookmark bookmark) {
  CheckBrowseMode();
  // A bookmark of 0 or less is never found and raises.
  const auto it =
      bookmark > 0 ? std::find(Order().begin(), Order().end(), static_cast<int32_t>(bookmark - 1))
                   : Order().end();
  if (it == Order().end()) throw rtl::EDatabaseError("Record not found");
  Fire(BeforeScroll);
  eof_ = bof_ = false;
  MoveTo(static_cast<size_t>(it - Order().begin()), true);
}

// ---------------------------------------------------------------- editing

void TDataSet::BeginInsertAppend(bool append) {
  // A pending edit is posted or cancelled first, and all rows are read so the new row's place is
  // final.
  CheckBrowseMode();
  FetchAll();
  if (!CanModify()) throw rtl::EDatabaseError("Cannot modify a read-only dataset");
  Fire(BeforeInsert);
  Fire(BeforeScroll);
  append_ = append;
  // Insert places the new row before the current record. Append, or any insert into an empty
  // dataset, places it after the last.
  insert_position_ = (append || (Visible() == 0)) ? Visible() : position_;
  // New records start with every value Null.
  buffer_.assign(stride_, rtl::Variant::Null());
  ClearRecordFlags();
  SetState(TDataSetState::dsInsert);
  try {
    Fire(OnNewRecord);
  } catch (...) {
    buffer_.clear();
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
    throw;
  }
  // With modified_ reset, a record holding only values set by OnNewRecord is cancelled by
  // CheckBrowseMode rather than posted.
  modified_ = false;
  DataEvent(TDataEvent::deDataSetChange);
  Fire(AfterInsert);
  Fire(AfterScroll);
}

void TDataSet::Insert() { BeginInsertAppend(false); }
void TDataSet::Append() { BeginInsertAppend(true); }

void TDataSet::Edit() {
  CheckActive();
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
  // Edit on an empty dataset starts an insert instead.
  if ((Visible() == 0)) {
    Insert();
    return;
  }
  if (!CanModify()) throw rtl::EDatabaseError("Cannot modify a read-only dataset");
  FetchAll();
  Fire(BeforeEdit);
  const rtl::Variant* row = RowValues(CurrentRow());
  // The buffer is a copy of the row, so Cancel only has to drop it.
  buffer_.assign(row, row + stride_);
  modified_ = false;
  SetState(TDataSetState::dsEdit);
  DataEvent(TDataEvent::deRecordChange);
  Fire(AfterEdit);
}

std::vector<rtl::Variant> TDataSet::OriginalValues(int32_t row) const {
  const RowMeta& meta = Meta(row);
  // The copy saved at the first cached change takes precedence; otherwise the current stored row
  // is used.
  if (meta.original >= 0) return originals_[static_cast<size_t>(meta.original)];
  const rtl::Variant* values = RowValues(row);
  return std::vector<rtl::Variant>(values, values + stride_);
}

void TDataSet::SaveOriginal(int32_t row) {
  const rtl::Variant* values = RowValues(row);
  originals_.emplace_back(values, values + stride_);
  // The saved index stays on the row, so later edits of the same row keep the first saved values.
  MutableMeta(row).original = static_cast<int32_t>(originals_.size() - 1);
}

void TDataSet::RecordChange(int32_t row) {
  RowMeta& meta = MutableMeta(row);
  // Any new change clears applied, so the next ApplyUpdates sends the row again. Each row joins
  // cache_ only once.
  meta.applied = false;
  meta.applied_in_transaction = false;
  if (!meta.cached) {
    meta.cached = true;
    cache_.push_back(row);
  }
}

// With no update object and no override, changes stay local.
void TDataSet::InternalApply(TUpdateKind, const std::vector<rtl::Variant>&,
                             const std::vector<rtl::Variant>&) {}

void TDataSet::Post() {
  UpdateRecord();
  DataEvent(TDataEvent::deCheckBrowseMode);
  Fire(BeforePost);
  if (state_ == TDataSetState::dsInsert) {
    if (!cached_updates_) {
      // Without cached updates, the insert is applied before the row is stored; a failure leaves
      // the record in insert state.
      const std::vector<rtl::Variant> none(stride_, rtl::Variant::Null());
      ApplyChange(TUpdateKind::ukInsert, buffer_, none);
    }
    Order();  // the orders are kept from now on, before the new row exists
    FullOrder();
    const auto row = static_cast<int32_t>(cells_.Count());
    cells_.Append(
        [this](rtl::Variant* values) { std::move(buffer_.begin(), buffer_.end(), values); });
    const size_t position = std::min(insert_position_, Visible());
    // Keep the full order in step: the new row goes before the row it was
    // inserted in front of.
    if (position < Visible()) {
      // For example, with visible order 0,1,2, full order 0,4,1,2 (row 4 deleted in the cache) and
      // a new row 5 at position 1, the result is 0,5,1,2 and 0,4,5,1,2.
      FullOrder().insert(std::find(FullOrder().begin(), FullOrder().end(), Order()[position]), row);
    } else {
      FullOrder().push_back(row);
    }
    Order().insert(Order().begin() + static_cast<std::ptrdiff_t>(position), row);
    position_ = position;
    if (cached_updates_) {
      MutableMeta(row).status = TUpdateStatus::usInserted;
      RecordChange(row);
    }
  } else if (state_ == TDataSetState::dsEdit) {
    const int32_t row = CurrentRow();
    // An edit that wrote nothing is still stored back, but it is not applied or cached.
    if (modified_) {
      if (cached_updates_) {
        RowMeta& meta = MutableMeta(row);
        // A cached insert not yet applied stays usInserted, so it goes out as a single insert. An
        // applied one becomes a modify against a saved copy.
        if (meta.status == TUpdateStatus::usUnmodified ||
            (meta.status == TUpdateStatus::usInserted && meta.applied)) {
          if (meta.original < 0) SaveOriginal(row);
          meta.status = TUpdateStatus::usModified;
        }
        RecordChange(row);
      } else {
        // Applied at once against the pre-edit values; a failure leaves the edit open.
        ApplyChange(TUpdateKind::ukModify, buffer_, OriginalValues(row));
      }
    }
    rtl::Variant* values = RowValues(row);
    // The buffer is moved into the store; clearing buffer_ below drops the moved-from cells.
    std::move(buffer_.begin(), buffer_.end(), values);
  }
  buffer_.clear();
  ClearRecordFlags();
  eof_ = bof_ = false;
  SetState(TDataSetState::dsBrowse);
  DataEvent(TDataEvent::deDataSetChange);
  Fire(AfterPost);
}

void TDataSet::Cancel() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  DataEvent(TDataEvent::deCheckBrowseMode);
  Fire(BeforeCancel);
  buffer_.clear();
  modified_ = false;
  ClearRecordFlags();
  SetState(TDataSetState::dsBrowse);
  DataEvent(TDataEvent::deDataSetChange);
  Fire(AfterCancel);
}

void TDataSet::Delete() {
  CheckActive();
  // Deleting an unposted insert just cancels it.
  if (state_ == TDataSetState::dsInsert) {
    Cancel();
    return;
  }
  if ((Visible() == 0))
    throw rtl::EDatabaseError("Cannot perform this operation on an empty dataset");
  if (!CanModify()) throw rtl::EDatabaseError("Cannot modify a read-only dataset");
  FetchAll();
  DataEvent(TDataEvent::deCheckBrowseMode);
  Fire(BeforeDelete);
  Fire(BeforeScroll);
  const int32_t row = CurrentRow();
  RowMeta& meta = MutableMeta(row);
  FullOrder();  // keeps the deleted row's place for CancelUpdates
  if (cached_updates_) {
    // A cached insert not yet applied simply vanishes: no delete is sent, and marking it removed
    // lets CommitUpdates and CancelUpdates drop it from the full order.
    if (meta.status == TUpdateStatus::usInserted && !meta.applied) {
      meta.removed = true;
      meta.status = TUpdateStatus::usUnmodified;
      cache_.erase(std::remove(cache_.begin(), cache_.end(), row), cache_.end());
      meta.cached = false;
    } else {
      // Any other row stays stored and flagged as deleted, together with its values from before
      // any cached change.
      if (meta.original < 0) SaveOriginal(row);
      meta.status = TUpdateStatus::usDeleted;
      RecordChange(row);
    }
  } else {
    const std::vector<rtl::Variant> old = OriginalValues(row);
    ApplyChange(TUpdateKind::ukDelete, old, old);
    // An applied delete leaves both orders at once. A cached one stays in the full order until
    // commit or cancel.
    FullOrder().erase(std::remove(FullOrder().begin(), FullOrder().end(), row), FullOrder().end());
  }
  Order().erase(Order().begin() + static_cast<std::ptrdiff_t>(position_));
  // Deleting the last record moves back one: deleting position 4 of 5 leaves position 3.
  if (position_ >= Visible() && position_ > 0) --position_;
  buffer_.clear();
  modified_ = false;
  ClearRecordFlags();
  eof_ = bof_ = (Visible() == 0);
  SetState(TDataSetState::dsBrowse);
  DataEvent(TDataEvent::deDataSetChange);
  Fire(AfterDelete);
  Fire(AfterScroll);
}

void TDataSet::ApplyChange(TUpdateKind kind, const std::vector<rtl::Variant>& new_values,
                           const std::vector<rtl::Variant>& old_values) {
  // The update object takes precedence over the dataset's own InternalApply.
  if (update_object_) {
    update_object_->Apply(kind, new_values, old_values);
  } else {
    InternalApply(kind, new_values, old_values);
  }
}

// ---------------------------------------------------------------- cached updates

void TDataSet::SetCachedUpdates(bool value) {
  if (value == cached_updates_) return;
  // Turning cached updates off while changes are pending discards them.
  if (Active() && !value && UpdatesPending()) CancelUpdates();
  cached_updates_ = value;
}

void TDataSet::SetUpdateObject(TUpdateSQL* update_object) {
  // The previous object is unhooked only if it still points here; the new one is pointed back at
  // this dataset.
  if (update_object_ && update_object_->DataSet() == this) update_object_->SetDataSet(nullptr);
  update_object_ = update_object;
  if (update_object_) update_object_->SetDataSet(this);
}

bool TDataSet::UpdatesPending() const {
  for (int32_t row : cache_) {
    // Applied rows still count as pending until CommitUpdates or CancelUpdates clears the cache.
    if (Meta(row).status != TUpdateStatus::usUnmodified) return true;
  }
  return false;
}

TUpdateStatus TDataSet::UpdateStatus() const {
  if (state_ == TDataSetState::dsInsert) return TUpdateStatus::usInserted;
  const int32_t row = CurrentRow();
  return row < 0 ? TUpdateStatus::usUnmodified : Meta(row).status;
}

void TDataSet::ApplyOne(int32_t row) {
  const RowMeta& meta = Meta(row);
  const rtl::Variant* values = RowValues(row);
  const std::vector<rtl::Variant> current(values, values + stride_);
  switch (meta.status) {
    case TUpdateStatus::usInserted:
      ApplyChange(TUpdateKind::ukInsert, current,
                  std::vector<rtl::Variant>(stride_, rtl::Variant::Null()));
      break;
    case TUpdateStatus::usModified:
      ApplyChange(TUpdateKind::ukModify, current, OriginalValues(row));
      break;
    case TUpdateStatus::usDeleted: {
      const std::vector<rtl::Variant> old = OriginalValues(row);
      ApplyChange(TUpdateKind::ukDelete, old, old);
      break;
    }
    case TUpdateStatus::usUnmodified:
      break;
  }
}

void TDataSet::ApplyPending() {
  std::vector<int32_t> rows;
  for (int32_t row : cache_) {
    const RowMeta& meta = Meta(row);
    // Rows already applied are skipped, so a second ApplyUpdates sends each change only once
    // unless a rollback has reset applied.
    if (meta.status != TUpdateStatus::usUnmodified && !meta.applied) rows.push_back(row);
  }
  if (rows.empty()) return;
  TDatabase* database = Database();
  // Opens its own transaction only when none is active; a caller's transaction is joined and left
  // for the caller to commit.
  const bool own_transaction = database && !database->InTransaction();
  if (own_transaction) database->StartTransaction();
  try {
    for (int32_t row : rows) ApplyOne(row);
  } catch (...) {
    // Rows are marked applied only after all of them succeed. A failure leaves every row unapplied
    // and rolls back the transaction if it was opened here.
    if (own_transaction && database->InTransaction()) database->Rollback();
    throw;
  }
  for (int32_t row : rows) {
    RowMeta& meta = MutableMeta(row);
    meta.applied = true;
    // applied_in_transaction lets a later Rollback on the connection reset applied so the rows are
    // sent again; a Commit just clears the flag.
    meta.applied_in_transaction = database != nullptr;
  }
  if (own_transaction) {
    try {
      database->Commit();
    } catch (...) {
      // A failed commit rolls back, and TransactionEnded then resets applied on these rows.
      if (database->InTransaction()) database->Rollback();
      throw;
    }
  }
}

void TDataSet::ApplyUpdates() {
  CheckActive();
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) Post();
  ApplyPending();
}

void TDataSet::CommitUpdates() {
  CheckActive();
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) Post();
  ApplyPending();
  for (int32_t row : cache_) {
    RowMeta& meta = MutableMeta(row);
    // Deleted rows leave the full order for good, and each cached row's meta returns to unchanged.
    if (meta.status == TUpdateStatus::usDeleted) {
      FullOrder().erase(std::remove(FullOrder().begin(), FullOrder().end(), row),
                        FullOrder().end());
    }
    meta = RowMeta{};
  }
  // Cached inserts that were deleted before being applied are dropped from the full order too.
  FullOrder().erase(std::remove_if(FullOrder().begin(), FullOrder().end(),
                                   [this](int32_t row) { return MutableMeta(row).removed; }),
                    FullOrder().end());
  cache_.clear();
  originals_.clear();
}

void TDataSet::CancelUpdates() {
  CheckActive();
  Cancel();
  FetchAll();
  const int32_t current = CurrentRow();
  for (int32_t row : cache_) {
    RowMeta& meta = MutableMeta(row);
    // Cached inserts are marked removed; edited and deleted rows get their saved values back.
    if (meta.status == TUpdateStatus::usInserted) {
      meta.removed = true;
    } else if (meta.original >= 0) {
      rtl::Variant* values = RowValues(row);
      const std::vector<rtl::Variant>& original = originals_[static_cast<size_t>(meta.original)];
      std::copy(original.begin(), original.end(), values);
    }
    const bool removed = meta.removed;
    meta = RowMeta{};
    meta.removed = removed;
  }
  FullOrder().erase(std::remove_if(FullOrder().begin(), FullOrder().end(),
                                   [this](int32_t row) { return MutableMeta(row).removed; }),
                    FullOrder().end());
  // The visible order is rebuilt from the full order, so rows deleted in the cache reappear in
  // their old places.
  order_ = all_order_;
  cache_.clear();
  originals_.clear();
  const auto it = std::find(Order().begin(), Order().end(), current);
  // Stays on the same row if it survived; otherwise moves to the first.
  position_ = it == Order().end() ? 0 : static_cast<size_t>(it - Order().begin());
  eof_ = (Visible() == 0);
  bof_ = position_ == 0;
  ClearRecordFlags();
  DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::TransactionEnded(bool committed) {
  for (int32_t row : cache_) {
    RowMeta& meta = MutableMeta(row);
    // Only rows applied inside a transaction are touched, and a rollback makes them pending again.
    if (!meta.applied_in_transaction) continue;
    meta.applied_in_transaction = false;
    if (!committed) meta.applied = false;
  }
}

// ---------------------------------------------------------------- data sources

void TDataSet::AddDataSource(TDataSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
    sources_.push_back(source);
}

void TDataSet::RemoveDataSource(TDataSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void TDataSet::NotifySources(TDataEvent event, TField* field) {
  // Walks a copy and skips sources removed in the meantime, as NotifyLinks does for links.
  const std::vector<TDataSource*> sources = sources_;
  for (TDataSource* source : sources) {
    if (std::find(sources_.begin(), sources_.end(), source) != sources_.end())
      source->DataEvent(event, field);
  }
}

// ---------------------------------------------------------------- TUpdateSQL

TUpdateSQL::~TUpdateSQL() {
  // Unhooks only if the dataset still uses this object.
  if (dataset_ && dataset_->UpdateObject() == this) dataset_->SetUpdateObject(nullptr);
}

rtl::TStringList& TUpdateSQL::SQL(TUpdateKind kind) {
  switch (kind) {
    case TUpdateKind::ukModify:
      return modify_;
    case TUpdateKind::ukInsert:
      return insert_;
    case TUpdateKind::ukDelete:
      return delete_;
  }
  return modify_;
}

void TUpdateSQL::Apply(TUpdateKind kind, const std::vector<rtl::Variant>& new_values,
                       const std::vector<rtl::Variant>& old_values) {
  if (!dataset_) throw rtl::EDatabaseError("Update object has no dataset");
  TDatabase* database = dataset_->Database();
  if (!database) throw rtl::EDatabaseError("Update object has no database");
  const std::string text = SQL(kind).Text();
  std::unique_ptr<EngineStatement> statement = database->Prepare(text);
  TParams params;
  for (const std::string& name : statement->ParamNames()) {
    // Each name gets a single param, even when the statement lists it more than once.
    if (params.FindParam(name)) continue;
    // An OLD_ prefix reads the value from before the change: OLD_ID takes field ID from
    // old_values. A name that is just "OLD_" is looked up as a field name itself.
    const bool old = name.size() > 4 && rtl::SameText(std::string_view(name).substr(0, 4), "OLD_");
    TField* field =
        dataset_->FindField(old ? std::string_view(name).substr(4) : std::string_view(name));
    TParam& param = params.CreateParam(TFieldType::ftUnknown, name, TParamType::ptInput);
    // A name that matches no field stays an unknown-type param with no value set.
    if (!field) continue;
    const auto index = static_cast<size_t>(field->Index());
    param.SetDataType(field->DataType());
    param.SetValue(old ? old_values[index] : new_values[index]);
  }
  TDatabase::BindParams(*statement, params);
  try {
    statement->Execute();
  } catch (const std::exception& e) {
    // Logged, when failure logging is on, before the error passes on.
    database->LogFailure(text, statement.get(), params, e.what());
    throw;
  }
  const int64_t rows = statement->RowsAffected();
  database->Log(text, *statement, params, rows);
  // Any count other than exactly one row raises after the statement is logged, so a changed or
  // missing row fails the update.
  if (rows != 1) throw rtl::EDatabaseError("Update failed");
}

}  // namespace db
