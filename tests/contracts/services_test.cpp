// The seven contracts of the outside providers and the application server, as
// the library's load sequence registers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "contracts/namespaces.h"
#include "contracts/services/InvoiceCareServices1.h"
#include "contracts/services/U_AverbacaoSeguroATM.h"
#include "contracts/services/U_RoterizacaoVisilogWS.h"
#include "contracts/services/WSIntegracaoSafeTrace.h"
#include "contracts/services/WS_CEP.h"
#include "contracts/services/WS_MDE.h"
#include "contracts/services/WS_PamCard.h"
#include "core/module_table.h"
#include "generic.h"
#include "soap/listing.h"
#include "soap/registry.h"

namespace {

using soap::RegistryOp;
namespace ns = contracts::namespaces;

// The modules of the seven contracts, in the unit table's order.
const std::vector<std::string> kServiceUnits{
    "WSIntegracaoSafeTrace",  "WS_CEP",     "InvoiceCareServices1", "WS_MDE",
    "U_RoterizacaoVisilogWS", "WS_PamCard", "U_AverbacaoSeguroATM"};

// This is a linear search over the seven unit names; module.name is compared against std::string,
// so names match by content.
bool IsServiceModule(const core::Module& module) {
  return std::find(kServiceUnits.begin(), kServiceUnits.end(), module.name) != kServiceUnits.end();
}

// The load and unload of the module table, restricted to the SOAP run time
// and these contracts (the library's other modules need a host).
void LoadContracts() {
  // Modules are initialized in table order, so the run time at the front is set up before the
  // contracts register into it.
  for (const core::Module& module : core::Modules()) {
    if (std::string(module.name) == "InvokeRegistry" || IsServiceModule(module))
      module.initialize();
  }
}

void UnloadContracts() {
  const auto modules = core::Modules();
  // i-- > 0 tests before it decrements, so a table of three visits 2, 1, 0 and an empty table
  // visits nothing, with no unsigned underflow.
  for (size_t i = modules.size(); i-- > 0;) {
    if (std::string(modules[i].name) == "InvokeRegistry" || IsServiceModule(modules[i])) {
      modules[i].finalize();
    }
  }
}

// SetUp and TearDown bracket every test with a full load and unload of the run time and the seven
// contracts.
class Services : public ::testing::Test {
 protected:
  void SetUp() override { LoadContracts(); }
  void TearDown() override { UnloadContracts(); }
};

// This is one expected registry call: the operation, the name of the type it concerns, its text
// arguments, and a number that stays 0 for calls that carry none.
struct ExpectedCall {
  RegistryOp op;
  std::string info;
  std::vector<std::string> texts;
  uint32_t number = 0;
};

// Copies a namespace constant into a std::string so it can be concatenated with other text.
std::string Uri(std::string_view text) { return std::string(text); }

// The calls of each contract's initialization, in the module table's order.
std::vector<ExpectedCall> ExpectedLog() {
  using enum RegistryOp;
  // The InvoiceCare and VisiLog bindings share this namespace, and both append the operation name
  // directly, with no separator.
  const std::string service = Uri(ns::service);
  const uint32_t document = 1;  // ioDocument
  // Only the four bindings with RegisterInvokeOptions are document style, and the style checks
  // further down rely on this; the CEP, MDE and ATM bindings have no such call.
  return {
      // WSIntegracaoSafeTrace
      {RegisterInterface, "LeitorCarnesWS", {Uri(ns::safetrace), "UTF-8", "", ""}},
      {RegisterDefaultSOAPAction, "LeitorCarnesWS", {""}},
      {RegisterInvokeOptions, "LeitorCarnesWS", {}, document},
      // WS_CEP
      {RegisterInterface, "IQWJZCep", {"urn:U_QWJZ-IQWJZCep", "utf-8", "", ""}},
      {RegisterDefaultSOAPAction, "IQWJZCep", {"urn:U_QWJZ-IQWJZCep#%operationName%"}},
      {RegisterXSClass, "CepStruct", {"urn:ActionWebService", "CepStruct", ""}, 0},
      {RegisterXSInfo, "CepStructArray", {"urn:ActionWebService", "CepStructArray", ""}},
      // InvoiceCareServices1
      {RegisterInterface, "InvoiceCareServicesSoap", {service, "utf-8", "", ""}},
      {RegisterDefaultSOAPAction, "InvoiceCareServicesSoap", {service + "%operationName%"}},
      {RegisterInvokeOptions, "InvoiceCareServicesSoap", {}, document},
      {RegisterXSInfo, "ObterDadosNFeResult", {service, "ObterDadosNFeResult", ""}},
      {RegisterXSInfo, "ObterListagemNFeResult", {service, "ObterListagemNFeResult", ""}},
      // WS_MDE
      {RegisterInterface, "IQWJZ", {"urn:U_QWJZ-IQWJZ", "utf-8", "", ""}},
      {RegisterDefaultSOAPAction, "IQWJZ", {"urn:U_QWJZ-IQWJZ#%operationName%"}},
      {RegisterXSClass, "NFeStruct", {"urn:U_QWJZ", "NFeStruct", ""}, 0},
      {RegisterXSInfo, "NFeStructArray", {"urn:U_QWJZ", "NFeStructArray", ""}},
      // U_RoterizacaoVisilogWS
      {RegisterInterface, "VisiLog_Rotas_PRO_WSSoap", {service, "utf-8", "", ""}},
      {RegisterDefaultSOAPAction, "VisiLog_Rotas_PRO_WSSoap", {service + "%operationName%"}},
      {RegisterInvokeOptions, "VisiLog_Rotas_PRO_WSSoap", {}, document},
      // WS_PamCard
      {RegisterInterface, "WSTransacional", {Uri(ns::pamcard), "", "", ""}},
      {RegisterDefaultSOAPAction, "WSTransacional", {""}},
      {RegisterInvokeOptions, "WSTransacional", {}, document},
      {RegisterMethodInfo, "WSTransacional", {"execute", "", "[ReturnName=\"return\"]"}, 9},
      {RegisterParamInfo, "WSTransacional", {"execute", "arg0", "", ""}, 8},
      {RegisterParamInfo,
       "WSTransacional",
       {"execute", "return", "", "[ArrayItemName=\"fields\"]"},
       8},
      {RegisterXSInfo, "responseTO", {Uri(ns::pamcard), "responseTO", ""}},
      {RegisterXSClass, "requestTO", {Uri(ns::pamcard), "requestTO", ""}, 0},
      {RegisterExternalPropName, "requestTO", {"fields", "[ArrayItemName=\"fields\"]"}},
      {RegisterXSClass, "fieldTO", {Uri(ns::pamcard), "fieldTO", ""}, 0},
      // U_AverbacaoSeguroATM
      {RegisterInterface, "ATMWebSvrPortType", {"urn:ATMWebSvr", "ISO-8859-1", "", ""}},
      {RegisterDefaultSOAPAction, "ATMWebSvrPortType", {"urn:ATMWebSvr#%operationName%"}},
  };
}

TEST_F(Services, TheRegistryLogMatchesTheContractsCallForCall) {
  const std::vector<ExpectedCall> expected = ExpectedLog();
  const auto& calls = soap::RegistryCallLog().Calls();
  // ASSERT on the length keeps the index loop inside both vectors.
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    // Each failure names the index and the logged call, so a mismatch points at a single
    // registration.
    SCOPED_TRACE("call " + std::to_string(i) + ": " + calls[i].ToString());
    EXPECT_EQ(calls[i].op, expected[i].op);
    // The type is checked for null before its name is read.
    ASSERT_NE(calls[i].info, nullptr);
    EXPECT_EQ(calls[i].info->name, expected[i].info);
    EXPECT_EQ(calls[i].texts, expected[i].texts);
    EXPECT_EQ(calls[i].number, expected[i].number);
  }
}

