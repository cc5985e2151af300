/*
 * Keeps the field declarations of an in-memory dataset and hands them to the base as its layout on
 * every change and on each open.
 */
#include "db/memory_dataset.h"

namespace db {

TMemoryDataset::~TMemoryDataset() { Close(); }

void TMemoryDataset::AddField(std::string name, TFieldType type, int size) {
  CheckInactive();
  defs_.push_back(FieldDef{std::move(name), type, size});
  SetFieldDefs(defs_);
}

void TMemoryDataset::ClearFields() {
  CheckInactive();
  defs_.clear();
  SetFieldDefs(defs_);
}

void TMemoryDataset::InternalOpen() { SetFieldDefs(defs_); }

}  // namespace db
