// The certificate window's footer routines, called directly on a prepared
// window, and the footer choice of the guides.
#include "printing/window_footers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/fixtures.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/text.h"
#include "window_fixture.h"

namespace printing_test {
namespace {

using Rotina = void (TF_CertificadoInspecao::*)();

// Each test starts with one company, billing method METODO_A, the default row, three plant
// numbers, and both footer parameters set to 1. It also sets a reference consignee and host totals
// of 77.125 and 4, which the footers that do not use page sums print.
class RodapesJanelaTest : public JanelaTest {
 protected:
  void SetUp() override {
    JanelaTest::SetUp();
    database::fixtures::AddCompany(Engine(), {});
    database::fixtures::SetBillingMethod(Engine(), "METODO_A");
    Linha({});
    Sif({"1234", "5678", "9012"});
    Parametros("1", "1");
    auto& janela = Janela();
    // The company code must be bound before Open, because the query reads it when it opens.
    janela.Q_Empresa.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    janela.Q_Empresa.Open();
    janela.FConsignatarioInicial = "Açougue Inicial";
    janela.FTotalPeso = 77.125;
    janela.FTotalQuantidade = 4;
  }

  // One current row of Q_Relatorio; `trocas` replace columns of the default.
  void Linha(const std::vector<std::string>& trocas) {
    // The default row. Each entry is COLUMN=SQL literal, so text values carry their quotes and the
    // date is built with TO_DATE.
    std::vector<std::string> colunas = {
        "NOTAS='120 a 121'",
        "PONTO_EMBARQUE='Varmonte - SP'",
        "REMETENTE='Frigorífico Sanitário'",
        "MARCA='Sanitário'",
        "ESTABELECIMENTO_ORIGEM='Estabelecimento Nº 7'",
        "SIF='3360'",
        "EMBARCADOR='Embarcadora São Paulo'",
        "MEIO_TRANSPORTE='ABC1D23'",
        "CONSIGNATARIO='Mercado da Linha'",
        "DESTINO='Campinas - SP'",
        "NUMERO_LACRE='0045871'",
        "HORA_LACRE='18:30'",
        "CIDADE='Jundiaí'",
        "DATA_EMISSAO=TO_DATE('05/03/2024', 'DD/MM/YYYY')",
        "OBSERVACAO_CERTIFICADO=NULL",
    };
    // A replacement is matched by the name up to and including '=', so "SIF=" cannot hit a column
    // whose name only starts with SIF. A replacement for a column not in the list is dropped. Each
    // replacement must contain '='.
    for (const std::string& troca : trocas) {
      const std::string nome = troca.substr(0, troca.find('=') + 1);
      for (std::string& coluna : colunas)
        if (coluna.compare(0, nome.size(), nome) == 0) coluna = troca;
    }
    // The row list holds a single row, so Q_Relatorio has exactly one current row.
    Relatorio({colunas});
  }

  // Builds one SELECT of a literal per plant number, joined with UNION ALL, under the column name
  // `coluna`. An empty list still gives that column, with no rows, through WHERE 1 = 0. The query
  // is closed and left unopened.
  void Sif(const std::vector<std::string>& numeros, const char* coluna = "SIF") {
    std::string texto;
    for (const std::string& numero : numeros)
      texto += (texto.empty() ? "" : " UNION ALL ") + std::string("SELECT '") + numero + "' " +
               coluna + " FROM DUAL";
    if (texto.empty()) texto = std::string("SELECT '1' ") + coluna + " FROM DUAL WHERE 1 = 0";
    Janela().Q_SIF.Close();
    Janela().Q_SIF.SQL().SetText(texto);
  }

  // Both arguments are SQL literals, so "NULL" gives a null parameter rather than a text.
  void Parametros(const char* imprime_dados, const char* soma_frete) {
    auto& consulta = Janela().Q_Verifica_Imprime_Dados;
    consulta.Close();
    consulta.SQL().SetText(std::string("SELECT ") + imprime_dados + " IMPRIME_DADOS_CERTIFICADO, " +
                           soma_frete + " SOMA_FRETE_NOTA FROM DUAL");
    consulta.Open();
  }

  // The billing method is changed in the database, not on the window.
  void MetodoC(bool sim) {
    database::fixtures::SetBillingMethod(Engine(), sim ? "METODO_C" : "METODO_A");
  }