TEST_F(Services, ASecondInitialisationDoesNothing) {
  // The size is taken before the repeat because a second initialization of a loaded contract must
  // register nothing.
  const size_t calls = soap::RegistryCallLog().Size();
  for (const core::Module& module : core::Modules()) {
    if (IsServiceModule(module)) module.initialize();
  }
  EXPECT_EQ(soap::RegistryCallLog().Size(), calls);
  // There are still four classes and seven interfaces, with no duplicate entries.
  EXPECT_EQ(soap::RemClassRegistry().Classes().size(), 4u);
  EXPECT_EQ(soap::InvRegistry().Interfaces().size(), 7u);
  // Each initialization is counted: the extra ones are paired with finalizations.
  for (const core::Module& module : core::Modules()) {
    // Each extra initialization is balanced here. Without this, TearDown's single finalization
    // would leave every contract one level still loaded.
    if (IsServiceModule(module)) module.finalize();
  }
  EXPECT_EQ(soap::RegistryCallLog().Size(), calls);
}

TEST_F(Services, FinalizationUnregistersNothingAndAFreshLoadRegistersAgain) {
  const size_t calls = soap::RegistryCallLog().Size();
  const auto modules = core::Modules();
  for (size_t i = modules.size(); i-- > 0;) {
    // The contracts are finalized but the run time is not, so the registries and their entries
    // stay.
    if (IsServiceModule(modules[i])) modules[i].finalize();
  }
  EXPECT_EQ(soap::RegistryCallLog().Size(), calls);
  EXPECT_EQ(soap::RemClassRegistry().Classes().size(), 4u);
  for (const core::Module& module : modules) {
    // This restores the counters so that the unload below brings them, and the run time's, back to
    // zero.
    if (IsServiceModule(module)) module.initialize();  // counters back
  }

  UnloadContracts();
  // Finalizing the run time as well removes the registries.
  EXPECT_FALSE(soap::RegistriesExist()) << "the registries die with the library";
  LoadContracts();
  // A new load starts a new log that holds exactly the expected calls again.
  EXPECT_EQ(soap::RegistryCallLog().Size(), ExpectedLog().size());
  EXPECT_EQ(soap::InvRegistry().Interfaces().size(), 7u);
}

