/*
 * Tests the SOAP registries. TInvokableClassRegistry keeps, for each interface registered with
 * RegisterInterface, its namespace, encoding, SOAPAction template, invoke options and per-method
 * and per-parameter details read from bracketed attribute text; TRemotableTypeRegistry maps
 * classes and other types to a namespace and XML name and back. Register calls can be appended to
 * a RegistryLog whether the registry keeps them or not, and the process-wide registries share one
 * log, live until DoneRegistries and can be fed from a Registration table. TextPool and the
 * TRemotable release and downcast helpers are checked at the end.
 */
#include "soap/registry.h"

#include <gtest/gtest.h>

#include "soap/attributes.h"
#include "soap/registration.h"
#include "soap/remotable.h"
#include "soap/text_pool.h"

namespace {

using soap::RegistryOp;
using soap::TypeInfo;
using soap::TypeKind;

const TypeInfo kService{TypeKind::Interface, "IServiço", "U_Test"};
const TypeInfo kStranger{TypeKind::Interface, "IStranger", "U_Test"};
const TypeInfo kRecord{TypeKind::Class, "Pedido5", "U_Test"};
// The fifth field links this element class to kRecord, which lets ArrayItemName find kRecord's
// item names through kElement.
const TypeInfo kElement{TypeKind::Class, "Pedido", "U_Test", {}, &kRecord};
const TypeInfo kOther{TypeKind::Class, "Pedido6", "U_Test"};
// kArray is an Array type, registered with RegisterXSInfo rather than RegisterXSClass; its eighth
// field refers to kRecord.
const TypeInfo kArray{TypeKind::Array, "ArrayOfPedido2", "U_Test", {}, nullptr, {},
                      nullptr,         &kRecord};

TEST(Attributes, ReadsTheShapesContractsPass) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, std::string>> expected;
  } cases[] = {
      {"[ArrayItemName=\"fields\"]", {{"ArrayItemName", "fields"}}},
      {"[ReturnName=\"return\"]", {{"ReturnName", "return"}}},
      {"[Namespace=\"urn:x\", ArrayItemName=\"Não\"]",
       {{"Namespace", "urn:x"}, {"ArrayItemName", "Não"}}},
      {"", {}},
      {"ArrayItemName=\"x\"", {}},   // no brackets
      {"[ArrayItemName=\"x\"", {}},  // unterminated
      {"[ArrayItemName=x]", {}},     // unquoted
  };
  for (const Case& c : cases) {
    // Only a bracketed, comma-separated list of Name="value" pairs is read; a missing bracket, an
    // unterminated list or an unquoted value yields no pairs at all.
    EXPECT_EQ(soap::ParseAttributes(c.text), c.expected) << c.text;
    // Reading two attributes at once gives what reading each alone gives.
    const std::pair<std::string_view, std::string_view> each{
        soap::AttributeView(c.text, "Namespace"), soap::AttributeView(c.text, "ArrayItemName")};
    // AttributeViews reads both names in one call and must agree with two AttributeView calls,
    // empty views included for the malformed cases.
    EXPECT_EQ(soap::AttributeViews(c.text, "Namespace", "ArrayItemName"), each) << c.text;
  }
  // With a name given twice, the first value wins: a, not b.
  EXPECT_EQ(soap::AttributeViews("[ArrayItemName=\"a\", ArrayItemName=\"b\", Namespace=\"u\"]",
                                 "Namespace", "ArrayItemName"),
            std::make_pair(std::string_view("u"), std::string_view("a")));
  EXPECT_EQ(soap::AttributeValue("[Namespace=\"urn:x\", ArrayItemName=\"i\"]", "ArrayItemName"),
            "i");
  // A missing attribute gives an empty string.
  EXPECT_EQ(soap::AttributeValue("[Namespace=\"urn:x\"]", "ArrayItemName"), "");
}

