// The Tornel, TornelNorte and Kalmora certificates and guides on captured
// prints: the host's item query or the statements they install over fixture
// orders, page breaks, observation blocks, footers and the memo.
#include <gmock/gmock.h>

#include "database/fixtures.h"
#include "layout_test_support.h"
#include "printing/mid_size/layouts.h"
#include "printing/text.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace {

namespace fx = database::fixtures;
using midsize_test::Chave;
using midsize_test::ConfereGolden;
using midsize_test::Item;
using midsize_test::Itens;
using midsize_test::kHoje;
using midsize_test::LayoutTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Layout = const printing::pagina_media::TDescricaoLayout*;

const std::string kAsteriscos126 = printing::RepeteCaractere(U'*', 126);

// "Não " repeated to `quantos` characters.
std::string Texto(int quantos) {
  std::string texto;
  const char32_t letras[] = {U'N', U'ã', U'o', U' '};
  for (int i = 0; i < quantos; ++i) texto += rtl::FromCodePoint(letras[i % 4]);
  return texto;
}

class TornelTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    fx::AddClient(Engine(), {});
    fx::AddClient(
        Engine(),
        {.codigo = 11, .razao_social = "Açougue Não Me Toque", .cidade = "Curitiba", .uf = "PR"});
    for (int k = 1; k <= 30; ++k)
      fx::AddProduct(Engine(),
                     {.sequencial = k,
                      .codigo = 1000 + k,
                      .descricao_certificado = "Picanha Não Maturada " + std::to_string(k)});
    item_ = 1;
  }

  // An order invoiced by `nota` with one item of each product from `primeiro`
  // on, `quantos` of them; product k weighs 10 k in one box.
  void Pedido(int pedido, int nota, int quantos, int primeiro = 1, int cliente = 10) {
    fx::Order ordem{.sequencial = pedido, .client = cliente, .nota = nota};
    for (int k = primeiro; k < primeiro + quantos; ++k)
      ordem.itens.push_back({.sequencial = item_++, .produto = k, .caixas = {10.0 * k}});
    fx::AddOrder(Engine(), ordem);
  }

  void Seleciona(const std::vector<int>& pedidos) { midsize_test::Seleciona(Engine(), pedidos); }

  // The window with the fixture orders in its grid, `marcados` marked, and
  // a page of 136 columns.
  host::TF_CertificadoInspecao& JanelaPedidos(const std::vector<int>& marcados = {}) {
    host::TF_CertificadoInspecao& janela = Janela();
    janela.RDprint2.SetTamanhoQteColunas(136);
    midsize_test::MarcaPedidos(janela, marcados);
    return janela;
  }

  // The host's item rows on a page of 136 columns.
  host::TF_CertificadoInspecao& JanelaLarga() {
    host::TF_CertificadoInspecao& janela = Janela();
    janela.RDprint2.SetTamanhoQteColunas(136);
    return janela;
  }

  // The lines of a page that carry an item (DESCRICAO at `coluna`).
  std::vector<int> LinhasDeItem(int pagina, int coluna) const {
    std::vector<int> linhas;
    for (const print::Event& e : Pack().Prints())
      if (e.page == pagina && e.column == coluna && e.text.rfind("Picanha", 0) == 0)
        linhas.push_back(e.line);
    return linhas;
  }

  int item_ = 1;
};

// ---- Certificates ----

