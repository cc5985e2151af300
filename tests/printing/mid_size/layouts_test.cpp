// The mid-size layouts on captured prints: page, line, column, text and
// effective style of each print, the refusals of the component, the window as
// a layout leaves it.
#include "printing/mid_size/layouts.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "layout_test_support.h"
#include "printing/mid_size/walk.h"
#include "rtl/text.h"

namespace {

using midsize_test::ConfereGolden;
using midsize_test::Item;
using midsize_test::Itens;
using midsize_test::kHoje;
using midsize_test::LayoutTest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

using Layout = const printing::pagina_media::TDescricaoLayout*;

const std::string kCinzaMeio = "0 GRAUS";  // the window's default degrees

// Letters repeat a to z, so Letras(28) ends in "ab" and Letras(127).substr(126) is "w".
std::string Letras(int quantas, char32_t primeira = U'a') {
  std::string texto;
  for (int i = 0; i < quantas; ++i) texto += rtl::FromCodePoint(primeira + (i % 26));
  return texto;
}

class PramosTest : public LayoutTest {};

// ---- The walk of the Pramos certificate ----

TEST_F(PramosTest, CertificateOfThreeRows) {
  Linhas(Itens(3));
  Janela("RDprint1");
  Imprime(&printing::pagina_media::kCertificadoSanitarioPramos);
  EXPECT_EQ(Pack().PageCount(), 1);
  EXPECT_EQ(Em(1, 15, 6), "Picanha Não Maturada 1");
  EXPECT_EQ(Em(1, 17, 68), "      3.001,500");
  EXPECT_EQ(Em(1, 17, 92), "      3,00");
  EXPECT_EQ(Em(1, 17, 110), "CAIXAS");
  EXPECT_EQ(Em(1, 18, 6), std::string(73, '*'));
  EXPECT_EQ(Em(1, 19, 6), "Temp.: " + kCinzaMeio);
  // Totals of the three rows in the final footer.
  EXPECT_EQ(Em(1, 25, 68), "      6.003,000");
  EXPECT_EQ(Em(1, 25, 92), "      6,00");
  // The closing line and the date line in style 16, the rest in 64; the
  // copies with IMP take the component's default size (17 cpi).
  const auto prints = Impressoes();
  EXPECT_THAT(prints, Contains("1:18:6:16:" + std::string(73, '*')));
  EXPECT_THAT(prints, Contains("1:35:92:16:05"));
  EXPECT_THAT(prints, Contains("1:35:102:16:Março"));
  EXPECT_THAT(prints, Contains("1:35:132:16:24"));
  EXPECT_THAT(prints, Contains("1:33:71:64:03"));
  // The write to RDprint2 stays on the component.
  EXPECT_EQ(janela_->RDprint2.FonteTamanhoPadrao(), print::TFonteTamanho::S17cpp);
}

TEST_F(PramosTest, CertificateOfExactlyTenRows) {
  Linhas(Itens(10));
  Janela("RDprint1");
  Imprime(&printing::pagina_media::kCertificadoSanitarioPramos);
  EXPECT_EQ(Pack().PageCount(), 1);
  EXPECT_EQ(Em(1, 24, 6), "Picanha Não Maturada 10");
  // No closing line; the temperature line beside the footer's first line.
  EXPECT_EQ(Pack().Find("*****"), nullptr);
  EXPECT_EQ(Em(1, 25, 6), "Temp.: " + kCinzaMeio);
}

TEST_F(PramosTest, CertificateOfElevenRows) {
  Linhas(Itens(11));
  Janela("RDprint1");
  Imprime(&printing::pagina_media::kCertificadoSanitarioPramos);
  EXPECT_EQ(Pack().PageCount(), 2);
  // Page 1: rows 1 to 10, a footer without totals, "CONTINUA..." at the
  // last item line; its footer reads row 11, the row that opens page 2.
  EXPECT_EQ(Em(1, 24, 124), "CONTINUA...");
  // Page 2 shows the totals of row 11 alone (11005.500 and 11.00), so the totals only add the rows
  // on their own page.
  EXPECT_EQ(Em(1, 25, 68), "<none>");
  EXPECT_EQ(Em(1, 25, 92), "<none>");
  EXPECT_EQ(Em(1, 25, 22), "120 a 121");
  // Page 2: row 11, the closing line, the temperature line, its totals.
  EXPECT_EQ(Em(2, 15, 6), "Picanha Não Maturada 11");
  EXPECT_EQ(Em(2, 16, 6), std::string(73, '*'));
  EXPECT_EQ(Em(2, 17, 6), "Temp.: " + kCinzaMeio);
  EXPECT_EQ(Em(2, 25, 68), "     11.005,500");
  EXPECT_EQ(Em(2, 25, 92), "     11,00");
  EXPECT_EQ(Em(2, 24, 124), "<none>");
}

TEST_F(PramosTest, CertificateOfTenRowsAndAMemoLine) {
  Linhas(Itens(10));
  Janela("RDprint1").Memo1->SetText("Manter refrigerado.");
  Imprime(&printing::pagina_media::kCertificadoSanitarioPramos);
  EXPECT_EQ(Pack().PageCount(), 2);
  EXPECT_EQ(Em(1, 24, 124), "CONTINUA...");
  EXPECT_EQ(Pack().Find("*****"), nullptr);
  EXPECT_EQ(Em(2, 15, 6), "Manter refrigerado.");
  EXPECT_EQ(Em(2, 16, 6), "Temp.: " + kCinzaMeio);
  EXPECT_EQ(Em(2, 25, 68), "          0,000");
  EXPECT_EQ(Em(2, 25, 92), "      0,00");
}

struct CasoTrechos {
  int memo;                 // characters of Memo1
  std::string pedido;       // the order's observation
  std::vector<int> linhas;  // lines with an observation piece on page 1
};

TEST_F(PramosTest, CertificateObservationPiecesOf126Characters) {
  // Pieces are 126 characters wide, so 127 characters need two lines. A one-character memo, or an
  // order observation alone, gives no piece.
  const CasoTrechos casos[] = {
      {126, "", {19}},
      {127, "", {19, 20}},
      {1, "", {}},
      {0, "x", {}},
      // Memo and order joined by one blank: 60 + 1 + 65 = 126.
      {60, std::string(65, 'z'), {19}},
  };
  for (const CasoTrechos& caso : casos) {
    // Each case runs SetUp and TearDown again, so it gets its own rows and window.
    SetUp();
    Linhas(Itens(3));
    ObservacaoDoPedido(caso.pedido);
    Janela("RDprint1").Memo1->SetText(Letras(caso.memo));
    Imprime(&printing::pagina_media::kCertificadoSanitarioPramos);
    std::vector<int> linhas;
    // With three rows the closing line is 18, so any pieces start at 19. The temperature line is
    // skipped because it is not a piece.
    for (int linha = 19; linha <= 24; ++linha)
      if (Em(1, linha, 6) != "<none>" && !rtl::StartsWith(Em(1, linha, 6), "Temp.:"))
        linhas.push_back(linha);
    EXPECT_EQ(linhas, caso.linhas) << caso.memo;
    if (caso.memo == 127) {
      EXPECT_EQ(Em(1, 20, 6), Letras(127).substr(126));
    }
    TearDown();
  }
}

TEST_F(PramosTest, CertificateObservationAcrossThePageBreak) {
  Linhas(Itens(7));  // rows 15..21, closing line 22
  Janela("RDprint1").Memo1->SetText(Letras(300));
  Imprime(&printing::pagina_media::kCertificadoSanitarioPramos);
  EXPECT_EQ(Em(1, 22, 6), std::string(73, '*'));
  EXPECT_EQ(Em(1, 23, 6), Letras(126));
  EXPECT_EQ(Em(1, 24, 6), Letras(252).substr(126));
  EXPECT_EQ(Em(1, 21, 124), "CONTINUA...");
  EXPECT_EQ(Em(2, 15, 6), Letras(300).substr(252));
  EXPECT_EQ(Em(2, 16, 6), "Temp.: " + kCinzaMeio);
}

// Line breaks in a piece become blanks; the whole text is trimmed first.
TEST_F(PramosTest, CertificatePiecesLoseTheirLineBreaks) {
  Linhas(Itens(1));
  ObservacaoDoPedido("  Não empilhar.  ");
  Janela("RDprint1").Memo1->SetText("\r\nManter\r\nrefrigerado.\r\n");
  Imprime(&printing::pagina_media::kCertificadoSanitarioPramos);
  // The joined text is "\r\nManter\r\nrefrigerado.\r\n" + " " + "  Não empilhar.  ". After
  // trimming, each of CR and LF becomes a blank, which gives two blanks and then five.
  EXPECT_EQ(Em(1, 17, 6), "Manter  refrigerado.     Não empilhar.");
}

// ---- The Pramos guide ----

TEST_F(PramosTest, GuideOfTwelveRowsAndTwoMemoLines) {
  // Page 1 holds rows 1 to 10, whose weights total 1000.5 × 55. Page 2 holds rows 11 and 12, which
  // total 1000.5 × 23.
  Linhas(Itens(12));
  host::TF_CertificadoInspecao& janela = Janela();
  janela.Memo1->SetText("Manter refrigerado.\r\nNão empilhar mais de oito caixas.");
  Imprime(&printing::pagina_media::kGuiaTransitoPramos);
  EXPECT_EQ(Pack().PageCount(), 2);
  EXPECT_EQ(Em(1, 25, 70), "     55.027,500");
  EXPECT_EQ(Em(1, 25, 90), "    55,00");
  EXPECT_EQ(Em(2, 16, 6), "Picanha Não Maturada 12");
  EXPECT_EQ(Em(2, 17, 6), std::string(74, '*'));
  // Only the first memo line is labelled "OBS:" at column 6. The memo text starts at column 12
  // with a leading blank.
  EXPECT_EQ(Em(2, 18, 6), "OBS:");
  EXPECT_EQ(Em(2, 18, 12), " Manter" + std::string(72 - 19, ' ') + " refrigerado.");
  EXPECT_EQ(Em(2, 19, 6), "<none>");
  EXPECT_EQ(rtl::Length(Em(2, 19, 12)), 73u);
  EXPECT_EQ(Em(2, 25, 70), "     23.011,500");
  EXPECT_EQ(Em(2, 25, 90), "    23,00");
  // The guide changes the memo while it prints, and the memo text is back as it was afterwards.
  EXPECT_EQ(janela.Memo1->Text(), "Manter refrigerado.\r\nNão empilhar mais de oito caixas.");
}

TEST_F(PramosTest, GuideMemoLinesRunOntoTheNextPage) {
  Linhas(Itens(8));  // rows 15..22, closing line 23
  Janela().Memo1->SetText("um\r\ndois\r\ntrês\r\nquatro");
  Imprime(&printing::pagina_media::kGuiaTransitoPramos);
  EXPECT_EQ(Em(1, 24, 6), "OBS:");
  EXPECT_EQ(Em(1, 24, 12), " um");
  EXPECT_EQ(Em(2, 15, 6), "OBS:");
  EXPECT_EQ(Em(2, 15, 12), " dois");
  EXPECT_EQ(Em(2, 16, 6), "<none>");
  EXPECT_EQ(Em(2, 17, 12), " quatro");
}

TEST_F(PramosTest, GuideAddsTheOrderObservationForTheCall) {
  std::vector<midsize_test::Linha> linhas = Itens(2);
  linhas[0].observacao = "Lote Sanitário";
  Linhas(linhas);
  host::TF_CertificadoInspecao& janela = Janela();
  janela.Memo1->SetText("  Manter refrigerado.\r\n");
  Imprime(&printing::pagina_media::kGuiaTransitoPramos);
  EXPECT_EQ(Em(1, 18, 12), " Manter  refrigerado.  Lote" + std::string(37, ' ') + "Sanitário");
  EXPECT_EQ(janela.Memo1->Text(), "  Manter refrigerado.\r\n");
}

// The guide on the stored 92 columns of RDprint2: what starts beyond them is
// refused and listed, the rest prints.
TEST_F(PramosTest, GuideOnTheStoredPageRefusesTextsBeyondColumn92) {
  // RDprint2 keeps its stored width of 92 columns here, so texts that start past column 92 are
  // refused.
  Linhas(Itens(1));
  Janela();
  Imprime(&printing::pagina_media::kGuiaTransitoPramos);
  std::vector<std::string> recusas;
  for (const print::Refusal& r : Pack().Refusals())
    recusas.push_back(std::to_string(r.line) + ":" + std::to_string(r.column) + ":" + r.message);
  EXPECT_THAT(recusas, Contains("15:110:Erro #09 - (POSIÇÃO INVÁLIDA) Linha 15, Coluna 110"));
  EXPECT_THAT(recusas, Contains("25:110:Erro #09 - (POSIÇÃO INVÁLIDA) Linha 25, Coluna 110"));
  EXPECT_THAT(recusas, Contains("35:103:Erro #09 - (POSIÇÃO INVÁLIDA) Linha 35, Coluna 103"));
  EXPECT_THAT(recusas, Contains("35:132:Erro #09 - (POSIÇÃO INVÁLIDA) Linha 35, Coluna 132"));
  // The refusals are exactly these four.
  EXPECT_EQ(recusas.size(), 4u);
  // A text starting at or before column 92 is kept whole.
  EXPECT_EQ(Em(1, 27, 90), "1234 - Frigorífico Pramos");
}

TEST_F(PramosTest, GoldenGuideOfElevenRows) {
  Linhas(Itens(11));
  host::TF_CertificadoInspecao& janela = Janela();
  janela.Memo1->SetText(
      "Manter refrigerado entre 0 °C e 4 °C.\r\nNão empilhar mais de oito caixas.");
  // A seal time of 14:30 makes the seal-time field print in the golden page.
  janela.AdrockDateTimeEdit3->SetValue(rtl::EncodeTime(14, 30, 0, 0));
  Imprime(&printing::pagina_media::kGuiaTransitoPramos);
  ConfereGolden("pramos_guide", print::DumpPages(Pack()));
}

// ---- Transfer edits, copies, seal time, issue date: every Pramos-family
// document ----

struct CasoFamilia {
  const char* nome;
  Layout layout;
  const char* impressora;
  int linha_remetente, coluna_remetente;
  int linha_embarcador, coluna_embarcador;
  int linha_data, coluna_dia;
};

// Each entry gives where the sender, the shipper and the footer's day print in one of the four
// Pramos-family documents.
const CasoFamilia kFamilia[] = {
    {"PC", &printing::pagina_media::kCertificadoSanitarioPramos, "RDprint1", 27, 90, 29, 90, 35,
     92},
    {"PG", &printing::pagina_media::kGuiaTransitoPramos, "RDprint2", 27, 90, 29, 90, 35, 91},
    {"PQC", &printing::pagina_media::kCertificadoSanitarioPramosQuorin, "RDprint2", 32, 88, 34, 88,
     40, 75},
    {"PQG", &printing::pagina_media::kGuiaTransitoPramosQuorin, "RDprint2", 32, 88, 34, 90, 40, 75},
};

// A ticked CheckBox2 prints the empty transfer edits as "", not as nothing at all.
TEST_F(PramosTest, TickedTransferEditsPrintEvenWhenEmpty) {
  for (const CasoFamilia& caso : kFamilia) {
    SetUp();
    Linhas(Itens(1));
    Janela(caso.impressora).CheckBox2->SetChecked(true);
    Imprime(caso.layout);
    EXPECT_EQ(Em(1, caso.linha_remetente, caso.coluna_remetente), "") << caso.nome;
    EXPECT_EQ(Em(1, caso.linha_embarcador, caso.coluna_embarcador), "") << caso.nome;
    TearDown();
  }
}

TEST_F(PramosTest, IssueDateFromTheEditElseTheFirstRowElseToday) {
  struct Caso {
    std::optional<rtl::TDateTime> edit;
    std::optional<rtl::TDateTime> primeira;
    bool vazio;
    std::string dia;
  };
  // The date comes from the edit, else the first row's DATA_EMISSAO, else the frozen today (day
  // 18). The last case has no rows at all.
  const Caso casos[] = {
      {rtl::EncodeDate(2024, 7, 9), rtl::EncodeDate(2024, 3, 5), false, "09"},
      {std::nullopt, rtl::EncodeDate(2024, 3, 5), false, "05"},
      {std::nullopt, std::nullopt, false, "18"},
      {std::nullopt, std::nullopt, true, "18"},
  };
  for (const CasoFamilia& familia : kFamilia) {
    for (const Caso& caso : casos) {
      SetUp();
      if (!caso.vazio) {
        midsize_test::Linha linha = Item(1);
        linha.emissao = caso.primeira;
        Linhas({linha});
      }
      host::TF_CertificadoInspecao& janela = Janela(familia.impressora);
      if (caso.edit) janela.edit_data_emissao->SetValue(*caso.edit);
      Imprime(familia.layout);
      EXPECT_EQ(Em(1, familia.linha_data, familia.coluna_dia), caso.dia) << familia.nome;
      TearDown();
    }
  }
}

TEST_F(PramosTest, CopiesAndSealTimeOfTheCertificate) {
  struct Caso {
    std::string vias;
    std::string copias;
  };
  // A positive count prints with two digits ("3" gives "03"). Zero, a negative number or text
  // prints nothing.
  const Caso casos[] = {{"3", "03"}, {"0", "<none>"}, {"-2", "<none>"}, {"abc", "<none>"}};
  for (const Caso& caso : casos) {
    SetUp();
    Linhas(Itens(1));
    host::TF_CertificadoInspecao& janela = Janela("RDprint1");
    janela.edVias->SetText(caso.vias);
    Imprime(&printing::pagina_media::kCertificadoSanitarioPramos);
    EXPECT_EQ(Em(1, 33, 71), caso.copias) << caso.vias;
    EXPECT_EQ(Em(1, 31, 35), "<none>");  // midnight: no seal time
    TearDown();
  }
}

// The transfer's boarding point only in the footers of item-walk breaks.
TEST_F(PramosTest, CertificateBoardingPointFromTheTransferOnlyInItemBreaks) {
  // Eleven rows cause one item break. Its footer on page 1 shows the transfer's boarding point cut
  // to 21 characters, while page 2's final footer shows the row's own value.
  Linhas(Itens(11));
  host::TF_CertificadoInspecao& janela = Janela("RDprint1");
  janela.CheckBox2->SetChecked(true);
  janela.edtPontoEmbarque->SetText("Porto Sanitário de Paranaguá - PR");
  Imprime(&printing::pagina_media::kCertificadoSanitarioPramos);
  EXPECT_EQ(Em(1, 35, 54), "Porto Sanitário de Pa");
  EXPECT_EQ(Em(2, 35, 54), "Varmonte - SP (Ponto ");
}

// ---- Pramos Quorin ----

TEST_F(PramosTest, QuorinCertificateOfFourteenRows) {
  Linhas(Itens(14));
  Janela();
  Imprime(&printing::pagina_media::kCertificadoSanitarioPramosQuorin);
  EXPECT_EQ(Pack().PageCount(), 1);
  EXPECT_EQ(Em(1, 28, 4), "Picanha Não Maturada 14");
  EXPECT_EQ(Pack().Find("*****"), nullptr);
  EXPECT_EQ(Em(1, 29, 4), "Temp.: " + kCinzaMeio);
  EXPECT_EQ(Em(1, 30, 23), "120 a 121");
  EXPECT_EQ(Em(1, 40, 125), "<none>");  // beyond the stored 92 columns
}

TEST_F(PramosTest, QuorinCertificateAtMostThreePieces) {
  struct Caso {
    int tamanho;
    int pecas;
  };
  // At most three pieces of 126 are printed, so 500 letters lose everything after 378. A third
  // piece is followed by a line that holds only the degrees.
  const Caso casos[] = {{126, 1}, {127, 2}, {252, 2}, {253, 3}, {500, 3}, {1, 0}};
  for (const Caso& caso : casos) {
    SetUp();
    Linhas(Itens(2));  // rows 15, 16, closing line 17
    Janela().Memo1->SetText(Letras(caso.tamanho));
    Imprime(&printing::pagina_media::kCertificadoSanitarioPramosQuorin);
    EXPECT_EQ(Em(1, 17, 4), std::string(73, '*')) << caso.tamanho;
    for (int i = 0; i < caso.pecas; ++i)
      EXPECT_EQ(Em(1, 18 + i, 4), rtl::Copy(Letras(caso.tamanho), 126 * i + 1, 126))
          << caso.tamanho;
    int linha = 18 + caso.pecas;
    if (caso.pecas == 3) {
      EXPECT_EQ(Em(1, linha++, 4), kCinzaMeio);
    }
    EXPECT_EQ(Em(1, linha, 4), "Temp.: " + kCinzaMeio) << caso.tamanho;
    TearDown();
  }
}

TEST_F(PramosTest, QuorinCertificateBreakBeforeTheObservation) {
  // Widening RDprint2 to 136 columns lets "CONTINUA..." at column 122 print. The pieces then open
  // page 2.
  Linhas(Itens(13));  // rows 15..27, closing line 28
  host::TF_CertificadoInspecao& janela = Janela();
  janela.RDprint2.SetTamanhoQteColunas(136);
  janela.Memo1->SetText(Letras(300));
  Imprime(&printing::pagina_media::kCertificadoSanitarioPramosQuorin);
  EXPECT_EQ(Em(1, 28, 4), std::string(73, '*'));
  EXPECT_EQ(Em(1, 27, 122), "CONTINUA...");
  EXPECT_EQ(Em(2, 15, 4), Letras(126));
  EXPECT_EQ(Em(2, 17, 4), Letras(300).substr(252));
  EXPECT_EQ(Em(2, 18, 4), kCinzaMeio);
  EXPECT_EQ(Em(2, 19, 4), "Temp.: " + kCinzaMeio);
}

// Only the footer of the break before the third piece names the company as
// shipper.
TEST_F(PramosTest, QuorinCertificateShipperInTheBreakBeforeTheThirdPiece) {
  Linhas(Itens(11));  // rows 15..25, closing line 26, pieces on 27 and 28
  Janela().Memo1->SetText(Letras(300));
  Imprime(&printing::pagina_media::kCertificadoSanitarioPramosQuorin);
  EXPECT_EQ(Em(1, 28, 4), Letras(252).substr(126));
  EXPECT_EQ(Em(1, 34, 88), "1234 - Frigorífico Sanitário Ltda");
  EXPECT_EQ(Em(2, 15, 4), Letras(300).substr(252));
  EXPECT_EQ(Em(2, 34, 88), "1234 - Frigorífico Pramos");
}

TEST_F(PramosTest, QuorinGuideColumnsOfTheObservationBreak) {
  // Page 1 holds rows 1 to 14, and its totals are 1000.5 × 105 and 105.00. Page 2 holds row 15,
  // the closing line and the first twelve memo lines; "treze" opens page 3.
  Linhas(Itens(15));
  Janela().Memo1->SetText(
      "um\r\ndois\r\ntrês\r\nquatro\r\ncinco\r\nseis\r\nsete\r\noito\r\n"
      "nove\r\ndez\r\nonze\r\ndoze\r\ntreze\r\ncatorze");
  Imprime(&printing::pagina_media::kGuiaTransitoPramosQuorin);
  // Page 1: 14 rows, the item-walk break's footer at 23 and 53.
  EXPECT_EQ(Em(1, 30, 23), "120 a 121");
  EXPECT_EQ(Em(1, 30, 53), "0");
  EXPECT_EQ(Em(1, 30, 66), "    105.052,500");
  EXPECT_EQ(Em(1, 30, 85), "    105,00");
  // Page 2: row 15, closing line, memo lines 17..28, then the observation
  // break's footer at 27 and 50.
  EXPECT_EQ(Em(2, 16, 4), std::string(74, '*'));
  EXPECT_THAT(Impressoes(), Contains("2:17:4:16:OBS:"));
  EXPECT_THAT(Impressoes(), Contains("2:17:10:16: um"));
  EXPECT_EQ(Em(2, 30, 27), "120 a 121");
  // The footer of an observation break prints at columns 27 and 50 instead of 23 and 53.
  EXPECT_EQ(Em(2, 30, 50), "0");
  EXPECT_EQ(Em(2, 30, 23), "<none>");
  EXPECT_EQ(Em(3, 15, 4), "OBS:");
  EXPECT_EQ(Em(3, 15, 10), " treze");
  EXPECT_EQ(Em(3, 30, 23), "120 a 121");
}

// ---- Vintor ----

class VintorTest : public LayoutTest {};

TEST_F(VintorTest, PageSettingsAndElevenRows) {
  Linhas(Itens(11));
  host::TF_CertificadoInspecao& janela = Janela("RDprint1");
  Imprime(&printing::pagina_media::kCertificadoSanitarioVintor);
  EXPECT_EQ(janela.RDprint1.TamanhoQteLinhas(), 44);
  EXPECT_EQ(janela.RDprint1.TamanhoQteColunas(), 94);
  EXPECT_EQ(janela.RDprint1.FonteTamanhoPadrao(), print::TFonteTamanho::S10cpp);
  EXPECT_EQ(Em(1, 21, 4), "Picanha Não Maturada 10");
  const auto prints = Impressoes();
  // IMP takes the 10 cpi default; DESCRICAO and the boarding point style 64.
  EXPECT_THAT(prints, Contains("1:22:4:256:CONTINUA..."));
  EXPECT_THAT(prints, Contains("1:12:4:64:Picanha Não Maturada 1"));
  EXPECT_THAT(prints, Contains("1:12:55:256: 1.000,500"));
  EXPECT_THAT(prints, Contains("1:12:66:256:   1,00"));
  EXPECT_THAT(prints, Contains("1:34:47:64:Varmonte - SP (Ponto "));
  EXPECT_EQ(Em(2, 12, 4), "Picanha Não Maturada 11");
  // The closing line is 90 asterisks wide and starts at column 3.
  EXPECT_EQ(Em(2, 13, 3), std::string(90, '*'));
  ConfereGolden("vintor_certificate", print::DumpPages(Pack()));
}

TEST_F(VintorTest, TenRowsAndNoObservation) {
  Linhas(Itens(10));
  Janela("RDprint1");
  Imprime(&printing::pagina_media::kCertificadoSanitarioVintor);
  EXPECT_EQ(Pack().PageCount(), 1);
  EXPECT_EQ(Pack().Find("*****"), nullptr);
  EXPECT_EQ(Em(1, 24, 75), kCinzaMeio);
}

TEST_F(VintorTest, ObservationOfAtMostThreePiecesOf86) {
  struct Caso {
    int tamanho;
    int pecas;
  };
  const Caso casos[] = {{172, 2}, {173, 3}, {300, 3}};
  for (const Caso& caso : casos) {
    SetUp();
    Linhas(Itens(1));
    Janela("RDprint1").Memo1->SetText(Letras(caso.tamanho));
    Imprime(&printing::pagina_media::kCertificadoSanitarioVintor);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Em(1, 14 + i, 4),
                i < caso.pecas ? rtl::Copy(Letras(caso.tamanho), 86 * i + 1, 86) : "<none>")
          << caso.tamanho;
    }
    TearDown();
  }
}

