#pragma once

#include <string>

#include "core/base_windows.h"
#include "db/data_source.h"
#include "db/query.h"
#include "grid/grid.h"
#include "report/report.h"
#include "rtl/exceptions.h"
#include "ui/form.h"
#include "ui/menus.h"
#include "ui/stdctrls.h"

// The error window: every exception raised while a window of the library
// handles an event reaches it through the application's exception handler.
// An ordinary message is shown as the database translates it, its
// untranslated text kept for "Copiar informações técnicas"; a failed online
// accounting posting ("CTB_ONLINE") shows the list of the inconsistencies the
// database recorded, then resets that record. Requires the connection
//. Single-threaded.
namespace core {

class TF_Erro : public ui::TForm {
  UI_COMPONENT(TF_Erro, ui::TForm)

 public:
  explicit TF_Erro(ui::TComponent* owner);

  ui::TImage* Image1 = nullptr;
  ui::TImage* Image2 = nullptr;
  ui::TMemo* Memo1 = nullptr;
  ui::TSpeedButton* SpeedButton1 = nullptr;
  ui::TPopupMenu* PopupMenu1 = nullptr;
  ui::TMenuItem* Copiarinformaestcnicas1 = nullptr;
  ui::TMenuItem* Fechar1 = nullptr;

  // The untranslated message of the last error shown.
  std::string sMensagemTecnica;

  // "&OK" and "Fechar" (Enter): closes the window with the result OK.
  void SpeedButton1Click(ui::TComponent* sender);
  // The application's exception handler. The silent abort shows nothing.
  void Translate(ui::TComponent* sender, const rtl::Exception& e);
  // Puts the shown and the technical message on the clipboard.
  void Copiarinformaestcnicas1Click(ui::TComponent* sender);

 private:
  // The memo's pop-up menu: copy the technical details, close.
  void CriaMenu();
  // Shows the message as the database translates it (untranslated when the
  // translation fails).
  void MostraMensagem(const std::string& mensagem);
  void MostraInconsistencias(const std::string& mensagem);
};

// The list of the accounting inconsistencies of a failed posting, with its
// printed report.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
  UI_COMPONENT(TF_ProcessarContabilizacaoInconsistencia, TF_Single_Form5)

 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(ui::TComponent* owner);
  ~TF_ProcessarContabilizacaoInconsistencia() override;

  ui::TPanel* Panel_Separator_2 = nullptr;
  ui::TSpeedButton* B_Imprime = nullptr;
  db::TQuery Q_Inconsistencia;
  db::TDataSource DS_Inconsistencia;
  grid::TcxGrid* cxGrid1 = nullptr;
  grid::TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
  report::TQuickRep* Relatorio = nullptr;
  report::TQRLabel* pplbEmpresa = nullptr;
  report::TQRLabel* pplbPeriodo = nullptr;

  // Company and period shown on the report.
  std::string sEmpresaContabil;
  std::string sPeriodoContabil;

  void FormShow(ui::TComponent* sender) override;
  // Prints the report on the printer (never a preview).
  void B_ImprimeClick(ui::TComponent* sender);
  void RelatorioBeforePrint(report::TQuickRep* sender, bool& print);
  // Opens the list and reads the company and the period of the report.
  void FormCreate(ui::TComponent* sender) override;

 private:
  // The grid of the inconsistencies, with their count in the footer.
  void CriaGradeInconsistencias();
  void CriaRelatorio();
};

}  // namespace core
