/*
 * Tests the footer-table interpreter and the certificate footer vocabulary. The first test gives
 * ImprimeTabela a small table with its own site-based context, then checks each printed line,
 * column, text and style. The CertificateSources fixture sets up one report row and prints one
 * element at a time through ImprimeElemento, returning its text or none. The other tests use it to
 * read each source and condition against the window's fields. The last tests check which footer
 * sites each condition accepts, and that reading an absent column throws.
 */
#include "printing/footer_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "database/fixtures.h"
#include "printing/certificate_footer.h"
#include "rtl/datetime.h"
#include "window_fixture.h"

namespace printing_test {
namespace {

using namespace printing;
using namespace printing::certificado;

// A family of its own: a text per element, the site of the footer as its
// condition, as a family whose footers change with their site writes it.
enum Site : unsigned { Quebra = 1, Final = 2, Todos = 3 };
struct FonteTeste {
  const char* texto = nullptr;
};
using ElementoTeste = Elemento<FonteTeste, Site>;
// The context the interpreter reads in the first test: Vale decides by bitmask whether an
// element's condition holds at the site, and Texto gives none for a null source, so that element
// prints nothing.
struct ContextoTeste {
  Site site;
  bool Vale(Site condicao) const { return (condicao & site) != 0; }
  std::optional<std::string> Texto(const ElementoTeste& elemento) const {
    if (!elemento.fonte.texto) return std::nullopt;
    return std::string(elemento.fonte.texto);
  }
};

class Interpreter : public JanelaTest {};

TEST_F(Interpreter, PlacesEveryElementByItsRules) {
  const ElementoTeste tabela[] = {
      {.linha = Base(0), .coluna = 10, .fonte = {"base"}, .condicao = Todos},
      {.linha = Base(3), .coluna = 10, .fonte = {"F+3"}, .condicao = Todos},
      {.linha = Absoluta(40), .coluna = 1, .fonte = {"absoluta"}, .condicao = Todos},
      {.linha = Base(1),
       .coluna = 20,
       .fonte = {"PRODUÇÃO"},
       .largura = Direita(10),
       .condicao = Todos,
       .estilo = kEstiloData},
      {.linha = Base(2),
       .coluna = 20,
       .fonte = {"Sanitário"},
       .largura = Corte(5),
       .condicao = Todos},
      {.linha = Base(4), .coluna = 5, .fonte = {"só no final"}, .condicao = Final},
      {.linha = Base(4), .coluna = 30, .fonte = {nullptr}, .condicao = Todos},
      {.linha = Base(5), .coluna = 7, .fonte = {"IMP"}, .condicao = Todos, .estilo = kEstiloIMP},
  };
  ImprimeTabela({Janela().RDprint1, 20, 3}, tabela, ContextoTeste{Quebra});
  const auto prints = Janela().Impressoras.Prints();
  struct Esperado {
    int linha, coluna;
    std::string texto;
    print::TFonteEstilo estilo;
  };
  // Six prints for eight elements: the Final-only element fails at Quebra and the null source
  // gives no text. Direita(10) pads the 8-character PRODUÇÃO with two leading blanks, Corte(5)
  // cuts Sanitário to Sanit, and kEstiloIMP prints in the printer's default style.
  const std::vector<Esperado> esperados = {
      {20, 13, "base", 64},    {23, 13, "F+3", 64},
      {40, 4, "absoluta", 64}, {21, 23, "  PRODUÇÃO", 16},
      {22, 23, "Sanit", 64},   {25, 10, "IMP", Janela().RDprint1.EstiloPadrao()},
  };
  // Prints are compared by position, so they must come out in table order; the streamed index
  // names the failing element.
  ASSERT_EQ(prints.size(), esperados.size());
  for (size_t i = 0; i < esperados.size(); ++i) {
    EXPECT_EQ(prints[i].line, esperados[i].linha) << i;
    EXPECT_EQ(prints[i].column, esperados[i].coluna) << i;
    EXPECT_EQ(prints[i].text, esperados[i].texto) << i;
    EXPECT_EQ(prints[i].style, esperados[i].estilo) << i;
  }
}

class CertificateSources : public JanelaTest {
 protected:
  void SetUp() override {
    JanelaTest::SetUp();
    // One report row; ESTABELECIMENTO_ORIGEM is NULL, which OrigemOuSIF relies on, and
    // PONTO_EMBARQUE is absent, which the last test relies on.
    Relatorio({{"NOTAS='120 a 121'", "DESTINO='Campinas - SP'", "MARCA='SANITÁRIO'", "SIF='3360'",
                "ESTABELECIMENTO_ORIGEM=NULL", "PLACA_VEICULO='ABC1D23'", "NUMERO_LACRE='0045871'",
                "CIDADE='Varmonte'"}});
    // METODO_A, so MetodoC conditions fail until a test switches the method.
    database::fixtures::SetBillingMethod(Engine(), "METODO_A");
  }

