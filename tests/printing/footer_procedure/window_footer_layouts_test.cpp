// The documents whose footers are the certificate window's footer routines
// (Mirsal, Wendal, Arvel) and the Brisca guide.
#include <gtest/gtest.h>

#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "walk_fixture.h"

namespace printing_test {
namespace {

namespace pr = printing::rodape_procedimento;

// Fixture for the window-footer documents, which always use order 1001 and differ mainly by
// billing method and memo.
class GuiasJanelaTest : public PercursoTest {
 protected:
  void MetodoC(bool sim) {
    database::fixtures::SetBillingMethod(Engine(), sim ? "METODO_C" : "METODO_A");
  }
  // Rows first..last of order 1001 (as Pedido(1001, n) makes them).
  static std::string Produto(int linha) {
    return "Produto Sanitário 1001-" + rtl::PadLeft(std::to_string(linha), 2, U'0');
  }
  // Unlike PercursoTest::Quantidade, this total has two decimals. Rows 1 to 10 carry 2, 3, 1, 2,
  // 3, 1, 2, 3, 1 and 2 boxes, which gives 20,00.
  static std::string QuantidadeDe(int primeira, int ultima, int largura) {
    double quantidade = 0;
    for (int i = primeira; i <= ultima; ++i) quantidade += i % 3 + 1;
    return rtl::PadLeft(rtl::FormatFloat(",0.00", quantidade), static_cast<size_t>(largura));
  }
  // Returns the whole line as composed from all its prints, leading blanks included. Em only
  // returns the text printed at one column.
  std::string Linha(int pagina, int linha) {
    return Janela().Impressoras.ComposedLine(pagina, linha);
  }
  // Memo1 is set after Abre, and an empty memo prints no observation.
  void Documento(int linhas, const std::string& memo = "") {
    Pedido(1001, linhas);
    Abre({1001});
    Janela().Memo1->SetText(memo);
  }
  // TearDown checks that the driver queues were used, and SetUp rebuilds the data, so each case
  // starts fresh.
  void Reinicia() {
    TearDown();
    SetUp();
  }
};

// The filler lines: 89 '*' on the Mirsal certificate and 73 on the guides.
const std::string kEstrelas89(89, '*');
const std::string kEstrelas73(73, '*');

TEST_F(GuiasJanelaTest, MirsalCertificatePagesAndMarks) {
  // Under 'METODO_C' the columns move 10 to the left.
  MetodoC(true);
  Documento(10);
  Imprime(&pr::kCertificadoSanitarioMirsal);
  EXPECT_EQ(Janela().Impressoras.PageCount(), 1);
  EXPECT_EQ(Em(1, 12, 10), Produto(1));
  EXPECT_EQ(Em(1, 21, 10), Produto(10));
  EXPECT_EQ(Em(1, 21, 130), "FINALIZADO   ");
  EXPECT_EQ(Janela().Impressoras.Find(kEstrelas89), nullptr) << "no room for the filler";
  EXPECT_EQ(Em(1, 22, 88), Peso(1, 10));
  EXPECT_EQ(Em(1, 22, 107), QuantidadeDe(1, 10, 12));
  // Data off: the year at 150.
  EXPECT_EQ(Recusas(), std::vector<std::string>{"1:33:150"});

  Reinicia();
  MetodoC(true);
  // Eleven rows put CONTINUA... on row 10 and move row 11 to page 2, where it is followed by
  // FINALIZADO and filler. Each page totals only its own rows.
  Documento(11);
  Imprime(&pr::kCertificadoSanitarioMirsal);
  EXPECT_EQ(Janela().Impressoras.PageCount(), 2);
  EXPECT_EQ(Em(1, 21, 130), "CONTINUA...");
  EXPECT_EQ(Em(1, 22, 88), Peso(1, 10));
  EXPECT_EQ(Em(2, 12, 10), Produto(11));
  EXPECT_EQ(Em(2, 12, 130), "FINALIZADO   ");
  EXPECT_EQ(Em(2, 13, 5), kEstrelas89);
  EXPECT_EQ(Em(2, 22, 88), Peso(11, 11));

  // Outside 'METODO_C' the kind of volume (137) and the marks (140) lie
  // beyond the 136 columns; the footer prints the host's totals.
  Reinicia();
  Documento(11);
  // Outside METODO_C, both footers print the host's FTotalPeso instead of page sums: 4321.5
  // formatted as 4.321,500.
  Janela().FTotalPeso = 4321.5;
  Imprime(&pr::kCertificadoSanitarioMirsal);
  std::vector<std::string> recusas;
  // Every item line on page 1 has its column-137 print refused, and the last row also its
  // column-140 print. Row 11 on page 2 has both refused.
  for (int linha = 12; linha <= 21; ++linha)
    recusas.push_back("1:" + std::to_string(linha) + ":137");
  recusas.push_back("1:21:140");
  recusas.push_back("2:12:137");
  recusas.push_back("2:12:140");
  EXPECT_EQ(Recusas(), recusas);
  EXPECT_EQ(Em(2, 12, 20), Produto(11));
  EXPECT_EQ(Em(2, 13, 15), kEstrelas89);
  EXPECT_EQ(Em(1, 23, 77), rtl::PadLeft("4.321,500", 15));
  EXPECT_EQ(Em(2, 23, 77), rtl::PadLeft("4.321,500", 15));

  Reinicia();
  Documento(3);
  Imprime(&pr::kCertificadoSanitarioMirsal);
  EXPECT_EQ(Em(1, 14, 20), Produto(3));
  EXPECT_EQ(Janela().Impressoras.Find("FINALIZADO"), nullptr);
  EXPECT_EQ(Em(1, 15, 15), kEstrelas89);
  EXPECT_EQ(Em(1, 16, 15), "");
}

// The memo in pieces of 126: a piece whenever the trimmed text reaches into
// it, at most three.
TEST_F(GuiasJanelaTest, MirsalCertificateObservationPieces) {
  // The sizes sit on both sides of each 126-character boundary. Pieces are (size + 125) / 126
  // capped at 3, so 252 gives 2, 253 gives 3, and 379 still gives 3.
  for (int tamanho : {1, 126, 127, 252, 253, 378, 379}) {
    SCOPED_TRACE(tamanho);
    Reinicia();
    MetodoC(true);
    std::string memo;
    // Every tenth character is 'x' and the others cycle a to i. A piece cut at the wrong place
    // then shows in the compared substring.
    for (int i = 0; i < tamanho; ++i) memo += i % 10 == 9 ? 'x' : 'a' + i % 9;
    Documento(3, memo);
    Imprime(&pr::kCertificadoSanitarioMirsal);
    EXPECT_EQ(Em(1, 15, 5), kEstrelas89);
    const int pedacos = std::min(3, (tamanho + 125) / 126);
    for (int i = 0; i < pedacos; ++i)
      EXPECT_EQ(Em(1, 16 + i, 5), memo.substr(static_cast<size_t>(126 * i), 126)) << i;
    EXPECT_EQ(Em(1, 16 + pedacos, 5), "");
  }
  // A line break prints as a blank; leading blanks of a piece are trimmed.
  Reinicia();
  MetodoC(true);
  // CR LF become two blanks and the three leading blanks are trimmed, which gives "Não  empilhar".
  Documento(3, "   Não\r\nempilhar");
  Imprime(&pr::kCertificadoSanitarioMirsal);
  EXPECT_EQ(Em(1, 16, 5), "Não  empilhar");
}

TEST_F(GuiasJanelaTest, MirsalGuideObservationOnANewPage) {
  MetodoC(true);
  Documento(9, "Primeira\r\nSegunda");
  // A blank consignee edit makes the first-line consignee fall back to the row's client name.
  Janela().edit_consignatario->SetText("   ");
  Imprime(&pr::kGuiaTransitoMirsal);
  EXPECT_EQ(Janela().Impressoras.PageCount(), 2);
  EXPECT_EQ(Em(1, 13, 10), Produto(1));
  EXPECT_EQ(Em(1, 21, 10), Produto(9));
  EXPECT_EQ(Em(1, 23, 71), Peso(1, 9));
  EXPECT_EQ(Linha(2, 13), "     OBS : Primeira");
  EXPECT_EQ(Linha(2, 14), "           Segunda");
  EXPECT_EQ(Janela().Impressoras.Find(kEstrelas73), nullptr);
  EXPECT_EQ(Em(2, 23, 71), Peso(1, 0));
  EXPECT_EQ(Janela().FConsignatarioPrimeiraLinha, "Mercado São João Ltda");
  EXPECT_EQ(Janela().Impressoras.Find("CONTINUA"), nullptr);
  EXPECT_TRUE(Recusas().empty());
  // A typed consignee is kept as typed.
  Reinicia();
  Documento(1);
  // A consignee with text is stored with its surrounding blanks, unlike the Arvel guide, which
  // trims it.
  Janela().edit_consignatario->SetText(" Açougue Novo ");
  Imprime(&pr::kGuiaTransitoMirsal);
  EXPECT_EQ(Janela().FConsignatarioPrimeiraLinha, " Açougue Novo ");
}

TEST_F(GuiasJanelaTest, WendalGuidePagesFillerAndMemo) {
  const struct {
    int linhas;
    const char* memo;
    int paginas;
    std::vector<std::tuple<int, int, int, std::string>> marcas;
  } casos[] = {
      {12, "", 1, {{1, 22, 10, Produto(12)}, {1, 23, 71, Peso(1, 12)}}},
      {13,
       "",
       2,
       {{1, 23, 71, Peso(1, 12)},
        {1, 23, 92, QuantidadeDe(1, 12, 9)},
        {2, 11, 10, Produto(13)},
        {2, 12, 8, kEstrelas73},
        {2, 23, 71, Peso(13, 13)}}},
      {5,
       "Manter refrigerado\r\nNão empilhar",
       1,
       {{1, 15, 10, Produto(5)},
        {1, 16, 8, kEstrelas73},
        {1, 17, 6, "      Manter refrigerado"},
        {1, 18, 6, "      Não empilhar"},
        {1, 23, 71, Peso(1, 5)}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.linhas);
    Reinicia();
    // Under 'METODO_C' the footer prints the page sums.
    MetodoC(true);
    Documento(caso.linhas, caso.memo);
    Imprime(&pr::kGuiaTransitoWendal);
    EXPECT_EQ(Janela().Impressoras.PageCount(), caso.paginas);
    for (const auto& [pagina, linha, coluna, texto] : caso.marcas)
      EXPECT_EQ(Em(pagina, linha, coluna), texto) << pagina << ":" << linha << ":" << coluna;
    if (caso.linhas == 12) {
      EXPECT_EQ(Janela().Impressoras.Find(kEstrelas73), nullptr);
    }
  }
  // The five-row case is still printed here. Its composed line shows "OBS :" laid over the six
  // leading blanks of the first memo line.
  EXPECT_EQ(Linha(1, 17), "     OBS : Manter refrigerado");
}

// Under 'METODO_C', where the footers print the window's page sums, a page
// that holds only memo lines shows totals of 0.
TEST_F(GuiasJanelaTest, APageWithoutRowsHasTotalsOfZero) {
  // Twelve rows fill page 1, so the memo alone opens page 2. That page's weight and quantity sums
  // are both zero.
  MetodoC(true);
  Documento(12, "Manter refrigerado");
  Imprime(&pr::kGuiaTransitoWendal);
  ASSERT_EQ(Janela().Impressoras.PageCount(), 2);
  EXPECT_EQ(Em(1, 23, 71), Peso(1, 12));
  EXPECT_EQ(Em(2, 11, 6), "      Manter refrigerado");
  EXPECT_EQ(Em(2, 23, 71), rtl::PadLeft("0,000", 15));
  EXPECT_EQ(Em(2, 23, 92), rtl::PadLeft("0,00", 9));
  // The Brisca guide's own totals, under 'METODO_C' from the window.
  Reinicia();
  MetodoC(true);
  Documento(12, "Manter refrigerado");
  Imprime(&pr::kGuiaTransitoWendalBrisca);
  EXPECT_EQ(Em(1, 24, 68), Peso(1, 12));
  EXPECT_EQ(Em(2, 24, 68), rtl::PadLeft("0,000", 15));
}

// IMPRIME_DADOS_CERTIFICADO 1 and SOMA_FRETE_NOTA 0: every footer of the
// document is the certificate-data footer.
TEST_F(GuiasJanelaTest, CompanyPrintingCertificateDataGetsTheDataFooter) {
  for (Layout layout : {&pr::kGuiaTransitoWendal, &pr::kGuiaTransitoMirsal}) {
    Reinicia();
    Engine().Execute(
        "INSERT INTO NORVA_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_DADOS_CERTIFICADO, "
        "SOMA_FRETE_NOTA) VALUES (1, 1, 0)");
    Documento(13);
    Janela().FTotalPeso = 4321.5;
    Imprime(layout);
    ASSERT_EQ(Janela().Impressoras.PageCount(), 2);
    for (int pagina : {1, 2}) {
      EXPECT_EQ(Em(pagina, 22, 71), rtl::PadLeft("4.321,500", 15)) << pagina;
      EXPECT_EQ(Em(pagina, 26, 31), "MIRSAL");
      EXPECT_EQ(Em(pagina, 23, 71), "");
    }
  }
}

TEST_F(GuiasJanelaTest, BriscaFooter) {
  MetodoC(true);
  Documento(2);
  Janela().edit_remetente->SetText("   ");
  Janela().edVias->SetText("0");
  Janela().Q_SIF.SQL().SetText("SELECT '1234' SIF FROM DUAL UNION ALL SELECT '5678' FROM DUAL");
  Imprime(&pr::kGuiaTransitoWendalBrisca);
  EXPECT_EQ(Em(1, 11, 2), Produto(1));
  EXPECT_EQ(Em(1, 13, 2), std::string(76, '*'));
  EXPECT_EQ(Em(1, 24, 68), Peso(1, 2));
  EXPECT_EQ(Em(1, 24, 91), QuantidadeDe(1, 2, 9));
  EXPECT_EQ(Em(1, 26, 84), "Frigorífico Sanitário Ltda");
  EXPECT_EQ(Em(1, 28, 47), ",1234");
  EXPECT_EQ(Em(1, 28, 52), ",5678");
  EXPECT_EQ(Em(1, 28, 84), "Frigorífico Sanitário Ltda");
  EXPECT_EQ(Em(1, 31, 55), "");
  EXPECT_EQ(Em(1, 34, 70), "05");
  EXPECT_EQ(Em(1, 34, 115), "25");

  // DIVERSOS for two orders of other clients; the label outside 'METODO_C'.
  Reinicia();
  Pedido(1001, 1);
  Pedido(1002, 1, 1, 11);
  Abre({1001, 1002});
  Janela().edit_data_emissao->SetValue(rtl::EncodeDate(2024, 11, 20));
  Imprime(&pr::kGuiaTransitoWendalBrisca);
  EXPECT_EQ(Em(1, 27, 85), "DIVERSOS");
  EXPECT_EQ(Em(1, 29, 79), "DIVERSOS");
  EXPECT_EQ(Em(1, 28, 28), "S.I.F.");
  EXPECT_EQ(Em(1, 28, 33), " 3360");
  EXPECT_EQ(Em(1, 31, 59), "03");
  EXPECT_EQ(Em(1, 35, 81), "20");
  EXPECT_EQ(Em(1, 36, 120), "2024");
}

TEST_F(GuiasJanelaTest, ArvelPageBreaksAtNineLines) {
  const struct {
    int linhas;
    int paginas;
    int pagina_final, linha_final;  // the last row
  } casos[] = {{9, 2, 1, 23}, {10, 2, 2, 15}, {20, 3, 3, 16}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.linhas);
    Reinicia();
    Documento(caso.linhas, "Manter refrigerado");
    Janela().FTotalPeso = 77.125;
    Imprime(&pr::kGuiaTransitoArvel);
    EXPECT_EQ(Janela().Impressoras.PageCount(), caso.paginas) << Dump();
    EXPECT_EQ(Em(caso.pagina_final, caso.linha_final, 7), Produto(caso.linhas));
    for (int pagina = 1; pagina <= caso.paginas; ++pagina) {
      EXPECT_EQ(Em(pagina, 27, 80), rtl::PadLeft("77,125", 15)) << pagina;
      for (int linha = 24; linha <= 26; ++linha) EXPECT_EQ(Linha(pagina, linha), "") << linha;
    }
    // The filler unless the page starts with it, then the memo.
    const int depois = caso.linha_final + 1;
    if (depois == 24) {
      EXPECT_EQ(Linha(caso.paginas, 15), "     OBS : Manter refrigerado");
    } else {
      EXPECT_EQ(Em(caso.paginas, depois, 6), kEstrelas73);
      EXPECT_EQ(Linha(caso.paginas, depois + 1), "     OBS : Manter refrigerado");
    }
    EXPECT_EQ(Janela().Impressoras.Find("CONTINUA"), nullptr);
  }
}

// The first row's certificate observation joins the memo while printing;
// the memo's text comes back exactly, also when the walk fails.
TEST_F(GuiasJanelaTest, ArvelMemoIsPutBack) {
  // Order 1001 carries the certificate observation "C". While printing, the walk appends it to the
  // memo's last line, which gives "B C".
  Pedido(1001, 2, 1, 10, "3360", "C");
  Abre({1001});
  Janela().Memo1->SetText("A\r\nB");
  Janela().edit_consignatario->SetText(" X ");
  Imprime(&pr::kGuiaTransitoArvel);
  EXPECT_EQ(Em(1, 16, 7), Produto(2));
  EXPECT_EQ(Em(1, 17, 6), kEstrelas73);
  EXPECT_EQ(Linha(1, 18), "     OBS : A");
  EXPECT_EQ(Linha(1, 19), "           B C");
  EXPECT_EQ(Janela().Memo1->Text(), "A\r\nB");
  EXPECT_EQ(Janela().FConsignatarioPrimeiraLinha, "X");
  EXPECT_EQ(Em(1, 30, 104), " X ");

  // A failing stamp.
  Engine().ExecuteScript("DROP TABLE NORVA_PCP.LOTE_ENTRADA;");
  // Dropping LOTE_ENTRADA makes the stamp throw. The query is rewound for the second walk, and the
  // memo must still be restored after the exception.
  Janela().Impressoras.ClearLog();
  Janela().Q_Relatorio.First();
  EXPECT_THROW(Imprime(&pr::kGuiaTransitoArvel), rtl::Exception);
  EXPECT_EQ(Janela().Memo1->Text(), "A\r\nB");
}

TEST_F(GuiasJanelaTest, ArvelShortDocument) {
  Documento(3);
  Imprime(&pr::kGuiaTransitoArvel);
  EXPECT_EQ(Janela().Impressoras.PageCount(), 1);
  EXPECT_EQ(Em(1, 17, 7), Produto(3));
  EXPECT_EQ(Em(1, 18, 6), kEstrelas73);
  EXPECT_EQ(Janela().Impressoras.Find("OBS"), nullptr);
  EXPECT_EQ(Em(1, 40, 99), "05");
  EXPECT_EQ(Recusas(), std::vector<std::string>{"1:40:143"});
}

TEST_F(GuiasJanelaTest, GoldenDumps) {
  const struct {
    const char* nome;
    Layout layout;
    bool metodo_c;
    bool dados;
  } casos[] = {
      {"mirsal_certificate", &pr::kCertificadoSanitarioMirsal, false, false},
      {"mirsal_certificate_method_c", &pr::kCertificadoSanitarioMirsal, true, false},
      {"mirsal_guide", &pr::kGuiaTransitoMirsal, false, false},
      {"wendal_guide", &pr::kGuiaTransitoWendal, false, false},
      {"wendal_guide_certificate_data", &pr::kGuiaTransitoWendal, false, true},
      {"wendal_brisca_guide", &pr::kGuiaTransitoWendalBrisca, true, false},
      {"arvel_guide", &pr::kGuiaTransitoArvel, false, false},
  };
  // Each case sets the billing method and, when asked, the certificate-data parameter. It then
  // prints two orders on a 56-line, 160-column page with memo, seal time and host totals, and
  // compares the result with its golden dump.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Reinicia();
    MetodoC(caso.metodo_c);
    if (caso.dados)
      Engine().Execute(
          "INSERT INTO NORVA_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_DADOS_CERTIFICADO, "
          "SOMA_FRETE_NOTA) VALUES (1, 1, 0)");
    Pedido(1001, 8, 1, 10, "3360", "Manter refrigerado entre 0 e 4 graus.");
    Pedido(1002, 4, 1, 11);
    Abre({1001, 1002});
    Janela().RDprint1.SetTamanhoQteColunas(160);
    Janela().RDprint1.SetTamanhoQteLinhas(56);
    Janela().Memo1->SetText("Não empilhar.\r\nSanitário");
    Janela().AdrockDateTimeEdit3->SetValue(rtl::EncodeTime(14, 30, 0, 0));
    Janela().FTotalPeso = 77.125;
    Janela().FTotalQuantidade = 4;
    Imprime(caso.layout);
    Golden(caso.nome);
  }
}

}  // namespace
}  // namespace printing_test
