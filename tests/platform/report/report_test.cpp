/*
 * Checks report rendering end to end. ListingFixture fixes the number format and clock, empties
 * the global capture, and opens a two-field in-memory data set. Build assembles a listing from
 * page header, column header, detail and page footer bands. Each test renders with Preview or
 * Print and inspects Rendered() or the global Capture(), covering band positions, page breaks,
 * BeforePrint events, empty data, word wrapping, shapes and images, and band alignment.
 */
#include "report/report.h"

#include <gtest/gtest.h>

#include "db/memory_dataset.h"
#include "rtl/datetime.h"
#include "rtl/format_settings.h"

namespace {

using report::TBandType;
using report::TQRBand;

class ListingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rtl::InitFormatSettings();
    // A fixed clock makes the footer's date-time text predictable, so the dump can be compared
    // literally.
    rtl::SetLocalClock([] { return rtl::EncodeDate(2026, 3, 9) + rtl::EncodeTime(14, 5, 0, 0); });
    // The capture collects every rendering across Preview and Print calls. Emptying it here lets
    // each test count from zero.
    report::ClearCapture();
    rows_.AddField("ESPECIE", db::TFieldType::ftString, 40);
    rows_.AddField("VALOR", db::TFieldType::ftFloat);
    rows_.Open();
  }
  // The clock override is removed so it cannot leak into other tests.
  void TearDown() override { rtl::SetLocalClock(nullptr); }
  void Add(const char* especie, double valor) {
    rows_.Append();
    rows_.FieldByName("ESPECIE").SetAsString(especie);
    rows_.FieldByName("VALOR").SetAsFloat(valor);
    rows_.Post();
  }
  // A listing: header with title, column captions, one detail per row, footer
  // with the page number.
  report::TQuickRep* Build(ui::TComponent* owner) {
    auto* rep = new report::TQuickRep(owner);
    rep->SetName("Listagem");
    rep->SetDataSet(&rows_);
    auto* header = new TQRBand(rep, TBandType::rbPageHeader);
    header->SetName("QRBand2");
    header->SetHeight(56);
    auto* title = header->AddPrintable<report::TQRLabel>();
    title->SetName("QRLabel1");
    title->SetCaption("Listagem Ordem de Pagamento");
    auto* columns = new TQRBand(rep, TBandType::rbColumnHeader);
    columns->SetName("ColumnHeaderBand1");
    columns->SetHeight(20);
    auto* detail = new TQRBand(rep, TBandType::rbDetail);
    detail->SetName("DetailBand1");
    detail->SetHeight(17);
    for (const char* field : {"ESPECIE", "VALOR"}) {
      auto* caption = columns->AddPrintable<report::TQRLabel>();
      caption->SetName(std::string("Caption_") + field);
      caption->SetCaption(field);
      caption->SetAutoSize(false);
      caption->SetWidth(100);
      auto* text = detail->AddPrintable<report::TQRDBText>();
      text->SetName(std::string("Text_") + field);
      text->SetDataField(field);
      text->SetAutoSize(false);
      text->SetWidth(100);
      // Each detail field is placed under its caption. The caption's left comes from AddPrintable,
      // which puts it 10 units right of the previous one.
      text->SetLeft(caption->Left());
    }
    auto* footer = new TQRBand(rep, TBandType::rbPageFooter);
    footer->SetName("QRBand4");
    footer->SetHeight(33);
    auto* page = footer->AddPrintable<report::TQRSysData>();
    page->SetName("QRSysData2");
    // The page-number item prints its text prefix followed by the number, as in "Página:1".
    page->SetData(report::TQRSysData::TSysData::qrsPageNumber);
    page->SetText("Página:");
    auto* issued = footer->AddPrintable<report::TQRSysData>();
    issued->SetName("QRSysData1");
    issued->SetData(report::TQRSysData::TSysData::qrsDateTime);
    issued->SetText("Emissão:");
    return rep;
  }
  db::TMemoryDataset rows_;
};

