// The freight platform's cargo, MDF-e, NF-e and CT-e contracts as the library's load
// sequence registers them: the census of their registrations, the order rules,
// the copies of the shared records and what their records release.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "contracts/freight/WSCTe.h"
#include "contracts/freight/WSCargas.h"
#include "contracts/freight/WSMDFe.h"
#include "contracts/services/WSNFe.h"
#include "core/module_table.h"
#include "generic.h"
#include "modules.h"
#include "soap/listing.h"
#include "soap/registry.h"

namespace {

using contract_tests::ReleaseRecorder;
using soap::RegistryOp;

// The four freight units loaded by this fixture. Tests that loop over this set visit the units in
// the set's sorted order, not in load order.
const std::set<std::string> kFreightUnits{"WSCargas", "WSNFe", "WSCTe", "WSMDFe"};

// Maps a unit name to its generated type list. Any name other than the first three falls through
// to the MDF-e list rather than failing.
std::span<const soap::TypeInfo* const> TypesOf(const std::string& unit) {
  if (unit == "WSNFe") return contracts::WSNFe::Types();
  if (unit == "WSCTe") return contracts::WSCTe::Types();
  if (unit == "WSCargas") return contracts::WSCargas::Types();
  return contracts::WSMDFe::Types();
}

// Each test loads exactly the four freight units through ContractModules, and the registrations
// below are checked against that load.
class Freight : public ::testing::Test {
  contract_tests::ContractModules modules_{kFreightUnits};
};

// The registry calls and listing lines of one unit.
std::map<RegistryOp, int> CallsOf(const std::string& unit) {
  // Calls without type info are skipped; only calls whose type belongs to the given unit are
  // counted.
  std::map<RegistryOp, int> calls;
  for (const auto& call : soap::RegistryCallLog().Calls()) {
    if (call.info && call.info->unit == unit) ++calls[call.op];
  }
  return calls;
}

std::map<std::string, int> LinesOf(const std::string& unit) {
  std::map<std::string, int> kinds;
  // The listing gives one line for each registration, tagged with a kind label, and this counts
  // those labels for a single unit.
  for (const auto& line : soap::ListRegistrations(soap::InvRegistry(), soap::RemClassRegistry())) {
    if (line.unit == unit) ++kinds[line.kind];
  }
  return kinds;
}

TEST_F(Freight, CensusOfTheRegistrations) {
  using enum RegistryOp;
  // For each unit, the listing's "class" and "itemname" counts equal the RegisterXSClass and
  // RegisterExternalPropName calls, while the xsinfo calls split into "array" and "enumeration"
  // lines; for WSMDFe, 17 + 32 = 49.
  struct Case {
    std::string unit;
    std::map<RegistryOp, int> calls;
    std::map<std::string, int> lines;
  } cases[] = {
      {"WSMDFe",
       {{RegisterInterface, 1},
        {RegisterDefaultSOAPAction, 1},
        {RegisterInvokeOptions, 1},
        {RegisterMethodInfo, 11},
        {RegisterParamInfo, 28},
        {RegisterXSClass, 94},
        {RegisterXSInfo, 49},
        {RegisterExternalPropName, 21}},
       {{"interface", 1},
        {"method", 11},
        {"param", 28},
        {"class", 94},
        {"array", 17},
        {"enumeration", 32},
        {"itemname", 21}}},
      {"WSNFe",
       {{RegisterInterface, 1},
        {RegisterDefaultSOAPAction, 1},
        {RegisterInvokeOptions, 1},
        {RegisterMethodInfo, 34},
        {RegisterParamInfo, 82},
        {RegisterXSClass, 174},
        {RegisterXSInfo, 80},
        {RegisterExternalPropName, 32}},
       {{"interface", 1},
        {"method", 34},
        {"param", 82},
        {"class", 174},
        {"array", 30},
        {"enumeration", 50},
        {"itemname", 32}}},
      {"WSCTe",
       {{RegisterInterface, 1},
        {RegisterDefaultSOAPAction, 1},
        {RegisterInvokeOptions, 1},
        {RegisterMethodInfo, 42},
        {RegisterParamInfo, 110},
        {RegisterXSClass, 238},
        {RegisterXSInfo, 111},
        {RegisterExternalPropName, 53}},
       {{"interface", 1},
        {"method", 42},
        {"param", 110},
        {"class", 238},
        {"array", 49},
        {"enumeration", 62},
        {"itemname", 53}}},
      {"WSCargas",
       {{RegisterInterface, 1},
        {RegisterDefaultSOAPAction, 1},
        {RegisterInvokeOptions, 1},
        {RegisterMethodInfo, 101},
        {RegisterParamInfo, 187},
        {RegisterXSClass, 468},
        {RegisterXSInfo, 180},
        {RegisterExternalPropName, 117}},
       {{"interface", 1},
        {"method", 101},
        {"param", 187},
        {"class", 468},
        {"array", 89},
        {"enumeration", 91},
        {"itemname", 117}}},
  };
  // SCOPED_TRACE tags every failure inside the loop with the unit being checked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(CallsOf(c.unit), c.calls);
    EXPECT_EQ(LinesOf(c.unit), c.lines);
  }
  // For WSMDFe, the invokable calls are 1 + 1 + 1 + 11 + 28 = 42 and the type calls 94 + 49 + 21 =
  // 164. WSNFe is not in this table.
  const struct {
    std::string unit;
    int invokable, types;
  } totals[] = {{"WSMDFe", 42, 164}, {"WSCTe", 155, 402}, {"WSCargas", 291, 765}};
  for (const auto& total : totals) {
    int invokable = 0, types = 0;
    for (const auto& [op, n] : CallsOf(total.unit)) {
      (op <= RegisterParamInfo ? invokable : types) += n;
    }
    EXPECT_EQ(invokable, total.invokable) << total.unit;
    EXPECT_EQ(types, total.types) << total.unit;
  }
}

// Classes, arrays and enumerations, and item names of each registration step.
struct Step {
  // Registrations of classes and of xsinfo types within one step, and the item names made while
  // that step was open.
  int classes = 0, infos = 0, item_names = 0;
  bool operator==(const Step&) const = default;
};

// The unit's class and xsinfo registrations are cut into consecutive steps whose sizes come from
// sizes. If the registrations outrun the sizes, the result is empty and the comparison fails.
std::vector<Step> StepsOf(const std::string& unit, std::span<const size_t> sizes) {
  std::vector<Step> steps;
  size_t step = 0, left = 0;
  for (const auto& call : soap::RegistryCallLog().Calls()) {
    if (call.info->unit != unit) continue;
    if (call.op == RegistryOp::RegisterXSClass || call.op == RegistryOp::RegisterXSInfo) {
      // When the current step's quota is used up, the next registration opens a new step with the
      // next size.
      if (left == 0) {
        if (step == sizes.size()) return {};
        left = sizes[step++];
        steps.emplace_back();
      }
      --left;
      ++(call.op == RegistryOp::RegisterXSClass ? steps.back().classes : steps.back().infos);
    } else if (call.op == RegistryOp::RegisterExternalPropName) {
      // An item name is counted in the step that is open at the time, which is its class's step
      // because item names follow their class.
      ++steps.back().item_names;
    }
  }
  return steps;
}

TEST_F(Freight, TheNFeAndCTeContractsRegisterTheirTypesInSteps) {
  // The three NF-e steps hold 100, 100 and 54 registrations. Their sums of 174 classes, 80 xsinfo
  // types and 32 item names match the WSNFe census.
  EXPECT_EQ(StepsOf("WSNFe", contracts::WSNFe::TypeSteps()),
            (std::vector<Step>{{61, 39, 7}, {67, 33, 6}, {46, 8, 19}}));
  // The CT-e steps hold 100, 100, 100 and 49 registrations, adding up to the census's 238 classes,
  // 111 xsinfo types and 53 item names.
  EXPECT_EQ(StepsOf("WSCTe", contracts::WSCTe::TypeSteps()),
            (std::vector<Step>{{43, 57, 8}, {68, 32, 9}, {81, 19, 27}, {46, 3, 9}}));
}

