#pragma once

// The code fields of the payment-order windows: one helper wires a data edit
// that holds a code, its search button, F3 in the edit and the lookup when
// the edit is left; and the refusal every window gives (a message, then a
// silent abort of the event that asked). Requires the library's connection
// for the lookups it runs; single-threaded, like the windows.
#include <functional>
#include <string>

#include "payment_orders/statements.h"
#include "rtl/variant.h"
#include "ui/dbctrls.h"
#include "ui/dialogs.h"
#include "ui/stdctrls.h"

namespace payment_orders {

// Shows the message with an OK button, makes `foco` the focus target
// (FocaControle) when given, and aborts silently.
[[noreturn]] void Recusa(const std::string& mensagem, ui::TMsgDlgType tipo,
                         ui::TWinControl* foco = nullptr);

// A value that counts as not filled: null, or an empty text.
bool Vazio(const rtl::Variant& valor);
// A number column's value, where empty reads 0.
double NumeroOuZero(const db::TField& campo);

// The shared search dialog F_PesquisaGlobal5 on `sql` with the word-search
// panel: `resultado` is the column handed back, `coluna` and `operador` the
// search column and operator chosen at first (all 1-based). The chosen
// row's value, or Null.
rtl::Variant PesquisaGlobal5(const std::string& sql, int resultado = 1, int coluna = 2,
                             int operador = 1);

// The invoice search of a record that names a sales order (its column
// ID_ORDEM_VENDA): without a sales order, "Informe a Ordem de Venda!" (an
// error) and Null, and no dialog opens; otherwise F_PesquisaGlobal5 on the
// invoices of that sales order, searched by number. The chosen ID_INVOICE,
// or Null.
rtl::Variant PesquisaInvoiceDaOrdemVenda(const db::TDataSet& registro);

class TCampoCodigo {
 public:
  // Runs the field's search; the chosen code, or Null when nothing was chosen.
  using TPesquisa = std::function<rtl::Variant()>;
  // The step run when the edit is left with a code (the field's value): fills
  // the descriptions, or refuses (Recusa), which keeps the focus in the edit.
  using TSaida = std::function<void(TCampoCodigo& campo, const rtl::Variant& codigo)>;

  struct TDefinicao {
    ui::TDBEdit* edit = nullptr;
    // The search button; none for a field without a search.
    ui::TSpeedButton* botao = nullptr;
    TPesquisa pesquisa;
    TSaida saida;
    // Run instead of `saida` when the edit is left empty (nothing by default).
    std::function<void()> vazio;
    // Whether F3 in the edit clicks the button (while it is enabled).
    bool teclaF3 = true;
  };

  // Wires the edit's exit and key events and the button's click; the edit
  // and the button must outlive the helper, which clears what it installed
  // when it goes.
  explicit TCampoCodigo(TDefinicao definicao);
  ~TCampoCodigo();
  TCampoCodigo(const TCampoCodigo&) = delete;
  TCampoCodigo& operator=(const TCampoCodigo&) = delete;

  // The search button: only while it is enabled and shown, focuses the edit
  // and runs the search; a chosen code goes into the field and the exit step
  // runs on it. Without a choice nothing changes.
  void Pesquisa();
  // The exit step: nothing (or `vazio`) for an empty edit, else `saida` with
  // the field's value.
  void Sai();

  ui::TDBEdit* Edit() const { return definicao_.edit; }
  // The code's field, and another field of its dataset.
  db::TField& Campo() const;
  db::TField& Coluna(const std::string& nome) const;
  ui::TSpeedButton* Botao() const { return definicao_.botao; }

  // The common exit step: `busca.coluna` looked up by the code read as a
  // number (BuscaValor, with the condition when one is given); not found, the
  // message (a warning), the column `descricao` emptied and the exit
  // refused; found, `descricao` takes the value.
  static TSaida Descricao(const TBusca& busca, std::string descricao, std::string mensagem,
                          std::function<std::string()> condicao = {});

 private:
  TDefinicao definicao_;
};

}  // namespace payment_orders