TEST_F(VintorTest, DiversosCopiesAndTheCutDescription) {
  struct Caso {
    bool diversos;
    std::string vias;
    std::string copias;
  };
  const Caso casos[] = {{true, "3", "3"}, {false, "0", "<none>"}, {false, "sem", "<none>"}};
  for (const Caso& caso : casos) {
    SetUp();
    midsize_test::Linha linha = Item(1);
    // This description is cut to its first 50 characters, "...Sem Osso - Picanh".
    linha.descricao = "Carne Bovina Sanitária Resfriada Sem Osso - Picanha Nobre";
    Linhas({linha});
    host::TF_CertificadoInspecao& janela = Janela("RDprint1");
    janela.FImprimeDiversos = caso.diversos;
    janela.FDiversosVerificado = true;
    janela.edit_consignatario->SetText("Outro Açougue");
    janela.edVias->SetText(caso.vias);
    Imprime(&printing::pagina_media::kCertificadoSanitarioVintor);
    EXPECT_EQ(Em(1, 26, 56), caso.diversos ? "DIVERSOS" : "Outro Açougue");
    EXPECT_EQ(Em(1, 29, 53), caso.diversos ? "DIVERSOS" : "Curitiba - PR");
    // Vintor prints the number of copies as typed, without padding it to two digits.
    EXPECT_EQ(Em(1, 32, 55), caso.copias);
    EXPECT_EQ(Em(1, 12, 4), "Carne Bovina Sanitária Resfriada Sem Osso - Picanh");
    TearDown();
  }
}

