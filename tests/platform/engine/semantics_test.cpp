// Oracle's meaning of the translated statements, shown with real rows.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <span>
#include <utility>

#include "engine/oracle_text.h"
#include "engine_fixture.h"
#include "rtl/datetime.h"

namespace {

using db::engine::Session;
using engine_test::OpenFixture;
using Binds = std::vector<std::pair<std::string, rtl::Variant>>;
using Rows = std::vector<std::vector<std::string>>;

std::string Text(const rtl::Variant& v, db::ColumnKind kind) {
  if (v.IsNull()) return "NULL";
  if (kind == db::ColumnKind::DateTime || v.Type() == rtl::VarType::DateTime)
    return db::engine::FormatDate(v.AsDateTime(), "YYYY-MM-DD HH24:MI:SS", {});
  if (v.Type() == rtl::VarType::Double) return db::engine::NumberText(v.AsFloat());
  if (v.IsIntegral()) return std::to_string(v.AsInteger());
  return v.AsString();
}

Rows Query(Session& s, const std::string& sql, const Binds& binds = {}) {
  auto st = s.Prepare(sql);
  for (const auto& [n, v] : binds) st->Bind(n, v);
  st->Execute();
  Rows rows;
  while (st->Next()) {
    std::vector<std::string> row;
    for (int i = 0; i < st->ColumnCount(); ++i)
      row.push_back(Text(st->Value(i), st->Column(i).kind));
    rows.push_back(row);
  }
  return rows;
}

std::string One(Session& s, const std::string& sql, const Binds& binds = {}) {
  Rows r = Query(s, sql, binds);
  if (r.size() != 1 || r[0].size() != 1) return "<" + std::to_string(r.size()) + " rows>";
  return r[0][0];
}

int64_t Exec(Session& s, const std::string& sql, const Binds& binds = {}) {
  auto st = s.Prepare(sql);
  for (const auto& [n, v] : binds) st->Bind(n, v);
  st->Execute();
  return st->RowsAffected();
}

std::string ErrorOf(Session& s, const std::string& sql, const Binds& binds = {}) {
  try {
    Query(s, sql, binds);
  } catch (const rtl::EDBEngineError& e) {
    return e.Message();
  }
  return "no error";
}

std::string CorpusEntry(std::string_view starts_with) {
  for (const auto& text : engine_test::ReadCorpus())
    if (text.rfind(starts_with, 0) == 0) return text;
  ADD_FAILURE() << "no corpus entry " << starts_with;
  return {};
}

struct Case {
  const char* sql;
  const char* expected;
};

// The value a query gives, or the error it raises.
std::string Outcome(Session& s, const std::string& sql, const Binds& binds = {}) {
  const std::string error = ErrorOf(s, sql, binds);
  return error == "no error" ? One(s, sql, binds) : error;
}

void ExpectOutcomes(Session& s, std::span<const Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(Outcome(s, c.sql), c.expected);
  }
}

// Scalar expressions: one value each, from DUAL.
TEST(EngineSemantics, ScalarExpressions) {
  auto s = OpenFixture();
  const Case cases[] = {
      // DECODE: NULL matches NULL, the first result fixes the type.
      {"SELECT DECODE(NULL, NULL, 'nulo', 'outro') X FROM DUAL", "nulo"},
      {"SELECT DECODE(1, NULL, 'nulo', 'outro') X FROM DUAL", "outro"},
      {"SELECT DECODE(3, 1, 'um', 2, 'dois') X FROM DUAL", "NULL"},
      {"SELECT DECODE(2, 1, 'um', 2, 5) X FROM DUAL", "5"},
      {"SELECT DECODE('C','D','DEB','C','CRE','') X FROM DUAL", "CRE"},
      {"SELECT DECODE('X','D','DEB','C','CRE','') X FROM DUAL", "NULL"},
      // || : NULL acts as empty text, numbers in Oracle's text form.
      {"SELECT 'A' || NULL || 'B' X FROM DUAL", "AB"},
      {"SELECT NULL || NULL X FROM DUAL", "NULL"},
      {"SELECT 'N' || 1.5 || '/' || 120 X FROM DUAL", "N1.5/120"},
      {"SELECT 'São ' || 0.5 X FROM DUAL", "São .5"},
      // Division is exact decimal division.
      {"SELECT 1001*50/100 X FROM DUAL", "500.5"},
      {"SELECT 7/2 X FROM DUAL", "3.5"},
      {"SELECT 6/3 X FROM DUAL", "2"},
      {"SELECT TO_CHAR(1/3) X FROM DUAL", ".333333333333333"},
      {"SELECT TO_CHAR(0.1 + 0.2) X FROM DUAL", ".3"},
      // TO_CHAR of numbers.
      {"SELECT TO_CHAR(1234) X FROM DUAL", "1234"},
      {"SELECT TO_CHAR(1234.50) X FROM DUAL", "1234.5"},
      {"SELECT TO_CHAR(-0.25) X FROM DUAL", "-.25"},
      {"SELECT TO_CHAR(1, '09') X FROM DUAL", " 01"},
      {"SELECT TO_CHAR(-7, '09') X FROM DUAL", "-07"},
      {"SELECT TO_CHAR(123, '09') X FROM DUAL", "###"},
      {"SELECT TO_CHAR(1234.567, 'FM9,990.00') X FROM DUAL", "1,234.57"},
      // Dates.
      {"SELECT TO_CHAR(TO_DATE('05/03/2024 14:07', 'DD/MM/YYYY HH24:MI'), 'HH24:MI') X FROM DUAL",
       "14:07"},
      {"SELECT TO_CHAR(TO_DATE('05/03/2024', 'DD-MM-YYYY'), 'DD/MM/YYYY') X FROM DUAL",
       "05/03/2024"},
      {"SELECT TO_CHAR(TO_DATE('5.3.24', 'DD/MM/RR'), 'YYYY-MM-DD') X FROM DUAL", "2024-03-05"},
      {"SELECT TO_CHAR(TO_DATE('05-março-2024', 'DD-MONTH-YYYY'), 'YYYY-MM-DD') X FROM DUAL",
       "2024-03-05"},
      {"SELECT TO_CHAR(TO_DATE('05 Mar 2024', 'DD MON YYYY'), 'DD/Mon/YY') X FROM DUAL",
       "05/Mar/24"},
      {"SELECT TO_CHAR(TRUNC(TO_DATE('05/03/2024 14:07', 'DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY "
       "HH24:MI') X FROM DUAL",
       "05/03/2024 00:00"},
      {"SELECT TO_DATE('05/03/2024', 'DD/MM/YYYY') - TO_DATE('01/03/2024', 'DD/MM/YYYY') X FROM "
       "DUAL",
       "4"},
      {"SELECT TO_CHAR(TO_DATE('31/01/2024','DD/MM/YYYY') + 1, 'DD/MM') X FROM DUAL", "01/02"},
      // Text functions count characters and know accents.
      {"SELECT UPPER('ação não') X FROM DUAL", "AÇÃO NÃO"},
      {"SELECT LOWER('SANITÁRIO') X FROM DUAL", "sanitário"},
      {"SELECT SUBSTR('Sanitário', 7, 3) X FROM DUAL", "rio"},
      {"SELECT SUBSTR('Não', -2) X FROM DUAL", "ão"},
      {"SELECT RPAD('Não', 5, '*') || '|' X FROM DUAL", "Não**|"},
      {"SELECT LPAD('7', 3, '0') X FROM DUAL", "007"},
      {"SELECT LENGTH('Sanitário') X FROM DUAL", "9"},
      {"SELECT TO_NUMBER('12.5') * 2 X FROM DUAL", "25"},
      // The empty text is NULL.
      {"SELECT NVL('', 'vazio') X FROM DUAL", "vazio"},
      {"SELECT CASE WHEN '' IS NULL THEN 'sim' ELSE 'não' END X FROM DUAL", "sim"},
      {"SELECT NVL(SUBSTR('abc', 5), 'nulo') X FROM DUAL", "nulo"},
      {"SELECT LENGTH('') X FROM DUAL", "NULL"},
      {"SELECT NVL2(NULL, 'a', 'b') X FROM DUAL", "b"},
      {"SELECT COUNT(1) X FROM DUAL", "1"},
      // A text compared with a number converts to a number, as in Oracle.
      {"SELECT CASE WHEN 10 = '10.0' THEN 'igual' END X FROM DUAL", "igual"},
      {"SELECT CASE WHEN 9 < '10' THEN 'menor' END X FROM DUAL", "menor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(One(*s, c.sql), c.expected);
  }
}

// NUMBER columns keep decimal values: what is written is rounded to 15
// significant digits, so a computed 0.1 + 0.2 compares equal to 0.3 once stored.
TEST(EngineSemantics, NumberColumnsKeepDecimalValues) {
  auto s = OpenFixture();
  Exec(*s, "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 0.1 + 0.2)");
  Exec(*s, "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, :V)", {{"V", 1.0 / 3.0}});
  Exec(*s, "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (3, 1001*50/100)");
  EXPECT_EQ(Query(*s,
                  "SELECT CHAVE, NUMERO FROM NORVA.CLAUSULA_IN WHERE NUMERO IN (0.3, "
                  "0.333333333333333, 500.5) "
                  "ORDER BY CHAVE"),
            (Rows{{"1", ".3"}, {"2", ".333333333333333"}, {"3", "500.5"}}));
  // Arithmetic and sums keep decimal values too.
  Exec(*s, "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, 0.1)");
  Exec(*s, "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, 0.2)");
  EXPECT_EQ(Query(*s,
                  "SELECT SUM(NUMERO), SUM(NUMERO) - 0.3, 100.1 - 0.1, SUM(CHAVE), "
                  "SUM(SUM(NUMERO)) OVER () "
                  "FROM NORVA.CLAUSULA_IN WHERE CHAVE = 4 GROUP BY CHAVE"),
            (Rows{{".3", "0", "100", "8", ".3"}}));
  // The stored value is the decimal one: three times it is what Oracle gives.
  Exec(*s, "UPDATE NORVA.CLAUSULA_IN SET NUMERO = NUMERO * 3 WHERE CHAVE = 2");
  EXPECT_EQ(One(*s, "SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 2"), ".999999999999999");
}

TEST(EngineSemantics, EmptyTextBindIsNull) {
  auto s = OpenFixture();
  EXPECT_EQ(One(*s, "SELECT DECODE(:V, NULL, 'nulo', 'outro') X FROM DUAL", {{"V", ""}}), "nulo");
  Exec(*s, "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (1, :C)", {{"C", ""}});
  Exec(*s, "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (2, '')");
  EXPECT_EQ(One(*s, "SELECT COUNT(1) N FROM NORVA.CLAUSULA_IN WHERE CARACTER IS NULL"), "2");
}

TEST(EngineSemantics, OuterJoinsKeepRowsWithoutPartner) {
  auto s = OpenFixture();
  s->ExecuteScript(R"(
    INSERT INTO NORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO_FATURAMENTO) VALUES (1, 'Carne'), (2, 'Osso');
    INSERT INTO NORVA_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO, DESCRICAO, QUANTIDADE) VALUES (1, 'Carne Não', 2);
    INSERT INTO NORVA_FIN.ORDEM_PAGAMENTO (ID_ORDEM_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, VALOR)
      VALUES (1, 1, 10, 100), (2, 1, NULL, 50.25);
    INSERT INTO NORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NOME, CODIGO_INDICE) VALUES (10, 'Conta Açu', 5);
    INSERT INTO NORVA_FIN.INDICE (CODIGO_INDICE, CIFRA) VALUES (5, 'US$');
    INSERT INTO NORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1);
  )");
  const Case cases[] = {
      {"SELECT P.SEQUENCIAL_PRODUTO || ':' || NVL(C.DESCRICAO, '-') X FROM NORVA_VEN.PRODUTO P, "
       "NORVA_VEN.COMPOSICAO_CERTIFICADO C WHERE P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+) "
       "ORDER BY 1",
       "1:Carne Não|2:-"},
      // (+) on the left side, the optional table first in the FROM list.
      {"SELECT P.SEQUENCIAL_PRODUTO || ':' || NVL(C.DESCRICAO, '-') X FROM "
       "NORVA_VEN.COMPOSICAO_CERTIFICADO C, "
       "NORVA_VEN.PRODUTO P WHERE C.SEQUENCIAL_PRODUTO(+) = P.SEQUENCIAL_PRODUTO ORDER BY 1",
       "1:Carne Não|2:-"},
      // A constant condition on the optional table stays in its join.
      {"SELECT P.SEQUENCIAL_PRODUTO || ':' || NVL(C.DESCRICAO, '-') X FROM NORVA_VEN.PRODUTO P, "
       "NORVA_VEN.COMPOSICAO_CERTIFICADO C WHERE P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+) "
       "AND C.QUANTIDADE(+) = 3 ORDER BY 1",
       "1:-|2:-"},
      // A chain: the index hangs on the account, which hangs on the order.
      {"SELECT OP.ID_ORDEM_PAGAMENTO || ':' || CC.NOME || ':' || ICC.CIFRA X FROM "
       "NORVA_FIN.ORDEM_PAGAMENTO OP, "
       "NORVA_FIN.INDICE ICC, NORVA_FIN.CONTA_CORRENTE CC WHERE ICC.CODIGO_INDICE(+) = "
       "CC.CODIGO_INDICE "
       "AND CC.SEQUENCIAL_CONTA_CORRENTE(+) = OP.SEQUENCIAL_CONTA_CORRENTE ORDER BY 1",
       "1:Conta Açu:US$|2::"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    std::string joined;
    for (const auto& row : Query(*s, c.sql)) joined += (joined.empty() ? "" : "|") + row[0];
    EXPECT_EQ(joined, c.expected);
  }
  // The order list of the payment orders: no items gives 0 linked and the
  // whole value as balance; the order without account keeps its row.
  Rows rows = Query(*s, CorpusEntry("SELECT TMP.*\n      ,TMP.VALOR - TMP.VALOR_VINCULADO"),
                    {{"CODIGO_EMPRESA", 1.0}});
  ASSERT_EQ(rows.size(), 2u);
  std::set<std::string> balances;
  for (const auto& r : rows) balances.insert(r[10] + "/" + r.back() + "/" + r[17]);
  EXPECT_EQ(balances, (std::set<std::string>{"0/100/US$", "0/50.25/NULL"}));
}

TEST(EngineSemantics, AnalyticFunctionsOverAggregates) {
  auto s = OpenFixture();
  s->ExecuteScript(R"(
    INSERT INTO NORVA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, PESO)
      VALUES (1, 1, 10), (1, 1, 5.5), (1, 2, 7), (2, 1, 3);
  )");
  Rows rows = Query(
      *s,
      "SELECT ITEM.SEQUENCIAL_NOTA_SAIDA NOTAS, ITEM.SEQUENCIAL_PRODUTO, SUM(ITEM.PESO) PESO,\n"
      "       SUM(DECODE(SUM(ITEM.PESO),0,0,SUM(ITEM.PESO))) OVER() PESO_TOTAL,\n"
      "       MIN(MIN(ITEM.PESO)) OVER() MENOR,\n"
      "       COUNT(1) OVER(PARTITION BY ITEM.SEQUENCIAL_NOTA_SAIDA) QTDE\n"
      "  FROM NORVA_VEN.ITEM_SAIDA_PRODUTO ITEM\n"
      " GROUP BY ITEM.SEQUENCIAL_NOTA_SAIDA, ITEM.SEQUENCIAL_PRODUTO ORDER BY 1, 2");
  EXPECT_EQ(rows, (Rows{{"1", "1", "15.5", "25.5", "3", "2"},
                        {"1", "2", "7", "25.5", "3", "2"},
                        {"2", "1", "3", "25.5", "3", "1"}}));
}