TEST_F(Services, EveryRegisteredClassFollowsTheFrame) {
  const auto& registry = soap::RemClassRegistry();
  // ASSERT keeps the loop from passing vacuously on an empty registry.
  ASSERT_FALSE(registry.Classes().empty());
  for (const auto& entry : registry.Classes()) {
    contract_tests::CheckClass(*entry.cls);
    contract_tests::CheckRegisteredClass(registry, entry);
  }
}

TEST_F(Services, InterfacesAnswerWithTheirActionsAndStyles) {
  const auto& invokable = soap::InvRegistry();
  // Each case gives the operation looked up in the binding, the expected result of its
  // default-action template, and whether the binding registered invoke options.
  struct Case {
    const soap::TypeInfo* info;
    const char* operation;
    std::string action;
    bool document;
  } cases[] = {
      {&contracts::WSIntegracaoSafeTrace::info::LeitorCarnesWS, "xml", "", true},
      {&contracts::WS_PamCard::info::WSTransacional, "execute", "", true},
      {&contracts::U_RoterizacaoVisilogWS::info::VisiLog_Rotas_PRO_WSSoap, "getRotas",
       Uri(ns::service) + "getRotas", true},
      {&contracts::InvoiceCareServices1::info::InvoiceCareServicesSoap, "ObterDadosNFe",
       Uri(ns::service) + "ObterDadosNFe", true},
      {&contracts::U_AverbacaoSeguroATM::info::ATMWebSvrPortType, "averbaCTe",
       "urn:ATMWebSvr#averbaCTe", false},
      {&contracts::WS_CEP::info::IQWJZCep, "ConsultaCep", "urn:U_QWJZ-IQWJZCep#ConsultaCep", false},
      {&contracts::WS_MDE::info::IQWJZ, "XmlArmazenado", "urn:U_QWJZ-IQWJZ#XmlArmazenado", false},
  };
  std::set<std::string> guids;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.info->name));
    // An empty default action gives an empty action, and a templated one has %operationName%
    // replaced. For example, urn:ATMWebSvr#%operationName% gives urn:ATMWebSvr#averbaCTe.
    EXPECT_EQ(invokable.SOAPAction(*c.info, c.operation), c.action);
    EXPECT_EQ(invokable.IsDocumentStyle(*c.info), c.document);
    // Lookup by name and lookup by identifier must land on the same registry entry as lookup by
    // type.
    EXPECT_EQ(invokable.FindByName(c.info->name), invokable.Find(*c.info));
    EXPECT_EQ(invokable.FindByGUID(c.info->guid), invokable.Find(*c.info));
    guids.insert(std::string(c.info->guid));
  }
  // Seven distinct identifiers mean no two interfaces share an entry in FindByGUID.
  EXPECT_EQ(guids.size(), 7u) << "one distinct identifier per interface";
  // The payment-card answer is the element "return" with items named "fields".
  const auto& card = contracts::WS_PamCard::info::WSTransacional;
  // ASSERT guards the dereferences below, and this binding is the only one that carries method and
  // parameter information.
  ASSERT_NE(invokable.FindMethod(card, "execute"), nullptr);
  EXPECT_EQ(invokable.FindMethod(card, "execute")->return_name, "return");
  ASSERT_NE(invokable.FindParam(card, "execute", "return"), nullptr);
  EXPECT_EQ(invokable.FindParam(card, "execute", "return")->item_name, "fields");
  // The same item name is registered for the record element requestTO.fields.
  EXPECT_EQ(
      soap::RemClassRegistry().ArrayItemName(contracts::WS_PamCard::info::requestTO, "fields"),
      "fields");
}

