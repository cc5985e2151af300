/*
 * Builds the statement lines and composed statement texts that the payment-order windows use.
 * Fixed line tables are either copied into a query's SQL list or joined into one CR LF text. The
 * account statements are assembled from a select line, the shared bank-account lines and,
 * optionally, the company lines. The search and condition builders splice numbers, rendered by
 * NumeroSql, into fixed text. Nothing is kept between calls.
 */
#include "payment_orders/statements.h"

#include <charconv>
#include <cmath>

namespace payment_orders {

namespace {

// Clears first so the list ends up holding only this statement; each line is copied as a
// std::string, so both spans of C strings and vectors of strings work.
template <typename Lines>
void AssignLines(rtl::TStringList& sql, const Lines& linhas) {
  sql.Clear();
  for (const auto& linha : linhas) sql.Add(std::string(linha));
}

// Every line, the last included, gets "\r\n"; for example {"A","B"} gives "A\r\nB\r\n", and no
// lines give an empty string.
template <typename Lines>
std::string JoinLines(const Lines& linhas) {
  std::string texto;
  for (const auto& linha : linhas) {
    texto += linha;
    texto += "\r\n";
  }
  return texto;
}

// The account lines that the count, the lookup and the search share, and the
// company lines they add with UTILIZA_EMPRESA_LOCAL = 1.
constexpr const char* kContaCorrenteDoBanco[] = {
    "  FROM NORVA_FIN.CONTA_CORRENTE C,                ",
    "       NORVA_FIN.AGENCIA A                        ",
    " WHERE C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA",
    "   AND A.CODIGO_BANCO       = :CODIGO_BANCO       ",
    "   AND C.NUMERO_CONTA       IN (:CONTA)           ",
};
// Binds :CODIGO_EMPRESA twice: the account's own company matches, or a company that lists the
// given company as one of its branches.
constexpr const char* kContaCorrenteEmpresaLocal[] = {
    "   AND ((C.CODIGO_EMPRESA = :CODIGO_EMPRESA)                                     ",
    "     OR (C.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA                            ",
    "                                FROM NORVA_FIS.FILIAL E                          ",
    "                               WHERE E.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)))",
};
// Carries its own FROM list with the bank table, so it cannot reuse the shared account lines; it
// keeps only active accounts whose name matches :WORDSEARCH with LIKE.
constexpr const char* kPesquisaContaCorrente[] = {
    "SELECT /*PRG #6025*/ C.NUMERO_CONTA \"Conta\",      ",
    "       C.NOME \"Nome\",                             ",
    "       B.NOME \"Banco\",                            ",
    "       A.NOME \"Agência\",                          ",
    "       C.SEQUENCIAL_CONTA_CORRENTE \"ID\"           ",
    "  FROM NORVA_FIN.CONTA_CORRENTE C,                ",
    "       NORVA_FIN.AGENCIA A,                       ",
    "       NORVA_FIN.BANCO B                          ",
    " WHERE C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA",
    "   AND A.CODIGO_BANCO       = B.CODIGO_BANCO      ",
    "   AND B.CODIGO_BANCO       = :CODIGO_BANCO       ",
    "   and C.ATIVA              = 'S'               ",
    "   AND C.NOME               LIKE :WORDSEARCH      ",
};

// Takes the lines by value so callers can move them in; the company lines start with AND, so they
// must come after a WHERE clause.
TSentenca WithCompanyLines(TSentenca linhas, bool empresaLocal) {
  if (empresaLocal) {
    for (const char* linha : kContaCorrenteEmpresaLocal) linhas.emplace_back(linha);
  }
  return linhas;
}

// The select line comes first, then the five shared lines, then the optional four company lines;
// with empresaLocal that makes ten lines.
TSentenca AccountsOfTheBank(const char* select, bool empresaLocal) {
  TSentenca linhas = {select};
  for (const char* linha : kContaCorrenteDoBanco) linhas.emplace_back(linha);
  return WithCompanyLines(std::move(linhas), empresaLocal);
}

}  // namespace

void Atribui(rtl::TStringList& sql, TLinhas linhas) { AssignLines(sql, linhas); }
void Atribui(rtl::TStringList& sql, const TSentenca& linhas) { AssignLines(sql, linhas); }
std::string Texto(TLinhas linhas) { return JoinLines(linhas); }
std::string Texto(const TSentenca& linhas) { return JoinLines(linhas); }

// Zero, including -0.0, and NaN or infinity all give "0"; to_chars with no format writes the
// shortest round-trip text, e.g. 12.5 gives "12.5".
std::string NumeroSql(double valor) {
  if (valor == 0 || !std::isfinite(valor)) return "0";
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, valor);
  // to_chars fails only when the buffer is too small.
  if (error != std::errc()) return "0";
  std::string texto(buffer, end);
  // to_chars writes large and tiny values with an exponent; a code never is
  // one, but the text must still be a plain SQL number.
  if (texto.find('e') != std::string::npos) {
    // The fixed form writes 1e20 as "100000000000000000000" and 1e-7 as "0.0000001"; text longer
    // than 64 characters fails and gives "0".
    auto [fixed, fixed_error] =
        std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed);
    if (fixed_error != std::errc()) return "0";
    texto.assign(buffer, fixed);
  }
  return texto;
}

