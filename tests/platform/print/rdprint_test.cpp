#include "print/rdprint.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/print/printer_fixture.h"

namespace {

using print::Delivery;
using print::EventKind;

const char* const kErro04 = "Erro #04 - (NOVA PÁGINA) Relatório não foi aberto...";
const char* const kErro06 = "Erro #06 - (IMP/IMPF) Relatório não foi aberto...";

class RDprintTest : public ::testing::Test, public PrinterFixture {};

// Without an open report, prints and new pages are refused; the text goes to
// the error event when one is assigned, else to the error dialog.
TEST_F(RDprintTest, WithoutOpenReportRefusesThroughEventOrDialog) {
  for (bool with_event : {false, true}) {
    SCOPED_TRACE(with_event ? "error event" : "dialog");
    dialogs.clear();
    pack.ClearLog();
    std::vector<std::string> events;
    RDprint1.OnError = nullptr;
    if (with_event)
      RDprint1.OnError = [&](print::TRDprint&, const std::string& m) { events.push_back(m); };

    RDprint1.IMPF(5, 10, "Não", 64, print::kCorPadrao);
    RDprint1.IMP(5, 10, "Sanitário");
    // The report check comes first: an invalid position still gets Erro #06.
    RDprint1.IMPF(0, 5000, "x", 64, print::kCorPadrao);
    EXPECT_EQ(RDprint1.Novapagina(), -1);

    const std::vector<std::string> expected = {kErro06, kErro06, kErro06, kErro04};
    EXPECT_EQ(with_event ? events : dialogs, expected);
    EXPECT_TRUE((with_event ? dialogs : events).empty());
    const auto refused = pack.Refused();
    ASSERT_EQ(refused.size(), 4u);
    for (const auto& event : refused) {
      EXPECT_EQ(event.page, 0);
      EXPECT_EQ(event.delivery, with_event ? Delivery::Event : Delivery::Dialog);
    }
    EXPECT_EQ(refused[1].text, "Sanitário");
    EXPECT_TRUE(pack.Prints().empty());
    EXPECT_EQ(pack.PageCount(), 0);
  }
}

struct PositionCase {
  int line;
  int column;
  bool second;  // through RDprint2 (92 columns)
  bool refused;
};

// Lines and columns lie in 1..999, the column within the addressed component's
// width; lines are not checked against the page length.
TEST_F(RDprintTest, PositionChecks) {
  const PositionCase cases[] = {
      {5, 137, false, true},
      {5, 136, false, false},
      {1, 1, false, false},
      {0, 1, false, true},
      {1, 0, false, true},
      {-3, 4, false, true},
      {999, 1, false, false},
      {1000, 1, false, true},
      {45, 10, false, false},
      {5, 93, true, true},
      {5, 92, true, false},
      {5, 93, false, false},
      {999, 1000, false, true},
      {INT_MIN, INT_MIN, false, true},
      {INT_MAX, INT_MAX, false, true},  // the longest message
  };
  RDprint1.Abrir();
  for (bool with_event : {false, true}) {
    for (const PositionCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.line << "," << c.column << (c.second ? " RDprint2" : "")
                                      << (with_event ? " with event" : ""));
      print::TRDprint& component = c.second ? RDprint2 : RDprint1;
      std::vector<std::string> events;
      component.OnError = nullptr;
      if (with_event)
        component.OnError = [&](print::TRDprint&, const std::string& m) { events.push_back(m); };
      pack.ClearLog();
      dialogs.clear();
      component.IMPF(c.line, c.column, "Não", 64, print::kCorPadrao);
      EXPECT_TRUE(dialogs.empty());
      if (c.refused) {
        const std::string message = "Erro #09 - (POSIÇÃO INVÁLIDA) Linha " +
                                    std::to_string(c.line) + ", Coluna " + std::to_string(c.column);
        ASSERT_EQ(pack.Refused().size(), 1u);
        EXPECT_EQ(pack.Refused()[0].message, message);
        EXPECT_EQ(pack.Refused()[0].delivery, with_event ? Delivery::Event : Delivery::None);
        EXPECT_EQ(events,
                  with_event ? std::vector<std::string>{message} : std::vector<std::string>{});
        EXPECT_TRUE(pack.Prints().empty());
      } else {
        EXPECT_TRUE(events.empty());
        ASSERT_EQ(pack.Prints().size(), 1u);
        EXPECT_EQ(pack.TextAt(1, c.line, c.column), "Não");
      }
    }
  }
  // Nothing refused was placed on the page.
  for (const auto& placed : pack.Pages()[0].prints)
    EXPECT_LE(placed.column, placed.component == "RDprint2" ? 92 : 136);
}

