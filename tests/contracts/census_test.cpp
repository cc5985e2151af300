// The twelve contracts as the library's load registers them, held against the
// totals of the contract frame: registry calls, classes, elements by flag and
// by member type, and the order of the modules and interfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/module_table.h"
#include "modules.h"
#include "soap/registry.h"

namespace {

using soap::MemberKind;
using soap::RegistryOp;

const std::vector<std::string> kUnits{"WSIntegracaoRavex",
                                      "WSIntegracaoSafeTrace",
                                      "WS_CEP",
                                      "WSCargas",
                                      "WSNFe",
                                      "WSCTe",
                                      "WSMDFe",
                                      "InvoiceCareServices1",
                                      "WS_MDE",
                                      "U_RoterizacaoVisilogWS",
                                      "WS_PamCard",
                                      "U_AverbacaoSeguroATM"};

class Census : public ::testing::Test {
  contract_tests::ContractModules modules_{std::set<std::string>(kUnits.begin(), kUnits.end())};
};

// Only modules whose names are in kUnits are collected, in the module table's own order, so other
// modules loaded between the contracts do not disturb the comparison with the list.
TEST_F(Census, TheModuleTableHoldsTheTwelveContractsInTheUnitTablesOrder) {
  std::vector<std::string> contracts;
  for (const core::Module& module : core::Modules()) {
    const std::string name = module.name;
    if (std::find(kUnits.begin(), kUnits.end(), name) != kUnits.end()) contracts.push_back(name);
  }
  EXPECT_EQ(contracts, kUnits);
  // The interfaces stand in the registry in the same order.
  std::vector<std::string> units;
  // An interface's unit is added only when it differs from the one before it, which folds each run
  // of interfaces into one entry. The 14 interfaces therefore reduce to the 12 units only if every
  // unit's interfaces stand next to each other.
  for (const auto& itf : soap::InvRegistry().Interfaces()) {
    if (units.empty() || units.back() != itf.info->unit) units.emplace_back(itf.info->unit);
  }
  EXPECT_EQ(units, kUnits);
}

TEST_F(Census, RegistryCallsOfTheWholeLoad) {
  using enum RegistryOp;
  std::map<RegistryOp, int> calls;
  // Calls are tallied by operation. The eight expected totals add up to 2319, the log size checked
  // below, so the log holds no operation besides these eight.
  for (const auto& call : soap::RegistryCallLog().Calls()) ++calls[call.op];
  EXPECT_EQ(calls, (std::map<RegistryOp, int>{{RegisterInterface, 14},
                                              {RegisterDefaultSOAPAction, 14},
                                              {RegisterInvokeOptions, 9},
                                              {RegisterMethodInfo, 189},
                                              {RegisterParamInfo, 409},
                                              {RegisterXSClass, 1013},
                                              {RegisterXSInfo, 441},
                                              {RegisterExternalPropName, 230}}));
  EXPECT_EQ(soap::RegistryCallLog().Size(), 2319u);
  // The set drops duplicates, so 14 distinct GUIDs for the 14 registered interfaces means that no
  // two interfaces share a GUID.
  std::set<std::string> guids;
  for (const auto& itf : soap::InvRegistry().Interfaces()) guids.emplace(itf.info->guid);
  EXPECT_EQ(guids.size(), 14u);
}

TEST_F(Census, ClassesAndElements) {
  int data_classes = 0, element_classes = 0, destructors = 0;
  std::map<uint32_t, int> by_flags;
  std::map<MemberKind, std::pair<int, int>> by_kind;  // setters, required
  // Classes with a parent count as element classes and are otherwise skipped, so the flags, kinds
  // and destructors below come from data classes only; 522 data plus 491 element classes make the
  // 1013 RegisterXSClass calls.
  for (const auto& entry : soap::RemClassRegistry().Classes()) {
    const soap::TypeInfo& cls = *entry.cls;
    if (cls.parent) {
      ++element_classes;
      continue;
    }
    ++data_classes;
    // A data class counts as one that needs a destructor when at least one member is a record
    // array, an owned object kind or an XML document.
    bool owns = false;
    for (const soap::PropInfo& prop : cls.props) {
      ++by_flags[prop.flags];
      auto& [setters, required] = by_kind[prop.kind];
      // Optional members go to the first number of the pair and the others to the second; for
      // example, String has 2271 optional and 22 required members.
      ++(prop.IsOptional() ? setters : required);
      // Records own their objects; a data-set answer releases its document.
      owns = owns || prop.IsRecordArray() || soap::IsOwnedObject(prop.kind) ||
             prop.kind == MemberKind::XmlDocument;
    }
    if (owns) ++destructors;
  }
  EXPECT_EQ(data_classes, 522);
  EXPECT_EQ(element_classes, 491);
  EXPECT_EQ(destructors, 332);
  // These flag totals add up to 4988, the same sum as the member-kind table below, so every
  // data-class member is counted under exactly one flag value.
  EXPECT_EQ(by_flags, (std::map<uint32_t, int>{
                          {5, 2994}, {1, 1768}, {4, 82}, {0, 138}, {9, 3}, {15, 1}, {128, 2}}));
  const std::map<MemberKind, std::pair<int, int>> expected{
      {MemberKind::String, {2271, 22}},    {MemberKind::WideString, {0, 17}},
      {MemberKind::Integer, {504, 63}},    {MemberKind::SmallInt, {0, 2}},
      {MemberKind::Byte, {0, 1}},          {MemberKind::Int64, {7, 0}},
      {MemberKind::Double, {8, 0}},        {MemberKind::Boolean, {428, 7}},
      {MemberKind::Enumeration, {283, 0}}, {MemberKind::Object, {548, 9}},
      {MemberKind::Decimal, {427, 50}},    {MemberKind::DateTime, {55, 49}},
      {MemberKind::Array, {233, 0}},       {MemberKind::Variant, {2, 0}},
      {MemberKind::XmlDocument, {0, 2}},
  };
  // by_kind[kind] inserts {0, 0} for a kind that never occurred, so a missing kind fails by value
  // rather than by lookup. Kinds outside the table are not checked here, but the 4988 total
  // already leaves no room for them.
  for (const auto& [kind, counts] : expected) {
    EXPECT_EQ(by_kind[kind], counts) << soap::MemberKindName(kind);
  }
}

}  // namespace
