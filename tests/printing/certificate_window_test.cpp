/*
 * Tests the certificate window's VerificaDiversos decision and its RemoveQuebraLinha helper
 * against a report query that the JanelaTest fixture fills. The VerificaDiversos fixture loads two
 * report rows, copies the first row's consignee and destination into the window's first-line
 * fields, and leaves the query on the second row. Each test then sets only the billing method, the
 * order count and the host references before calling the method. Every call is expected to set
 * FDiversosVerificado and to copy the current row's consignee and destination into
 * FConsignatarioAtual and FDestinoAtual.
 */
#include <gtest/gtest.h>

#include "core/database_helpers.h"
#include "database/fixtures.h"
#include "window_fixture.h"

namespace printing_test {
namespace {

class VerificaDiversos : public JanelaTest {
 protected:
  // Two rows, walked as a layout does: the decision after the first row.
  void DuasLinhas(const std::string& consignatario2, const std::string& destino2) {
    // The first row is fixed and matches the first-line fields set below. The second row's texts
    // are passed through Aspas, so each table case can put any consignee and destination there.
    Relatorio({{"CONSIGNATARIO='Mercado São João'", "DESTINO='Campinas - SP'"},
               {"CONSIGNATARIO=" + Aspas(consignatario2), "DESTINO=" + Aspas(destino2)}});
    Janela().FConsignatarioPrimeiraLinha = "Mercado São João";
    Janela().FDestinoPrimeiraLinha = "Campinas - SP";
    // First and then Next leave the current row on the second row, where a layout stands after
    // printing its first row.
    Janela().Q_Relatorio.First();
    Janela().Q_Relatorio.Next();
  }
};

TEST_F(VerificaDiversos, DecisionTable) {
  struct Caso {
    const char* nome;
    const char* metodo;
    int pedidos;
    std::string consignatario2, destino2;
    std::string inicial_consignatario, inicial_destino;  // set by the host
    bool diversos;
  };
  // Under METODO_C the reference is the first-line texts, and the comparison is exact: a different
  // letter case or one trailing blank counts as a difference, and a single order never gives
  // DIVERSOS. Under METODO_A the host references are used, so when they are empty even texts equal
  // to the first row give true.
  const Caso casos[] = {
      {"both differ, two orders", "METODO_C", 2, "Açougue Não", "Jundiaí - SP", "", "", true},
      {"equal destinations", "METODO_C", 2, "Açougue Não", "Campinas - SP", "", "", false},
      {"one order", "METODO_C", 1, "Açougue Não", "Jundiaí - SP", "", "", false},
      {"case counts", "METODO_C", 2, "MERCADO SÃO JOÃO", "campinas - sp", "", "", true},
      {"blanks count", "METODO_C", 3, "Mercado São João ", "Campinas - SP ", "", "", true},
      {"host references, same texts", "METODO_A", 2, "Mercado São João", "Campinas - SP",
       "Mercado São João", "Campinas - SP", false},
      {"host references empty", "METODO_A", 2, "Mercado São João", "Campinas - SP", "", "", true},
  };
  for (const Caso& caso : casos) {
    database::fixtures::SetBillingMethod(Engine(), caso.metodo);
    DuasLinhas(caso.consignatario2, caso.destino2);
    Janela().FQuantidadePedidos = caso.pedidos;
    Janela().FConsignatarioInicial = caso.inicial_consignatario;
    Janela().FDestinoInicial = caso.inicial_destino;
    // FImprimeDiversos starts as the opposite of the expected answer and FDiversosVerificado
    // starts false. A call that wrote neither field therefore fails both checks.
    Janela().FDiversosVerificado = false;
    Janela().FImprimeDiversos = !caso.diversos;
    Janela().VerificaDiversos();
    EXPECT_EQ(Janela().FImprimeDiversos, caso.diversos) << caso.nome;
    EXPECT_TRUE(Janela().FDiversosVerificado) << caso.nome;
    EXPECT_EQ(Janela().FConsignatarioAtual, caso.consignatario2) << caso.nome;
    EXPECT_EQ(Janela().FDestinoAtual, caso.destino2) << caso.nome;
  }
}

// Under METODO_C the first call decides DIVERSOS. A second call, made after the walk has gone past
// the end and the first-line consignee has changed, leaves FImprimeDiversos true. It copies the
// new first-line text into FConsignatarioInicial, and it still reads the current fields from the
// last row.
TEST_F(VerificaDiversos, TheFirstDecisionStandsWhileTheFieldsFollowTheWalk) {
  database::fixtures::SetBillingMethod(Engine(), "METODO_C");
  DuasLinhas("Açougue Não", "Jundiaí - SP");
  Janela().FQuantidadePedidos = 2;
  Janela().VerificaDiversos();
  ASSERT_TRUE(Janela().FImprimeDiversos);
  // Past the end the current row stays the last one.
  Janela().Q_Relatorio.Next();
  ASSERT_TRUE(Janela().Q_Relatorio.Eof());
  Janela().FConsignatarioPrimeiraLinha = "Outro";
  Janela().VerificaDiversos();
  EXPECT_TRUE(Janela().FImprimeDiversos);
  EXPECT_EQ(Janela().FConsignatarioInicial, "Outro");
  EXPECT_EQ(Janela().FConsignatarioAtual, "Açougue Não");
  EXPECT_EQ(Janela().FDestinoAtual, "Jundiaí - SP");
}

// Two calls give two statements that mention CONFIG_NORVA, so the method reads the billing method
// again on each call instead of keeping it.
TEST_F(VerificaDiversos, ReadsTheBillingMethodOnEveryCall) {
  database::fixtures::SetBillingMethod(Engine(), "METODO_C");
  DuasLinhas("Açougue Não", "Jundiaí - SP");
  Janela().VerificaDiversos();
  Janela().VerificaDiversos();
  int leituras = 0;
  for (const std::string& texto : Statements())
    if (texto.find("CONFIG_NORVA") != std::string::npos) ++leituras;
  EXPECT_EQ(leituras, 2);
}

// A report row with only a CONSIGNATARIO column is enough to make the call throw.
TEST_F(VerificaDiversos, AMissingColumnRaises) {
  Relatorio({{"CONSIGNATARIO='A'"}});
  Janela().Q_Relatorio.First();
  EXPECT_ANY_THROW(Janela().VerificaDiversos());
}

// The window and the stand-alone host::TF_CertificadoInspecaoAvulsa must give the same results.
// Each carriage return and each line feed becomes one blank, so CR LF gives two blanks, and text
// without breaks comes back unchanged.
TEST_F(JanelaTest, RemoveQuebraLinhaOnBothWindows) {
  host::TF_CertificadoInspecaoAvulsa avulsa(nullptr, core::kNomeConexao);
  struct Caso {
    std::string texto, esperado;
  };
  const Caso casos[] = {
      {"A\r\nB", "A  B"},
      {"Não\nhá\rlinhas", "Não há linhas"},
      {"Sanitário sem quebras", "Sanitário sem quebras"},
      {"\n\n", "  "},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(Janela().RemoveQuebraLinha(caso.texto), caso.esperado);
    EXPECT_EQ(avulsa.RemoveQuebraLinha(caso.texto), caso.esperado);
  }
}

}  // namespace
}  // namespace printing_test
