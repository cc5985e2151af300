#pragma once

// TMemoryDataset: a dataset whose fields are declared in code and whose rows
// live in memory only, for lists a window fills itself; it never touches a
// database. Everything of the dataset base (dataset.h) applies. It owns its
// field declarations and rows. Single-threaded.

#include <string>

#include "db/dataset.h"

namespace db {

// A dataset whose fields are declared in code and whose rows live in memory
// only; it never touches a database. Closing it drops the rows.
class TMemoryDataset : public TDataSet {
 public:
  TMemoryDataset() = default;
  ~TMemoryDataset() override;

  // Declares a field; only while the dataset is closed.
  void AddField(std::string name, TFieldType type, int size = 0);
  void ClearFields();

 protected:
  void InternalOpen() override;

 private:
  std::vector<FieldDef> defs_;
};

}  // namespace db