  // The text an element prints, none when it prints nothing.
  std::optional<std::string> Imprime(const ElementoCertificado& elemento,
                                     const Contexto& contexto) {
    // The log is cleared so that back() is this element's own print.
    Janela().Impressoras.ClearLog();
    if (!ImprimeElemento({Janela().RDprint1, 30, 0}, elemento, contexto)) return std::nullopt;
    return Janela().Impressoras.Prints().back().text;
  }
  std::optional<std::string> Imprime(const Fonte& fonte, Condicao condicao = Sempre,
                                     const char* formato = nullptr, Largura largura = {}) {
    // Fixed figures that Peso and Quantidade format below: 1234.5 and 10.
    Contexto contexto{.janela = Janela(),
                      .peso = 1234.5,
                      .quantidade = 10,
                      .consignatario = "Açougue da Esquina",
                      .remetente = "Remetente Ltda",
                      .embarcador = "Embarcador Ltda",
                      .data = Hoje()};
    // One element at the base line, column 1, so the returned text is the formatted source alone.
    return Imprime({.linha = Base(0),
                    .coluna = 1,
                    .fonte = fonte,
                    .formato = formato,
                    .largura = largura,
                    .condicao = condicao},
                   contexto);
  }
};

TEST_F(CertificateSources, OverridesTransfersAndDiversos) {
  using W = TF_CertificadoInspecao;
  // Override gives the NOTAS column here; once the edit holds text, even only blanks, that text
  // wins.
  EXPECT_EQ(Imprime(Override(&W::edit_notas, "NOTAS")), "120 a 121");
  Janela().edit_notas->SetText("  ");
  EXPECT_EQ(Imprime(Override(&W::edit_notas, "NOTAS")), "  ") << "blanks count as typed";

  // With CheckBox2 clear, the transfer sources read the row or the context; once it is ticked
  // below, they read the window's edits, and an empty edit gives an empty text.
  EXPECT_EQ(Imprime(Transferencia(&W::edtMarca, "MARCA")), "SANITÁRIO");
  EXPECT_EQ(Imprime(TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador)), "Embarcador Ltda");
  // Origem joins MARCA and SIF as "MARCA - S.I.F SIF"; OrigemFixa puts its own mark in front, an
  // empty one included.
  EXPECT_EQ(Imprime(Origem()), "SANITÁRIO - S.I.F 3360");
  // Under METODO_A this prints nothing; once the transfer box is ticked it prints an empty text.
  EXPECT_EQ(Imprime(OrigemMetodoC()), std::nullopt);
  EXPECT_EQ(Imprime(OrigemFixa("MIRSAL")), "MIRSAL - S.I.F 3360");
  EXPECT_EQ(Imprime(OrigemFixa("")), " - S.I.F 3360");
  // ComTransferencia holds only while CheckBox2 is ticked.
  EXPECT_EQ(Imprime(Literal("x"), ComTransferencia), std::nullopt);
  Janela().CheckBox2->SetChecked(true);
  Janela().edtMarca->SetText("MARCA DIGITADA");
  Janela().edtEstabelecimentoOrigem->SetText("");
  EXPECT_EQ(Imprime(Transferencia(&W::edtMarca, "MARCA")), "MARCA DIGITADA");
  EXPECT_EQ(Imprime(TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador)), "");
  EXPECT_EQ(Imprime(Origem()), "");
  EXPECT_EQ(Imprime(OrigemMetodoC()), "");
  EXPECT_EQ(Imprime(Literal("x"), ComTransferencia), "x");

