#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/string_list.h"

// Rewriting of list statements at their marker lines: the line holding
// "/* Clausula WHERE */" opens the filter part, the line holding
// "/* Clausula ORDER BY */" the sort part. Pure functions over the lines of a
// statement; nothing here touches a database. Single-threaded like the rest
// of the library.
namespace core {

inline constexpr const char* kMarcadorWhere = "/* Clausula WHERE */";
inline constexpr const char* kMarcadorOrderBy = "/* Clausula ORDER BY */";

// A field name as a quoted identifier: in double quotes, an inner double
// quote doubled.
std::string CampoCitado(std::string_view campo);

// When the WHERE marker is added again after the sort part is cut off.
enum class TRegraMarcadorWhere {
  // Only when the statement has no WHERE marker anywhere (the record list).
  SemMarcadorNoTexto,
  // Whenever the statement has no ORDER BY marker (the record editor).
  SemMarcadorOrderBy,
};

// The statement sorted by one field: the last line holding the ORDER BY
// marker and every line after it are cut off, the WHERE marker is appended
// as `regra` says, then the ORDER BY marker and "ORDER BY " with the quoted
// field, followed by a blank and `direcao` when one is given ("ASC", "DESC").
rtl::TStringList OrdenaPorCampo(const rtl::TStringList& sql, std::string_view campo,
                                TRegraMarcadorWhere regra, std::string_view direcao = {});

// Index of the last line that contains `marcador`; -1 when none does.
int UltimaLinhaCom(const rtl::TStringList& sql, std::string_view marcador);

// ---- search dialogs

// The statement of a pick list: the caller's statement as a sub-select
// followed by both markers, then an ORDER BY on the trimmed, quoted order
// column when one is given.
rtl::TStringList EmbrulhaPesquisa(std::string_view sql, std::string_view campo_ordem);
// The condition after the search column, for the operator and the trimmed
// value: LIKE patterns for "Contendo", "Iniciado" and "Finalizado", else the
// operator itself; the value always a text literal (single quotes doubled),
// followed by one blank.
std::string Predicado(std::string_view operador, std::string_view valor);
// A text literal: in single quotes, an inner single quote doubled.
std::string TextoLiteral(std::string_view valor);
// The statement with the search condition in place: the previous WHERE
// marker and condition (the lines from the last WHERE marker up to the last
// ORDER BY marker) are replaced by the WHERE marker and `condicao`.
rtl::TStringList AplicaCondicao(const rtl::TStringList& sql, std::string_view condicao);

// The title sort of a caller-prepared statement, on its whole text `texto`
// (lines each ended by CR LF): the text is cut at the first "where" and the
// first "order by" found in any letter case, and rebuilt as the head, the
// trimmed condition after " where ", and " order by " with the quoted field
// and a direction: descending when the text holds that field's ascending
// order, else ascending. An order part that is the quoted field alone is
// dropped. The result is one line.
std::string OrdenacaoPorTitulo(std::string_view texto, std::string_view campo);

// ---- filters of a list

// How a criterion's value is written: by the kind of the filtered field.
enum class TTipoValorFiltro { Texto, DataHora, Numero };

// One criteria row as the user composed it: connector ("E", "OU"), field,
// operator ("IGUAL", "ENTRE", "NULO", ...) and one or two values.
struct TCriterioFiltro {
  std::string conector;
  std::string campo;
  std::string operador;
  std::string valor1;
  std::string valor2;
};

// A criterion that cannot be written (an unknown operator or connector, a
// field the filtered query does not have, a number that is none).
class ECriterioInvalido : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  const char* ClassName() const override { return "ECriterioInvalido"; }
};
// A date-time value that does not read as a date.
class EDataInvalida : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  const char* ClassName() const override { return "EDataInvalida"; }
};

// A value as the statement takes it: a text literal, TO_DATE of the date
// read in the short date format and written dd/mm/yyyy with the date
// separator, or a number (an optional "-", digits and at most one ".").
std::string ValorFiltro(std::string_view valor, TTipoValorFiltro tipo);

// The condition line of one row: the connector (none on the first row, else
// "AND" or "OR"), two blanks, the quoted field, the SQL operator and the
// value part. Raises ECriterioInvalido or EDataInvalida.
std::string CondicaoFiltro(const TCriterioFiltro& criterio, bool primeiro, TTipoValorFiltro tipo);

// The statements of a filter run over `sql` and the condition lines.
struct TSentencasFiltro {
  // The statement to apply: the text before the last WHERE marker, the WHERE
  // marker, "WHERE " and the conditions (none of the three without
  // conditions), then the ORDER BY part (the last ORDER BY marker onwards).
  rtl::TStringList aplicada;
  // The dry run: the same without the ORDER BY part, the conditions in
  // parentheses and "AND 1 = 0" (or "WHERE 1 = 0" without conditions).
  rtl::TStringList teste;
};
TSentencasFiltro MontaFiltro(const rtl::TStringList& sql,
                             const std::vector<std::string>& condicoes);

}  // namespace core