// The pages and refusals are the report's whatever is done with the log: they
// stay when it is emptied before, during or after the report, and the next
// report starts with none.
TEST_F(RDprintTest, PagesAndRefusalsOutliveTheLog) {
  auto texts = [this](int page) {
    std::vector<std::string> out;
    for (const auto& placed : pack.Pages()[static_cast<size_t>(page - 1)].prints)
      out.push_back(placed.text);
    return out;
  };
  RDprint2.IMPF(1, 1, "antes", 64, print::kCorPadrao);  // refused: no report yet
  RDprint2.Abrir();
  RDprint2.IMPF(1, 1, "Não", 64, print::kCorPadrao);
  RDprint2.IMPF(2, 93, "além da margem", 64, print::kCorPadrao);
  EXPECT_EQ(pack.Pages().size(), 1u);  // read before the log is emptied
  pack.ClearLog();
  RDprint2.Novapagina();
  RDprint2.IMPF(3, 5, "Sanitário", 64, print::kCorPadrao);
  pack.ClearLog();
  RDprint2.IMPF(4, 5, "Guia de Trânsito", 64, print::kCorPadrao);
  RDprint2.Fechar();
  pack.ClearLog();
  ASSERT_EQ(pack.PageCount(), 2);
  EXPECT_EQ(texts(1), std::vector<std::string>{"Não"});
  EXPECT_EQ(texts(2), (std::vector<std::string>{"Sanitário", "Guia de Trânsito"}));
  ASSERT_EQ(pack.Refusals().size(), 1u);
  EXPECT_EQ(pack.Refusals()[0].text, "além da margem");
  EXPECT_EQ(pack.Refusals()[0].message, "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 2, Coluna 93");
  EXPECT_EQ(pack.ComposedLine(2, 3), "    Sanitário");

  RDprint2.Abrir();
  RDprint2.IMPF(1, 2, "Nova", 64, print::kCorPadrao);
  ASSERT_EQ(pack.PageCount(), 1);
  EXPECT_EQ(texts(1), std::vector<std::string>{"Nova"});
  EXPECT_TRUE(pack.Refusals().empty());
  RDprint2.Fechar();
}

struct StyleCase {
  print::TFonteEstilo given;
  bool second;
  print::TFonteEstilo effective;
};

// A set without a size bit gets the component's default size; an empty set is
// the default style; a set holding a size bit stays as it is.
TEST_F(RDprintTest, SizeBitRuleAndDefaultColour) {
  using namespace print::estilo;
  const StyleCase cases[] = {
      {0, false, Comp17},
      {0, true, Normal10},
      {Sublinhado, false, Sublinhado | Comp17},
      {Negrito | Italico, true, Negrito | Italico | Normal10},
      {Expandido, false, Expandido},
      {Comp17, true, Comp17},
      {Negrito | Comp20, false, Negrito | Comp20},
      {Comp12, false, Comp12},
      {Normal10, false, Normal10},
  };
  RDprint1.SetCorPadrao(0x0000FF);
  RDprint1.Abrir();
  int column = 1;
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.given);
    pack.ClearLog();
    (c.second ? RDprint2 : RDprint1).IMPF(3, column++, "A", c.given, print::kCorPadrao);
    ASSERT_EQ(pack.Prints().size(), 1u);
    EXPECT_EQ(pack.Prints()[0].style, c.effective);
    EXPECT_EQ(pack.Prints()[0].colour, c.second ? print::clBlack : 0x0000FF);
  }
  pack.ClearLog();
  RDprint1.IMPF(4, 1, "A", Comp17, 0x00FF00);  // an explicit colour is kept
  RDprint1.IMP(4, 2, "B");                     // IMP: default style, default colour
  ASSERT_EQ(pack.Prints().size(), 2u);
  EXPECT_EQ(pack.Prints()[0].colour, 0x00FF00);
  EXPECT_EQ(pack.Prints()[1].style, Comp17);
  EXPECT_EQ(pack.Prints()[1].colour, 0x0000FF);
}