  // These fall back to DIVERSOS when FImprimeDiversos is set, but a typed edit beats both, even a
  // single blank.
  EXPECT_EQ(Imprime(ConsignatarioOuDiversos()), "Açougue da Esquina");
  EXPECT_EQ(Imprime(DestinoOuDiversos()), "Campinas - SP");
  Janela().FImprimeDiversos = true;
  EXPECT_EQ(Imprime(ConsignatarioOuDiversos()), "DIVERSOS");
  EXPECT_EQ(Imprime(DestinoOuDiversos()), "DIVERSOS");
  Janela().edit_consignatario->SetText("X");
  Janela().edit_destino->SetText(" ");
  EXPECT_EQ(Imprime(ConsignatarioOuDiversos()), "X");
  EXPECT_EQ(Imprime(DestinoOuDiversos()), " ");
}

TEST_F(CertificateSources, NumbersDatesAndConditions) {
  // Decimal comma and dot grouping: 1234.5 with ",0.000" is "1.234,500", nine characters, padded
  // on the left to fifteen.
  EXPECT_EQ(Imprime(Peso(), Sempre, ",0.000", Direita(15)), "      1.234,500");
  EXPECT_EQ(Imprime(Quantidade(), Sempre, ",0.00", Direita(9)), "    10,00");
  EXPECT_EQ(Imprime(Graus()), "0 GRAUS");
  Janela().edVias->SetText("3");
  // ViasPositivas fails at zero copies, while Sempre still prints 0 through the "00" format.
  EXPECT_EQ(Imprime(Vias(), ViasPositivas, "00"), "03");
  Janela().edVias->SetText("0");
  EXPECT_EQ(Imprime(Vias(), ViasPositivas, "00"), std::nullopt);
  EXPECT_EQ(Imprime(Vias(), Sempre, "00"), "00");
  // HoraNaoZero holds back the seal time until it is set to 14:30.
  EXPECT_EQ(Imprime(HoraLacre(), HoraNaoZero), std::nullopt);
  Janela().AdrockDateTimeEdit3->SetValue(rtl::EncodeTime(14, 30, 0, 0));
  EXPECT_EQ(Imprime(HoraLacre(), HoraNaoZero), "14:30:00");
  // The context's date gives day 05, year 25 or 2025, and month Março.
  EXPECT_EQ(Imprime(Data(), Sempre, "DD"), "05");
  EXPECT_EQ(Imprime(Data(), Sempre, "YY"), "25");
  EXPECT_EQ(Imprime(Data(), Sempre, "YYYY"), "2025");
  EXPECT_EQ(Imprime(Mes()), "Março");
  // "Varmonte" plus the "," suffix is nine characters, so Direita(24) puts fifteen blanks in
  // front.
  EXPECT_EQ(Imprime(Coluna("CIDADE", nullptr, ","), Sempre, nullptr, Direita(24)),
            std::string(15, ' ') + "Varmonte,");
  EXPECT_EQ(Imprime(Coluna("PLACA_VEICULO", "RODOVIARIO - ")), "RODOVIARIO - ABC1D23");
  EXPECT_EQ(Imprime(DuasColunas("NUMERO_LACRE", " / S.I.F ", "SIF")), "0045871 / S.I.F 3360");

  // MetodoC and ForaMetodoC are opposites and swap once the method becomes METODO_C, which also
  // lets OrigemMetodoC print the origin.
  EXPECT_EQ(Imprime(Literal("c"), MetodoC), std::nullopt);
  EXPECT_EQ(Imprime(Literal("c"), ForaMetodoC), "c");
  database::fixtures::SetBillingMethod(Engine(), "METODO_C");
  EXPECT_EQ(Imprime(Literal("c"), MetodoC), "c");
  EXPECT_EQ(Imprime(Literal("c"), ForaMetodoC), std::nullopt);
  EXPECT_EQ(Imprime(OrigemMetodoC()), "SANITÁRIO - S.I.F 3360");
  EXPECT_EQ(Imprime(Literal("e"), Comestivel), std::nullopt);
}

