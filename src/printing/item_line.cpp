/*
 * Prints one item line from the current row of a dataset. ImprimeLinhaItem goes through the column
 * table in order and passes each looked-up field to ImprimeColunaItem, which formats and writes
 * that one column at its shifted position.
 */
#include "printing/item_line.h"

#include <string>

#include "printing/text.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace printing {

void ImprimeColunaItem(print::TRDprint& impressora, int linha, const TColunaItem& coluna,
                       const db::TField& campo, int deslocamento) {
  const int posicao = ColunaDeslocada(deslocamento, coluna.coluna);
  std::string texto;
  switch (coluna.tipo) {
    case TTipoItem::Texto: {
      // A whole text value is printed from the row, not copied.
      const rtl::Variant& valor = campo.Value();
      // Only a string value with no width is written directly; any other value, or a string with a
      // width, is converted through AsString below.
      if (valor.IsString() && coluna.largura <= 0) {
        Poe(impressora, linha, posicao, valor.Text(), coluna.estilo);
        return;
      }
      texto = valor.AsString();
      // rtl::Copy counts from 1, so a width of 20 keeps characters 1 to 20.
      if (coluna.largura > 0) texto = rtl::Copy(texto, 1, coluna.largura);
      break;
    }
    case TTipoItem::Peso:
      texto = AlinhaDireita(rtl::FormatFloat(",0.000", campo.AsFloat()), coluna.largura);
      break;
    case TTipoItem::Quantidade:
      texto = AlinhaDireita(rtl::FormatFloat(",0.00", campo.AsFloat()), coluna.largura);
      break;
  }
  Poe(impressora, linha, posicao, texto, coluna.estilo);
}

void ImprimeLinhaItem(print::TRDprint& impressora, int linha, std::span<const TColunaItem> colunas,
                      const db::TDataSet& itens, int deslocamento) {
  for (const TColunaItem& coluna : colunas)
    ImprimeColunaItem(impressora, linha, coluna, itens.FieldByName(coluna.campo), deslocamento);
}

}  // namespace printing
