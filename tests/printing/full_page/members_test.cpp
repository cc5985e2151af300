// What single members of the family do besides the walk: Morcal's sites and
// cuts, Yamber's shipper and date, Pelvora's sender and date, the settings
// Pelvora and Berlum leave on RDprint1, Zelvane Arvel's tags.
#include <gtest/gtest.h>

#include <array>

#include "printing/full_page/full_page_test_support.h"
#include "rtl/text.h"
#include "ui/driver.h"

namespace {

using full_page_test::FullPageTest;
using full_page_test::Linhas;
using full_page_test::Texto;
using printing::pagina_inteira::kCertificadoSanitarioPelvora;
using printing::pagina_inteira::kCertificadoSanitarioYamber;
using printing::pagina_inteira::kCertificadoSanitarioZelvaneMorcal;

// IMPRIME_DADOS_CERTIFICADO of the company, and the window's query again.
void ImprimeDados(host::TF_CertificadoInspecao& F, db::engine::Session& engine, int valor) {
  engine.Execute("UPDATE NORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = :1", {{"1", valor}});
  F.Q_Verifica_Imprime_Dados.Close();
  F.Q_Verifica_Imprime_Dados.Open();
}

// Morcal moves some elements to column 115 at some sites of the footer.
TEST_F(FullPageTest, MorcalSiteColumns) {
  struct Caso {
    int pedido;
    int linhas;
    size_t observacao;
    // Per page: the column of destination, seal number and consignee.
    std::vector<std::array<int, 3>> colunas;
  };
  const Caso casos[] = {
      {1001, 16, 0, {{115, 115, 112}}},
      {1001, 17, 0, {{112, 112, 112}, {115, 115, 112}}},
      {2001, 17, 0, {{112, 115, 112}, {112, 112, 115}}},
      // The footer before an overflow page has no site difference.
      {1001, 29, 200, {{112, 112, 112}, {112, 112, 112}, {115, 115, 112}}},
      {2001, 29, 200, {{112, 115, 112}, {112, 112, 112}, {112, 112, 115}}},
  };
  for (const Caso& caso : casos) {
    Linhas linhas;
    linhas.quantidade = caso.linhas;
    linhas.pedido = caso.pedido;
    linhas.observacao = Texto(caso.observacao);
    Preenche(linhas);
    F().RDprint1.Abrir();
    ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvaneMorcal));
    ASSERT_EQ(Pack().PageCount(), static_cast<int>(caso.colunas.size()));
    for (size_t p = 0; p < caso.colunas.size(); ++p) {
      const int pagina = static_cast<int>(p) + 1;
      SCOPED_TRACE(std::to_string(caso.pedido) + " rows " + std::to_string(caso.linhas) + " page " +
                   std::to_string(pagina));
      EXPECT_NE(Em(pagina, 46, caso.colunas[p][0]), "<nada>");
      EXPECT_NE(Em(pagina, 48, caso.colunas[p][1]), "<nada>");
      EXPECT_EQ(Em(pagina, 42, caso.colunas[p][2]), "Mercado São João Ltda");
    }
  }
  // The edits stay at 112.
  F().edit_destino->SetText("Destino Digitado");
  F().edit_consignatario->SetText("Consignatário Digitado");
  for (int pedido : {1001, 2001}) {
    Preenche({.pedido = pedido});
    F().RDprint1.Abrir();
    ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvaneMorcal));
    EXPECT_EQ(Em(1, 46, 112), "Destino Digitado");
    EXPECT_EQ(Em(1, 42, 112), "Consignatário Digitado");
  }
}