TEST(InvokableRegistry, KeepsWhatIsRegisteredForAKnownInterface) {
  soap::RegistryLog log;
  soap::TInvokableClassRegistry registry(&log);
  registry.RegisterInterface(kService, "urn:ATMWebSvr", "ISO-8859-1", "", "");
  // %operationName% is the placeholder SOAPAction replaces with the operation asked for.
  registry.RegisterDefaultSOAPAction(kService, "urn:ATMWebSvr#%operationName%");
  // The ReturnName attribute becomes the method's return_name, and the trailing number is kept as
  // its xml_options.
  registry.RegisterMethodInfo(kService, "execute", "", "[ReturnName=\"return\"]", 9);
  // The parameter's ArrayItemName attribute becomes its item_name.
  registry.RegisterParamInfo(kService, "execute", "return", "", "[ArrayItemName=\"fields\"]", 8);

  // FindByName looks the interface up by its TypeInfo name, non-ASCII letters included.
  const auto* entry = registry.FindByName("IServiço");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->ns, "urn:ATMWebSvr");
  EXPECT_EQ(entry->encoding, "ISO-8859-1");
  EXPECT_FALSE(registry.IsDocumentStyle(kService));  // rpc unless told
  EXPECT_EQ(registry.SOAPAction(kService, "averbaCTe"), "urn:ATMWebSvr#averbaCTe");
  ASSERT_NE(registry.FindMethod(kService, "execute"), nullptr);
  EXPECT_EQ(registry.FindMethod(kService, "execute")->return_name, "return");
  EXPECT_EQ(registry.FindMethod(kService, "execute")->xml_options, 9u);
  const auto* param = registry.FindParam(kService, "execute", "return");
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param->item_name, "fields");
  EXPECT_EQ(param->xml_options, 8u);

  registry.RegisterInvokeOptions(kService, soap::TIntfInvokeOption::ioDocument);
  EXPECT_TRUE(registry.IsDocumentStyle(kService));
  // Five Register calls made, five log entries.
  EXPECT_EQ(log.Size(), 5u);
}

TEST(InvokableRegistry, EmptyTemplateGivesEmptyAction) {
  soap::TInvokableClassRegistry registry;
  registry.RegisterInterface(kService, "http://x/", "UTF-8");
  registry.RegisterDefaultSOAPAction(kService, "");
  // With an empty template there is no placeholder to fill, so the action is empty whatever the
  // operation.
  EXPECT_EQ(registry.SOAPAction(kService, "xml"), "");
}

TEST(InvokableRegistry, DropsInformationOfAnUnregisteredInterfaceButLogsTheCalls) {
  soap::RegistryLog log;
  soap::TInvokableClassRegistry registry(&log);
  // kStranger is never passed to RegisterInterface, so each of these calls is dropped by the
  // registry but still appended to the log.
  registry.RegisterDefaultSOAPAction(kStranger, "x#%operationName%");
  registry.RegisterInvokeOptions(kStranger, soap::TIntfInvokeOption::ioDocument);
  registry.RegisterMethodInfo(kStranger, "op", "", "[ReturnName=\"opResult\"]", 5);
  registry.RegisterParamInfo(kStranger, "op", "a", "", "", 4);
  EXPECT_TRUE(registry.Interfaces().empty());
  EXPECT_EQ(registry.Find(kStranger), nullptr);
  EXPECT_EQ(registry.SOAPAction(kStranger, "op"), "");
  EXPECT_FALSE(registry.IsDocumentStyle(kStranger));
  ASSERT_EQ(log.Size(), 4u);
  // ToString renders a logged call with the type's name, the texts in quotes with inner quotes
  // escaped, and the number as is; the third entry is the method call.
  EXPECT_EQ(log.Calls()[2].ToString(),
            "RegisterMethodInfo(IStranger, \"op\", \"\", \"[ReturnName=\\\"opResult\\\"]\", 5)");
  // Options are written by their enumerator name.
  EXPECT_EQ(log.Calls()[1].ToString(), "RegisterInvokeOptions(IStranger, ioDocument)");
}