// A block that groups shows only what it grouped by, aggregates, constants
// and binds; the branches of a compound agree in the number and the kind of
// their columns (NULL and binds agree with any kind).
TEST(EngineSemantics, GroupingAndCompoundsRefuseWhatOracleRefuses) {
  auto s = OpenFixture();
  s->ExecuteScript(R"(
    INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, NOME, ATIVO) VALUES (1, 'Não', 'S'), (2, 'Sanitário', 'S'),
      (3, 'Não', 'N');
  )");
  const std::string group = "ORA-00979: not a GROUP BY expression";
  const std::string single = "ORA-00937: not a single-group group function";
  const std::string kinds =
      "ORA-01790: expression must have same datatype as corresponding expression";
  const Case cases[] = {
      // Accepted: grouped expressions, aggregates, constants, binds, and
      // expressions built of them.
      {"SELECT NOME, COUNT(*) N FROM NORVA_FIN.BANCO GROUP BY NOME HAVING COUNT(*) > 1",
       "<1 rows>"},
      {"SELECT B.NOME || '!' X FROM NORVA_FIN.BANCO B WHERE ATIVO = 'N' GROUP BY NOME", "Não!"},
      {"SELECT UPPER(NOME) X FROM NORVA_FIN.BANCO WHERE ATIVO = 'N' GROUP BY UPPER(NOME)", "NÃO"},
      {"SELECT (UPPER(NOME)) X FROM NORVA_FIN.BANCO WHERE ATIVO = 'N' GROUP BY UPPER((NOME))",
       "NÃO"},
      {"SELECT NVL(SUM(CODIGO_BANCO), 0) + :B X FROM NORVA_FIN.BANCO", "7"},
      {"SELECT 'Sanitário', SYSDATE - SYSDATE X FROM NORVA_FIN.BANCO GROUP BY ATIVO ORDER BY 1",
       "<2 rows>"},
      {"SELECT ATIVO X FROM NORVA_FIN.BANCO GROUP BY ATIVO, NOME HAVING NOME = 'Sanitário'", "S"},
      {"SELECT MAX(NOME) X FROM NORVA_FIN.BANCO GROUP BY ATIVO ORDER BY MIN(NOME)", "<2 rows>"},
      {"SELECT ATIVO A FROM NORVA_FIN.BANCO GROUP BY ATIVO ORDER BY A DESC", "<2 rows>"},
      {"SELECT SUM(COUNT(*)) OVER () X FROM NORVA_FIN.BANCO GROUP BY ATIVO ORDER BY 1", "<2 rows>"},
      {"SELECT (SELECT MAX(B.NOME) FROM NORVA_FIN.BANCO B WHERE B.ATIVO = A.ATIVO) X "
       "FROM NORVA_FIN.BANCO A WHERE ATIVO = 'S' GROUP BY ATIVO",
       "Sanitário"},
      // A number in GROUP BY is a constant, not the position of an item:
      // one group of the rows there are, none without rows.
      {"SELECT COUNT(*) N FROM NORVA_FIN.BANCO GROUP BY 1", "3"},
      {"SELECT COUNT(*) N FROM NORVA_FIN.BANCO WHERE 1 = 0 GROUP BY 1", "<0 rows>"},
      {"SELECT COUNT(*) N FROM NORVA_FIN.BANCO GROUP BY -1", "3"},
      {"SELECT COUNT(*) N FROM NORVA_FIN.BANCO GROUP BY (+2), 0, 1.5, :B", "3"},
      {"SELECT COUNT(*) N FROM NORVA_FIN.BANCO GROUP BY ATIVO, 1 ORDER BY 1", "<2 rows>"},
      {"SELECT 'Não' X, COUNT(*) FROM NORVA_FIN.BANCO GROUP BY 1 ORDER BY 2", "<1 rows>"},
      {"SELECT 'Não' X, COUNT(*) FROM NORVA_FIN.BANCO GROUP BY 1 ORDER BY 3",
       "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"},
      // Refused: a column left out of the grouping.
      {"SELECT NOME, COUNT(*) FROM NORVA_FIN.BANCO GROUP BY ATIVO", group.c_str()},
      {"SELECT UPPER(NOME) FROM NORVA_FIN.BANCO GROUP BY LOWER(NOME)", group.c_str()},
      {"SELECT NOME FROM NORVA_FIN.BANCO GROUP BY UPPER(NOME)", group.c_str()},
      {"SELECT ATIVO FROM NORVA_FIN.BANCO GROUP BY ATIVO HAVING NOME = 'Não'", group.c_str()},
      {"SELECT ATIVO FROM NORVA_FIN.BANCO GROUP BY ATIVO ORDER BY NOME", group.c_str()},
      {"SELECT * FROM NORVA_FIN.BANCO GROUP BY NOME", group.c_str()},
      {"SELECT NOME FROM NORVA_FIN.BANCO GROUP BY 1", group.c_str()},
      {"SELECT SUM(CODIGO_BANCO) OVER (PARTITION BY NOME) FROM NORVA_FIN.BANCO GROUP BY ATIVO",
       group.c_str()},
      {"SELECT NOME, COUNT(*) FROM NORVA_FIN.BANCO", single.c_str()},
      {"SELECT CODIGO_BANCO + SUM(CODIGO_BANCO) FROM NORVA_FIN.BANCO", single.c_str()},
      // Compounds: the kinds of the columns.
      {"SELECT COUNT(*) FROM (SELECT NOME FROM NORVA_FIN.BANCO UNION SELECT NULL FROM DUAL)", "3"},
      {"SELECT COUNT(*) FROM (SELECT CODIGO_BANCO FROM NORVA_FIN.BANCO UNION ALL SELECT :B FROM "
       "DUAL)",
       "4"},
      {"SELECT COUNT(*) FROM (SELECT NULL X FROM DUAL UNION ALL SELECT DATA_CADASTRO FROM "
       "NORVA_FIN.BANCO)",
       "4"},
      {"SELECT CODIGO_BANCO FROM NORVA_FIN.BANCO UNION SELECT NOME FROM NORVA_FIN.BANCO",
       kinds.c_str()},
      {"SELECT 'Não' X FROM DUAL UNION ALL SELECT 1 FROM DUAL", kinds.c_str()},
      {"SELECT NOME, 1 FROM NORVA_FIN.BANCO MINUS SELECT NOME, SYSDATE FROM NORVA_FIN.BANCO",
       kinds.c_str()},
      {"SELECT 1 X FROM DUAL UNION ALL SELECT 2 FROM DUAL UNION ALL SELECT 'três' FROM DUAL",
       kinds.c_str()},
      {"SELECT 1 X FROM DUAL UNION SELECT 1, 2 FROM DUAL",
       "ORA-01789: query block has incorrect number of result columns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    const bool bind = std::string_view(c.sql).find(":B") != std::string_view::npos;
    EXPECT_EQ(Outcome(*s, c.sql, bind ? Binds{{"B", 1}} : Binds{}), c.expected);
  }
}

// The Tornel guide's item statement over a few rows: invoice range, the
// composition's scaling, analytic totals over the groups.
TEST(EngineSemantics, ItemStatementOfTheGuideOverRealRows) {
  auto s = OpenFixture();
  const char* inserts[] = {
      "INSERT INTO NORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF, SIF) VALUES (1, "
      "'Frigorífico Ltda', "
      "'Chapecó', 'SC', 123)",
      "INSERT INTO NORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF) VALUES (7, "
      "'Cliente São', 'Lages', 'SC')",
      "INSERT INTO NORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_VEICULO, PLACA_VEICULO, "
      "DATA_SAIDA, NUMERO_LACRE) "
      "VALUES (50, 9, 'ABC1234', TO_DATE('05/03/2024 14:07', 'DD/MM/YYYY HH24:MI'), 'L1')",
      "INSERT INTO NORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) "
      "VALUES (10, 1, 50)",
      "INSERT INTO NORVA_MAT.NOTA_SAIDA VALUES (1, 10, 7, 1, 50, 'M', 120, TO_DATE('05/03/2024', "
      "'DD/MM/YYYY'), 'G')",
      "INSERT INTO NORVA_MAT.NOTA_SAIDA VALUES (2, 10, 7, 1, 50, 'M', 123, TO_DATE('05/03/2024', "
      "'DD/MM/YYYY'), 'I')",
      "INSERT INTO NORVA_MAT.NOTA_SAIDA VALUES (3, 10, 7, 1, 50, 'M', 130, TO_DATE('05/03/2024', "
      "'DD/MM/YYYY'), 'C')",
      "INSERT INTO NORVA_VEN.ITEM_SAIDA_PRODUTO VALUES (1, 1, 3, 10.5)",
      "INSERT INTO NORVA_VEN.ITEM_SAIDA_PRODUTO VALUES (2, 1, 1, 4.5)",
      "INSERT INTO NORVA_VEN.ITEM_SAIDA_PRODUTO VALUES (2, 2, 5, 0)",
      "INSERT INTO NORVA_VEN.ITEM_SAIDA_PRODUTO VALUES (3, 2, 99, 99)",
      "INSERT INTO NORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO_FATURAMENTO, ESPECIE_VOLUME, "
      "CODIGO_PRODUTO) "
      "VALUES (1, 'Carne', 'CX', 100)",
      "INSERT INTO NORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO_CERTIFICADO, "
      "DESCRICAO_FATURAMENTO, CODIGO_PRODUTO) "
      "VALUES (2, 'Osso Sanitário', 'Osso', 200)",
      "INSERT INTO NORVA_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO, QUANTIDADE, PERCENTUAL) "
      "VALUES (1, 2, 50)",
      "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 10)",
  };
  for (const char* sql : inserts) Exec(*s, sql);
  auto st = s->Prepare(CorpusEntry("SELECT TMP.*      , DECODE(NOTA_INI"));
  st->Execute();
  auto col = [&](const char* name) {
    for (int i = 0; i < st->ColumnCount(); ++i)
      if (st->Column(i).name == name) return Text(st->Value(i), st->Column(i).kind);
    return std::string("<no column>");
  };
  Rows rows;
  while (st->Next())
    rows.push_back({col("CODIGO_PRODUTO"), col("DESCRICAO"), col("QUANTIDADE"), col("PESO"),
                    col("NOTAS"), col("PESO_TOTAL"), col("QUANTIDADE_TOTAL"),
                    col("MEIO_TRANSPORTE"), col("HORA_LACRE"), col("CONSIGNATARIO"),
                    col("PONTO_EMBARQUE")});
  EXPECT_EQ(rows, (Rows{{"100", "Carne", "8", "7.5", "120 a 123", "7.5", "2",
                         "Caminhão 9 PLACA: ABC1234", "14:07", "Cliente São", "Chapecó - SC"},
                        {"200", "Osso Sanitário", "5", "0", "120 a 123", "7.5", "2",
                         "Caminhão 9 PLACA: ABC1234", "14:07", "Cliente São", "Chapecó - SC"}}));
}

TEST(EngineSemantics, RownumOneTakesTheFirstBranch) {
  auto s = OpenFixture();
  s->ExecuteScript(R"(
    INSERT INTO NORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1), (2), (5);
    INSERT INTO NORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 2), (5, 1);
  )");
  const std::string matriz = CorpusEntry(" select codigo_empresa from ( ");
  // A branch gives its company; a company that is no branch gives itself; a
  // code that is both gives the company of the branch row; none gives no row.
  const std::pair<double, const char*> cases[] = {{2, "1"}, {5, "5"}, {1, "5"}, {9, "<0 rows>"}};
  for (const auto& [code, expected] : cases) {
    SCOPED_TRACE(code);
    EXPECT_EQ(One(*s, matriz, {{"codigo_empresa", code}}), expected);
  }
  auto st = s->Prepare(matriz);
  EXPECT_EQ(st->ParamNames(), std::vector<std::string>{"codigo_empresa"});
}

TEST(EngineSemantics, DeleteWithoutFromAndSessionTables) {
  auto s = OpenFixture();
  Exec(*s,
       "INSERT INTO NORVA.NORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '3', 1)");
  Exec(*s, "INSERT INTO NORVA.NORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('OUTRA', 'x', 2)");
  Rows rows = Query(*s, CorpusEntry("select * from norva.norva_session"));
  EXPECT_EQ(rows, (Rows{{"*BDE*LANGUAGE", "3", "1"}}));
  EXPECT_EQ(Exec(*s, CorpusEntry("delete norva.norva_session")), 1);
  EXPECT_EQ(One(*s, "SELECT COUNT(1) N FROM NORVA.NORVA_SESSION"), "1");
  // Another session has its own, empty rows.
  auto other = OpenFixture();
  EXPECT_EQ(One(*other, "SELECT COUNT(1) N FROM NORVA.NORVA_SESSION"), "0");
}

TEST(EngineSemantics, Sequences) {
  auto s = OpenFixture();
  EXPECT_EQ(One(*s, "SELECT NORVA_FIN.SQ_ORDEM_PAGAMENTO.NEXTVAL SEQUENCIAL FROM DUAL"), "100");
  EXPECT_EQ(One(*s, "SELECT NORVA_FIN.SQ_ORDEM_PAGAMENTO.NEXTVAL SEQUENCIAL FROM DUAL"), "101");
  EXPECT_EQ(One(*s, "SELECT NORVA_FIN.SQ_ORDEM_PAGAMENTO.CURRVAL SEQUENCIAL FROM DUAL"), "101");
  db::engine::CreateSequence(*s, "NORVA_FIN.SQ_ORDEM_PAGAMENTO_ITEM", 7, 10);
  EXPECT_EQ(One(*s, "SELECT NORVA_FIN.SQ_ORDEM_PAGAMENTO_ITEM.NEXTVAL S FROM DUAL"), "7");
  EXPECT_EQ(One(*s, "SELECT NORVA_FIN.SQ_ORDEM_PAGAMENTO_ITEM.NEXTVAL S FROM DUAL"), "17");
  auto st = s->Prepare("SELECT NORVA_FIN.SQ_ORDEM_PAGAMENTO.NEXTVAL SEQUENCIAL FROM DUAL");
  st->Execute();
  ASSERT_TRUE(st->Next());
  EXPECT_EQ(st->Column(0).kind, db::ColumnKind::Number);
  EXPECT_EQ(ErrorOf(*s, "SELECT NORVA_FIN.SQ_NAO_EXISTE.NEXTVAL SEQUENCIAL FROM DUAL"),
            "ORA-02289: sequence does not exist");
  EXPECT_EQ(ErrorOf(*s, "SELECT SQ_NAO_EXISTE.NEXTVAL SEQUENCIAL FROM DUAL"),
            "ORA-02289: sequence does not exist");
  // A value taken in a transaction or a block that rolls back is given again.
  const std::string next = "SELECT NORVA.SQ_X.NEXTVAL X FROM DUAL";
  s->StartTransaction();
  EXPECT_EQ(One(*s, next), "1");
  s->Rollback();
  EXPECT_THROW(Exec(*s,
                    "BEGIN INSERT INTO NORVA.CLAUSULA_IN (CHAVE) VALUES (NORVA.SQ_X.NEXTVAL); "
                    "NORVA.PKG_TESTE.FALHA; END;"),
               rtl::EDBEngineError);
  EXPECT_EQ(One(*s, next), "1");
}

// A sequence gives exact 64-bit integers, every one up to the end of its
// range and none twice: past its last value NEXTVAL fails, and keeps failing.
// A row that holds no whole next value is named as damaged.
TEST(EngineSemantics, SequencesStayExactAndNeverRepeat) {
  auto s = OpenFixture();
  const std::string above =
      "ORA-08004: sequence SQ_X.NEXTVAL exceeds MAXVALUE and cannot be instantiated";
  const std::string below =
      "ORA-08004: sequence SQ_X.NEXTVAL goes below MINVALUE and cannot be instantiated";
  const std::string increment = "ORA-04002: INCREMENT must be a non-zero integer";
  const std::string damaged =
      "ORA-01578: ORACLE data block corrupted: sequence NORVA.SQ_X is damaged: its NEXT_VALUE is "
      "not a whole number";
  auto next = [&] {
    try {
      return One(*s, "SELECT NORVA.SQ_X.NEXTVAL X FROM DUAL");
    } catch (const rtl::EDBEngineError& e) {
      return e.Message();
    }
  };
  auto set = [&](const std::string& columns) {
    s->ExecuteScript("UPDATE NORVA.ENGINE_SEQUENCES SET " + columns + " WHERE NAME = 'SQ_X';");
  };
  const struct {
    const char* next_value;
    const char* increment_by;
    std::vector<std::string> values;
  } cases[] = {
      {"9007199254740993", "1", {"9007199254740993", "9007199254740994"}},
      {"9223372036854775805",
       "1",
       {"9223372036854775805", "9223372036854775806", "9223372036854775807", above, above}},
      {"9223372036854775800",
       "3",
       {"9223372036854775800", "9223372036854775803", "9223372036854775806", above, above}},
      {"9223372036854775807", "1", {"9223372036854775807", above}},
      {"-9223372036854775806",
       "-1",
       {"-9223372036854775806", "-9223372036854775807", "-9223372036854775808", below, below}},
      // The first value is given even when the increment alone passes the range.
      {"5", "9223372036854775807", {"5", above}},
      {"-5", "-9223372036854775807 - 1", {"-5", below}},
      // A value the table holds as a floating-point number is past the range.
      {"9.3e18", "1", {above}},
      {"-9.3e18", "1", {below}},
      {"5", "0", {increment, increment}},
      {"5", "0.5", {increment}},
      {"'cinco'", "1", {damaged, damaged}},
      {"5.5", "1", {damaged}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.next_value) + " by " + c.increment_by);
    set(std::string("NEXT_VALUE = ") + c.next_value + ", INCREMENT_BY = " + c.increment_by);
    for (const std::string& value : c.values) EXPECT_EQ(next(), value);
  }
  // Past its end the sequence stays there, whatever its increment; CURRVAL
  // is the last value given.
  set("NEXT_VALUE = 9223372036854775806, INCREMENT_BY = 1");
  EXPECT_EQ(next(), "9223372036854775806");
  EXPECT_EQ(next(), "9223372036854775807");
  EXPECT_EQ(next(), above);
  EXPECT_EQ(One(*s, "SELECT NORVA.SQ_X.CURRVAL X FROM DUAL"), "9223372036854775807");
  set("INCREMENT_BY = -1");
  EXPECT_EQ(next(), above);
  // A sequence table that lets NEXT_VALUE be NULL.
  s->ExecuteScript(
      "DROP TABLE NORVA.ENGINE_SEQUENCES; CREATE TABLE NORVA.ENGINE_SEQUENCES (NAME TEXT PRIMARY "
      "KEY, NEXT_VALUE INTEGER, INCREMENT_BY INTEGER); INSERT INTO NORVA.ENGINE_SEQUENCES VALUES "
      "('SQ_X', NULL, 1);");
  EXPECT_EQ(next(), damaged);
}