// Each type once; a data class before its element class; the item names of a
// data class right after it.
TEST_F(Freight, RegistrationKeepsTheOrderRules) {
  for (const std::string& unit : kFreightUnits) {
    SCOPED_TRACE(unit);
    // insert().second is false on a second registration of the same type, so any duplicate fails
    // here.
    std::set<const soap::TypeInfo*> registered;
    const soap::TypeInfo* last_class = nullptr;
    for (const auto& call : soap::RegistryCallLog().Calls()) {
      if (call.info->unit != unit) continue;
      switch (call.op) {
        case RegistryOp::RegisterXSClass:
        case RegistryOp::RegisterXSInfo:
          EXPECT_TRUE(registered.insert(call.info).second) << call.ToString();
          // An element class must find its parent already registered; that is the "data class
          // first" rule.
          if (call.info->parent) {
            EXPECT_TRUE(registered.count(call.info->parent)) << call.ToString();
          }
          // Any xsinfo registration clears last_class, so an item name that follows an array or
          // enumeration rather than a class fails.
          last_class = call.op == RegistryOp::RegisterXSClass ? call.info : nullptr;
          break;
        case RegistryOp::RegisterExternalPropName:
          EXPECT_EQ(call.info, last_class) << call.ToString();
          break;
        default:
          break;
      }
    }
    // The count of distinct registered types must equal the unit's type list, which ties every
    // listed type to exactly one registration.
    EXPECT_EQ(registered.size(), TypesOf(unit).size());
  }
}

TEST_F(Freight, EveryClassFollowsTheFrame) {
  const auto& registry = soap::RemClassRegistry();
  int checked = 0;
  for (const auto& entry : registry.Classes()) {
    // The class registry holds classes of all loaded units; only the four freight units are
    // checked.
    if (!kFreightUnits.count(std::string(entry.cls->unit))) continue;
    contract_tests::CheckClass(*entry.cls);
    contract_tests::CheckRegisteredClass(registry, entry);
    ++checked;
  }
  // 94 + 174 + 238 + 468 = 974, the sum of the four units' RegisterXSClass counts, so every
  // registered freight class was checked.
  EXPECT_EQ(checked, 94 + 174 + 238 + 468);
}

// The namespace and XML name a contract's type is registered under.
std::string XmlKey(const soap::TypeInfo& type) {
  // A scalar is keyed by its own name. A class or xsinfo type is keyed as {uri}name, or marked
  // "unregistered" when the lookup fails, so unregistered types never match a registered key.
  if (type.kind == soap::TypeKind::Scalar) return std::string(type.name);
  std::string uri, name;
  const auto& registry = soap::RemClassRegistry();
  // Classes are looked up with ClassToURI, and arrays and enumerations with InfoToURI.
  const bool known = type.kind == soap::TypeKind::Class ? registry.ClassToURI(type, uri, name)
                                                        : registry.InfoToURI(type, uri, name);
  return known ? "{" + uri + "}" + name : "unregistered " + std::string(type.name);
}

// Every data class and xsinfo type of a unit by namespace and XML name.
std::map<std::string, const soap::TypeInfo*> DeclaredTypes(
    std::span<const soap::TypeInfo* const> types) {
  std::map<std::string, const soap::TypeInfo*> declared;
  for (const soap::TypeInfo* type : types) {
    // Element classes are left out. Two types with the same key would keep only the later one.
    if (!type->parent) declared[XmlKey(*type)] = type;
  }
  return declared;
}

// The description of a type as the wire sees it, with the contract's class
// names replaced by the XML types they stand for.
std::string WireForm(const soap::TypeInfo& type) {
  // The form starts with the numeric type kind, so an enumeration and a class under the same key
  // never compare equal.
  std::string out = std::to_string(static_cast<int>(type.kind));
  for (const soap::PropInfo& prop : type.props) {
    // Each member adds its name, kind, the XML key of its type, its flags and its item name.
    // Member types go through XmlKey, so contract-specific class numbering such as Empresa3 or
    // Empresa4 does not show.
    out += "|" + std::string(prop.name) + " " + soap::MemberKindName(prop.kind) + " " +
           XmlKey(*prop.type) + " " + std::to_string(prop.flags) + " " +
           soap::RemClassRegistry().ArrayItemName(type, prop.name);
  }
  // Arrays add their item type's key, and enumerations add their value names in ordinal order.
  if (type.item) out += "|items " + XmlKey(*type.item);
  for (std::string_view value : type.values) out += "|" + std::string(value);
  return out;
}

TEST_F(Freight, TypesTwoContractsCarryAreAlikeOnTheWire) {
  const auto mdfe = DeclaredTypes(contracts::WSMDFe::Types());
  const auto nfe = DeclaredTypes(contracts::WSNFe::Types());
  const auto cte = DeclaredTypes(contracts::WSCTe::Types());
  const auto cargas = DeclaredTypes(contracts::WSCargas::Types());
  const struct {
    const std::map<std::string, const soap::TypeInfo*>& one;
    const std::map<std::string, const soap::TypeInfo*>& other;
    int at_least;
  } pairs[] = {{mdfe, nfe, 60},    {cte, mdfe, 60},    {cte, nfe, 50},
               {cargas, cte, 100}, {cargas, nfe, 100}, {cargas, mdfe, 60}};
  for (const auto& pair : pairs) {
    int shared = 0;
    for (const auto& [key, type] : pair.one) {
      const auto other = pair.other.find(key);
      if (other == pair.other.end()) continue;
      ++shared;
      // A type with the same key in both contracts must describe the same members, flags, item
      // names and values on the wire.
      EXPECT_EQ(WireForm(*type), WireForm(*other->second)) << key;
      EXPECT_NE(type, other->second) << "each contract has its own copy";
    }
    EXPECT_GE(shared, pair.at_least);
  }
  // The class names differ where the contracts say so.
  const std::string root =
      "{http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor}Empresa";
  const std::string pessoas =
      "{http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas}Empresa";
  EXPECT_EQ(mdfe.at(root)->name, "Empresa3");
  EXPECT_EQ(mdfe.at(pessoas)->name, "Empresa4");
  EXPECT_EQ(nfe.at(root)->name, "Empresa4");
  EXPECT_EQ(nfe.at(pessoas)->name, "Empresa3");
}

// What the interface reaches through parameters, results, elements and items.
void Reach(const soap::TypeInfo* type, std::set<const soap::TypeInfo*>& reached) {
  // Recursion stops at null, at types with no unit (built-in scalars) and at types already
  // reached, so self-referencing records terminate.
  if (!type || type->unit.empty() || !reached.insert(type).second) return;
  for (const soap::PropInfo& prop : type->props) Reach(prop.type, reached);
  // Array types lead on to their item type, which is how records reached only through arrays are
  // included.
  Reach(type->item, reached);
}

TEST_F(Freight, EachContractCarriesExactlyWhatItsInterfaceReaches) {
  struct Case {
    const soap::TypeInfo& interface;
    std::span<const soap::TypeInfo* const> types;
  } cases[] = {{contracts::WSMDFe::info::IMDFe, contracts::WSMDFe::Types()},
               {contracts::WSNFe::info::INFe, contracts::WSNFe::Types()},
               {contracts::WSCTe::info::ICTe, contracts::WSCTe::Types()},
               {contracts::WSCargas::info::ICargas, contracts::WSCargas::Types()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.interface.name));
    std::set<const soap::TypeInfo*> reached, declared;
    for (const soap::MethodDesc& method : c.interface.methods) {
      for (const soap::ParamDesc& param : method.params) Reach(param.type, reached);
      Reach(method.result, reached);
    }
    for (const soap::TypeInfo* type : c.types) {
      // Only data classes and xsinfo types are declared. Equality means the contract carries
      // nothing its interface cannot reach and lacks nothing it can.
      if (!type->parent) declared.insert(type);
    }
    EXPECT_EQ(reached, declared);
  }
}