// ---- Larvena ----

class LarvenaTest : public LayoutTest {};

TEST_F(LarvenaTest, OnePageOf68Lines) {
  Linhas(Itens(19));
  host::TF_CertificadoInspecao& janela = Janela();
  janela.RDprint2.SetTamanhoQteColunas(136);
  Imprime(&printing::pagina_media::kGuiaTransitoLarvena);
  EXPECT_EQ(janela.RDprint2.TamanhoQteLinhas(), 68);
  EXPECT_EQ(janela.RDprint2.TamanhoQteLPP(), print::TLPP::Oito);
  EXPECT_EQ(Pack().PageCount(), 1);
  EXPECT_EQ(Em(1, 37, 4), "Picanha Não Maturada 19");
  EXPECT_EQ(Em(1, 19, 95), "     2,00");
  EXPECT_EQ(Em(1, 19, 115), "Caixa Papelão");
  EXPECT_EQ(Pack().Find("*****"), nullptr);
  EXPECT_EQ(Em(1, 39, 95), "    380,00");
  EXPECT_EQ(Em(1, 51, 71), "03");
  EXPECT_THAT(Impressoes(), Contains("1:44:23:128:LARVENA"));
  ConfereGolden("larvena_guide", print::DumpPages(Pack()));
}

TEST_F(LarvenaTest, TwentyRowsBreakAfterNineteen) {
  Linhas(Itens(20));
  Janela();
  Imprime(&printing::pagina_media::kGuiaTransitoLarvena);
  EXPECT_EQ(Pack().PageCount(), 2);
  EXPECT_EQ(Em(2, 19, 4), "Picanha Não Maturada 20");
  EXPECT_EQ(Em(2, 20, 2), std::string(78, '*'));
}