TEST(EngineSemantics, ForLoopBlockStampsExactlyTheMatchingBatches) {
  auto s = OpenFixture();
  s->ExecuteScript(R"(
    INSERT INTO NORVA_FIS.EMPRESA (CODIGO_EMPRESA, SIF) VALUES (1, 123), (2, 456);
    INSERT INTO NORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (10, 1), (20, 2);
    INSERT INTO NORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)
      VALUES (100, 10, 1), (101, 10, 2), (200, 20, 1);
    INSERT INTO NORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO)
      VALUES (1000, 100), (1001, 101), (2000, 200);
    INSERT INTO NORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF)
      VALUES (1, 1000, '123'), (2, 1000, '999'), (3, 1001, '123'), (4, 2000, '456'), (5, 1000, '123');
  )");
  // Per order and product (binds in the cursor and in the loop's UPDATE).
  const std::string per_row = CorpusEntry("BEGIN\nFOR REG IN (SELECT /*PRG# 8274*/");
  auto st = s->Prepare(per_row);
  st->Bind("SEQUENCIAL_PEDIDO", rtl::Variant(10));
  st->Bind("SEQUENCIAL_PRODUTO", rtl::Variant(1));
  st->Bind("TIPO_DOCUMENTO", rtl::Variant("C"));
  st->Bind("NUMERO_DOCUMENTO", rtl::Variant(77));
  st->Execute();
  EXPECT_EQ(st->RowsAffected(), 2);
  const char* stamped =
      "SELECT ID_LOTE_ENTRADA || TIPO_DOCUMENTO || NUMERO_DOCUMENTO X FROM NORVA_PCP.LOTE_ENTRADA "
      "ORDER BY 1";
  EXPECT_EQ(Query(*s, stamped), (Rows{{"1C77"}, {"2"}, {"3"}, {"4"}, {"5C77"}}));
  // Over the selection table: every selected order.
  Exec(*s, "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 10)");
  Exec(*s, "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 20)");
  const std::string all = CorpusEntry("BEGIN\nFOR REG IN (SELECT LE.ID_LOTE_ENTRADA");
  EXPECT_EQ(Exec(*s, all, {{"TIPO_DOCUMENTO", "G"}, {"NUMERO_DOCUMENTO", 5}}), 4);
  EXPECT_EQ(Query(*s, stamped), (Rows{{"1G5"}, {"2"}, {"3G5"}, {"4G5"}, {"5G5"}}));
}

TEST(EngineSemantics, PackageCalls) {
  auto s = OpenFixture();
  Exec(*s, "BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;", {{"empresa", 3.0}});
  EXPECT_EQ(One(*s, "select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual"), "3");
  s->State().package["NO_INSERT"] = 1;
  EXPECT_EQ(Query(*s, CorpusEntry("SELECT NVL(norva.pkg_norva.get_NO_INSERT,0)")),
            (Rows{{"1", "0", "0"}}));
  s->State().clock = [] { return rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 7, 30, 0); };
  auto st = s->Prepare(
      "SELECT Norva_ven.pkg_nota_saida.data_faturamento(12) Data_Faturamento   FROM dual ");
  st->Execute();
  ASSERT_TRUE(st->Next());
  EXPECT_EQ(st->Column(0).name, "DATA_FATURAMENTO");
  EXPECT_EQ(st->Column(0).kind, db::ColumnKind::DateTime);
  EXPECT_EQ(Text(st->Value(0), st->Column(0).kind), "2024-03-05 14:07:30");
  EXPECT_EQ(One(*s,
                "SELECT SUBSTR(NORVA_FRO.DESCRICAO_EQUIPAMENTO(7),1,100)||' PLACA: '||'ABC1234' X "
                "FROM DUAL"),
            "Caminhão 7 PLACA: ABC1234");
  // OUT arguments come back in the binds.
  auto out = s->Prepare("BEGIN NORVA.PKG_TESTE.DOBRA(:V, :R); END;");
  out->Bind("V", 2.5);
  out->Bind("R", rtl::Variant::Null());
  out->Execute();
  EXPECT_EQ(out->ParamValue("r").AsFloat(), 5.0);
  // An application error passes with its code, also from inside SQL.
  EXPECT_EQ(ErrorOf(*s, "BEGIN NORVA.PKG_TESTE.FALHA; END;"), "ORA-20001: Falha da rotina");
}

TEST(EngineSemantics, ColumnNamesAndKinds) {
  auto s = OpenFixture();
  s->State().clock = [] { return rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 7, 30, 500); };
  s->ExecuteScript(
      "CREATE TABLE NORVA.TEXTO (NOTA CLOB); INSERT INTO NORVA_FIS.EMPRESA (CODIGO_EMPRESA, "
      "RAZAO_SOCIAL) VALUES (1, 'Frigorífico Ltda'); INSERT INTO NORVA.TEXTO VALUES ('longo');");
  auto st = s->Prepare(
      "SELECT SYSDATE \"Data\", codigo_empresa, e.razao_social Nome, E.LOGOTIPO, COUNT(1) OVER () "
      "qtde, "
      "'x' \"Código\", T.NOTA FROM NORVA_FIS.EMPRESA E, NORVA.TEXTO T");
  st->Execute();
  ASSERT_TRUE(st->Next());
  const std::pair<const char*, db::ColumnKind> expected[] = {
      {"Data", db::ColumnKind::DateTime}, {"CODIGO_EMPRESA", db::ColumnKind::Number},
      {"NOME", db::ColumnKind::String},   {"LOGOTIPO", db::ColumnKind::Blob},
      {"QTDE", db::ColumnKind::Integer},  {"Código", db::ColumnKind::String},
      {"NOTA", db::ColumnKind::Memo}};
  ASSERT_EQ(st->ColumnCount(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(st->Column(i).name, expected[i].first);
    EXPECT_EQ(st->Column(i).kind, expected[i].second) << i;
  }
  EXPECT_EQ(st->Column(2).size, 60);
  // SYSDATE keeps whole seconds, from the session's clock.
  EXPECT_EQ(Text(st->Value(0), db::ColumnKind::DateTime), "2024-03-05 14:07:30");
  EXPECT_EQ(st->Value(1).Type(), rtl::VarType::Double);
  EXPECT_EQ(st->Value(2).AsString(), "Frigorífico Ltda");
  // Text sizes follow from the expressions where Oracle knows them.
  auto criteria = s->Prepare(CorpusEntry("select  rpad(' ',2) conector"));
  std::vector<int> sizes;
  for (int i = 0; i < criteria->ColumnCount(); ++i) sizes.push_back(criteria->Column(i).size);
  EXPECT_EQ(sizes, (std::vector<int>{2, 30, 15, 40, 40}));
  EXPECT_EQ(criteria->Column(0).name, "CONECTOR");
  // SELECT * names the columns in upper case, in table order.
  auto star = s->Prepare("select * from norva_fis.filial");
  EXPECT_EQ(star->Column(0).name, "CODIGO_EMPRESA");
  EXPECT_EQ(star->Column(2).name, "COLIGADA");
}

TEST(EngineSemantics, LikeIsCaseSensitive) {
  auto s = OpenFixture();
  s->ExecuteScript(
      "INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco Não'), (2, 'BANCO SIM')");
  EXPECT_EQ(One(*s, "SELECT COUNT(1) N FROM NORVA_FIN.BANCO WHERE NOME LIKE 'Banco%'"), "1");
  EXPECT_EQ(One(*s, "SELECT COUNT(1) N FROM NORVA_FIN.BANCO WHERE NOME LIKE 'banco%'"), "0");
  EXPECT_EQ(One(*s, "SELECT COUNT(1) N FROM NORVA_FIN.BANCO WHERE UPPER(NOME) LIKE 'BANCO N_O'"),
            "1");
  // The search dialog's wrapping with a quoted alias and Upper().
  EXPECT_EQ(Query(*s, CorpusEntry("SELECT * FROM (\nSELECT B.CODIGO_BANCO")),
            (Rows{{"1", "Banco Não"}, {"2", "BANCO SIM"}}));
}

TEST(EngineSemantics, Binds) {
  auto s = OpenFixture();
  // Not inside literals, quoted identifiers or comments; repeated names share a value.
  auto st = s->Prepare(
      "SELECT ':NAO' \":TAMBEM\", :Valor + :VALOR /* :COMENTARIO */ X, :1 Y -- :LINHA\nFROM DUAL");
  EXPECT_EQ(st->ParamNames(), (std::vector<std::string>{"Valor", "1"}));
  st->Bind("valor", 2);
  st->Bind("1", "um");
  st->Execute();
  ASSERT_TRUE(st->Next());
  EXPECT_EQ(st->Value(0).AsString(), ":NAO");
  EXPECT_EQ(st->Column(0).name, ":TAMBEM");
  EXPECT_EQ(Text(st->Value(1), st->Column(1).kind), "4");
  EXPECT_EQ(st->Value(2).AsString(), "um");
  // A bind used in several places, in a derived table and in a DECODE that
  // repeats its expression, takes its value in each.
  EXPECT_EQ(Query(*s,
                  "SELECT :A || X.V || :A, DECODE(:A, :B, 'igual', NULL, 'nula', 'outra') "
                  "FROM (SELECT :B V FROM DUAL) X WHERE :A <> :B",
                  {{"A", "ã"}, {"B", "b"}}),
            (Rows{{"ãbã", "outra"}}));
  auto unbound = s->Prepare("SELECT :A X FROM DUAL");
  EXPECT_THROW(unbound->Execute(), rtl::EDBEngineError);
  // A statement that is only a comment does nothing and succeeds.
  auto noop = s->Prepare("/* inserido para permitir alterar */");
  EXPECT_NO_THROW(noop->Execute());
  EXPECT_FALSE(noop->IsQuery());
}

TEST(EngineSemantics, NlsSettingsConvertTextIntoColumns) {
  auto s = OpenFixture();
  Exec(*s, CorpusEntry("BEGIN NORVA.SET_NLS_PARAMETERS; END;"));
  Exec(*s, CorpusEntry("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , \nNUMERO ) "),
       {{"CHAVE", 0}, {"DADOS", "2,5"}});
  Exec(*s, CorpusEntry("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , \nDATA )"),
       {{"CHAVE", 0}, {"DADOS", "05/03/2024"}});
  EXPECT_EQ(Query(*s,
                  "SELECT NUMERO * 2, TO_CHAR(NUMERO), TO_CHAR(DATA, 'YYYY-MM-DD') FROM "
                  "NORVA.CLAUSULA_IN ORDER BY 1"),
            (Rows{{"5", "2,5", "NULL"}, {"NULL", "NULL", "2024-03-05"}}));
  EXPECT_EQ(ErrorOf(*s, CorpusEntry("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , \nNUMERO ) "),
                    {{"CHAVE", 0}, {"DADOS", "abc"}}),
            "ORA-01722: invalid number");
}