TEST_F(Freight, ParameterInformationByKind) {
  const auto& invokable = soap::InvRegistry();
  const std::string dc = "http://schemas.datacontract.org/2004/07/";
  struct Case {
    const soap::TypeInfo& interface;
    const char* operation;
    const char* param;
    bool registered;
    std::string attribute;
    // When registered is false, FindParam must return null for that parameter; otherwise its
    // attribute text and xml_options must match exactly, with an empty attribute where none is
    // registered.
    uint32_t flags;
  } cases[] = {
      {contracts::WSMDFe::info::IMDFe, "BuscarMDFesPorPeriodo", "dataInicial", true, "", 4},
      {contracts::WSMDFe::info::IMDFe, "BuscarMDFes", "tipoDocumentoRetorno", true,
       "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.Embarcador.Enumeradores\"]", 0},
      {contracts::WSMDFe::info::IMDFe, "BuscarMDFes", "inicio", false, "", 0},
      {contracts::WSMDFe::info::IMDFe, "AtualizarSituacaoMDFeAquaviario", "dataEvento", false, "",
       0},
      {contracts::WSMDFe::info::IMDFe, "EnviarArquivoXMLMDFe", "arquivo", true,
       "[Namespace=\"http://schemas.microsoft.com/Message\"]", 0},
      {contracts::WSMDFe::info::IMDFe, "SolicitarEmissaoMDFe", "mdfeManual", true,
       "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.WebService.MDFe\"]", 4},
      {contracts::WSMDFe::info::IMDFe, "SolicitarEmissaoMDFe", "SolicitarEmissaoMDFeResult", true,
       "[Namespace=\"" + dc + "RUR.WebService\"]", 4},
      {contracts::WSNFe::info::INFe, "EnviarImagemCanhoto", "dataEntregaNotaCliente", true, "", 4},
      {contracts::WSNFe::info::INFe, "EnvioNFeColeta", "taraContainer", false, "", 0},
      {contracts::WSNFe::info::INFe, "EnvioNFeColeta", "listaLacres", true,
       "[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", "
       "ArrayItemName=\"string\"]",
       4},
      {contracts::WSNFe::info::INFe, "VincularNotaFiscal", "listaNotasFiscaisChaves", true,
       "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.Embarcador.NFe\", " +
           "ArrayItemName=\"NotaFiscalChave\"]",
       4},
      {contracts::WSNFe::info::INFe, "RemoverNotaFiscal", "notaFiscal", true,
       "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.WebService.Carga\"]", 4},
      {contracts::WSNFe::info::INFe, "EnviarXMLNotaFiscal", "arquivo", true,
       "[Namespace=\"http://schemas.microsoft.com/Message\"]", 0},
      {contracts::WSCTe::info::ICTe, "AnularCTe", "valorCTeSustituicao", false, "", 0},
      {contracts::WSCTe::info::ICTe, "AnularCTe", "observacaoCTeSustituicao", true, "", 4},
      {contracts::WSCTe::info::ICTe, "QuitarTituloCTe", "codigoTitulo", false, "", 0},
      {contracts::WSCTe::info::ICTe, "BuscarCTes", "protocolo", true,
       "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.WebService.Carga\"]", 4},
      {contracts::WSCTe::info::ICTe, "BuscarCTes", "tipoDocumentoRetorno", true,
       "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.Embarcador.Enumeradores\"]", 0},
      {contracts::WSCTe::info::ICTe, "EnviarArquivoXMLCTe", "arquivo", true,
       "[Namespace=\"http://schemas.microsoft.com/Message\"]", 0},
      {contracts::WSCTe::info::ICTe, "VerificarSituacaoCTe", "chavesCTe", true,
       "[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", "
       "ArrayItemName=\"string\"]",
       4},
      {contracts::WSCTe::info::ICTe, "IntegrarDadosCTesAnteriores", "Ctes", true,
       "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.Embarcador.CTe\", ArrayItemName=\"CTe\"]", 4},
      {contracts::WSCTe::info::ICTe, "IntegrarCTesAnteriores", "TokensXMLCtes", true,
       "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.Embarcador.CTe\", " +
           "ArrayItemName=\"TokenCte\"]",
       4},
      {contracts::WSCTe::info::ICTe, "IntegrarDadosCTeAnteriores", "dadosCtes", true,
       "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.WebService.CTe\"]", 4},
      {contracts::WSCTe::info::ICTe, "RetornarIntegracaoPagamento", "retornoIntegracaoPagamento",
       true, "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.Embarcador.Escrituracao\"]", 4},
      {contracts::WSCTe::info::ICTe, "EnviarCTe", "EnviarCTeResult", true,
       "[Namespace=\"" + dc + "RUR.WebService\"]", 4},
      {contracts::WSCargas::info::ICargas, "BuscarCargasPorTransportadorV2",
       "naoRetornarCargasComplementares", true, "", 4},
      {contracts::WSCargas::info::ICargas, "InformarSeparacaoMercadoria",
       "separacaoMercadoriaConfirmada", false, "", 0},
      {contracts::WSCargas::info::ICargas, "AtualizarFaixaTemperatura", "faixaFinal", true, "", 4},
      {contracts::WSCargas::info::ICargas, "CriarFaixaTemperatura", "faixaFinal", false, "", 0},
      {contracts::WSCargas::info::ICargas, "AverbarCarga", "novoValorMercadoria", false, "", 0},
      {contracts::WSCargas::info::ICargas, "AverbarCarga", "forma", true,
       "[Namespace=\"" + dc + "Dominio.Enumeradores\"]", 0},
      {contracts::WSCargas::info::ICargas, "AverbarCarga", "numeroOrgemServico", true, "", 4},
      {contracts::WSCargas::info::ICargas, "AgruparCargas", "ProtocoloCargas", true,
       "[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", "
       "ArrayItemName=\"int\"]",
       4},
      {contracts::WSCargas::info::ICargas, "AtualizarPLPeObejtoPostalCorreios", "postagensCorreios",
       true,
       "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.WebService.Carga\", " +
           "ArrayItemName=\"PostagemCorreios\"]",
       4},
      {contracts::WSCargas::info::ICargas, "GerarEncaixeRetira", "carregamentoIntegracao", true,
       "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira\"]", 4},
      {contracts::WSCargas::info::ICargas, "BuscarDocumentacao", "protocolo", true,
       "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.Embarcador.Documentos\"]", 4},
      {contracts::WSCargas::info::ICargas, "EncerrarCarga", "ObservacaoEncerramento", true, "", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + "." + c.param);
    const auto* param = invokable.FindParam(c.interface, c.operation, c.param);
    // Presence is asserted first; a mismatch ends this test before the fields are read.
    ASSERT_EQ(param != nullptr, c.registered);
    // Parameters with no registered information have no attribute or flags to compare.
    if (!param) continue;
    EXPECT_EQ(param->attribute, c.attribute);
    EXPECT_EQ(param->xml_options, c.flags);
  }
  const auto* method = invokable.FindMethod(contracts::WSNFe::info::INFe, "EnvioNFeColeta");
  ASSERT_NE(method, nullptr);
  // The method's return element is named through the return attribute, and the method has its own
  // xml_options, separate from its parameters'.
  EXPECT_EQ(method->return_attribute, "[ReturnName=\"EnvioNFeColetaResult\"]");
  EXPECT_EQ(method->xml_options, 5u);
  EXPECT_EQ(invokable.SOAPAction(contracts::WSMDFe::info::IMDFe, "BuscarMDFes"),
            "http://tempuri.org/IMDFe/BuscarMDFes");
  EXPECT_EQ(invokable.SOAPAction(contracts::WSNFe::info::INFe, "EnvioNFeColeta"),
            "http://tempuri.org/INFe/EnvioNFeColeta");
  EXPECT_EQ(invokable.SOAPAction(contracts::WSCTe::info::ICTe, "AnularCTe"),
            "http://tempuri.org/ICTe/AnularCTe");
  // The three interfaces are pairwise distinct by GUID.
  EXPECT_NE(contracts::WSMDFe::info::IMDFe.guid, contracts::WSNFe::info::INFe.guid);
  EXPECT_NE(contracts::WSCTe::info::ICTe.guid, contracts::WSNFe::info::INFe.guid);
  EXPECT_NE(contracts::WSCTe::info::ICTe.guid, contracts::WSMDFe::info::IMDFe.guid);
  EXPECT_EQ(invokable.SOAPAction(contracts::WSCargas::info::ICargas, "AgruparCargas"),
            "http://tempuri.org/ICargas/AgruparCargas");
}

