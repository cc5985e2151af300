// The walk on the Zelvane certificate: pages, rows, filler and observation
// lines, footers, stamps, statements and the faults the walk mends.
#include <gtest/gtest.h>

#include <algorithm>

#include "printing/full_page/full_page_test_support.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/text.h"
#include "ui/driver.h"

namespace {

using full_page_test::FullPageTest;
using full_page_test::Linhas;
using full_page_test::Texto;
using printing::pagina_inteira::kCertificadoSanitarioZelvane;

struct CasoWalk {
  const char* nome;
  bool comestivel;
  int linhas;
  size_t observacao;
  std::vector<std::string> paginas;  // the item area of each page
};

class WalkTable : public FullPageTest, public ::testing::WithParamInterface<CasoWalk> {};

TEST_P(WalkTable, PagesCarryRowsFillerAndObservation) {
  const CasoWalk& caso = GetParam();
  Linhas linhas;
  linhas.quantidade = caso.linhas;
  linhas.pedido = caso.comestivel ? 1001 : 2001;
  linhas.observacao = Texto(caso.observacao);
  Preenche(linhas);
  ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvane));
  const printing::pagina_inteira::TGeometria& g = caso.comestivel
                                                      ? kCertificadoSanitarioZelvane.Comestivel
                                                      : kCertificadoSanitarioZelvane.NaoComestivel;
  ASSERT_EQ(Pack().PageCount(), static_cast<int>(caso.paginas.size()));
  for (size_t p = 0; p < caso.paginas.size(); ++p)
    EXPECT_EQ(Forma(static_cast<int>(p) + 1, g), caso.paginas[p]) << "page " << p + 1;
  EXPECT_TRUE(Pack().Refused().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Zelvane, WalkTable,
    ::testing::Values(
        CasoWalk{"a_page_of_rows", true, 18, 0, {"16-33:R1-18"}},
        CasoWalk{"one_row_past_a_page", true, 19, 0, {"16-33:R1-18", "16:R19 17-33:x"}},
        CasoWalk{"rows_over_three_pages",
                 true,
                 40,
                 0,
                 {"16-33:R1-18", "16-33:R19-36", "16-19:R37-40 20-33:x"}},
        CasoWalk{"two_observation_lines_under_rows_and_filler",
                 true,
                 15,
                 200,
                 {"16-30:R1-15 31:x 32-33:O"}},
        CasoWalk{"two_observation_lines_under_a_full_area", true, 16, 200, {"16-31:R1-16 32-33:O"}},
        CasoWalk{"two_observation_lines_and_one_row_past",
                 true,
                 17,
                 200,
                 {"16-31:R1-16 32-33:O", "16:R17 17-31:x 32-33:O"}},
        CasoWalk{"two_observation_lines_and_rows_over_three_pages",
                 true,
                 34,
                 200,
                 {"16-31:R1-16 32-33:O", "16-33:R17-34", "16-31:x 32-33:O"}},
        CasoWalk{"inedible_three_observation_lines_under_a_full_area",
                 false,
                 11,
                 300,
                 {"19-29:R1-11 30-32:O"}},
        CasoWalk{"inedible_three_observation_lines_and_one_row_past",
                 false,
                 12,
                 300,
                 {"19-29:R1-11 30-32:O", "19:R12 20-29:x 30-32:O"}},
        CasoWalk{"obs1", true, 3, 1, {"16-18:R1-3 19-32:x 33:O"}},
        CasoWalk{"obs120", true, 3, 120, {"16-18:R1-3 19-32:x 33:O"}},
        CasoWalk{"obs121", true, 3, 121, {"16-18:R1-3 19-31:x 32-33:O"}},
        CasoWalk{"obs960", true, 3, 960, {"16-18:R1-3 19-25:x 26-33:O"}},
        CasoWalk{"obs960_10", true, 10, 960, {"16-25:R1-10 26-33:O"}},
        // Beyond eight bands: eight lines a page, the rest on overflow pages.
        CasoWalk{"obs961", true, 3, 961, {"16-18:R1-3 19-25:x 26-33:O", "16-25:x 26:O 27-33:-"}},
        CasoWalk{"obs961_10", true, 10, 961, {"16-25:R1-10 26-33:O", "16-25:x 26:O 27-33:-"}},
        CasoWalk{"obs2000_12",
                 true,
                 12,
                 2000,
                 {"16-25:R1-10 26-33:O", "16-17:R11-12 18-25:x 26-33:O", "16-25:x 26-33:O",
                  "16-25:x 26:O 27-33:-"}}),
    [](const ::testing::TestParamInfo<CasoWalk>& info) { return std::string(info.param.nome); });