TEST(EngineSemantics, Errors) {
  auto s = OpenFixture();
  const Case cases[] = {
      {"SELECT X FROM NORVA.NAO_EXISTE", "ORA-00942: table or view does not exist"},
      {"SELECT NAO_EXISTE FROM NORVA_FIN.BANCO", "ORA-00904: \"NAO_EXISTE\": invalid identifier"},
      {"SELECT B.NAO_EXISTE FROM NORVA_FIN.BANCO B",
       "ORA-00904: \"B\".\"NAO_EXISTE\": invalid identifier"},
      {"SELECT NORVA.PKG_NAO.FN(1) FROM DUAL",
       "ORA-00904: \"NORVA\".\"PKG_NAO\".\"FN\": invalid identifier"},
      {"SELECT 1/0 X FROM DUAL", "ORA-01476: divisor is equal to zero"},
      {"SELECT TO_NUMBER('abc') X FROM DUAL", "ORA-01722: invalid number"},
      {"SELECT TO_DATE('32/01/2024', 'DD/MM/YYYY') X FROM DUAL",
       "ORA-01847: day of month must be between 1 and last day of month"},
      {"SELECT 1 FROM NORVA_FIN.BANCO CONNECT BY PRIOR A = B",
       "ORA-03001: unimplemented feature: hierarchical query (CONNECT BY)"},
      {"WITH X AS (SELECT 1 FROM DUAL) SELECT * FROM X",
       "ORA-03001: unimplemented feature: WITH clause"},
      {"MERGE INTO NORVA_FIN.BANCO B USING DUAL ON (1 = 1)",
       "ORA-03001: unimplemented feature: MERGE statement"},
      {"SELECT ROWNUM FROM DUAL",
       "ORA-03001: unimplemented feature: ROWNUM outside WHERE ROWNUM = n"},
      {"SELECT 1 FROM NORVA_FIN.BANCO A, NORVA_FIN.BANCO B WHERE A.CODIGO_BANCO(+) = "
       "B.CODIGO_BANCO(+)",
       "ORA-01468: a predicate may reference only one outer-joined table"},
      {"SELECT 1 FROM NORVA_FIN.BANCO A, NORVA_FIN.BANCO B WHERE (A.CODIGO_BANCO = "
       "B.CODIGO_BANCO(+) OR A.NOME = 'x')",
       "ORA-01719: outer join operator (+) not allowed in operand of OR or IN"},
      {"BEGIN NORVA.PKG_NAO.X; END;",
       "ORA-06550: line 1, column 7:\nPLS-00201: identifier 'NORVA.PKG_NAO.X' must be declared"},
      {"SELECT 'aberto FROM DUAL", "ORA-01756: quoted string not properly terminated"},
      {"SELECT 1 X FROM DUAL /* aberto", "ORA-01742: comment not terminated properly"},
      {"SELECT 1 X FROM DUAL /* aberto *", "ORA-01742: comment not terminated properly"},
      {"BEGIN NULL; END; /*", "ORA-01742: comment not terminated properly"},
      {"SELECT 1 X FROM DUAL WHERE", "ORA-00936: missing expression"},
      // A subquery as a value or after IN gives one column.
      {"SELECT 1 X FROM DUAL WHERE 1 IN (SELECT 1, 2 FROM DUAL)", "ORA-00913: too many values"},
      {"SELECT 1 X FROM DUAL WHERE 1 NOT IN (SELECT * FROM NORVA_FIN.BANCO)",
       "ORA-00913: too many values"},
      {"SELECT (SELECT 1, 2 FROM DUAL) X FROM DUAL", "ORA-00913: too many values"},
      {"UPDATE NORVA_FIN.BANCO SET NOME = (SELECT 'a', 'b' FROM DUAL)",
       "ORA-00913: too many values"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(ErrorOf(*s, c.sql), c.expected);
  }
  // A NUL byte is an invalid character in a literal or a quoted name too;
  // inside a comment it is skipped with the comment.
  using namespace std::string_literals;
  for (const std::string& sql : {"SELECT 'a\0b' X FROM DUAL"s, "SELECT 1 \"a\0b\" FROM DUAL"s,
                                 "SELECT 1 X FROM DUAL WHERE 'a' = '\0'"s}) {
    SCOPED_TRACE(sql);
    EXPECT_EQ(ErrorOf(*s, sql), "ORA-00911: invalid character");
  }
  EXPECT_EQ(Outcome(*s, "SELECT 1 X FROM DUAL /* \0 */"s), "1");
}

TEST(EngineSemantics, Transactions) {
  auto s = OpenFixture();
  const char* count = "SELECT COUNT(1) N FROM NORVA.CLAUSULA_IN";
  // Autocommit outside an explicit transaction.
  Exec(*s, "INSERT INTO NORVA.CLAUSULA_IN (CHAVE) VALUES (1)");
  EXPECT_FALSE(s->InTransaction());
  s->StartTransaction();
  Exec(*s, "INSERT INTO NORVA.CLAUSULA_IN (CHAVE) VALUES (2)");
  EXPECT_TRUE(s->InTransaction());
  s->Rollback();
  EXPECT_EQ(One(*s, count), "1");
  // A COMMIT inside a block commits the transaction; the client's later
  // commit or rollback does not fail.
  s->StartTransaction();
  Exec(*s, "INSERT INTO NORVA.CLAUSULA_IN (CHAVE) VALUES (3)");
  Exec(*s, CorpusEntry("BEGIN \n  norva_fin.pkg_ordem_pagamento_item.exclui"),
       {{"id_ordem_pagamento_item", 1}});
  EXPECT_FALSE(s->InTransaction());
  EXPECT_NO_THROW(s->Rollback());
  EXPECT_NO_THROW(s->Commit());
  EXPECT_EQ(One(*s, count), "2");
  // A routine that commits by itself.
  Exec(*s, "BEGIN NORVA.PKG_TESTE.GRAVA_E_CONFIRMA(9); END;");
  EXPECT_FALSE(s->InTransaction());
  Exec(*s, "DELETE NORVA.CLAUSULA_IN WHERE CHAVE = 9");
  // A failing block leaves nothing of its own work.
  EXPECT_THROW(Exec(*s, "BEGIN DELETE NORVA.CLAUSULA_IN; NORVA.PKG_TESTE.FALHA; END;"),
               rtl::EDBEngineError);
  EXPECT_EQ(One(*s, count), "2");
  s->StartTransaction();
  EXPECT_THROW(Exec(*s, "BEGIN DELETE NORVA.CLAUSULA_IN; NORVA.PKG_TESTE.FALHA; END;"),
               rtl::EDBEngineError);
  EXPECT_TRUE(s->InTransaction());
  EXPECT_EQ(One(*s, count), "2");
  s->Commit();
}

// A database file: schemas as files beside it, shared by the sessions on it.
TEST(EngineSemantics, DatabaseFilesAreSharedBetweenSessions) {
  char dir[] = "/tmp/norva-engine-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/teste.db";
  db::engine::OpenOptions o;
  o.file = file;
  o.catalog = &engine_test::TestCatalog();
  EXPECT_THROW(Session::Open(o), rtl::EDBEngineError);  // no database yet
  o.create = true;
  auto a = Session::Open(o);
  a->ExecuteScript("CREATE TABLE NORVA_FIN.BANCO (CODIGO_BANCO NUMBER(5), NOME VARCHAR2(60));");
  db::engine::CreateSequence(*a, "NORVA_FIN.SQ_BANCO");
  o.create = false;
  auto b = Session::Open(o);
  Exec(*a, "INSERT INTO NORVA_FIN.BANCO VALUES (NORVA_FIN.SQ_BANCO.NEXTVAL, 'Banco Não')");
  Exec(*b, "INSERT INTO NORVA_FIN.BANCO VALUES (NORVA_FIN.SQ_BANCO.NEXTVAL, 'Banco Sim')");
  EXPECT_EQ(Query(*b, "SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO ORDER BY 1"),
            (Rows{{"1", "Banco Não"}, {"2", "Banco Sim"}}));
  // Uncommitted work stays in its session.
  a->StartTransaction();
  Exec(*a, "DELETE NORVA_FIN.BANCO");
  a->Rollback();
  EXPECT_EQ(One(*b, "SELECT COUNT(1) N FROM NORVA_FIN.BANCO"), "2");
  a.reset();
  b.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST(EngineSemantics, LoginCheckOfTheCatalog) {
  db::EngineLogin login{":memory:", "norva$admin", "certa"};
  EXPECT_NE(db::OpenEngineSession(login), nullptr);  // no check: let in
  db::engine::DefaultCatalog().SetLoginCheck(
      [](const std::string& user, const std::string& password) {
        return user == "norva$admin" && password == "certa";
      });
  EXPECT_NE(db::OpenEngineSession(login), nullptr);
  login.password = "errada";
  try {
    db::OpenEngineSession(login);
    ADD_FAILURE() << "logged in";
  } catch (const rtl::EDBEngineError& e) {
    EXPECT_EQ(e.Message(), "ORA-01017: invalid username/password; logon denied");
  }
  db::engine::DefaultCatalog().SetLoginCheck(nullptr);
}

TEST(EngineSemantics, SetRoleChecksTheInstallationPassword) {
  auto s = OpenFixture();
  engine_test::RolePassword() = "segredo-Ç";
  const char* role = "SET ROLE NORVA_USER IDENTIFIED BY";
  EXPECT_NO_THROW(Exec(*s, std::string(role) + " \"segredo-Ç\""));
  EXPECT_EQ(s->State().roles, (std::set<std::string>{"NORVA_USER"}));
  const std::string wrong = ErrorOf(*s, std::string(role) + " errado");
  EXPECT_EQ(wrong, "ORA-01979: missing or invalid password for role 'NORVA_USER'");
  engine_test::RolePassword().reset();
  EXPECT_EQ(ErrorOf(*s, std::string(role) + " \"segredo-Ç\""),
            "ORA-01979: missing or invalid password for role 'NORVA_USER'");
  EXPECT_EQ(ErrorOf(*s, "SET ROLE OUTRO IDENTIFIED BY x"),
            "ORA-01919: role 'OUTRO' does not exist");
}

// ROWNUM numbers the rows WHERE accepts, before they are grouped: the
// aggregate sees at most the limited rows.
TEST(EngineSemantics, RownumLimitsTheRowsBeforeAggregation) {
  auto s = OpenFixture();
  s->ExecuteScript(R"(
    INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 10), (2, 10), (3, 20), (4, 20), (5, 30);
  )");
  const Case cases[] = {
      {"SELECT COUNT(*) FROM NORVA.CLAUSULA_IN WHERE CHAVE > 0 AND ROWNUM = 1", "1"},
      {"SELECT COUNT(*) FROM NORVA.CLAUSULA_IN WHERE ROWNUM = 2", "0"},
      {"SELECT COUNT(*) FROM NORVA.CLAUSULA_IN WHERE ROWNUM <= 3", "3"},
      {"SELECT COUNT(*) FROM NORVA.CLAUSULA_IN WHERE 4 > ROWNUM AND CHAVE > 1", "3"},
      {"SELECT COUNT(*) FROM NORVA.CLAUSULA_IN WHERE ROWNUM < 3", "2"},
      {"SELECT COUNT(*) FROM NORVA.CLAUSULA_IN WHERE ROWNUM <= 0", "0"},
      {"SELECT SUM(NUMERO) FROM NORVA.CLAUSULA_IN WHERE CHAVE >= 2 AND ROWNUM <= 2", "30"},
      {"SELECT MAX(C.CHAVE) FROM NORVA.CLAUSULA_IN C WHERE ROWNUM <= 4", "4"},
      {"SELECT COUNT(DISTINCT NUMERO) FROM NORVA.CLAUSULA_IN WHERE ROWNUM <= 3", "2"},
  };
  ExpectOutcomes(*s, cases);
  EXPECT_EQ(Query(*s,
                  "SELECT NUMERO, COUNT(*) FROM NORVA.CLAUSULA_IN WHERE ROWNUM <= 3 GROUP BY "
                  "NUMERO ORDER BY NUMERO"),
            (Rows{{"10", "2"}, {"20", "1"}}));
  EXPECT_EQ(Query(*s, "SELECT DISTINCT NUMERO FROM NORVA.CLAUSULA_IN WHERE ROWNUM <= 2"),
            (Rows{{"10"}}));
  // A form that cannot be translated exactly is refused, not answered wrongly.
  EXPECT_EQ(
      ErrorOf(*s, "SELECT COUNT(*) FROM NORVA.CLAUSULA_IN A, NORVA_FIN.BANCO B WHERE ROWNUM = 1"),
      "ORA-03001: unimplemented feature: ROWNUM with grouping over several tables");
}

// A subquery used as a value gives one row or none; a second row is an error.
TEST(EngineSemantics, SingleRowSubqueries) {
  auto s = OpenFixture();
  s->ExecuteScript(R"(
    INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 10), (2, 10), (3, 20);
  )");
  const std::string several = "ORA-01427: single-row subquery returns more than one row";
  const Case cases[] = {
      {"SELECT (SELECT NUMERO FROM NORVA.CLAUSULA_IN) X FROM DUAL", several.c_str()},
      {"SELECT (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 3) X FROM DUAL", "20"},
      {"SELECT (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 9) X FROM DUAL", "NULL"},
      {"SELECT (SELECT DISTINCT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE < 3) X FROM DUAL", "10"},
      {"SELECT (SELECT DISTINCT NUMERO FROM NORVA.CLAUSULA_IN) X FROM DUAL", several.c_str()},
      {"SELECT (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE ROWNUM = 1) X FROM DUAL", "10"},
      {"SELECT (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE ROWNUM <= 2) X FROM DUAL",
       several.c_str()},
      {"SELECT (SELECT MAX(NUMERO) FROM NORVA.CLAUSULA_IN) X FROM DUAL", "20"},
      {"SELECT COUNT(*) FROM NORVA.CLAUSULA_IN A WHERE A.NUMERO = (SELECT B.NUMERO FROM "
       "NORVA.CLAUSULA_IN B WHERE B.CHAVE = A.CHAVE)",
       "3"},
      {"SELECT COUNT(*) FROM NORVA.CLAUSULA_IN A WHERE A.NUMERO = (SELECT B.NUMERO FROM "
       "NORVA.CLAUSULA_IN B WHERE B.NUMERO = A.NUMERO)",
       several.c_str()},
      {"SELECT COUNT(*) FROM NORVA.CLAUSULA_IN A WHERE A.NUMERO = (SELECT A.NUMERO FROM "
       "NORVA.CLAUSULA_IN B WHERE B.NUMERO = A.NUMERO)",
       several.c_str()},
      {"SELECT (SELECT A.NUMERO FROM NORVA.CLAUSULA_IN B) X FROM NORVA.CLAUSULA_IN A",
       several.c_str()},
  };
  ExpectOutcomes(*s, cases);
  // A subquery whose value reads only the row around it gives that row's
  // value, one a row and no row for no row, whether its own rows are DUAL's
  // or a table's, correlated or not, one, two (DISTINCT) or none.
  const Rows each{{"1", "10"}, {"2", "10"}, {"3", "20"}};
  const Rows none_found{{"1", "NULL"}, {"2", "NULL"}, {"3", "NULL"}};
  const std::pair<const char*, Rows> per_row[] = {
      {"(SELECT A.NUMERO FROM DUAL)", each},
      {"(SELECT A.NUMERO FROM DUAL WHERE A.CHAVE < 3)", {{"1", "10"}, {"2", "10"}, {"3", "NULL"}}},
      {"(SELECT A.NUMERO FROM NORVA.CLAUSULA_IN B WHERE B.CHAVE = 3)", each},
      {"(SELECT A.NUMERO FROM NORVA.CLAUSULA_IN B WHERE B.CHAVE = A.CHAVE)", each},
      {"(SELECT A.NUMERO FROM (SELECT CHAVE FROM NORVA.CLAUSULA_IN) B WHERE B.CHAVE = 1)", each},
      {"(SELECT DISTINCT A.NUMERO FROM NORVA.CLAUSULA_IN B WHERE B.CHAVE < 3)", each},
      {"(SELECT A.NUMERO FROM NORVA.CLAUSULA_IN B WHERE B.CHAVE = 9)", none_found},
      {"(SELECT 5 FROM NORVA.CLAUSULA_IN B WHERE B.CHAVE = A.CHAVE + 2)",
       {{"1", "5"}, {"2", "NULL"}, {"3", "NULL"}}},
  };
  for (const auto& [value, rows] : per_row) {
    SCOPED_TRACE(value);
    const std::string select =
        std::string("SELECT A.CHAVE, ") + value + " V FROM NORVA.CLAUSULA_IN A";
    EXPECT_EQ(Query(*s, select + " ORDER BY A.CHAVE"), rows);
    EXPECT_EQ(Query(*s, select + " WHERE 1 = 0"), Rows{});
  }
}

// Several references to one sequence in a row take one new value; CURRVAL
// in that row gives it too, wherever it is written.
TEST(EngineSemantics, OneNextvalPerRow) {
  auto s = OpenFixture();
  EXPECT_EQ(Query(*s,
                  "SELECT NORVA_FIN.SQ_ORDEM_PAGAMENTO.CURRVAL A, "
                  "NORVA_FIN.SQ_ORDEM_PAGAMENTO.NEXTVAL B, SQ_ORDEM_PAGAMENTO.NEXTVAL C FROM DUAL"),
            (Rows{{"100", "100", "100"}}));
  s->ExecuteScript("INSERT INTO NORVA.CLAUSULA_IN (CHAVE) VALUES (1), (2), (3);");
  EXPECT_EQ(Query(*s,
                  "SELECT CHAVE, NORVA_FIN.SQ_ORDEM_PAGAMENTO.NEXTVAL A, "
                  "NORVA_FIN.SQ_ORDEM_PAGAMENTO.NEXTVAL B FROM NORVA.CLAUSULA_IN ORDER BY CHAVE"),
            (Rows{{"1", "101", "101"}, {"2", "102", "102"}, {"3", "103", "103"}}));
  // UPDATE evaluates its SET items in the table's column order, not as written.
  Exec(*s,
       "UPDATE NORVA.CLAUSULA_IN SET NUMERO = NORVA_FIN.SQ_ORDEM_PAGAMENTO.CURRVAL, CHAVE = "
       "NORVA_FIN.SQ_ORDEM_PAGAMENTO.NEXTVAL");
  EXPECT_EQ(Query(*s, "SELECT CHAVE, NUMERO FROM NORVA.CLAUSULA_IN ORDER BY CHAVE"),
            (Rows{{"104", "104"}, {"105", "105"}, {"106", "106"}}));
  for (int i = 0; i < 2; ++i)
    Exec(*s,
         "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES "
         "(NORVA_FIN.SQ_ORDEM_PAGAMENTO.NEXTVAL, NORVA_FIN.SQ_ORDEM_PAGAMENTO.NEXTVAL)");
  EXPECT_EQ(Query(*s, "SELECT CHAVE, NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE > 106 ORDER BY 1"),
            (Rows{{"107", "107"}, {"108", "108"}}));
  EXPECT_EQ(One(*s, "SELECT NORVA_FIN.SQ_ORDEM_PAGAMENTO.CURRVAL X FROM DUAL"), "108");
}