TEST_F(LarvenaTest, EmptyCopiesEmptySealAndDiversosCleared) {
  midsize_test::Linha linha = Item(1);
  linha.lacre = "";
  Linhas({linha});
  host::TF_CertificadoInspecao& janela = Janela();
  janela.edVias->SetText("");
  janela.FImprimeDiversos = true;
  janela.FDiversosVerificado = true;
  Imprime(&printing::pagina_media::kGuiaTransitoLarvena);
  // An empty number of copies prints "00" here, and an empty seal prints nothing. The layout
  // prints DIVERSOS and then clears both flags.
  EXPECT_EQ(Em(1, 51, 71), "00");
  EXPECT_EQ(Em(1, 50, 84), "<none>");
  EXPECT_EQ(Em(1, 44, 88), "DIVERSOS");
  EXPECT_EQ(Em(1, 48, 84), "DIVERSOS");
  EXPECT_FALSE(janela.FImprimeDiversos);
  EXPECT_FALSE(janela.FDiversosVerificado);
}

TEST_F(LarvenaTest, MemoLinesPastLine37) {
  Linhas(Itens(18));  // rows 19..36, closing line 37
  Janela().Memo1->SetText("um\r\ndois");
  Imprime(&printing::pagina_media::kGuiaTransitoLarvena);
  EXPECT_EQ(Em(1, 37, 2), std::string(78, '*'));
  EXPECT_EQ(Em(2, 19, 4), "OBS:");
  EXPECT_EQ(Em(2, 19, 8), " um");
  EXPECT_EQ(Em(2, 20, 8), " dois");
}