TEST(TypeRegistry, FindsClassesByClassAndByNamespaceAndXmlName) {
  soap::RegistryLog log;
  soap::TRemotableTypeRegistry registry(&log);
  registry.RegisterXSClass(kRecord, "urn:a", "Pedido5", "Pedido");
  // The empty XML name falls back to Pedido, so kRecord and kElement share the urn:a and Pedido
  // pair.
  registry.RegisterXSClass(kElement, "urn:a", "Pedido", "");
  // kOther uses the same XML name in another namespace.
  registry.RegisterXSClass(kOther, "urn:b", "Pedido6", "Pedido");
  registry.RegisterXSInfo(kArray, "urn:a", "ArrayOfPedido2", "ArrayOfPedido");

  std::string uri, name;
  ASSERT_TRUE(registry.ClassToURI(kRecord, uri, name));
  EXPECT_EQ(uri, "urn:a");
  EXPECT_EQ(name, "Pedido");  // the XML name, never the class name
  ASSERT_TRUE(registry.ClassToURI(kOther, uri, name));
  EXPECT_EQ(uri + " " + name, "urn:b Pedido");
  // One pair, two classes: the first registered is found.
  EXPECT_EQ(registry.URIToClass("urn:a", "Pedido"), &kRecord);
  EXPECT_EQ(registry.FindClasses("urn:a", "Pedido"),
            (std::vector<const TypeInfo*>{&kRecord, &kElement}));
  EXPECT_EQ(registry.URIToClass("urn:b", "Pedido"), &kOther);
  // The class name is not a key once an XML name is given.
  EXPECT_EQ(registry.URIToClass("urn:a", "Pedido5"), nullptr);
  EXPECT_EQ(registry.URIToInfo("urn:a", "ArrayOfPedido"), &kArray);
  ASSERT_TRUE(registry.InfoToURI(kArray, uri, name));
  EXPECT_EQ(name, "ArrayOfPedido");
  // The log holds the defaulted arguments too: False and ocDefault are what the two omitted
  // trailing parameters take.
  EXPECT_EQ(log.Calls()[0].ToString(),
            "RegisterXSClass(Pedido5, \"urn:a\", \"Pedido5\", \"Pedido\", False, ocDefault)");
}

TEST(TypeRegistry, AnEmptyNameStandsForTheTypesOwnName) {
  soap::TRemotableTypeRegistry registry;
  // With the names left out, each type is registered under its own TypeInfo name.
  registry.RegisterXSClass(kRecord, "urn:a");
  registry.RegisterXSInfo(kArray, "urn:a");
  EXPECT_EQ(registry.URIToClass("urn:a", "Pedido5"), &kRecord);
  EXPECT_EQ(registry.URIToInfo("urn:a", "ArrayOfPedido2"), &kArray);
}

TEST(TypeRegistry, RegisteringAClassAgainMovesItsEntry) {
  soap::TRemotableTypeRegistry registry;
  registry.RegisterXSClass(kRecord, "urn:a", "Pedido5", "Pedido");
  // The second registration replaces the first entry, so the old namespace and name no longer find
  // kRecord.
  registry.RegisterXSClass(kRecord, "urn:c", "Pedido5", "Outro");
  EXPECT_EQ(registry.Classes().size(), 1u);
  EXPECT_EQ(registry.URIToClass("urn:a", "Pedido"), nullptr);
  EXPECT_EQ(registry.URIToClass("urn:c", "Outro"), &kRecord);
}

TEST(TypeRegistry, KeepsItemNamesOnlyForKnownClasses) {
  soap::RegistryLog log;
  soap::TRemotableTypeRegistry registry(&log);
  // kRecord is not yet a registered class, so this call is dropped from PropNames but still
  // logged, making three entries with the two below.
  registry.RegisterExternalPropName(kRecord, "Itens", "[ArrayItemName=\"Pedido\"]");  // unknown yet
  EXPECT_TRUE(registry.PropNames().empty());
  EXPECT_EQ(registry.ArrayItemName(kRecord, "Itens"), "");

  registry.RegisterXSClass(kRecord, "urn:a", "Pedido5", "Pedido");
  registry.RegisterExternalPropName(kRecord, "Itens", "[ArrayItemName=\"Pedido\"]");
  EXPECT_EQ(registry.ArrayItemName(kRecord, "Itens"), "Pedido");
  // An element class finds the item names of its data class.
  EXPECT_EQ(registry.ArrayItemName(kElement, "Itens"), "Pedido");
  // Only names registered for the property give an item name; others give an empty string.
  EXPECT_EQ(registry.ArrayItemName(kRecord, "Outros"), "");
  EXPECT_EQ(log.Size(), 3u);
}

