// The vehicle-monitoring contract as the library's load sequence registers
// it: three bindings without method information, two classes of one XML type,
// two array types of one XML array, element classes as answers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "contracts/namespaces.h"
#include "contracts/services/WSIntegracaoRavex.h"
#include "core/module_table.h"
#include "generic.h"
#include "modules.h"
#include "soap/registry.h"

namespace {

using namespace contracts::WSIntegracaoRavex;
using contract_tests::ReleaseRecorder;
using soap::RegistryOp;

// Each test gets a new fixture, so this member initializes the run time and this contract in table
// order before the test body runs. Its destructor finalizes them in reverse order afterwards,
// which is why it must outlive every statement of the test.
class Ravex : public ::testing::Test {
  contract_tests::ContractModules modules_{{"WSIntegracaoRavex"}};
};

// The table order matters: the run time sits at position 0 and this contract comes right after it,
// at position 1.
TEST_F(Ravex, TheContractLoadsFirstAfterTheRunTime) {
  const auto modules = core::Modules();
  // ASSERT rather than EXPECT stops the test before the two subscripts below could read past a
  // shorter table.
  ASSERT_GE(modules.size(), 2u);
  EXPECT_EQ(std::string(modules[0].name), "InvokeRegistry");
  EXPECT_EQ(std::string(modules[1].name), "WSIntegracaoRavex");
}

TEST_F(Ravex, ThreeBindingsWithoutMethodInformation) {
  const std::string ns(contracts::namespaces::ravex);
  std::vector<std::string> calls;
  for (const auto& call : soap::RegistryCallLog().Calls()) {
    // The filter compares enumerators by their declared order, keeping every operation up to
    // RegisterParamInfo; here that leaves the binding registrations and drops all type
    // registrations.
    if (call.op <= RegistryOp::RegisterParamInfo) calls.push_back(call.ToString());
  }
  const std::string get = "SiviraFullWebServiceHttpGet", post = "SiviraFullWebServiceHttpPost";
  // Only the SOAP binding gets RegisterInvokeOptions, and both HTTP bindings register an empty
  // default action; no method or parameter call appears for any of the three bindings.
  EXPECT_EQ(
      calls,
      (std::vector<std::string>{
          "RegisterInterface(SiviraFullWebServiceSoap, \"" + ns + "\", \"utf-8\", \"\", \"\")",
          "RegisterDefaultSOAPAction(SiviraFullWebServiceSoap, \"" + ns + "/%operationName%\")",
          "RegisterInvokeOptions(SiviraFullWebServiceSoap, ioDocument)",
          "RegisterInterface(" + get + ", \"" + ns + "\", \"utf-8\", \"\", \"\")",
          "RegisterDefaultSOAPAction(" + get + ", \"\")",
          "RegisterInterface(" + post + ", \"" + ns + "\", \"utf-8\", \"\", \"\")",
          "RegisterDefaultSOAPAction(" + post + ", \"\")",
      }));
  // The operation counts come from the generated type information, not from the registry: 27 on
  // SOAP and 11 on each HTTP binding.
  EXPECT_EQ(info::SiviraFullWebServiceSoap.methods.size(), 27u);
  EXPECT_EQ(info::SiviraFullWebServiceHttpGet.methods.size(), 11u);
  EXPECT_EQ(info::SiviraFullWebServiceHttpPost.methods.size(), 11u);
  // The %operationName% in the default action is replaced by the operation, so ns +
  // "/%operationName%" yields ns + "/Autenticar".
  EXPECT_EQ(soap::InvRegistry().SOAPAction(info::SiviraFullWebServiceSoap, "Autenticar"),
            ns + "/Autenticar");
  // An empty default action stays empty for every operation.
  EXPECT_EQ(soap::InvRegistry().SOAPAction(info::SiviraFullWebServiceHttpPost, "Autenticar"), "");
  // No RegisterInvokeOptions call was made for the GET binding, so it does not report document
  // style.
  EXPECT_FALSE(soap::InvRegistry().IsDocumentStyle(info::SiviraFullWebServiceHttpGet));
}

TEST_F(Ravex, TheHttpBindingsTakeTextAndAnswerElementClasses) {
  for (const soap::TypeInfo* binding :
       {&info::SiviraFullWebServiceHttpGet, &info::SiviraFullWebServiceHttpPost}) {
    // Both bindings run through the same assertions, so the trace labels each failure with the
    // binding being checked.
    SCOPED_TRACE(std::string(binding->name));
    for (const soap::MethodDesc& method : binding->methods) {
      // ASSERT ends the test before params[0] and params[1] are read on a method with fewer
      // parameters.
      ASSERT_GE(method.params.size(), 2u) << method.name;
      EXPECT_EQ(method.params[0].name, "Login");
      EXPECT_EQ(method.params[1].name, "Senha");
      for (const soap::ParamDesc& param : method.params) {
        // Every HTTP parameter, the two credentials included, is plain text.
        EXPECT_EQ(param.type, &soap::xs::String) << method.name << "." << param.name;
      }
    }
    // This maps each operation to its expected answer type, and nullptr marks an operation without
    // a result. Operations not listed here are left unchecked.
    const std::map<std::string_view, const soap::TypeInfo*> results{
        {"sgrCancelaProgramacao", &info::sgrCancelaProgramacaoResult},
        {"sgrRetornaReservasCliente", &info::sgrRetornaReservasClienteResult},
        {"Autenticar", &info::Retorno},
        {"GravarLog", nullptr},
        {"RetornarViagemDevolucao", &info::ArrayOfRetornoDevolucao},
        {"RetornarAnomalias", &info::ArrayOfAnomalia},
        {"RetornarNFsEntregues", &info::ArrayOfNotaEntregue},
        {"RetornarStatusVeiculo", &info::StatusVeiculo},
        {"CancelarViagemPlanejada", &info::Retorno},
    };
    for (const soap::MethodDesc& method : binding->methods) {
      // The count check guards at(), which would throw for an operation absent from the map.
      if (results.count(method.name)) {
        EXPECT_EQ(method.result, results.at(method.name)) << method.name;
      }
    }
  }
  // The SOAP binding answers the data classes and the numbered arrays.
  const auto& soap_binding = info::SiviraFullWebServiceSoap;
  // The SOAP binding is checked by position, so reordering its method table shifts these indices.
  // Index 5 answers Retorno2, where the HTTP bindings answer Retorno.
  EXPECT_EQ(soap_binding.methods[5].name, "Autenticar");
  EXPECT_EQ(soap_binding.methods[5].result, &info::Retorno2);
  EXPECT_EQ(soap_binding.methods[16].result, &info::ArrayOfRetornoDevolucao2);
  EXPECT_EQ(soap_binding.methods[12].name, "GravarLog");
  EXPECT_EQ(soap_binding.methods[12].result, nullptr);
  // The parameter named Anomalia is typed as text, not as the record class of the same name.
  EXPECT_EQ(soap_binding.methods[17].params[5].name, "Anomalia");
  EXPECT_EQ(soap_binding.methods[17].params[5].type, &soap::xs::String);
  EXPECT_EQ(soap_binding.methods[26].params.size(), 5u);  // CancelarViagemPlanejada, no Cnpj
}

TEST_F(Ravex, TypesAreRegisteredInTheProvidersOrder) {
  std::vector<std::string> order;
  for (const auto& call : soap::RegistryCallLog().Calls()) {
    if (call.op == RegistryOp::RegisterXSClass || call.op == RegistryOp::RegisterXSInfo) {
      // A non-empty texts[2] means the class is registered under another XML name. For example,
      // Retorno2 registered under Retorno becomes "Retorno2 as Retorno".
      order.push_back(std::string(call.info->name) +
                      (call.texts[2].empty() ? "" : " as " + call.texts[2]));
    } else if (call.op == RegistryOp::RegisterExternalPropName) {
      // Item-name registrations are indented two spaces so they read beneath the preceding class
      // line: the element name, then its attribute text.
      order.push_back("  " + call.texts[0] + " " + call.texts[1]);
    }
  }
  const std::vector<std::string> expected{
      "sgrRetornaReservasClienteResult2 as sgrRetornaReservasClienteResult",
      "ReturnDataset",
      "ReturnDataset2 as ReturnDataset",
      "ArrayOfEntrega",
      "ArrayOfTable1",
      "sgrRetornaReservasCliente",
      "  Table [ArrayItemName=\"Table1\"]",
      "sgrRetornaReservasClienteResult",
      "ArrayOfDestinatarioProgramacao",
      "sgrAdicionarProgramacaoResult",
      "Retorno2 as Retorno",
      "Retorno",
      "Table1",
      "sgrCancelaProgramacaoResult2 as sgrCancelaProgramacaoResult",
      "sgrCancelaProgramacaoResult",
      "sgrEditarProgramacaoResult",
      "programacao",
      "  destinatarios [ArrayItemName=\"DestinatarioProgramacao\"]",
      "DestinatarioProgramacao",
      "Viagem",
      "ArrayOfAnomalia2 as ArrayOfAnomalia",
      "ArrayOfAnomalia",
      "ArrayOfItemAnomalia",
      "Anomalia",
      "  ItensDevolvidos [ArrayItemName=\"ItemAnomalia\"]",
      "CoordenadaRoteiro",
      "Indicadores",
      "ArrayOfCoordenadaRoteiro",
      "RoteiroViagem",
      "  Coordenadas [ArrayItemName=\"CoordenadaRoteiro\"]",
      "ArrayOfEntregaPlanejada",
      "ViagemPlanejada",
      "  Entregas [ArrayItemName=\"EntregaPlanejada\"]",
      "EntregaPlanejada",
      "StatusVeiculo2 as StatusVeiculo",
      "StatusVeiculo",
      "ItemAnomalia",
      "ArrayOfNotaEntregue2 as ArrayOfNotaEntregue",
      "ArrayOfNotaEntregue",
      "NotaEntregue",
      "ArrayOfIndicadores",
      "Pessoa",
      "Motorista",
      "Item",
      "ArrayOfNotaFiscal",
      "Entrega",
      "ArrayOfItem",
      "NotaFiscal",
      "ArrayOfItemDevolucao",
      "RetornoDevolucao",
      "  ItensDevolvidos [ArrayItemName=\"ItemDevolucao\"]",
      "ItemDevolucao",
      "ArrayOfRetornoDevolucao2 as ArrayOfRetornoDevolucao",
      "ArrayOfRetornoDevolucao",
      "Cliente",
      "Transportadora",
      "Produto",
  };
  // The whole sequence is compared, so a type registered earlier, later or twice fails the test.
  EXPECT_EQ(order, expected);
  // The second data set class is no element class: it has no parent.
  EXPECT_EQ(info::ReturnDataset2.parent, nullptr);
  std::string uri, name;
  // ReturnDataset2 is still found under the XML name ReturnDataset, so two classes share one XML
  // type.
  ASSERT_TRUE(soap::RemClassRegistry().ClassToURI(info::ReturnDataset2, uri, name));
  EXPECT_EQ(name, "ReturnDataset");
  // Retorno is derived from the data class Retorno2, unlike ReturnDataset2, which stands alone.
  EXPECT_EQ(info::Retorno.parent, &info::Retorno2);
}

TEST_F(Ravex, EveryClassFollowsTheFrame) {
  const auto& registry = soap::RemClassRegistry();
  std::map<uint32_t, int> flags;
  int classes = 0;
  // Every registered class, element classes included, goes through both generic checks.
  for (const auto& entry : registry.Classes()) {
    contract_tests::CheckClass(*entry.cls);
    contract_tests::CheckRegisteredClass(registry, entry);
    ++classes;
    // Classes with a parent are still counted as classes, but only parentless classes feed the
    // flag tally.
    if (entry.cls->parent) continue;
    for (const soap::PropInfo& prop : entry.cls->props) ++flags[prop.flags];
  }
  EXPECT_EQ(classes, 35);
  // The tally covers 93 + 200 + 51 + 2 = 346 elements of the parentless classes, grouped by raw
  // flag value.
  EXPECT_EQ(flags, (std::map<uint32_t, int>{{0, 93}, {1, 200}, {4, 51}, {128, 2}}));
}

TEST_F(Ravex, EachProgrammeAnswerHoldsItsOwnDataSetClass) {
  // The third element of each answer has its own data set class, and the static_assert checks the
  // same thing on the getter's return type.
  EXPECT_EQ(info::sgrAdicionarProgramacaoResult.props[2].type, &info::ReturnDataset);
  EXPECT_EQ(info::sgrEditarProgramacaoResult.props[2].type, &info::ReturnDataset2);
  static_assert(
      std::is_same_v<decltype(sgrEditarProgramacaoResult().ReturnDataset()), ReturnDataset2*>);

  // Destroying either answer frees its data set, which drops only its schema
  // reference: a document still held elsewhere outlives it.
  auto schema = std::make_shared<soap::IXMLDocument>();
  // The recorder only sees releases made while it lives, so it must exist before the answers are
  // created.
  ReleaseRecorder recorder;
  {
    auto adicionar = std::make_unique<sgrAdicionarProgramacaoResult>();
    auto dataset = std::make_unique<ReturnDataset>();
    dataset->Setschema(schema);
    const void* first = dataset.get();
    adicionar->SetReturnDataset(std::move(dataset));
    auto editar = std::make_unique<sgrEditarProgramacaoResult>();
    auto dataset2 = std::make_unique<ReturnDataset2>();
    dataset2->Setschema(schema);
    const void* second = dataset2.get();
    editar->SetReturnDataset(std::move(dataset2));
    // The schema has three owners: the local pointer and one per data set.
    EXPECT_EQ(schema.use_count(), 3);
    const void* a = adicionar.get();
    const void* e = editar.get();
    // Resetting the first answer also frees its data set, which drops the count to 2 while the
    // second data set still holds the schema.
    adicionar.reset();
    EXPECT_EQ(schema.use_count(), 2);
    editar.reset();
    // Each data set is freed before the answer that holds it, and the first pair before the
    // second, giving {first, a, second, e}.
    EXPECT_EQ(recorder.Released(), (std::vector<const void*>{first, a, second, e}));
  }
  // Only the local pointer is left once both data sets are gone.
  EXPECT_EQ(schema.use_count(), 1);
}

TEST_F(Ravex, RecordsKeepTheProvidersSpellingsAndTypes) {
  // A fresh trip: 18 required elements, always written; 14 optional ones unset.
  int required = 0, optional = 0;
  const auto trip = info::Viagem.create();
  for (const soap::PropInfo& prop : info::Viagem.props) {
    // An element with a stored test is optional; an element without one is required and always
    // written.
    if (prop.stored) {
      ++optional;
      // A newly created trip has none of its optional elements set.
      EXPECT_FALSE(prop.stored(*trip)) << prop.name;
    } else {
      ++required;
    }
  }
  // Together the counts give 18 + 14 = 32 elements in the trip's table.
  EXPECT_EQ(required, 18);
  EXPECT_EQ(optional, 14);
  // An unset optional object element reads as nullptr.
  EXPECT_EQ(static_cast<const Viagem&>(*trip).EstimativaInicio(), nullptr);

  auto names = [](const soap::TypeInfo& type) {
    std::vector<std::string_view> out;
    for (const soap::PropInfo& prop : type.props) out.push_back(prop.name);
    return out;
  };
  const auto columns = names(info::Table1);
  // Elements 12 to 16 jump from 4 to 6, because the provider's column list is kept as declared.
  EXPECT_EQ(std::vector<std::string_view>(columns.begin() + 12, columns.begin() + 17),
            (std::vector<std::string_view>{"NRCONTROLEPROGRAMACAO1", "NRCONTROLEPROGRAMACAO2",
                                           "NRCONTROLEPROGRAMACAO3", "NRCONTROLEPROGRAMACAO4",
                                           "NRCONTROLEPROGRAMACAO6"}));
  // Element names are kept exactly as the provider spells them.
  EXPECT_EQ(names(info::CoordenadaRoteiro)[2], "Orderm");
  EXPECT_EQ(names(info::ItemDevolucao)[5], "CubagemDevolida");
  EXPECT_EQ(names(info::programacao).back(), "destinatarios");
  // Element 17 of the trip is text, not the Motorista class registered elsewhere.
  EXPECT_EQ(info::Viagem.props[17].type, &soap::xs::String);  // Motorista is text here
  // No item name for the trip's, stop's and invoice's arrays.
  const auto& registry = soap::RemClassRegistry();
  // An element without a registered item name answers an empty string; of these four, only the
  // planned trip's stops have one.
  EXPECT_EQ(registry.ArrayItemName(info::Viagem, "Entregas"), "");
  EXPECT_EQ(registry.ArrayItemName(info::Entrega, "NotasFiscais"), "");
  EXPECT_EQ(registry.ArrayItemName(info::NotaFiscal, "Itens"), "");
  EXPECT_EQ(registry.ArrayItemName(info::ViagemPlanejada, "Entregas"), "EntregaPlanejada");

  // xs:short and xs:unsignedByte: no wider value can be stored.
  static_assert(std::is_same_v<decltype(Entrega().Sequencia()), int16_t>);
  static_assert(std::is_same_v<decltype(NotaFiscal().Sequencia()), int16_t>);
  static_assert(std::is_same_v<decltype(Item().Sequencia()), uint8_t>);
  // Each setter takes the narrow type, so the range ends 255 for uint8_t and -32768 for int16_t
  // round-trip unchanged.
  Item item;
  item.SetSequencia(255);
  EXPECT_EQ(item.Sequencia(), 255);
  Entrega entrega;
  entrega.SetSequencia(-32768);
  EXPECT_EQ(entrega.Sequencia(), -32768);
}

}  // namespace
