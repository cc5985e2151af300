#pragma once

// The controls the payment-order windows build their layouts from: labels,
// data texts and edits at a position, and search buttons (speed buttons, so
// that they never take the focus). Each control is owned by `dono` and shown
// inside `pai`. Single-threaded, like the windows.
#include <initializer_list>
#include <tuple>

#include "db/data_source.h"
#include "grid/grid.h"
#include "grid/styles.h"
#include "ui/dbctrls.h"
#include "ui/menus.h"
#include "ui/stdctrls.h"

namespace payment_orders {

inline ui::TLabel* CriaRotulo(ui::TComponent* dono, ui::TWinControl* pai, const char* nome,
                              const char* texto, int esquerda, int topo) {
  auto* rotulo = new ui::TLabel(dono);
  rotulo->SetName(nome);
  rotulo->SetParent(pai);
  rotulo->SetCaption(texto);
  rotulo->SetLeft(esquerda);
  rotulo->SetTop(topo);
  return rotulo;
}

inline ui::TDBText* CriaTexto(ui::TComponent* dono, ui::TWinControl* pai, const char* nome,
                              db::TDataSource* fonte, const char* campo, int esquerda, int topo) {
  auto* texto = new ui::TDBText(dono);
  texto->SetName(nome);
  texto->SetParent(pai);
  texto->SetDataSource(fonte);
  texto->SetDataField(campo);
  texto->SetLeft(esquerda);
  texto->SetTop(topo);
  return texto;
}

template <class TEdicao>
TEdicao* CriaEdicao(ui::TComponent* dono, ui::TWinControl* pai, const char* nome,
                    db::TDataSource* fonte, const char* campo, int esquerda, int topo) {
  auto* edicao = new TEdicao(dono);
  edicao->SetName(nome);
  edicao->SetParent(pai);
  edicao->SetTabStop(true);
  edicao->SetColor(ui::clWindow);
  edicao->SetDataSource(fonte);
  edicao->SetDataField(campo);
  edicao->SetLeft(esquerda);
  edicao->SetTop(topo);
  return edicao;
}

// A search button: a speed button, so it never takes the focus.
inline ui::TSpeedButton* CriaBotaoPesquisa(ui::TComponent* dono, ui::TWinControl* pai,
                                           const char* nome, int esquerda, int topo) {
  auto* botao = new ui::TSpeedButton(dono);
  botao->SetName(nome);
  botao->SetParent(pai);
  botao->SetFlat(true);
  botao->SetLeft(esquerda);
  botao->SetTop(topo);
  return botao;
}

// A row of a code field at `topo`: its caption, the edit of the code
// (`campo`), its search button and the text of the description
// (`campoTexto`), in the editors' columns.
std::tuple<ui::TLabel*, ui::TDBEdit*, ui::TSpeedButton*, ui::TDBText*> CriaLinhaCodigo(
    ui::TComponent* dono, ui::TWinControl* pai, db::TDataSource* fonte, const char* legenda,
    const char* nomeRotulo, const char* nomeEdit, const char* campo, const char* nomeBotao,
    const char* nomeTexto, const char* campoTexto, int topo);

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