TEST(ProcessRegistries, LiveFromInitToDoneAndShareOneLog) {
  // Start from no process registries, whatever earlier tests left.
  soap::DoneRegistries();
  EXPECT_FALSE(soap::RegistriesExist());
  soap::InitRegistries();
  soap::InvRegistry().RegisterInterface(kService, "urn:x", "utf-8");
  soap::RemClassRegistry().RegisterXSClass(kRecord, "urn:a");
  // Both process registries write to the one RegistryCallLog, in call order.
  ASSERT_EQ(soap::RegistryCallLog().Size(), 2u);
  EXPECT_EQ(soap::RegistryCallLog().Calls()[1].op, RegistryOp::RegisterXSClass);
  soap::DoneRegistries();
  EXPECT_FALSE(soap::RegistriesExist());
  EXPECT_EQ(soap::RemClassRegistry().Classes().size(), 0u);  // a fresh one on demand
  // Reading RemClassRegistry above made a new registry; this call removes it so later tests start
  // without one.
  soap::DoneRegistries();
}

// A registration table makes the calls its records name, in table order, with
// their arguments as written: the same log as the calls made one by one.
TEST(RegistrationTable, MakesTheCallsItsRecordsName) {
  using Op = soap::RegistryOp;
  // The table passes the two trailing RegisterXSClass arguments as one number; the log comparison
  // below requires this one to act as the direct call's true and ocNoMultiRef, which Classes()[1]
  // checks again.
  const uint32_t scalar_no_multi_ref = 1u | (2u << 8);
  // Each record names the operation and type, then the texts in argument order, then an optional
  // number for the trailing numeric or option argument; the direct calls below mirror it record by
  // record.
  const soap::Registration table[] = {
      {Op::RegisterInterface, &kService, {"urn:ATMWebSvr", "utf-8", "Doc", "IServiçoExt"}},
      {Op::RegisterDefaultSOAPAction, &kService, {"urn:ATMWebSvr#%operationName%"}},
      {Op::RegisterInvokeOptions, &kService, {}, 1},
      {Op::RegisterMethodInfo, &kService, {"execute", "Executar", "[ReturnName=\"return\"]"}, 9},
      {Op::RegisterParamInfo,
       &kService,
       {"execute", "arg0", "Argumento", "[Namespace=\"urn:x\"]"},
       8},
      {Op::RegisterXSClass, &kRecord, {"urn:a", "Pedido5", "Pedido"}, 0},
      {Op::RegisterExternalPropName, &kRecord, {"Itens", "[ArrayItemName=\"Não\"]"}},
      {Op::RegisterXSClass, &kOther, {"urn:a", "", ""}, scalar_no_multi_ref},
      {Op::RegisterXSInfo, &kArray, {"urn:a", "ArrayOfPedido2", "ArrayOfPedido"}},
  };
  soap::RegistryLog direct_log;
  soap::TInvokableClassRegistry invokable(&direct_log);
  // Both registries share direct_log, so it holds the calls in the same order as the table.
  soap::TRemotableTypeRegistry remotable(&direct_log);
  invokable.RegisterInterface(kService, "urn:ATMWebSvr", "utf-8", "Doc", "IServiçoExt");
  invokable.RegisterDefaultSOAPAction(kService, "urn:ATMWebSvr#%operationName%");
  invokable.RegisterInvokeOptions(kService, soap::TIntfInvokeOption::ioDocument);
  invokable.RegisterMethodInfo(kService, "execute", "Executar", "[ReturnName=\"return\"]", 9);
  invokable.RegisterParamInfo(kService, "execute", "arg0", "Argumento", "[Namespace=\"urn:x\"]", 8);
  remotable.RegisterXSClass(kRecord, "urn:a", "Pedido5", "Pedido");
  remotable.RegisterExternalPropName(kRecord, "Itens", "[ArrayItemName=\"Não\"]");
  remotable.RegisterXSClass(kOther, "urn:a", "", "", true, soap::TObjMultiOptions::ocNoMultiRef);
  remotable.RegisterXSInfo(kArray, "urn:a", "ArrayOfPedido2", "ArrayOfPedido");

  // Register writes to the process registries, so they are dropped first and the process log holds
  // the table's calls alone.
  soap::DoneRegistries();
  soap::Register(table);
  std::vector<std::string> expected, got;
  for (const auto& call : direct_log.Calls()) expected.push_back(call.ToString());
  for (const auto& call : soap::RegistryCallLog().Calls()) got.push_back(call.ToString());
  // Each entry's rendering must match: same operation, type, texts and numbers, in the same order.
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(soap::InvRegistry().IsDocumentStyle(kService));
  ASSERT_EQ(soap::RemClassRegistry().Classes().size(), 2u);
  EXPECT_TRUE(soap::RemClassRegistry().Classes()[1].is_scalar);
  EXPECT_EQ(soap::RemClassRegistry().Classes()[1].multi_ref, soap::TObjMultiOptions::ocNoMultiRef);
  EXPECT_EQ(soap::RemClassRegistry().ArrayItemName(kRecord, "Itens"), "Não");
  soap::DoneRegistries();

  soap::Register({});  // an empty table touches nothing
  // The empty table made no registries after the DoneRegistries above.
  EXPECT_FALSE(soap::RegistriesExist());
}

