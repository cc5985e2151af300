// The generated classes of a fixture contract that uses every member kind of
// the frame: owned objects, decimals, date-times, record arrays with null
// slots, simple arrays, enumerations with a placeholder, required elements,
// element classes, numbered names and a counted XML document reference.
#include <gtest/gtest.h>

#include "fixture/U_Frame.h"
#include "generic.h"
#include "soap/registry.h"

namespace {

using namespace contracts::U_Frame;
using contract_tests::ReleaseRecorder;

// DoneRegistries runs first to clear anything a previous test left behind. InitRegistries then
// rebuilds empty registries, and the fixture unit's Initialization registers its types into them,
// so each test sees only this contract's registrations.
class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    soap::DoneRegistries();
    soap::InitRegistries();
    Initialization();
  }
  // Teardown runs in the reverse order of SetUp: the unit finalizes while its registries still
  // exist, and only then are the registries cleared.
  void TearDown() override {
    Finalization();
    soap::DoneRegistries();
  }
};

// The setters run in the order Valor, Anexo, Veiculos, Data, Peso and Lacres, yet the release
// follows declaration order. The array items come first with the null slot skipped, then Anexo,
// Data, Peso and Valor, and the record itself comes last.
TEST_F(Frame, TheDestructorFreesArrayItemsFirstThenObjectsInDeclarationOrder) {
  ReleaseRecorder recorder;
  auto pedido = std::make_unique<Pedido5>();
  // Set in another order than declared: the order of release does not follow it.
  pedido->SetValor(std::make_unique<soap::TXSDecimal>("1234567890.000000001"));
  pedido->SetAnexo(std::make_unique<Anexo2>());
  ArrayOfVeiculo veiculos;
  veiculos.push_back(std::make_unique<Veiculo2>());
  // The null slot stays in the array but releases nothing, so it adds no entry to the expected
  // order.
  veiculos.push_back(nullptr);
  veiculos.push_back(std::make_unique<Veiculo>());  // an element-class object fits too
  // The item addresses are taken before the move. Moving the vector transfers the unique_ptrs and
  // leaves the objects where they are, so the addresses stay valid.
  std::vector<const void*> expected{veiculos[0].get(), veiculos[2].get()};
  pedido->SetVeiculos(std::move(veiculos));
  pedido->SetData(std::make_unique<soap::TXSDateTime>("2024-02-29T10:00:00-03:00"));
  pedido->SetPeso(std::make_unique<soap::TXSDecimal>("0.5"));
  // A string array owns no objects, so it adds nothing to the release list.
  pedido->SetLacres({"Não", "Sanitário"});
  expected.push_back(pedido->Anexo());
  expected.push_back(pedido->Data());
  expected.push_back(pedido->Peso());
  expected.push_back(pedido->Valor());
  expected.push_back(pedido.get());
  EXPECT_EQ(pedido->Valor()->NativeToXS(), "1234567890.000000001");
  // Resetting runs the record's destructor while the recorder is still alive, so every release it
  // makes is captured.
  pedido.reset();
  EXPECT_EQ(recorder.Released(), expected);
}

TEST_F(Frame, ASetterHandsTheReplacedObjectBack) {
  ReleaseRecorder recorder;
  Pedido5 pedido;
  // The first set has nothing to replace, so the returned pointer is null.
  EXPECT_EQ(pedido.SetAnexo(std::make_unique<Anexo2>()), nullptr);
  const void* first = pedido.Anexo();
  // The setter hands the previous object back as an owning pointer, and the caller now decides
  // when it is released.
  std::unique_ptr<Anexo2> replaced = pedido.SetAnexo(std::make_unique<Anexo2>());
  EXPECT_EQ(replaced.get(), first);
  EXPECT_TRUE(recorder.Released().empty()) << "the record frees nothing it replaces";
  replaced.reset();
  EXPECT_EQ(recorder.Released(), std::vector<const void*>{first});
  // A null object marks the element all the same.
  Pedido5 other;
  // The Specified flag comes from the setter call itself, not from the value passed, so even null
  // marks the element as present.
  other.SetAnexo(nullptr);
  EXPECT_TRUE(other.Anexo_Specified());
}