// Totals of the seven contracts.
TEST_F(Services, Census) {
  std::map<RegistryOp, int> calls;
  for (const auto& call : soap::RegistryCallLog().Calls()) ++calls[call.op];
  // These totals equal ExpectedLog's entries per operation. For example, the four
  // RegisterInvokeOptions calls are SafeTrace, InvoiceCare, VisiLog and PamCard.
  EXPECT_EQ(calls[RegistryOp::RegisterInterface], 7);
  EXPECT_EQ(calls[RegistryOp::RegisterDefaultSOAPAction], 7);
  EXPECT_EQ(calls[RegistryOp::RegisterInvokeOptions], 4);
  EXPECT_EQ(calls[RegistryOp::RegisterMethodInfo], 1);
  EXPECT_EQ(calls[RegistryOp::RegisterParamInfo], 2);
  EXPECT_EQ(calls[RegistryOp::RegisterXSClass], 4);
  EXPECT_EQ(calls[RegistryOp::RegisterXSInfo], 5);
  EXPECT_EQ(calls[RegistryOp::RegisterExternalPropName], 1);

  // Operations per interface; parameters of the widest operation.
  std::map<std::string, size_t> operations;
  // Operation counts come from each registered interface's generated method table.
  for (const auto& entry : soap::InvRegistry().Interfaces()) {
    operations[std::string(entry.info->name)] = entry.info->methods.size();
  }
  EXPECT_EQ(operations, (std::map<std::string, size_t>{{"LeitorCarnesWS", 1},
                                                       {"WSTransacional", 1},
                                                       {"VisiLog_Rotas_PRO_WSSoap", 3},
                                                       {"InvoiceCareServicesSoap", 2},
                                                       {"ATMWebSvrPortType", 7},
                                                       {"IQWJZCep", 9},
                                                       {"IQWJZ", 9}}));
  const auto& atm = contracts::U_AverbacaoSeguroATM::info::ATMWebSvrPortType;
  // This is the widest operation, with 49 parameters, so the last one sits at index 48.
  EXPECT_EQ(atm.methods[4].name, "averbaATM");
  EXPECT_EQ(atm.methods[4].params.size(), 49u);
  EXPECT_EQ(atm.methods[4].params[48].name, "TipoDeViagem");
  EXPECT_TRUE(atm.methods[5].params.empty());  // listaErros

  // Elements by flags and by member type; setters and owners.
  std::map<uint32_t, int> flags;
  std::map<std::string, int> setters, required;
  int data_classes = 0, owners = 0;
  for (const auto& entry : soap::RemClassRegistry().Classes()) {
    ++data_classes;
    bool owns = false;
    // Each element is counted once by its flags and once by its member kind. The kind goes into
    // setters when the element has a stored test and into required otherwise.
    for (const auto& prop : entry.cls->props) {
      ++flags[prop.flags];
      (prop.stored ? setters : required)[soap::MemberKindName(prop.kind)]++;
      // A class counts as an owner if any of its elements holds an owned object or a record array.
      owns = owns || soap::IsOwnedObject(prop.kind) || prop.IsRecordArray();
    }
    owners += owns;
  }
  EXPECT_EQ(data_classes, 4);
  EXPECT_EQ(owners, 1);  // requestTO
  // The flags cover 20 + 3 + 1 = 24 elements in the four classes, which matches 4 elements with
  // setters plus 20 required.
  EXPECT_EQ(flags, (std::map<uint32_t, int>{{0, 20}, {9, 3}, {15, 1}}));
  EXPECT_EQ(setters, (std::map<std::string, int>{{"string", 3}, {"array", 1}}));
  EXPECT_EQ(required, (std::map<std::string, int>{{"WideString", 17}, {"Integer", 3}}));
}

