#pragma once

#include <gtest/gtest.h>

#include "rtl/datetime.h"
#include "rtl/format_settings.h"

namespace rtl::testing {

// pt-BR settings and a fixed clock (2026-12-15 10:30) for every test; both
// are restored afterwards.
class RtlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitFormatSettings();
    SetLocalClock([] { return EncodeDate(2026, 12, 15) + EncodeTime(10, 30, 0, 0); });
  }
  void TearDown() override {
    SetLocalClock({});
    InitFormatSettings();
  }

  static RegionalSettings EnUs() {
    RegionalSettings r;
    r.DecimalSeparator = '.';
    r.ThousandSeparator = ',';
    r.ShortDateFormat = "MM/dd/yyyy";
    return r;
  }
};

}  // namespace rtl::testing
