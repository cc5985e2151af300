// The guides, the stamps, bad input and the printer's refusals of every
// layout of the family.
#include <gtest/gtest.h>

#include "printing/full_page/full_page_test_support.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "ui/driver.h"

namespace {

using full_page_test::FullPageTest;
using full_page_test::Linhas;
using full_page_test::Texto;
using printing::pagina_inteira::TLayoutPaginaInteira;

// One row of the layout table: a layout, whether its rows are edible, how many rows to fill, the
// observation length and the expected shape of each printed page.
struct CasoGuia {
  const char* nome;
  const TLayoutPaginaInteira* layout;
  // Picks both the order the rows belong to and the geometry the pages are checked against, so the
  // two always agree.
  bool comestivel;
  int linhas;
  // Passed to Texto as a character count; 0 leaves no observation band. In the cases Berlum keeps
  // one band up to 131 and takes two from 132.
  size_t observacao;
  // One expected Forma string per page; its size is also the expected page count.
  std::vector<std::string> paginas;
};

// Joins the full-page fixture with gtest's value parameter so each CasoGuia runs as its own test.
class MemberTable : public FullPageTest, public ::testing::WithParamInterface<CasoGuia> {};

TEST_P(MemberTable, PagesCarryRowsFillerAndObservation) {
  const CasoGuia& caso = GetParam();
  Linhas linhas;
  linhas.quantidade = caso.linhas;
  // Edibility reaches the data only through the order number: 1001 yields edible rows, 2001
  // inedible ones.
  linhas.pedido = caso.comestivel ? 1001 : 2001;
  linhas.observacao = Texto(caso.observacao);
  Preenche(linhas);
  // ASSERT rather than EXPECT: a refused print leaves no pages, and the page checks below would
  // only add noise.
  ASSERT_TRUE(Imprime(*caso.layout));
  const printing::pagina_inteira::TGeometria& g =
      caso.comestivel ? caso.layout->Comestivel : caso.layout->NaoComestivel;
  // Checked before the loop so every page index passed to Forma exists in the pack.
  ASSERT_EQ(Pack().PageCount(), static_cast<int>(caso.paginas.size()));
  // Pages are numbered from 1 in the pack, hence p + 1; the layout's column shift is passed so
  // Forma reads the rows where that layout puts them.
  for (size_t p = 0; p < caso.paginas.size(); ++p)
    EXPECT_EQ(Forma(static_cast<int>(p) + 1, g, caso.layout->DeslocamentoColuna), caso.paginas[p])
        << "page " << p + 1;
}

// Short names for the layouts keep each table entry on a few lines; the pointers refer to the
// library's layout objects.
const TLayoutPaginaInteira* const kZelvane = &printing::pagina_inteira::kGuiaTransitoZelvane;
const TLayoutPaginaInteira* const kPonteva = &printing::pagina_inteira::kGuiaTransitoZelvanePonteva;
const TLayoutPaginaInteira* const kArvel = &printing::pagina_inteira::kGuiaTransitoZelvaneArvel;
const TLayoutPaginaInteira* const kPontevaC =
    &printing::pagina_inteira::kCertificadoSanitarioZelvanePonteva;
const TLayoutPaginaInteira* const kMorcal =
    &printing::pagina_inteira::kCertificadoSanitarioZelvaneMorcal;
const TLayoutPaginaInteira* const kArvelC =
    &printing::pagina_inteira::kCertificadoSanitarioZelvaneArvel;
const TLayoutPaginaInteira* const kYamber = &printing::pagina_inteira::kCertificadoSanitarioYamber;
const TLayoutPaginaInteira* const kPelvora =
    &printing::pagina_inteira::kCertificadoSanitarioPelvora;
const TLayoutPaginaInteira* const kBerlum = &printing::pagina_inteira::kGuiaTransitoBerlum;

// The lambda names each instance after nome, so every nome must be unique and use only letters,
// digits and underscores, as gtest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(
    Members, MemberTable,
    ::testing::Values(
        CasoGuia{"zelvane_inedible_1", kZelvane, false, 1, 0, {"17:R1 18-33:x"}},
        CasoGuia{"zelvane_edible_1", kZelvane, true, 1, 0, {"17:R1 18-34:x"}},
        CasoGuia{"zelvane_inedible_17", kZelvane, false, 17, 0, {"17-33:R1-17"}},
        CasoGuia{"zelvane_inedible_18", kZelvane, false, 18, 0, {"17-33:R1-17", "17:R18 18-33:x"}},
        CasoGuia{
            "zelvane_inedible_5_obs121", kZelvane, false, 5, 121, {"17-21:R1-5 22-31:x 32-33:O"}},
        CasoGuia{"zelvane_edible_16_obs2", kZelvane, true, 16, 200, {"17-32:R1-16 33-34:O"}},
        // The last page's rows reach past the last item line: an overflow page.
        CasoGuia{"zelvane_edible_34_obs2",
                 kZelvane,
                 true,
                 34,
                 200,
                 {"17-32:R1-16 33-34:O", "17-34:R17-34", "17-32:x 33-34:O"}},
        CasoGuia{"ponteva_13", kPonteva, true, 13, 0, {"17-28:R1-12", "17:R13 18-28:x"}},
        CasoGuia{"ponteva_6_obs8",
                 kPonteva,
                 false,
                 6,
                 900,
                 {"17-20:R1-4 21-28:O", "17-18:R5-6 19-20:x 21-28:O"}},
        CasoGuia{"arvel_1", kArvel, false, 1, 0, {"16:R1 17-33:x"}},
        CasoGuia{"arvel_19", kArvel, true, 19, 0, {"16-33:R1-18", "16:R19 17-33:x"}},
        CasoGuia{"ponteva_c_12", kPontevaC, true, 12, 0, {"17-28:R1-12"}},
        CasoGuia{"ponteva_c_13", kPontevaC, false, 13, 0, {"17-28:R1-12", "17:R13 18-28:x"}},
        CasoGuia{"ponteva_c_11_obs1", kPontevaC, true, 11, 60, {"17-27:R1-11 28:O"}},
        CasoGuia{"ponteva_c_12_obs1",
                 kPontevaC,
                 true,
                 12,
                 60,
                 {"17-27:R1-11 28:O", "17:R12 18-27:x 28:O"}},
        CasoGuia{"ponteva_c_6_obs8",
                 kPontevaC,
                 true,
                 6,
                 900,
                 {"17-20:R1-4 21-28:O", "17-18:R5-6 19-20:x 21-28:O"}},
        CasoGuia{"morcal_10_obs130", kMorcal, true, 10, 130, {"20-29:R1-10 30-33:x 34-35:O"}},
        CasoGuia{"morcal_16", kMorcal, true, 16, 0, {"20-35:R1-16"}},
        CasoGuia{"morcal_17", kMorcal, true, 17, 0, {"20-35:R1-16", "20:R17 21-35:x"}},
        CasoGuia{
            "morcal_16_obs1", kMorcal, false, 16, 100, {"20-34:R1-15 35:O", "20:R16 21-34:x 35:O"}},
        CasoGuia{"morcal_29_obs2",
                 kMorcal,
                 true,
                 29,
                 200,
                 {"20-33:R1-14 34-35:O", "20-34:R15-29 35:O", "20-33:x 34:O 35:-"}},
        CasoGuia{"morcal_29_obs2_inedible",
                 kMorcal,
                 false,
                 29,
                 200,
                 {"20-33:R1-14 34-35:O", "20-34:R15-29 35:O", "20-33:x 34:O 35:-"}},
        CasoGuia{
            "arvel_c_inedible_10_obs250", kArvelC, false, 10, 250, {"16-25:R1-10 26-30:x 31-33:O"}},
        CasoGuia{"arvel_c_19", kArvelC, false, 19, 0, {"16-33:R1-18", "16:R19 17-33:x"}},
        CasoGuia{"yamber_16", kYamber, true, 16, 0, {"18-33:R1-16"}},
        CasoGuia{"yamber_17", kYamber, true, 17, 0, {"18-33:R1-16", "18:R17 19-33:x"}},
        CasoGuia{"yamber_inedible_14", kYamber, false, 14, 0, {"18-31:R1-14"}},
        CasoGuia{"yamber_inedible_15", kYamber, false, 15, 0, {"18-31:R1-14", "18:R15 19-31:x"}},
        CasoGuia{"yamber_3_obs2", kYamber, true, 3, 200, {"18-20:R1-3 21-31:x 32-33:O"}},
        CasoGuia{"pelvora_inedible_11", kPelvora, false, 11, 0, {"24-34:R1-11"}},
        CasoGuia{"pelvora_inedible_12", kPelvora, false, 12, 0, {"24-34:R1-11", "24:R12 25-34:x"}},
        CasoGuia{
            "pelvora_inedible_4_obs3", kPelvora, false, 4, 300, {"24-27:R1-4 28-31:x 32-34:O"}},
        CasoGuia{"pelvora_inedible_9_obs3",
                 kPelvora,
                 false,
                 9,
                 300,
                 {"24-31:R1-8 32-34:O", "24:R9 25-31:x 32-34:O"}},
        CasoGuia{"pelvora_16", kPelvora, true, 16, 0, {"20-35:R1-16"}},
        CasoGuia{"pelvora_17", kPelvora, true, 17, 0, {"20-35:R1-16", "20:R17 21-35:x"}},
        CasoGuia{"berlum_14", kBerlum, true, 14, 0, {"17-30:R1-14"}},
        CasoGuia{"berlum_15", kBerlum, false, 15, 0, {"17-30:R1-14", "17:R15 18-30:x"}},
        CasoGuia{"berlum_5_obs1", kBerlum, true, 5, 1, {"17-21:R1-5 22-29:x 30:O"}},
        CasoGuia{"berlum_5_obs131", kBerlum, true, 5, 131, {"17-21:R1-5 22-29:x 30:O"}},
        CasoGuia{"berlum_5_obs132", kBerlum, true, 5, 132, {"17-21:R1-5 22-28:x 29-30:O"}},
        CasoGuia{"berlum_5_obs200", kBerlum, true, 5, 200, {"17-21:R1-5 22-28:x 29-30:O"}},
        CasoGuia{"berlum_12_obs200", kBerlum, true, 12, 200, {"17-28:R1-12 29-30:O"}},
        CasoGuia{"berlum_13_obs200",
                 kBerlum,
                 true,
                 13,
                 200,
                 {"17-28:R1-12 29-30:O", "17:R13 18-28:x 29-30:O"}},
        CasoGuia{"berlum_26_obs200",
                 kBerlum,
                 true,
                 26,
                 200,
                 {"17-28:R1-12 29-30:O", "17-30:R13-26", "17-28:x 29-30:O"}},
        // Beyond 8 bands of 131: eight lines a page, the rest on an overflow page.
        CasoGuia{"berlum_3_obs1049",
                 kBerlum,
                 true,
                 3,
                 1049,
                 {"17-19:R1-3 20-22:x 23-30:O", "17-22:x 23:O 24-30:-"}}),
    [](const ::testing::TestParamInfo<CasoGuia>& info) { return std::string(info.param.nome); });