  void Chama(Rotina rotina) { (Janela().*rotina)(); }

  // Returns the text printed on page 1 at that line and column, or an empty string when nothing
  // was printed there.
  std::string Em(int linha, int coluna) {
    return Janela().Impressoras.TextAt(1, linha, coluna).value_or("");
  }
  // Each refused print becomes "line:column", so a test can compare the whole list at once.
  std::vector<std::string> Recusas() {
    std::vector<std::string> recusas;
    for (const auto& recusa : Janela().Impressoras.Refusals())
      recusas.push_back(std::to_string(recusa.line) + ":" + std::to_string(recusa.column));
    return recusas;
  }
  // Gives each case a new window with the default row, METODO_A and fresh totals, so prints and
  // settings from one case never carry into the next.
  void Reinicia() {
    TearDown();
    SetUp();
  }
};

// The plant-number list of the Wendal guide footer: entries 5 apart, the
// label outside 'METODO_C' (also with no rows), the offset back afterwards.
TEST_F(RodapesJanelaTest, PlantNumberListShiftsAndRestoresTheOffset) {
  // With METODO_C, the entries start at 52 with a comma in front, 5 columns apart, and there is no
  // label. Otherwise "S.I.F." sits at 45 and the entries start at 50 with a blank in front. The
  // offset moves every column, and with no rows only the label (or nothing) remains.
  const struct {
    bool metodo_c;
    int deslocamento;
    std::vector<std::string> sif;
    std::vector<std::pair<int, std::string>> esperado;  // column, text on line 26
  } casos[] = {
      {true, 0, {"1234", "5678", "9012"}, {{52, ",1234"}, {57, ",5678"}, {62, ",9012"}}},
      {true, 3, {"1234", "5678", "9012"}, {{55, ",1234"}, {60, ",5678"}, {65, ",9012"}}},
      {true, 0, {}, {}},
      {false,
       0,
       {"1234", "5678", "9012"},
       {{45, "S.I.F."}, {50, " 1234"}, {55, " 5678"}, {60, " 9012"}}},
      {false,
       3,
       {"1234", "5678", "9012"},
       {{48, "S.I.F."}, {53, " 1234"}, {58, " 5678"}, {63, " 9012"}}},
      {false, 0, {}, {{45, "S.I.F."}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.metodo_c ? "METODO_C" : "other") + ", offset " +
                 std::to_string(caso.deslocamento) + ", " + std::to_string(caso.sif.size()) +
                 " rows");
    // The reset comes before MetodoC and Sif, because SetUp would otherwise undo them.
    Reinicia();
    MetodoC(caso.metodo_c);
    Sif(caso.sif);
    Janela().FDeslocamentoColuna = caso.deslocamento;
    Chama(&TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoWendal);
    std::vector<std::pair<int, std::string>> linha26;
    for (const auto& evento : Janela().Impressoras.Prints())
      if (evento.line == 26 && evento.column >= 45 + caso.deslocamento &&
          evento.column <= 65 + caso.deslocamento)
        linha26.emplace_back(evento.column, evento.text);
    EXPECT_EQ(linha26, caso.esperado);
    // Inside the list the routine moves FDeslocamentoColuna, and afterwards the field must hold
    // the caller's value again.
    EXPECT_EQ(Janela().FDeslocamentoColuna, caso.deslocamento);
    // Later texts stand at their usual columns.
    EXPECT_EQ(Em(26, 97 + caso.deslocamento), "Embarcadora São Paulo");
    EXPECT_EQ(Em(23, 25 + caso.deslocamento), "120 a 121");
  }
}

// An error inside the list still puts the offset back.
TEST_F(RodapesJanelaTest, AnErrorInsideTheListRestoresTheOffset) {
  for (Rotina rotina : {&TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoWendal,
                        &TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoMirsal,
                        &TF_CertificadoInspecao::ImprimeRodapeCertificadoSanitarioMirsal}) {
    Reinicia();
    // The plant-number query gets rows under column OUTRA and none under SIF, and each of the
    // three routines is expected to throw rtl::Exception from inside the list.
    Sif({"1234"}, "OUTRA");
    Janela().FDeslocamentoColuna = 3;
    EXPECT_THROW(Chama(rotina), rtl::Exception);
    // Even after the throw, the offset is the 3 set before the call.
    EXPECT_EQ(Janela().FDeslocamentoColuna, 3);
  }
}

// A column shift at the top of its range: every text lands beyond the right
// edge, where the printer refuses it, the list entries included; no column
// wraps round into the page or below it, and the shift is back afterwards.
TEST_F(RodapesJanelaTest, AShiftAtTheTopOfItsRangeIsRefusedBeyondThePage) {
  // INT32_MAX and values just under it, with any column base added, go beyond what a 32-bit int
  // can hold. The test requires every such print to be refused past column 136, never accepted at
  // a smaller column. Each offset is tried under both billing methods and all five footers.
  const int32_t deslocamentos[] = {INT32_MAX, INT32_MAX - 2, INT32_MAX - 60};
  for (const bool metodo_c : {false, true})
    for (const int32_t deslocamento : deslocamentos)
      for (Rotina rotina : {&TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoWendal,
                            &TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoMirsal,
                            &TF_CertificadoInspecao::ImprimeRodapeCertificadoSanitarioMirsal,
                            &TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoDadosCertificado,
                            &TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoArvel}) {
        SCOPED_TRACE(std::to_string(deslocamento) + (metodo_c ? ", METODO_C" : ""));
        Reinicia();
        MetodoC(metodo_c);
        Janela().FDeslocamentoColuna = deslocamento;
        Chama(rotina);
        // No print may be accepted, and at least one must be refused, so the routine did reach the
        // printer.
        EXPECT_TRUE(Janela().Impressoras.Prints().empty());
        const auto recusas = Janela().Impressoras.Refusals();
        EXPECT_FALSE(recusas.empty());
        for (const auto& recusa : recusas) EXPECT_GT(recusa.column, 136) << recusa.text;
        EXPECT_EQ(Janela().FDeslocamentoColuna, deslocamento);
      }
}

// IMPRIME_DADOS_CERTIFICADO and SOMA_FRETE_NOTA, null as 0.
TEST_F(RodapesJanelaTest, FooterChoice) {
  // The data footer is expected only when IMPRIME_DADOS_CERTIFICADO is 1 and SOMA_FRETE_NOTA is
  // not 1. The row "1"/"NULL" shows that a null freight flag counts as 0.
  const struct {
    const char* imprime_dados;
    const char* soma_frete;
    bool dados;
  } casos[] = {
      {"0", "0", false}, {"0", "1", false},   {"1", "0", true},
      {"1", "1", false}, {"1", "NULL", true}, {"NULL", "0", false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.imprime_dados) + "/" + caso.soma_frete);
    Reinicia();
    Parametros(caso.imprime_dados, caso.soma_frete);
    printing::certificado::ImprimeRodapeEscolhido(
        Janela(), &TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoWendal);
    // The data footer's totals line is line 22, the guide's line 23.
    EXPECT_EQ(Em(22, 25), caso.dados ? "120 a 121" : "");
    EXPECT_EQ(Em(23, 25), caso.dados ? "" : "120 a 121");
  }
}

// Under 'METODO_C' three routines print the window's page sums and keep
// them as the totals; the data and Arvel footers print the host's totals.
TEST_F(RodapesJanelaTest, Totals) {
  // For each footer: its totals line, the weight and quantity columns, and the quantity width.
  // `pagina` marks the footers that, under METODO_C, print the accumulated page sums instead of
  // the host totals from SetUp.
  const struct {
    const char* nome;
    Rotina rotina;
    int linha, coluna_peso, coluna_quantidade, largura_quantidade;
    bool pagina;
  } casos[] = {
      {"Wendal", &TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoWendal, 23, 71, 92, 9, true},
      {"Mirsal guide", &TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoMirsal, 23, 71, 92, 9,
       true},
      {"Mirsal certificate", &TF_CertificadoInspecao::ImprimeRodapeCertificadoSanitarioMirsal, 22,
       88, 107, 12, true},
      {"data", &TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoDadosCertificado, 22, 71, 92, 9,
       false},
      {"Arvel", &TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoArvel, 27, 80, 101, 9, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Reinicia();
    MetodoC(true);
    // These page sums differ from the host totals, 77.125 and 4, so the printed numbers show which
    // pair was used.
    Janela().FQuantidadeAcumulada = 10;
    Janela().FPesoAcumulado = 1250.5;
    Chama(caso.rotina);
    const double peso = caso.pagina ? 1250.5 : 77.125;
    const double quantidade = caso.pagina ? 10 : 4;
    // The weight uses pt-BR thousands and three decimals and is padded to 15: 1250.5 becomes
    // "1.250,500", as the last check confirms.
    EXPECT_EQ(Em(caso.linha, caso.coluna_peso), rtl::PadLeft(rtl::FormatFloat(",0.000", peso), 15));
    EXPECT_EQ(Em(caso.linha, caso.coluna_quantidade),
              rtl::PadLeft(rtl::FormatFloat(",0.00", quantidade),
                           static_cast<size_t>(caso.largura_quantidade)));
    // The page footers replace the totals with the page sums. The other two leave the host totals
    // from SetUp unchanged.
    EXPECT_EQ(Janela().FTotalPeso, peso);
    EXPECT_EQ(Janela().FTotalQuantidade, quantidade);
  }
  EXPECT_EQ(rtl::FormatFloat(",0.000", 1250.5), "1.250,500");
}

// The consignee: the edit as typed, then DIVERSOS, then the window's
// reference, never the row's CONSIGNATARIO.
TEST_F(RodapesJanelaTest, Consignee) {
  // An edit is printed as typed, blanks included. An empty edit gives DIVERSOS when
  // FImprimeDiversos is set, else FConsignatarioInicial. The row's "Mercado da Linha" never
  // appears.
  const struct {
    const char* edit;
    bool diversos;
    const char* esperado;
  } casos[] = {
      {"X", true, "X"},
      {"  X ", false, "  X "},
      {"", true, "DIVERSOS"},
      {"", false, "Açougue Inicial"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.esperado);
    Reinicia();
    Janela().edit_consignatario->SetText(caso.edit);
    Janela().FImprimeDiversos = caso.diversos;
    // All three footers print on the same window, and each lands at its own position, so the three
    // checks below can read them.
    Chama(&TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoWendal);
    Chama(&TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoDadosCertificado);
    Chama(&TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoArvel);
    EXPECT_EQ(Em(25, 98), caso.esperado);
    EXPECT_EQ(Em(26, 95), caso.esperado);
    EXPECT_EQ(Em(30, 104), caso.esperado);
  }
}

// The order observation in two lines of 82, only under 'METODO_C'.
TEST_F(RodapesJanelaTest, OrderObservation) {
  std::string texto;
  // 200 letters cycling through a to z: more than the two lines of 82 can hold, so the text from
  // character 165 onwards is not printed.
  for (int i = 0; i < 200; ++i) texto += static_cast<char>('a' + i % 26);
  texto[81] = ' ';  // the end of line 1 is trimmed
  texto[82] = ' ';  // so is the start of line 2
  const struct {
    std::string observacao;
    bool metodo_c;
    std::string linha1, linha2;
  } casos[] = {
      {texto, true, rtl::TrimRight(texto.substr(0, 82)), rtl::Trim(texto.substr(82, 82))},
      {texto, false, "", ""},
      {"Não\r\nempilhar", true, "Não  empilhar", ""},
      {std::string(200, ' '), true, "", ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.observacao.substr(0, 10));
    Reinicia();
    MetodoC(caso.metodo_c);
    // Aspas doubles any single quote, so the observation stays one SQL literal.
    Linha({"OBSERVACAO_CERTIFICADO=" + Aspas(caso.observacao)});
    Chama(&TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoWendal);
    EXPECT_EQ(Em(30, 15), caso.linha1);
    EXPECT_EQ(Em(31, 15), caso.linha2);
  }
}

// Seal time 0 prints no time; HORA_LACRE still prints. The two-digit year;
// prints beyond the 136 columns are refused and the routine goes on.
TEST_F(RodapesJanelaTest, SealTimeYearAndRefusals) {
  // With the default window, the Arvel footer prints HORA_LACRE and the establishment, and exactly
  // one print is refused, at column 143.
  Chama(&TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoArvel);
  EXPECT_EQ(Em(33, 49), "18:30");
  EXPECT_EQ(Em(31, 40), "Estabelecimento Nº 7");
  EXPECT_EQ(Recusas(), std::vector<std::string>{"40:143"});
  Reinicia();
  Linha({"ESTABELECIMENTO_ORIGEM=NULL"});
  // A non-zero seal time in the edit replaces HORA_LACRE at 33:49.
  Janela().AdrockDateTimeEdit3->SetValue(rtl::EncodeTime(7, 15, 0, 0));
  Chama(&TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoArvel);
  EXPECT_EQ(Em(33, 49), rtl::TimeToStr(rtl::EncodeTime(7, 15, 0, 0)));
  // With a null establishment, only the separator and the row's SIF remain.
  EXPECT_EQ(Em(31, 40), " - S.I.F 3360");
  Chama(&TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoDadosCertificado);
  EXPECT_EQ(Em(28, 31), "MIRSAL - S.I.F 3360");
  EXPECT_EQ(Em(31, 96), "0045871 / S.I.F 3360");
  // "25" matches the frozen clock's year 2025, not the 2024 of DATA_EMISSAO.
  EXPECT_EQ(Em(36, 134), "25");
  // The city is right-aligned in 24 characters.
  EXPECT_EQ(Em(36, 48), rtl::PadLeft("Jundiaí", 24));

  // The certificate footer with data off under 'METODO_C': its year at 150.
  Reinicia();
  MetodoC(true);
  Parametros("0", "0");
  Chama(&TF_CertificadoInspecao::ImprimeRodapeCertificadoSanitarioMirsal);
  // With data off under METODO_C, the certificate footer's year falls at column 150, past the
  // page, and it is the only refusal.
  EXPECT_EQ(Recusas(), std::vector<std::string>{"33:150"});
  EXPECT_EQ(Em(33, 109), "05");
  // Its date is the row's DATA_EMISSAO when the issue-date edit is empty.
  EXPECT_EQ(Em(33, 121), "Março");
}

// The certificate footer: the company's data only with data on; copies only
// when positive; the issue date from the edit.
TEST_F(RodapesJanelaTest, CertificateFooterDataAndCopies) {
  // The positions that must hold text and the positions that must stay empty, for each billing
  // method and each data setting.
  const struct {
    bool metodo_c;
    const char* dados;
    std::vector<std::pair<int, int>> presentes, ausentes;
  } casos[] = {
      {false, "1", {{26, 37}, {26, 103}, {28, 47}, {29, 39}}, {{29, 35}, {34, 55}}},
      {false, "0", {{29, 35}, {34, 55}}, {{26, 37}, {26, 103}, {28, 47}}},
      {true, "1", {{26, 37}, {28, 47}, {27, 52}}, {{26, 103}, {33, 71}}},
      {true, "0", {{33, 71}, {27, 52}}, {{26, 37}, {28, 47}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.metodo_c ? "METODO_C" : "other") + ", data " + caso.dados);
    Reinicia();
    MetodoC(caso.metodo_c);
    Parametros(caso.dados, "0");
    Janela().edVias->SetText("0");
    Chama(&TF_CertificadoInspecao::ImprimeRodapeCertificadoSanitarioMirsal);
    for (const auto& [linha, coluna] : caso.presentes)
      EXPECT_NE(Em(linha, coluna), "") << linha << ":" << coluna << "\n" << Dump();
    for (const auto& [linha, coluna] : caso.ausentes)
      EXPECT_EQ(Em(linha, coluna), "") << linha << ":" << coluna;
    EXPECT_EQ(Em(31, 87), "");
    EXPECT_EQ(Em(31, 93), "");
  }
  Reinicia();
  // The issue date comes from the edit, so the day, the month name and the four-digit year all
  // follow 20 November 2024.
  Janela().edit_data_emissao->SetValue(rtl::EncodeDate(2024, 11, 20));
  Chama(&TF_CertificadoInspecao::ImprimeRodapeCertificadoSanitarioMirsal);
  EXPECT_EQ(Em(34, 94), "20");
  EXPECT_EQ(Em(34, 106), "Novembro");
  EXPECT_EQ(Em(34, 135), "2024");
  EXPECT_EQ(Em(31, 87), "03");
}

}  // namespace
}  // namespace printing_test
