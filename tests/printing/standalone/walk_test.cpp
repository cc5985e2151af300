// The standalone window's guide and certificate.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/database_helpers.h"
#include "core_test_support.h"
#include "database/fixtures.h"
#include "engine/session.h"
#include "golden.h"
#include "host_interface/certificate_window.h"
#include "print/page_dump.h"
#include "printing/standalone/layouts.h"
#include "rtl/datetime.h"
#include "rtl/format.h"
#include "rtl/text.h"
#include "test_paths.h"
#include "ui/component.h"

namespace printing_test {
namespace {

using host::TF_CertificadoInspecaoAvulsa;
namespace av = printing::avulso;
using Layout = const av::DocumentoAvulso*;

// Builds filler text: whole filler lines are X(126), and text ending before column 126 is padded
// with X(n) to reach it.
std::string X(int n) { return std::string(static_cast<size_t>(n), 'X'); }

class AvulsoTest : public core_test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // Pinning the clock keeps the footer date checked in ObservationTextEditsAndDefaults
    // independent of the day the tests run.
    rtl::SetLocalClock([] { return rtl::EncodeDate(2025, 3, 5); });
    database::fixtures::AddCompany(Engine(), {.cidade = "Jundiaí"});
    // The window is built on the test connection, and its printer is opened before any layout
    // prints to it.
    janela_.reset(new TF_CertificadoInspecaoAvulsa(nullptr, core::kNomeConexao));
    janela_->AfterConstruction();
    janela_->RDprint1.Abrir();
  }
  // Releases the window and its open queries before the base fixture tears the database down. It
  // then clears the clock so later tests see the real time.
  void TearDown() override {
    janela_.reset();
    rtl::SetLocalClock(nullptr);
    DatabaseTest::TearDown();
  }

  // Row i weighs 100·i + 0.25, so rows 1 to 3 total 600.75. Each row's volume is its own number.
  static double Peso(int linha) { return 100.0 * linha + 0.25; }
  static double Volume(int linha) { return linha; }

  // `linhas` typed rows, "Item Nº nn" each, and the window's queries open.
  void Abre(int linhas) {
    // Each row gets its own product 100 + i, whose billing description is the printed item text.
    // The temporary certificate row links to that product by its sequential.
    for (int i = 1; i <= linhas; ++i) {
      char descricao[40];
      // %02d gives every description the same width, from "Item Nº 01" to "Item Nº 16".
      std::snprintf(descricao, sizeof descricao, "Item Nº %02d", i);
      database::fixtures::AddProduct(
          Engine(), {.sequencial = 100 + i, .codigo = 100 + i, .descricao_faturamento = descricao});
      database::fixtures::AddRow(Engine(), "NORVA_VEN.TEMP_CERTIFICADO_AVULSA",
                                 {{"SEQUENCIAL", i},
                                  {"SEQUENCIAL_PRODUTO", 100 + i},
                                  {"VOLUME", Volume(i)},
                                  {"PESO", Peso(i)},
                                  {"NATUREZA", std::string("CAIXAS")}});
    }
    auto& janela = Janela();
    janela.Q_Certificado_Avulsa.Open();
    janela.Q_Empresa.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    janela.Q_Empresa.Open();
    // Clearing the log here means Statements() later holds only what printing sent.
    connection_->ClearStatementLog();
  }

  void Imprime(Layout layout) {
    TF_CertificadoInspecaoAvulsa* variavel = &Janela();
    // ImprimeDocumentoAvulso takes the address of a window pointer, so a local variable holds that
    // pointer.
    av::ImprimeDocumentoAvulso(&variavel, *layout);
  }

  TF_CertificadoInspecaoAvulsa& Janela() { return *janela_; }
  std::string Em(int pagina, int linha, int coluna) {
    // A place with no text maps to "", which a Marca uses to mean nothing printed there.
    return Janela().Impressoras.TextAt(pagina, linha, coluna).value_or("");
  }
  std::string Dump() { return print::DumpPages(Janela().Impressoras); }

