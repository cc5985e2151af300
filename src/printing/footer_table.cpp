/*
 * Puts one text on the printer and applies an element's width rule: the two steps the footer-table
 * interpreter runs for each element that prints.
 */
#include "printing/footer_table.h"

#include "printing/text.h"
#include "rtl/text.h"

namespace printing {

void Poe(print::TRDprint& impressora, int linha, int coluna, std::string_view texto,
         print::TFonteEstilo estilo) {
  if (estilo == kEstiloIMP)
    impressora.IMP(linha, coluna, texto);
  else
    impressora.IMPF(linha, coluna, texto, estilo, print::kCorPadrao);
}

std::string Ajusta(std::string texto, const Largura& largura) {
  switch (largura.ajuste) {
    case Ajuste::Nenhum:
      return texto;
    case Ajuste::Direita:
      return AlinhaDireita(texto, largura.largura);
    // Copy counts from 1, so a width of 4 keeps "ABCD" of "ABCDEF".
    case Ajuste::Corte:
      return rtl::Copy(texto, 1, largura.largura);
  }
  return texto;
}

}  // namespace printing