// Morcal: consignee cut to 36 characters, "DIVERSOS" whole, "XXXXXX" for a
// seal time of 0, the two-digit year of today.
TEST_F(FullPageTest, MorcalCutsPlaceholderAndYear) {
  const std::string longo = "Comercial Três Irmãos de Alimentos e Derivados S/A";  // 50
  Linhas linhas;
  linhas.consignatario = longo;
  Preenche(linhas);
  ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvaneMorcal));
  EXPECT_EQ(Em(1, 42, 112), rtl::Left(longo, 36));
  EXPECT_EQ(Em(1, 48, 49), "XXXXXX");
  EXPECT_EQ(Em(1, 53, 101), "05");
  EXPECT_EQ(Em(1, 53, 117), "Março");
  EXPECT_EQ(Em(1, 53, 150), "25");
  F().edit_consignatario->SetText(longo + " (digitado)");
  F().AdrockDateTimeEdit3->SetValue(rtl::EncodeTime(6, 5, 0, 0));
  F().RDprint1.Abrir();
  ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvaneMorcal));
  EXPECT_EQ(Em(1, 42, 112), rtl::Left(longo, 36));
  EXPECT_EQ(Em(1, 48, 49), "06:05:00");
  F().edit_consignatario->SetText("");
  F().FImprimeDiversos = true;
  F().FDiversosVerificado = true;
  F().RDprint1.Abrir();
  ASSERT_TRUE(Imprime(kCertificadoSanitarioZelvaneMorcal));
  EXPECT_EQ(Em(1, 42, 112), "DIVERSOS");
  EXPECT_EQ(Em(1, 46, 115), "DIVERSOS");
}

// Yamber, inedible: CODIGO_EMPRESA of row 1 fixes the shipper over
// edit_embarcador; CheckBox2 beats it; the edible geometry ignores it.
TEST_F(FullPageTest, YamberShipperByCompany) {
  struct Caso {
    int pedido;
    const char* empresa;  // CODIGO_EMPRESA by row
    bool transferencia;
    const char* embarcador;
  };
  const Caso casos[] = {
      {2001, "2", false, "FRIGORIFICO OSTREM S/A"},
      {2001, "6", false, "IND. COM. ALIM. VELDRA LTDA"},
      {2001, "DECODE(NUMERO, 1, 1, 2)", false, "Embarcador Digitado"},
      {2001, "2", true, "Embarcador da Transferência"},
      {1001, "2", false, "Embarcador Digitado"},
  };
  F().edit_embarcador->SetText("Embarcador Digitado");
  F().edtEmbarcador->SetText("Embarcador da Transferência");
  for (const Caso& caso : casos) {
    Preenche({.quantidade = 2, .pedido = caso.pedido});
    F().Q_Relatorio.Close();
    F().Q_Relatorio.SQL().SetText(rtl::ReplaceAll(F().Q_Relatorio.SQL().Text(), "1 CODIGO_EMPRESA",
                                                  std::string(caso.empresa) + " CODIGO_EMPRESA"));
    F().Q_Relatorio.Open();
    F().CheckBox2->SetChecked(caso.transferencia);
    F().RDprint1.Abrir();
    ASSERT_TRUE(Imprime(kCertificadoSanitarioYamber));
    const int linha = caso.pedido == 2001 ? 40 : 41;
    EXPECT_EQ(Em(1, linha, 110), caso.embarcador) << caso.empresa;
  }
  // The inedible geometry needs CODIGO_EMPRESA; nothing is stamped without it.
  Linhas semEmpresa;
  semEmpresa.pedido = 2001;
  semEmpresa.omitidas = {"CODIGO_EMPRESA"};
  Preenche(semEmpresa);
  F().RDprint1.Abrir();
  EXPECT_THROW(Imprime(kCertificadoSanitarioYamber), rtl::EDatabaseError);
  EXPECT_TRUE(Pack().Prints().empty());
}