// The element statistics of the two largest records.
TEST_F(Freight, StatisticsOfTheOrderAndTheInvoice) {
  // Record arrays get their own label; every other member is counted under its kind name.
  auto kinds = [](const soap::TypeInfo& type) {
    std::map<std::string, int> count;
    for (const soap::PropInfo& prop : type.props) {
      ++count[prop.IsRecordArray() ? "record array" : soap::MemberKindName(prop.kind)];
    }
    return count;
  };
  const auto& pedido = contracts::WSNFe::info::Pedido2;
  // 20 + 16 + 8 + 7 + 7 + 25 + 5 = 88, so the checked kinds account for every member of Pedido2.
  EXPECT_EQ(pedido.props.size(), 88u);
  auto stats = kinds(pedido);
  EXPECT_EQ(stats["string"], 20);
  EXPECT_EQ(stats["Boolean"], 16);
  EXPECT_EQ(stats["Integer"], 8);
  EXPECT_EQ(stats["TXSDecimal"], 7);
  EXPECT_EQ(stats["enumeration"], 7);
  EXPECT_EQ(stats["data class"], 25);
  // The two array labels are summed because only their total of 5 is fixed here.
  EXPECT_EQ(stats["record array"] + stats["array"], 5);

  const auto& nota = contracts::WSNFe::info::NotaFiscal4;
  // NotaFiscal4 has 90 members; only three of its kinds are pinned.
  EXPECT_EQ(nota.props.size(), 90u);
  stats = kinds(nota);
  EXPECT_EQ(stats["TXSDecimal"], 29);
  EXPECT_EQ(stats["data class"], 10);
  EXPECT_EQ(stats["record array"], 3);
}

TEST_F(Freight, ElementNamesKeepTheirSpellingAndPlace) {
  const auto& motorista = contracts::WSMDFe::info::Motorista2;
  ASSERT_EQ(motorista.props.size(), 30u);
  EXPECT_EQ(motorista.props.back().name, "tipoMotorista");
  EXPECT_EQ(contracts::WSMDFe::info::ProtocoloMDFeManual2.props[0].name, "protocoloMDFeManual");
  EXPECT_EQ(contracts::WSNFe::info::Protocolos4.props[4].name, "protocoloIntegracaoCarga");
  // Declared nillable element by element, whatever the member type.
  auto flags = [](const soap::TypeInfo& type, std::string_view element) {
    for (const soap::PropInfo& prop : type.props) {
      if (prop.name == element) return prop.flags;
    }
    return ~0u;
  };
  // Flags are set element by element: within Motorista2, Ativo has 5 and Codigo has 1.
  EXPECT_EQ(flags(motorista, "Ativo"), 5u);
  EXPECT_EQ(flags(motorista, "Codigo"), 1u);
  EXPECT_EQ(flags(contracts::WSNFe::info::Pedido2, "ExecaoCap"), 5u);
  EXPECT_EQ(flags(contracts::WSNFe::info::Pedido2, "TipoRateio"), 1u);
  EXPECT_EQ(flags(contracts::WSNFe::info::NotaFiscal4, "ClassificacaoNFe"), 5u);
  EXPECT_EQ(flags(contracts::WSNFe::info::Produto2, "Imuno"), 5u);
  EXPECT_EQ(flags(contracts::WSMDFe::info::Porto2, "DiasAntesDoPodParaEnvioDaDocumentacao"), 5u);
  // The Objeto element differs between the Retorno classes: 1 for the boolean, status and int
  // forms, and 5 for the string form.
  EXPECT_EQ(flags(contracts::WSMDFe::info::RetornoOfboolean2, "Objeto"), 1u);
  EXPECT_EQ(flags(contracts::WSMDFe::info::RetornoOfStatusMDFeCgwIm_SdB2, "Objeto"), 1u);
  EXPECT_EQ(flags(contracts::WSMDFe::info::RetornoOfstring2, "Objeto"), 5u);
  EXPECT_EQ(flags(contracts::WSNFe::info::RetornoOfint2, "Objeto"), 1u);
}

// Builds a record, returns the addresses its destructor must free, in order.
using Build = std::function<std::vector<const void*>(std::unique_ptr<soap::TRemotable>&)>;