// 13 rows: twelve on page 1 with their footer and "CONTINUA..." on the line
// of the last item (Kalmora: the line after it), row 13 and the filler on
// page 2.
TEST_F(TornelTest, CertificatesOfThirteenRows) {
  struct Caso {
    const char* nome;
    Layout layout;
    int continua;
    int coluna_quantidade;
  };
  const Caso casos[] = {
      {"TC", &printing::pagina_media::kCertificadoSanitarioTornel, 22, 97},
      {"TNC", &printing::pagina_media::kCertificadoSanitarioTornelNorte, 22, 96},
      {"KC", &printing::pagina_media::kCertificadoSanitarioKalmora, 23, 97},
  };
  for (const Caso& caso : casos) {
    SetUp();
    std::vector<midsize_test::Linha> linhas = Itens(13);
    for (midsize_test::Linha& linha : linhas) linha.quantidade = 1;
    Linhas(linhas);
    Pedido(1001, 120, 13);
    Seleciona({1001});
    JanelaPedidos({1001});
    Imprime(caso.layout);
    EXPECT_EQ(Pack().PageCount(), 2) << caso.nome;
    EXPECT_EQ(LinhasDeItem(1, 9),
              (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}))
        << caso.nome;
    EXPECT_EQ(LinhasDeItem(2, 9), std::vector<int>{11}) << caso.nome;
    EXPECT_EQ(Em(1, caso.continua, 124), "CONTINUA...") << caso.nome;
    EXPECT_EQ(Em(2, caso.continua, 124), "<none>") << caso.nome;
    // Page totals: rows 1 to 12, then row 13 alone.
    EXPECT_EQ(Em(1, 24, caso.coluna_quantidade), "     12,00") << caso.nome;
    EXPECT_EQ(Em(2, 24, caso.coluna_quantidade), "      1,00") << caso.nome;
    if (std::string(caso.nome) == "KC") {
      EXPECT_EQ(Em(2, 12, 9), kAsteriscos126) << caso.nome;
    } else {
      EXPECT_EQ(Em(2, 12, 9), printing::RepeteCaractere(U'*', 73)) << caso.nome;
      EXPECT_THAT(Pack().Prints()[0].style & 0x1F0, 64) << caso.nome;
    }
    TearDown();
  }
}

// Exactly 12 rows: with an empty memo one page and no filler; with a memo
// the break runs after the walk and the observation goes to page 2.
TEST_F(TornelTest, TornelCertificateOfTwelveRows) {
  Linhas(Itens(12));
  JanelaLarga();
  Imprime(&printing::pagina_media::kCertificadoSanitarioTornel);
  EXPECT_EQ(Pack().PageCount(), 1);
  EXPECT_EQ(Pack().Find("*****"), nullptr);
  EXPECT_EQ(Pack().Find("CONTINUA..."), nullptr);

  SetUp();
  Linhas(Itens(12));
  JanelaLarga().Memo1->SetText("Manter refrigerado.");
  Imprime(&printing::pagina_media::kCertificadoSanitarioTornel);
  EXPECT_EQ(Pack().PageCount(), 2);
  EXPECT_EQ(Em(1, 22, 124), "CONTINUA...");
  EXPECT_EQ(Em(2, 11, 9), "Manter refrigerado.");
  EXPECT_EQ(Em(2, 24, 97), "      0,00");
}

// The memo's untrimmed text in pieces of 126 at 1, 127 and 253, counted by
// its trimmed length.
TEST_F(TornelTest, CertificateObservationPieces) {
  struct Caso {
    int tamanho;
    std::vector<size_t> pedacos;  // characters of each piece printed
  };
  const Caso casos[] = {{0, {}},
                        {1, {}},
                        {2, {2}},
                        {127, {126, 1}},
                        {252, {126, 126}},
                        {253, {126, 126, 1}},
                        {400, {126, 126, 126}}};
  for (const Layout layout : {&printing::pagina_media::kCertificadoSanitarioTornel,
                              &printing::pagina_media::kCertificadoSanitarioTornelNorte}) {
    for (const Caso& caso : casos) {
      SetUp();
      Linhas(Itens(1));
      Pedido(1001, 120, 1);
      const std::string memo =
          caso.tamanho == 0 ? "" : "Ã" + std::string(static_cast<size_t>(caso.tamanho - 1), 'a');
      JanelaPedidos({1001}).Memo1->SetText(memo);
      Imprime(layout);
      std::vector<size_t> pedacos;
      for (int linha = 13; linha <= 22; ++linha)
        if (Em(1, linha, 9) != "<none>") pedacos.push_back(rtl::Length(Em(1, linha, 9)));
      EXPECT_EQ(pedacos, caso.pedacos) << caso.tamanho;
      TearDown();
    }
  }
  // Trailing blanks count nothing: 126 characters and a blank are one piece.
  SetUp();
  Linhas(Itens(1));
  JanelaLarga().Memo1->SetText(std::string(126, 'a') + "  ");
  Imprime(&printing::pagina_media::kCertificadoSanitarioTornel);
  EXPECT_EQ(Em(1, 13, 9), std::string(126, 'a'));
  EXPECT_EQ(Em(1, 14, 9), "<none>");
}