  // The totals of rows first..last as the footers print them.
  static std::string PesoDe(int primeira, int ultima) {
    double soma = 0;
    for (int i = primeira; i <= ultima; ++i) soma += Peso(i);
    // Mirrors the weight footer: the ",0.000" format left-padded to 15. PesoDe(1, 0) runs no
    // iteration and gives the zero total of a page without rows.
    return rtl::PadLeft(rtl::FormatFloat(",0.000", soma), 15);
  }
  // Volumes use ",0.00" with a width that differs by layout: 9 on the guide and 10 on the
  // certificate.
  static std::string VolumesDe(int primeira, int ultima, int largura) {
    double soma = 0;
    for (int i = primeira; i <= ultima; ++i) soma += Volume(i);
    return rtl::PadLeft(rtl::FormatFloat(",0.00", soma), static_cast<size_t>(largura));
  }

  // Compares the whole page dump with the golden file named `nome`, and tags any failure with that
  // name.
  void Golden(const std::string& nome) {
    const std::string dump = Dump();
    EXPECT_EQ(
        dump,
        golden::Text(test_paths::Source("tests/printing/standalone/golden/" + nome + ".txt"), dump))
        << nome;
  }

  ui::TOwned<TF_CertificadoInspecaoAvulsa> janela_;
};

// A text expected at a place; "" means nothing printed there.
struct Marca {
  int pagina, linha, coluna;
  std::string texto;
};

// One scenario: rows typed, the memo, the expected page count, the texts at given places and an
// optional run of filler lines.
struct Caso {
  const char* nome;
  int linhas;
  std::string memo;
  int paginas;
  std::vector<Marca> marcas;
  // Lines of 126 "X" expected on page `pagina_x` from `de` to `ate`.
  int pagina_x = 0, de = 0, ate = -1;
};

