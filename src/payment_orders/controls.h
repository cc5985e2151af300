#pragma once

// The grids of the payment-order windows: a read-only table view over a
// data source with its columns, owned by `dono` and shown inside `pai` (the
// other controls come from layout tables, ui/layout.h). Single-threaded,
// like the windows.
#include <initializer_list>

#include "db/data_source.h"
#include "grid/grid.h"
#include "grid/styles.h"
#include "ui/menus.h"

namespace payment_orders {

// A column of a grid: its title, field and width; a hidden column is not
// offered for customisation either.
struct TColunaGrade {
  const char* titulo;
  const char* campo;
  int largura;
  bool visivel;
};

// A read-only grid that fills `pai`, its table view `visao` on `fonte` with
// the columns in order, the footer row shown, the style sheet and the
// context menu given (none when null).
grid::TcxGrid* CriaGrade(ui::TComponent* dono, ui::TWinControl* pai, const char* nomeGrade,
                         const char* nomeVisao, db::TDataSource* fonte,
                         std::initializer_list<TColunaGrade> colunas,
                         grid::TcxCustomStyleSheet* estilo, ui::TPopupMenu* menu,
                         grid::TcxGridDBTableView*& visao);

}  // namespace payment_orders