// TornelNorte and Kalmora over two invoices: a footer at the change with the
// first invoice's number and the second's other values, no "CONTINUA...".
TEST_F(TornelTest, ChangeOfInvoiceBreaks) {
  for (const Layout layout : {&printing::pagina_media::kCertificadoSanitarioTornelNorte,
                              &printing::pagina_media::kCertificadoSanitarioKalmora}) {
    SetUp();
    Pedido(1001, 120, 2, 1, 10);
    Pedido(1002, 121, 2, 3, 11);
    Seleciona({1001, 1002});
    JanelaPedidos({1001, 1002});
    Imprime(layout);
    ASSERT_EQ(Pack().PageCount(), 2);
    EXPECT_EQ(LinhasDeItem(1, 9), (std::vector<int>{11, 12}));
    EXPECT_EQ(LinhasDeItem(2, 9), (std::vector<int>{11, 12}));
    EXPECT_EQ(Em(1, 24, 22), "120");
    EXPECT_EQ(Em(1, 29, 86), "Curitiba - PR");
    EXPECT_EQ(Em(1, 27, 86), "Mercado São João Ltda");
    EXPECT_EQ(Em(2, 24, 22), "121");
    EXPECT_EQ(Pack().Find("CONTINUA..."), nullptr);
    TearDown();
  }
}

TEST_F(TornelTest, TornelNorteGoldenOverTwoInvoicesAndItsSelection) {
  Pedido(1001, 120, 3, 1, 10);
  Pedido(1002, 121, 2, 4, 11);
  Pedido(1003, 122, 2, 6, 11);
  Seleciona({1003});
  host::TF_CertificadoInspecao& janela = JanelaPedidos({1001, 1002});
  janela.Q_Pedidos.Next();
  janela.Memo1->SetText("Manter refrigerado entre 0 e 4 graus, Sanitário.");
  Imprime(&printing::pagina_media::kCertificadoSanitarioTornelNorte);
  EXPECT_EQ(Chave(0), (std::vector<std::string>{"1001", "1002"}));
  EXPECT_EQ(janela.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsString(), "1002");
  // The shipper is the company of Q_Empresa, the sender the row's.
  EXPECT_EQ(Em(1, 28, 86), "Frigorífico Sanitário Ltda");
  ConfereGolden("tornelnorte_certificate", print::DumpPages(Pack()));
}

// Only the break of the closing line prints the company at 28/30.
TEST_F(TornelTest, TornelNorteCompanyNameOnlyInTheClosingBreak) {
  Pedido(1001, 120, 12);
  JanelaPedidos({1001}).Memo1->SetText("Manter refrigerado.");
  Imprime(&printing::pagina_media::kCertificadoSanitarioTornelNorte);
  ASSERT_EQ(Pack().PageCount(), 2);
  EXPECT_EQ(Em(1, 28, 30), "Frigorífico Sanitário Ltda");
  EXPECT_EQ(Em(2, 28, 30), "<none>");
}