// ---- Desmora ----

class DesmoraTest : public LayoutTest {};

TEST_F(DesmoraTest, TenRowsAndTheTransferBrand) {
  Linhas(Itens(10));
  host::TF_CertificadoInspecao& janela = Janela();
  janela.CheckBox2->SetChecked(true);
  janela.edtRemetente->SetText("Remetente da Transferência");
  // A seal time of 06:15 makes the seal-time field print in the golden page.
  janela.AdrockDateTimeEdit3->SetValue(rtl::EncodeTime(6, 15, 0, 0));
  Imprime(&printing::pagina_media::kGuiaTransitoDesmora);
  EXPECT_EQ(Pack().PageCount(), 1);
  EXPECT_EQ(Em(1, 23, 6), "Picanha Não Maturada 10");
  EXPECT_EQ(Pack().Find("*****"), nullptr);
  // The brand comes from the layout itself; the sender comes from the ticked transfer edit. The
  // shipper edit is empty, so the row's value stays.
  EXPECT_EQ(Em(1, 28, 25), "DESMORA - S.I.F.: 5818");
  EXPECT_EQ(Em(1, 27, 90), "Remetente da Transferência");
  EXPECT_EQ(Em(1, 29, 90), "Embarcadora Sanitário");
  // The city is right-aligned in 30 columns: 22 blanks and then the 8 letters of "Varmonte".
  EXPECT_EQ(Em(1, 35, 33), "                      Varmonte");
  ConfereGolden("desmora_guide", print::DumpPages(Pack()));
}