TEST_F(ListingFixture, ThreeRowsRenderThreeDetailBands) {
  Add("Não comestível", 10.5);
  Add("Sanitário", 20);
  Add("Guia", 30);
  // The cursor sits on row 2 before the preview. Rendering still walks all three rows from the
  // first, and the test expects the cursor back on row 2 afterwards.
  rows_.SetRecNo(2);
  ui::TComponent form;
  report::TQuickRep* rep = Build(&form);
  std::vector<std::string> seen;
  rep->Band(TBandType::rbDetail)->BeforePrint = [&](TQRBand*, bool&) {
    seen.push_back(rows_.FieldByName("ESPECIE").AsString());
  };
  rep->Preview();
  rep->Free();  // what the caller does; the capture keeps the rendering

  // Rendering with Preview adds exactly one entry to the capture, tagged with the "Screen" device.
  ASSERT_EQ(report::Capture().size(), 1u);
  const report::TRenderedReport& out = report::Capture()[0];
  EXPECT_EQ(out.device, "Screen");
  EXPECT_EQ(out.Count(TBandType::rbDetail), 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"Não comestível", "Sanitário", "Guia"}));
  EXPECT_EQ(rows_.RecNo(), 2);
  EXPECT_EQ(out.Dump(),
            "page 1 portrait\n"
            "  page header QRBand2\n"
            "    QRLabel1: Listagem Ordem de Pagamento\n"
            "  column header ColumnHeaderBand1\n"
            "    Caption_ESPECIE: ESPECIE\n"
            "    Caption_VALOR: VALOR\n"
            "  detail 1 DetailBand1\n"
            "    Text_ESPECIE: Não comestível\n"
            "    Text_VALOR: 10,5\n"
            "  detail 2 DetailBand1\n"
            "    Text_ESPECIE: Sanitário\n"
            "    Text_VALOR: 20\n"
            "  detail 3 DetailBand1\n"
            "    Text_ESPECIE: Guia\n"
            "    Text_VALOR: 30\n"
            "  page footer QRBand4\n"
            "    QRSysData2: Página:1\n"
            "    QRSysData1: Emissão:09/03/2026 14:05:00\n");
  // Bands stack from the top margin; the footer sits at the bottom of the page.
  const report::TRenderedPage& page = out.pages[0];
  // A 10 mm top margin in units of 96 per inch: 10 × 96 / 25.4 ≈ 37.8.
  const double top = 10 * 96 / 25.4;
  EXPECT_DOUBLE_EQ(page.bands[0].top, top);
  EXPECT_DOUBLE_EQ(page.bands[1].top, top + 56);
  // The first detail follows the header (56) and the column header (20), which gives 76.
  EXPECT_DOUBLE_EQ(page.bands[2].top, top + 76);
  // bands[4] is the third detail, sitting two detail heights (2 × 17 = 34) below the first.
  EXPECT_DOUBLE_EQ(page.bands[4].top, top + 76 + 34);
  // The footer's bottom edge meets the bottom of the 1046-unit printable height, so its top is at
  // 1046 − 33 from the margin.
  EXPECT_DOUBLE_EQ(page.bands[5].top, top + 1046 - 33);
}

// Each new printable goes 10 units right of the right edge of the right-most existing one. First:
// left 10, width 300, right edge 310, so the second lands at 320. Moving the second to left 5
// (right edge 55) leaves the first right-most, so the third also lands at 320. After the third is
// freed, the fourth again lands at 320.
TEST_F(ListingFixture, AddPrintablePlacesTenUnitsRightOfTheRightMostOne) {
  report::TQuickRep rep;
  TQRBand band(&rep, TBandType::rbColumnHeader);
  auto* first = band.AddPrintable<report::TQRLabel>();
  EXPECT_DOUBLE_EQ(first->Left(), 10);
  first->SetWidth(300);
  auto* second = band.AddPrintable<report::TQRLabel>();
  EXPECT_DOUBLE_EQ(second->Left(), 320);
  second->SetWidth(50);
  second->SetLeft(5);  // moved under the first: the first is still right-most
  auto* third = band.AddPrintable<report::TQRDBText>();
  EXPECT_DOUBLE_EQ(third->Left(), 320);
  EXPECT_DOUBLE_EQ(third->Top(), 0);
  third->SetWidth(400);
  third->Free();  // a dropped column: the next goes after the last one kept
  auto* fourth = band.AddPrintable<report::TQRLabel>();
  EXPECT_DOUBLE_EQ(fourth->Left(), 320);
  EXPECT_EQ(band.Printables().size(), 3u);
}

