#pragma once

#include <string>
#include <string_view>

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

}  // namespace core