// The observation lines: as many characters each as the observation width
// (120 on the Zelvane certificate), trimmed, line breaks as blanks; the text
// loses that many characters per line whatever the trim dropped.
TEST_F(FullPageTest, ObservationLinesAreCutByCharacters) {
  Linhas linhas;
  linhas.quantidade = 1;
  linhas.observacao = Texto(119) + " Sanitário";  // 129 characters, blank at 120
  F().Memo1->SetText("Não\r\nSanitário");
  Preenche(linhas);
  ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvane));
  const std::string inteiro = "Não\r\nSanitário " + Texto(119) + " Sanitário";
  ASSERT_EQ(rtl::Length(inteiro), 144u);
  EXPECT_EQ(Em(1, 32, 8), rtl::ReplaceAll(rtl::Trim(rtl::Left(inteiro, 120)), "\r\n", "  "));
  EXPECT_EQ(Em(1, 33, 8), rtl::Trim(rtl::Substr(inteiro, 120)));
  EXPECT_EQ(Em(1, 31, 8), std::string(120, 'x'));
}

// Per page: the footer shows that page's totals and the row fields of the row
// that opens the next page; the last one those of the last row.
TEST_F(FullPageTest, FootersCarryPageTotalsAndTheRowThatOpensTheNextPage) {
  Linhas linhas;
  linhas.quantidade = 19;
  Preenche(linhas);
  ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvane));
  ASSERT_EQ(Pack().PageCount(), 2);
  // Rows 1 to 18: 171 boxes, 171000 + 18 x 0.125 kg.
  EXPECT_EQ(Em(1, 35, 80), "    171.002,250");
  EXPECT_EQ(Em(1, 35, 103), "    171,00");
  EXPECT_EQ(Em(1, 43, 106), "Destino 19");
  EXPECT_EQ(Em(1, 45, 106), "L19");
  EXPECT_EQ(Em(2, 35, 80), "     19.000,125");
  EXPECT_EQ(Em(2, 35, 103), "     19,00");
  EXPECT_EQ(Em(2, 43, 106), "Destino 19");
  // An overflow page's footer has totals 0.
  Preenche({.quantidade = 34, .observacao = Texto(200)});
  F().RDprint1.Abrir();
  ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvane));
  ASSERT_EQ(Pack().PageCount(), 3);
  EXPECT_EQ(Em(3, 35, 80), "          0,000");
  EXPECT_EQ(Em(3, 35, 103), "      0,00");
  EXPECT_EQ(Em(2, 45, 106), "L34");
}

