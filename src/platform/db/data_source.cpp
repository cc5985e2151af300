/*
 * Keeps the two-way bookkeeping between data links and data sources, and turns dataset events into
 * link notifications. A link adds itself to its source's links_ in SetDataSource, and takes itself
 * out again there and in its destructor. A source detaches from its dataset and from each link
 * when destroyed. A source's DataEvent lets state events through only on a real state change, then
 * fans each event out to the links (Notify maps it to one virtual hook) and to the source's
 * handlers.
 */
#include "db/data_source.h"

#include <algorithm>

namespace db {

TDataLink::~TDataLink() { SetDataSource(nullptr); }

void TDataLink::SetDataSource(TDataSource* source) {
  // Setting the same source again returns at once, so a link is never listed twice in links_.
  if (source == source_) return;
  if (source_) {
    auto& links = source_->links_;
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
  }
  source_ = source;
  if (source_) source_->links_.push_back(this);
  // Switching sources reports ActiveChanged only when the open state differs: moving from a closed
  // dataset's source to an open one's fires it once. The editing flag is just resynced.
  const bool active = Active();
  if (active != was_active_) {
    was_active_ = active;
    ActiveChanged();
  }
  was_editing_ = Editing();
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

bool TDataLink::Active() const {
  const TDataSet* dataset = DataSet();
  return dataset && dataset->Active();
}

bool TDataLink::Editing() const {
  const TDataSet* dataset = DataSet();
  return dataset &&
         (dataset->State() == TDataSetState::dsEdit || dataset->State() == TDataSetState::dsInsert);
}

bool TDataLink::Edit() {
  if (source_) source_->Edit();
  return Editing();
}

void TDataLink::Notify(TDataEvent event, TField* field) {
  switch (event) {
    case TDataEvent::deFieldChange:
      RecordChanged(field);
      break;
    case TDataEvent::deRecordChange:
      RecordChanged(nullptr);
      break;
    case TDataEvent::deDataSetChange:
    case TDataEvent::deLayoutChange:
      DataSetChanged();
      break;
    case TDataEvent::deDataSetScroll:
      DataSetScrolled();
      break;
    case TDataEvent::deUpdateRecord:
      UpdateData();
      break;
    case TDataEvent::deUpdateState: {
      const bool active = Active();
      const bool editing = Editing();
      // An open or close takes precedence over an editing change in the same event. was_editing_
      // is resynced too, so closing while in edit fires only ActiveChanged, not EditingChanged.
      if (active != was_active_) {
        was_active_ = active;
        was_editing_ = editing;
        ActiveChanged();
      } else if (editing != was_editing_) {
        was_editing_ = editing;
        EditingChanged();
      }
      break;
    }
    case TDataEvent::deCheckBrowseMode:
      break;
  }
}

TDataSource::~TDataSource() {
  SetDataSet(nullptr);
  // Walks a copy, because each SetDataSource(nullptr) erases that link from links_.
  for (TDataLink* link : std::vector<TDataLink*>(links_)) link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataset) {
  if (dataset == dataset_) return;
  if (dataset_) dataset_->RemoveDataSource(this);
  dataset_ = dataset;
  if (dataset_) dataset_->AddDataSource(this);
  // This goes through DataEvent's state filter, so links hear it only when State() differs from
  // the cached state_ (dsInactive when there is no dataset).
  DataEvent(TDataEvent::deUpdateState, nullptr);
  if (dataset_ && dataset_->Active()) DataEvent(TDataEvent::deDataSetChange, nullptr);
}

TDataSetState TDataSource::State() const {
  return dataset_ ? dataset_->State() : TDataSetState::dsInactive;
}

void TDataSource::Edit() {
  if (auto_edit_ && dataset_ && dataset_->State() == TDataSetState::dsBrowse) dataset_->Edit();
}

void TDataSource::NotifyLinks(TDataEvent event, TField* field) {
  for (TDataLink* link : std::vector<TDataLink*>(links_)) {
    // A link that an earlier link's handler detached during this loop is skipped rather than
    // notified after it left.
    if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->Notify(event, field);
  }
}

void TDataSource::DataEvent(TDataEvent event, TField* field) {
  // State events never reach OnDataChange or OnUpdateData, and a repeated state is swallowed here.
  if (event == TDataEvent::deUpdateState) {
    const TDataSetState state = State();
    if (state != state_) {
      state_ = state;
      NotifyLinks(event, field);
      if (OnStateChange) OnStateChange(*this);
    }
    return;
  }
  // OnUpdateData runs before the links hear deUpdateRecord.
  if (event == TDataEvent::deUpdateRecord && OnUpdateData) OnUpdateData(*this);
  NotifyLinks(event, field);
  switch (event) {
    case TDataEvent::deFieldChange:
    case TDataEvent::deRecordChange:
    case TDataEvent::deDataSetChange:
    case TDataEvent::deDataSetScroll:
    case TDataEvent::deLayoutChange:
      // Only deFieldChange passes its field on; record-wide and row events give null.
      if (OnDataChange) OnDataChange(*this, event == TDataEvent::deFieldChange ? field : nullptr);
      break;
    default:
      break;
  }
}

}  // namespace db