// Yamber's date line: the issue date when IMPRIME_DADOS_CERTIFICADO is 1,
// else today; its Memo1 joins as typed; every text 4 columns right.
TEST_F(FullPageTest, YamberDateMemoAndShift) {
  F().edit_data_emissao->SetValue(rtl::EncodeDate(2024, 12, 24));
  F().Memo1->SetText("abc  ");
  Preenche({.observacao = "xyz"});
  ASSERT_TRUE(Imprime(kCertificadoSanitarioYamber));
  EXPECT_EQ(Em(1, 49, 96), "05");  // day at 92 + 4: today
  EXPECT_EQ(Em(1, 49, 146), "2025");
  EXPECT_EQ(Em(1, 33, 12), "abc   xyz");
  EXPECT_EQ(Em(1, 18, 12), "Produto Não Sanitário 1");
  EXPECT_EQ(Em(1, 49, 57), rtl::Repeat(" ", 22) + "Varmonte");
  ImprimeDados(F(), Engine(), 1);
  F().RDprint1.Abrir();
  ASSERT_TRUE(Imprime(kCertificadoSanitarioYamber));
  EXPECT_EQ(Em(1, 49, 96), "24");
  EXPECT_EQ(Em(1, 49, 112), "Dezembro");
  EXPECT_EQ(Em(1, 49, 146), "2024");
}

// Pelvora's date line: edible footers before the last follow
// IMPRIME_DADOS_CERTIFICADO (today when 0), the last and every inedible one
// the issue date.
TEST_F(FullPageTest, PelvoraDateBySite) {
  F().edit_data_emissao->SetValue(rtl::EncodeDate(2024, 12, 24));
  struct Caso {
    int pedido;
    int imprime;
    int linhas;
    std::vector<std::string> dias;  // per page
  };
  const Caso casos[] = {
      {1001, 0, 20, {"05", "24"}},
      {1001, 1, 20, {"24", "24"}},
      {2001, 0, 12, {"24", "24"}},
  };
  for (const Caso& caso : casos) {
    ImprimeDados(F(), Engine(), caso.imprime);
    Preenche({.quantidade = caso.linhas, .pedido = caso.pedido});
    F().RDprint1.Abrir();
    ASSERT_TRUE(Imprime(kCertificadoSanitarioPelvora));
    const int coluna = caso.pedido == 1001 ? 101 : 86;
    ASSERT_EQ(Pack().PageCount(), 2);
    for (int p = 1; p <= 2; ++p)
      EXPECT_EQ(Em(p, 53, coluna), caso.dias[p - 1]) << caso.pedido << " " << caso.imprime;
  }
}

// Pelvora's sender is its own name unless CheckBox2; its origin falls back to
// the row's SIF without EdtSIF; its transport is PLACA_VEICULO on the seal
// time's line.
TEST_F(FullPageTest, PelvoraSenderOriginTransport) {
  F().edit_remetente->SetText("Remetente Digitado");
  F().EdtSIF->SetText("4410");
  F().AdrockDateTimeEdit3->SetValue(rtl::EncodeTime(14, 30, 0, 0));
  Preenche({});
  SemEstabelecimentoOrigem();
  ASSERT_TRUE(Imprime(kCertificadoSanitarioPelvora));
  EXPECT_EQ(Em(1, 40, 106), "FRIGORIFICO PELVORA LTDA");
  EXPECT_EQ(Em(1, 43, 49), "SIF - 3360");
  EXPECT_EQ(Em(1, 44, 36), "ROD: FRG2C45");
  EXPECT_EQ(Em(1, 44, 49), "14:30:00");
  F().CheckBox2->SetChecked(true);
  F().edtRemetente->SetText("Remetente da Transferência");
  F().RDprint1.Abrir();
  ASSERT_TRUE(Imprime(kCertificadoSanitarioPelvora));
  EXPECT_EQ(Em(1, 40, 106), "Remetente da Transferência");
  // Pelvora reads neither REMETENTE nor PLACAS.
  Linhas sem;
  sem.omitidas = {"REMETENTE", "PLACAS"};
  Preenche(sem);
  F().RDprint1.Abrir();
  EXPECT_TRUE(Imprime(kCertificadoSanitarioPelvora));
}

std::string Ajustes(const print::TRDprint& impressora) {
  return std::to_string(impressora.TamanhoQteLinhas()) + "x" +
         std::to_string(impressora.TamanhoQteColunas()) + " " +
         print::Nome(impressora.TamanhoQteLPP()) + " " +
         print::Nome(impressora.FonteTamanhoPadrao());
}

