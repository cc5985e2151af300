"""norva-host contracts, end to end: the plug-in loads, registers its contracts
and the host lists them, with --members their element tables and values."""

import collections
import os
import subprocess
import unittest

HOST = os.environ.get("NORVA_HOST", "norva-host")
DC = "http://schemas.datacontract.org/2004/07/"


def listing(*args):
    done = subprocess.run([HOST, "contracts", *args], capture_output=True, text=True, check=True)
    return [line.split("\t") for line in done.stdout.splitlines()]


def kinds(lines):
    return dict(collections.Counter(line[1] for line in lines))


class Listing(unittest.TestCase):
    def test_one_line_per_registration_of_each_freight_contract(self):
        cases = {
            "WSMDFe": {"interface": 1, "method": 11, "param": 28, "class": 94, "array": 17,
                       "enumeration": 32, "itemname": 21},
            "WSNFe": {"interface": 1, "method": 34, "param": 82, "class": 174, "array": 30,
                      "enumeration": 50, "itemname": 32},
            "WSCTe": {"interface": 1, "method": 42, "param": 110, "class": 238, "array": 49,
                      "enumeration": 62, "itemname": 53},
            "WSCargas": {"interface": 1, "method": 101, "param": 187, "class": 468, "array": 89,
                         "enumeration": 91, "itemname": 117},
            "WSIntegracaoRavex": {"interface": 3, "class": 35, "array": 16, "itemname": 6},
        }
        for unit, expected in cases.items():
            with self.subTest(unit=unit):
                lines = listing("--unit", unit)
                self.assertEqual(kinds(lines), expected)
                self.assertEqual({line[0] for line in lines}, {unit})

    def test_the_vehicle_monitoring_bindings_and_its_two_data_set_classes(self):
        lines = listing("--unit", "WSIntegracaoRavex")
        interfaces = lines[:3]
        self.assertEqual([line[1:2] + line[3:4] for line in interfaces], [
            ["interface", "SiviraFullWebServiceSoap"], ["interface", "SiviraFullWebServiceHttpGet"],
            ["interface", "SiviraFullWebServiceHttpPost"]])
        ns = interfaces[0][2]
        self.assertTrue(ns.endswith("/sivirafull/Service.asmx"), ns)
        self.assertTrue(interfaces[0][5].endswith(
            f' encoding="utf-8" soapaction="{ns}/%operationName%" style=document'))
        for line in interfaces[1:]:
            self.assertTrue(line[5].endswith(' encoding="utf-8" soapaction="" style=rpc'), line)
        types = lines[3:]
        self.assertEqual({line[2] for line in types}, {ns})
        self.assertEqual([line[4] for line in types[:3]],
                         ["sgrRetornaReservasClienteResult2", "ReturnDataset", "ReturnDataset2"])
        self.assertEqual([line[4] for line in types[-3:]], ["Cliente", "Transportadora", "Produto"])
        # Two classes of one XML name, neither an element class of the other.
        self.assertEqual([line[3:] for line in types if line[3] == "ReturnDataset"], [
            ["ReturnDataset", "ReturnDataset", "-"],
            ["ReturnDataset", "ReturnDataset2", 'extname="ReturnDataset"']])
        self.assertIn(["Retorno", "Retorno", "element of Retorno2"], [line[3:] for line in types])

    def test_the_full_listing_holds_every_registration_of_the_twelve_contracts(self):
        counts = kinds(listing())
        simple = counts.pop("array", 0) + counts.pop("enumeration", 0) + counts.pop("simple", 0)
        self.assertEqual(counts, {"interface": 14, "method": 189, "param": 409, "class": 1013,
                                  "itemname": 230})
        self.assertEqual(simple, 441)

    def test_cargo_methods_in_their_declared_order(self):
        methods = [line[3] for line in listing("--unit", "WSCargas") if line[1] == "method"]
        self.assertEqual(methods[0], "ICargas.GerarEncaixeRetira")
        self.assertEqual(methods[100], "ICargas.AtualizarPrevisaoEntrega")

    def test_members_follow_their_data_class_or_enumeration(self):
        lines = listing("--unit", "WSMDFe", "--members")
        counts = kinds(lines)
        self.assertEqual(counts["element"], 453)  # the 47 element tables
        self.assertEqual(counts["class"], 94)
        text = ["\t".join(line) for line in lines]
        ns = DC + "Dominio.ObjetosDeValor.WebService.MDFe"
        start = text.index(f"WSMDFe\tclass\t{ns}\tMDFe\tMDFe2\textname=\"MDFe\"")
        self.assertEqual(text[start + 1:start + 4], [
            f"WSMDFe\telement\t{ns}\tMDFe.Chave\tMDFe2\ttype=string flags=5",
            f"WSMDFe\telement\t{ns}\tMDFe.ChavesDeCTe\tMDFe2\ttype=ArrayOfstring flags=5 item=\"string\"",
            f"WSMDFe\telement\t{ns}\tMDFe.DataAutorizacao\tMDFe2\ttype=TXSDateTime flags=1",
        ])
        # The element class lists no elements of its own.
        element_class = text.index(f"WSMDFe\tclass\t{ns}\tMDFe\tMDFe\telement of MDFe2")
        self.assertNotEqual(lines[element_class + 1][1], "element")
        pessoas = DC + "Dominio.ObjetosDeValor.Embarcador.Pessoas"
        self.assertIn(f"WSMDFe\telement\t{pessoas}\tEmpresa.Certificado\tEmpresa4\ttype=Certificado2 flags=5",
                      text)
        enum = DC + "Dominio.ObjetosDeValor.Embarcador.Enumeradores"
        start = text.index(f"WSMDFe\tenumeration\t{enum}\tTipoDocumentoRetorno\tTipoDocumentoRetorno\t-")
        self.assertEqual([line[3:] for line in lines[start + 1:start + 5]], [
            ["TipoDocumentoRetorno.0", "TipoDocumentoRetorno", "Nenhum"],
            ["TipoDocumentoRetorno.1", "TipoDocumentoRetorno", "PDF"],
            ["TipoDocumentoRetorno.2", "TipoDocumentoRetorno", "XML"],
            ["TipoDocumentoRetorno.3", "TipoDocumentoRetorno", "Todos"],
        ])

    def test_the_default_listing_stays_as_it_was(self):
        lines = listing("--unit", "WSNFe")
        self.assertNotIn("element", kinds(lines))
        self.assertNotIn("value", kinds(lines))
        members = listing("--unit", "WSNFe", "--members")
        self.assertEqual([line for line in members if line[1] not in ("element", "value")], lines)


if __name__ == "__main__":
    unittest.main()
