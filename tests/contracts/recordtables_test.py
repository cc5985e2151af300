"""The record-table reader: what it writes from a table, and what it reports
instead of guessing."""

import contextlib
import io
import os
import sys
import tempfile
import textwrap
import unittest

SOURCE = os.environ.get("NORVA_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
import recordtables  # noqa: E402

KNOWN = """
namespace Dominio.Outro
complex Pessoa elements=1
  Nome  string  optional nillable
end
namespace Dominio.Terceiro
complex Pessoa elements=1
  Nome  string  optional nillable
end
namespace Dominio.Enumeradores
enum UnidadeMedida
  KG TON
end
"""

DOCUMENT = """
# Section 1.1: Records

Type `Nota` (3 elements; data class `Nota2`): an invoice.

| # | Element | Type | Nillable |
|---|---|---|---|
| 1 | `Emitente` | `Pessoa` (Section 2.1) | yes |
| 2 | `Peso` | xs:decimal | no |
| 3 | `Unidade` | enumeration `UnidadeMedida` | no |

*`UnidadeMedida`: a unit of measure,* code and description.

| # | Element | Type | Flags |
|---|---|---|---|
| 1 | `Codigo` | xs:string | optional, nillable |
| 2 | `Descricao` | xs:string | optional, nillable |

| XML type | Elements |
|---|---|
| `UnidadeMedida` | 2 |

# Section 1.2: Next
"""


class RecordTables(unittest.TestCase):
    maxDiff = None

    def run_tool(self, document, *options):
        with tempfile.TemporaryDirectory() as tmp:
            doc = os.path.join(tmp, "doc.md")
            known = os.path.join(tmp, "known.types")
            with open(doc, "w", encoding="utf-8") as f:
                f.write(textwrap.dedent(document))
            with open(known, "w", encoding="utf-8") as f:
                f.write(KNOWN)
            out, err = io.StringIO(), io.StringIO()
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
                code = recordtables.main(["--markdown", doc, "--from", "Section 1.1:",
                                          "--namespace", "Dominio.Teste",
                                          "--transcript", known, *options])
            return code, out.getvalue(), err.getvalue()

    def test_writes_counted_records_with_their_references_resolved(self):
        code, out, err = self.run_tool(DOCUMENT, "--section", "2.1=Dominio.Outro")
        self.assertEqual((code, err), (0, ""))
        lines = [line.split() for line in out.splitlines() if line.strip()]
        self.assertIn(["complex", "Nota", "elements=3"], lines)
        self.assertIn(["Emitente", "{Dominio.Outro}Pessoa", "optional", "nillable"], lines)
        self.assertIn(["Peso", "TXSDecimal", "optional"], lines)
        # The enumeration, not the record of the same name in the section.
        self.assertIn(["Unidade", "{Dominio.Enumeradores}UnidadeMedida", "optional"], lines)
        self.assertIn(["complex", "UnidadeMedida", "elements=2"], lines)

    def test_reports_what_it_cannot_settle(self):
        cases = {
            "an ambiguous reference": (DOCUMENT, "Nota.Emitente: Pessoa in"),
            "a count the table does not add up to": (
                DOCUMENT.replace("(3 elements;", "(4 elements;"), "Nota: states 4 elements"),
        }
        for what, (document, message) in cases.items():
            with self.subTest(what):
                code, _, err = self.run_tool(document)
                self.assertEqual(code, 1)
                self.assertIn(message, err)

    def test_an_override_settles_a_reference(self):
        code, out, err = self.run_tool(DOCUMENT, "--at", "Nota.Emitente=Dominio.Terceiro")
        self.assertEqual((code, err), (0, ""))
        self.assertIn("{Dominio.Terceiro}Pessoa", out)


if __name__ == "__main__":
    unittest.main()