// Values that look empty (an empty string, the first enumeration value, an empty array) still
// count as set once their setter has run.
TEST_F(Frame, SettersMarkEmptyAndZeroValues) {
  Pedido5 pedido;
  EXPECT_FALSE(pedido.default_Specified());
  pedido.Setdefault("");
  pedido.SetSituacao(Situacao::Aberto);  // the first value
  pedido.SetProtocolos({});
  EXPECT_TRUE(pedido.default_Specified());
  EXPECT_TRUE(pedido.Situacao_Specified());
  EXPECT_TRUE(pedido.Protocolos_Specified());
  EXPECT_FALSE(pedido.Tipo_Specified());
  // Tipo was never set, so its Specified flag stays false while its getter returns the
  // enumeration's first value.
  EXPECT_EQ(pedido.Tipo(), TipoPagamento::Pago) << "enumerations start at their first value";
}

// A compile-time probe for a Numero_Specified member. It is used to show that a required element
// has no presence flag.
template <typename T>
concept HasNumeroFlag = requires(T t) {
  t.Numero_Specified();
};

TEST_F(Frame, RequiredElementsHaveNoFlagAndAreFreedLikeOptionalOnes) {
  // Numero is required in Booking2, so the class must not declare Numero_Specified; this check
  // fails at build time, not at run time.
  static_assert(!HasNumeroFlag<Booking2>);
  ReleaseRecorder recorder;
  auto booking = std::make_unique<Booking2>();
  // Setting 0 simply stores 0; a required element has no presence flag that would need the zero
  // value to be marked.
  booking->SetNumero(0);
  booking->SetNavio(std::make_unique<Anexo2>());
  booking->SetData(std::make_unique<soap::TXSDateTime>());
  // Required members are released just like optional ones: Data, then Navio, then the record, in
  // declaration order rather than setter order.
  std::vector<const void*> expected{booking->Data(), booking->Navio(), booking.get()};
  booking.reset();
  EXPECT_EQ(recorder.Released(), expected);
}

TEST_F(Frame, TheDatasetDropsItsSchemaReference) {
  // The data set keeps a shared reference to the schema. The count is 2 while the data set lives
  // and drops back to 1 once it is destroyed.
  auto schema = std::make_shared<soap::IXMLDocument>();
  {
    DataSet2 dataset;
    dataset.Setschema(schema);
    EXPECT_EQ(schema.use_count(), 2);
  }
  EXPECT_EQ(schema.use_count(), 1);
  // The schema member's flags hold kReference and no other bit.
  EXPECT_EQ(info::DataSet2.props[0].flags, soap::kReference);
}

TEST_F(Frame, EnumerationsKeepTheirOrderAndPlaceholders) {
  // Fechado has ordinal 2 because the unnamed placeholder takes ordinal 1.
  EXPECT_EQ(static_cast<int>(Situacao::Fechado), 2);
  ASSERT_EQ(info::Situacao.values.size(), 3u);
  EXPECT_EQ(info::Situacao.values[1], "") << "a value whose name is not known";
  EXPECT_EQ(info::TipoPagamento.values[1], "A_Pagar");
  EXPECT_EQ(info::TipoPagamento.values[static_cast<int>(TipoPagamento::Poupança)], "Poupança");
}

// The type-erased stores check the class of what they receive. A wrong class throws
// ERemotableError before anything is stored, so the element stays unspecified.
TEST_F(Frame, TypeErasedStoresRefuseAnotherClassAndKeepTheOldValue) {
  Pedido5 pedido;
  const soap::PropInfo& anexo = info::Pedido5.props[0];
  ASSERT_EQ(anexo.name, "Anexo");
  EXPECT_THROW(anexo.put_object(pedido, std::make_unique<Veiculo2>()), soap::ERemotableError);
  EXPECT_FALSE(pedido.Anexo_Specified());
  // The ASSERT on the name guards index 8 in case the declaration order changes.
  const soap::PropInfo& veiculos = info::Pedido5.props[8];
  ASSERT_EQ(veiculos.name, "Veiculos");
  std::vector<std::unique_ptr<soap::TRemotable>> wrong;
  wrong.push_back(std::make_unique<Anexo2>());
  // Even a single array item of the wrong class rejects the whole array, and the member stays
  // unspecified.
  EXPECT_THROW(veiculos.put_items(pedido, std::move(wrong)), soap::ERemotableError);
  EXPECT_FALSE(pedido.Veiculos_Specified());
}

