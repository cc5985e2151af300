#pragma once

#include <array>
#include <span>

#include "db/dataset.h"
#include "print/rdprint.h"
#include "printing/footer_table.h"

// The item line of every layout family: a table of columns of the item
// query, each printed at its column of the line (plus a column shift) in its
// style set. A text column prints the row's text, cut to a width when it has
// one; a weight or quantity column prints the number with its pattern
// (",0.000" for a weight, ",0.00" for a quantity), right-aligned to its width.
// The walk keeps the page totals and moves the query; these routines only
// print. Single-threaded: the host's user-interface thread.
namespace printing {

enum class TTipoItem { Texto, Peso, Quantidade };

struct TColunaItem {
  const char* campo;
  int coluna;
  TTipoItem tipo = TTipoItem::Texto;
  int largura = 0;  // texts: characters kept (0: whole); numbers: width of the alignment
  print::TFonteEstilo estilo = kEstiloCorpo;
};

// The usual four columns: DESCRICAO, PESO right-aligned to 15, the quantity
// column right-aligned to `largura_quantidade` and the kind of volume.
constexpr std::array<TColunaItem, 4> ColunasItem(int descricao, int peso, int quantidade,
                                                 int largura_quantidade, int natureza,
                                                 const char* campo_quantidade = "QUANTIDADE",
                                                 const char* campo_natureza = "NATUREZA_VOLUME") {
  return {{{"DESCRICAO", descricao},
           {"PESO", peso, TTipoItem::Peso, 15},
           {campo_quantidade, quantidade, TTipoItem::Quantidade, largura_quantidade},
           {campo_natureza, natureza}}};
}

// Prints one column of the item line at `linha` from `campo`.
void ImprimeColunaItem(print::TRDprint& impressora, int linha, const TColunaItem& coluna,
                       const db::TField& campo, int deslocamento = 0);

// Prints the item line of the current row of `itens` at `linha`: the columns
// in table order, each looked up when it prints, so that a missing column
// raises the dataset's error after the columns before it have printed.
void ImprimeLinhaItem(print::TRDprint& impressora, int linha, std::span<const TColunaItem> colunas,
                      const db::TDataSet& itens, int deslocamento = 0);

}  // namespace printing
