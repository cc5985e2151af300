/*
 * Checks the in-memory dataset's state machine and the notifications it sends. Every Before/After
 * event, every state change heard by the data source and each call to a recording data link append
 * to one shared log. Each test compares the log, emptied by Take, with the expected order. Hook
 * makes an event throw EAbort when its name equals fail_on_, which is how aborted Post and Insert
 * are tested. Other tests cover posting on navigation, dropping untouched inserts, read-only
 * fields, text-to-number conversion, and old and new values.
 */
#include <gtest/gtest.h>

#include "db/data_source.h"
#include "db/memory_dataset.h"
#include "rtl/exceptions.h"

namespace {

using db::TDataSetState;

// A data link that records what it hears and can hold pending text.
class RecordingLink : public db::TDataLink {
 public:
  // The link keeps a reference to the log, so the vector must outlive the link.
  explicit RecordingLink(std::vector<std::string>& log) : log_(log) {}
  void ActiveChanged() override { log_.push_back("link:active"); }
  void EditingChanged() override { log_.push_back("link:editing"); }
  // A null field means the whole record changed, which is logged without a field suffix.
  void RecordChanged(db::TField* field) override {
    log_.push_back(std::string("link:record") + (field ? ":" + field->FieldName() : ""));
  }
  void DataSetScrolled() override { log_.push_back("link:scroll"); }
  // Writing the pending text into CAMPO from here is what produces the link:record:CAMPO entry
  // that the test of Post expects before BeforePost.
  void UpdateData() override {
    log_.push_back("link:update");
    if (!pending.empty()) {
      DataSet()->FieldByName("CAMPO").SetAsString(pending);
      pending.clear();
    }
  }
  // Clearing after the write keeps a later UpdateData from writing the same text again.
  std::string pending;

 private:
  std::vector<std::string>& log_;
};

// The criteria table of the filter dialog: fields declared in code.
class DataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // CONECTOR is sized 2; CAMPO holds up to 30 characters, and VALOR is a float with no size.
    table_.AddField("CONECTOR", db::TFieldType::ftString, 2);
    table_.AddField("CAMPO", db::TFieldType::ftString, 30);
    table_.AddField("VALOR", db::TFieldType::ftFloat);
    Hook(table_.BeforeOpen, "BeforeOpen");
    Hook(table_.AfterOpen, "AfterOpen");
    Hook(table_.BeforeClose, "BeforeClose");
    Hook(table_.AfterClose, "AfterClose");
    Hook(table_.BeforeInsert, "BeforeInsert");
    Hook(table_.OnNewRecord, "OnNewRecord");
    Hook(table_.AfterInsert, "AfterInsert");
    Hook(table_.BeforeEdit, "BeforeEdit");
    Hook(table_.AfterEdit, "AfterEdit");
    Hook(table_.BeforePost, "BeforePost");
    Hook(table_.AfterPost, "AfterPost");
    Hook(table_.BeforeCancel, "BeforeCancel");
    Hook(table_.AfterCancel, "AfterCancel");
    Hook(table_.BeforeDelete, "BeforeDelete");
    Hook(table_.AfterDelete, "AfterDelete");
    Hook(table_.BeforeScroll, "BeforeScroll");
    Hook(table_.AfterScroll, "AfterScroll");
    // Once attached, the source's OnStateChange puts state: entries between each Before event and
    // its After event.
    source_.SetDataSet(&table_);
    source_.OnStateChange = [this](db::TDataSource& source) {
      log_.push_back(std::string("state:") + db::StateName(source.State()));
    };
  }
  // fail_on_ is a std::string, so comparing it with the captured name compares the text, not the
  // pointer.
  void Hook(db::TDataSetNotifyEvent& event, const char* name) {
    event = [this, name](db::TDataSet&) {
      log_.push_back(name);
      if (fail_on_ == name) throw rtl::EAbort();
    };
  }
  // Appends, sets CAMPO and VALOR, and posts, leaving the cursor on the new row with the dataset
  // in browse state.
  void AddRow(const std::string& campo, double valor) {
    table_.Append();
    table_.FieldByName("CAMPO").SetAsString(campo);
    table_.FieldByName("VALOR").SetAsFloat(valor);
    table_.Post();
  }
  // Returning the log and leaving it empty lets each check see only the events since the previous
  // Take.
  std::vector<std::string> Take() { return std::exchange(log_, {}); }

  std::vector<std::string> log_;  // outlives the dataset, whose close it hears
  std::string fail_on_;
  db::TMemoryDataset table_;
  db::TDataSource source_;
};

using Events = std::vector<std::string>;