// After the walk the guide builds the observation again from Memo1 and the
// last row, in the bands fixed at the start.
TEST_F(FullPageTest, GuideRebuildsTheObservationFromTheLastRow) {
  // Memo1's text is joined ahead of the observation, so it counts toward the bands reserved on the
  // first page.
  F().Memo1->SetText("Memo ");
  Linhas linhas;
  linhas.quantidade = 16;
  linhas.pedido = 2001;
  linhas.observacao = Texto(130);
  // The text the last row carries; the guide uses it only when it rebuilds the observation on the
  // last page.
  linhas.observacao_ultima = "Última observação";
  Preenche(linhas);
  ASSERT_TRUE(Imprime(printing::pagina_inteira::kGuiaTransitoZelvane));
  ASSERT_EQ(Pack().PageCount(), 2);
  const printing::pagina_inteira::TGeometria& g =
      printing::pagina_inteira::kGuiaTransitoZelvane.NaoComestivel;
  EXPECT_EQ(Forma(1, g), "17-31:R1-15 32-33:O");
  // The first band holds the Memo prefix and the start of the 130-character observation.
  EXPECT_EQ(Em(1, 32, 8), rtl::Trim("Memo " + Texto(115)));
  EXPECT_EQ(Forma(2, g), "17:R16 18-31:x 32:O 33:-");
  // Page 2's band holds the rebuilt text: Memo1 followed by the last row's text.
  EXPECT_EQ(Em(2, 32, 8), "Memo Última observação");

  // No band reserved at the start: a text the last row brings has no line.
  F().Memo1->SetText("");
  // The observation is cleared but observacao_ultima is kept, so the last row still brings a text.
  linhas.observacao = "";
  linhas.quantidade = 2;
  Preenche(linhas);
  // The printer is opened again before each further print in these tests.
  F().RDprint1.Abrir();
  ASSERT_TRUE(Imprime(printing::pagina_inteira::kGuiaTransitoZelvane));
  ASSERT_EQ(Pack().PageCount(), 1);
  EXPECT_EQ(Forma(1, g), "17-18:R1-2 19-33:x");
}