// Values written into NUMBER(p,s) columns are rounded to the scale as
// decimal values; more integer digits than p - s are refused and nothing is
// written.
TEST(EngineSemantics, NumberColumnsRoundToTheirScaleOrRefuse) {
  auto s = OpenFixture();
  const std::string too_large =
      "ORA-01438: value larger than specified precision allowed for this column";
  struct StoreCase {
    const char* table;
    const char* column;
    const char* value;
    const char* stored;
  };
  const StoreCase cases[] = {
      // NUMBER(10): whole numbers, halves away from zero.
      {"NORVA.CLAUSULA_IN", "CHAVE", "32.6", "33"},
      {"NORVA.CLAUSULA_IN", "CHAVE", "-32.5", "-33"},
      {"NORVA.CLAUSULA_IN", "CHAVE", "9999999999", "9999999999"},
      {"NORVA.CLAUSULA_IN", "CHAVE", "9999999999.4", "9999999999"},
      {"NORVA.CLAUSULA_IN", "CHAVE", "9999999999.5", too_large.c_str()},
      {"NORVA.CLAUSULA_IN", "CHAVE", "12345678901", too_large.c_str()},
      {"NORVA.CLAUSULA_IN", "CHAVE", "'7.5'", "8"},
      // NUMBER(15,2): the decimal value is rounded, not its binary neighbour.
      {"NORVA_FIN.ORDEM_PAGAMENTO", "VALOR", "1.005", "1.01"},
      {"NORVA_FIN.ORDEM_PAGAMENTO", "VALOR", "2.675", "2.68"},
      {"NORVA_FIN.ORDEM_PAGAMENTO", "VALOR", "-1.005", "-1.01"},
      {"NORVA_FIN.ORDEM_PAGAMENTO", "VALOR", "0.004", "0"},
      {"NORVA_FIN.ORDEM_PAGAMENTO", "VALOR", "1/3", ".33"},
      {"NORVA_FIN.ORDEM_PAGAMENTO", "VALOR", "1234567890123.45", "1234567890123.45"},
      {"NORVA_FIN.ORDEM_PAGAMENTO", "VALOR", "12345678901234", too_large.c_str()},
      // NUMBER(5,2): at most 999.99, also after rounding.
      {"NORVA_VEN.COMPOSICAO_CERTIFICADO", "PERCENTUAL", "999.994", "999.99"},
      {"NORVA_VEN.COMPOSICAO_CERTIFICADO", "PERCENTUAL", "999.995", too_large.c_str()},
      {"NORVA_VEN.COMPOSICAO_CERTIFICADO", "PERCENTUAL", "-1000", too_large.c_str()},
      // NUMBER without precision keeps the value.
      {"NORVA.CLAUSULA_IN", "NUMERO", "1.005", "1.005"},
  };
  for (const StoreCase& c : cases) {
    const std::string insert =
        std::string("INSERT INTO ") + c.table + " (" + c.column + ") VALUES (" + c.value + ")";
    SCOPED_TRACE(insert);
    Exec(*s, std::string("DELETE FROM ") + c.table);
    std::string got;
    try {
      Exec(*s, insert);
      got = One(*s, std::string("SELECT ") + c.column + " FROM " + c.table);
    } catch (const rtl::EDBEngineError& e) {
      got = e.Message();
      EXPECT_EQ(One(*s, std::string("SELECT COUNT(*) FROM ") + c.table), "0");
    }
    EXPECT_EQ(got, c.stored);
  }
  // Binds, UPDATE and INSERT ... SELECT go through the same rounding.
  Exec(*s, "DELETE FROM NORVA_FIN.ORDEM_PAGAMENTO");
  Exec(*s, "INSERT INTO NORVA_FIN.ORDEM_PAGAMENTO (ID_ORDEM_PAGAMENTO, VALOR) VALUES (1, :V)",
       {{"V", 10.555}});
  Exec(*s,
       "INSERT INTO NORVA_FIN.ORDEM_PAGAMENTO (ID_ORDEM_PAGAMENTO, VALOR) SELECT 2, 3.14159 "
       "FROM DUAL");
  EXPECT_EQ(Query(*s, "SELECT VALOR FROM NORVA_FIN.ORDEM_PAGAMENTO ORDER BY ID_ORDEM_PAGAMENTO"),
            (Rows{{"10.56"}, {"3.14"}}));
  Exec(*s, "UPDATE NORVA_FIN.ORDEM_PAGAMENTO SET VALOR = VALOR * 1.5");
  EXPECT_EQ(Query(*s, "SELECT VALOR FROM NORVA_FIN.ORDEM_PAGAMENTO ORDER BY ID_ORDEM_PAGAMENTO"),
            (Rows{{"15.84"}, {"4.71"}}));
  EXPECT_EQ(ErrorOf(*s, "UPDATE NORVA_FIN.ORDEM_PAGAMENTO SET VALOR = VALOR * 1E13"), too_large);
  EXPECT_EQ(Query(*s, "SELECT VALOR FROM NORVA_FIN.ORDEM_PAGAMENTO ORDER BY ID_ORDEM_PAGAMENTO"),
            (Rows{{"15.84"}, {"4.71"}}));
  EXPECT_EQ(ErrorOf(*s,
                    "INSERT INTO NORVA_FIN.ORDEM_PAGAMENTO (ID_ORDEM_PAGAMENTO, VALOR) "
                    "SELECT 3, 1 FROM DUAL UNION ALL SELECT 4, 1E14 FROM DUAL"),
            too_large);
  EXPECT_EQ(One(*s, "SELECT COUNT(*) FROM NORVA_FIN.ORDEM_PAGAMENTO"), "2");
}

// A text longer than its column is refused, counting characters.
TEST(EngineSemantics, TextColumnsRefuseLongerValues) {
  auto s = OpenFixture();
  Exec(*s, "INSERT INTO NORVA_FIN.INDICE (CODIGO_INDICE, CIFRA) VALUES (1, 'Ações')");
  EXPECT_EQ(One(*s, "SELECT CIFRA FROM NORVA_FIN.INDICE"), "Ações");
  EXPECT_EQ(ErrorOf(*s, "INSERT INTO NORVA_FIN.INDICE (CODIGO_INDICE, CIFRA) VALUES (2, 'Açõess')"),
            "ORA-12899: value too large for column \"NORVA_FIN\".\"INDICE\".\"CIFRA\" (actual: 6, "
            "maximum: 5)");
  EXPECT_EQ(ErrorOf(*s, "UPDATE NORVA_FIN.INDICE I SET CIFRA = CIFRA || :X", {{"X", "ç"}}),
            "ORA-12899: value too large for column \"NORVA_FIN\".\"INDICE\".\"CIFRA\" (actual: 6, "
            "maximum: 5)");
  EXPECT_EQ(
      ErrorOf(*s, "INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, ATIVO) SELECT 1, 'SN' FROM DUAL"),
      "ORA-12899: value too large for column \"NORVA_FIN\".\"BANCO\".\"ATIVO\" (actual: 2, "
      "maximum: 1)");
  // A number written into a text column is measured by its text.
  EXPECT_EQ(ErrorOf(*s, "INSERT INTO NORVA_FIN.INDICE (CODIGO_INDICE, CIFRA) VALUES (3, 123456)"),
            "ORA-12899: value too large for column \"NORVA_FIN\".\"INDICE\".\"CIFRA\" (actual: 6, "
            "maximum: 5)");
  EXPECT_EQ(Query(*s, "SELECT CODIGO_INDICE, CIFRA FROM NORVA_FIN.INDICE"), (Rows{{"1", "Ações"}}));
  EXPECT_EQ(One(*s, "SELECT COUNT(*) FROM NORVA_FIN.BANCO"), "0");
}

std::string Repeated(const std::string& first, const std::string& sep, const std::string& term,
                     int count) {
  std::string out = first;
  for (int i = 1; i < count; ++i) out += sep + term;
  return out;
}

// `seed` under `depth` levels of `shape`, whose % stands for the level below.
std::string Nested(std::string_view shape, std::string seed, int depth) {
  const size_t at = shape.find('%');
  for (int i = 0; i < depth; ++i)
    seed = std::string(shape.substr(0, at)) + seed + std::string(shape.substr(at + 1));
  return seed;
}

// Long chains of one operator translate and run; nesting beyond the limit
// is refused with an error, never a crash.
TEST(EngineSemantics, LongChainsRunAndDeepNestingIsRefused) {
  auto s = OpenFixture();
  auto nvl = [](int depth) {
    std::string e = "'x'";
    for (int i = 0; i < depth; ++i) e = "NVL(NULL, " + e + ")";
    return e;
  };
  auto nested = [](int depth, const std::string& open, const std::string& inner,
                   const std::string& close) {
    std::string e;
    for (int i = 0; i < depth; ++i) e += open;
    e += inner;
    for (int i = 0; i < depth; ++i) e += close;
    return e;
  };
  const std::pair<std::string, std::string> runs[] = {
      {"SELECT COUNT(*) FROM DUAL WHERE " + Repeated("1 = 0", " OR ", "1 = 0", 8000) + " OR 1 = 1",
       "1"},
      {"SELECT COUNT(*) FROM DUAL WHERE " + Repeated("1 = 1", " AND ", "1 = 1", 2000), "1"},
      {"SELECT " + Repeated("1", " + ", "1", 1000) + " X FROM DUAL", "1000"},
      {"SELECT " + Repeated("1000", " - ", "1", 1000) + " X FROM DUAL", "1"},
      {"SELECT " + Repeated("1", " * ", "2", 41) + " X FROM DUAL", "1099511627776"},
      {"SELECT " + Repeated("1024", " / ", "2", 11) + " X FROM DUAL", "1"},
      {"SELECT LENGTH(" + Repeated("'ã'", " || ", "'ã'", 1000) + ") X FROM DUAL", "1000"},
      {"SELECT " + Repeated("1", " + ", "2 - 1", 600) + " X FROM DUAL", "600"},
      {"SELECT " + Repeated("1000", " / ", "10 * 10", 300) + " X FROM DUAL", "1000"},
      // Each step of a date chain is a date to the second.
      {"SELECT TO_CHAR(" + Repeated("TO_DATE('2024-01-01', 'YYYY-MM-DD')", " + ", "1/86400", 250) +
           ", 'YYYY-MM-DD HH24:MI:SS') X FROM DUAL",
       "2024-01-01 00:04:09"},
      {"SELECT " + Repeated("SYSDATE - SYSDATE", " + ", "1", 300) + " X FROM DUAL", "299"},
      {"SELECT " + nvl(40) + " X FROM DUAL", "x"},
      {"SELECT " + nvl(100) + " X FROM DUAL", "x"},
      {"SELECT " + nested(100, "(", "7", ")") + " X FROM DUAL", "7"},
      {"SELECT COUNT(*) FROM DUAL WHERE 5 IN (" + Repeated("1", ", ", "5", 1000) + ")", "1"},
  };
  for (const auto& [sql, expected] : runs) {
    SCOPED_TRACE(sql.substr(0, 120));
    EXPECT_EQ(Outcome(*s, sql), expected);
  }
  const std::string refused[] = {
      "SELECT " + nested(5000, "(", "1", ")") + " X FROM DUAL",
      "SELECT " + nested(200, "(", "1", ")") + " X FROM DUAL",
      "SELECT " + nested(8000, "- ", "1", "") + " X FROM DUAL",
      "SELECT 1 X FROM DUAL WHERE " + nested(8000, "NOT ", "1 = 1", ""),
      "SELECT " + nested(3000, "(SELECT ", "1", " FROM DUAL)") + " X FROM DUAL",
      "SELECT " + nested(3000, "ABS(", "1", ")") + " X FROM DUAL",
      "SELECT 1 X FROM DUAL WHERE " + Repeated("1", " = ", "1", 8000),
      "SELECT 1 X FROM DUAL WHERE 1" + Repeated("", "", " IS NULL", 8000),
  };
  for (const std::string& sql : refused) {
    SCOPED_TRACE(sql.substr(0, 120));
    EXPECT_EQ(ErrorOf(*s, sql).rfind("ORA-03001: unimplemented feature: ", 0), 0u)
        << ErrorOf(*s, sql);
  }
}

// Every construct translates each of its parts once: nested to the nesting
// limit, a statement translates at once (it runs, or the engine refuses it
// as beyond its limits), and the text SQLite gets grows with the statement.
TEST(EngineSemantics, NestedConstructsTranslateInLinearTime) {
  auto s = OpenFixture();
  const char* const shapes[] = {
      "DECODE(1, 1, %, 0)",
      "DECODE(%, 1, 2, NULL, 3, 4)",
      "DECODE(1, %, 2, 3)",
      "DECODE(:B, %, 'Não', NULL, 'Sanitário')",
      "CASE WHEN 1 = 1 THEN % ELSE 0 END",
      "CASE % WHEN 1 THEN 1 ELSE 0 END",
      "NVL2(1, %, 0)",
      "NVL(%, 0)",
      "COALESCE(%, 1, 2)",
      "TO_CHAR(%)",
      "TRUNC(%)",
      "(SELECT % FROM DUAL WHERE ROWNUM = 1)",
      "(% || 'ã')",
      "GREATEST(%, 1)",
      "CASE WHEN 1 IN (%, 2) THEN 1 END",
      "CASE WHEN % BETWEEN 1 AND 2 THEN 1 END",
  };
  auto nest = [](std::string_view shape, int depth) {
    return "SELECT " + Nested(shape, "1", depth) + " X FROM DUAL";
  };
  const std::string too_deep = "ORA-03001: unimplemented feature: expressions nested deeper";
  const std::string beyond = "ORA-03001: unimplemented feature: statement beyond the engine's";
  for (const char* shape : shapes) {
    SCOPED_TRACE(shape);
    // The deepest nesting the parser takes.
    const Binds binds =
        std::string_view(shape).find(":B") != std::string_view::npos ? Binds{{"B", 1}} : Binds{};
    // Deeper nesting is refused from one depth on: found by doubling the
    // depth until it is refused, then halving the interval.
    auto refused = [&](int d) {
      return ErrorOf(*s, nest(shape, d), binds).rfind(too_deep, 0) == 0;
    };
    int depth = 1, over = 2;
    while (!refused(over)) depth = over, over *= 2;
    while (over - depth > 1) {
      const int mid = depth + (over - depth) / 2;
      (refused(mid) ? over : depth) = mid;
    }
    const std::string outcome = Outcome(*s, nest(shape, depth), binds);
    EXPECT_TRUE(outcome.rfind("ORA-", 0) != 0 || outcome.rfind(beyond, 0) == 0) << outcome;
    const std::string sql = nest(shape, 8);
    EXPECT_LT(s->Translate(sql).size(), 40 * sql.size());
  }
}