// The footer's sources, each with the edits the user may fill.
TEST_F(FullPageTest, FooterSources) {
  Preenche({});
  ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvane));
  EXPECT_EQ(Em(1, 35, 30), "120 a 121");
  EXPECT_EQ(Em(1, 35, 60), "0");
  EXPECT_EQ(Em(1, 35, 122), "<nada>");  // edGrau1 "0"
  EXPECT_EQ(Em(1, 37, 37), "Varmonte - SP");
  EXPECT_EQ(Em(1, 37, 106), "Frigorífico Remetente");
  EXPECT_EQ(Em(1, 39, 37), "SANITÁRIO");
  EXPECT_EQ(Em(1, 39, 106), "Mercado São João Ltda");
  EXPECT_EQ(Em(1, 41, 49), "S.I.F. 3360");
  EXPECT_EQ(Em(1, 41, 106), "Frigorífico Embarcador");
  EXPECT_EQ(Em(1, 43, 36), "ROD: FRG2C45/FRG7J12");
  EXPECT_EQ(Em(1, 43, 106), "Destino 1");
  EXPECT_EQ(Em(1, 45, 49), "<nada>");  // no seal time
  EXPECT_EQ(Em(1, 45, 106), "L1");
  EXPECT_EQ(Em(1, 47, 99), "03");
  EXPECT_EQ(Em(1, 50, 64), rtl::Repeat(" ", 22) + "Varmonte");
  // DATA_EMISSAO of row 1: 7 March 2024.
  EXPECT_EQ(Em(1, 50, 101), "07");
  EXPECT_EQ(Em(1, 50, 115), "Março");
  EXPECT_EQ(Em(1, 50, 150), "2024");

  F().edit_notas->SetText("999");
  F().edGrau1->SetText("-18");
  F().edit_consignatario->SetText("   ");  // the start takes the row, the footer the blanks
  F().edit_destino->SetText("Porto Não Alegre");
  F().FImprimeDiversos = true;
  F().FDiversosVerificado = true;
  F().AdrockDateTimeEdit3->SetValue(rtl::EncodeTime(14, 30, 0, 0));
  F().edVias->SetText("0");
  F().edit_data_emissao->SetValue(rtl::EncodeDate(2025, 12, 24));
  F().edit_embarcador->SetText("Embarcador Digitado");
  Preenche({});
  F().RDprint1.Abrir();
  ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvane));
  EXPECT_EQ(Em(1, 35, 30), "999");
  EXPECT_EQ(Em(1, 35, 122), "-18 GRAUS");
  EXPECT_EQ(Em(1, 39, 106), "   ");
  EXPECT_EQ(Em(1, 41, 106), "Embarcador Digitado");
  EXPECT_EQ(Em(1, 43, 106), "Porto Não Alegre");
  EXPECT_EQ(Em(1, 45, 49), "14:30:00");
  EXPECT_EQ(Em(1, 47, 99), "<nada>");
  EXPECT_EQ(Em(1, 50, 101), "24");
  EXPECT_EQ(Em(1, 50, 115), "Dezembro");
  EXPECT_EQ(Em(1, 50, 150), "2025");

  // DIVERSOS without edits; the transfer edits win even when empty.
  F().edit_consignatario->SetText("");
  F().edit_destino->SetText("");
  F().CheckBox2->SetChecked(true);
  F().edtMarca->SetText("Marca Transferência");
  F().RDprint1.Abrir();
  ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvane));
  EXPECT_EQ(Em(1, 39, 106), "DIVERSOS");
  EXPECT_EQ(Em(1, 43, 106), "DIVERSOS");
  EXPECT_EQ(Em(1, 39, 37), "Marca Transferência");
  EXPECT_EQ(Em(1, 37, 37), "");
  EXPECT_EQ(Em(1, 37, 106), "");
  EXPECT_EQ(Em(1, 41, 49), "");
  EXPECT_EQ(Em(1, 41, 106), "");
}

// The origin's fallbacks: ESTABELECIMENTO_ORIGEM, then "SIF - " and EdtSIF
// (tested trimmed, printed as typed), then "SIF - " and the row's SIF.
TEST_F(FullPageTest, OriginFallsBackToTheSifEditThenTheRow) {
  struct Caso {
    const char* edtSif;
    const char* esperado;
  };
  for (const Caso& caso : {Caso{" 4410 ", "SIF -  4410 "}, Caso{"  ", "SIF - 3360"}}) {
    Preenche({});
    SemEstabelecimentoOrigem();
    F().EdtSIF->SetText(caso.edtSif);
    F().RDprint1.Abrir();
    ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvane));
    EXPECT_EQ(Em(1, 41, 49), caso.esperado);
  }
}