TEST_F(ListingFixture, PageWidthFollowsOrientationAndUnits) {
  report::TQuickRep rep;
  TQRBand detail(&rep, TBandType::rbDetail);
  // In the default units and portrait orientation, the printable area is 718 wide and 1046 high.
  EXPECT_DOUBLE_EQ(detail.Width(), 718);
  EXPECT_DOUBLE_EQ(rep.PrintableHeight(), 1046);
  rep.SetOrientation(report::TPrinterOrientation::poLandscape);
  // Landscape swaps the sides, so the band becomes 1046 wide.
  EXPECT_DOUBLE_EQ(detail.Width(), 1046);
  EXPECT_DOUBLE_EQ(detail.Width() - 718, 328);
  rep.SetUnits(report::TReportUnits::ruMM);
  rep.SetOrientation(report::TPrinterOrientation::poPortrait);
  // In millimetres, two of the 6.35 margins come off the 210 width (197.3). The remaining 6.35 and
  // the 19.05 come off the 297 height (271.6).
  rep.SetMargins(6.35, 6.35, 6.35, 19.05);
  EXPECT_DOUBLE_EQ(detail.Width(), 210 - 12.7);
  EXPECT_DOUBLE_EQ(rep.PrintableHeight(), 297 - 25.4);
}

TEST_F(ListingFixture, LongListsBreakIntoPagesWithHeadersAndFootersOnEach) {
  for (int i = 1; i <= 100; ++i) Add("Item", i);
  report::TQuickRep* rep = Build(nullptr);
  rep->SetDeviceType("Printer");
  rep->Print();
  const report::TRenderedReport& out = rep->Rendered();
  EXPECT_EQ(out.device, "Printer");
  // (1046 - 56 - 20 - 33) / 17 = 55 rows on a page.
  ASSERT_EQ(out.pages.size(), 2u);
  // 937 / 17 ≈ 55.1, so 55 rows fit on page one and the remaining 45 go to page two.
  EXPECT_EQ(out.pages[0].Bands(TBandType::rbDetail).size(), 55u);
  EXPECT_EQ(out.pages[1].Bands(TBandType::rbDetail).size(), 45u);
  // Rows are numbered from 1 across the whole report, so page two starts at row 56.
  EXPECT_EQ(out.pages[1].Bands(TBandType::rbDetail)[0]->row, 56);
  for (int p = 0; p < 2; ++p) {
    const report::TRenderedPage& page = out.pages[static_cast<size_t>(p)];
    EXPECT_EQ(page.Bands(TBandType::rbPageHeader).size(), 1u);
    EXPECT_EQ(page.Bands(TBandType::rbColumnHeader).size(), 1u);
    ASSERT_EQ(page.Bands(TBandType::rbPageFooter).size(), 1u);
    EXPECT_EQ(page.Bands(TBandType::rbPageFooter)[0]->Item("QRSysData2")->Text(),
              "Página:" + std::to_string(p + 1));
  }
  // These flags drop the header from the first page and the footer from the last, while leaving
  // all 100 details in place.
  rep->FirstPageHeader = false;
  rep->LastPageFooter = false;
  rep->Preview();
  EXPECT_EQ(rep->Rendered().pages[0].Bands(TBandType::rbPageHeader).size(), 0u);
  EXPECT_EQ(rep->Rendered().pages.back().Bands(TBandType::rbPageFooter).size(), 0u);
  EXPECT_EQ(rep->Rendered().Count(TBandType::rbDetail), 100);
  // The printed rendering and the preview are both captured.
  EXPECT_EQ(report::Capture().size(), 2u);
  rep->Free();
}

