// The schema, the sample data and the database files: the library's own
// statements run on them with the rows a certificate needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/fixtures.h"
#include "database_test_support.h"
#include "printing/mid_size/tornel_queries.h"

namespace {

using database_test::ErrorOf;
using database_test::Rows;
using database_test::Value;
using Table = std::vector<std::vector<std::string>>;

// Lines joined as the library's queries join their statement lines.
std::string Lines(std::initializer_list<const char*> lines) {
  // Every line ends with a newline, the last one too, so {"a", "b"} gives "a\nb\n".
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\n";
  return text;
}

// Replaces the key-0 set in NORVA.CLAUSULA_IN with the given order numbers, which the queries
// below read through CHAVE=0. Each call deletes the previous set first, so cases do not mix.
void SelectOrders(db::engine::Session& session, std::initializer_list<int> orders) {
  session.Execute("DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", 0}});
  for (int order : orders) {
    session.Execute(
        "INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
        {{"CHAVE", 0}, {"DADOS", order}});
  }
}

// Each test starts from an in-memory database filled with the sample data.
class SampleDatabase : public ::testing::Test {
 protected:
  void SetUp() override { session_ = database::CreateMemoryDatabase(/*sample=*/true); }
  db::engine::Session& S() { return *session_; }
  std::unique_ptr<db::engine::Session> session_;
};

TEST_F(SampleDatabase, CompanyHelpersStatements) {
  EXPECT_EQ(
      Value(S(), "select RAZAO_SOCIAL NOME from NORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
            {{"empresa", 1.0}}),
      "Frigorífico Sanitário Ltda");
  // Finds the head company. For a branch, norva_fis.filial gives its parent; for a head company,
  // norva_fis.empresa gives the company itself. rownum = 1 keeps the first row of the union.
  const std::string matriz = Lines(
      {" select codigo_empresa from ( ", "                   select codigo_empresa ",
       "                     from norva_fis.filial ",
       "                    where codigo_empresa_filial = :codigo_empresa ", "      union all ",
       "                   select codigo_empresa ", "                     from norva_fis.empresa ",
       "                    where codigo_empresa = :codigo_empresa ", " ) where rownum = 1 "});
  // Company 2 is a branch of 1, so the result is 1. Company 1 is its own head. Code 99 is neither,
  // so there is no row and Value gives "".
  EXPECT_EQ(Value(S(), matriz, {{"codigo_empresa", 2.0}}), "1");
  EXPECT_EQ(Value(S(), matriz, {{"codigo_empresa", 1.0}}), "1");
  EXPECT_EQ(Value(S(), matriz, {{"codigo_empresa", 99.0}}), "");

  // The logo query filters by the package's current company, so the company must be set before it
  // runs.
  S().Execute("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;", {{"empresa", 1.0}});
  EXPECT_EQ(Value(S(), Lines({"SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA",
                              " WHERE CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA"})),
            "\\N");
  EXPECT_EQ(Value(S(), "SELECT calculo_faturamento FROM NORVA.CONFIG_NORVA"), "METODO_C");
  EXPECT_EQ(Rows(S(),
                 "SELECT IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA, SOMA_FRETE_NOTA "
                 "FROM NORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
                 {{"CODIGO_EMPRESA", 1}}),
            (Table{{"1", "1", "0"}}));
}

TEST_F(SampleDatabase, EdibleCheckOfTheSelectedOrders) {
  const std::string check = Lines(
      {"SELECT /*PRG#8641*/ DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL ",
       "  FROM NORVA_MAT.NOTA_SAIDA         NOTA,", "       NORVA_VEN.ITEM_SAIDA_PRODUTO ITEM,",
       "       NORVA_VEN.PRODUTO            PROD",
       " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
       "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
       "   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE=0)"});
  struct Case {
    std::initializer_list<int> orders;
    Table result;
  };
  // Orders 1001 and 1002 give only 1, and order 1004 gives 0. Order 4242 matches no invoice, so
  // there is no row at all rather than 0, because NVL acts only on rows that exist.
  const Case cases[] = {
      {{1001, 1002}, {{"1"}}},
      {{1004}, {{"0"}}},
      {{4242}, {}},
  };
  for (const Case& c : cases) {
    SelectOrders(S(), c.orders);
    EXPECT_EQ(Rows(S(), check), c.result);
  }
}