// Texto('*', 74) is the closing line after the last item row on the guide; the certificate's is 73
// wide.
std::string Texto(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// A memo of n characters "abc...": character i is 'a' + i % 26.
std::string Memo(int n) {
  // Letters cycle from 'A', so Memo(28) is "ABC…ZAB".
  std::string texto;
  for (int i = 0; i < n; ++i) texto += static_cast<char>('A' + i % 26);
  return texto;
}

class AvulsoCasos : public AvulsoTest {
 protected:
  // Each case tears down and sets up again, so fixture rows, window and printer start fresh. The
  // defaults de = 0 and ate = -1 make the filler loop run zero times. Every case must also leave
  // no printer refusals.
  void Roda(Layout layout, const std::vector<Caso>& casos, int coluna_x) {
    for (const Caso& caso : casos) {
      SCOPED_TRACE(caso.nome);
      TearDown();
      SetUp();
      Abre(caso.linhas);
      Janela().Memo1->SetText(caso.memo);
      Imprime(layout);
      EXPECT_EQ(Janela().Impressoras.PageCount(), caso.paginas) << Dump();
      for (const Marca& marca : caso.marcas)
        EXPECT_EQ(Em(marca.pagina, marca.linha, marca.coluna), marca.texto)
            << marca.pagina << ":" << marca.linha << ":" << marca.coluna << "\n"
            << Dump();
      for (int linha = caso.de; linha <= caso.ate; ++linha)
        EXPECT_EQ(Em(caso.pagina_x, linha, coluna_x), X(126)) << linha;
      EXPECT_TRUE(Janela().Impressoras.Refusals().empty());
    }
  }
};

TEST_F(AvulsoCasos, GuidePagesClosingObservationAndFiller) {
  const std::string memo300 = Memo(300);
  // The printed observation has 304 characters, split at 126: 0–125, 126–251 and 252–303. The last
  // 52 are padded with 74 X to make 126.
  const std::string obs300 = "OBS:" + memo300;
  Roda(&av::kGuiaTransitoAvulsoKalmora,
       {
           {"15 rows, no memo: no closing line, no observation area",
            15,
            "",
            1,
            {{1, 12, 5, "Item Nº 01"},
             {1, 26, 5, "Item Nº 15"},
             {1, 26, 115, "CAIXAS"},
             {1, 27, 5, ""},
             {1, 25, 5, "Item Nº 14"},
             {1, 27, 76, PesoDe(1, 15)},
             {1, 27, 96, VolumesDe(1, 15, 9)}}},
           {"15 rows and ABC: the observation opens page 2, whose totals are 0",
            15,
            "ABC",
            2,
            {{1, 27, 76, PesoDe(1, 15)},
             {2, 12, 5, "OBS:ABC" + X(119)},
             {2, 26, 5, ""},
             {2, 27, 76, PesoDe(1, 0)},
             {2, 27, 96, VolumesDe(1, 0, 9)}},
            2,
            13,
            25},
           {"3 rows, no memo",
            3,
            "",
            1,
            {{1, 14, 5, "Item Nº 03"}, {1, 15, 5, Texto('*', 74)}, {1, 26, 5, ""}},
            1,
            16,
            25},
           {"12 rows and 300 characters",
            12,
            memo300,
            2,
            {{1, 24, 5, Texto('*', 74)},
             {1, 25, 5, rtl::Substr(obs300, 0, 126)},
             {1, 27, 76, PesoDe(1, 12)},
             {2, 12, 5, rtl::Substr(obs300, 126, 126)},
             {2, 13, 5, rtl::Substr(obs300, 252) + X(74)},
             {2, 27, 76, PesoDe(1, 0)}},
            2,
            14,
            25},
           // The observation does not fit: it goes to a page of its own.
           {"13 rows and ABC",
            13,
            "ABC",
            2,
            {{1, 25, 5, Texto('*', 74)},
             {1, 26, 5, ""},
             {1, 27, 76, PesoDe(1, 13)},
             {2, 12, 5, "OBS:ABC" + X(119)},
             {2, 27, 76, PesoDe(1, 0)},
             {2, 27, 96, VolumesDe(1, 0, 9)}},
            2,
            13,
            25},
           {"14 rows and ABC",
            14,
            "ABC",
            2,
            {{1, 26, 5, Texto('*', 74)},
             {1, 27, 76, PesoDe(1, 14)},
             {2, 12, 5, "OBS:ABC" + X(119)},
             {2, 27, 76, PesoDe(1, 0)}},
            2,
            13,
            25},
           {"16 rows",
            16,
            "",
            2,
            {{1, 26, 5, "Item Nº 15"},
             {1, 27, 76, PesoDe(1, 15)},
             {1, 27, 96, VolumesDe(1, 15, 9)},
             {2, 12, 5, "Item Nº 16"},
             {2, 13, 5, Texto('*', 74)},
             {2, 27, 76, PesoDe(16, 16)},
             {2, 27, 96, VolumesDe(16, 16, 9)}},
            2,
            14,
            25},
       },
       5);
}

TEST_F(AvulsoCasos, CertificatePagesClosingObservationAndMark) {
  const std::string memo127 = Memo(127);
  const std::string memo1009 = Memo(1009);
  std::vector<Marca> longo = {{1, 14, 9, Texto('*', 73)},
                              {1, 13, 124, "CONTINUA..."},
                              {2, 11, 9, rtl::Substr(memo1009, 1008) + X(125)},
                              {2, 24, 76, PesoDe(1, 0)},
                              {2, 24, 97, VolumesDe(1, 0, 10)}};
  for (int i = 0; i < 8; ++i)
    longo.push_back({1, 15 + i, 9, rtl::Substr(memo1009, static_cast<size_t>(126 * i), 126)});
  Roda(&av::kCertificadoSanitarioAvulsoKalmora,
       {
           {"3 rows and 127 characters",
            3,
            memo127,
            1,
            {{1, 11, 9, "Item Nº 01"},
             {1, 11, 110, "CAIXAS"},
             {1, 14, 9, Texto('*', 73)},
             {1, 15, 9, rtl::Substr(memo127, 0, 126)},
             {1, 16, 9, rtl::Substr(memo127, 126) + X(125)},
             {1, 23, 9, ""},
             {1, 24, 76, PesoDe(1, 3)},
             {1, 24, 97, VolumesDe(1, 3, 10)}},
            1,
            17,
            22},
           {"3 rows and 1009 characters", 3, memo1009, 2, longo, 2, 12, 22},
           // The observation does not fit: it goes to a page of its own.
           {"11 rows and a memo",
            11,
            "ABC",
            2,
            {{1, 22, 9, Texto('*', 73)},
             {1, 24, 76, PesoDe(1, 11)},
             {1, 21, 124, "CONTINUA..."},
             {2, 11, 9, "ABC" + X(123)},
             {2, 24, 76, PesoDe(1, 0)}},
            2,
            12,
            22},
           {"12 rows",
            12,
            "",
            2,
            {{1, 22, 9, "Item Nº 12"},
             {1, 22, 124, "CONTINUA..."},
             {1, 24, 76, PesoDe(1, 12)},
             {2, 11, 124, ""},
             {2, 24, 76, PesoDe(1, 0)},
             {2, 24, 97, VolumesDe(1, 0, 10)}},
            2,
            11,
            22},
       },
       9);
}

// With no item row there is no line for the mark.
TEST_F(AvulsoTest, CertificateWithoutRowsPrintsNoMark) {
  Abre(0);
  // 126·12 + 1 characters fill twelve lines and push one character to page 2. With no item row, no
  // "CONTINUA..." is printed anywhere.
  const std::string memo = Memo(126 * 12 + 1);
  Janela().Memo1->SetText(memo);
  Imprime(&av::kCertificadoSanitarioAvulsoKalmora);
  EXPECT_EQ(Janela().Impressoras.PageCount(), 2);
  EXPECT_EQ(Janela().Impressoras.Find("CONTINUA"), nullptr) << Dump();
  EXPECT_TRUE(Janela().Impressoras.Refusals().empty());
  EXPECT_EQ(Em(2, 11, 9), memo.substr(126 * 12) + X(125));
}

// Line breaks print as blanks; accented text fills the line by characters;
// the edits print exactly as typed; the defaults of the window.
TEST_F(AvulsoTest, ObservationTextEditsAndDefaults) {
  Abre(1);
  // The CR LF prints as two blanks and the outer blanks are dropped, giving "OBS:Não  Sanitário"
  // (18 characters) plus 108 X. rtl::Length counts characters, not UTF-8 bytes, hence exactly 126.
  Janela().Memo1->SetText("  Não\r\nSanitário  ");
  Janela().Edit2->SetText("  AÇOUGUE  ");
  Imprime(&av::kGuiaTransitoAvulsoKalmora);
  const std::string linha = Em(1, 14, 5);
  EXPECT_EQ(linha, "OBS:Não  Sanitário" + X(108));
  EXPECT_EQ(rtl::Length(linha), 126u);
  // Edit2's text keeps its blanks at column 84. The other values come from the window's defaults,
  // the company's town and the pinned clock.
  const std::vector<Marca> guia = {
      {1, 27, 122, "0 GRAUS"},       {1, 27, 58, "1"},
      {1, 29, 28, "VARMONTE - SP"},  {1, 31, 28, "CARIMBO OFICIAL"},
      {1, 31, 84, "  AÇOUGUE  "},    {1, 32, 35, "S.I.F. 3360"},
      {1, 34, 33, "PLACA: "},        {1, 35, 35, "00:00:00"},
      {1, 35, 84, " / S.I.F. 3360"}, {1, 37, 74, "03"},
      {1, 39, 72, "Jundiaí - SP"},   {1, 39, 98, "05"},
      {1, 39, 110, "Março"},         {1, 39, 128, "2025"},
  };
  for (const Marca& marca : guia)
    EXPECT_EQ(Em(marca.pagina, marca.linha, marca.coluna), marca.texto) << marca.coluna;

  TearDown();
  SetUp();
  Abre(1);
  // With Edit10 emptied, the certificate prints " GRAUS" with nothing before it, where the guide
  // printed "0 GRAUS".
  Janela().Edit10->SetText("");
  Imprime(&av::kCertificadoSanitarioAvulsoKalmora);
  EXPECT_EQ(Em(1, 24, 116), " GRAUS");
  EXPECT_EQ(Em(1, 34, 126), "25");
  EXPECT_EQ(Em(1, 34, 86), "Março");
  EXPECT_EQ(Em(1, 30, 86), " / S.I.F. 3360");
  EXPECT_EQ(Em(1, 13, 9), X(126));
}

// The layouts send no statement and write no window field.
TEST_F(AvulsoTest, NoStatementsAndTheWindowUnchanged) {
  for (Layout layout : {&av::kGuiaTransitoAvulsoKalmora, &av::kCertificadoSanitarioAvulsoKalmora}) {
    TearDown();
    SetUp();
    // Sixteen rows make both layouts print two pages, so the check covers a page break.
    Abre(16);
    Janela().Memo1->SetText("Manter\r\nrefrigerado");
    Imprime(layout);
    // The log was cleared at the end of Abre, so any statement here could only come from printing.
    EXPECT_EQ(Statements(), std::vector<std::string>{});
    EXPECT_EQ(Janela().Memo1->Text(), "Manter\r\nrefrigerado");
    EXPECT_EQ(Janela().Edit14->Text(), "S.I.F. 3360");
  }
}

// A missing column raises the dataset's error; the pages printed stay.
TEST_F(AvulsoTest, MissingColumnsReachTheCaller) {
  Abre(16);
  auto& itens = Janela().Q_Certificado_Avulsa;
  itens.Close();
  // The new statement keeps only DESCRICAO, PESO and VOLUME. The first row prints its description
  // before the NATUREZA read fails.
  itens.SQL().SetText(
      "SELECT 'Item' DESCRICAO, 10 PESO, 1 VOLUME FROM NORVA_VEN.TEMP_CERTIFICADO_AVULSA");
  itens.Open();
  EXPECT_THROW(
      {
        try {
          Imprime(&av::kCertificadoSanitarioAvulsoKalmora);
        } catch (const rtl::Exception& e) {
          EXPECT_NE(e.Message().find("NATUREZA"), std::string::npos) << e.Message();
          // Rethrowing lets EXPECT_THROW still see the exception after its message is checked.
          throw;
        }
      },
      rtl::Exception);
  EXPECT_EQ(Em(1, 11, 9), "Item");

  // The guide's town: the first footer fails, page 1's rows stay.
  TearDown();
  SetUp();
  Abre(16);
  Janela().Q_Empresa.Close();
  // With Q_Empresa reduced to CIDADE, the guide fails in the first footer. The error comes after
  // page 1's last row and its weight total have printed.
  Janela().Q_Empresa.SQL().SetText("SELECT CIDADE FROM NORVA_FIS.EMPRESA");
  Janela().Q_Empresa.Open();
  EXPECT_THROW(Imprime(&av::kGuiaTransitoAvulsoKalmora), rtl::Exception);
  EXPECT_EQ(Em(1, 26, 5), "Item Nº 15");
  EXPECT_EQ(Em(1, 27, 76), PesoDe(1, 15));
}

TEST_F(AvulsoTest, GoldenDumps) {
  // The three cases: a short guide, a guide whose observation moves to page 2, and a two-page
  // certificate with a CR LF memo. The same edit texts are set in each.
  const struct {
    const char* nome;
    Layout layout;
    int linhas;
    const char* memo;
  } casos[] = {
      {"kalmora_guide", &av::kGuiaTransitoAvulsoKalmora, 4, "Manter refrigerado."},
      {"kalmora_guide_observation_on_new_page", &av::kGuiaTransitoAvulsoKalmora, 13, "ABC"},
      {"kalmora_certificate", &av::kCertificadoSanitarioAvulsoKalmora, 14,
       "Não empilhar.\r\nSanitário"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Each case restarts the fixture so rows, window and printer pages do not carry over.
    TearDown();
    SetUp();
    Abre(caso.linhas);
    Janela().Memo1->SetText(caso.memo);
    Janela().Edit2->SetText("MERCADO SÃO JOÃO LTDA");
    Janela().Edit4->SetText("CAMPINAS - SP");
    Janela().Edit6->SetText("0045871");
    Janela().Edit8->SetText("120");
    Imprime(caso.layout);
    Golden(caso.nome);
  }
}

}  // namespace
}  // namespace printing_test