// "Borvela" (exactly) on the first row: company 3's name and the fixed
// shipper, whatever the override edits hold; no company 3: an empty sender.
// Otherwise each document takes its own sender and shipper.
TEST_F(TornelTest, BorvelaSenderRule) {
  struct Documento {
    const char* nome;
    Layout layout;
    int linha_remetente, coluna_remetente, linha_embarcador, coluna_embarcador;
    std::string outro_remetente, outro_embarcador;
  };
  const Documento documentos[] = {
      {"TC", &printing::pagina_media::kCertificadoSanitarioTornel, 26, 86, 28, 86, "BORVELA",
       "Embarcadora Sanitário"},
      {"KC", &printing::pagina_media::kCertificadoSanitarioKalmora, 26, 86, 28, 86,
       "Remetente Digitado", "Embarcador Digitado"},
      {"TG", &printing::pagina_media::kGuiaTransitoTornel, 29, 84, 32, 86, "Remetente Digitado",
       "Embarcador Digitado"},
      {"KG", &printing::pagina_media::kGuiaTransitoKalmora, 29, 84, 32, 86, "BORVELA", "BORVELA"},
  };
  struct Caso {
    const char* remetente;
    bool empresa3;
  };
  for (const Documento& documento : documentos) {
    for (const Caso caso : {Caso{"Borvela", true}, Caso{"Borvela", false}, Caso{"BORVELA", true}}) {
      SetUp();
      if (caso.empresa3)
        Engine().Execute(
            "INSERT INTO NORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
            "VALUES (3, 'Frigorífico Tornel Norte S/A')");
      // The host's rows (TC) and the statements' (the company's name).
      std::vector<midsize_test::Linha> linhas = Itens(1);
      linhas[0].remetente = caso.remetente;
      Linhas(linhas);
      Engine().Execute("UPDATE NORVA_FIS.EMPRESA SET RAZAO_SOCIAL = :1 WHERE CODIGO_EMPRESA = 1",
                       {{"1", caso.remetente}});
      Pedido(1001, 120, 1);
      Seleciona({1001});
      host::TF_CertificadoInspecao& janela = JanelaPedidos({1001});
      janela.edit_remetente->SetText("Remetente Digitado");
      janela.edit_embarcador->SetText("Embarcador Digitado");
      const int abertos = connection_->DataSetCount();
      Imprime(documento.layout);
      const bool borvela = std::string(caso.remetente) == "Borvela";
      EXPECT_EQ(Em(1, documento.linha_remetente, documento.coluna_remetente),
                !borvela        ? documento.outro_remetente
                : caso.empresa3 ? "Frigorífico Tornel Norte S/A"
                                : "")
          << documento.nome << " " << caso.remetente << caso.empresa3;
      EXPECT_EQ(Em(1, documento.linha_embarcador, documento.coluna_embarcador),
                borvela ? "FRIGORIFICO TORNEL LTDA" : documento.outro_embarcador)
          << documento.nome << " " << caso.remetente;
      EXPECT_EQ(connection_->DataSetCount(), abertos) << documento.nome;
      TearDown();
    }
  }
}

// The Tornel certificate's transfer edits, copies, seal time and date.
TEST_F(TornelTest, TornelCertificateFooterFields) {
  Linhas(Itens(1));
  host::TF_CertificadoInspecao& janela = JanelaLarga();
  janela.CheckBox2->SetChecked(true);
  janela.edtRemetente->SetText("Remetente Sanitário");
  janela.edVias->SetText("edVias");
  Imprime(&printing::pagina_media::kCertificadoSanitarioTornel);
  EXPECT_EQ(Em(1, 26, 86), "Remetente Sanitário");
  EXPECT_EQ(Em(1, 28, 86), "");  // ticked: the empty shipper edit
  EXPECT_EQ(Em(1, 31, 61), "00");
  EXPECT_EQ(Em(1, 30, 30), "00:00:00");
  EXPECT_EQ(Em(1, 29, 29), "Caminhão Baú PLACA: ABC1D23");
  EXPECT_EQ(Em(1, 34, 76), "18");
  EXPECT_EQ(Em(1, 34, 86), "Março");
  EXPECT_EQ(Em(1, 34, 126), "24");
}