// The year of the guides' final edible footer moves to 148 when the company
// prints the certificate data; the page-break footers keep 150.
TEST_F(FullPageTest, GuideYearColumnFollowsImprimeDadosCertificado) {
  // linha is the footer line; anoQuebra is the year column on page 1's page-break footer, anoFim
  // on page 2's final footer.
  struct Caso {
    const TLayoutPaginaInteira* layout;
    int pedido;
    int imprime;
    int linha;
    int anoQuebra, anoFim;
  };
  // Only order 1001 with the flag at 1 moves the final footer's year to 148; flag 0 or the
  // inedible order 2001 keep 150.
  const Caso casos[] = {
      {kZelvane, 1001, 1, 51, 150, 148}, {kZelvane, 1001, 0, 51, 150, 150},
      {kZelvane, 2001, 1, 50, 150, 150}, {kPonteva, 1001, 1, 47, 150, 148},
      {kArvel, 1001, 1, 50, 150, 148},   {kArvel, 2001, 1, 50, 150, 150},
  };
  for (const Caso& caso : casos) {
    // The flag is bound as :1 so each case sets its own value.
    Engine().Execute("UPDATE NORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = :1",
                     {{"1", caso.imprime}});
    // The window reads the flag through this query, so it is closed and opened again to see the
    // new value.
    F().Q_Verifica_Imprime_Dados.Close();
    F().Q_Verifica_Imprime_Dados.Open();
    Linhas linhas;
    // One row past the edible page's item lines forces exactly two pages, so page 1 ends in a
    // break footer and page 2 in the final one.
    linhas.quantidade = caso.layout->Comestivel.LinhasItens + 1;
    linhas.pedido = caso.pedido;
    Preenche(linhas);
    F().RDprint1.Abrir();
    ASSERT_TRUE(Imprime(*caso.layout));
    ASSERT_EQ(Pack().PageCount(), 2);
    EXPECT_EQ(Em(1, caso.linha, caso.anoQuebra), "2025") << caso.pedido << caso.imprime;
    EXPECT_EQ(Em(2, caso.linha, caso.anoFim), "2025") << caso.pedido << caso.imprime;
    // The column not chosen for the final footer holds nothing, so the year is printed once, not
    // in both places.
    EXPECT_EQ(Em(2, caso.linha, caso.anoFim == 150 ? 148 : 150), "<nada>");
  }
}