// The registries and the log keep their own copies: what a caller hands them
// may be gone right after the call.
TEST(Registries, KeepTheirOwnCopiesOfTheTextsTheyAreHanded) {
  soap::RegistryLog log;
  soap::TInvokableClassRegistry invokable(&log);
  soap::TRemotableTypeRegistry types(&log);
  // text appends 40 dots, and calling it again later rebuilds the expected values after the
  // originals are overwritten.
  auto text = [](const char* value) { return std::string(value) + std::string(40, '.'); };
  {
    std::string ns = text("urn:Serviço"), action = text("urn:x#%operationName%");
    std::string method = text("Enviar"), ret = "[ReturnName=\"" + text("Não") + "\"]";
    std::string param = text("arg"), attr = "[Namespace=\"" + text("urn:p") + "\"]";
    invokable.RegisterInterface(kService, ns, "utf-8");
    invokable.RegisterDefaultSOAPAction(kService, action);
    invokable.RegisterMethodInfo(kService, method, "", ret, 5);
    invokable.RegisterParamInfo(kService, method, param, "", attr, 4);
    std::string uri = text("urn:a"), name = text("Pedido"), item = "[ArrayItemName=\"Item\"]";
    types.RegisterXSClass(kRecord, uri, "", name);
    types.RegisterExternalPropName(kRecord, text("Itens"), item);
    types.RegisterXSInfo(kArray, uri, "", text("ArrayOfPedido"));
    // Every original is overwritten with '#' before it goes out of scope, so a registry or log
    // that had kept a view into one instead of a copy would read '#' below.
    for (std::string* s : {&ns, &action, &method, &ret, &param, &attr, &uri, &name, &item})
      s->assign(s->size(), '#');
  }
  const auto* entry = invokable.Find(kService);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->ns, text("urn:Serviço"));
  // The stored template keeps its padding after the placeholder, so the action ends in the 40
  // dots.
  EXPECT_EQ(invokable.SOAPAction(kService, "op"), "urn:x#op" + std::string(40, '.'));
  const auto* method = invokable.FindMethod(kService, text("Enviar"));
  ASSERT_NE(method, nullptr);
  EXPECT_EQ(method->return_name, text("Não"));
  const auto* param = invokable.FindParam(kService, text("Enviar"), text("arg"));
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param->ns, text("urn:p"));
  EXPECT_EQ(types.URIToClass(text("urn:a"), text("Pedido")), &kRecord);
  EXPECT_EQ(types.URIToInfo(text("urn:a"), text("ArrayOfPedido")), &kArray);
  EXPECT_EQ(types.ArrayItemName(kRecord, text("Itens")), "Item");
  EXPECT_EQ(types.Classes()[0].name, "Pedido5");  // the class's own name
  ASSERT_EQ(log.Size(), 7u);
  // RegisterInterface is logged with four texts; the two it was not handed appear as empty
  // strings.
  EXPECT_EQ(log.Calls()[0].texts, (std::vector<std::string>{text("urn:Serviço"), "utf-8", "", ""}));
  EXPECT_EQ(log.Calls()[5].texts,
            (std::vector<std::string>{text("Itens"), "[ArrayItemName=\"Item\"]"}));
}

