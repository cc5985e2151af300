#pragma once

// Data sources and data links: how data-aware controls follow a dataset.
// A TDataSource points at one TDataSet (not owned) and passes the dataset's
// events on to its OnDataChange, OnStateChange and OnUpdateData handlers and
// to every TDataLink attached to it; a control subclasses TDataLink and
// overrides the notifications it needs. Neither owns the other: a dataset, a
// source and a link each unhook themselves from the others when destroyed.
// Single-threaded, like the datasets.

#include <functional>
#include <vector>

#include "db/dataset.h"

namespace db {

class TDataSource;

// What a data-aware control hears of its dataset. Override what you need.
class TDataLink {
 public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return source_; }
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const;
  // The dataset is open.
  bool Active() const;
  // The dataset is in edit or insert state.
  bool Editing() const;
  // Puts the dataset into edit state when the source allows it; returns
  // Editing().
  bool Edit();

  // Opened or closed.
  virtual void ActiveChanged() {}
  // Entered or left edit/insert state.
  virtual void EditingChanged() {}
  // A field of the current record (field) or the record as a whole (null).
  virtual void RecordChanged(TField* /*field*/) {}
  // The rows or the layout changed (open, insert, post, delete, first...).
  virtual void DataSetChanged() {}
  // The current record moved.
  virtual void DataSetScrolled() {}
  // Write the control's pending text into the field now.
  virtual void UpdateData() {}

 private:
  friend class TDataSource;
  void Notify(TDataEvent event, TField* field);
  TDataSource* source_ = nullptr;
  bool was_active_ = false;
  bool was_editing_ = false;
};

// Connects data-aware controls to a dataset.
class TDataSource {
 public:
  TDataSource() = default;
  explicit TDataSource(TDataSet* dataset) { SetDataSet(dataset); }
  ~TDataSource();
  TDataSource(const TDataSource&) = delete;
  TDataSource& operator=(const TDataSource&) = delete;

  TDataSet* DataSet() const { return dataset_; }
  void SetDataSet(TDataSet* dataset);
  // dsInactive without a dataset.
  TDataSetState State() const;
  // Typing in a control puts the dataset into edit state.
  bool AutoEdit() const { return auto_edit_; }
  void SetAutoEdit(bool value) { auto_edit_ = value; }
  // Edit() of the dataset when AutoEdit allows it and it is browsing.
  void Edit();

  // The record or the rows changed; field is set for a change of one field.
  std::function<void(TDataSource&, TField*)> OnDataChange;
  std::function<void(TDataSource&)> OnStateChange;
  std::function<void(TDataSource&)> OnUpdateData;

  const std::vector<TDataLink*>& DataLinks() const { return links_; }

  // Called by the dataset.
  void DataEvent(TDataEvent event, TField* field);

 private:
  friend class TDataLink;
  void NotifyLinks(TDataEvent event, TField* field);
  TDataSet* dataset_ = nullptr;
  TDataSetState state_ = TDataSetState::dsInactive;
  bool auto_edit_ = true;
  std::vector<TDataLink*> links_;
};

}  // namespace db