// The guides' issue date is today unless edit_data_emissao holds one;
// Ponteva's transport carries PLACA_VEICULO, at 37 inedible and 34 edible.
TEST_F(FullPageTest, GuideDateAndPontevaTransport) {
  // Default rows with edit_data_emissao empty: the guide prints today's day and month name.
  Preenche({});
  ASSERT_TRUE(Imprime(printing::pagina_inteira::kGuiaTransitoZelvanePonteva));
  EXPECT_EQ(Em(1, 47, 101), "05");
  EXPECT_EQ(Em(1, 47, 117), "Março");
  EXPECT_EQ(Em(1, 39, 34), "ROD: FRG2C45");
  // Order 2001 turns the rows inedible, which moves Ponteva's transport text from column 34 to 37.
  Preenche({.pedido = 2001});
  F().RDprint1.Abrir();
  ASSERT_TRUE(Imprime(printing::pagina_inteira::kGuiaTransitoZelvanePonteva));
  EXPECT_EQ(Em(1, 39, 37), "ROD: FRG2C45");
  F().edit_data_emissao->SetValue(rtl::EncodeDate(2024, 11, 2));
  F().RDprint1.Abrir();
  ASSERT_TRUE(Imprime(printing::pagina_inteira::kGuiaTransitoZelvane));
  EXPECT_EQ(Em(1, 50, 101), "02");
  EXPECT_EQ(Em(1, 50, 115), "Novembro");
  EXPECT_EQ(Em(1, 50, 150), "2024");
}