TEST_F(DesmoraTest, TransferEditsReplaceOnlyWhenTickedAndFilled) {
  struct Caso {
    bool marcado;
    std::string marca;
    std::string esperado;
  };
  // A single blank counts as filled, so when CheckBox2 is ticked it replaces the brand.
  const Caso casos[] = {{true, "Marca Própria", "Marca Própria"},
                        {false, "Marca Própria", "DESMORA - S.I.F.: 5818"},
                        {true, " ", " "}};
  for (const Caso& caso : casos) {
    SetUp();
    Linhas(Itens(1));
    host::TF_CertificadoInspecao& janela = Janela();
    janela.CheckBox2->SetChecked(caso.marcado);
    janela.edtMarca->SetText(caso.marca);
    janela.edtEmbarcador->SetText("Outro Embarcador");
    Imprime(&printing::pagina_media::kGuiaTransitoDesmora);
    EXPECT_EQ(Em(1, 28, 25), caso.esperado);
    EXPECT_EQ(Em(1, 29, 90), caso.marcado ? "Outro Embarcador" : "Embarcadora Sanitário");
    TearDown();
  }
}

TEST_F(DesmoraTest, MemoLinesAreCutAndCopiesPrintAsTyped) {
  Linhas(Itens(1));
  host::TF_CertificadoInspecao& janela = Janela();
  // With word wrap off, the 80-letter line stays as one memo line, and the layout cuts it to 72
  // characters.
  janela.Memo1->SetWordWrapWidth(0);
  janela.Memo1->SetText(Letras(80) + "\r\nfim");
  janela.edVias->SetText("");
  Imprime(&printing::pagina_media::kGuiaTransitoDesmora);
  EXPECT_EQ(Em(1, 16, 12), " " + Letras(72));
  EXPECT_EQ(Em(1, 17, 12), " fim");
  EXPECT_EQ(Em(1, 32, 80), "");
  EXPECT_EQ(janela.Memo1->Text(), Letras(80) + "\r\nfim");
}

