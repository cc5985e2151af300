/*
 * Builds the base report's page header and footer in code; TF_Listagem5 then rearranges them and
 * adds an empty column-header band and detail band. Each CriaRelatorio overload takes the data set
 * behind a grid, binds the report to it and calls AdicionaColuna once per column. AdicionaColuna
 * adds a bold heading and a data text with the same width and left position, right-aligned by
 * field type. The first column that passes the detail band's right edge in portrait switches the
 * report to landscape and shifts the footer's right-hand items; a column still past the edge is
 * freed. The logo is read on the first BeforePrint of the report or of its header band.
 */
#include "core/listing.h"

#include "core/database_helpers.h"

namespace core {

namespace {

using report::TAlignment;

// Creates a printable owned by `dono`, names it and places it on `banda`; callers then set its
// caption, bounds, font or data.
template <class T>
T* Cria(ui::TComponent& dono, report::TQRBand& banda, const char* nome) {
  auto* item = new T(&dono);
  item->SetName(nome);
  item->SetBand(&banda);
  return item;
}

// Numeric types always align right; string and date-time fields align right only for table-view
// columns (de_vista true), so the same field aligns left in a plain grid's listing; every other
// type aligns left.
bool AlinhaADireita(db::TFieldType tipo, bool de_vista) {
  switch (tipo) {
    case db::TFieldType::ftSmallint:
    case db::TFieldType::ftInteger:
    case db::TFieldType::ftLargeint:
    case db::TFieldType::ftFloat:
    case db::TFieldType::ftCurrency:
      return true;
    case db::TFieldType::ftString:
    case db::TFieldType::ftDateTime:
      return de_vista;
    default:
      return false;
  }
}

// How far the footer's date and page items move right on the switch to landscape: QRLabel5 goes
// from 393 to 721, QRLabel6 from 620 to 948, QRSysData2 from 670 to 998.
constexpr double kDeslocamentoRodape = 328;

}  // namespace

// Page header of 56 with the title right-aligned across the band, the logo at the left and a rule
// at 50; page footer of 33 with the company line, issue date and time, and page number
// right-aligned.
TF_Relatorio_Default5::TF_Relatorio_Default5(ui::TComponent* owner) : report::TQuickRep(owner) {
  SetName("F_Relatorio_Default5");
  SetReportTitle("Visualização");
  FirstPageHeader = true;
  LastPageFooter = true;
  PrintIfEmpty = true;
  QRBand2 = new report::TQRBand(this, report::TBandType::rbPageHeader);
  QRBand2->SetName("QRBand2");
  QRBand2->SetHeight(56);
  QRLabel1 = Cria<report::TQRLabel>(*this, *QRBand2, "QRLabel1");
  QRLabel1->SetCaption("Título do Relatório");
  QRLabel1->SetAlignment(TAlignment::taRightJustify);
  QRLabel1->SetAlignToBand(true);
  QRLabel1->Font() = report::TReportFont{"Arial", 14, false, false};
  QRImage1 = Cria<report::TQRImage>(*this, *QRBand2, "QRImage1");
  QRImage1->SetBounds(0, 0, 145, 47);
  QRImage1->SetStretch(true);
  QRShape2 = Cria<report::TQRShape>(*this, *QRBand2, "QRShape2");
  QRShape2->SetBounds(0, 50, QRBand2->Width(), 1);
  QRBand4 = new report::TQRBand(this, report::TBandType::rbPageFooter);
  QRBand4->SetName("QRBand4");
  QRBand4->SetHeight(33);
  QRLabel4 = Cria<report::TQRLabel>(*this, *QRBand4, "QRLabel4");
  QRLabel4->SetCaption(" NORVA - Sistemas Corporativos");
  QRLabel4->SetAlignToBand(true);
  QRLabel4->Font() = report::TReportFont{"Arial", 10, false, false};
  QRLabel5 = Cria<report::TQRLabel>(*this, *QRBand4, "QRLabel5");
  QRLabel5->SetCaption("Emissão:");
  QRSysData1 = Cria<report::TQRSysData>(*this, *QRBand4, "QRSysData1");
  QRSysData1->SetData(report::TQRSysData::TSysData::qrsDateTime);
  QRLabel6 = Cria<report::TQRLabel>(*this, *QRBand4, "QRLabel6");
  QRLabel6->SetCaption("Página:");
  QRSysData2 = Cria<report::TQRSysData>(*this, *QRBand4, "QRSysData2");
  QRSysData2->SetData(report::TQRSysData::TSysData::qrsPageNumber);
  QRSysData2->SetAlignment(TAlignment::taRightJustify);
  QRSysData2->SetAlignToBand(true);
  QRLabel6->SetLeft(620);
  QRSysData2->SetLeft(670);
  ShapeRodape = Cria<report::TQRShape>(*this, *QRBand4, "ShapeRodape");
  ShapeRodape->SetBounds(0, 0, QRBand4->Width(), 1);
  // The report and the header band both ask for the logo before printing; CarregaLogotipo's tag
  // check turns every call after the first into nothing.
  BeforePrint = [this](report::TQuickRep*, bool&) { CarregaLogotipo(); };
  QRBand2->BeforePrint = [this](report::TQRBand*, bool&) { CarregaLogotipo(); };
}

void TF_Relatorio_Default5::CarregaLogotipo() {
  // A disabled image, or one already tried (tag 1), is left as it is.
  if (!QRImage1->Enabled() || QRImage1->Tag() != 0) return;
  // The tag is set before the read, so an error also counts as the one try.
  QRImage1->SetTag(1);
  try {
    // LogotipoEmpresa may give no bitmap; the picture then stays empty.
    if (std::unique_ptr<TBitmap> logotipo = LogotipoEmpresa())
      QRImage1->SetPicture(logotipo->Bytes());
  } catch (const rtl::Exception&) {
    // The header prints without a picture.
  }
}

// The taller header (66) puts the title at 40 below a logo 61 high; both rules are hidden and the
// footer gets a top frame instead, with all its items at top 4.
TF_Listagem5::TF_Listagem5(ui::TComponent* owner) : TF_Relatorio_Default5(owner) {
  SetName("F_Listagem5");
  QRBand2->SetHeight(66);
  QRLabel1->SetTop(40);
  QRImage1->SetHeight(61);
  QRShape2->SetEnabled(false);
  using TItens = std::initializer_list<report::TPrintable*>;
  for (report::TPrintable* item : TItens{QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
    item->SetTop(4);
  // In portrait the date label and value sit left of the page label (620) and number (670).
  QRLabel5->SetLeft(393);
  QRSysData1->SetLeft(451);
  ShapeRodape->SetEnabled(false);
  QRBand4->SetFrameTop(true);
  // Both bands start empty; AdicionaColuna adds one heading and one detail text per column.
  ColumnHeaderBand1 = new report::TQRBand(this, report::TBandType::rbColumnHeader);
  ColumnHeaderBand1->SetName("ColumnHeaderBand1");
  ColumnHeaderBand1->SetHeight(20);
  ColumnHeaderBand1->SetColor(ui::clSilver);
  DetailBand1 = new report::TQRBand(this, report::TBandType::rbDetail);
  DetailBand1->SetName("DetailBand1");
  DetailBand1->SetHeight(17);
  DetailBand1->SetColor(ui::clWhite);
}

void TF_Listagem5::AdicionaColuna(db::TDataSet& dados, const std::string& titulo, int largura,
                                  const std::string& campo, bool de_vista) {
  // A campo not in the data set gives no field, so the column aligns left; the detail text is
  // still bound to that name.
  const db::TField* field = dados.FindField(campo);
  const TAlignment alinhamento = field && AlinhaADireita(field->DataType(), de_vista)
                                     ? TAlignment::taRightJustify
                                     : TAlignment::taLeftJustify;
  auto* rotulo = ColumnHeaderBand1->AddPrintable<report::TQRLabel>();
  rotulo->SetAutoSize(false);
  rotulo->SetCaption(titulo);
  rotulo->SetWidth(largura);
  rotulo->Font().Bold = true;
  rotulo->SetAlignment(alinhamento);
  rotulo->SetTransparent(true);
  auto* texto = DetailBand1->AddPrintable<report::TQRDBText>();
  texto->SetAutoSize(false);
  texto->SetDataSet(&dados);
  texto->SetDataField(campo);
  // Width and left come from the heading, so heading and values line up.
  texto->SetWidth(rotulo->Width());
  texto->SetLeft(rotulo->Left());
  texto->SetAlignment(alinhamento);
  // Only one switch can happen: paisagem_ stops later overflowing columns from moving the footer
  // items again.
  if (texto->Right() > DetailBand1->Width() && !paisagem_ &&
      Orientation() == report::TPrinterOrientation::poPortrait) {
    paisagem_ = true;
    SetOrientation(report::TPrinterOrientation::poLandscape);
    using TItens = std::initializer_list<report::TPrintable*>;
    for (report::TPrintable* item : TItens{QRLabel5, QRSysData1, QRLabel6, QRSysData2})
      item->SetLeft(item->Left() + kDeslocamentoRodape);
  }
  // Rechecked after the switch; a column that still does not fit loses both its heading and its
  // text, and the loop still tries the columns after it.
  if (texto->Right() > DetailBand1->Width()) {
    rotulo->Free();
    texto->Free();
  }
}

// A plain grid passes de_vista false, so its string and date columns align left.
void TF_Listagem5::CriaRelatorio(ui::TCustomDBGrid& Grid) {
  db::TDataSet* dados = Grid.DataSet();
  // Without a data set the report gets no data set and no columns.
  if (!dados) return;
  SetDataSet(dados);
  // Every column is added, whatever its visibility.
  for (int i = 0; i < Grid.ColumnCount(); ++i) {
    const ui::TColumn& coluna = *Grid.Columns(i);
    AdicionaColuna(*dados, coluna.TitleCaption(), coluna.Width(), coluna.FieldName(), false);
  }
}

void TF_Listagem5::CriaRelatorio(grid::TcxGridDBTableView& cxGridTV) {
  db::TDataSet* dados = cxGridTV.DataController().DataSet();
  if (!dados) return;
  SetDataSet(dados);
  for (int i = 0; i < cxGridTV.ColumnCount(); ++i) {
    const grid::TcxGridDBColumn& coluna = *cxGridTV.Columns(i);
    // Table-view columns pass de_vista true; hidden columns are added too.
    AdicionaColuna(*dados, coluna.Caption(), coluna.Width(), coluna.DataBinding.FieldName, true);
  }
}

void TF_Listagem5::CriaRelatorio(grid::TcxGridDBBandedTableView& cxGridBDTV) {
  db::TDataSet* dados = cxGridBDTV.DataController().DataSet();
  if (!dados) return;
  SetDataSet(dados);
  // Only the banded view's visible columns, in the order VisibleColumns gives.
  for (grid::TcxGridDBColumn* coluna : cxGridBDTV.VisibleColumns())
    AdicionaColuna(*dados, coluna->Caption(), coluna->Width(), coluna->DataBinding.FieldName, true);
}

}  // namespace core