// An empty row set: one page with only the final footer; Tornel and
// TornelNorte still print the memo's pieces.
TEST_F(TornelTest, CertificatesWithoutRows) {
  for (const Layout layout : {&printing::pagina_media::kCertificadoSanitarioTornel,
                              &printing::pagina_media::kCertificadoSanitarioTornelNorte,
                              &printing::pagina_media::kCertificadoSanitarioKalmora}) {
    SetUp();
    JanelaPedidos().Memo1->SetText("Sem itens.");
    Imprime(layout);
    EXPECT_EQ(Pack().PageCount(), 1);
    EXPECT_EQ(Em(1, 24, 76), "          0,000");
    EXPECT_EQ(Em(1, 24, 22), "");
    EXPECT_EQ(Pack().Find("*****"), nullptr);
    EXPECT_EQ(Em(1, 11, 9), layout == &printing::pagina_media::kCertificadoSanitarioKalmora
                                ? "<none>"
                                : "Sem itens.");
    TearDown();
  }
}

// ---- The Kalmora block ----

// A base of 123 to 248 characters makes three lines of 126.
TEST_F(TornelTest, KalmoraBlockAfterTheInvoicesLastRow) {
  Pedido(1001, 120, 4);
  Seleciona({1001});
  JanelaPedidos().Memo1->SetText(Texto(150));
  Imprime(&printing::pagina_media::kCertificadoSanitarioKalmora);
  EXPECT_EQ(Pack().PageCount(), 1);
  EXPECT_EQ(LinhasDeItem(1, 9), (std::vector<int>{11, 12, 13, 14}));
  EXPECT_EQ(Em(1, 15, 9), kAsteriscos126);
  EXPECT_EQ(Em(1, 16, 9), rtl::Trim("Obs:" + Texto(122)));
  EXPECT_EQ(Em(1, 17, 9), rtl::Trim(rtl::Copy(Texto(150), 123, 28)) + std::string(98, 'X'));
  for (int linha = 18; linha <= 22; ++linha) EXPECT_EQ(Em(1, linha, 9), std::string(126, 'X'));
  EXPECT_EQ(Em(1, 23, 9), "<none>");
  ConfereGolden("kalmora_certificate", print::DumpPages(Pack()));
}

// 20 rows of one invoice: the block after the 9th row of each page, at 20
// to 22, "CONTINUA..." at 23; on the last page right after the 20th row.
TEST_F(TornelTest, KalmoraBlockOfEveryFullPage) {
  Pedido(1001, 120, 20);
  Seleciona({1001});
  JanelaPedidos().Memo1->SetText(Texto(150));
  Imprime(&printing::pagina_media::kCertificadoSanitarioKalmora);
  ASSERT_EQ(Pack().PageCount(), 3);
  for (int pagina : {1, 2}) {
    EXPECT_EQ(LinhasDeItem(pagina, 9).size(), 9u);
    EXPECT_EQ(Em(pagina, 20, 9), kAsteriscos126);
    EXPECT_EQ(Em(pagina, 23, 124), "CONTINUA...");
  }
  EXPECT_EQ(LinhasDeItem(3, 9), (std::vector<int>{11, 12}));
  EXPECT_EQ(Em(3, 13, 9), kAsteriscos126);
  EXPECT_EQ(Em(3, 22, 9), std::string(126, 'X'));
}

// Without an observation: no block, the 126 asterisks after the last row;
// the footer date is the edit's, else the server's.
TEST_F(TornelTest, KalmoraWithoutObservation) {
  Pedido(1001, 120, 2);
  Seleciona({1001});
  host::TF_CertificadoInspecao& janela = JanelaPedidos();
  janela.edit_data_emissao->SetValue(rtl::EncodeDate(2024, 1, 9));
  Imprime(&printing::pagina_media::kCertificadoSanitarioKalmora);
  EXPECT_EQ(Em(1, 13, 9), kAsteriscos126);
  EXPECT_EQ(Pack().Find("Obs:"), nullptr);
  EXPECT_EQ(Em(1, 34, 76), "09");
  EXPECT_EQ(Em(1, 34, 86), "Janeiro");

  SetUp();
  Pedido(1001, 120, 2);
  Seleciona({1001});
  JanelaPedidos();
  Imprime(&printing::pagina_media::kCertificadoSanitarioKalmora);
  EXPECT_EQ(Em(1, 34, 76), "18");
}