// Batches of order 3001 (product 1: two boxes of the company's SIF and one of
// another; product 4 one box; product 3, absent from the rows, one box) and
// of the unselected order 3002.
class StampTest : public FullPageTest {
 protected:
  // Adds two orders of batches on top of the base fixture, then fills two rows of order 3001 as
  // the report's rows.
  void SetUp() override {
    FullPageTest::SetUp();
    database::fixtures::Order pedido;
    pedido.sequencial = 3001;
    pedido.nota = 301;
    // Each item gives the batch ids: item 31 with two boxes becomes batches 31001 and 31002, as
    // the expected stamps show.
    pedido.itens = {{31, 1, {20.0, 20.5}, "3360"},
                    {32, 1, {19.0}, "4410"},
                    {33, 3, {10.0}, "3360"},
                    {34, 4, {12.0}, "3360"}};
    database::fixtures::AddOrder(Engine(), pedido);
    database::fixtures::Order outro;
    outro.sequencial = 3002;
    outro.nota = 302;
    outro.itens = {{35, 1, {22.0}, "3360"}};
    database::fixtures::AddOrder(Engine(), outro);
    Linhas linhas;
    linhas.quantidade = 2;
    linhas.pedido = 3001;
    // DECODE gives row 1 product 1 and every other row product 4, so product 3 never reaches the
    // report.
    linhas.produto_sql = "DECODE(NUMERO, 1, 1, 4)";
    Preenche(linhas);
  }

  // Each batch of these orders as "id|type|number"; ids above 30000 keep the query to the batches
  // this fixture adds.
  std::vector<std::string> Carimbos() {
    return Rows(
        "SELECT ID_LOTE_ENTRADA, TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM NORVA_PCP.LOTE_ENTRADA "
        "WHERE ID_LOTE_ENTRADA > 30000 ORDER BY ID_LOTE_ENTRADA");
  }
};