TEST_F(ListingFixture, BeforePrintEventsLeaveOutReportsBandsAndPrintables) {
  Add("Um", 1);
  Add("Dois", 2);
  report::TQuickRep* rep = Build(nullptr);
  // Setting print to false skips the band. Row 1 has VALOR 1, so only row 2 renders.
  rep->Band(TBandType::rbDetail)->BeforePrint = [&](TQRBand*, bool& print) {
    print = rows_.FieldByName("VALOR").AsFloat() > 1;
  };
  auto* text = dynamic_cast<report::TPrintable*>(
      rep->Band(TBandType::rbDetail)->FindComponent("Text_VALOR"));
  ASSERT_NE(text, nullptr);
  // A printable's own BeforePrint can leave just that item out of the band.
  text->BeforePrint = [](report::TPrintable*, bool& print) { print = false; };
  rep->Preview();
  auto details = rep->Rendered().pages[0].Bands(TBandType::rbDetail);
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0]->row, 2);
  EXPECT_EQ(details[0]->Item("Text_VALOR"), nullptr);
  EXPECT_EQ(details[0]->Item("Text_ESPECIE")->Text(), "Dois");

  // A failing event ends the rendering: the row is put back, nothing is captured.
  rows_.SetRecNo(1);
  // Throwing on row 2 aborts the whole preview. The cursor returns to row 1 and the capture count
  // stays at 1.
  rep->Band(TBandType::rbDetail)->BeforePrint = [&](TQRBand*, bool&) {
    if (rows_.RecNo() == 2) throw rtl::Exception("Falha na impressão");
  };
  EXPECT_THROW(rep->Preview(), rtl::Exception);
  EXPECT_EQ(rows_.RecNo(), 1);
  EXPECT_EQ(report::Capture().size(), 1u);

  // A report-level BeforePrint that refuses prevents any pages and any capture.
  rep->BeforePrint = [](report::TQuickRep*, bool& print) { print = false; };
  rep->Preview();
  EXPECT_TRUE(rep->Rendered().pages.empty());
  EXPECT_EQ(report::Capture().size(), 1u);
  rep->Free();
}

// With no rows, the report still renders one page holding headers and footer but no details,
// unless PrintIfEmpty is turned off.
TEST_F(ListingFixture, EmptyDataSetPrintsHeadersOnlyWhenAsked) {
  report::TQuickRep* rep = Build(nullptr);
  rep->Preview();
  ASSERT_EQ(rep->Rendered().pages.size(), 1u);
  EXPECT_EQ(rep->Rendered().Count(TBandType::rbDetail), 0);
  EXPECT_EQ(rep->Rendered().Count(TBandType::rbPageFooter), 1);
  rep->PrintIfEmpty = false;
  rep->Preview();
  EXPECT_TRUE(rep->Rendered().pages.empty());
  rep->Free();
}

TEST_F(ListingFixture, WrappedTextStretchesADynamicDetailBand) {
  rows_.Close();
  rows_.ClearFields();
  rows_.AddField("DESCRICAO_ERRO", db::TFieldType::ftMemo);
  rows_.Open();
  rows_.Append();
  rows_.FieldByName("DESCRICAO_ERRO")
      .SetAsString("Lançamento sem conta contábil na filial Não informada");
  rows_.Post();
  rows_.Append();
  rows_.FieldByName("DESCRICAO_ERRO").SetAsString("Curto");
  rows_.Post();

  report::TQuickRep rep;
  rep.SetUnits(report::TReportUnits::ruMM);
  rep.SetDataSet(&rows_);
  TQRBand detail(&rep, TBandType::rbDetail);
  detail.SetHeight(4);
  // A stretching band grows to fit its tallest wrapped text instead of keeping its 4 mm height.
  detail.SetStretch(true);
  auto* text = detail.AddPrintable<report::TQRDBText>();
  text->SetName("DESCRICAO_ERRO");
  text->SetDataField("DESCRICAO_ERRO");
  text->SetAutoSize(false);
  // Left, top, width and height in millimetres. The 30 mm width holds 21 characters at 8 pt.
  text->SetBounds(107.95, 0, 30, 4);
  text->Font().Size = 8;
  text->SetWordWrap(true);
  auto* memo = detail.AddPrintable<report::TQRMemo>();
  memo->SetName("Nota");
  memo->SetBounds(0, 0, 40, 4);
  memo->Lines().SetText("Primeira linha\nSegunda");
  rep.Preview();

  // 8 pt: a character is 4 pt (1.411 mm) wide, so 21 fit in 30 mm; a line is
  // 9.6 pt (3.387 mm) high.
  auto details = rep.Rendered().pages[0].Bands(TBandType::rbDetail);
  ASSERT_EQ(details.size(), 2u);
  const report::TRenderedItem* wrapped = details[0]->Item("DESCRICAO_ERRO");
  // Wrapping happens at word boundaries. "Lançamento sem conta" is 20 characters, and adding "
  // contábil" would exceed 21.
  EXPECT_EQ(wrapped->lines, (std::vector<std::string>{"Lançamento sem conta", "contábil na filial",
                                                      "Não informada"}));
  const double line = 9.6 * 25.4 / 72;
  // Three lines of 3.387 mm give a 10.16 mm band, and the next detail starts right below it.
  EXPECT_DOUBLE_EQ(details[0]->height, 3 * line);
  EXPECT_DOUBLE_EQ(details[1]->top, details[0]->top + 3 * line);
  EXPECT_EQ(details[1]->Item("DESCRICAO_ERRO")->Text(), "Curto");
  EXPECT_EQ(details[1]->Item("Nota")->Text(), "Primeira linha\nSegunda");
}