// ---- Guides ----

// 15 rows and an empty memo: one page; 16: a footer with the totals of the
// first 15, row 16 at line 12 of page 2 and the filler at 13.
TEST_F(TornelTest, TornelAndKalmoraGuidesOfFifteenAndSixteenRows) {
  for (const Layout layout : {&printing::pagina_media::kGuiaTransitoTornel,
                              &printing::pagina_media::kGuiaTransitoKalmora}) {
    for (const int linhas : {15, 16}) {
      SetUp();
      Pedido(1001, 120, linhas);
      Seleciona({1001});
      JanelaPedidos({1001});
      Imprime(layout);
      EXPECT_EQ(Pack().PageCount(), linhas == 15 ? 1 : 2);
      EXPECT_EQ(LinhasDeItem(1, 5).size(), 15u);
      EXPECT_EQ(Em(1, 27, 76), "      1.200,000");
      if (linhas == 16) {
        EXPECT_EQ(LinhasDeItem(2, 5), std::vector<int>{12});
        EXPECT_EQ(Em(2, 13, 5), printing::RepeteCaractere(U'*', 74));
        EXPECT_EQ(Em(2, 27, 76), "        160,000");
      } else {
        EXPECT_EQ(Pack().Find("*****"), nullptr);
      }
      TearDown();
    }
  }
}

// 30 rows and a memo of two observation lines: the block after the 13th row
// of each full page, then rows 27 to 30 and the observation down to line 26.
TEST_F(TornelTest, TornelGuideGoldenOfThirtyRows) {
  Pedido(1001, 120, 15, 1);
  Pedido(1002, 121, 15, 16);
  Seleciona({1001, 1002});
  host::TF_CertificadoInspecao& janela = JanelaPedidos();
  janela.Memo1->SetText("  Manter refrigerado, Não empilhar.  ");
  Imprime(&printing::pagina_media::kGuiaTransitoTornel);
  ASSERT_EQ(Pack().PageCount(), 3);
  EXPECT_EQ(LinhasDeItem(1, 5).size(), 13u);
  EXPECT_EQ(LinhasDeItem(2, 5).size(), 13u);
  EXPECT_EQ(LinhasDeItem(3, 5), (std::vector<int>{12, 13, 14, 15}));
  for (int pagina : {1, 2, 3}) {
    const int inicio = pagina == 3 ? 16 : 25;
    EXPECT_EQ(Em(pagina, inicio, 5), kAsteriscos126) << pagina;
    EXPECT_EQ(Em(pagina, inicio + 1, 5),
              "Obs:Manter refrigerado, Não empilhar." + std::string(89, 'X'))
        << pagina;
  }
  EXPECT_EQ(Em(3, 26, 5), std::string(126, 'X'));
  EXPECT_EQ(Em(1, 27, 18), "120 a 121");
  ConfereGolden("tornel_guide", print::DumpPages(Pack()));
}

// A memo of one character: the block is due in the walk, nothing after the
// rows.
TEST_F(TornelTest, TornelGuideMemoOfOneCharacter) {
  Pedido(1001, 120, 14);
  Seleciona({1001});
  JanelaPedidos().Memo1->SetText("Ã");
  Imprime(&printing::pagina_media::kGuiaTransitoTornel);
  ASSERT_EQ(Pack().PageCount(), 2);
  EXPECT_EQ(Em(1, 25, 5), kAsteriscos126);
  EXPECT_EQ(Em(1, 26, 5), "Obs:Ã" + std::string(121, 'X'));
  EXPECT_EQ(LinhasDeItem(2, 5), std::vector<int>{12});
  EXPECT_EQ(Em(2, 13, 5), "<none>");
}