// Ruling: row 1's consignee and destination are the references of the
// DIVERSOS decision under 'METODO_C', so two orders to one client are not
// DIVERSOS; two clients are.
TEST_F(FullPageTest, DiversosComparesTheSecondRowWithTheFirstUnderMetodoC) {
  database::fixtures::SetBillingMethod(Engine(), "METODO_C");
  F().FQuantidadePedidos = 2;
  F().FConsignatarioPrimeiraLinha = "de um documento anterior";
  Linhas linhas;
  linhas.quantidade = 2;
  Preenche(linhas);
  F().Q_Relatorio.Close();
  F().Q_Relatorio.SQL().SetText(
      rtl::ReplaceAll(F().Q_Relatorio.SQL().Text(), "'Destino ' || NUMERO", "'Campinas - SP'"));
  F().Q_Relatorio.Open();
  ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvane));
  EXPECT_FALSE(F().FImprimeDiversos);
  EXPECT_TRUE(F().FDiversosVerificado);
  EXPECT_EQ(F().FConsignatarioInicial, "Mercado São João Ltda");
  EXPECT_EQ(Em(1, 43, 106), "Campinas - SP");

  // Two clients in two towns.
  F().FDiversosVerificado = false;
  Preenche(linhas);
  F().Q_Relatorio.Close();
  F().Q_Relatorio.SQL().SetText(
      rtl::ReplaceAll(F().Q_Relatorio.SQL().Text(), "'Mercado São João Ltda'",
                      "DECODE(NUMERO, 1, 'Mercado São João Ltda', 'Açougue Boa Esperança Ltda')"));
  F().Q_Relatorio.Open();
  F().RDprint1.Abrir();
  ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvane));
  EXPECT_TRUE(F().FImprimeDiversos);
  EXPECT_EQ(Em(1, 39, 106), "DIVERSOS");
  EXPECT_EQ(Em(1, 43, 106), "DIVERSOS");

  // A decision already taken stands: the walk never clears it.
  F().FImprimeDiversos = true;
  F().FDiversosVerificado = true;
  Preenche({});
  F().RDprint1.Abrir();
  ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvane));
  EXPECT_TRUE(F().FImprimeDiversos);
  EXPECT_EQ(Em(1, 39, 106), "DIVERSOS");
}

// The statements, byte for byte, through the connection's log: the edible
// check, then one stamp block per row.
TEST_F(FullPageTest, StatementsAsTheLayoutSendsThem) {
  Preenche({.quantidade = 2});
  ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvane));
  const auto& log = connection_->StatementLog();
  std::vector<const db::TStatementLogEntry*> proprias;
  for (const db::TStatementLogEntry& entry : log)
    if (rtl::StartsWith(entry.text, "SELECT DISTINCT") || rtl::StartsWith(entry.text, "BEGIN"))
      proprias.push_back(&entry);
  ASSERT_EQ(proprias.size(), 3u);
  EXPECT_EQ(proprias[0]->text,
            "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL \r\n"
            "  FROM NORVA_MAT.NOTA_SAIDA NOTA \r\n"
            "     , NORVA_VEN.ITEM_SAIDA_PRODUTO ITEM \r\n"
            "     , NORVA_VEN.PRODUTO PROD\r\n"
            " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA\r\n"
            "   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO \r\n"
            "   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO\r\n");
  EXPECT_EQ(proprias[0]->params.Text(), "SEQUENCIAL_PEDIDO=1001\r\n");
  const std::string bloco =
      "BEGIN\r\n"
      "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA\r\n"
      "              FROM NORVA_FIS.EMPRESA E,\r\n"
      "                   NORVA_VEN.PEDIDO P,\r\n"
      "                   NORVA_VEN.ITEM_PEDIDO IP,\r\n"
      "                   NORVA_VEN.ITEM_PEDIDO_LOTE IPL,\r\n"
      "                   NORVA_PCP.LOTE_ENTRADA LE\r\n"
      "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\r\n"
      "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\r\n"
      "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\r\n"
      "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE\r\n"
      "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF\r\n"
      "               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\r\n"
      "               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)\r\n"
      " LOOP\r\n"
      "   UPDATE NORVA_PCP.LOTE_ENTRADA\r\n"
      "      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,\r\n"
      "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO\r\n"
      "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;\r\n"
      " END LOOP;\r\n"
      "END;\r\n";
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(proprias[i]->text, bloco);
    // The log lists the binds in the order the engine's statement names them.
    std::vector<std::string> binds;
    for (int p = 0; p < proprias[i]->params.Count(); ++p) binds.push_back(proprias[i]->params[p]);
    std::sort(binds.begin(), binds.end());
    EXPECT_EQ(binds, (std::vector<std::string>{"NUMERO_DOCUMENTO=1501", "SEQUENCIAL_PEDIDO=1001",
                                               "SEQUENCIAL_PRODUTO=1", "TIPO_DOCUMENTO=C"}));
  }
}

}  // namespace