// The certificate stamps the batches of every row's product, but only under the company's SIF
// 3360: 32001 under 4410, 33001 of product 3 and 35001 of order 3002 stay blank.
TEST_F(StampTest, CertificateStampsEveryRowGuideOnlyTheFirst) {
  ASSERT_TRUE(Imprime(printing::pagina_inteira::kCertificadoSanitarioZelvane));
  EXPECT_EQ(Carimbos(), (std::vector<std::string>{"31001|C|1501", "31002|C|1501", "32001||",
                                                  "33001||", "34001|C|1501", "35001||"}));
  // With index 0 and FNumeroCertificadoGuia 77 the guide stamps G and 77, and only the first row's
  // product 1; product 4 keeps its C stamp.
  F().AdrockRadioGroup1->SetItemIndex(0);
  F().FNumeroCertificadoGuia = 77;
  F().Q_Relatorio.First();
  F().RDprint1.Abrir();
  ASSERT_TRUE(Imprime(printing::pagina_inteira::kGuiaTransitoZelvane));
  EXPECT_EQ(Carimbos(), (std::vector<std::string>{"31001|G|77", "31002|G|77", "32001||", "33001||",
                                                  "34001|C|1501", "35001||"}));
  // Index 2 with the Arvel guide restamps batch 31001 with type C and number 77.
  F().AdrockRadioGroup1->SetItemIndex(2);
  F().Q_Relatorio.First();
  F().RDprint1.Abrir();
  ASSERT_TRUE(Imprime(printing::pagina_inteira::kGuiaTransitoZelvaneArvel));
  // The Arvel guide's tags.
  int etiquetas = 0;
  // Counts the Arvel guide's tagged statements in the log: its edible check and its stamp block,
  // each tagged 8273.
  for (const db::TStatementLogEntry& entry : connection_->StatementLog()) {
    if (rtl::StartsWith(entry.text, "SELECT /*PRG# 8273*/ DISTINCT NVL(PROD.COMESTIVEL,0)"))
      ++etiquetas;
    if (entry.text.find("FOR REG IN (SELECT /*PRG# 8273*/ LE.ID_LOTE_ENTRADA\r\n") !=
            std::string::npos &&
        entry.text.find("\r\n   UPDATE /*PRG# 8273*/ NORVA_PCP.LOTE_ENTRADA\r\n") !=
            std::string::npos)
      ++etiquetas;
  }
  EXPECT_EQ(etiquetas, 2);
  EXPECT_EQ(Carimbos()[0], "31001|C|77");
}

// A stamp that fails raises the database error; under a rolled-back
// transaction no batch keeps a stamp.
TEST_F(StampTest, AFailedStampRaisesAndTheRollbackLeavesNoStamp) {
  // The trigger rejects only batch 34001, the batch of row 2's product 4, so row 1's stamps
  // succeed before the failure.
  Engine().ExecuteScript(
      "CREATE TRIGGER NORVA_PCP.LOTE_BLOQUEADO BEFORE UPDATE ON LOTE_ENTRADA "
      "WHEN NEW.ID_LOTE_ENTRADA = 34001 BEGIN SELECT RAISE(ABORT, 'lote bloqueado'); END;");
  // An open transaction lets the rollback below undo the stamps that went through.
  connection_->StartTransaction();
  EXPECT_THROW(Imprime(printing::pagina_inteira::kCertificadoSanitarioZelvane),
               rtl::EDatabaseError);
  EXPECT_EQ(Carimbos()[0], "31001|C|1501");  // row 1 went through
  connection_->Rollback();
  // Each row's text from its first '|' is "||" only when both the type and the number are empty.
  for (const std::string& carimbo : Carimbos()) EXPECT_EQ(carimbo.substr(carimbo.find('|')), "||");
  // The guide stamps before any item line: nothing printed.
  Engine().ExecuteScript(
      "DROP TRIGGER NORVA_PCP.LOTE_BLOQUEADO; CREATE TRIGGER NORVA_PCP.LOTE_BLOQUEADO BEFORE "
      "UPDATE ON LOTE_ENTRADA BEGIN SELECT RAISE(ABORT, 'lote bloqueado'); END;");
  F().Q_Relatorio.First();
  F().RDprint1.Abrir();
  // Now every update fails; the guide stamps before printing any item line, so the error leaves
  // the pack empty.
  EXPECT_THROW(Imprime(printing::pagina_inteira::kGuiaTransitoZelvane), rtl::EDatabaseError);
  EXPECT_TRUE(Pack().Prints().empty());
}