TEST(Registries, InformationRegisteredAgainReplacesWhatItHad) {
  soap::TInvokableClassRegistry registry;
  registry.RegisterInterface(kService, "urn:x", "utf-8");
  registry.RegisterInterface(kStranger, "urn:y", "utf-8");
  registry.RegisterMethodInfo(kService, "Enviar", "", "[ReturnName=\"EnviarResult\"]", 5);
  registry.RegisterParamInfo(kService, "Enviar", "dados", "", "", 4);
  registry.RegisterParamInfo(kService, "Receber", "dados", "", "", 0);
  registry.RegisterParamInfo(kStranger, "Enviar", "dados", "", "", 8);
  // Back to the first interface, after another one was informed.
  registry.RegisterMethodInfo(kService, "Enviar", "", "[ReturnName=\"return\"]", 9);
  // A second RegisterParamInfo for the same method and parameter replaces the earlier entry.
  registry.RegisterParamInfo(kService, "Enviar", "dados", "", "[Namespace=\"urn:d\"]", 0);

  const auto* entry = registry.Find(kService);
  ASSERT_NE(entry, nullptr);
  // Registering Enviar twice left one method entry, holding the later values.
  ASSERT_EQ(entry->methods.size(), 1u);
  EXPECT_EQ(entry->methods[0].return_name, "return");
  EXPECT_EQ(entry->methods[0].xml_options, 9u);
  // Enviar/dados was replaced where it stood, first, and Receber/dados stays a separate entry;
  // kStranger's parameter belongs to its own interface.
  ASSERT_EQ(entry->params.size(), 2u);
  EXPECT_EQ(entry->params[0].method_name, "Enviar");
  EXPECT_EQ(entry->params[0].ns, "urn:d");
  EXPECT_EQ(registry.FindParam(kService, "Receber", "dados")->xml_options, 0u);
  EXPECT_EQ(registry.FindParam(kStranger, "Enviar", "dados")->xml_options, 8u);
  // A parameter is found by interface, method and name together, and one can be registered for a
  // method that has no method info.
  EXPECT_EQ(registry.FindParam(kService, "Receber", "outro"), nullptr);
  EXPECT_EQ(registry.FindMethod(kStranger, "Enviar"), nullptr);
}

// Lookups by name see every registration, made before or after an earlier
// lookup, and a class registered again is found under its new name only.
TEST(TypeRegistry, LookupsByNameFollowLaterRegistrations) {
  // Local types for this test only; kOtherArray has no link to an element type.
  const TypeInfo kThird{TypeKind::Class, "Pedido7", "U_Test"};
  const TypeInfo kOtherArray{TypeKind::Array, "ArrayOfPedido3", "U_Test"};
  soap::TRemotableTypeRegistry registry;
  registry.RegisterXSClass(kRecord, "urn:a", "Pedido5", "Pedido");
  EXPECT_EQ(registry.URIToClass("urn:a", "Pedido"), &kRecord);
  registry.RegisterXSClass(kOther, "urn:a", "Pedido6", "Pedido");
  registry.RegisterXSInfo(kArray, "urn:a", "ArrayOfPedido2", "ArrayOfPedido");
  EXPECT_EQ(registry.FindClasses("urn:a", "Pedido"),
            (std::vector<const TypeInfo*>{&kRecord, &kOther}));
  EXPECT_EQ(registry.URIToInfo("urn:a", "ArrayOfPedido"), &kArray);
  // A second type under the same namespace and XML name does not displace the first for URIToInfo.
  registry.RegisterXSInfo(kOtherArray, "urn:a", "ArrayOfPedido3", "ArrayOfPedido");
  EXPECT_EQ(registry.URIToInfo("urn:a", "ArrayOfPedido"), &kArray);  // the first stays
  // Registered again, the first class goes behind the others of its new name.
  registry.RegisterXSClass(kThird, "urn:b", "Pedido7", "Outro");
  // Moving kRecord to urn:b and Outro removes it from urn:a and Pedido and puts it after kThird.
  registry.RegisterXSClass(kRecord, "urn:b", "Pedido5", "Outro");
  EXPECT_EQ(registry.FindClasses("urn:a", "Pedido"), (std::vector<const TypeInfo*>{&kOther}));
  EXPECT_EQ(registry.FindClasses("urn:b", "Outro"),
            (std::vector<const TypeInfo*>{&kThird, &kRecord}));
  // With an empty XML name kArray moves to its own name in urn:b, so urn:a and ArrayOfPedido now
  // finds kOtherArray.
  registry.RegisterXSInfo(kArray, "urn:b", "ArrayOfPedido2", "");
  EXPECT_EQ(registry.URIToInfo("urn:a", "ArrayOfPedido"), &kOtherArray);
  EXPECT_EQ(registry.URIToInfo("urn:b", "ArrayOfPedido2"), &kArray);
}