TEST_F(Freight, RecordsReleaseWhatTheyOwnInOrder) {
  struct Case {
    const char* what;
    Build build;
  };
  const Case cases[] = {
      {"MDFeManual: two codes, a voucher with its value, a driver, then the vehicle",
       [](std::unique_ptr<soap::TRemotable>& root) {
         using namespace contracts::WSMDFe;
         std::vector<const void*> order;
         // Arrays are released in the record's declaration order (CIOT, vouchers, drivers),
         // whatever order the setters run in, and then the single vehicle.
         auto manual = std::make_unique<MDFeManual2>();
         ArrayOfCIOT ciot;
         ciot.push_back(std::make_unique<CIOT2>());
         // An element-class item fits in the array and is released like a data-class item.
         ciot.push_back(std::make_unique<CIOT>());
         order = {ciot[0].get(), ciot[1].get()};
         ArrayOfValePedagio vales;
         vales.push_back(std::make_unique<ValePedagio2>());
         // Each voucher releases its decimal value before itself.
         vales[0]->SetValorValePedagio(std::make_unique<soap::TXSDecimal>("12.50"));
         order.push_back(vales[0]->ValorValePedagio());
         order.push_back(vales[0].get());
         ArrayOfMotorista motoristas;
         motoristas.push_back(std::make_unique<Motorista2>());
         order.push_back(motoristas[0].get());
         manual->SetVeiculo(std::make_unique<Veiculo2>());
         order.push_back(manual->Veiculo());
         manual->SetMotoristas(std::move(motoristas));
         manual->SetListaValePedagio(std::move(vales));
         manual->SetListaCIOT(std::move(ciot));
         // An int array owns no objects and adds nothing.
         manual->SetProtocolosDasCargas({1, 2});
         root = std::move(manual);
         return order;
       }},
      {"Veiculo: two trailers, the first with its own",
       [](std::unique_ptr<soap::TRemotable>& root) {
         using namespace contracts::WSMDFe;
         // Release is depth-first: the inner trailer goes before the trailer that holds it, and
         // the trailers go in slot order.
         auto veiculo = std::make_unique<Veiculo2>();
         ArrayOfVeiculo inner;
         inner.push_back(std::make_unique<Veiculo2>());
         std::vector<const void*> order{inner[0].get()};
         ArrayOfVeiculo reboques;
         reboques.push_back(std::make_unique<Veiculo2>());
         reboques[0]->SetReboques(std::move(inner));
         reboques.push_back(std::make_unique<Veiculo>());
         order.push_back(reboques[0].get());
         order.push_back(reboques[1].get());
         veiculo->SetReboques(std::move(reboques));
         // A string member owns nothing and adds no entry.
         veiculo->SetPlaca("ABC1D23");
         root = std::move(veiculo);
         return order;
       }},
      {"Motorista: contacts, bank data items, then its single members",
       [](std::unique_ptr<soap::TRemotable>& root) {
         using namespace contracts::WSNFe;
         // Contacts go first, then the bank-data items, then the single members in declaration
         // order (DadosBancarios, Endereco, Transportador), the reverse of the setter order.
         auto motorista = std::make_unique<Motorista2>();
         ArrayOfMotoristaContato contatos;
         contatos.push_back(std::make_unique<MotoristaContato2>());
         contatos.push_back(std::make_unique<MotoristaContato2>());
         ArrayOfDadosBancarios dados;
         dados.push_back(std::make_unique<DadosBancarios2>());
         std::vector<const void*> order{contatos[0].get(), contatos[1].get(), dados[0].get()};
         motorista->SetTransportador(std::make_unique<Empresa3>());
         motorista->SetEndereco(std::make_unique<Endereco2>());
         motorista->SetDadosBancarios(std::make_unique<DadosBancarios2>());
         order.push_back(motorista->DadosBancarios());
         order.push_back(motorista->Endereco());
         order.push_back(motorista->Transportador());
         motorista->SetListaDadosBancarios(std::move(dados));
         motorista->SetListaContatos(std::move(contatos));
         motorista->SetNome("João");
         // An enumeration member owns nothing, so the default value adds no entry.
         motorista->SettipoMotorista(TipoMotorista{});
         root = std::move(motorista);
         return order;
       }},
      {"ModeloVeicular: three compartments with capacity and unit, then its excess",
       [](std::unique_ptr<soap::TRemotable>& root) {
         using namespace contracts::WSNFe;
         // Each compartment releases its Capacidade, then its UnidadeDeMedida, then itself. Three
         // compartments give 9 entries, and the excess decimal makes 10 before the record.
         auto modelo = std::make_unique<ModeloVeicular2>();
         ArrayOfDivisaoCapacidadeModeloVeicular divisoes;
         std::vector<const void*> order;
         for (int i = 0; i < 3; ++i) {
           auto divisao = std::make_unique<DivisaoCapacidadeModeloVeicular2>();
           divisao->SetUnidadeDeMedida(std::make_unique<UnidadeDeMedida2>());
           divisao->SetCapacidade(std::make_unique<soap::TXSDecimal>("1.5"));
           order.push_back(divisao->Capacidade());
           order.push_back(divisao->UnidadeDeMedida());
           order.push_back(divisao.get());
           divisoes.push_back(std::move(divisao));
         }
         modelo->SetDivisaoCapacidade(std::move(divisoes));
         // A zero decimal is still an owned object and is released.
         modelo->SetQuantidadeExtraExcedenteTolerado(std::make_unique<soap::TXSDecimal>("0"));
         order.push_back(modelo->QuantidadeExtraExcedenteTolerado());
         root = std::move(modelo);
         return order;
       }},
      {"Viagem: two calls with port and terminal, then its own members",
       [](std::unique_ptr<soap::TRemotable>& root) {
         using namespace contracts::WSMDFe;
         // Each schedule releases its port, then its terminal's port, then the terminal, then
         // itself. After both schedules come the voyage's Navio and TerminalAtracacao.
         auto viagem = std::make_unique<Viagem2>();
         ArrayOfSchedule schedules;
         std::vector<const void*> order;
         for (int i = 0; i < 2; ++i) {
           auto schedule = std::make_unique<Schedule2>();
           schedule->SetPortoAtracacao(std::make_unique<Porto2>());
           auto terminal = std::make_unique<TerminalPorto2>();
           terminal->SetPorto(std::make_unique<Porto2>());
           order.push_back(schedule->PortoAtracacao());
           order.push_back(terminal->Porto());
           order.push_back(terminal.get());
           order.push_back(schedule.get());
           // The terminal moves into the schedule only after its addresses are recorded; the move
           // does not change them.
           schedule->SetTerminalAtracacao(std::move(terminal));
           schedules.push_back(std::move(schedule));
         }
         viagem->SetSchedules(std::move(schedules));
         viagem->SetNavio(std::make_unique<Navio2>());
         viagem->SetTerminalAtracacao(std::make_unique<TerminalPorto2>());
         order.push_back(viagem->Navio());
         order.push_back(viagem->TerminalAtracacao());
         root = std::move(viagem);
         return order;
       }},
      {"Pessoa: its account holder with address and bank account",
       [](std::unique_ptr<soap::TRemotable>& root) {
         using namespace contracts::WSNFe;
         // Nesting is released innermost first: the holder's bank data releases Banco and then
         // itself, the holder releases Endereco and then itself, and then the outer bank data.
         auto pessoa = std::make_unique<Pessoa2>();
         auto dados = std::make_unique<DadosBancarios2>();
         auto portador = std::make_unique<Pessoa2>();
         auto dados_portador = std::make_unique<DadosBancarios2>();
         dados_portador->SetBanco(std::make_unique<Banco2>());
         portador->SetEndereco(std::make_unique<Endereco2>());
         std::vector<const void*> order{dados_portador->Banco(), dados_portador.get(),
                                        portador->Endereco(), portador.get(), dados.get()};
         portador->SetDadosBancarios(std::move(dados_portador));
         dados->SetPortadorConta(std::move(portador));
         pessoa->SetDadosBancarios(std::move(dados));
         pessoa->SetCPFCNPJ("123.456.789-09");
         root = std::move(pessoa);
         return order;
       }},
      {"NotaFiscal of the cargo namespace: its products, then its objects",
       [](std::unique_ptr<soap::TRemotable>& root) {
         using namespace contracts::WSNFe;
         // The products come first. Then DataEmissao, Emitente and Valor are released in
         // declaration order, although Valor was set first.
         auto nota = std::make_unique<NotaFiscal3>();
         ArrayOfProduto produtos;
         produtos.push_back(std::make_unique<Produto2>());
         std::vector<const void*> order{produtos[0].get()};
         nota->SetValor(std::make_unique<soap::TXSDecimal>("100"));
         nota->SetDataEmissao(std::make_unique<soap::TXSDateTime>("2024-02-29T10:00:00-03:00"));
         nota->SetEmitente(std::make_unique<Pessoa2>());
         order.push_back(nota->DataEmissao());
         order.push_back(nota->Emitente());
         order.push_back(nota->Valor());
         nota->SetProdutos(std::move(produtos));
         root = std::move(nota);
         return order;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReleaseRecorder recorder;
    std::unique_ptr<soap::TRemotable> root;
    // The root is appended last because a record is released after everything it owns.
    std::vector<const void*> expected = c.build(root);
    expected.push_back(root.get());
    // The reset happens while the recorder lives, so the whole release sequence is captured.
    root.reset();
    EXPECT_EQ(recorder.Released(), expected);
  }
}

// A full invoice: 2 products, 1 container, 3 volumes and the 39 single owned
// members release 45 objects before the invoice itself.
TEST_F(Freight, AFullInvoiceReleasesFortyFiveObjects) {
  const soap::TypeInfo& nota = contracts::WSNFe::info::NotaFiscal4;
  ReleaseRecorder recorder;
  // The record is built through its type info, with no compile-time class.
  std::unique_ptr<soap::TRemotable> record = nota.create();
  // at() throws for a record array not named here, so this map must list every record array of
  // NotaFiscal4.
  const std::map<std::string_view, int> items{{"Produtos", 2}, {"Containeres", 1}, {"Volumes", 3}};
  for (const soap::PropInfo& prop : nota.props) {
    if (prop.IsRecordArray()) {
      std::vector<std::unique_ptr<soap::TRemotable>> array;
      // Each array item is created from the array type's item type.
      for (int i = 0; i < items.at(prop.name); ++i) array.push_back(prop.type->item->create());
      prop.put_items(*record, std::move(array));
    } else if (soap::IsOwnedObject(prop.kind)) {
      // Every single owned member receives a fresh object of its declared type.
      prop.put_object(*record, prop.type->create());
    }
  }
  const void* address = record.get();
  record.reset();
  // 2 + 1 + 3 array items plus 39 single members make 45 releases, and the record is the 46th.
  ASSERT_EQ(recorder.Released().size(), 46u);
  EXPECT_EQ(recorder.Released().back(), address);
}

TEST_F(Freight, EnumerationsKeepTheirValuesAndPlaceholders) {
  const auto& status = contracts::WSMDFe::info::StatusMDFe;
  // Thirteen values, ordinals 0 through 12.
  ASSERT_EQ(status.values.size(), 13u);
  EXPECT_EQ(status.values[0], "Todos");
  EXPECT_EQ(status.values[12], "EventoInclusaoMotoristaEnviado");
  const auto& tipo = contracts::WSMDFe::info::TipoDocumentoRetorno;
  EXPECT_EQ(std::vector<std::string_view>(tipo.values.begin(), tipo.values.end()),
            (std::vector<std::string_view>{"Nenhum", "PDF", "XML", "Todos"}));
}

// The CT-e and cargo contracts hold several XML names in two or more
// namespaces; a lookup by class gives each its own.
TEST_F(Freight, ClassesOfOneXmlNameResolveToTheirOwnNamespace) {
  namespace cte = contracts::WSCTe::info;
  namespace cargas = contracts::WSCargas::info;
  const std::string dc = "http://schemas.datacontract.org/2004/07/";
  struct Case {
    const soap::TypeInfo& type;
    std::string ns, name;
  } cases[] = {
      {cte::CTe3, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe"},
      {cte::CTe, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe"},
      {cte::CTe4, "Dominio.ObjetosDeValor.WebService.CTe", "CTe"},
      {cte::CTe2, "Dominio.ObjetosDeValor.WebService.CTe", "CTe"},
      {cte::CTeComplementar2, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTeComplementar"},
      {cte::CTeComplementar3, "Dominio.ObjetosDeValor.WebService.CTe", "CTeComplementar"},
      {cte::Observacao2, "Dominio.ObjetosDeValor.CTe", "Observacao"},
      {cte::Observacao, "Dominio.ObjetosDeValor.Embarcador.CTe", "Observacao"},
      {cte::Motorista2, "Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista"},
      {cte::Motorista3, "Dominio.ObjetosDeValor", "Motorista"},
      {cte::CentroResultado2, "Dominio.ObjetosDeValor.Embarcador.Financeiro", "CentroResultado"},
      {cte::CentroResultado3, "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil",
       "CentroResultado"},
      {cte::ArrayOfCTe2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfCTe"},
      {cte::ArrayOfCTe, "Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfCTe"},
      {cte::ArrayOfObservacao2, "Dominio.ObjetosDeValor.CTe", "ArrayOfObservacao"},
      {cte::ArrayOfMotorista2, "Dominio.ObjetosDeValor", "ArrayOfMotorista"},
      {cte::UnidadeMedida2, "Dominio.Enumeradores", "UnidadeMedida"},
      {cte::UnidadeMedida3, "Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida"},
      {cargas::Booking2, "Dominio.ObjetosDeValor.WebService.Carga", "Booking"},
      {cargas::Pedido7, "Dominio.ObjetosDeValor.WebService.Carga", "Pedido"},
      {cargas::Pedido3, "Dominio.ObjetosDeValor.WebService.Carga", "Pedido"},
      {cargas::Pedido6, "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Pedido"},
      {cargas::Pedido8, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Pedido"},
      {cargas::Pedido5, "Dominio.ObjetosDeValor.WebService.Rest.Corvalis", "Pedido"},
      {cargas::ArrayOfPedido, "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfPedido"},
      {cargas::ArrayOfPedido3, "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "ArrayOfPedido"},
      {cargas::ArrayOfPedido4, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira",
       "ArrayOfPedido"},
      {cargas::ArrayOfPedido2, "Dominio.ObjetosDeValor.WebService.Rest.Corvalis", "ArrayOfPedido"},
      {cargas::CTe3, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe"},
      {cargas::CTe2, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe"},
      {cargas::CTe4, "Dominio.ObjetosDeValor.WebService.CTe", "CTe"},
      {cargas::ArrayOfCTe2, "Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfCTe"},
      {cargas::UnidadeMedida2, "Dominio.Enumeradores", "UnidadeMedida"},
      {cargas::UnidadeMedida3, "Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida"},
      {cargas::Veiculo2, "Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo"},
      {cargas::Veiculo3, "Dominio.ObjetosDeValor.WebService.Rest", "Veiculo"},
  };
  // The type's class name is streamed on failure to show which numbered class resolved wrongly.
  for (const Case& c : cases) {
    EXPECT_EQ(XmlKey(c.type), "{" + dc + c.ns + "}" + c.name) << c.type.name;
  }
  // Under the same XML name in two namespaces, one type is an enumeration and the other a class.
  EXPECT_EQ(cte::UnidadeMedida2.kind, soap::TypeKind::Enumeration);
  EXPECT_EQ(cte::UnidadeMedida3.kind, soap::TypeKind::Class);
  // Item names: one name for arrays of different types, "int" and "string"
  // for the serialization arrays.
  const auto& registry = soap::RemClassRegistry();
  // Two CTe classes from different namespaces give the same item name for their observation
  // arrays.
  EXPECT_EQ(registry.ArrayItemName(cte::CTe3, "ObservacoesContribuinte"), "Observacao");
  EXPECT_EQ(registry.ArrayItemName(cte::CTe4, "ObservacoesContribuinte"), "Observacao");
  EXPECT_EQ(registry.ArrayItemName(cte::CTe4, "ProtocolosDePedidos"), "int");
  EXPECT_EQ(registry.ArrayItemName(cte::PaginacaoOfint2, "Itens"), "int");
  EXPECT_EQ(registry.ArrayItemName(cte::TipoOperacao2, "CNPJsDaOperacao"), "string");
  // Here the item name is the same as the member name.
  EXPECT_EQ(registry.ArrayItemName(cte::FaturasCTe2, "Faturas"), "Faturas");
  EXPECT_EQ(registry.ArrayItemName(cte::CCe2, "CampoCCe"), "CampoCCe");
}

// The operations in their order, with the names and parameter order they
// travel with.
TEST_F(Freight, CTeOperationsKeepTheirOrderAndSpelling) {
  const auto& methods = contracts::WSCTe::info::ICTe.methods;
  // 42 operations, matching the WSCTe RegisterMethodInfo count.
  ASSERT_EQ(methods.size(), 42u);
  EXPECT_EQ(methods.front().name, "BuscarAverbacaoCTes");
  EXPECT_EQ(methods[30].name, "IntegrarDadosCTesAnteriores");
  EXPECT_EQ(methods[39].name, "IntegrarDadosCTeAnteriores");
  EXPECT_EQ(methods.back().name, "EnviarCTe");
  // Collects the parameter names of every method with the given name in order; an overloaded name
  // would concatenate their lists.
  auto params = [&](std::string_view operation) {
    std::vector<std::string_view> names;
    for (const soap::MethodDesc& method : methods) {
      if (method.name != operation) continue;
      for (const soap::ParamDesc& param : method.params) names.push_back(param.name);
    }
    return names;
  };
  using Names = std::vector<std::string_view>;
  EXPECT_EQ(params("BuscarTitulosPorPeriodo"),
            (Names{"inicio", "limite", "dataInicial", "dataFinal"}));
  EXPECT_EQ(params("BuscarCTesPorPeriodoTk"),
            (Names{"dataInicial", "dataFinal", "tipoDocumentoRetorno", "inicio", "limite",
                   "codigoTipoOperacao", "situacao", "token"}));
  EXPECT_EQ(params("AnularCTe"),
            (Names{"protocoloCTe", "dataEventoDesacordo", "valorCTeSustituicao", "cnpjTomador",
                   "observacaoCTeAnulacao", "observacaoCTeSustituicao"}));
  // Both previous-document operations, each with its own record type.
  EXPECT_EQ(methods[30].params[1].type, &contracts::WSCTe::info::ArrayOfCTe2);
  EXPECT_EQ(methods[39].params[0].type, &contracts::WSCTe::info::DadosCTes2);
}

TEST_F(Freight, CTeRecordsStoreOnlyWhatWasSet) {
  contracts::WSCTe::CTe4 cte;
  cte.SetChave("35240112345678000199570010000012341000012345");
  int stored = 0;
  for (const soap::PropInfo& prop : contracts::WSCTe::info::CTe4.props) {
    // stored reports whether the member was set on this instance; only Chave should report true.
    if (prop.stored(cte)) {
      ++stored;
      EXPECT_EQ(prop.name, "Chave");
    }
  }
  // Exactly one of the 127 members is stored.
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(contracts::WSCTe::info::CTe4.props.size(), 127u);
  EXPECT_EQ(contracts::WSCTe::info::CTe3.props.size(), 67u);
}

// A multimodal record releases each container after its documents (each
// document after its value), then nothing else.
TEST_F(Freight, MultimodalRecordReleasesContainersAfterTheirDocuments) {
  using namespace contracts::WSCTe;
  // Each container releases its document's decimal, the document and then itself. Two containers
  // give 6 entries, and the modal record comes last.
  ReleaseRecorder recorder;
  auto modal = std::make_unique<ModalMultimodal2>();
  ArrayOfModalMultimodalContainer containers;
  std::vector<const void*> expected;
  for (int i = 0; i < 2; ++i) {
    auto container = std::make_unique<ModalMultimodalContainer2>();
    ArrayOfModalMultimodalContainerDocumento documentos;
    documentos.push_back(std::make_unique<ModalMultimodalContainerDocumento2>());
    documentos[0]->SetUnidadeMedidaRateada(std::make_unique<soap::TXSDecimal>("2.5"));
    expected.push_back(documentos[0]->UnidadeMedidaRateada());
    expected.push_back(documentos[0].get());
    expected.push_back(container.get());
    container->SetDocumentos(std::move(documentos));
    containers.push_back(std::move(container));
  }
  modal->SetContainers(std::move(containers));
  // The string member adds no entry.
  modal->SetNumeroCOTM("Sanitário-1");
  expected.push_back(modal.get());
  modal.reset();
  EXPECT_EQ(recorder.Released(), expected);
}

// The cargo contract: what its type list says of the whole registration.
TEST_F(Freight, CensusOfTheCargoTypes) {
  std::set<std::string> pairs;
  int elements = 0, optional = 0, destructors = 0;
  for (const soap::TypeInfo* type : contracts::WSCargas::Types()) {
    // Element classes are skipped. Xsinfo types count toward the distinct keys but have no members
    // to tally.
    if (type->parent) continue;
    pairs.insert(XmlKey(*type));
    if (type->kind != soap::TypeKind::Class) continue;
    bool owns = false;
    for (const soap::PropInfo& prop : type->props) {
      ++elements;
      if (prop.IsOptional()) ++optional;
      owns = owns || prop.IsRecordArray() || soap::IsOwnedObject(prop.kind);
    }
    if (owns) ++destructors;
  }
  // 414 distinct keys. Of the 2203 class members, 2147 are optional, leaving 56 required; 147
  // classes own objects or record arrays.
  EXPECT_EQ(pairs.size(), 414u);
  EXPECT_EQ(elements, 2203);
  EXPECT_EQ(optional, 2147);
  EXPECT_EQ(destructors, 147);
}

TEST_F(Freight, CargoItemNamesAndArraysOfTheirOwnNamespace) {
  namespace cargas = contracts::WSCargas::info;
  EXPECT_EQ(cargas::UnidadeMedida2.kind, soap::TypeKind::Enumeration);
  // The record arrays of a holder are those of its own namespace.
  const auto& registry = soap::RemClassRegistry();
  EXPECT_EQ(registry.ArrayItemName(cargas::GrupoPessoa2, "TiposOperacaoes"), "TipoOperacao");
  EXPECT_EQ(registry.ArrayItemName(cargas::PedidoAgrupamento2, "NotasFiscal"), "NotaFiscal");
  EXPECT_EQ(registry.ArrayItemName(cargas::Cliente2, "Cidades"), "anyType");
  EXPECT_EQ(registry.ArrayItemName(cargas::CargaIntegracao2, "DiasRestricaoEntrega"), "DiaSemana");
  EXPECT_EQ(registry.ArrayItemName(cargas::CargaIntegracao2, "CTes"), "CTe");
  // The fourteenth member (index 13) is CTes, typed with this contract's ArrayOfCTe.
  EXPECT_EQ(cargas::CargaIntegracao2.props[14 - 1].type, &cargas::ArrayOfCTe);
  // That array's item type is CTe3, whose item name is the "CTe" checked above.
  EXPECT_EQ(cargas::ArrayOfCTe.item, &cargas::CTe3);
}

TEST_F(Freight, CargoOperationsKeepTheirOrderAndSpelling) {
  const auto& methods = contracts::WSCargas::info::ICargas.methods;
  // 101 operations, the WSCargas RegisterMethodInfo count.
  ASSERT_EQ(methods.size(), 101u);
  EXPECT_EQ(methods[0].name, "GerarEncaixeRetira");
  EXPECT_EQ(methods[1].name, "AtualizarPLPeObejtoPostalCorreios");
  EXPECT_EQ(methods[19].name, "BuscarCargasPorTransportador");
  // This operation takes no parameters at all.
  EXPECT_TRUE(methods[19].params.empty());
  EXPECT_EQ(methods[96].name, "BuscarCargaPorTransportador");
  EXPECT_EQ(methods[100].name, "AtualizarPrevisaoEntrega");
  std::set<std::string_view> names;
  for (const soap::MethodDesc& method : methods) names.insert(method.name);
  for (const char* name : {"InformarSinitroAvariaCarga", "BuscaTiposDeOperacao",
                           "AdicionarAgrupamentoDeCargas", "ConfirmarIntegracaoCargasAgrupadas"}) {
    EXPECT_TRUE(names.count(name)) << name;
  }
  // The lambda returns "" for an operation without parameters and "?" for an unknown operation, so
  // the two cases stay apart.
  auto first_param = [&](std::string_view operation) -> std::string_view {
    for (const soap::MethodDesc& method : methods) {
      if (method.name == operation) return method.params.empty() ? "" : method.params[0].name;
    }
    return "?";
  };
  EXPECT_EQ(first_param("AdicionarAgrupamentoDeCargas"), "Agrupador");
  EXPECT_EQ(first_param("AgruparCargas"), "ProtocoloCargas");
  EXPECT_EQ(first_param("ConfirmarIntegracaoCargasAgrupadas"), "ListaProtocoloCarga");
}

TEST_F(Freight, TheCargoIntegrationRecord) {
  const soap::TypeInfo& carga = contracts::WSCargas::info::CargaIntegracao2;
  // The kinds counted below add up to 269 (106 + 29 + 24 + 21 + 1 + 16 + 61 + 7 + 4), so every
  // member is covered.
  ASSERT_EQ(carga.props.size(), 269u);
  std::map<std::string, int> kinds;
  int nillable_enumerations = 0, nillable_booleans = 0;
  for (const soap::PropInfo& prop : carga.props) {
    ++kinds[prop.IsRecordArray() ? "record array" : soap::MemberKindName(prop.kind)];
    // Every member of this record is optional.
    EXPECT_TRUE(prop.IsOptional()) << prop.name;
    const bool nillable = (prop.flags & soap::kNillable) != 0;
    if (prop.kind == soap::MemberKind::Enumeration && nillable) ++nillable_enumerations;
    if (prop.kind == soap::MemberKind::Boolean && nillable) {
      ++nillable_booleans;
      // Only one Boolean member carries the nillable bit, and this pins its name.
      EXPECT_EQ(prop.name, "ExecaoCab");
    }
  }
  EXPECT_EQ(kinds["string"], 106);
  EXPECT_EQ(kinds["Boolean"], 29);
  EXPECT_EQ(kinds["TXSDecimal"], 24);
  EXPECT_EQ(kinds["Integer"], 21);
  EXPECT_EQ(kinds["Int64"], 1);
  EXPECT_EQ(kinds["enumeration"], 16);
  EXPECT_EQ(kinds["data class"], 61);
  EXPECT_EQ(kinds["record array"], 7);
  EXPECT_EQ(kinds["array"], 4);
  EXPECT_EQ(nillable_enumerations, 11);
  EXPECT_EQ(nillable_booleans, 1);
  for (const soap::PropInfo& prop : carga.props) {
    // These three members all carry flags 5.
    if (prop.name == "FormaAverbacaoCTE" || prop.name == "TipoDocumentoAverbacao" ||
        prop.name == "TipoServicoCarga") {
      EXPECT_EQ(prop.flags, 5u) << prop.name;
    }
  }
  // Protocol numbers beyond 32 bits.
  contracts::WSCargas::CargaIntegracao2 record;
  // 3,000,000,000 is above the 32-bit signed maximum of 2,147,483,647, so the round trip shows
  // that the member is 64-bit.
  record.SetProtocoloCotacao(int64_t{3'000'000'000});
  EXPECT_EQ(record.ProtocoloCotacao(), int64_t{3'000'000'000});
  contracts::WSCargas::Protocolos3 protocolos;
  // 1 << 40 is 1,099,511,627,776, which is likewise beyond 32 bits.
  protocolos.SetProtocolo(int64_t{1} << 40);
  EXPECT_EQ(protocolos.Protocolo(), int64_t{1} << 40);
}

// The record arrays go first (each item in order), then the single objects.
TEST_F(Freight, TheCargoIntegrationRecordReleasesItsArraysFirst) {
  using namespace contracts::WSCargas;
  {
    ReleaseRecorder recorder;
    auto carga = std::make_unique<CargaIntegracao2>();
    carga->SetRemetente(std::make_unique<Pessoa2>());
    carga->SetPesoBruto(std::make_unique<soap::TXSDecimal>("1.5"));
    ArrayOfMotorista2 motoristas;
    motoristas.push_back(std::make_unique<Motorista6>());
    motoristas.push_back(std::make_unique<Motorista6>());
    ArrayOfNotaFiscal2 notas;
    for (int i = 0; i < 3; ++i) notas.push_back(std::make_unique<NotaFiscal5>());
    // The drivers are released before the invoices even though the invoices are set first, then
    // PesoBruto and Remetente in declaration order.
    std::vector<const void*> expected{motoristas[0].get(), motoristas[1].get(), notas[0].get(),
                                      notas[1].get(), notas[2].get()};
    carga->SetNotasFiscais(std::move(notas));
    carga->SetMotoristas(std::move(motoristas));
    expected.push_back(carga->PesoBruto());
    expected.push_back(carga->Remetente());
    expected.push_back(carga.get());
    carga.reset();
    EXPECT_EQ(recorder.Released(), expected);
  }
  // Every member set: the seven arrays' items, then the 85 single objects.
  const soap::TypeInfo& type = info::CargaIntegracao2;
  ReleaseRecorder recorder;
  std::unique_ptr<soap::TRemotable> record = type.create();
  std::vector<const void*> arrays, singles;
  for (const soap::PropInfo& prop : type.props) {
    if (prop.IsRecordArray()) {
      std::vector<std::unique_ptr<soap::TRemotable>> items;
      // One item per record array keeps the expected list short while still covering all seven
      // arrays.
      items.push_back(prop.type->item->create());
      arrays.push_back(items.back().get());
      prop.put_items(*record, std::move(items));
    } else if (soap::IsOwnedObject(prop.kind)) {
      prop.put_object(*record, prop.type->create());
      // get_object reads back the stored address for the expected order.
      singles.push_back(prop.get_object(*record));
    }
  }
  // Seven record arrays and 85 single owned members.
  ASSERT_EQ(arrays.size(), 7u);
  ASSERT_EQ(singles.size(), 85u);
  // All array items come first, then the single objects, each group in declaration order, and the
  // record last.
  std::vector<const void*> expected = arrays;
  expected.insert(expected.end(), singles.begin(), singles.end());
  expected.push_back(record.get());
  record.reset();
  EXPECT_EQ(recorder.Released(), expected);
}

TEST_F(Freight, BookingRecordsAlwaysStoreEveryElement) {
  using namespace contracts::WSCargas;
  // None of these classes has optional members or a stored callback. Only string and object
  // members carry kNillable, and every other kind has flags 0.
  for (const soap::TypeInfo* type :
       {&info::Booking2, &info::BookingStatus2, &info::BookingStatusMaritme2,
        &info::BookingStatusAir2, &info::BookingPortage2, &info::BookingPortageFreight2,
        &info::BookingPortageRoutingInformation2, &info::BookingPortageCargoDetails2,
        &info::BookingContainer2, &info::BookingContainerDetails2}) {
    SCOPED_TRACE(std::string(type->name));
    for (const soap::PropInfo& prop : type->props) {
      EXPECT_FALSE(prop.IsOptional()) << prop.name;
      EXPECT_EQ(prop.stored, nullptr) << prop.name;
      const bool text_or_record =
          prop.kind == soap::MemberKind::String || prop.kind == soap::MemberKind::Object;
      EXPECT_EQ(prop.flags, text_or_record ? soap::kNillable : 0u) << prop.name;
    }
  }
  // A fresh status holds no date-time object; the booking's own order.
  BookingStatusMaritme2 status;
  // An unset date-time member reads as null, not as a default object.
  EXPECT_EQ(status.StatusDateTime(), nullptr);
  EXPECT_EQ(info::Booking2.props[0].name, "ProtocolReferenceIntegration");
  EXPECT_EQ(info::Booking2.props[7].name, "Container");
}

TEST_F(Freight, CargoRecordsReleaseTheirTrailersAndValues) {
  using namespace contracts::WSCargas;
  ReleaseRecorder recorder;
  auto veiculo = std::make_unique<Veiculo4>();
  ArrayOfVeiculo2 reboques;
  reboques.push_back(std::make_unique<Veiculo4>());
  reboques.push_back(std::make_unique<Veiculo2>());
  std::vector<const void*> expected{reboques[0].get(), reboques[1].get()};
  veiculo->SetReboques(std::move(reboques));
  veiculo->SetPlaca("Não-1234");
  expected.push_back(veiculo.get());
  veiculo.reset();
  EXPECT_EQ(recorder.Released(), expected);
}

TEST_F(Freight, IntegrationKindsKeepTheirGivenOrdinals) {
  const auto& values = contracts::WSCargas::info::TipoIntegracao.values;
  // 117 ordinals, most of them unnamed.
  ASSERT_EQ(values.size(), 117u);
  const std::map<size_t, std::string_view> given{
      {0, "NaoInformada"}, {1, "NaoPossuiIntegracao"},
      {3, "FTP"},          {4, "Email"},
      {16, "CIOT"},        {23, "DiariaMotoristaProprio"},
      {64, "ANTT"},        {67, "Sefaz"},
      {81, "DTe"},         {82, "MicDta"},
      {96, "Sintegra"}};
  for (size_t i = 0; i < values.size(); ++i) {
    const auto it = given.find(i);
    // Each ordinal missing from given must hold an empty placeholder, so a name appearing at the
    // wrong ordinal fails.
    EXPECT_EQ(values[i], it == given.end() ? std::string_view{} : it->second) << i;
  }
}

}  // namespace