// The settings Pelvora and Berlum write stay on RDprint1; Pelvora writes them
// only once the edible check found a row, Berlum at entry, in its order.
TEST_F(FullPageTest, PelvoraAndBerlumLeaveTheirPageSettings) {
  struct Caso {
    const printing::pagina_inteira::TLayoutPaginaInteira* layout;
    int linhas;
    std::string depois;
    std::vector<std::string> escritas;
  };
  const Caso casos[] = {
      {&kCertificadoSanitarioPelvora,
       1,
       "57x155 Oito S20cpp",
       {"TamanhoQteLinhas=57", "TamanhoQteColunas=155", "TamanhoQteLPP=Oito",
        "FonteTamanhoPadrao=S20cpp"}},
      {&kCertificadoSanitarioPelvora, 0, "60x160 Seis S17cpp", {}},
      {&printing::pagina_inteira::kGuiaTransitoBerlum,
       1,
       "48x136 Oito S17cpp",
       {"TamanhoQteLPP=Oito", "TamanhoQteLinhas=48", "TamanhoQteColunas=136",
        "FonteTamanhoPadrao=S17cpp"}},
      {&printing::pagina_inteira::kGuiaTransitoBerlum,
       0,
       "48x136 Oito S17cpp",
       {"TamanhoQteLPP=Oito", "TamanhoQteLinhas=48", "TamanhoQteColunas=136",
        "FonteTamanhoPadrao=S17cpp"}},
  };
  for (const Caso& caso : casos) {
    F().RDprint1.SetTamanhoQteLinhas(60);
    F().RDprint1.SetTamanhoQteColunas(160);
    F().RDprint1.SetTamanhoQteLPP(print::TLPP::Seis);
    F().RDprint1.SetFonteTamanhoPadrao(print::TFonteTamanho::S17cpp);
    Preenche({.quantidade = caso.linhas});
    F().RDprint1.Abrir();
    EXPECT_EQ(Imprime(*caso.layout), caso.linhas > 0);
    EXPECT_EQ(Ajustes(F().RDprint1), caso.depois);
    std::vector<std::string> escritas;
    for (const print::Event& evento : Pack().Log())
      if (evento.kind == print::EventKind::Property) escritas.push_back(evento.text);
    EXPECT_EQ(escritas, caso.escritas);
  }
}

// Zelvane Arvel's stamp block carries its tag twice; Berlum's none.
TEST_F(FullPageTest, StampTags) {
  Preenche({});
  ASSERT_TRUE(Imprime(printing::pagina_inteira::kCertificadoSanitarioZelvaneArvel));
  ASSERT_TRUE(Imprime(printing::pagina_inteira::kGuiaTransitoBerlum));
  std::vector<std::string> blocos;
  for (const db::TStatementLogEntry& entry : connection_->StatementLog())
    if (rtl::StartsWith(entry.text, "BEGIN")) blocos.push_back(entry.text);
  ASSERT_EQ(blocos.size(), 1u);  // the log of the last call only
  EXPECT_NE(blocos[0].find("FOR REG IN (SELECT LE.ID_LOTE_ENTRADA\r\n"), std::string::npos);
  EXPECT_NE(blocos[0].find("\r\n   UPDATE NORVA_PCP.LOTE_ENTRADA\r\n"), std::string::npos);
  F().RDprint1.Abrir();
  ASSERT_TRUE(Imprime(printing::pagina_inteira::kCertificadoSanitarioZelvaneArvel));
  blocos.clear();
  for (const db::TStatementLogEntry& entry : connection_->StatementLog())
    if (rtl::StartsWith(entry.text, "BEGIN")) blocos.push_back(entry.text);
  ASSERT_EQ(blocos.size(), 1u);
  EXPECT_NE(blocos[0].find("FOR REG IN (SELECT /*PRG# 8274*/ LE.ID_LOTE_ENTRADA\r\n"),
            std::string::npos);
  EXPECT_NE(blocos[0].find("\r\n   UPDATE /*PRG# 8274*/ NORVA_PCP.LOTE_ENTRADA\r\n"),
            std::string::npos);
}

}  // namespace