TEST_F(SampleDatabase, BatchStampMarksOnlyTheOrdersBatchesOfTheCompanysPlant) {
  // Only orders 1001 and 1003 are selected, so the stamp C 1501 can reach only their boxes.
  SelectOrders(S(), {1001, 1003});
  // The loop updates a box only when its CODIGO_SIF equals the company's SIF converted to text.
  // Boxes from another plant are left as they are.
  S().Execute(Lines({"BEGIN",
                     "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA",
                     "              FROM NORVA_FIS.EMPRESA E,",
                     "                   NORVA_VEN.PEDIDO P,",
                     "                   NORVA_VEN.ITEM_PEDIDO IP,",
                     "                   NORVA_VEN.ITEM_PEDIDO_LOTE IPL,",
                     "                   NORVA_PCP.LOTE_ENTRADA LE",
                     "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
                     "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
                     "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO",
                     "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE",
                     "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF",
                     "               AND IP.SEQUENCIAL_PEDIDO IN (select numero from "
                     "norva.clausula_in where chave = 0))",
                     " LOOP",
                     "   UPDATE NORVA_PCP.LOTE_ENTRADA",
                     "      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,",
                     "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO",
                     "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;",
                     " END LOOP;",
                     "END;"}),
              {{"TIPO_DOCUMENTO", "C"}, {"NUMERO_DOCUMENTO", 1501}});
  // Order 1001: 60 boxes of the company's plant 3360; order 1003: 15 boxes of
  // 3360 and 12 produced by the branch (4410), which stay unstamped.
  EXPECT_EQ(Rows(S(),
                 "SELECT IP.SEQUENCIAL_PEDIDO, LE.CODIGO_SIF, LE.TIPO_DOCUMENTO, "
                 "LE.NUMERO_DOCUMENTO, COUNT(1) "
                 "FROM NORVA_VEN.ITEM_PEDIDO IP, NORVA_VEN.ITEM_PEDIDO_LOTE IPL, "
                 "NORVA_PCP.LOTE_ENTRADA LE "
                 "WHERE IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO "
                 "AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE "
                 "GROUP BY IP.SEQUENCIAL_PEDIDO, LE.CODIGO_SIF, LE.TIPO_DOCUMENTO, "
                 "LE.NUMERO_DOCUMENTO ORDER BY 1, 2"),
            (Table{{"1001", "3360", "C", "1501", "60"},
                   {"1002", "3360", "\\N", "\\N", "40"},
                   {"1003", "3360", "C", "1501", "15"},
                   {"1003", "4410", "\\N", "\\N", "12"},
                   {"1004", "3360", "\\N", "\\N", "2"},
                   {"1005", "3360", "\\N", "\\N", "20"},
                   {"1006", "4410", "\\N", "\\N", "3"}}));
}