// The match is exact, leading two spaces and trailing space included; every other line is kept in
// order.
TSentenca SemCommit(TLinhas bloco) {
  TSentenca linhas;
  for (const char* linha : bloco) {
    if (std::string_view(linha) != "  COMMIT; ") linhas.emplace_back(linha);
  }
  return linhas;
}

TSentenca QuantidadeContaCorrente(bool empresaLocal) {
  // With empresaLocal the count is restricted to the company lines, so both :CODIGO_BANCO and
  // :CODIGO_EMPRESA must be bound.
  return AccountsOfTheBank("SELECT /*PRG #4050*/ COUNT(1) QTDE                ", empresaLocal);
}

TSentenca ContaCorrentePorNumero(bool empresaLocal) {
  return AccountsOfTheBank("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NOME, C.CODIGO_INDICE",
                           empresaLocal);
}

TSentenca PesquisaContaCorrente(bool empresaLocal) {
  return WithCompanyLines(
      TSentenca(std::begin(kPesquisaContaCorrente), std::end(kPesquisaContaCorrente)),
      empresaLocal);
}

// The company number appears twice: once for its branches from the filial table, and once, joined
// by union all, as itself from dual; e.g. 3 gives "where CODIGO_EMPRESA = 3 ... select 3 from
// dual".
std::string CondicaoOrdemVenda(double empresa) {
  const std::string e = NumeroSql(empresa);
  return "OV.CODIGO_MOEDA = I.CODIGO_INDICE AND OV.CATEGORIA = 'C'  AND OV.CODIGO_EMPRESA IN (  "
         "select CODIGO_EMPRESA_FILIAL                                                       from "
         "norva_fis.filial                                                            where "
         "CODIGO_EMPRESA = " +
         e + "                                                      union all " +
         "                                                       select " + e + " from dual ) ";
}

// Same as the one-argument form, with an extra currency filter placed before the company list.
std::string CondicaoOrdemVenda(double empresa, double moeda) {
  const std::string e = NumeroSql(empresa);
  return "OV.CODIGO_MOEDA = I.CODIGO_INDICE AND OV.CATEGORIA = 'C'  AND OV.CODIGO_MOEDA = " +
         NumeroSql(moeda) + " AND OV.CODIGO_EMPRESA IN (  select CODIGO_EMPRESA_FILIAL  " +
         "                                                     from norva_fis.filial       " +
         "                                                     where CODIGO_EMPRESA = " + e +
         "                                                      union all " +
         "                                                       select " + e + " from dual ) ";
}

// The results are ordered by sales-order key, ascending.
std::string PesquisaOrdemVenda(double moeda, double empresa) {
  const std::string e = NumeroSql(empresa);
  return "SELECT OV.ID_ORDEM_VENDA \"Código\",        OV.DESCRICAO \"Descrição\"   FROM "
         "NORVA_VEN.ORDEM_VENDA OV  WHERE OV.CODIGO_MOEDA = " +
         NumeroSql(moeda) + "   AND OV.CATEGORIA = 'C'" +
         "   AND OV.CODIGO_EMPRESA IN (  select CODIGO_EMPRESA_FILIAL  " +
         "                                 from norva_fis.filial       " +
         "                                where CODIGO_EMPRESA = " + e +
         "                                 union all " + "                                select " +
         e + " from dual ) " + " ORDER BY OV.ID_ORDEM_VENDA ASC";
}

// For example, 42 gives "ID_ORDEM_VENDA = 42".
std::string CondicaoInvoice(double ordemVenda) {
  return "ID_ORDEM_VENDA = " + NumeroSql(ordemVenda);
}

std::string PesquisaInvoice(double ordemVenda) {
  return "SELECT I.ID_INVOICE \"Código\",        I.NUMERO_INVOICE \"Invoice\"   FROM "
         "NORVA_VEN.INVOICE I  WHERE I.ID_ORDEM_VENDA =  " +
         NumeroSql(ordemVenda) + " ORDER BY I.NUMERO_INVOICE ASC";
}

// Without restrito there is no WHERE clause at all; restrito joins the movement kind and keeps
// kinds 'D' and 'C'.
std::string PesquisaHistorico(bool restrito) {
  std::string texto =
      "  SELECT /*PRG #8384*/ h.descricao \"Descrição\", h.codigo_historico_bancario \"Código\"    "
      " "
      "FROM norva_fin.historico_bancario h";
  if (restrito) {
    texto += " ,norva_fin.especie_movimento e ";
    texto += "where e.codigo_especie_movimento = h.codigo_especie_movimento ";
    texto += "  and e.tipo in ('D','C')";
  }
  return texto;
}

// trunc drops any fraction before formatting; for example, 7.9 gives "CODIGO_EMPRESA = 7".
std::string PesquisaContaContabil(double matriz) {
  return "SELECT CC.CONTA \"Conta Contábil\", CC.DESCRICAO \"Descrição\", CC.CLASSIFICACAO "
         "\"Classificação\" FROM NORVA_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_EMPRESA = " +
         NumeroSql(std::trunc(matriz));
}

}  // namespace payment_orders
