#pragma once

#include "db/dataset.h"
#include "grid/grid.h"
#include "report/report.h"
#include "ui/dbctrls.h"

// The printed listing of a list window's grid: the library's base report
// (page header with the company logo and a title, page footer with the issue
// date and the page number) and the listing built on it at run time, one
// column per grid column with the titles as bold headings and one line per
// row of the grid's data set. The caller sets QRLabel1's caption, previews
// and frees the report; the grid's data set must outlive the preview.
// Requires the library's connection for the logo. Single-threaded.
namespace core {

class TF_Relatorio_Default5 : public report::TQuickRep {
  UI_COMPONENT(TF_Relatorio_Default5, report::TQuickRep)

 public:
  explicit TF_Relatorio_Default5(ui::TComponent* owner);

  report::TQRBand* QRBand2 = nullptr;
  report::TQRLabel* QRLabel1 = nullptr;
  report::TQRImage* QRImage1 = nullptr;
  report::TQRShape* QRShape2 = nullptr;
  report::TQRBand* QRBand4 = nullptr;
  report::TQRLabel* QRLabel4 = nullptr;
  report::TQRLabel* QRLabel5 = nullptr;
  report::TQRSysData* QRSysData1 = nullptr;
  report::TQRLabel* QRLabel6 = nullptr;
  report::TQRSysData* QRSysData2 = nullptr;
  report::TQRShape* ShapeRodape = nullptr;

  // Reads the current company's logo into QRImage1 once per report (the
  // image's tag marks it read); a company without a logo, or any error,
  // leaves the picture empty.
  void CarregaLogotipo();
};

class TF_Listagem5 : public TF_Relatorio_Default5 {
  UI_COMPONENT(TF_Listagem5, TF_Relatorio_Default5)

 public:
  explicit TF_Listagem5(ui::TComponent* owner);

  report::TQRBand* ColumnHeaderBand1 = nullptr;
  report::TQRBand* DetailBand1 = nullptr;

  // Every column of a plain grid or a table view (hidden ones too), or the
  // visible columns of a banded view, over the data set behind it; nothing
  // without a data set. Columns past the landscape width are left out.
  void CriaRelatorio(ui::TCustomDBGrid& Grid);
  void CriaRelatorio(grid::TcxGridDBTableView& cxGridTV);
  void CriaRelatorio(grid::TcxGridDBBandedTableView& cxGridBDTV);

 private:
  void AdicionaColuna(db::TDataSet& dados, const std::string& titulo, int largura,
                      const std::string& campo, bool de_vista);
  bool paisagem_ = false;
};

}  // namespace core