TEST_F(DataSetTest, OpenInsertPostCloseFireTheirEventsInOrder) {
  table_.Open();
  EXPECT_EQ(Take(), (Events{"BeforeOpen", "state:dsBrowse", "AfterOpen"}))
      << "no AfterScroll when empty";
  // Insert moves the cursor, so scroll events bracket it, and OnNewRecord runs in dsInsert before
  // AfterInsert.
  table_.Insert();
  EXPECT_EQ(Take(), (Events{"BeforeInsert", "BeforeScroll", "state:dsInsert", "OnNewRecord",
                            "AfterInsert", "AfterScroll"}));
  table_.FieldByName("CAMPO").SetAsString("Sanitário");
  table_.Post();
  EXPECT_EQ(Take(), (Events{"BeforePost", "state:dsBrowse", "AfterPost"}));
  EXPECT_EQ(table_.RecordCount(), 1);
  table_.Close();
  EXPECT_EQ(Take(), (Events{"BeforeClose", "state:dsInactive", "AfterClose"}));
  // The fields declared in code survive Close, but the reopened table is empty.
  EXPECT_EQ(table_.FieldCount(), 3);
  table_.Open();
  EXPECT_EQ(table_.RecordCount(), 0) << "closing drops the rows";
}

TEST_F(DataSetTest, EditCancelAndDeleteFireTheirEventsInOrder) {
  table_.Open();
  AddRow("A", 1);
  AddRow("B", 2);
  Take();
  // After two AddRows the cursor is on row B, whose VALOR of 2 Cancel must restore.
  table_.Edit();
  EXPECT_EQ(Take(), (Events{"BeforeEdit", "state:dsEdit", "AfterEdit"}));
  table_.FieldByName("VALOR").SetAsFloat(9);
  table_.Cancel();
  EXPECT_EQ(Take(), (Events{"BeforeCancel", "state:dsBrowse", "AfterCancel"}));
  EXPECT_EQ(table_.FieldByName("VALOR").AsFloat(), 2);
  table_.Delete();
  // Deleting B lands on A, and the scroll events bracket AfterDelete.
  EXPECT_EQ(Take(), (Events{"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
  EXPECT_EQ(table_.FieldByName("CAMPO").AsString(), "A");
  table_.Delete();
  EXPECT_TRUE(table_.IsEmpty());
  // Deleting from an empty dataset raises EDatabaseError.
  EXPECT_THROW(table_.Delete(), rtl::EDatabaseError);
}

TEST_F(DataSetTest, AbortInBeforePostLeavesTheRecordInEdit) {
  table_.Open();
  AddRow("A", 1);
  table_.Edit();
  table_.FieldByName("VALOR").SetAsFloat(5);
  fail_on_ = "BeforePost";
  // An abort in BeforePost leaves the record in dsEdit with the edited 5, so clearing fail_on_ and
  // posting again keeps it.
  EXPECT_THROW(table_.Post(), rtl::EAbort);
  EXPECT_EQ(table_.State(), TDataSetState::dsEdit);
  EXPECT_EQ(table_.FieldByName("VALOR").AsFloat(), 5);
  fail_on_.clear();
  table_.Post();
  EXPECT_EQ(table_.FieldByName("VALOR").AsFloat(), 5);
}

TEST_F(DataSetTest, FailingOnNewRecordAbortsTheInsert) {
  table_.Open();
  AddRow("A", 1);
  fail_on_ = "OnNewRecord";
  // An abort in OnNewRecord undoes the insert: back in browse with the single row.
  EXPECT_THROW(table_.Insert(), rtl::EAbort);
  EXPECT_EQ(table_.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(table_.RecordCount(), 1);
}

TEST_F(DataSetTest, EditOnAnEmptyDatasetInserts) {
  table_.Open();
  Take();
  // Edit on an empty dataset becomes an insert, as the first logged event shows.
  table_.Edit();
  EXPECT_EQ(table_.State(), TDataSetState::dsInsert);
  EXPECT_EQ(Take().front(), "BeforeInsert");
}

TEST_F(DataSetTest, NavigationWhileEditingPostsFirstOrCancelsAnUntouchedInsert) {
  table_.Open();
  AddRow("A", 1);
  AddRow("B", 2);
  table_.First();
  table_.Edit();
  table_.FieldByName("VALOR").SetAsFloat(10);
  Take();
  // Moving while editing posts the change first, and only then scrolls.
  table_.Next();
  EXPECT_EQ(Take(),
            (Events{"BeforePost", "state:dsBrowse", "AfterPost", "BeforeScroll", "AfterScroll"}));
  table_.First();
  EXPECT_EQ(table_.FieldByName("VALOR").AsFloat(), 10);

  // Replacing OnNewRecord stops it logging; it only fills the CONECTOR default.
  table_.OnNewRecord = [](db::TDataSet& ds) { ds.FieldByName("CONECTOR").SetAsString("E"); };
  table_.Append();
  table_.First();  // defaults alone are no change: the insert is cancelled
  EXPECT_EQ(table_.RecordCount(), 2);
}

TEST_F(DataSetTest, PostFirstAsksLinksForPendingText) {
  RecordingLink link(log_);
  link.SetDataSource(&source_);
  table_.Open();
  table_.Append();
  Take();
  link.pending = "Não";
  table_.Post();
  const Events events = Take();
  // Links are asked for pending text and the field write is reported before BeforePost runs.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], "link:update");
  EXPECT_EQ(events[1], "link:record:CAMPO");
  EXPECT_EQ(events[2], "BeforePost");
  EXPECT_EQ(table_.FieldByName("CAMPO").AsString(), "Não");
}

TEST_F(DataSetTest, DataSourceReportsChangesAndLinksHearStateAndScroll) {
  RecordingLink link(log_);
  link.SetDataSource(&source_);
  std::vector<std::string> changes;
  source_.OnDataChange = [&](db::TDataSource&, db::TField* field) {
    changes.push_back(field ? field->FieldName() : "*");
  };
  table_.Open();
  AddRow("A", 1);
  AddRow("B", 2);
  Take();
  changes.clear();
  table_.First();
  table_.Next();
  // Both moves fire BeforeScroll and AfterScroll, but the expected log has link:scroll only for
  // Next.
  EXPECT_EQ(Take(),
            (Events{"BeforeScroll", "AfterScroll", "BeforeScroll", "link:scroll", "AfterScroll"}));
  table_.Edit();
  table_.FieldByName("VALOR").SetAsFloat(3);
  // link:editing and the state change fall between BeforeEdit and AfterEdit. The VALOR write
  // reaches links and the source with its field, while the three earlier changes are whole-record
  // ones.
  EXPECT_EQ(Take(), (Events{"BeforeEdit", "link:editing", "state:dsEdit", "link:record",
                            "AfterEdit", "link:record:VALOR"}));
  EXPECT_EQ(changes, (Events{"*", "*", "*", "VALOR"}));
  table_.Close();
  // The link hears the dataset become inactive before the source reports dsInactive.
  EXPECT_EQ(Take(), (Events{"BeforeClose", "link:active", "state:dsInactive", "AfterClose"}));
  EXPECT_EQ(source_.State(), TDataSetState::dsInactive);
}

TEST_F(DataSetTest, FieldsRefuseWritesOutsideEditAndOnReadOnly) {
  table_.Open();
  AddRow("A", 1);
  // A write in browse state raises EDatabaseError.
  EXPECT_THROW(table_.FieldByName("CAMPO").SetAsString("x"), rtl::EDatabaseError);
  table_.FieldByName("CAMPO").SetReadOnly(true);
  table_.Edit();
  try {
    // A read-only field refuses writes even in dsEdit, and the message names the field.
    table_.FieldByName("CAMPO").SetAsString("x");
    FAIL();
  } catch (const rtl::EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field 'CAMPO' cannot be modified");
  }
  // Non-numeric text raises EConvertError on a float field, empty text sets null, and 1,25 parses
  // with a comma as the decimal separator.
  EXPECT_THROW(table_.FieldByName("VALOR").SetAsString("abc"), rtl::EConvertError);
  table_.FieldByName("VALOR").SetAsString("");
  EXPECT_TRUE(table_.FieldByName("VALOR").IsNull());
  table_.FieldByName("VALOR").SetAsString("1,25");
  EXPECT_EQ(table_.FieldByName("VALOR").AsFloat(), 1.25);
}

TEST_F(DataSetTest, OldAndNewValuesWhileEditing) {
  table_.Open();
  AddRow("A", 1);
  // In browse state NewValue is empty, which is distinct from null.
  EXPECT_TRUE(table_.FieldByName("VALOR").NewValue().IsEmpty());
  table_.Edit();
  table_.FieldByName("VALOR").SetAsFloat(7);
  // OldValue is the value when editing began, and Modified is true only for the field written.
  EXPECT_EQ(table_.FieldByName("VALOR").OldValue(), rtl::Variant(1.0));
  EXPECT_EQ(table_.FieldByName("VALOR").NewValue(), rtl::Variant(7.0));
  EXPECT_TRUE(table_.FieldByName("VALOR").Modified());
  EXPECT_FALSE(table_.FieldByName("CAMPO").Modified());
  table_.Cancel();
  table_.Insert();
  // A new record has a null OldValue.
  EXPECT_TRUE(table_.FieldByName("VALOR").OldValue().IsNull());
}

}  // namespace
