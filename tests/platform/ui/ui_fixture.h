#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/driver.h"

// A statement that must fail through the test driver; the failure is then
// forgotten, so that the test's end does not report it again.
#define EXPECT_DRIVER_FAILURE(statement)         \
  do {                                           \
    EXPECT_THROW(statement, ::ui::ETestFailure); \
    ::ui::Driver().TakeFailures();               \
  } while (0)

namespace ui_test {

// Each test gets an application of its own (as the library and the host each
// have theirs), an empty driver, and a log its handlers write to. At the end
// every queued driver and answer must have been used.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Driver().Reset();
    app.reset(new ui::TApplication("Norva"));
    app->OnException = [this](ui::TComponent* sender, const rtl::Exception& e) {
      log.push_back("error " + (sender ? sender->Name() : std::string("-")) + ": " + e.Message());
    };
  }
  void TearDown() override {
    app.reset();
    if (!HasFailure()) {
      EXPECT_NO_THROW(ui::Driver().VerifyDone());
    }
    ui::Driver().Reset();
  }
  // Handler that records `entry`.
  ui::TNotifyEvent Note(std::string entry) {
    return [this, entry](ui::TComponent*) { log.push_back(entry); };
  }

  ui::TOwned<ui::TApplication> app;
  std::vector<std::string> log;
};

}  // namespace ui_test