// Every construct nests a hundred levels and more before the engine's one
// nesting limit refuses it. CASE, DECODE and NVL2 in a default or a last
// result, NVL and COALESCE at any place and parentheses reach SQLite flat;
// other nesting too deep for SQLite's parser runs apart, with the columns
// and binds it reads. A branch not taken still raises nothing (1 / 0).
TEST(EngineSemantics, EveryConstructNestsAHundredLevels) {
  auto s = OpenFixture();
  const Case shapes[] = {
      {"CASE WHEN 1 = 0 THEN 1 / 0 ELSE % END", "7"},
      {"CASE WHEN NULL = 1 THEN 1 / 0 ELSE % END", "7"},
      {"CASE WHEN :B = 1 THEN % ELSE 1 / 0 END", "7"},
      {"CASE WHEN :B = 0 THEN 1 / 0 WHEN :B = 1 THEN % END", "7"},
      {"CASE :B WHEN 0 THEN 1 / 0 ELSE % END", "7"},
      {"CASE :B WHEN 2 THEN 1 / 0 WHEN 1 THEN % END", "7"},
      {"DECODE(:B, 1, %, 1 / 0)", "7"},
      {"DECODE(:B, 0, 1 / 0, %)", "7"},
      {"DECODE(NULL, 0, 1 / 0, NULL, %)", "7"},
      {"DECODE(:B, NULL, 1 / 0, %)", "7"},
      {"NVL2(:B, %, 1 / 0)", "7"},
      {"NVL2(NULL, 1 / 0, %)", "7"},
      {"NVL(%, 1 / 0)", "7"},
      {"NVL(NULL, %)", "7"},
      {"COALESCE(NULL, %, 1 / 0)", "7"},
      {"(%)", "7"},
      {"ABS(%)", "7"},
      {"UPPER(%)", "7"},
      {"1 * (%)", "7"},
      {"- (%)", "7"},
      {"GREATEST(%, :B)", "7"},
      {"CASE WHEN % = 7 THEN 7 ELSE 1 / 0 END", "7"},
      {"CASE % WHEN 7 THEN 7 ELSE 1 / 0 END", "7"},
      {"CASE :B WHEN 2 THEN 1 / 0 WHEN 1 THEN % ELSE 0 END", "7"},
      {"CASE WHEN :B = 1 THEN % WHEN :B = 2 THEN 1 / 0 END", "7"},
      {"DECODE(%, 7, 7, 1 / 0)", "7"},
      {"TO_CHAR(%)", "7"},
      {"(SELECT % FROM DUAL)", "7"},
      {"(SELECT % + :B - :B FROM DUAL WHERE ROWNUM = 1)", "7"},
  };
  auto nest = [](std::string_view shape, int depth) {
    return "SELECT " + Nested(shape, "7", depth) + " X FROM DUAL";
  };
  for (const Case& c : shapes) {
    SCOPED_TRACE(c.sql);
    const Binds binds =
        std::string_view(c.sql).find(":B") != std::string_view::npos ? Binds{{"B", 1}} : Binds{};
    EXPECT_EQ(Outcome(*s, nest(c.sql, 100), binds), c.expected);
    EXPECT_EQ(Outcome(*s, nest(c.sql, 300), binds),
              "ORA-03001: unimplemented feature: expressions nested deeper than 128 levels");
  }
  // Queries nest as deep: derived tables, EXISTS, IN and their negations.
  const Case queries[] = {
      {"SELECT X FROM (%)", "7"},
      {"SELECT X + :B - :B X FROM (%) WHERE ROWNUM = 1", "7"},
      {"SELECT 7 X FROM DUAL WHERE EXISTS (%)", "7"},
      {"SELECT 7 X FROM DUAL WHERE NOT EXISTS (%)", "7"},
      {"SELECT 7 X FROM DUAL WHERE 7 IN (%)", "7"},
      {"SELECT 7 X FROM DUAL WHERE 0 NOT IN (%)", "7"},
  };
  auto nest_query = [](std::string_view shape, int depth) {
    return Nested(shape, "SELECT 7 X FROM DUAL", depth);
  };
  for (const Case& c : queries) {
    SCOPED_TRACE(c.sql);
    const Binds binds =
        std::string_view(c.sql).find(":B") != std::string_view::npos ? Binds{{"B", 1}} : Binds{};
    EXPECT_EQ(Outcome(*s, nest_query(c.sql, 100), binds), c.expected);
    EXPECT_EQ(Outcome(*s, nest_query(c.sql, 300), binds),
              "ORA-03001: unimplemented feature: expressions nested deeper than 128 levels");
  }
  // What runs apart reads each row's columns and fails as it would in place.
  s->ExecuteScript(
      "INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Não'), (2, 'São');");
  std::string upper = "B.NOME || :X";
  for (int i = 0; i < 100; ++i) upper = "UPPER(" + upper + ")";
  EXPECT_EQ(Query(*s, "SELECT " + upper + " X FROM NORVA_FIN.BANCO B ORDER BY B.CODIGO_BANCO",
                  {{"X", "ã"}}),
            (Rows{{"NÃOÃ"}, {"SÃOÃ"}}));
  std::string divided = "B.CODIGO_BANCO / (B.CODIGO_BANCO - 1)";
  for (int i = 0; i < 100; ++i) divided = "ABS(" + divided + ")";
  EXPECT_EQ(ErrorOf(*s, "SELECT " + divided + " X FROM NORVA_FIN.BANCO B"),
            "ORA-01476: divisor is equal to zero");
  // What runs apart over an aggregate or an analytic function takes its
  // value, of each group or row, and is refused where the function is.
  struct Grouped {
    const char* query;  // % stands for the expression
    const char* shape;  // % stands for the level below
    const char* seed;
    Rows expected;
  };
  const Grouped grouped[] = {
      {"SELECT % X FROM NORVA_FIN.BANCO B", "SUBSTR(%, 1)", "MAX(B.NOME)", {{"São"}}},
      {"SELECT % X FROM NORVA_FIN.BANCO B",
       "ABS(%)",
       "COUNT(*) + SUM(B.CODIGO_BANCO) + AVG(B.CODIGO_BANCO) + MIN(DISTINCT B.CODIGO_BANCO)",
       {{"7.5"}}},
      {"SELECT % X FROM NORVA_FIN.BANCO B",
       "ABS(%)",
       "MAX(B.CODIGO_BANCO + (SELECT COUNT(*) FROM DUAL))",
       {{"3"}}},
      {"SELECT B.CODIGO_BANCO C, % X FROM NORVA_FIN.BANCO B GROUP BY B.CODIGO_BANCO ORDER BY 1",
       "UPPER(%)",
       "B.CODIGO_BANCO || MAX(B.NOME)",
       {{"1", "1NÃO"}, {"2", "2SÃO"}}},
      {"SELECT B.CODIGO_BANCO X FROM NORVA_FIN.BANCO B GROUP BY B.CODIGO_BANCO HAVING % = 2",
       "ABS(%)",
       "SUM(B.CODIGO_BANCO)",
       {{"2"}}},
      {"SELECT B.CODIGO_BANCO X FROM NORVA_FIN.BANCO B GROUP BY B.CODIGO_BANCO ORDER BY %",
       "1 * (%)",
       "-MAX(B.CODIGO_BANCO)",
       {{"2"}, {"1"}}},
      {"SELECT % X FROM NORVA_FIN.BANCO B ORDER BY B.CODIGO_BANCO",
       "ABS(%)",
       "ROW_NUMBER() OVER (ORDER BY B.NOME DESC)",
       {{"2"}, {"1"}}},
      {"SELECT % X FROM NORVA_FIN.BANCO B ORDER BY B.CODIGO_BANCO",
       "ABS(%)",
       "RANK() OVER (ORDER BY B.NOME) + 10 * DENSE_RANK() OVER (PARTITION BY B.NOME ORDER BY "
       "B.NOME)",
       {{"11"}, {"12"}}},
      {"SELECT % X FROM NORVA_FIN.BANCO B ORDER BY B.CODIGO_BANCO",
       "ABS(%)",
       "10 * LAG(B.CODIGO_BANCO, 1, 0) OVER (ORDER BY B.CODIGO_BANCO) + "
       "LEAD(B.CODIGO_BANCO, 1, 0) OVER (ORDER BY B.CODIGO_BANCO)",
       {{"2"}, {"10"}}},
      {"SELECT % X FROM NORVA_FIN.BANCO B ORDER BY B.CODIGO_BANCO",
       "ABS(%)",
       "COUNT(*) OVER () + SUM(B.CODIGO_BANCO) OVER (ORDER BY B.CODIGO_BANCO)",
       {{"3"}, {"5"}}},
      {"SELECT 1 X FROM NORVA_FIN.BANCO B WHERE % = 1",
       "ABS(%)",
       "MAX(B.CODIGO_BANCO)",
       {{"ORA-00934: group function is not allowed here"}}},
      {"SELECT 1 X FROM NORVA_FIN.BANCO B WHERE % = 1",
       "ABS(%)",
       "ROW_NUMBER() OVER (ORDER BY B.NOME)",
       {{"ORA-30483: window functions are not allowed here"}}},
  };
  auto around = [](const Grouped& g, int depth) {
    std::string sql = g.query;
    return sql.replace(sql.find('%'), 1, Nested(g.shape, g.seed, depth));
  };
  auto rows = [&](const std::string& sql) {
    const std::string error = ErrorOf(*s, sql);
    return error == "no error" ? Query(*s, sql) : Rows{{error}};
  };
  for (const Grouped& g : grouped) {
    SCOPED_TRACE(around(g, 1));
    EXPECT_EQ(rows(around(g, 1)), g.expected);
    EXPECT_EQ(rows(around(g, 100)), g.expected);
  }
  // Past the limit, as any other expression (the seed changes nothing).
  EXPECT_EQ(ErrorOf(*s, around(grouped[0], 300)),
            "ORA-03001: unimplemented feature: expressions nested deeper than 128 levels");
}

// What runs apart reads at most 100 values (columns, binds, aggregates): a
// deep expression that reads more stays in place, where SQLite's parser
// refuses it. Each level around it finds so in one pass over its text,
// stopping at the value past the limit: five thousand binds under fifty
// calls are refused at once.
TEST(EngineSemantics, DeepExpressionsReadAtMostAHundredValues) {
  auto s = OpenFixture();
  auto deep = [](const std::string& e, int depth) {
    return "SELECT " + Nested("ABS(%)", e, depth) + " X FROM DUAL";
  };
  auto binds = [](int count) {
    Binds b;
    for (int i = 0; i < count; ++i) b.emplace_back("B" + std::to_string(i), 1);
    return b;
  };
  const std::string refused =
      "ORA-03001: unimplemented feature: statement beyond the engine's limits "
      "(parser stack overflow)";
  // An aggregate is one value, as a bind is.
  std::string sum = ":B0";
  for (int i = 1; i < 99; ++i) sum += " + :B" + std::to_string(i);
  EXPECT_EQ(Outcome(*s, deep(sum + " + :B99", 50), binds(100)), "100");
  EXPECT_EQ(Outcome(*s, deep(sum + " + COUNT(*) + COUNT(*)", 50), binds(99)), "101");
  EXPECT_EQ(Outcome(*s, deep(sum + " + :B99 + :B100", 50), binds(101)), refused);
  EXPECT_EQ(Outcome(*s, deep(sum + " + COUNT(*) + MAX(1)", 50), binds(99)), refused);
  for (int i = 99; i < 5000; ++i) sum += " + :B" + std::to_string(i);
  EXPECT_EQ(ErrorOf(*s, deep(sum, 50)), refused);
}

// FOR loops nest under the same limit as expressions: a hundred levels
// run; the 18,000 levels of an 846 KB block are refused at once, before the
// stack could run out.
TEST(EngineSemantics, NestedForLoopsShareTheNestingLimit) {
  auto s = OpenFixture();
  auto loops = [](int depth) {
    std::string block = "BEGIN ";
    for (int i = 0; i < depth; ++i) block += "FOR R IN (SELECT 1 A FROM DUAL) LOOP ";
    block += "INSERT INTO NORVA.CLAUSULA_IN (CHAVE) VALUES (R.A); ";
    for (int i = 0; i < depth; ++i) block += "END LOOP; ";
    return block + "END;";
  };
  Exec(*s, loops(100));
  EXPECT_EQ(One(*s, "SELECT COUNT(*) FROM NORVA.CLAUSULA_IN"), "1");
  const std::string deep = loops(18000);
  ASSERT_GT(deep.size(), 800000u);
  // The refusal names what most of the levels are.
  EXPECT_EQ(ErrorOf(*s, deep),
            "ORA-03001: unimplemented feature: PL/SQL statements nested deeper than 128 levels");
  // Levels of loops and of the expressions inside them add up.
  std::string cursor = "1";
  for (int i = 0; i < 100; ++i) cursor = "(" + cursor + " + 1)";
  std::string block = "BEGIN ";
  for (int i = 0; i < 50; ++i) block += "FOR R IN (SELECT " + cursor + " A FROM DUAL) LOOP ";
  block += "NULL; ";
  for (int i = 0; i < 50; ++i) block += "END LOOP; ";
  EXPECT_EQ(ErrorOf(*s, block + "END;"),
            "ORA-03001: unimplemented feature: expressions nested deeper than 128 levels");
}

// Operators that change from term to term nest as parentheses do: a deep
// tree of them is refused, never walked until the stack runs out.
TEST(EngineSemantics, MixedOperatorChainsShareTheNestingLimit) {
  auto s = OpenFixture();
  std::string mixed = "1";
  for (int i = 0; i < 100; ++i)
    mixed = "(" + Repeated("1", " || 1 + ", "1", 60) + " || " + mixed + ")";
  EXPECT_EQ(ErrorOf(*s, "SELECT " + mixed + " X FROM DUAL"),
            "ORA-03001: unimplemented feature: expressions nested deeper than 128 levels");
  std::string compared = "1 = 1";
  for (int i = 0; i < 100; ++i) compared = "(" + compared + ")" + Repeated("", "", " IS NULL", 100);
  EXPECT_EQ(ErrorOf(*s, "SELECT 1 X FROM DUAL WHERE " + compared),
            "ORA-03001: unimplemented feature: expressions nested deeper than 128 levels");
}

// A statement text holds at most 1,048,576 bytes: what a statement costs in
// memory grows with its text, and a longer one (a flat chain of a million
// terms) is refused before anything of it is built.
TEST(EngineSemantics, StatementTextsAreLimited) {
  auto s = OpenFixture();
  const std::string head = "SELECT 'Não' X FROM DUAL /* ";
  const std::string at_limit = head + std::string((1 << 20) - head.size() - 3, '-') + " */";
  ASSERT_EQ(at_limit.size(), 1u << 20);
  EXPECT_EQ(Outcome(*s, at_limit), "Não");
  const std::string refused =
      "ORA-03001: unimplemented feature: statement beyond the engine's "
      "limits (longer than 1048576 bytes)";
  EXPECT_EQ(ErrorOf(*s, "SELECT 'Não' X FROM DUAL /* " + std::string(1 << 20, '-') + " */"),
            refused);
  EXPECT_EQ(
      ErrorOf(*s, "SELECT COUNT(*) FROM DUAL WHERE " + Repeated("1 = 0", " OR ", "1 = 0", 1000000)),
      refused);
  EXPECT_EQ(ErrorOf(*s, "BEGIN NULL; /* " + std::string(1 << 20, '-') + " */ END;"), refused);
}

// Text results hold at most 4,000 characters, as a VARCHAR2 in SQL: a huge
// length asked of RPAD or LPAD costs nothing.
TEST(EngineSemantics, PaddedTextsAreCapped) {
  auto s = OpenFixture();
  const Case cases[] = {
      {"SELECT LENGTH(RPAD('Não', 400000000)) X FROM DUAL", "4000"},
      {"SELECT LENGTH(LPAD('Não', 400000000, 'ab')) X FROM DUAL", "4000"},
      {"SELECT SUBSTR(LPAD('Não', 4001, '*'), 1, 2) X FROM DUAL", "**"},
      {"SELECT RPAD('Não', 2) X FROM DUAL", "Nã"},
      {"SELECT RPAD('Não', 5, NULL) X FROM DUAL", "NULL"},
      {"SELECT RPAD('Não', 0) X FROM DUAL", "NULL"},
  };
  ExpectOutcomes(*s, cases);
}

// A text result past 4,000 characters (a VARCHAR2 in SQL) is refused as
// Oracle refuses a long concatenation, before the text is built: nested
// REPLACE calls or concatenations that double a text at each level stop at
// the limit.
TEST(EngineSemantics, LongTextResultsAreRefused) {
  auto s = OpenFixture();
  const std::string too_long = "ORA-01489: result of string concatenation is too long";
  std::string replaced = "RPAD('Não', 4000, 'ã')";
  for (int i = 0; i < 12; ++i) replaced = "REPLACE(" + replaced + ", 'ã', 'ãã')";
  // Each derived table doubles the text of the one inside it.
  std::string doubled = "SELECT 'São' X FROM DUAL";
  for (int i = 0; i < 12; ++i) doubled = "SELECT X || X X FROM (" + doubled + ")";
  const std::string at_limit = "RPAD('ã', 4000, 'ã')";
  const Case cases[] = {
      {"SELECT LENGTH(RPAD('ã', 3999, 'ã') || 'ã') X FROM DUAL", "4000"},
      {"SELECT LENGTH(RPAD('ã', 3999, 'ã') || NULL || 'x') X FROM DUAL", "4000"},
      {"SELECT LENGTH(REPLACE(RPAD('Não', 2000, '*'), '*', 'ãã')) X FROM DUAL", "3997"},
      {"SELECT LENGTH(REPLACE(RPAD('Não', 4000, '*'), '*')) X FROM DUAL", "3"},
      {"SELECT LENGTH(RPAD('ã', 4000, 'ã') || 'ã') X FROM DUAL", too_long.c_str()},
      {"SELECT LENGTH(RPAD('ã', 2000, 'ã') || RPAD('a', 2000, 'a') || 1) X FROM DUAL",
       too_long.c_str()},
      {"SELECT LENGTH(REPLACE(RPAD('Não', 2002, '*'), '*', 'ãã')) X FROM DUAL", too_long.c_str()},
  };
  ExpectOutcomes(*s, cases);
  EXPECT_EQ(Outcome(*s, "SELECT LENGTH(" + replaced + ") X FROM DUAL"), too_long);
  EXPECT_EQ(Outcome(*s, "SELECT LENGTH(X) X FROM (" + doubled + ")"), too_long);
  EXPECT_EQ(Outcome(*s, "SELECT LENGTH(" + at_limit + " || " + at_limit + ") X FROM DUAL"),
            too_long);
}