// Tornel: the transfer edits replace in every footer, copies only above 0,
// the town and the issue date; Kalmora: none of that, copies "00".
TEST_F(TornelTest, GuideFootersOfTornelAndKalmora) {
  Pedido(1001, 120, 16);
  Seleciona({1001});
  host::TF_CertificadoInspecao& janela = JanelaPedidos({1001});
  janela.CheckBox2->SetChecked(true);
  janela.edtPontoEmbarque->SetText("Ponto Não");
  janela.edtRemetente->SetText("Remetente Não");
  janela.edtEstabelecimentoOrigem->SetText("Origem Não");
  janela.edtEmbarcador->SetText("Embarcador Não");
  janela.edit_data_emissao->SetValue(rtl::EncodeDate(2024, 2, 1));
  janela.edVias->SetText("0");
  Imprime(&printing::pagina_media::kGuiaTransitoTornel);
  for (int pagina : {1, 2}) {
    EXPECT_EQ(Em(pagina, 29, 28), "Ponto Não");
    EXPECT_EQ(Em(pagina, 29, 84), "Remetente Não");
    EXPECT_EQ(Em(pagina, 32, 35), "Origem Não");
    EXPECT_EQ(Em(pagina, 32, 86), "Embarcador Não");
    EXPECT_EQ(Em(pagina, 37, 74), "<none>");
    EXPECT_EQ(Em(pagina, 39, 72), "Varmonte");
    EXPECT_EQ(Em(pagina, 39, 110), "Fevereiro");
    EXPECT_EQ(Em(pagina, 39, 128), "2024");
    EXPECT_EQ(Em(pagina, 31, 28), "CARIMBO OFICIAL");
  }

  SetUp();
  Pedido(1001, 120, 1);
  host::TF_CertificadoInspecao& kalmora = JanelaPedidos({1001});
  kalmora.CheckBox2->SetChecked(true);
  kalmora.edtRemetente->SetText("Remetente Não");
  kalmora.edVias->SetText("0");
  Imprime(&printing::pagina_media::kGuiaTransitoKalmora);
  EXPECT_EQ(Em(1, 29, 84), "Frigorífico Sanitário Ltda");
  EXPECT_EQ(Em(1, 32, 35), "S.I.F 3360");
  EXPECT_EQ(Em(1, 37, 74), "00");
  EXPECT_EQ(Em(1, 39, 72), "<none>");
  EXPECT_EQ(Em(1, 39, 110), "Março");
  EXPECT_EQ(Em(1, 35, 35), "00:00:00");
}

// Kalmora over two invoices of 3 rows: the footer of page 1 names the first
// invoice, page 2 the rows of the second, the filler at 15 and the memo.
TEST_F(TornelTest, KalmoraGuideOverTwoInvoices) {
  Pedido(1001, 120, 3, 1);
  Pedido(1002, 121, 3, 4);
  host::TF_CertificadoInspecao& janela = JanelaPedidos({1001, 1002});
  janela.Memo1->SetText("Manter refrigerado.");
  Imprime(&printing::pagina_media::kGuiaTransitoKalmora);
  EXPECT_EQ(Chave(0), (std::vector<std::string>{"1001", "1002"}));
  ASSERT_EQ(Pack().PageCount(), 2);
  EXPECT_EQ(LinhasDeItem(1, 5), (std::vector<int>{12, 13, 14}));
  EXPECT_EQ(Em(1, 27, 18), "120");
  EXPECT_EQ(Em(1, 15, 5), "<none>");
  EXPECT_EQ(LinhasDeItem(2, 5), (std::vector<int>{12, 13, 14}));
  EXPECT_EQ(Em(2, 15, 5), printing::RepeteCaractere(U'*', 74));
  EXPECT_EQ(Em(2, 16, 5), "OBS:");
  EXPECT_EQ(Em(2, 27, 18), "121");
}