TEST_F(Services, ContractModulesLoadInTheUnitTablesOrder) {
  // The SOAP run time first; these contracts in the unit table's order.
  const auto modules = core::Modules();
  // This leaves room for the run time plus the seven contracts before any index is read.
  ASSERT_GE(modules.size(), kServiceUnits.size() + 1);
  EXPECT_EQ(std::string(modules[0].name), "InvokeRegistry");
  std::vector<std::string> names;
  for (const core::Module& module : modules) {
    if (IsServiceModule(module)) names.push_back(module.name);
  }
  // Filtering out the other modules keeps the relative order, which must equal kServiceUnits.
  EXPECT_EQ(names, kServiceUnits);
  // Each contract declares its own types, every one of them registered.
  struct Census {
    std::span<const soap::TypeInfo* const> types;
    size_t count;
  } census[] = {
      {contracts::WSIntegracaoSafeTrace::Types(), 0},  {contracts::WS_CEP::Types(), 2},
      {contracts::InvoiceCareServices1::Types(), 2},   {contracts::WS_MDE::Types(), 2},
      {contracts::U_RoterizacaoVisilogWS::Types(), 0}, {contracts::WS_PamCard::Types(), 3},
      {contracts::U_AverbacaoSeguroATM::Types(), 0},
  };
  const auto& registry = soap::RemClassRegistry();
  for (const Census& c : census) {
    EXPECT_EQ(c.types.size(), c.count);
    for (const soap::TypeInfo* type : c.types) {
      std::string uri, name;
      // Classes are looked up through ClassToURI and other kinds through InfoToURI, and both fill
      // uri and name.
      const bool known = type->kind == soap::TypeKind::Class ? registry.ClassToURI(*type, uri, name)
                                                             : registry.InfoToURI(*type, uri, name);
      EXPECT_TRUE(known) << type->name;
      EXPECT_EQ(name, type->name) << "no class of these contracts is renamed";
    }
  }
}

TEST_F(Services, OperationsKeepTheirParameterOrderModesAndResults) {
  const auto& cep = contracts::WS_CEP::info::IQWJZCep;
  // AS_ApplyUpdates keeps its parameters in declared order, with OwnerData passed by reference and
  // ErrorCount as output.
  const auto& apply = cep.methods[0];
  ASSERT_EQ(apply.name, "AS_ApplyUpdates");
  std::vector<std::string> names;
  for (const auto& p : apply.params) names.push_back(std::string(p.name));
  EXPECT_EQ(names, (std::vector<std::string>{"ProviderName", "Delta", "MaxErrors", "OwnerData",
                                             "ErrorCount"}));
  EXPECT_EQ(apply.params[3].mode, soap::ParamMode::Var);
  EXPECT_EQ(apply.params[4].mode, soap::ParamMode::Out);
  EXPECT_EQ(apply.params[1].type, &soap::xs::Variant);
  EXPECT_TRUE(cep.methods[3].params.empty());  // AS_GetProviderNames
  EXPECT_EQ(cep.methods[6].result, nullptr);   // AS_Execute is a procedure
  // This function answers the array type of CepStruct records.
  EXPECT_EQ(cep.methods[7].result, &contracts::WS_CEP::info::CepStructArray);
  EXPECT_EQ(contracts::WS_MDE::info::IQWJZ.methods[7].result, &soap::xs::Byte);
  EXPECT_EQ(
      contracts::InvoiceCareServices1::info::InvoiceCareServicesSoap.methods[1].params[2].type,
      &soap::xs::Integer);
  EXPECT_EQ(
      contracts::U_RoterizacaoVisilogWS::info::VisiLog_Rotas_PRO_WSSoap.methods[0].params[0].type,
      &soap::xs::String);
  EXPECT_EQ(contracts::WSIntegracaoSafeTrace::info::LeitorCarnesWS.methods[0].params[0].type,
            &soap::xs::WideString);
}