TEST_F(SampleDatabase, SampleMakesACoherentShipment) {
  // Every box weight adds up to its item's weight, and the invoices bill it.
  EXPECT_EQ(Rows(S(),
                 "SELECT COUNT(1) FROM NORVA_VEN.ITEM_PEDIDO IP WHERE IP.PESO <> "
                 "(SELECT ROUND(SUM(LE.PESO), 3) FROM NORVA_VEN.ITEM_PEDIDO_LOTE IPL, "
                 "NORVA_PCP.LOTE_ENTRADA LE WHERE IPL.SEQUENCIAL_ITEM_PEDIDO = "
                 "IP.SEQUENCIAL_ITEM_PEDIDO AND LE.ID_ITEM_PEDIDO_LOTE = "
                 "IPL.ID_ITEM_PEDIDO_LOTE)"),
            (Table{{"0"}}));
  // Invoices in situation G or I of the first loading list, with the
  // client's town and the load's departure time.
  EXPECT_EQ(
      Rows(S(),
           "SELECT NOTA.NOTA_SAIDA, CLIENTE.CIDADE||' - '||CLIENTE.UF, "
           "TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI'), SUM(ITEM.QUANTIDADE) "
           "FROM NORVA_MAT.NOTA_SAIDA NOTA, NORVA_FIN.CLIENTE, NORVA_VEN.ROMANEIO, "
           "NORVA_VEN.ITEM_SAIDA_PRODUTO ITEM "
           "WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE "
           "AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO "
           "AND ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA "
           "AND ROMANEIO.SEQUENCIAL_ROMANEIO = 1 "
           "AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I') "
           "GROUP BY NOTA.NOTA_SAIDA, CLIENTE.CIDADE||' - '||CLIENTE.UF, "
           "TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') ORDER BY 1"),
      (Table{{"120", "Campinas - SP", "14:30", "60"}, {"121", "Curitiba - PR", "14:30", "40"}}));
  // The sample has a single composition row: the feijoada kit with a component quantity of 2.
  EXPECT_EQ(Rows(S(),
                 "SELECT P.DESCRICAO_FATURAMENTO, C.DESCRICAO, C.QUANTIDADE "
                 "FROM NORVA_VEN.PRODUTO P, NORVA_VEN.COMPOSICAO_CERTIFICADO C "
                 "WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
            (Table{{"Kit feijoada suína congelada", "CARNE SUÍNA CONGELADA - CORTES PARA FEIJOADA",
                    "2"}}));
}

// The item query the mid-size layouts install, over two selected orders:
// one row per invoice and product, the composition scaling the feijoada kit.
TEST_F(SampleDatabase, ItemQueryOfTheMidSizeLayouts) {
  // Two orders are selected, and the layout's statement reads them from key 0.
  SelectOrders(S(), {1001, 1003});
  std::string statement;
  for (const std::string& line : printing::pagina_media::InstrucaoPorNota())
    statement += line + "\n";
  auto query = S().Prepare(statement);
  query->Execute();
  const std::vector<std::string> wanted = {
      "NOTAS",   "CODIGO_PRODUTO",  "DESCRICAO",  "QUANTIDADE",       "PESO",      "CONSIGNATARIO",
      "DESTINO", "MEIO_TRANSPORTE", "HORA_LACRE", "QUANTIDADE_TOTAL", "PESO_TOTAL"};
  std::vector<int> columns;
  // Columns are looked up by name, so the statement's column order does not matter. If a name
  // repeats, the last match wins, and a missing name stops the test.
  for (const std::string& name : wanted) {
    int found = -1;
    for (int i = 0; i < query->ColumnCount(); ++i) {
      if (query->Column(i).name == name) found = i;
    }
    ASSERT_GE(found, 0) << name;
    columns.push_back(found);
  }
  Table rows;
  while (query->Next()) {
    std::vector<std::string> row;
    for (int i : columns)
      row.push_back(database::FieldText(query->Value(i), query->Column(i).kind));
    rows.push_back(row);
  }
  const std::string truck = "Caminhão Baú Frigorífico Volvo FH 540 PLACA: FRG2C45";
  // Only invoices 120 and 122 appear. PESO_TOTAL repeats on every row as the sum of the four
  // weights: 800.882 + 500.441 + 300.482 + 150.315 = 1752.12.
  EXPECT_EQ(rows, (Table{{"120", "1010", "CARNE BOVINA RESFRIADA - PICANHA", "40", "800.882",
                          "Mercado São João Ltda", "Campinas - SP", truck, "14:30", "4", "1752.12"},
                         {"120", "1020", "CARNE BOVINA CONGELADA - COSTELA", "20", "500.441",
                          "Mercado São João Ltda", "Campinas - SP", truck, "14:30", "4", "1752.12"},
                         {"122", "1020", "CARNE BOVINA CONGELADA - COSTELA", "12", "300.482",
                          "Comercial Três Irmãos de Alimentos S/A", "Belo Horizonte - MG", truck,
                          "09:15", "4", "1752.12"},
                         {"122", "1040", "CARNE SUÍNA CONGELADA - CORTES PARA FEIJOADA", "30",
                          "150.315", "Comercial Três Irmãos de Alimentos S/A",
                          "Belo Horizonte - MG", truck, "09:15", "4", "1752.12"}}));
}

TEST_F(SampleDatabase, SequencesContinueAfterTheSampleKeys) {
  struct Case {
    const char* sequence;
    const char* next;
  };
  const Case cases[] = {
      {"NORVA_VEN.SQ_PEDIDO", "1007"},           {"NORVA_VEN.SQ_ITEM_PEDIDO", "122"},
      {"NORVA_VEN.SQ_CERTIFICADO_GUIA", "1501"}, {"NORVA_MAT.SQ_NOTA_SAIDA", "8"},
      {"NORVA_PCP.SQ_LOTE_ENTRADA", "121004"},   {"NORVA_FIN.SQ_CLIENTE", "13"},
  };
  for (const Case& c : cases) {
    // The first NEXTVAL is the expected continuation value, and the second call must give one
    // more.
    const std::string text = std::string("SELECT ") + c.sequence + ".NEXTVAL SEQUENCIAL FROM DUAL";
    EXPECT_EQ(Value(S(), text), c.next) << c.sequence;
    EXPECT_EQ(Value(S(), text), std::to_string(std::stoi(c.next) + 1)) << c.sequence;
  }
}

TEST(Schema, SessionTablesArePrivateToEachSession) {
  database_test::ScratchDir dir;
  const std::string file = dir.File("sessao.db");
  database::CreateDatabase(file, false);
  auto host = database::OpenDatabase(file);
  auto other = database::OpenDatabase(file);
  // The last argument is the row's N_VALUE, which the read below orders by.
  database::fixtures::AddSessionRow(*host, "*BDE*LANGUAGE", "3", 1);
  database::fixtures::AddSessionRow(*host, "*BDE*SERVER NAME", "X", 2);
  database::fixtures::AddSessionRow(*host, "OUTRA", "Não", 3);
  database::fixtures::AddSessionRow(*other, "*BDE*LANGUAGE", "2", 1);

  const std::string read =
      "select * from norva.norva_session where name like '*BDE*%' order by n_value";
  // host sees only its own two *BDE* rows and not the LANGUAGE row of the other session.
  EXPECT_EQ(Rows(*host, read),
            (Table{{"*BDE*LANGUAGE", "3", "1"}, {"*BDE*SERVER NAME", "X", "2"}}));
  // The delete removes only host's *BDE* rows. OUTRA stays, and the other session's row is
  // untouched.
  host->Execute("delete norva.norva_session where name like '*BDE*%'");
  EXPECT_TRUE(Rows(*host, read).empty());
  EXPECT_EQ(Rows(*host, "select name, c_value from norva.norva_session"),
            (Table{{"OUTRA", "Não"}}));
  EXPECT_EQ(Rows(*other, read), (Table{{"*BDE*LANGUAGE", "2", "1"}}));

  // Shared tables are shared.
  host->Execute("INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, 1001)");
  // A row inserted by host into NORVA.CLAUSULA_IN is visible to the other session.
  EXPECT_EQ(Value(*other, "SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 5"), "1001");
  // A new session starts with no hand-over rows.
  host.reset();
  // Once host is closed, a newly opened session on the same file finds no session rows.
  EXPECT_TRUE(Rows(*database::OpenDatabase(file), "select * from norva.norva_session").empty());
}

TEST(Schema, DatabaseFilesAreCreatedOnceAndKeepTheirRows) {
  database_test::ScratchDir dir;
  const std::string file = dir.File("demo.db");
  database::CreateDatabase(file, true);
  EXPECT_TRUE(std::filesystem::exists(file));
  // Creating the database also writes a companion file named with the .NORVA_FIS suffix.
  EXPECT_TRUE(std::filesystem::exists(file + ".NORVA_FIS"));
  // Creating over an existing file fails with an "already exists" message.
  EXPECT_NE(ErrorOf([&] { database::CreateDatabase(file, false); }).find("already exists"),
            std::string::npos);
  auto session = database::OpenDatabase(file);
  EXPECT_EQ(Value(*session, "SELECT COUNT(1) FROM NORVA_VEN.PEDIDO"), "6");
  // The 152 boxes match the per-order counts of the stamping test: 60 + 40 + 15 + 12 + 2 + 20 + 3.
  EXPECT_EQ(Value(*session, "SELECT COUNT(1) FROM NORVA_PCP.LOTE_ENTRADA"), "152");

  // Without the sample: the schema and sequences only.
  const std::string empty = dir.File("vazio.db");
  database::CreateDatabase(empty, false);
  auto fresh = database::OpenDatabase(empty);
  EXPECT_EQ(Value(*fresh, "SELECT COUNT(1) FROM NORVA_FIS.EMPRESA"), "0");
  // Without the sample, the sequences start at 1.
  EXPECT_EQ(Value(*fresh, "SELECT NORVA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL"), "1");
  // Opening a file that does not exist raises an error.
  EXPECT_NE(ErrorOf([&] { database::OpenDatabase(dir.File("nenhum.db")); }), "");
}

TEST(Schema, FixturesBuildAShipment) {
  auto session = database::CreateMemoryDatabase();
  database::fixtures::AddCompany(*session, {});
  database::fixtures::AddClient(*session, {});
  database::fixtures::AddProduct(*session, {});
  // Item 1 has two boxes of 19.5 and 20.25, and item 2 has one box of 10 from plant 4410.
  database::fixtures::AddOrder(
      *session, {.itens = {{.sequencial = 1, .caixas = {19.5, 20.25}},
                           {.sequencial = 2, .caixas = {10}, .codigo_sif = "4410"}}});
  // The three boxes all land on invoice 120 with a total weight of 19.5 + 20.25 + 10 = 49.75.
  EXPECT_EQ(Rows(*session,
                 "SELECT NOTA.NOTA_SAIDA, SUM(ITEM.QUANTIDADE), SUM(ITEM.PESO) "
                 "FROM NORVA_MAT.NOTA_SAIDA NOTA, NORVA_VEN.ITEM_SAIDA_PRODUTO ITEM "
                 "WHERE ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA "
                 "GROUP BY NOTA.NOTA_SAIDA"),
            (Table{{"120", "3", "49.75"}}));
  // Boxes given no codigo_sif get 3360, so item 1's two boxes count under 3360.
  EXPECT_EQ(Rows(*session,
                 "SELECT CODIGO_SIF, COUNT(1) FROM NORVA_PCP.LOTE_ENTRADA "
                 "GROUP BY CODIGO_SIF ORDER BY 1"),
            (Table{{"3360", "2"}, {"4410", "1"}}));
}

}  // namespace