TEST(TextPool, ViewsStayValidAcrossBlocks) {
  soap::TextPool pool;
  std::vector<std::pair<std::string, std::string_view>> kept;
  // Three thousand texts of different lengths make the pool grow past its first block; every view
  // is checked only after all Keeps, so earlier ones must not have moved.
  for (int i = 0; i < 3000; ++i) {
    std::string text = "Sanitário " + std::to_string(i) + std::string(i % 37, 'x');
    kept.emplace_back(text, pool.Keep(text));
  }
  // One 100000-byte text, kept whole in a single view.
  const std::string huge(100000, 'h');
  const std::string_view big = pool.Keep(huge);
  // Keeping an empty text gives an empty view.
  EXPECT_EQ(pool.Keep(""), std::string_view());
  for (const auto& [text, view] : kept) ASSERT_EQ(view, text);
  EXPECT_EQ(big, huge);
}

// ---- TRemotable

struct Node : soap::TRemotable {
  static const TypeInfo& TypeInfoOfClass() {
    static const TypeInfo info{TypeKind::Class, "Node", "U_Test"};
    return info;
  }
  // The virtual accessor returns the same function-local TypeInfo as the static one, so each class
  // has one TypeInfo object.
  const TypeInfo& ClassTypeInfo() const override { return TypeInfoOfClass(); }
};

struct Leaf : soap::TRemotable {
  static const TypeInfo& TypeInfoOfClass() {
    static const TypeInfo info{TypeKind::Class, "Leaf", "U_Test"};
    return info;
  }
  const TypeInfo& ClassTypeInfo() const override { return TypeInfoOfClass(); }
};

// Release hook: context is the vector given to SetReleaseHook, and each released object's address
// is appended to it.
void Record(const soap::TRemotable* object, void* context) {
  static_cast<std::vector<uintptr_t>*>(context)->push_back(reinterpret_cast<uintptr_t>(object));
}

// Addresses are taken before release, since the releasing calls reset the pointers.
uintptr_t AddressOf(const void* object) { return reinterpret_cast<uintptr_t>(object); }

TEST(Remotable, ReleaseStepsFreeInAscendingOrderAndSkipNullSlots) {
  std::vector<uintptr_t> released;
  // The hook is removed again before the check, so no other test records into this vector.
  soap::SetReleaseHook(&Record, &released);
  std::vector<std::unique_ptr<Node>> items;
  items.push_back(std::make_unique<Node>());
  items.push_back(nullptr);
  items.push_back(std::make_unique<Node>());
  // Expected order: ascending index, with the null slot skipped.
  const std::vector<uintptr_t> expected{AddressOf(items[0].get()), AddressOf(items[2].get())};
  soap::ReleaseItems(items);
  // ReleaseItems also empties the vector.
  EXPECT_TRUE(items.empty());
  auto single = std::make_unique<Node>();
  const uintptr_t address = AddressOf(single.get());
  soap::ReleaseObject(single);
  // ReleaseObject leaves the pointer null.
  EXPECT_EQ(single, nullptr);
  soap::SetReleaseHook(nullptr, nullptr);
  EXPECT_EQ(released, (std::vector<uintptr_t>{expected[0], expected[1], address}));
}

TEST(Remotable, TypeErasedStoresRefuseObjectsOfAnotherClass) {
  auto node = soap::DowncastOwned<Node>(std::make_unique<Node>());
  EXPECT_NE(node, nullptr);
  // A null pointer passes through as null without a check.
  EXPECT_EQ(soap::DowncastOwned<Node>(nullptr), nullptr);
  // An object of another class is refused with ERemotableError.
  EXPECT_THROW(soap::DowncastOwned<Node>(std::make_unique<Leaf>()), soap::ERemotableError);

  std::vector<std::unique_ptr<soap::TRemotable>> mixed;
  mixed.push_back(std::make_unique<Node>());
  mixed.push_back(std::make_unique<Leaf>());
  // One item of another class makes the whole vector refused.
  EXPECT_THROW(soap::DowncastItems<Node>(std::move(mixed)), soap::ERemotableError);
}

}  // namespace
