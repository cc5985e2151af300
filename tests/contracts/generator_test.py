"""The generator's refusals: each case breaks one rule of the contract frame."""

import contextlib
import io
import os
import sys
import tempfile
import textwrap
import unittest

SOURCE = os.environ.get("NORVA_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
import contractgen  # noqa: E402

SETTINGS = '@datacontract = "http://dc.example/2004/07/"\n@service = "http://tempuri.org/"\n'

GOOD_TYPES = """
namespace Dominio.Teste
complex Anexo elements=1
  Nome  string  optional nillable
end
complex Pedido elements=3
  Anexo     Anexo           optional nillable
  Itens     ArrayOfAnexo    optional nillable  item=Anexo
  Situacao  Situacao        optional
end
array ArrayOfAnexo of Anexo
enum Situacao
  Aberto Fechado
end
"""

GOOD_MANIFEST = """
contract U_Teste
interface ITeste
  guid {11111111-2222-3333-4444-555555555555}
  namespace @service
  encoding "utf-8"
  soapaction @service "ITeste/%operationName%"
  document
  function Buscar(const pedido: Pedido2): Anexo2
end
types
  namespace Dominio.Teste
  xsinfo ArrayOfAnexo
  xsinfo Situacao
  class Anexo as Anexo2
  class Pedido as Pedido2
  element Anexo
  element Pedido
end
"""


def registration_calls(source):
    """The records of the generated registration table, in order, without their braces."""
    table = source[source.index("::soap::Registration registrations[] = {"):]
    table = table[:table.index("\n};")]
    return [line.strip()[1:-2] for line in table.splitlines()[1:]]


def generated_source(types, manifest):
    """The source the generator writes for one transcript and one manifest."""
    with tempfile.TemporaryDirectory() as work:
        paths = []
        for name, text in (("ns.conf", SETTINGS), ("t.types", types), ("m.contract", manifest)):
            paths.append(os.path.join(work, name))
            with open(paths[-1], "w", encoding="utf-8") as f:
                f.write(textwrap.dedent(text))
        out = os.path.join(work, "out")
        if contractgen.main(["--settings", paths[0], "--transcript", paths[1], "--out", out, paths[2]]) != 0:
            raise AssertionError("the generator refused it")
        with open(os.path.join(out, "U_Teste.cpp"), encoding="utf-8") as f:
            return f.read()


class Refusals(unittest.TestCase):
    def run_generator(self, types, manifests, settings=SETTINGS):
        with tempfile.TemporaryDirectory() as work:
            def write(name, text):
                path = os.path.join(work, name)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(textwrap.dedent(text))
                return path
            args = ["--settings", write("ns.conf", settings), "--transcript"]
            args += [write(f"t{i}.types", t) for i, t in enumerate(types)]
            args += ["--out", os.path.join(work, "out")]
            args += [write(f"m{i}.contract", m) for i, m in enumerate(manifests)]
            errors = io.StringIO()
            with contextlib.redirect_stderr(errors):
                status = contractgen.main(args)
            generated = sorted(os.listdir(os.path.join(work, "out"))) if status == 0 else []
            return status, errors.getvalue(), generated

    def assertRefused(self, expected, types=(GOOD_TYPES,), manifests=(GOOD_MANIFEST,)):
        status, message, _ = self.run_generator(list(types), list(manifests))
        self.assertEqual(status, 1, "the generator accepted it")
        self.assertIn(expected, message)

    def test_a_sound_transcript_is_generated(self):
        status, message, generated = self.run_generator([GOOD_TYPES], [GOOD_MANIFEST])
        self.assertEqual((status, message), (0, ""))
        self.assertEqual(generated, ["U_Teste.cpp", "U_Teste.h"])

    def test_unknown_types(self):
        cases = [
            GOOD_TYPES.replace("Anexo     Anexo ", "Anexo     Anexa "),
            GOOD_TYPES.replace("array ArrayOfAnexo of Anexo", "array ArrayOfAnexo of Anexa"),
        ]
        for types in cases:
            with self.subTest(types=types):
                self.assertRefused("unknown type {http://dc.example/2004/07/Dominio.Teste}Anexa", [types])
        self.assertRefused("unknown type", manifests=[GOOD_MANIFEST.replace("class Anexo as", "class Anexa as")])

    def test_a_type_is_written_once(self):
        again = "namespace Dominio.Teste\ncomplex Anexo elements=1\n  Nome  string  optional nillable\nend\n"
        self.assertRefused("is defined twice", [GOOD_TYPES, again])
        other = "namespace Dominio.Teste\ncomplex Anexo elements=1\n  Nome  string  optional\nend\n"
        self.assertRefused("two different definitions", [GOOD_TYPES, other])
        # The same XML name in another namespace is another type.
        status, message, _ = self.run_generator(
            [GOOD_TYPES, other.replace("Dominio.Teste", "Dominio.Outro")], [GOOD_MANIFEST])
        self.assertEqual((status, message), (0, ""))

    def test_data_contract_elements_stand_in_ordinal_order(self):
        swapped = GOOD_TYPES.replace("  Anexo     Anexo           optional nillable\n", "").replace(
            "  Situacao  Situacao        optional\n",
            "  Situacao  Situacao        optional\n  Anexo     Anexo           optional nillable\n")
        self.assertRefused("out of order: Anexo after Situacao", [swapped])
        # Capitals before small letters.
        lower = GOOD_TYPES.replace("complex Anexo elements=1\n  Nome  string  optional nillable\n",
                                   "complex Anexo elements=2\n  nome  string  optional nillable\n"
                                   "  Zona  string  optional nillable\n")
        self.assertRefused("out of order: Zona after nome", [lower])
        # A type with an order of its own, and types outside data contracts, keep theirs.
        own = lower.replace("complex Anexo elements=2", "complex Anexo elements=2 order=own")
        self.assertEqual(self.run_generator([own], [GOOD_MANIFEST])[0], 0)

    def test_impossible_flags(self):
        cases = {
            "Nome  string  optional nillable": ("Nome  string  optional attribute", "impossible flags 17"),
            "Situacao  Situacao        optional": ("Situacao  Situacao  optional unbounded", "unbounded but not an array"),
            "Nome  string  optional": ("Nome  string  required reference", "reference flag"),
        }
        for good, (bad, message) in cases.items():
            with self.subTest(bad=bad):
                self.assertRefused(message, [GOOD_TYPES.replace(good, bad, 1)])
        self.assertRefused("either optional or required", [GOOD_TYPES.replace("Nome  string  optional nillable", "Nome  string  nillable")])
        self.assertRefused("either optional or required", [GOOD_TYPES.replace("Nome  string  optional nillable", "Nome  string  optional required")])

    def test_an_item_name_is_its_types_xml_name(self):
        self.assertRefused("item name Anexos of", [GOOD_TYPES.replace("item=Anexo", "item=Anexos")])
        self.assertRefused("has an item name but is not an array",
                           [GOOD_TYPES.replace("Situacao  Situacao        optional", "Situacao  Situacao  optional item=Situacao")])

    def test_a_contract_carries_every_type_it_reaches(self):
        self.assertRefused("does not carry {http://dc.example/2004/07/Dominio.Teste}ArrayOfAnexo",
                           manifests=[GOOD_MANIFEST.replace("  xsinfo ArrayOfAnexo\n", "")])
        self.assertRefused("does not carry {http://dc.example/2004/07/Dominio.Teste}Anexo",
                           manifests=[GOOD_MANIFEST.replace("  class Anexo as Anexo2\n", "").replace("  element Anexo\n", "")])
        self.assertRefused("Pedido3 is not a type of U_Teste",
                           manifests=[GOOD_MANIFEST.replace("const pedido: Pedido2", "const pedido: Pedido3")])

    def test_class_names_and_registration_order(self):
        self.assertRefused("element class Anexo before the data class",
                           manifests=[GOOD_MANIFEST.replace("  class Anexo as Anexo2\n", "").replace(
                               "  element Anexo\n", "  element Anexo\n  class Anexo as Anexo2\n")])
        self.assertRefused("class name Anexo2 is used twice",
                           manifests=[GOOD_MANIFEST.replace("class Pedido as Pedido2", "class Pedido as Anexo2")])
        self.assertRefused("carried twice",
                           manifests=[GOOD_MANIFEST.replace("  element Pedido\n", "  class Pedido as Pedido9\n")])

    def test_interface_identifiers_are_distinct_and_well_formed(self):
        second = GOOD_MANIFEST.replace("U_Teste", "U_Outro").replace("ITeste", "IOutro")
        self.assertRefused("GUID {11111111-2222-3333-4444-555555555555} of IOutro is also that of U_Teste.ITeste",
                           manifests=[GOOD_MANIFEST, second])
        self.assertRefused("not a GUID", manifests=[GOOD_MANIFEST.replace("{11111111-", "{1111111-")])

    def test_a_type_states_its_element_count(self):
        status, message, _ = self.run_generator([GOOD_TYPES.replace("Pedido elements=3", "Pedido elements=4")],
                                                [GOOD_MANIFEST])
        self.assertEqual(status, 1)
        self.assertRegex(message, r"t0\.types:6: Pedido states 4 elements but lists 3")
        self.assertRefused("does not state its element count",
                           [GOOD_TYPES.replace("complex Anexo elements=1", "complex Anexo")])

    def test_wrapper_names_are_rebuilt_from_their_payload(self):
        wrappers = """
            suffix Dominio.Teste "Xy1"
            namespace Dominio.Teste
            complex RetornoOfAnexoXy1 elements=2
              Objeto  Anexo    optional nillable
              Status  Boolean  optional
            end
            complex PaginacaoOfAnexoXy1 elements=1
              Itens  ArrayOfAnexo  optional nillable  item=Anexo
            end
            complex RetornoOfint elements=1
              Objeto  Integer  optional
            end
            """
        self.assertEqual(self.run_generator([GOOD_TYPES, wrappers], [GOOD_MANIFEST])[:2], (0, ""))
        cases = [
            (wrappers.replace("RetornoOfAnexoXy1", "RetornoOfAnexoXy2"),
             r"t1\.types:4: wrapper name RetornoOfAnexoXy2 does not match its payload: expected RetornoOfAnexoXy1"),
            (wrappers.replace("PaginacaoOfAnexoXy1", "PaginacaoOfAnexo"),
             r"t1\.types:8: wrapper name PaginacaoOfAnexo does not match its payload: expected PaginacaoOfAnexoXy1"),
            (wrappers.replace("RetornoOfint", "RetornoOfintXy1"), r"expected RetornoOfint$"),
            (wrappers.replace('suffix Dominio.Teste "Xy1"', ""), r"no wrapper suffix is given for the namespace"),
            (wrappers + 'suffix Dominio.Teste "Xy1"\n', r"the suffix of .* is given twice"),
        ]
        for types, expected in cases:
            with self.subTest(expected=expected):
                status, message, _ = self.run_generator([GOOD_TYPES, types], [GOOD_MANIFEST])
                self.assertEqual(status, 1)
                self.assertRegex(message.strip(), expected)

    def test_each_types_block_is_one_registration_step(self):
        manifest = GOOD_MANIFEST.replace("  class Pedido as Pedido2\n", "end\ntypes\n  namespace Dominio.Teste\n  class Pedido as Pedido2\n")
        source = generated_source(GOOD_TYPES, manifest)
        self.assertIn("constexpr size_t type_steps[] = {3, 3};", source)
        # The steps are registered one after the other, the interface first.
        self.assertEqual([call.split(", {")[0] for call in registration_calls(source)], [
            "Op::RegisterInterface, &info::ITeste",
            "Op::RegisterDefaultSOAPAction, &info::ITeste",
            "Op::RegisterInvokeOptions, &info::ITeste",
            "Op::RegisterXSInfo, &info::ArrayOfAnexo",
            "Op::RegisterXSInfo, &info::Situacao",
            "Op::RegisterXSClass, &info::Anexo2",
            "Op::RegisterXSClass, &info::Pedido2",
            "Op::RegisterExternalPropName, &info::Pedido2",
            "Op::RegisterXSClass, &info::Anexo",
            "Op::RegisterXSClass, &info::Pedido",
        ])

    def test_a_contract_in_parts_spreads_its_classes(self):
        status, message, generated = self.run_generator(
            [GOOD_TYPES], [GOOD_MANIFEST.replace("contract U_Teste\n", "contract U_Teste\nparts 3\n")])
        self.assertEqual((status, message), (0, ""))
        self.assertEqual(generated, ["U_Teste.cpp", "U_Teste.h", "U_Teste_part2.cpp", "U_Teste_part3.cpp"])
        self.assertRefused("parts takes a number", manifests=[GOOD_MANIFEST.replace("contract U_Teste\n", "contract U_Teste\nparts 0\n")])

    def test_a_second_class_of_one_type_only_where_declared(self):
        twin = GOOD_MANIFEST.replace("  class Anexo as Anexo2\n", "  class Anexo as Anexo2\n  class Anexo as Anexo3 twin\n")
        self.assertEqual(self.run_generator([GOOD_TYPES], [twin])[:2], (0, ""))
        self.assertRefused("carried twice", manifests=[twin.replace(" twin", "")])
        self.assertRefused("twin of {http://dc.example/2004/07/Dominio.Teste}Anexo, which U_Teste does not carry",
                           manifests=[GOOD_MANIFEST.replace("  class Anexo as Anexo2\n", "  class Anexo as Anexo3 twin\n"
                                                            "  class Anexo as Anexo2\n")])
        # An element holds the first class unless the manifest names another class of its type.
        holds = twin.replace("  class Pedido as Pedido2\n", "  class Pedido as Pedido2\n    holds Anexo Anexo3\n")
        self.assertEqual(self.run_generator([GOOD_TYPES], [holds])[:2], (0, ""))
        self.assertRefused("Pedido2 is not a class of the type of",
                           manifests=[holds.replace("holds Anexo Anexo3", "holds Anexo Pedido2")])
        arrays = GOOD_MANIFEST.replace("  xsinfo ArrayOfAnexo\n", "  xsinfo ArrayOfAnexo as ArrayOfAnexo2\n"
                                       "  xsinfo ArrayOfAnexo as ArrayOfAnexo twin\n")
        self.assertEqual(self.run_generator([GOOD_TYPES], [arrays])[:2], (0, ""))

    def test_an_element_class_is_a_type_only_as_a_result(self):
        result = GOOD_MANIFEST.replace("): Anexo2", "): Anexo")
        self.assertEqual(self.run_generator([GOOD_TYPES], [result])[:2], (0, ""))
        self.assertRefused("Pedido is not a type of U_Teste",
                           manifests=[GOOD_MANIFEST.replace("const pedido: Pedido2", "const pedido: Pedido")])

    def test_parameter_information_names_declared_parameters(self):
        extra = GOOD_MANIFEST.replace("  function Buscar(const pedido: Pedido2): Anexo2\n",
                                      "  function Buscar(const pedido: Pedido2): Anexo2\n"
                                      "  methodinfo Buscar return=\"BuscarResult\" flags=5\n"
                                      "  paraminfo Buscar protocolo flags=4\n")
        self.assertRefused("Buscar has no parameter or result element protocolo", manifests=[extra])


class DefaultInformation(unittest.TestCase):
    """'defaultinfo' registers method and parameter information by the frame's rule."""

    def test_information_by_kind_of_parameter(self):
        types = GOOD_TYPES + "\nnamespace @service\narray StreamBody of Byte\n"
        manifest = GOOD_MANIFEST.replace(
            "  function Buscar(const pedido: Pedido2): Anexo2\n",
            "  defaultinfo\n"
            "  function Buscar(const pedido: Pedido2; const limite: Integer; const nome: string;\n"
            "                  const itens: ArrayOfAnexo; const situacao: Situacao;\n"
            "                  const arquivo: StreamBody; const ativo: Boolean): Anexo2\n"
            "  function Contar: Integer\n"
            "  paraminfo Buscar ativo flags=4\n"
            "  noparaminfo Buscar nome\n").replace(
            "  xsinfo Situacao\n", "  xsinfo Situacao\n  namespace @service\n  xsinfo StreamBody\n  namespace Dominio.Teste\n")
        lines = [call for call in registration_calls(generated_source(types, manifest))
                 if call.startswith(("Op::RegisterMethodInfo", "Op::RegisterParamInfo"))]
        ns = 'http://dc.example/2004/07/Dominio.Teste'
        self.assertEqual(lines, [
            'Op::RegisterMethodInfo, &info::ITeste, {"Buscar", "", "[ReturnName=\\"BuscarResult\\"]"}, 5',
            f'Op::RegisterParamInfo, &info::ITeste, {{"Buscar", "pedido", "", "[Namespace=\\"{ns}\\"]"}}, 4',
            f'Op::RegisterParamInfo, &info::ITeste, {{"Buscar", "itens", "", "[Namespace=\\"{ns}\\", ArrayItemName=\\"Anexo\\"]"}}, 4',
            f'Op::RegisterParamInfo, &info::ITeste, {{"Buscar", "situacao", "", "[Namespace=\\"{ns}\\"]"}}, 0',
            'Op::RegisterParamInfo, &info::ITeste, {"Buscar", "arquivo", "", "[Namespace=\\"http://tempuri.org/\\"]"}, 0',
            'Op::RegisterParamInfo, &info::ITeste, {"Buscar", "ativo", "", ""}, 4',
            f'Op::RegisterParamInfo, &info::ITeste, {{"Buscar", "BuscarResult", "", "[Namespace=\\"{ns}\\"]"}}, 4',
            'Op::RegisterMethodInfo, &info::ITeste, {"Contar", "", "[ReturnName=\\"ContarResult\\"]"}, 5',
            'Op::RegisterParamInfo, &info::ITeste, {"Contar", "ContarResult", "", ""}, 4',
        ])


if __name__ == "__main__":
    unittest.main()