TEST_F(ListingFixture, LinesImagesAndTranslatedLabels) {
  report::TQuickRep rep;
  rep.SetReportTitle("Visualização");
  TQRBand header(&rep, TBandType::rbPageHeader);
  // A top frame renders as its own "frame: line" item before the printables.
  header.SetFrameTop(true);
  auto* rule = header.AddPrintable<report::TQRShape>();
  rule->SetName("QRShape2");
  // The shape spans the full 718-unit band and renders with zero height as a line.
  rule->SetWidth(718);
  auto* logo = header.AddPrintable<report::TQRImage>();
  logo->SetName("QRImage1");
  auto* label = header.AddPrintable<report::TQRLabel>();
  label->SetName("QRLabel1");
  // This goes through the same property path translations use, and it reports success for Caption.
  ASSERT_TRUE(label->SetTextProperty("Caption", "Report Ordem de Pagamento"));
  auto* title = header.AddPrintable<report::TQRSysData>();
  title->SetName("Titulo");
  title->SetData(report::TQRSysData::TSysData::qrsReportTitle);
  rep.Preview();  // no data set: the detail prints once (there is none here)
  const report::TRenderedBand& band = rep.Rendered().pages[0].bands[0];
  EXPECT_EQ(rep.Rendered().Dump(),
            "page 1 portrait\n"
            "  page header\n"
            "    frame: line\n"
            "    QRShape2: line\n"
            "    QRImage1: no picture\n"
            "    QRLabel1: Report Ordem de Pagamento\n"
            "    Titulo: Visualização\n");
  EXPECT_DOUBLE_EQ(band.Item("QRShape2")->height, 0);
  EXPECT_DOUBLE_EQ(band.Item("QRShape2")->width, 718);
  // Picture data set on the image passes through unchanged into the rendering.
  logo->SetPicture("\x89PNG");
  rep.Preview();
  EXPECT_EQ(rep.Rendered().pages[0].bands[0].Item("QRImage1")->picture, "\x89PNG");
  // An auto-sized label is as wide as its text: 25 characters of 5 pt.
  const double width = 25 * 5 * 96.0 / 72;
  EXPECT_DOUBLE_EQ(rep.Rendered().pages[0].bands[0].Item("QRLabel1")->width, width);
}

TEST_F(ListingFixture, TextsAlignedToTheBandFollowItsWidth) {
  report::TQuickRep rep;
  TQRBand header(&rep, TBandType::rbPageHeader);
  // Each label is aligned to the band, so its left position is recomputed from the band's current
  // width on every render.
  auto add = [&](const char* name, report::TAlignment alignment) {
    auto* label = header.AddPrintable<report::TQRLabel>();
    label->SetName(name);
    label->SetCaption("Título");  // 6 characters of 5 pt: 40 units
    label->SetAlignment(alignment);
    label->SetAlignToBand(true);
  };
  add("Direita", report::TAlignment::taRightJustify);
  add("Centro", report::TAlignment::taCenter);
  add("Esquerda", report::TAlignment::taLeftJustify);
  for (auto orientation :
       {report::TPrinterOrientation::poPortrait, report::TPrinterOrientation::poLandscape}) {
    rep.SetOrientation(orientation);
    rep.Preview();
    const report::TRenderedBand& band = rep.Rendered().pages[0].bands[0];
    const double width = header.Width();
    // Right alignment gives width − 40, and centring gives (width − 40) / 2. That is 678 and 339
    // in portrait, 1006 and 503 in landscape.
    EXPECT_DOUBLE_EQ(band.Item("Direita")->left, width - 40);
    EXPECT_DOUBLE_EQ(band.Item("Centro")->left, (width - 40) / 2);
    EXPECT_DOUBLE_EQ(band.Item("Esquerda")->left, 0);
    EXPECT_EQ(rep.Rendered().pages[0].orientation, orientation);
  }
}

}  // namespace