// A memo of 700 characters: pieces at 1, 127, 253, 379 and 505 on the first
// five of its ten lines; the memo is back after the call.
TEST_F(TornelTest, KalmoraGuideMemoPieces) {
  Pedido(1001, 120, 1);
  host::TF_CertificadoInspecao& janela = JanelaPedidos({1001});
  const std::string memo = Texto(700);
  janela.Memo1->SetText(memo);
  Imprime(&printing::pagina_media::kGuiaTransitoKalmora);
  EXPECT_EQ(Em(1, 14, 5), "OBS:");
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Em(1, 14 + i, 9), rtl::Trim(rtl::Copy(Texto(700), 1 + 126 * i, 126))) << i;
  EXPECT_EQ(Em(1, 19, 9), "<none>");
  EXPECT_EQ(Pack().Prints().back().line, 39);
  EXPECT_EQ(janela.Memo1->Text(), memo);

  // An empty memo: no observation, the filler only on a page with rows.
  SetUp();
  Pedido(1001, 120, 1);
  JanelaPedidos({1001});
  Imprime(&printing::pagina_media::kGuiaTransitoKalmora);
  EXPECT_EQ(Pack().Find("OBS:"), nullptr);
  EXPECT_EQ(Em(1, 13, 5), printing::RepeteCaractere(U'*', 74));
  SetUp();
  JanelaPedidos();
  Imprime(&printing::pagina_media::kGuiaTransitoKalmora);
  EXPECT_EQ(Pack().Find("*****"), nullptr);
  EXPECT_THAT(Chave(0), IsEmpty());
}

// TornelNorte: a memo of three lines prints eight justified lines, "OBS:" on
// the first; copies "00" with edVias at 0; the origin at 24 only in the
// walk's breaks.
TEST_F(TornelTest, TornelNorteGuideGolden) {
  std::vector<midsize_test::Linha> linhas = Itens(14);
  Linhas(linhas);
  host::TF_CertificadoInspecao& janela = JanelaLarga();
  const std::string memo =
      "Produto sanitário mantido sob refrigeração constante durante todo o transporte, "
      "sem interrupção da cadeia de frio. Não empilhar mais de oito caixas.";
  janela.Memo1->SetText(memo);
  ASSERT_EQ(janela.Memo1->Lines().Count(), 3);
  janela.edVias->SetText("0");
  Imprime(&printing::pagina_media::kGuiaTransitoTornelNorte);
  EXPECT_EQ(janela.Memo1->Text(), memo);
  ASSERT_EQ(Pack().PageCount(), 2);
  EXPECT_EQ(Em(1, 28, 24), "Estabelecimento Nº 7");
  EXPECT_EQ(Em(2, 28, 30), "Estabelecimento Nº 7");
  EXPECT_EQ(Em(1, 31, 61), "00");
  EXPECT_EQ(Em(2, 14, 5), "OBS:");
  int linhas_obs = 0;
  for (const print::Event& e : Pack().Prints())
    if (e.page == 2 && e.column == 9 && e.style == 16 && e.text.rfind(" ", 0) == 0) {
      ++linhas_obs;
      EXPECT_EQ(rtl::Length(e.text), 75u) << e.text;
    }
  EXPECT_EQ(linhas_obs, 8);
  ConfereGolden("tornelnorte_guide", print::DumpPages(Pack()));
}

// The memo is back after TornelNorte and Kalmora also when they fail after
// the rewrite: here the component's error event throws at the first refused
// text, a footer text beyond column 115.
TEST_F(TornelTest, GuideMemoBackAfterAFailure) {
  const std::string memo = "  Manter refrigerado.\r\nNão empilhar.";
  for (const Layout layout : {&printing::pagina_media::kGuiaTransitoTornelNorte,
                              &printing::pagina_media::kGuiaTransitoKalmora}) {
    SetUp();
    Linhas(Itens(2));
    Pedido(1001, 120, 2);
    host::TF_CertificadoInspecao& janela = JanelaPedidos({1001});
    janela.RDprint2.SetTamanhoQteColunas(115);
    janela.RDprint2.OnError = [](print::TRDprint&, const std::string& mensagem) {
      throw rtl::Exception(mensagem);
    };
    janela.Memo1->SetText(memo);
    EXPECT_THROW(Imprime(layout), rtl::Exception);
    EXPECT_EQ(janela.Memo1->Text(), memo);
    EXPECT_NE(Pack().Find("OBS:"), nullptr);
    TearDown();
  }
}

}  // namespace