// ---- Bad input ----

struct CasoLayout {
  const char* nome;
  Layout layout;
  const char* impressora;
  int linha_total;
  int coluna_peso;
};

// Vintor prints no totals line, so its 0 entries skip the totals check.
const CasoLayout kSete[] = {
    {"PC", &printing::pagina_media::kCertificadoSanitarioPramos, "RDprint1", 25, 68},
    {"PG", &printing::pagina_media::kGuiaTransitoPramos, "RDprint2", 25, 70},
    {"PQC", &printing::pagina_media::kCertificadoSanitarioPramosQuorin, "RDprint2", 30, 66},
    {"PQG", &printing::pagina_media::kGuiaTransitoPramosQuorin, "RDprint2", 30, 66},
    {"VC", &printing::pagina_media::kCertificadoSanitarioVintor, "RDprint1", 0, 0},
    {"LG", &printing::pagina_media::kGuiaTransitoLarvena, "RDprint2", 39, 73},
    {"DG", &printing::pagina_media::kGuiaTransitoDesmora, "RDprint2", 24, 70},
};

// An empty item query prints one page: the observation and the final footer
// with empty texts and zero totals.
TEST_F(LayoutTest, EmptyItemQueryPrintsOnePage) {
  // Each layout runs on an empty TESTE_RELATORIO, with only a memo to print.
  for (const CasoLayout& caso : kSete) {
    SetUp();
    host::TF_CertificadoInspecao& janela = Janela(caso.impressora);
    janela.Memo1->SetText("Sem itens.");
    Imprime(caso.layout);
    EXPECT_EQ(Pack().PageCount(), 1) << caso.nome;
    EXPECT_NE(Pack().Find("itens."), nullptr) << caso.nome;
    EXPECT_EQ(Pack().Find("*****"), nullptr) << caso.nome;
    if (caso.linha_total) {
      EXPECT_EQ(Em(1, caso.linha_total, caso.coluna_peso), "          0,000");
    }
    TearDown();
  }
}

