// The footer-procedure walk through its eight members.
#include "printing/footer_procedure/walk.h"

#include <gtest/gtest.h>

#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "ui/driver.h"
#include "walk_fixture.h"

namespace printing_test {
namespace {

namespace pr = printing::rodape_procedimento;

// One entry per layout and variant in the page-break table. It gives where item lines start, how
// many fit on a page, and where the page's weight total and the CONTINUA... mark are printed.
struct Quebra {
  const char* nome;
  Layout layout;
  int comestivel;
  int variante;
  int primeira_linha;  // first item line
  int linhas;          // item lines per page
  int linha_peso, coluna_peso;
  int linha_continua, coluna_continua;
  // The column of the product description on each item line.
  int coluna_descricao;
};

const Quebra kQuebras[] = {
    {"Quindar certificate, edible", &pr::kCertificadoSanitarioQuindar, 1, 0, 15, 10, 25, 72, 25,
     124, 4},
    {"Quindar certificate, inedible", &pr::kCertificadoSanitarioQuindar, 0, 0, 12, 12, 25, 76, 25,
     124, 4},
    {"Quindar guide", &pr::kGuiaTransitoQuindar, 1, 0, 15, 10, 26, 77, 26, 125, 5},
    {"Dormek certificate", &pr::kCertificadoSanitarioDormek, 1, 0, 15, 22, 38, 93, 36, 135, 7},
    {"Dormek guide", &pr::kGuiaTransitoDormek, 1, 0, 15, 21, 38, 93, 36, 135, 7},
    {"Hulmor certificate", &pr::kCertificadoSanitarioHulmor, 1, 0, 14, 10, 24, 78, 25, 125, 5},
    {"Hulmor guide", &pr::kGuiaTransitoHulmor, 1, 0, 15, 9, 25, 70, 26, 125, 8},
    {"Hulmor guide, variant 7", &pr::kGuiaTransitoHulmor, 1, 7, 16, 12, 29, 70, 30, 125, 8},
    {"Quessa certificate", &pr::kCertificadoSanitarioQuessa, 1, 0, 12, 11, 24, 75, 25, 125, 7},
    {"Quessa guide", &pr::kGuiaTransitoQuessa, 1, 0, 12, 12, 24, 75, 24, 125, 13},
};

// A and A + 1 rows: one full page without a mark, then a break with the mark
// and page totals of each page's own rows.
TEST_F(PercursoTest, PageBreaksAtAAndAPlusOneRows) {
  // Each layout is printed with exactly A rows and with A + 1 rows. TearDown and SetUp run between
  // passes, so every pass gets a fresh fixture, and the driver is checked for unused queued
  // entries.
  for (const Quebra& caso : kQuebras) {
    for (int extra = 0; extra <= 1; ++extra) {
      SCOPED_TRACE(std::string(caso.nome) + (extra ? ", A + 1 rows" : ", A rows"));
      TearDown();
      SetUp();
      const int linhas = caso.linhas + extra;
      Pedido(1001, linhas, caso.comestivel);
      Abre({1001});
      // CheckBox1 is cleared because the Dormek test shows a checked box adding a production line
      // under a row, and here each row must take one line.
      Janela().CheckBox1->SetChecked(false);
      Janela().FVarianteLayout = caso.variante;
      Imprime(caso.layout);
      const auto& impressoras = Janela().Impressoras;
      ASSERT_EQ(impressoras.PageCount(), 1 + extra) << Dump();
      // Row n's description ends in n padded to two digits. With A = 10, the last row on page 1
      // reads 1001-10.
      EXPECT_EQ(Em(1, caso.primeira_linha, caso.coluna_descricao), "Produto Sanitário 1001-01");
      EXPECT_EQ(Em(1, caso.primeira_linha + caso.linhas - 1, caso.coluna_descricao),
                "Produto Sanitário 1001-" + rtl::PadLeft(std::to_string(caso.linhas), 2, U'0'));
      // Page 1's weight total covers only rows 1 to A, even when row A + 1 exists.
      EXPECT_EQ(Em(1, caso.linha_peso, caso.coluna_peso), Peso(1, caso.linhas));
      if (!extra) {
        EXPECT_EQ(impressoras.Find("CONTINUA..."), nullptr);
        continue;
      }
      EXPECT_EQ(Em(1, caso.linha_continua, caso.coluna_continua), "CONTINUA...");
      // Row A + 1 opens page 2 on the same first item line. std::to_string is enough here because
      // A + 1 is at least 10 for every entry.
      EXPECT_EQ(Em(2, caso.primeira_linha, caso.coluna_descricao),
                "Produto Sanitário 1001-" + std::to_string(linhas));
      // Page 2's total holds only its own row. For A = 10, row 11 has 11 % 3 + 1 = 3 boxes
      // weighing 11010.125, 11020.125 and 11030.125, which gives 33.060,375 padded to 15.
      EXPECT_EQ(Em(2, caso.linha_peso, caso.coluna_peso), Peso(linhas, linhas));
      EXPECT_EQ(Em(2, caso.linha_continua, caso.coluna_continua), "");
      int continuas = 0;
      // The mark is printed once in the whole document, on the page that breaks and never on the
      // last page.
      for (const auto& evento : impressoras.Prints()) continuas += evento.text == "CONTINUA...";
      EXPECT_EQ(continuas, 1);
    }
  }
}

// The Quindar certificate footer moves its quantity, degree and date columns with the edible flag.
// The SIF, transport, line-33 and city prints appear only for edible goods.
TEST_F(PercursoTest, QuindarCertificateFooterFollowsTheEdibleFlag) {
  struct Caso {
    int comestivel;
    int coluna_quantidade, coluna_graus, coluna_dia, coluna_mes, coluna_ano;
    bool so_comestivel;
  };
  for (const Caso& caso :
       {Caso{1, 92, 109, 94, 107, 130, true}, Caso{0, 96, 113, 75, 103, 121, false}}) {
    SCOPED_TRACE(caso.comestivel);
    TearDown();
    SetUp();
    Pedido(1001, 3, caso.comestivel);
    Abre({1001});
    Janela().edVias->SetText("3");
    Imprime(&pr::kCertificadoSanitarioQuindar);
    // Three rows carry 2, 3 and 1 boxes, so the quantity total is 6, printed as 6,000 padded to 9.
    EXPECT_EQ(Em(1, 25, caso.coluna_quantidade), Quantidade(1, 3));
    EXPECT_EQ(Em(1, 25, caso.coluna_graus), "0 GRAUS");
    EXPECT_EQ(Em(1, 35, caso.coluna_dia), "05");
    EXPECT_EQ(Em(1, 35, caso.coluna_mes), "Março");
    EXPECT_EQ(Em(1, 35, caso.coluna_ano), "25");
    EXPECT_EQ(Em(1, 28, 89), "Mercado São João Ltda");  // consignee of row 1
    EXPECT_EQ(Em(1, 29, 33), caso.so_comestivel ? "S.I.F. 3360" : "");
    EXPECT_EQ(Em(1, 30, 33), caso.so_comestivel ? "RODOVIARIO - FRG2C45" : "");
    EXPECT_EQ(Em(1, 33, 71), caso.so_comestivel ? "03" : "");
    EXPECT_EQ(Em(1, 35, 62), caso.so_comestivel ? rtl::PadLeft("Varmonte,", 30) : "");
    // The seal number that Abre binds to P_NUMERO_LACRE is printed whatever the edible flag is.
    EXPECT_EQ(Em(1, 31, 89), "0045871");
  }
}

// Observations, the prefix included, as long as the observation width and one
// character longer: one line, or two with the second padded.
TEST_F(PercursoTest, ObservationWidths) {
  struct Caso {
    const char* nome;
    Layout layout;
    int largura, coluna, primeira_linha;
  };
  // largura is each layout's observation width in characters and coluna is where its lines start.
  // The single row sits on primeira_linha, so the observation begins on the line below it.
  const Caso casos[] = {
      {"Quindar certificate", &pr::kCertificadoSanitarioQuindar, 132, 4, 15},
      {"Quindar guide", &pr::kGuiaTransitoQuindar, 132, 5, 15},
      {"Dormek certificate", &pr::kCertificadoSanitarioDormek, 150, 7, 15},
      {"Dormek guide", &pr::kGuiaTransitoDormek, 150, 7, 15},
      {"Hulmor certificate", &pr::kCertificadoSanitarioHulmor, 132, 5, 14},
      {"Hulmor guide", &pr::kGuiaTransitoHulmor, 128, 8, 15},
      {"Quessa certificate", &pr::kCertificadoSanitarioQuessa, 130, 7, 12},
      {"Quessa guide", &pr::kGuiaTransitoQuessa, 125, 13, 12},
  };
  for (const Caso& caso : casos) {
    for (int extra = 0; extra <= 1; ++extra) {
      SCOPED_TRACE(std::string(caso.nome) + (extra ? ", one past the width" : ", the width"));
      TearDown();
      SetUp();
      Pedido(1001, 1);
      Abre({1001});
      Janela().CheckBox1->SetChecked(false);
      // "OBS: " + the memo: the width or one character more, accented.
      std::string memo = "Não";
      // With a width of 132, the memo is "Não" plus 124 or 125 "ã". "OBS: " plus the memo is then
      // exactly 132 or 133 characters.
      memo += rtl::Repeat("ã", caso.largura - 5 - 3 + extra);
      Janela().Memo1->SetText(memo);
      Imprime(caso.layout);
      const std::string linha1 = Em(1, caso.primeira_linha + 1, caso.coluna);
      // rtl::Length is used instead of size() so that each accented character counts once against
      // the width.
      EXPECT_EQ(rtl::Length(linha1), static_cast<size_t>(caso.largura));
      EXPECT_TRUE(rtl::StartsWith(linha1, "OBS: Não")) << linha1;
      const std::string linha2 = Em(1, caso.primeira_linha + 2, caso.coluna);
      // When one character overflows, the second line holds it padded with '*' to the width.
      // Otherwise the second line is all '*' as filler.
      EXPECT_EQ(linha2,
                extra ? "ã" + std::string(caso.largura - 1, '*') : std::string(caso.largura, '*'));
    }
  }
}

TEST_F(PercursoTest, EmptyObservationAndFillerUpToTheArea) {
  Pedido(1001, 3);
  Abre({1001});
  Imprime(&pr::kCertificadoSanitarioQuindar);
  for (int linha = 18; linha <= 24; ++linha)
    EXPECT_EQ(Em(1, linha, 4), std::string(132, '*')) << linha;
  EXPECT_EQ(Em(1, 25, 4), "");
}

// The Dormek wide page: a row on line 36 with its production line on 37 ends
// the page, and "CONTINUA..." goes on the last line of that row.
TEST_F(PercursoTest, DormekProductionLineEndsThePage) {
  // Twenty-three hand-built rows. Only row 22 has a production text; the other rows hold blanks
  // there and get no production line.
  std::vector<std::vector<std::string>> linhas;
  for (int i = 1; i <= 23; ++i)
    linhas.push_back({"DESCRICAO='Item " + std::to_string(i) + "'", "PESO=" + std::to_string(i),
                      "QUANTIDADE=1", "NATUREZA_VOLUME='CAIXA'", "CONSIGNATARIO='Não Ltda'",
                      "DESTINO='Campinas - SP'", "REMETENTE='R'", "EMBARCADOR='E'",
                      std::string("PRODUCAO_VALIDADE_PRODUTO=") +
                          (i == 22 ? "'  PRODUÇÃO: 01/03/2025  '" : "'   '"),
                      "NOTAS='120'", "PONTO_EMBARQUE='P'", "MARCA='M'",
                      "ESTABELECIMENTO_ORIGEM='O'", "SIF='3360'", "MEIO_TRANSPORTE='T'",
                      "NUMERO_LACRE='L'", "CIDADE='Varmonte'"});
  Relatorio(linhas);
  Imprime(&pr::kCertificadoSanitarioDormek);
  EXPECT_EQ(Em(1, 36, 7), "Item 22");
  // With CheckBox1 left checked, the trimmed production text takes 20 characters. It is padded
  // with 130 '*' to the 150-character width.
  EXPECT_EQ(Em(1, 37, 7), "PRODUÇÃO: 01/03/2025" + std::string(130, '*'));
  EXPECT_EQ(Em(1, 37, 135), "CONTINUA...");
  EXPECT_EQ(Em(2, 15, 7), "Item 23");
  // Unchecked: no production line.
  TearDown();
  SetUp();
  Relatorio(linhas);
  Janela().CheckBox1->SetChecked(false);
  Imprime(&pr::kCertificadoSanitarioDormek);
  EXPECT_EQ(Em(1, 37, 7), "");
  EXPECT_EQ(Em(1, 36, 135), "CONTINUA...");
  EXPECT_EQ(Em(2, 16, 7), std::string(150, '*'));
}

// What the 136 columns of RDprint1 refuse in a two-page document of each
// member, and nothing else.
TEST_F(PercursoTest, RefusedPrintsOn136Columns) {
  // For every layout but Dormek, linhas is one row more than a page holds. Each case is expected
  // to print two pages.
  struct Caso {
    const char* nome;
    Layout layout;
    int linhas;
    std::vector<std::string> recusas;
  };
  const Caso casos[] = {
      {"Quindar certificate", &pr::kCertificadoSanitarioQuindar, 11, {}},
      {"Quindar guide", &pr::kGuiaTransitoQuindar, 11, {}},
      {"Dormek certificate", &pr::kCertificadoSanitarioDormek, 12, {"1:51:152", "2:51:152"}},
      {"Dormek guide", &pr::kGuiaTransitoDormek, 12, {"1:51:152", "2:51:152"}},
      {"Hulmor certificate", &pr::kCertificadoSanitarioHulmor, 11, {}},
      {"Hulmor guide", &pr::kGuiaTransitoHulmor, 10, {}},
      {"Quessa certificate", &pr::kCertificadoSanitarioQuessa, 12, {}},
      {"Quessa guide", &pr::kGuiaTransitoQuessa, 13, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TearDown();
    SetUp();
    Pedido(1001, caso.linhas);
    Abre({1001});
    Janela().AdrockDateTimeEdit3->SetValue(rtl::EncodeTime(14, 30, 0, 0));
    Janela().edVias->SetText("2");
    Imprime(caso.layout);
    EXPECT_EQ(Janela().Impressoras.PageCount(), 2);
    EXPECT_EQ(Recusas(), caso.recusas);
  }
}

// Orders 1001 and 1002 are the ones tests select. Order 1002's item carries SIF 9999, and order
// 1003's batches must stay unstamped.
class Carimbo : public PercursoTest {
 protected:
  void SetUp() override {
    PercursoTest::SetUp();
    Pedido(1001, 2);
    Pedido(1002, 1, 1, 11, "9999");  // a batch of another plant
    Pedido(1003, 1);                 // not selected
  }
  // Each batch is shown as "id:type:number". In this data, 100101001 is box 1 of product 100101,
  // which is row 1 of order 1001.
  std::vector<std::string> Lotes() {
    return Rows(
        "SELECT ID_LOTE_ENTRADA || ':' || TIPO_DOCUMENTO || ':' || NUMERO_DOCUMENTO "
        "FROM NORVA_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA");
  }
};

// Apart from the CONFIG_NORVA reads, the walk issues exactly two statements: the edible-flag query
// over the selected orders, and the block that stamps their batches. The block is logged with its
// bound values after '#'.
TEST_F(Carimbo, StatementsAndOneStamp) {
  Abre({1001, 1002});
  Imprime(&pr::kCertificadoSanitarioQuindar);
  const std::vector<std::string> esperados = {
      "SELECT /*PRG#8641*/ DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL  |   FROM "
      "NORVA_MAT.NOTA_SAIDA         NOTA, |        NORVA_VEN.ITEM_SAIDA_PRODUTO ITEM, |        "
      "NORVA_VEN.PRODUTO            PROD |  WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = "
      "ITEM.SEQUENCIAL_NOTA_SAIDA |    AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO |    "
      "AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE=0)",
      "BEGIN | FOR REG IN (SELECT LE.ID_LOTE_ENTRADA |               FROM NORVA_FIS.EMPRESA E, |  "
      "                  NORVA_VEN.PEDIDO P, |                    NORVA_VEN.ITEM_PEDIDO IP, |      "
      "              NORVA_VEN.ITEM_PEDIDO_LOTE IPL, |                    NORVA_PCP.LOTE_ENTRADA "
      "LE |              WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA |                AND "
      "P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO |                AND IP.SEQUENCIAL_ITEM_PEDIDO = "
      "IPL.SEQUENCIAL_ITEM_PEDIDO |                AND IPL.ID_ITEM_PEDIDO_LOTE = "
      "LE.ID_ITEM_PEDIDO_LOTE |                AND TO_CHAR(E.SIF) = LE.CODIGO_SIF |               "
      " AND IP.SEQUENCIAL_PEDIDO IN (select numero from norva.clausula_in where chave = 0)) |  "
      "LOOP |    UPDATE NORVA_PCP.LOTE_ENTRADA |       SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO, |    "
      "       NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO |     WHERE ID_LOTE_ENTRADA = "
      "REG.ID_LOTE_ENTRADA; |  END LOOP; | END; # TIPO_DOCUMENTO=C, NUMERO_DOCUMENTO=1501",
  };
  std::vector<std::string> walk;
  for (const std::string& texto : Statements())
    if (texto.find("CONFIG_NORVA") == std::string::npos) walk.push_back(texto);
  EXPECT_EQ(walk, esperados);
  // Product 100101 has 2 boxes and 100102 has 3, so five batches are stamped C:1501. Order 1002's
  // batches with SIF 9999 and order 1003's unselected batches stay "id::".
  EXPECT_EQ(Lotes(),
            (std::vector<std::string>{"100101001:C:1501", "100101002:C:1501", "100102001:C:1501",
                                      "100102002:C:1501", "100102003:C:1501",
                                      "100201001::", "100201002::", "100301001::", "100301002::"}));
}

TEST_F(Carimbo, DocumentTypeAndTheTaggedForLine) {
  struct Caso {
    Layout layout;
    int item;
    std::string tipo;
    bool tag;
  };
  const Caso casos[] = {
      {&pr::kGuiaTransitoQuindar, 0, "G", false},
      {&pr::kCertificadoSanitarioHulmor, 1, "C", false},
      {&pr::kCertificadoSanitarioDormek, 2, "C", true},
      {&pr::kGuiaTransitoDormek, 0, "G", false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.item);
    // The fixture is not reset between passes. Each print stamps the first batch again, and its
    // type must follow the current layout.
    Abre({1001});
    Janela().AdrockRadioGroup1->SetItemIndex(caso.item);
    Imprime(caso.layout);
    int carimbos = 0;
    for (const std::string& texto : Statements()) {
      if (!rtl::StartsWith(texto, "BEGIN")) continue;
      ++carimbos;
      EXPECT_EQ(texto.find("/*PRG# 6111*/") != std::string::npos, caso.tag);
      EXPECT_NE(texto.find("# TIPO_DOCUMENTO=" + caso.tipo + ", NUMERO_DOCUMENTO=1501"),
                std::string::npos);
    }
    EXPECT_EQ(carimbos, 1);
    EXPECT_EQ(Lotes()[0], "100101001:" + caso.tipo + ":1501");
  }
}

// Nothing to print: one dialog, the silent abort, nothing printed or stamped.
TEST_F(Carimbo, NoProductAborts) {
  // These four layouts check for products. For order 4242, which has no rows, they show the
  // message and throw rtl::EAbort before printing, stamping or the DIVERSOS check.
  for (Layout layout : {&pr::kCertificadoSanitarioQuindar, &pr::kGuiaTransitoQuindar,
                        &pr::kCertificadoSanitarioHulmor, &pr::kCertificadoSanitarioQuessa}) {
    Abre({4242});
    // Dialogs and the printer log are cleared in each pass, so the checks see only this print.
    ui::Driver().ClearDialogs();
    Janela().Impressoras.ClearLog();
    EXPECT_THROW(Imprime(layout), rtl::EAbort);
    const std::string dialogos = ui::Driver().DialogLog();
    const size_t mensagem = dialogos.find("Não há produtos para imprimir!");
    EXPECT_NE(mensagem, std::string::npos) << dialogos;
    // Searching again after the first match proves the message appears only once.
    EXPECT_EQ(dialogos.find("Não há produtos", mensagem + 1), std::string::npos) << dialogos;
    EXPECT_TRUE(Janela().Impressoras.Prints().empty());
    EXPECT_FALSE(Janela().FDiversosVerificado);
    for (const std::string& texto : Statements()) EXPECT_FALSE(rtl::StartsWith(texto, "BEGIN"));
  }
  // A layout without the check prints an empty document.
  Abre({4242});
  // The Dormek certificate has no such check and prints a footer with a weight of 0,000. Its stamp
  // selects order 4242, so the first batch stays empty.
  Imprime(&pr::kCertificadoSanitarioDormek);
  EXPECT_EQ(Em(1, 38, 93), rtl::PadLeft("0,000", 15));
  EXPECT_EQ(Lotes()[0], "100101001::");
}

TEST_F(PercursoTest, ADatabaseErrorEndsTheWalkWithThePagesPrinted) {
  // No NATUREZA_VOLUME: the first item line stops after its weight.
  Relatorio({{"DESCRICAO='Item'", "PESO=1", "QUANTIDADE=1", "CONSIGNATARIO='C'", "DESTINO='D'",
              "REMETENTE='R'", "EMBARCADOR='E'"}});
  // The missing-column error propagates out of ImprimeDocumento. The description and weight
  // printed before it stay on page 1.
  try {
    Imprime(&pr::kGuiaTransitoQuessa);
    ADD_FAILURE() << "no error";
  } catch (const rtl::Exception& e) {
    EXPECT_NE(e.Message().find("NATUREZA_VOLUME"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(Em(1, 12, 13), "Item");
  EXPECT_EQ(Em(1, 12, 75), "          1,000");
}

TEST_F(PercursoTest, PartyValuesAndDiversos) {
  Pedido(1001, 2);
  Pedido(1002, 1, 1, 11);
  Abre({1001, 1002});
  // The billing method is set after Abre. Abre therefore still filled the DIVERSOS references from
  // the first row as under METODO_A.
  database::fixtures::SetBillingMethod(Engine(), "METODO_C");
  // Quessa: the certificate stores and prints the edited consignee cut to 34.
  const std::string longo = "Consignatário Sanitário de Nome Muito Longo Ltda";
  Janela().edit_consignatario->SetText(longo);
  Imprime(&pr::kCertificadoSanitarioQuessa);
  // rtl::Copy is 1-based, so Copy(longo, 1, 34) is the first 34 characters of the text.
  EXPECT_EQ(Janela().FConsignatarioPrimeiraLinha, rtl::Copy(longo, 1, 34));
  EXPECT_EQ(Em(1, 27, 89), rtl::Copy(longo, 1, 34));
  // The guide stores it whole and prints it cut.
  TearDown();
  SetUp();
  Pedido(1001, 2);
  Abre({1001});
  Janela().edit_consignatario->SetText(longo);
  Imprime(&pr::kGuiaTransitoQuessa);
  EXPECT_EQ(Janela().FConsignatarioPrimeiraLinha, longo);
  EXPECT_EQ(Em(1, 26, 104), rtl::Copy(longo, 1, 34));
  // Hulmor base guide: the transport line carries the shipper taken at the start; the
  // shipper line falls back to the current row.
  TearDown();
  SetUp();
  Pedido(1001, 2);
  Abre({1001});
  Janela().edit_embarcador->SetText("Embarcador Digitado");
  Janela().edit_consignatario->SetText("   ");
  Imprime(&pr::kGuiaTransitoHulmor);
  EXPECT_EQ(Em(1, 30, 30), "RODOVIARIO");
  EXPECT_EQ(Em(1, 30, 55), "Embarcador Digitado");
  EXPECT_EQ(Em(1, 29, 95), "Frigorífico Sanitário Ltda");
  EXPECT_EQ(Em(1, 28, 97), "   ") << "blanks in the edit are printed";
  EXPECT_EQ(Janela().FConsignatarioPrimeiraLinha, "Mercado São João Ltda");
}

TEST_F(PercursoTest, DiversosUnderMetodoC) {
  database::fixtures::SetBillingMethod(Engine(), "METODO_C");
  Pedido(1001, 1);
  Pedido(1002, 1, 1, 11);
  Abre({1001, 1002});
  Imprime(&pr::kGuiaTransitoQuindar);
  EXPECT_TRUE(Janela().FImprimeDiversos);
  EXPECT_EQ(Em(1, 29, 90), "DIVERSOS");
  EXPECT_EQ(Em(1, 31, 90), "DIVERSOS");
}

struct Documento {
  const char* nome;
  Layout layout;
};

// One reviewed page dump per document: two orders, two pages, an
// observation, transfer edits off, copies and a seal time.
TEST_F(PercursoTest, GoldenDumps) {
  // Each document gets two orders of 8 and 4 rows on a 56-line, 160-column page, with a two-line
  // memo, three copies and a seal time.
  const Documento documentos[] = {
      {"quindar_certificate", &pr::kCertificadoSanitarioQuindar},
      {"quindar_guide", &pr::kGuiaTransitoQuindar},
      {"dormek_certificate", &pr::kCertificadoSanitarioDormek},
      {"dormek_guide", &pr::kGuiaTransitoDormek},
      {"hulmor_certificate", &pr::kCertificadoSanitarioHulmor},
      {"hulmor_guide", &pr::kGuiaTransitoHulmor},
      {"quessa_certificate", &pr::kCertificadoSanitarioQuessa},
      {"quessa_guide", &pr::kGuiaTransitoQuessa},
  };
  for (const Documento& documento : documentos) {
    SCOPED_TRACE(documento.nome);
    TearDown();
    SetUp();
    Pedido(1001, 8);
    Pedido(1002, 4, 1, 11);
    Abre({1001, 1002});
    Janela().RDprint1.SetTamanhoQteLinhas(56);
    Janela().RDprint1.SetTamanhoQteColunas(160);
    Janela().Memo1->SetText("Manter refrigerado entre 0 °C e 4 °C.\r\nNão empilhar.");
    Janela().edVias->SetText("3");
    Janela().AdrockDateTimeEdit3->SetValue(rtl::EncodeTime(14, 30, 0, 0));
    Imprime(documento.layout);
    // Golden compares the whole page dump, so any moved print in any of the eight documents fails
    // here. NORVA_UPDATE_GOLDEN=1 rewrites the file instead.
    Golden(documento.nome);
  }
}

}  // namespace
}  // namespace printing_test