TEST_F(Services, RecordsOfThePaymentCardOwnTheirFields) {
  using namespace contracts::WS_PamCard;
  contract_tests::ReleaseRecorder recorder;
  // The recorder is created first so it sees the frees below.
  auto request = std::make_unique<requestTO>();
  EXPECT_FALSE(request->context_Specified());  // never set: sent without context
  responseTO fields;
  // responseTO holds owned fieldTO items.
  fields.push_back(std::make_unique<fieldTO>());
  fields.back()->Setkey("Não");
  fields.back()->Setvalue("");
  const void* first = fields.back().get();
  // Setting a value marks it as specified whatever the value, even an empty string.
  EXPECT_TRUE(fields.back()->value_Specified()) << "an empty text is still set";
  // Setfields hands back the array it replaces; the first call replaces nothing, so the result is
  // empty.
  EXPECT_TRUE(request->Setfields(std::move(fields)).empty());
  EXPECT_EQ(request->fields().size(), 1u);

  // Replacing the array hands the old items back; the record frees only what it holds.
  responseTO replaced = request->Setfields(responseTO{});
  EXPECT_TRUE(request->fields_Specified()) << "an empty array that was set is still marked";
  ASSERT_EQ(replaced.size(), 1u);
  EXPECT_EQ(replaced[0].get(), first);
  request.reset();
  // Only the request itself is freed, since its item was moved out first.
  EXPECT_EQ(recorder.Released().size(), 1u);  // the request itself
  replaced.clear();
  // Clearing the returned array frees the item last.
  EXPECT_EQ(recorder.Released().back(), first);
}

// The concept holds only for types with a cep_Specified member; the test below uses it to prove
// the member's absence.
template <typename T>
concept HasCepFlag = requires(T t) {
  t.cep_Specified();
};
template <typename T>
concept HasNnfFlag = requires(T t) {
  t.nnf_Specified();
};

TEST_F(Services, ApplicationServerRecordsHaveOnlyRequiredElements) {
  contracts::WS_CEP::CepStruct cep;
  cep.Setcep("01310-100");
  cep.Setnome_munic("São Paulo");
  EXPECT_EQ(cep.nome_munic(), "São Paulo");
  contracts::WS_MDE::NFeStruct nfe;
  nfe.Setnnf(123);
  EXPECT_EQ(nfe.nnf(), 123);
  // These records carry no specified flags, so every element is required.
  static_assert(!HasCepFlag<contracts::WS_CEP::CepStruct>);
  static_assert(!HasNnfFlag<contracts::WS_MDE::NFeStruct>);
  // The array type owns its records through unique_ptr.
  static_assert(std::is_same_v<contracts::WS_CEP::CepStructArray,
                               std::vector<std::unique_ptr<contracts::WS_CEP::CepStruct>>>);
}

TEST_F(Services, TheListingShowsOneLinePerRegistration) {
  // The listing gives one line per registration from both registries, tagged with the unit that
  // made it. The total at the end is 7 + 3 + 9 + 1 = 20, where 9 matches the census's types.
  const auto lines = soap::ListRegistrations(soap::InvRegistry(), soap::RemClassRegistry());
  std::vector<std::string> card;
  for (const auto& line : lines) {
    // Filtering by unit keeps the PamCard lines in registration order.
    if (line.unit == "WS_PamCard") card.push_back(line.ToString());
  }
  const std::string uri = Uri(ns::pamcard);
  // The fields are tab-separated: unit, kind, namespace, qualified name, owning type, and details.
  // Type lines show "-" as details, and item-name lines show the attribute text.
  EXPECT_EQ(card, (std::vector<std::string>{
                      "WS_PamCard\tinterface\t" + uri +
                          "\tWSTransacional\tWSTransacional\tguid={685BFDCE-C02A-4F01-A8DC-"
                          "C51CA0F2B5EF} encoding=\"\" soapaction=\"\" style=document",
                      "WS_PamCard\tmethod\t" + uri +
                          "\tWSTransacional.execute\tWSTransacional\treturn=\"[ReturnName="
                          "\"return\"]\" flags=9",
                      "WS_PamCard\tparam\t" + uri +
                          "\tWSTransacional.execute.arg0\tWSTransacional\tattribute=\"\" flags=8",
                      "WS_PamCard\tparam\t" + uri +
                          "\tWSTransacional.execute.return\tWSTransacional\tattribute=\"["
                          "ArrayItemName=\"fields\"]\" flags=8",
                      "WS_PamCard\tarray\t" + uri + "\tresponseTO\tresponseTO\t-",
                      "WS_PamCard\tclass\t" + uri + "\trequestTO\trequestTO\t-",
                      "WS_PamCard\titemname\t" + uri +
                          "\trequestTO.fields\trequestTO\t[ArrayItemName=\"fields\"]",
                      "WS_PamCard\tclass\t" + uri + "\tfieldTO\tfieldTO\t-",
                  }));
  // Seven interfaces, their three parameter and method lines, ten types and one item name.
  EXPECT_EQ(lines.size(), 7u + 3u + 9u + 1u);
}

}  // namespace
