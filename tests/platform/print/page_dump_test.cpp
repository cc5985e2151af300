#include "print/page_dump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "golden.h"
#include "platform/print/printer_fixture.h"
#include "test_paths.h"

namespace {

// A small two-page certificate as a layout prints it: body in the default
// style, a date line in style 16, a text past the width, a line beyond the
// page length, a print through the other component, and a refused position.
void PrintTestCertificate(PrinterFixture& f) {
  using print::kCorPadrao;
  f.RDprint1.Abrir();
  f.RDprint1.IMPF(2, 40, "CERTIFICADO SANITÁRIO NACIONAL", 16, kCorPadrao);
  f.RDprint1.IMPF(5, 5, "Não há observação", 64, kCorPadrao);
  f.RDprint1.IMPF(5, 30, "Inspeção", 64 | print::estilo::Sublinhado, kCorPadrao);
  f.RDprint1.IMPF(6, 5, "PICANHA BOVINA CONGELADA", 64, kCorPadrao);
  f.RDprint1.IMPF(6, 76, "      1.234,500", 64, kCorPadrao);
  f.RDprint1.IMPF(6, 125, "CAIXA PAPELÃO", 64, kCorPadrao);   // runs past column 136
  f.RDprint1.IMPF(5, 137, "fora da página", 64, kCorPadrao);  // refused
  f.RDprint2.IMP(8, 10, "Pátio de expedição");                // same page, other component
  f.RDprint1.Novapagina();
  f.RDprint1.IMPF(1, 5, "CONTINUAÇÃO", 64, kCorPadrao);
  f.RDprint1.IMPF(3, 98, "15", 16, kCorPadrao);
  f.RDprint1.IMPF(3, 110, "Dezembro", 16, kCorPadrao);
  f.RDprint1.IMPF(12, 5, "além do fim", 64, kCorPadrao);  // lines are not checked
}

TEST(PageDump, GoldenTestCertificate) {
  PrinterFixture f;
  f.RDprint1.SetTamanhoQteLinhas(10);  // a short page keeps the golden file small
  PrintTestCertificate(f);
  f.RDprint1.Fechar();
  f.RDprint1.IMP(1, 1, "Após o fechamento");  // refused without an open report

  const std::string dump = print::DumpPages(f.pack);
  const std::string path = test_paths::Source("tests/platform/print/golden/test_certificate.txt");
  EXPECT_EQ(dump, golden::Text(path, dump));
}

// Columns count characters: the accented line lines up with an ASCII one.
TEST(PageDump, ColumnsCountCharacters) {
  PrinterFixture f;
  f.RDprint1.Abrir();
  f.RDprint1.IMPF(1, 1, "Sanitário", 64, print::kCorPadrao);
  f.RDprint1.IMPF(1, 11, "X", 64, print::kCorPadrao);
  f.RDprint1.IMPF(2, 1, "Sanitario", 64, print::kCorPadrao);
  f.RDprint1.IMPF(2, 11, "X", 64, print::kCorPadrao);
  const std::string dump = print::DumpPages(f.pack);
  EXPECT_NE(dump.find("   1 |Sanitário X\n   2 |Sanitario X\n"), std::string::npos) << dump;
}

TEST(PageDump, DeviceTextStripsAccentsOnlyWhereTheComponentDoes) {
  PrinterFixture f;
  f.RDprint1.Abrir();
  f.RDprint1.IMP(1, 1, "Inspeção");
  f.RDprint2.IMP(2, 1, "Inspeção");
  const std::string dump = print::DumpPages(f.pack, {.device_text = true});
  EXPECT_NE(dump.find("   1 |Inspecao\n   2 |Inspeção\n"), std::string::npos) << dump;
}

TEST(PageDump, NoReport) {
  PrinterFixture f;
  EXPECT_EQ(print::DumpPages(f.pack), "=== no report\n");
}

}  // namespace
