/*
 * Builds one read-only grid and its database table view. The grid fills its parent, and the view
 * is bound to the data source. The columns are then added in list order and the view is made the
 * active view. The view comes back through the reference argument so that callers can add to it
 * afterwards.
 */
#include "payment_orders/controls.h"

namespace payment_orders {

grid::TcxGrid* CriaGrade(ui::TComponent* dono, ui::TWinControl* pai, const char* nomeGrade,
                         const char* nomeVisao, db::TDataSource* fonte,
                         std::initializer_list<TColunaGrade> colunas,
                         grid::TcxCustomStyleSheet* estilo, ui::TPopupMenu* menu,
                         grid::TcxGridDBTableView*& visao) {
  auto* grade = new grid::TcxGrid(dono);
  grade->SetName(nomeGrade);
  grade->SetParent(pai);
  grade->SetAlign(ui::TAlign::alClient);
  grade->SetTabStop(true);
  if (menu) grade->SetPopupMenu(menu);
  visao = new grid::TcxGridDBTableView(dono);
  visao->SetName(nomeVisao);
  visao->DataController().SetDataSource(fonte);
  // Editing, inserting and deleting are all switched off, so rows of fonte can be viewed in this
  // grid but not changed from it.
  visao->OptionsData.Editing = false;
  visao->OptionsData.Inserting = false;
  visao->OptionsData.Deleting = false;
  visao->OptionsView.GroupByBox = false;
  // The footer row is on so that callers can attach footer summaries, as the item editor does for
  // VALOR_VINCULADO.
  visao->OptionsView.Footer = true;
  visao->SetStyleSheet(estilo);
  for (const TColunaGrade& c : colunas) {
    grid::TcxGridDBColumn* coluna = visao->CreateColumn(c.titulo, c.campo, c.largura);
    if (!c.visivel) {
      coluna->SetVisible(false);
      coluna->SetVisibleForCustomization(false);
    }
  }
  grade->SetActiveView(visao);
  return grade;
}

}  // namespace payment_orders