// UPPER, LOWER and INITCAP map each character to one character, as Oracle's
// ('ß' has no capital of its own): a result is as long as its argument, so
// none passes the 4,000 characters of a text.
TEST(EngineSemantics, CaseFunctionsKeepTheLength) {
  auto s = OpenFixture();
  const Case cases[] = {
      {"SELECT UPPER('Straße') X FROM DUAL", "STRAßE"},
      {"SELECT LENGTH(UPPER(RPAD('ß', 4000, 'ß'))) X FROM DUAL", "4000"},
      {"SELECT LOWER('İ') X FROM DUAL", "i"},
      {"SELECT LENGTH(LOWER(RPAD('İ', 4000, 'İ'))) X FROM DUAL", "4000"},
      {"SELECT INITCAP('ßa ﬁm são joão') X FROM DUAL", "ßa ﬁm São João"},
      {"SELECT LENGTH(INITCAP(RPAD('ß', 4000, ' ß'))) X FROM DUAL", "4000"},
      {"SELECT UPPER('ação') || LOWER('NÃO') X FROM DUAL", "AÇÃOnão"},
  };
  ExpectOutcomes(*s, cases);
}

// A ROWNUM bound of any size or with decimals keeps the rows whose number
// satisfies it; a date computed past the dates a DATE holds is refused where
// it is computed. Both fail, when they fail, with Oracle's codes.
TEST(EngineSemantics, OutOfRangeNumbersAndDatesTakeOracleCodes) {
  auto s = OpenFixture();
  s->ExecuteScript(
      "INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Não'), (2, 'Sanitário'), "
      "(3, 'São');");
  const std::string year = "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
  const Case cases[] = {
      {"SELECT COUNT(*) FROM (SELECT 1 FROM NORVA_FIN.BANCO WHERE ROWNUM <= 99999999999999999999)",
       "3"},
      {"SELECT COUNT(*) FROM (SELECT 1 FROM NORVA_FIN.BANCO WHERE ROWNUM < 1E30)", "3"},
      {"SELECT COUNT(*) FROM (SELECT 1 FROM NORVA_FIN.BANCO WHERE 99999999999999999999 > ROWNUM)",
       "3"},
      {"SELECT COUNT(*) FROM (SELECT 1 FROM NORVA_FIN.BANCO WHERE ROWNUM = 99999999999999999999)",
       "0"},
      {"SELECT COUNT(*) FROM (SELECT 1 FROM NORVA_FIN.BANCO WHERE ROWNUM <= 1.5)", "1"},
      {"SELECT COUNT(*) FROM (SELECT 1 FROM NORVA_FIN.BANCO WHERE ROWNUM < 2.5)", "2"},
      {"SELECT COUNT(*) FROM (SELECT 1 FROM NORVA_FIN.BANCO WHERE ROWNUM < 2)", "1"},
      {"SELECT COUNT(*) FROM (SELECT 1 FROM NORVA_FIN.BANCO WHERE ROWNUM = 1.5)", "0"},
      {"SELECT COUNT(*) FROM (SELECT 1 FROM NORVA_FIN.BANCO WHERE ROWNUM < 0.5)", "0"},
      {"SELECT COUNT(*) FROM (SELECT 1 FROM NORVA_FIN.BANCO WHERE ROWNUM < -1)", "0"},
      {"SELECT COUNT(*) FROM (SELECT 1 FROM NORVA_FIN.BANCO WHERE ROWNUM <= -2.5)", "0"},
      {"SELECT COUNT(*) FROM (SELECT 1 FROM NORVA_FIN.BANCO WHERE ROWNUM = -1)", "0"},
      {"SELECT COUNT(*) FROM (SELECT 1 FROM NORVA_FIN.BANCO WHERE - -2 >= ROWNUM)", "2"},
      {"SELECT COUNT(*) FROM (SELECT 1 FROM NORVA_FIN.BANCO WHERE ROWNUM < +3)", "2"},
      {"SELECT TO_DATE('31/12/9999 10:00', 'DD/MM/YYYY HH24:MI') + 0.5 X FROM DUAL",
       "9999-12-31 22:00:00"},
      {"SELECT TO_DATE('31/12/9999', 'DD/MM/YYYY') + 1 X FROM DUAL", year.c_str()},
      {"SELECT TO_DATE('01/01/0001', 'DD/MM/YYYY') - 1 X FROM DUAL", year.c_str()},
      {"SELECT TO_DATE('01/01/2024', 'DD/MM/YYYY') + 1 + 1E300 X FROM DUAL", year.c_str()},
      {"SELECT TRUNC(TO_DATE('31/12/9999', 'DD/MM/YYYY') + 2) X FROM DUAL", year.c_str()},
      {"SELECT ADD_MONTHS(TO_DATE('01/01/2024', 'DD/MM/YYYY'), 9223372036854775000) X FROM DUAL",
       year.c_str()},
      {"SELECT ADD_MONTHS(TO_DATE('01/01/2024', 'DD/MM/YYYY'), -1E300) X FROM DUAL", year.c_str()},
      {"SELECT ADD_MONTHS(TO_DATE('31/01/2024', 'DD/MM/YYYY'), -24275) X FROM DUAL",
       "0001-02-28 00:00:00"},
  };
  ExpectOutcomes(*s, cases);
}

// A number past the range of a double is an overflow wherever it arises (a
// literal, a function, a sum); whole numbers keep every digit up to the
// 64-bit range, past the 15 significant digits of other numbers.
TEST(EngineSemantics, NumbersOverflowOrStayExact) {
  auto s = OpenFixture();
  const std::string overflow = "ORA-01426: numeric overflow";
  const Case cases[] = {
      {"SELECT POWER(10, 400) X FROM DUAL", overflow.c_str()},
      {"SELECT 1e999 X FROM DUAL", overflow.c_str()},
      {"SELECT -1E999 X FROM DUAL", overflow.c_str()},
      {"SELECT NVL(NULL, 1e999) X FROM DUAL WHERE 1 = 0", overflow.c_str()},
      {"SELECT ABS(-9223372036854775807-1) X FROM DUAL", overflow.c_str()},
      {"SELECT AVG(X) X FROM (SELECT 1e308 X FROM DUAL UNION ALL SELECT 1e308 FROM DUAL)",
       overflow.c_str()},
      {"SELECT POWER(2, 10) X FROM DUAL", "1024"},
      {"SELECT ABS(-9223372036854775807) X FROM DUAL", "9223372036854775807"},
      {"SELECT ABS(-2.5) X FROM DUAL", "2.5"},
      {"SELECT 1234567890123456 X FROM DUAL", "1234567890123456"},
      {"SELECT 9223372036854775807 X FROM DUAL", "9223372036854775807"},
      {"SELECT -9223372036854775807-1 X FROM DUAL", "-9223372036854775808"},
      {"SELECT TO_NUMBER('9223372036854775806') X FROM DUAL", "9223372036854775806"},
      {"SELECT TO_NUMBER('-9223372036854775808') X FROM DUAL", "-9223372036854775808"},
      {"SELECT FLOOR(9007199254740993) X FROM DUAL", "9007199254740993"},
      {"SELECT CEIL(-9007199254740993) X FROM DUAL", "-9007199254740993"},
      {"SELECT FLOOR(-2.5) X FROM DUAL", "-3"},
      {"SELECT GREATEST(9007199254740992, 9007199254740993) X FROM DUAL", "9007199254740993"},
      {"SELECT LEAST(9007199254740993, 9007199254740992) X FROM DUAL", "9007199254740992"},
      {"SELECT AVG(X) X FROM (SELECT 9007199254740993 X FROM DUAL UNION ALL SELECT "
       "9007199254740995 FROM DUAL)",
       "9007199254740994"},
      {"SELECT AVG(X) X FROM (SELECT 1 X FROM DUAL UNION ALL SELECT 2 FROM DUAL)", "1.5"},
      // A sum of whole numbers that passes the range on the way is exact
      // again once it is back; one that ends past it keeps 15 digits.
      {"SELECT SUM(X) X FROM (SELECT 9223372036854775807 X FROM DUAL UNION ALL SELECT 1 FROM DUAL "
       "UNION ALL SELECT -1 FROM DUAL)",
       "9223372036854775807"},
      {"SELECT SUM(X) X FROM (SELECT -9223372036854775807-1 X FROM DUAL UNION ALL SELECT -1 FROM "
       "DUAL UNION ALL SELECT 1 FROM DUAL)",
       "-9223372036854775808"},
      {"SELECT SUM(X) X FROM (SELECT 9223372036854775807 X FROM DUAL UNION ALL SELECT 1 FROM DUAL)",
       "9223372036854780000"},
      {"SELECT SUM(X) X FROM (SELECT 9223372036854775807 X FROM DUAL UNION ALL SELECT "
       "9223372036854775807 FROM DUAL UNION ALL SELECT 0.5 FROM DUAL)",
       "18446744073709600000"},
      {"SELECT AVG(X) X FROM (SELECT 9223372036854775807 X FROM DUAL UNION ALL SELECT "
       "9223372036854775807 FROM DUAL)",
       "9223372036854775807"},
      {"SELECT AVG(X) X FROM (SELECT -9223372036854775807-1 X FROM DUAL UNION ALL SELECT "
       "-9223372036854775807-1 FROM DUAL UNION ALL SELECT -9223372036854775807-1 FROM DUAL)",
       "-9223372036854775808"},
      {"SELECT AVG(X) X FROM (SELECT 9223372036854775807 X FROM DUAL UNION ALL SELECT "
       "9223372036854775807 FROM DUAL UNION ALL SELECT 1 FROM DUAL)",
       "6148914691236517205"},
      {"SELECT AVG(X) X FROM (SELECT 9223372036854775807 X FROM DUAL UNION ALL SELECT 2 FROM DUAL)",
       "4611686018427390000"},
      // ROUND (half away from zero) and TRUNC of a whole number to tens,
      // hundreds... keep every digit.
      {"SELECT ROUND(123456789012345678, -2) X FROM DUAL", "123456789012345700"},
      {"SELECT TRUNC(123456789012345678, -2) X FROM DUAL", "123456789012345600"},
      {"SELECT ROUND(-123456789012345650, -2) X FROM DUAL", "-123456789012345700"},
      {"SELECT ROUND(-123456789012345649, -2) X FROM DUAL", "-123456789012345600"},
      {"SELECT TRUNC(-123456789012345678, -2) X FROM DUAL", "-123456789012345600"},
      {"SELECT ROUND(-9223372036854775807-1, -18) X FROM DUAL", "-9000000000000000000"},
      {"SELECT TRUNC(9223372036854775807, -18) X FROM DUAL", "9000000000000000000"},
      {"SELECT TRUNC(9223372036854775807, -19) X FROM DUAL", "0"},
      {"SELECT ROUND(4999999999999999999, -19) X FROM DUAL", "0"},
      {"SELECT ROUND(123, -400) X FROM DUAL", "0"},
      // A whole result past the range keeps 15 digits.
      {"SELECT ROUND(5000000000000000000, -19) X FROM DUAL", "10000000000000000000"},
      {"SELECT ROUND(9223372036854775807, -1) X FROM DUAL", "9223372036854780000"},
      // Rounding to any number of places is no overflow.
      {"SELECT ROUND(1.5, 100000) X FROM DUAL", "1.5"},
      {"SELECT TRUNC(-1.25, 1e10) X FROM DUAL", "-1.25"},
      {"SELECT ROUND(123.5, -100000) X FROM DUAL", "0"},
  };
  ExpectOutcomes(*s, cases);
  // So is a running sum, row by row.
  EXPECT_EQ(Query(*s,
                  "SELECT N, SUM(X) OVER (ORDER BY N) S FROM (SELECT 1 N, 9223372036854775807 X "
                  "FROM DUAL UNION ALL SELECT 2, 1 FROM DUAL UNION ALL SELECT 3, -1 FROM DUAL) "
                  "ORDER BY N"),
            (Rows{{"1", "9223372036854775807"},
                  {"2", "9223372036854780000"},
                  {"3", "9223372036854775807"}}));
}

// An argument outside a function's domain is Oracle's ORA-01428, naming it,
// never a NULL; a text that is no number is ORA-01722.
TEST(EngineSemantics, ArgumentsOutsideTheDomainAreRefused) {
  auto s = OpenFixture();
  const Case cases[] = {
      {"SELECT SQRT(-1) X FROM DUAL", "ORA-01428: argument '-1' is out of range"},
      {"SELECT SQRT(-0.25) X FROM DUAL", "ORA-01428: argument '-.25' is out of range"},
      {"SELECT POWER(-8, 1/3) X FROM DUAL", "ORA-01428: argument '-8' is out of range"},
      {"SELECT POWER(-8, 0.5) X FROM DUAL", "ORA-01428: argument '-8' is out of range"},
      {"SELECT SQRT('nove') X FROM DUAL", "ORA-01722: invalid number"},
      {"SELECT SQRT(6.25) X FROM DUAL", "2.5"},
      {"SELECT SQRT(2) X FROM DUAL", "1.4142135623731"},
      {"SELECT SQRT('9') X FROM DUAL", "3"},
      {"SELECT SQRT(NULL) X FROM DUAL", "NULL"},
      {"SELECT POWER(-8, 3) X FROM DUAL", "-512"},
      {"SELECT POWER(-2, -1) X FROM DUAL", "-.5"},
      {"SELECT MOD(7, 0) X FROM DUAL", "7"},
  };
  ExpectOutcomes(*s, cases);
}