// Each class of the fixture's type list goes through CheckClass, and each registered class through
// CheckRegisteredClass against the registry; the type list holds 11 classes.
TEST_F(Frame, EveryClassFollowsTheFrame) {
  int classes = 0;
  for (const soap::TypeInfo* type : Types()) {
    if (type->kind != soap::TypeKind::Class) continue;
    ++classes;
    contract_tests::CheckClass(*type);
  }
  EXPECT_EQ(classes, 11);
  const auto& registry = soap::RemClassRegistry();
  for (const auto& entry : registry.Classes())
    contract_tests::CheckRegisteredClass(registry, entry);
}

TEST_F(Frame, RegistrationNamesTypesByNamespaceAndXmlName) {
  const auto& registry = soap::RemClassRegistry();
  const std::string teste = "http://schemas.datacontract.org/2004/07/Dominio.Teste";
  const std::string outro = "http://schemas.datacontract.org/2004/07/Dominio.Outro";
  std::string uri, name;
  // ClassToURI reports whether the class is registered; the ASSERT stops the test before uri and
  // name are read when it is not.
  ASSERT_TRUE(registry.ClassToURI(info::Pedido5, uri, name));
  EXPECT_EQ(uri + " " + name, teste + " Pedido");
  ASSERT_TRUE(registry.ClassToURI(info::Pedido2, uri, name));
  EXPECT_EQ(uri + " " + name, outro + " Pedido");
  // Data class first, element class after it, under one pair.
  EXPECT_EQ(registry.FindClasses(teste, "Pedido"),
            (std::vector<const soap::TypeInfo*>{&info::Pedido5, &info::Pedido}));
  EXPECT_EQ(registry.FindClasses(outro, "Pedido"),
            (std::vector<const soap::TypeInfo*>{&info::Pedido6, &info::Pedido2}));
  // The item name is the item class's XML name for a record array, and "string" or "int" for
  // simple arrays.
  EXPECT_EQ(registry.ArrayItemName(info::Pedido, "Veiculos"), "Veiculo");
  EXPECT_EQ(registry.ArrayItemName(info::Pedido5, "Lacres"), "string");
  EXPECT_EQ(registry.ArrayItemName(info::Pedido5, "Protocolos"), "int");

  // Item names follow their class at once.
  const auto& calls = soap::RegistryCallLog().Calls();
  // For each item-name call, the loop walks back over the run of item-name calls just before it.
  // The call found there must be the RegisterXSClass of the same type, which shows that item names
  // follow their class at once.
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].op != soap::RegistryOp::RegisterExternalPropName) continue;
    size_t j = i;
    while (calls[j].op == soap::RegistryOp::RegisterExternalPropName) --j;
    EXPECT_EQ(calls[j].op, soap::RegistryOp::RegisterXSClass);
    EXPECT_EQ(calls[j].info, calls[i].info);
  }

  const auto& invokable = soap::InvRegistry();
  // The SOAP action is compared as one full string for each operation.
  EXPECT_EQ(invokable.SOAPAction(info::IFrame, "Buscar"), "http://tempuri.org/IFrame/Buscar");
  // The result element is registered like a parameter and carries its own namespace and item name.
  const auto* result = invokable.FindParam(info::IFrame, "Buscar", "BuscarResult");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->ns, teste);
  EXPECT_EQ(result->item_name, "Veiculo");
  // Parameters in parameter order, the result element last.
  std::vector<std::string> order;
  // texts[0] holds the operation and texts[1] the parameter. Taking them in log order shows that
  // the result element is registered after the arguments.
  for (const auto& call : calls) {
    if (call.op == soap::RegistryOp::RegisterParamInfo && call.texts[0] == "Enviar")
      order.push_back(call.texts[1]);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"arquivo", "EnviarResult"}));
}

}  // namespace