// A missing column or a database error reaches the caller with the pages
// printed so far; a guide's memo is back as at a normal end, and Larvena's
// DIVERSOS flags keep their values.
TEST_F(LayoutTest, FailuresPassOnAndTheMemoIsBack) {
  struct Caso {
    const char* nome;
    Layout layout;
    std::string memo_depois;
  };
  const std::string memo = "  Manter refrigerado.\r\n";
  // PG and DG get the memo back exactly as typed; PQG and LG leave it trimmed.
  const Caso casos[] = {
      {"PG", &printing::pagina_media::kGuiaTransitoPramos, memo},
      {"PQG", &printing::pagina_media::kGuiaTransitoPramosQuorin, "Manter refrigerado."},
      {"LG", &printing::pagina_media::kGuiaTransitoLarvena, "Manter refrigerado."},
      {"DG", &printing::pagina_media::kGuiaTransitoDesmora, memo},
  };
  // Q_Relatorio without the footer's columns, or the configuration table that
  // the DIVERSOS check reads after each row gone.
  const std::string sem_rodape =
      "N, DESCRICAO, PESO, QUANTIDADE, NATUREZA_VOLUME, NUMERO_VOLUMES, EMBALAGEM, "
      "CONSIGNATARIO, REMETENTE, EMBARCADOR, DESTINO, SIF_EMPRESA, CODIGO_EMPRESA, "
      "DATA_EMISSAO, OBSERVACAO_CERTIFICADO";
  // The first pass leaves the footer's columns out of Q_Relatorio. The second drops CONFIG_NORVA,
  // which the DIVERSOS check reads after each row.
  for (const bool erro_do_banco : {false, true}) {
    for (const Caso& caso : casos) {
      SetUp();
      std::vector<midsize_test::Linha> linhas = Itens(2);
      linhas[0].observacao = "Lote Sanitário";
      Linhas(linhas);
      if (erro_do_banco) Engine().ExecuteScript("DROP TABLE NORVA.CONFIG_NORVA;");
      host::TF_CertificadoInspecao& janela = Janela("RDprint2", erro_do_banco ? "*" : sem_rodape);
      janela.Memo1->SetText(memo);
      janela.FImprimeDiversos = true;
      janela.FDiversosVerificado = true;
      EXPECT_THROW(Imprime(caso.layout), std::exception) << caso.nome;
      EXPECT_EQ(janela.Memo1->Text(), caso.memo_depois) << caso.nome;
      // The first row was printed before the failure, and its page stays in the pack.
      EXPECT_NE(Pack().Find("Picanha Não Maturada 1"), nullptr) << caso.nome;
      EXPECT_TRUE(janela.FImprimeDiversos) << caso.nome;
      EXPECT_TRUE(janela.FDiversosVerificado) << caso.nome;
      TearDown();
    }
  }
}

}  // namespace