// SQLite's failures reach the caller under Oracle's codes, and the
// statement's own text stays out of the message.
TEST(EngineSemantics, EngineFailuresTakeOracleCodes) {
  auto s = OpenFixture();
  const Case cases[] = {
      {"SELECT CODIGO_EMPRESA FROM NORVA_FIS.EMPRESA, NORVA_FIS.FILIAL",
       "ORA-00918: column ambiguously defined"},
      {"SELECT NOME FROM NORVA_FIN.BANCO ORDER BY 2",
       "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"},
      {"SELECT TO_CHAR(TO_DATE('01/01/2024', 'DD/MM/YYYY') + 3000000, 'YYYY') X FROM DUAL",
       "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
  };
  ExpectOutcomes(*s, cases);
  // A limit of the engine is named as such; an analytic function where
  // Oracle takes none gets Oracle's code.
  auto terms = [](const std::string& term, int count) {
    std::string list = term + " + 0";
    for (int i = 1; i < count; ++i) list += ", " + term + " + " + std::to_string(i);
    return list;
  };
  std::string join = "SELECT 1 X FROM DUAL D0";
  for (int i = 1; i < 65; ++i) join += ", DUAL D" + std::to_string(i);
  const std::pair<std::string, std::string> refused[] = {
      {join, "at most 64 tables in a join"},
      {"SELECT COUNT(*) X FROM NORVA_FIN.BANCO GROUP BY " + terms("CODIGO_BANCO", 2001),
       "too many terms in GROUP BY clause"},
      {"SELECT NOME FROM NORVA_FIN.BANCO ORDER BY " + terms("CODIGO_BANCO", 10000),
       "too many terms in ORDER BY clause"},
  };
  for (const auto& [sql, limit] : refused) {
    SCOPED_TRACE(sql.substr(0, 80));
    EXPECT_EQ(
        ErrorOf(*s, sql),
        "ORA-03001: unimplemented feature: statement beyond the engine's limits (" + limit + ")");
  }
  const std::string analytic = "ORA-30483: window functions are not allowed here";
  const Case analytics[] = {
      {"SELECT RANK() OVER (ORDER BY ROW_NUMBER() OVER (ORDER BY NOME)) X FROM NORVA_FIN.BANCO",
       analytic.c_str()},
      {"SELECT SUM(CODIGO_BANCO) OVER (PARTITION BY RANK() OVER (ORDER BY NOME)) X "
       "FROM NORVA_FIN.BANCO",
       analytic.c_str()},
      {"SELECT NOME FROM NORVA_FIN.BANCO WHERE RANK() OVER (ORDER BY NOME) = 1", analytic.c_str()},
  };
  ExpectOutcomes(*s, analytics);
  std::string compound = "SELECT 1 X FROM DUAL";
  for (int i = 0; i < 600; ++i) compound += " UNION ALL SELECT 1 FROM DUAL";
  const std::string limit = ErrorOf(*s, compound);
  EXPECT_EQ(
      limit.rfind("ORA-03001: unimplemented feature: statement beyond the engine's limits", 0), 0u)
      << limit;
  EXPECT_NE(limit.find("too many terms in compound SELECT"), std::string::npos) << limit;
  // A secret in the text never reaches the message.
  const std::string hidden = ErrorOf(*s, "SELECT 'segredo' FROM NORVA_FIN.BANCO ORDER BY 5");
  EXPECT_EQ(hidden.find("segredo"), std::string::npos) << hidden;
}

// Binds are found by name in constant time and SQLite gets plain
// parameters: a statement of 100,000 distinct binds, one of them used
// twice, prepares, binds and runs at once.
TEST(EngineSemantics, ManyDistinctBinds) {
  auto s = OpenFixture();
  const int count = 100000;
  std::string sql = "SELECT COUNT(*) FROM DUAL WHERE 1 IN (";
  for (int i = 0; i < count; ++i) sql += (i ? ", :b" : ":b") + std::to_string(i);
  sql += ") AND :b" + std::to_string(count - 1) + " = 1";
  auto st = s->Prepare(sql);
  ASSERT_EQ(st->ParamNames().size(), static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) st->Bind("B" + std::to_string(i), rtl::Variant(i == count - 1));
  st->Execute();
  ASSERT_TRUE(st->Next());
  EXPECT_EQ(st->Value(0).AsInteger(), 1);
}

// A text compared with a number converts to a number, whether it is a
// column, a bind or a literal; DECODE converts to the type of its first
// search value and of its first result.
TEST(EngineSemantics, TextAndNumbersConvertAsInOracle) {
  auto s = OpenFixture();
  s->ExecuteScript(
      "INSERT INTO NORVA_FIN.INDICE (CODIGO_INDICE, CIFRA) VALUES (1, '05'), (2, '10');");
  struct BindCase {
    const char* sql;
    Binds binds;
    const char* expected;
  };
  const std::string invalid = "ORA-01722: invalid number";
  const BindCase cases[] = {
      {"SELECT COUNT(*) FROM NORVA_FIN.INDICE WHERE CIFRA = 5", {}, "1"},
      {"SELECT COUNT(*) FROM NORVA_FIN.INDICE WHERE CIFRA > 9", {}, "1"},
      {"SELECT COUNT(*) FROM NORVA_FIN.INDICE WHERE 5 = CIFRA", {}, "1"},
      {"SELECT COUNT(*) FROM NORVA_FIN.INDICE WHERE CIFRA IN (5, 7)", {}, "1"},
      {"SELECT COUNT(*) FROM NORVA_FIN.INDICE WHERE CIFRA BETWEEN 4 AND 6", {}, "1"},
      {"SELECT COUNT(*) FROM NORVA_FIN.INDICE WHERE CIFRA = '05'", {}, "1"},
      {"SELECT COUNT(*) FROM NORVA_FIN.INDICE WHERE CODIGO_INDICE = CIFRA - 4", {}, "1"},
      // A bind keeps its kind: a number compares as a number, a text as a text.
      {"SELECT COUNT(*) FROM NORVA_FIN.INDICE WHERE CIFRA = :N", {{"N", 5}}, "1"},
      {"SELECT COUNT(*) FROM NORVA_FIN.INDICE WHERE CIFRA < :N", {{"N", 9}}, "1"},
      {"SELECT COUNT(*) FROM NORVA_FIN.INDICE WHERE CIFRA = :T", {{"T", "5"}}, "0"},
      {"SELECT COUNT(*) FROM NORVA_FIN.INDICE WHERE CIFRA = :T", {{"T", "05"}}, "1"},
      {"SELECT COUNT(*) FROM NORVA_FIN.INDICE WHERE CIFRA < :T", {{"T", "9"}}, "2"},
      {"SELECT COUNT(*) FROM NORVA_FIN.INDICE WHERE CODIGO_INDICE = :T", {{"T", "2.0"}}, "1"},
      {"SELECT COUNT(*) FROM DUAL WHERE :T = 10", {{"T", "10.0"}}, "1"},
      {"SELECT COUNT(*) FROM DUAL WHERE :T IN (1, 10)", {{"T", "10"}}, "1"},
      {"SELECT COUNT(*) FROM DUAL WHERE :T = 10", {{"T", "dez"}}, invalid.c_str()},
      {"SELECT COUNT(*) FROM DUAL WHERE 'dez' = 10", {}, invalid.c_str()},
      // DECODE: the expression takes the type of the first search value.
      {"SELECT DECODE('05', 5, 'número', 'texto') X FROM DUAL", {}, "número"},
      {"SELECT DECODE(5, '05', 'igual', 'diferente') X FROM DUAL", {}, "diferente"},
      {"SELECT DECODE(5, '5', 'igual', 'diferente') X FROM DUAL", {}, "igual"},
      {"SELECT DECODE(CIFRA, 5, 'cinco', 10, 'dez') X FROM NORVA_FIN.INDICE WHERE CODIGO_INDICE "
       "= 2",
       {},
       "dez"},
      {"SELECT DECODE(:T, 1, 'um', 'outro') X FROM DUAL", {{"T", "1.0"}}, "um"},
      {"SELECT DECODE('x', 1, 'um', 'outro') X FROM DUAL", {}, invalid.c_str()},
      // ... and the results the type of the first result.
      {"SELECT DECODE(2, 1, 10, '20') + 1 X FROM DUAL", {}, "21"},
      {"SELECT DECODE(2, 1, 'a', 0.5) X FROM DUAL", {}, ".5"},
  };
  for (const BindCase& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(Outcome(*s, c.sql, c.binds), c.expected);
  }
  // A text that is no number fails the comparison as in Oracle.
  s->ExecuteScript("INSERT INTO NORVA_FIN.INDICE (CODIGO_INDICE, CIFRA) VALUES (3, 'Não');");
  EXPECT_EQ(ErrorOf(*s, "SELECT COUNT(*) FROM NORVA_FIN.INDICE WHERE CIFRA = 5"), invalid);
}

// A bind that holds a date is a date in arithmetic, in the date functions,
// in comparisons and where it becomes text (the session's date format).
TEST(EngineSemantics, DateBindsAreDates) {
  auto s = OpenFixture();
  const rtl::Variant d =
      rtl::Variant::FromDateTime(rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 7, 0, 0));
  const rtl::Variant e = rtl::Variant::FromDateTime(rtl::EncodeDate(2024, 3, 1));
  const Case cases[] = {
      {"SELECT TO_CHAR(:D + 1, 'DD/MM/YYYY') X FROM DUAL", "06/03/2024"},
      {"SELECT TO_CHAR(1 + :D, 'DD/MM/YYYY') X FROM DUAL", "06/03/2024"},
      {"SELECT TO_CHAR(:D - 1.5, 'DD/MM/YYYY HH24:MI') X FROM DUAL", "04/03/2024 02:07"},
      {"SELECT TO_CHAR(TRUNC(:D), 'DD/MM/YYYY HH24:MI') X FROM DUAL", "05/03/2024 00:00"},
      {"SELECT TO_CHAR(ROUND(:D), 'DD/MM/YYYY') X FROM DUAL", "06/03/2024"},
      {"SELECT TO_CHAR(TRUNC(:D, 'MM'), 'DD/MM/YYYY') X FROM DUAL", "01/03/2024"},
      {"SELECT TO_CHAR(ADD_MONTHS(:D, 1), 'DD/MM/YYYY') X FROM DUAL", "05/04/2024"},
      {"SELECT TO_CHAR(LAST_DAY(:D), 'DD/MM/YYYY') X FROM DUAL", "31/03/2024"},
      {"SELECT TO_CHAR(NVL(:D, SYSDATE) + 1, 'DD/MM') X FROM DUAL", "06/03"},
      {"SELECT TRUNC(:D - :E) X FROM DUAL", "4"},
      {"SELECT :D + 1 X FROM DUAL", "2024-03-06 14:07:00"},
      {"SELECT TRUNC(:D) + 2 X FROM DUAL", "2024-03-07 00:00:00"},
      {"SELECT :D X FROM DUAL", "2024-03-05 14:07:00"},
      {"SELECT :D - :E X FROM DUAL", "4.58819444444444"},
      {"SELECT ROUND(:E - :D, 2) X FROM DUAL", "-4.59"},
      {"SELECT SUBSTR(:D, 4) X FROM DUAL", "03/2024"},
      {"SELECT ROUND(:D - :E) X FROM DUAL", "5"},
      {"SELECT MONTHS_BETWEEN(ADD_MONTHS(:E, 2), :E) X FROM DUAL", "2"},
      {"SELECT TO_CHAR(:D) X FROM DUAL", "05/03/2024"},
      {"SELECT 'Emissão: ' || :D X FROM DUAL", "Emissão: 05/03/2024"},
      {"SELECT LENGTH(:D) X FROM DUAL", "10"},
      {"SELECT COUNT(*) FROM DUAL WHERE TRUNC(:D) = '05/03/2024'", "1"},
      {"SELECT COUNT(*) FROM DUAL WHERE :D BETWEEN :E AND :E + 5", "1"},
      {"SELECT COUNT(*) FROM DUAL WHERE :E > '02/03/2024'", "0"},
      {"SELECT DECODE(:D, NULL, 'vazia', 'preenchida') X FROM DUAL", "preenchida"},
      {"SELECT TO_CHAR(GREATEST(:D, :E), 'DD/MM/YYYY') X FROM DUAL", "05/03/2024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    Binds binds;
    if (std::string(c.sql).find(":D") != std::string::npos) binds.push_back({"D", d});
    if (std::string(c.sql).find(":E") != std::string::npos) binds.push_back({"E", e});
    EXPECT_EQ(One(*s, c.sql, binds), c.expected);
  }
  // The same text with a number bound gives numbers.
  auto st = s->Prepare("SELECT :D + 1 A, TRUNC(:D) B, :D - :E C FROM DUAL");
  st->Bind("D", d);
  st->Bind("E", e);
  st->Execute();
  ASSERT_TRUE(st->Next());
  EXPECT_EQ(st->Column(0).kind, db::ColumnKind::DateTime);
  EXPECT_EQ(st->Column(1).kind, db::ColumnKind::DateTime);
  EXPECT_EQ(st->Column(2).kind, db::ColumnKind::Number);
  EXPECT_EQ(Query(*s, "SELECT :D + 1 A, TRUNC(:D) B FROM DUAL", {{"D", 2.5}}),
            (Rows{{"3.5", "2"}}));
  // ... and a statement run again with a date takes the date's meaning.
  st->Bind("D", rtl::Variant(2.5));
  st->Execute();
  ASSERT_TRUE(st->Next());
  EXPECT_EQ(st->Column(0).kind, db::ColumnKind::Number);
  EXPECT_EQ(st->Value(0).AsFloat(), 3.5);
  st->Bind("D", d);
  st->Execute();
  ASSERT_TRUE(st->Next());
  EXPECT_EQ(st->Column(0).kind, db::ColumnKind::DateTime);
  EXPECT_EQ(Text(st->Value(1), st->Column(1).kind), "2024-03-05 00:00:00");
  // A date written into a text column is its text in the session's format;
  // into a date column it stays a date.
  Exec(*s, "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, DATA, CARACTER) VALUES (1, :D + 1, :D)",
       {{"D", d}});
  EXPECT_EQ(Query(*s, "SELECT DATA, CARACTER FROM NORVA.CLAUSULA_IN"),
            (Rows{{"2024-03-06 14:07:00", "05/03/2024"}}));
}

// A DATE holds whole seconds: every date the engine computes (arithmetic,
// the date functions, GREATEST and LEAST, NVL) is the date to the second,
// equal to the same date parsed, the clock's and a column's; before
// 1899-12-30 too, where a value's time of day counts forward from a
// negative day.
TEST(EngineSemantics, ComputedDatesAreTheSameDateParsed) {
  auto s = OpenFixture();
  s->State().clock = [] { return rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 7, 31, 250); };
  auto d = [](const char* text) {
    return "TO_DATE('" + std::string(text) + "', 'YYYY-MM-DD HH24:MI:SS')";
  };
  const std::pair<std::string, std::string> equal[] = {
      {"SYSDATE + 0", "SYSDATE"},
      {"SYSDATE", d("2024-03-05 14:07:31")},
      {"GREATEST(SYSDATE, SYSDATE - 1)", "SYSDATE"},
      {d("2024-02-28 23:59:59") + " + 1", d("2024-02-29 23:59:59")},
      {"1 + " + d("2024-02-28 23:59:59"), d("2024-02-29 23:59:59")},
      {d("2024-02-29 23:59:59") + " - 1 + 1", d("2024-02-29 23:59:59")},
      {d("2024-03-05 10:00:00") + " + 1/86400", d("2024-03-05 10:00:01")},
      {d("2024-03-05 10:00:00") + " + 0.25", d("2024-03-05 16:00:00")},
      {d("2024-03-05 10:00:00") + " + 1/3", d("2024-03-05 18:00:00")},
      {d("2024-03-05 10:00:00") + " - 1/24 - 1/1440", d("2024-03-05 08:59:00")},
      {"ADD_MONTHS(" + d("2024-01-31 23:59:59") + ", 1)", d("2024-02-29 23:59:59")},
      {"LAST_DAY(" + d("2024-02-10 07:08:09") + ")", d("2024-02-29 07:08:09")},
      {"GREATEST(" + d("2024-02-28 23:59:59") + ", " + d("2024-02-27 10:00:00") + ")",
       d("2024-02-28 23:59:59")},
      {"LEAST(" + d("2024-02-28 23:59:59") + ", " + d("2024-02-28 23:59:59") + " + 1)",
       d("2024-02-28 23:59:59")},
      {"NVL(TO_DATE(''), " + d("2024-02-28 23:59:59") + " + 1)", d("2024-02-29 23:59:59")},
      // Before 1899-12-30.
      {d("1899-12-29 12:00:00") + " + 2", d("1899-12-31 12:00:00")},
      {d("1899-12-29 18:00:00") + " + 0.25", d("1899-12-30 00:00:00")},
      {d("1899-12-30 06:00:00") + " - 0.5", d("1899-12-29 18:00:00")},
      {d("1899-12-28 06:00:00") + " + 1/3", d("1899-12-28 14:00:00")},
      {d("0001-01-01 00:00:01") + " + 0", d("0001-01-01 00:00:01")},
      {"ADD_MONTHS(" + d("1899-10-31 12:00:00") + ", 1)", d("1899-11-30 12:00:00")},
      {"LAST_DAY(" + d("1899-11-10 18:00:00") + ")", d("1899-11-30 18:00:00")},
      {"TRUNC(" + d("1899-12-29 18:30:00") + ", 'HH')", d("1899-12-29 18:00:00")},
      {"ROUND(" + d("1899-12-29 18:00:00") + ")", d("1899-12-30 00:00:00")},
  };
  for (const auto& [computed, parsed] : equal) {
    SCOPED_TRACE(computed);
    EXPECT_EQ(One(*s, "SELECT CASE WHEN " + computed + " = " + parsed +
                          " THEN 'eq' ELSE 'ne' END X FROM DUAL"),
              "eq");
  }
  const std::string year = "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
  const std::pair<std::string, std::string> outcomes[] = {
      {d("1899-12-30 00:00:00") + " - " + d("1899-12-29 18:00:00"), ".25"},
      {d("1899-12-29 06:00:00") + " - " + d("1899-12-28 18:00:00"), ".5"},
      {d("2024-02-28 23:59:59") + " - " + d("2024-02-28 23:59:58") + " - 0",
       ".0000115740740740741"},
      {"TO_CHAR(" + d("1899-12-29 12:00:00") + ", 'YYYY-MM-DD HH24:MI:SS')", "1899-12-29 12:00:00"},
      {d("0001-01-01 00:00:01") + " - 1/86400", "0001-01-01 00:00:00"},
      {d("9999-12-31 23:59:58") + " + 1/86400", "9999-12-31 23:59:59"},
      {d("0001-01-01 00:00:00") + " - 1/86400", year},
      {d("9999-12-31 23:59:59") + " + 1/86400", year},
  };
  for (const auto& [expression, outcome] : outcomes) {
    SCOPED_TRACE(expression);
    EXPECT_EQ(Outcome(*s, "SELECT " + expression + " X FROM DUAL"), outcome);
  }
  // A stored date at the end of a computed range is inside it.
  for (const char* stored : {"2024-02-28 23:59:59", "2024-02-29 23:59:59"})
    Exec(*s, "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, DATA) VALUES (1, " + d(stored) + ")");
  EXPECT_EQ(One(*s, "SELECT COUNT(*) FROM NORVA.CLAUSULA_IN WHERE DATA BETWEEN " +
                        d("2024-02-28 23:59:59") + " AND " + d("2024-02-28 23:59:59") + " + 1"),
            "2");
}

}  // namespace