// Nothing to print: the message, the silent abort, nothing printed or
// stamped; a missing column fails before the first stamp.
TEST_F(StampTest, BadInputPrintsAndStampsNothing) {
  // The same empty input is tried with the certificate and three guides.
  for (const TLayoutPaginaInteira* layout :
       {&printing::pagina_inteira::kCertificadoSanitarioZelvane, kZelvane, kPonteva, kArvel}) {
    Linhas vazio;
    vazio.quantidade = 0;
    Preenche(vazio);
    F().RDprint1.Abrir();
    // Clearing the dialog log makes the check below see only this call's message.
    ui::Driver().ClearDialogs();
    // An empty report gives false, not an exception: the message is answered OK (1) and nothing is
    // printed.
    EXPECT_FALSE(Imprime(*layout));
    EXPECT_EQ(ui::Driver().DialogLog(),
              "Error \"Error\" \"Não há produtos para imprimir!\" [OK] -> 1\n");
    EXPECT_TRUE(Pack().Prints().empty());
  }
  // Each omitted column makes the certificate raise a database error before any page is printed.
  for (const char* coluna : {"NUMERO_LACRE", "OBSERVACAO_CERTIFICADO", "DESTINO"}) {
    Linhas linhas;
    linhas.quantidade = 2;
    linhas.pedido = 3001;
    linhas.omitidas = {coluna};
    Preenche(linhas);
    F().RDprint1.Abrir();
    EXPECT_THROW(Imprime(printing::pagina_inteira::kCertificadoSanitarioZelvane),
                 rtl::EDatabaseError)
        << coluna;
    EXPECT_TRUE(Pack().Prints().empty());
  }
  // Ponteva's guide reads PLACA_VEICULO, not PLACAS.
  Linhas semPlaca;
  semPlaca.pedido = 3001;
  semPlaca.omitidas = {"PLACA_VEICULO"};
  Preenche(semPlaca);
  F().RDprint1.Abrir();
  // Without PLACA_VEICULO Ponteva's guide raises, and no batch gets a stamp.
  EXPECT_THROW(Imprime(*kPonteva), rtl::EDatabaseError);
  for (const std::string& carimbo : Carimbos()) EXPECT_EQ(carimbo.substr(carimbo.find('|')), "||");
  // Dropping PLACAS instead is harmless, since Ponteva never reads it.
  semPlaca.omitidas = {"PLACAS"};
  Preenche(semPlaca);
  F().RDprint1.Abrir();
  EXPECT_TRUE(Imprime(*kPonteva));
}

// On the 136 columns of the host window's page, exactly the texts that start
// beyond it are refused.
TEST_F(FullPageTest, RefusedOnTheHostPage) {
  // recusas lists, per case, each refused text as "line:column".
  struct Caso {
    const TLayoutPaginaInteira* layout;
    int pedido;
    std::vector<std::string> recusas;  // line:column
  };
  // With the flag at 1 the Zelvane edible final footer puts its year at 148, which is why that
  // case expects 51:148.
  Engine().Execute("UPDATE NORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1");
  F().Q_Verifica_Imprime_Dados.Close();
  F().Q_Verifica_Imprime_Dados.Open();
  const Caso casos[] = {
      {&printing::pagina_inteira::kCertificadoSanitarioZelvane, 1001, {"50:150"}},
      {&printing::pagina_inteira::kCertificadoSanitarioZelvane, 2001, {"49:150"}},
      {kZelvane, 1001, {"51:148"}},
      {kZelvane, 2001, {"50:150"}},
      {kPonteva, 1001, {"47:148"}},
      {kArvel, 2001, {"50:150"}},
      {kPontevaC, 1001, {"47:150"}},
      {kPontevaC, 2001, {"47:150"}},
      {kMorcal, 1001, {"53:150"}},
      {kArvelC, 2001, {"50:150"}},
      {kYamber, 1001, {"49:146"}},
      {kYamber, 2001, {"49:154"}},
      {kPelvora, 1001, {}},  // its own page of 155 columns
      {kPelvora, 2001, {}},
      {kBerlum, 1001, {}},
  };
  for (const Caso& caso : casos) {
    // Reset for each case because Pelvora writes its own page size to RDprint1, which would
    // otherwise carry into the next case.
    F().RDprint1.SetTamanhoQteColunas(136);
    Preenche({.pedido = caso.pedido});
    F().RDprint1.Abrir();
    ASSERT_TRUE(Imprime(*caso.layout));
    std::vector<std::string> recusas;
    // Each refusal the pack recorded is turned into "line:column" for comparison with the expected
    // list.
    for (const print::Event& recusa : Pack().Refused())
      recusas.push_back(std::to_string(recusa.line) + ":" + std::to_string(recusa.column));
    EXPECT_EQ(recusas, caso.recusas) << caso.pedido;
  }
}

}  // namespace