// Settings a layout writes stay on the component, are logged, and rule the
// checks and the default style from then on.
TEST_F(RDprintTest, WrittenSettingsStay) {
  RDprint2.SetTamanhoQteLinhas(66);
  RDprint2.SetTamanhoQteColunas(136);
  RDprint2.SetTamanhoQteLPP(print::TLPP::Oito);
  RDprint2.SetFonteTamanhoPadrao(print::TFonteTamanho::S17cpp);
  EXPECT_EQ(RDprint2.TamanhoQteLinhas(), 66);
  EXPECT_EQ(RDprint2.TamanhoQteColunas(), 136);
  EXPECT_EQ(RDprint2.TamanhoQteLPP(), print::TLPP::Oito);
  EXPECT_EQ(RDprint2.FonteTamanhoPadrao(), print::TFonteTamanho::S17cpp);
  EXPECT_EQ(RDprint2.EstiloPadrao(), print::estilo::Comp17);
  // The other component keeps its own.
  EXPECT_EQ(RDprint1.TamanhoQteLinhas(), 44);
  EXPECT_EQ(RDprint1.FonteTamanhoPadrao(), print::TFonteTamanho::S17cpp);

  std::vector<std::string> written;
  for (const auto& event : pack.Log())
    if (event.kind == EventKind::Property) written.push_back(event.component + " " + event.text);
  EXPECT_EQ(written, (std::vector<std::string>{
                         "RDprint2 TamanhoQteLinhas=66", "RDprint2 TamanhoQteColunas=136",
                         "RDprint2 TamanhoQteLPP=Oito", "RDprint2 FonteTamanhoPadrao=S17cpp"}));

  RDprint1.Abrir();
  RDprint2.IMP(2, 120, "Não");  // within the new width
  EXPECT_TRUE(pack.Refused().empty());
  EXPECT_EQ(pack.Prints().back().style, print::estilo::Comp17);
}

// One report, one page counter and one output for both components; each
// component runs its own new-page event.
TEST_F(RDprintTest, ComponentsSharePagesOfOneReport) {
  std::vector<std::string> new_pages;
  RDprint1.OnNewPage = [&](print::TRDprint& sender, int page) {
    new_pages.push_back(sender.Name() + " " + std::to_string(page));
  };
  RDprint1.Abrir();
  EXPECT_EQ(pack.CurrentPage(), 1);
  RDprint1.IMPF(1, 1, "Certificado", 64, print::kCorPadrao);
  RDprint2.IMPF(2, 1, "Sanitário", 64, print::kCorPadrao);
  EXPECT_EQ(RDprint2.Novapagina(), 2);  // RDprint2 has no handler
  EXPECT_EQ(RDprint1.Novapagina(), 3);
  RDprint2.IMPF(1, 1, "Não", 64, print::kCorPadrao);
  EXPECT_EQ(new_pages, std::vector<std::string>{"RDprint1 3"});
  EXPECT_EQ(pack.PageCount(), 3);
  EXPECT_EQ(pack.TextAt(1, 2, 1), "Sanitário");
  EXPECT_EQ(pack.TextAt(3, 1, 1), "Não");
  EXPECT_EQ(pack.TextAt(2, 1, 1), std::nullopt);

  RDprint1.Fechar();
  EXPECT_FALSE(pack.ReportOpen());
  RDprint2.IMP(1, 1, "depois");
  ASSERT_EQ(pack.Refused().size(), 1u);
  EXPECT_EQ(pack.Refused()[0].message, kErro06);
  EXPECT_EQ(pack.PageCount(), 3);  // the output stays for the preview

  // The event log in order.
  std::vector<std::string> kinds;
  for (const auto& event : pack.Log())
    kinds.push_back(std::string(print::Nome(event.kind)) + "@" + std::to_string(event.page));
  EXPECT_EQ(kinds, (std::vector<std::string>{"open@1", "print@1", "print@1", "new page@2",
                                             "new page@3", "print@3", "close@3", "refused@0"}));

  // A new report starts again at page 1 with an empty output.
  RDprint1.Abrir();
  EXPECT_EQ(pack.PageCount(), 1);
  EXPECT_TRUE(pack.Pages()[0].prints.empty());
  EXPECT_TRUE(pack.Refusals().empty());
}