// What the mid-size and standalone footers added to the vocabulary: the
// transfer rule of any source, the party and DIVERSOS variants, the page's
// invoice and the degrees' label.
TEST_F(CertificateSources, TransferRuleAndTheMidSizeSources) {
  using W = TF_CertificadoInspecao;
  // NaTransferencia takes the edit whenever CheckBox2 is ticked, even when it is empty.
  // DigitadaNaTransferencia takes it only when it holds text, and otherwise takes the MARCA
  // column. With the box unticked, both read the column.
  const Fonte sobre = NaTransferencia(&W::edtMarca, Coluna("MARCA"));
  const Fonte digitada = DigitadaNaTransferencia(&W::edtMarca, Coluna("MARCA"));
  struct Caso {
    bool marcada;
    const char* edit;
    const char* sobre;
    const char* digitada;
  };
  for (const Caso& caso :
       {Caso{false, "MARCA NÃO", "SANITÁRIO", "SANITÁRIO"}, Caso{true, "", "", "SANITÁRIO"},
        Caso{true, "MARCA DIGITADA", "MARCA DIGITADA", "MARCA DIGITADA"}}) {
    Janela().CheckBox2->SetChecked(caso.marcada);
    Janela().edtMarca->SetText(caso.edit);
    EXPECT_EQ(Imprime(sobre), caso.sobre) << caso.edit;
    EXPECT_EQ(Imprime(digitada), caso.digitada) << caso.edit;
  }
  // Unticked again, so the sources below read the row.
  Janela().CheckBox2->SetChecked(false);

  EXPECT_EQ(Imprime(ColunaEParte("SIF", " - ", Parte::Remetente)), "3360 - Remetente Ltda");
  // With ESTABELECIMENTO_ORIGEM NULL, only the SIF label is left.
  EXPECT_EQ(Imprime(OrigemOuSIF()), "S.I.F 3360");
  EXPECT_EQ(Imprime(Graus("Temp.: ")), "Temp.: 0 GRAUS");
  Janela().edit_consignatario->SetText("Digitado");
  // Unlike ConsignatarioOuDiversos, ParteOuDiversos reads the context's party and ignores the
  // edit.
  EXPECT_EQ(Imprime(ParteOuDiversos(Parte::Consignatario)), "Açougue da Esquina")
      << "the typed consignee is not this source's";
  EXPECT_EQ(Imprime(ColunaOuDiversos("DESTINO")), "Campinas - SP");
  Janela().FImprimeDiversos = true;
  EXPECT_EQ(Imprime(ParteOuDiversos(Parte::Consignatario)), "DIVERSOS");
  EXPECT_EQ(Imprime(ColunaOuDiversos("DESTINO")), "DIVERSOS");

  // A context holding only the window; notas_anteriores, once set, replaces the row's NOTAS.
  Contexto contexto{.janela = Janela()};
  const ElementoCertificado notas = Texto({1, 1}, NotasDaPagina());
  EXPECT_EQ(Imprime(notas, contexto), "120 a 121");
  contexto.notas_anteriores = "119";
  EXPECT_EQ(Imprime(notas, contexto), "119") << "at a change of invoice, the previous one";
}

TEST_F(CertificateSources, TheSitesOfAFooterAreConditions) {
  struct Caso {
    Condicao condicao;
    std::vector<Condicao> onde;
  };
  const Condicao sitios[] = {NaQuebra,           NaPaginaEstouro,    NoFim,
                             NaQuebraFechamento, NaQuebraObservacao, NaQuebraTerceiroTrecho,
                             NaQuebraNota};
  // Each condition and the sites where it must hold. NaObservacao covers the observation break and
  // its third stretch, and ForaDaQuebra leaves out only NaQuebra.
  const Caso casos[] = {
      {Sempre, {std::begin(sitios), std::end(sitios)}},
      {NoFim, {NoFim}},
      {NaObservacao, {NaQuebraObservacao, NaQuebraTerceiroTrecho}},
      {ForaDaObservacao, {NaQuebra, NaPaginaEstouro, NoFim, NaQuebraFechamento, NaQuebraNota}},
      {ForaDaQuebra,
       {NaPaginaEstouro, NoFim, NaQuebraFechamento, NaQuebraObservacao, NaQuebraTerceiroTrecho,
        NaQuebraNota}},
  };
  for (const Caso& caso : casos) {
    for (const Condicao sitio : sitios) {
      const Contexto contexto{.janela = Janela(), .sitio = sitio};
      // Every condition is tried at every site, so a site left off a list must fail.
      const bool espera = std::find(caso.onde.begin(), caso.onde.end(), sitio) != caso.onde.end();
      EXPECT_EQ(contexto.Vale(caso.condicao), espera) << caso.condicao << " at " << sitio;
    }
  }
}

TEST_F(CertificateSources, AMissingColumnRaisesFromTheTable) {
  // PONTO_EMBARQUE is not in the fixture's row, so reading it throws instead of printing nothing.
  EXPECT_ANY_THROW(Imprime(Coluna("PONTO_EMBARQUE")));
}

}  // namespace
}  // namespace printing_test
