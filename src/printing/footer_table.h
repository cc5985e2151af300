#pragma once

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "print/rdprint.h"

// The footer-table interpreter of every layout family: a footer block is a
// table of elements, each printed at its line (absolute, or counted from the
// footer's base line) and column (plus a column base given with the table),
// in a style set, with a text made by its source, cut or right-aligned to a
// width, when its condition holds.
//
// The interpreter knows no source and no condition: an element is
// Elemento<Fonte, Condicao>, and ImprimeTabela asks a context object for
// each value:
//
//   bool Vale(const Condicao&) const;            // the element prints
//   std::optional<std::string> Texto(const Elemento<Fonte, Condicao>&) const;
//                                                // its text; none: nothing
//                                                // is printed
//
// Every layout family writes its tables in the one footer vocabulary of
// printing/certificate_footer.h, whose conditions also name the site of a
// footer (a page break, the final footer, ...). The interpreter keeps no
// state. Single-threaded: the host's user-interface thread.
namespace printing {

// The line of an element: absolute, or from the footer's base line.
// A bare number is an absolute line.
struct Linha {
  int valor = 0;
  bool relativa = false;

  constexpr Linha() = default;
  constexpr Linha(int absoluta) : valor(absoluta) {}  // NOLINT: a table's plain line
  constexpr Linha(int linha, bool de_base) : valor(linha), relativa(de_base) {}
};
constexpr Linha Absoluta(int linha) { return {linha, false}; }
constexpr Linha Base(int deslocamento = 0) { return {deslocamento, true}; }

// What happens to a source's text before it is printed.
enum class Ajuste {
  Nenhum,   // printed as the source gives it
  Direita,  // AlinhaDireita to the width (never cut)
  Corte,    // the first `largura` characters
};
struct Largura {
  Ajuste ajuste = Ajuste::Nenhum;
  int largura = 0;
};
constexpr Largura Direita(int largura) { return {Ajuste::Direita, largura}; }
constexpr Largura Corte(int largura) { return {Ajuste::Corte, largura}; }

// The style set of the body of every layout and of the date lines.
inline constexpr print::TFonteEstilo kEstiloCorpo = 64;
inline constexpr print::TFonteEstilo kEstiloData = 16;
// The 20-characters-per-inch set of the narrow columns of some mid-size
// footers.
inline constexpr print::TFonteEstilo kEstiloCompacto = 128;
// Style 0: the text goes out through IMP (the component's default style and
// colour) instead of IMPF.
inline constexpr print::TFonteEstilo kEstiloIMP = 0;

template <class Fonte, class Condicao>
struct Elemento {
  Linha linha;
  int coluna = 0;
  Fonte fonte{};
  // The pattern of a number or date source (",0.000", "00", "DD", "YY"...);
  // the source applies it.
  const char* formato = nullptr;
  Largura largura{};
  Condicao condicao{};
  print::TFonteEstilo estilo = kEstiloCorpo;
};

// Where a table goes: the printer, the base line of relative lines and the
// column base added to every column.
struct Destino {
  print::TRDprint& impressora;
  int linha_base = 0;
  int coluna_base = 0;
};

// Puts one text on the current page: IMPF with the default colour, or IMP for
// kEstiloIMP. Refusals are the printer's business; the caller goes on.
void Poe(print::TRDprint& impressora, int linha, int coluna, std::string_view texto,
         print::TFonteEstilo estilo = kEstiloCorpo);
// The text after an element's width rule.
std::string Ajusta(std::string texto, const Largura& largura);

// A column moved by a column shift. The shift comes from the host and may lie
// anywhere in its range: a sum beyond that range stays at its end, a column no
// page holds, so that the printer refuses the text instead of the sum
// wrapping round to some other column.
constexpr int ColunaDeslocada(int deslocamento, int coluna) {
  const long long soma = static_cast<long long>(deslocamento) + coluna;
  return static_cast<int>(std::clamp<long long>(soma, INT_MIN, INT_MAX));
}

template <class Fonte, class Condicao>
int LinhaDe(const Elemento<Fonte, Condicao>& elemento, const Destino& destino) {
  return elemento.linha.relativa ? destino.linha_base + elemento.linha.valor : elemento.linha.valor;
}

// Prints one element; returns whether it printed.
template <class Contexto, class Fonte, class Condicao>
bool ImprimeElemento(const Destino& destino, const Elemento<Fonte, Condicao>& elemento,
                     const Contexto& contexto) {
  if (!contexto.Vale(elemento.condicao)) return false;
  std::optional<std::string> texto = contexto.Texto(elemento);
  if (!texto) return false;
  Poe(destino.impressora, LinhaDe(elemento, destino),
      ColunaDeslocada(destino.coluna_base, elemento.coluna),
      Ajusta(std::move(*texto), elemento.largura), elemento.estilo);
  return true;
}

// Prints the elements of a table (an array, span or vector of Elemento) in
// table order.
template <class Contexto, class Tabela>
void ImprimeTabela(const Destino& destino, const Tabela& tabela, const Contexto& contexto) {
  for (const auto& elemento : tabela) ImprimeElemento(destino, elemento, contexto);
}

}  // namespace printing