// Prints made by the host's new-page handler land on the new page, after the
// new-page entry.
TEST_F(RDprintTest, NewPageHandlerPrintsOnTheNewPage) {
  RDprint1.OnNewPage = [](print::TRDprint& sender, int page) {
    sender.IMP(1, 100, "Página " + std::to_string(page));
  };
  RDprint1.Abrir();
  RDprint1.Novapagina();
  EXPECT_EQ(pack.TextAt(2, 1, 100), "Página 2");
  EXPECT_EQ(pack.Log().back().kind, EventKind::Print);
}

struct OverlayCase {
  std::vector<std::pair<int, std::string>> prints;  // column, text
  std::string line;
};

// Characters, not bytes: a later non-blank character replaces a cell, a later
// blank never erases it; text past the width is kept whole.
TEST_F(RDprintTest, OverlayAndComposedLine) {
  const OverlayCase cases[] = {
      {{{1, "ABCDE"}, {1, "  X"}}, "ABXDE"},
      {{{1, "Sanitário"}, {9, "X"}}, "SanitáriX"},
      {{{3, "ção"}, {1, "Não"}}, "Nãoão"},
      {{{1, "Não    Sim"}, {5, "é"}}, "Não é  Sim"},
      {{{130, "Certificado Sanitário"}}, std::string(129, ' ') + "Certificado Sanitário"},
      {{{5, "   "}}, ""},
  };
  for (const OverlayCase& c : cases) {
    SCOPED_TRACE(c.line);
    RDprint1.Abrir();
    for (const auto& [column, text] : c.prints)
      RDprint1.IMPF(7, column, text, 64, print::kCorPadrao);
    EXPECT_TRUE(pack.Refused().empty());
    EXPECT_EQ(pack.ComposedLine(1, 7), c.line);
    RDprint1.Fechar();
  }
}

TEST_F(RDprintTest, CaptureHelpers) {
  RDprint1.Abrir();
  RDprint1.IMPF(10, 5, "CERTIFICADO SANITÁRIO", 16, print::kCorPadrao);
  RDprint1.IMPF(10, 5, "Guia", 64, print::kCorPadrao);
  RDprint1.IMPF(5, 137, "fora", 64, print::kCorPadrao);
  EXPECT_EQ(pack.TextAt(1, 10, 5), "Guia");  // the latest print at the position
  const print::Event* found = pack.Find("SANITÁRIO");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->line, 10);
  EXPECT_EQ(found->style, 16);
  EXPECT_EQ(pack.Find("fora"), nullptr);  // refused prints are not prints
  ASSERT_EQ(pack.Refused().size(), 1u);
  EXPECT_EQ(pack.Refused()[0].text, "fora");
  EXPECT_EQ(pack.ComposedLine(1, 10), "    GuiaIFICADO SANITÁRIO");
  EXPECT_EQ(pack.ComposedLine(2, 10), "");
}

TEST(DeviceText, AccentsStrippedOrKept) {
  EXPECT_EQ(print::TextoDoDispositivo(print::TAcentuacao::SemAcento,
                                      "Certificado Sanitário: Não, Inspeção ÂÊ"),
            "Certificado Sanitario: Nao, Inspecao AE");
  EXPECT_EQ(print::TextoDoDispositivo(print::TAcentuacao::Transliterate, "Não"), "Não");
}

}  // namespace
