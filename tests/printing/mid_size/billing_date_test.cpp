// The billing-date check of the Vintor, Larvena and Desmora layouts: the
// statement binds the company, and every failure gives today.
#include <gmock/gmock.h>

#include "database/database.h"
#include "layout_test_support.h"
#include "printing/mid_size/layouts.h"
#include "rtl/exceptions.h"

namespace {

using midsize_test::Item;
using midsize_test::LayoutTest;

using Layout = const printing::pagina_media::TDescricaoLayout*;

constexpr const char* kComando =
    "SELECT Norva_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento   FROM "
    "dual ";

// Each case names a layout, the component its window prints on and the line and column where the
// day of the issue date lands, so the same helpers can read that day on any of the three layouts.
struct CasoDataEmissao {
  const char* nome;
  Layout layout;
  const char* impressora;
  int linha, coluna_dia;  // where the day of the issue date goes
};

const CasoDataEmissao kVintor = {"VC", &printing::pagina_media::kCertificadoSanitarioVintor,
                                 "RDprint1", 34, 66};
const CasoDataEmissao kLarvena = {"LG", &printing::pagina_media::kGuiaTransitoLarvena, "RDprint2",
                                  54, 97};
const CasoDataEmissao kDesmora = {"DG", &printing::pagina_media::kGuiaTransitoDesmora, "RDprint2",
                                  35, 88};

// What the function answers in a catalog of the test's own.
enum class Resposta { Data, Nula, Falha };

// Each test swaps in its own catalog through Catalogo when it needs to steer the billing-date
// function, then reads the printed day through Dia and the sent statements through
// ComandosFaturamento.
class DataFaturamentoTest : public LayoutTest {
 protected:
  // A catalog whose billing-date function answers as asked and records the
  // kind of its argument.
  void Catalogo(Resposta resposta) {
    // The count is reset here so that each loop pass, which calls Catalogo again, checks only the
    // calls of its own print.
    chamadas_ = 0;
    catalog_own_ = std::make_unique<db::engine::Catalog>();
    database::RegisterCatalog(*catalog_own_);
    // The registered body first records the argument's kind and counts the call, then throws,
    // returns null or returns 29 February 2024, so every answer kind reaches the layout through
    // the same routine name.
    catalog_own_->RegisterRoutine(
        {.name = "NORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO",
         .is_function = true,
         .params = {db::engine::ArgMode::In},
         .body =
             [this, resposta](db::engine::RoutineContext&, db::engine::Args& args) {
               // Recorded before any throw, so StatementBindsTheCompanyAsAnInteger can check the
               // bind type even on the failing path.
               argumento_inteiro_ = args[0].IsIntegral();
               ++chamadas_;
               if (resposta == Resposta::Falha)
                 throw rtl::Exception("ORA-04063: package body has errors");
               if (resposta == Resposta::Nula) return rtl::Variant::Null();
               return rtl::Variant::FromDateTime(rtl::EncodeDate(2024, 2, 29));
             },
         .result_kind = db::ColumnKind::DateTime});
    Conecta(catalog_own_.get());
  }

  // Prints with the company of the first row; the day of the issue date.
  std::string Dia(const CasoDataEmissao& caso, const rtl::Variant& empresa) {
    midsize_test::Linha linha = Item(1);
    // A clear variant leaves the row without a company; any other value goes in as a double, which
    // is how the fractional case 1.5 reaches the layout.
    linha.empresa = empresa.IsClear() ? std::nullopt : std::optional<double>(empresa.AsFloat());
    // The row's own issue date, 7 March, is what Desmora prints ("07") where the others print the
    // function's answer.
    linha.emissao = rtl::EncodeDate(2024, 3, 7);
    Linhas({linha});
    host::TF_CertificadoInspecao& janela = Janela(caso.impressora);
    janela.RDprint2.SetTamanhoQteColunas(136);
    // Comparing the data set count before and after the print checks that the query the layout
    // opened for the billing date no longer exists.
    const int antes = connection_->DataSetCount();
    Imprime(caso.layout);
    EXPECT_EQ(connection_->DataSetCount(), antes) << caso.nome;  // the query is gone
    return Em(1, caso.linha, caso.coluna_dia);
  }

  std::vector<std::string> ComandosFaturamento() {
    std::vector<std::string> comandos;
    for (const std::string& texto : Statements())
      if (texto.find("data_faturamento") != std::string::npos) comandos.push_back(texto);
    return comandos;
  }

  std::unique_ptr<db::engine::Catalog> catalog_own_;
  bool argumento_inteiro_ = false;
  int chamadas_ = 0;
};

TEST_F(DataFaturamentoTest, StatementBindsTheCompanyAsAnInteger) {
  for (const CasoDataEmissao& caso : {kVintor, kLarvena, kDesmora}) {
    // SetUp and TearDown are called by hand inside the loop so each layout starts from a fresh
    // fixture; the fixture also runs them once around the whole test.
    SetUp();
    Catalogo(Resposta::Data);
    // With the function answering 29 February, Vintor and Larvena print "29", while Desmora keeps
    // the row's "07".
    EXPECT_EQ(Dia(caso, rtl::Variant(1)), caso.layout == kDesmora.layout ? "07" : "29")
        << caso.nome;
    EXPECT_THAT(ComandosFaturamento(),
                ::testing::ElementsAre(std::string(kComando) + " # CODIGO_EMPRESA=1"));
    EXPECT_TRUE(argumento_inteiro_) << caso.nome;
    TearDown();
  }
}

// The product's function answers with the company's billing date.
TEST_F(DataFaturamentoTest, ProductFunctionGivesTheBillingDate) {
  // No Catalogo call here, so the function reads this PARAMETROS row: 11 March 2024 prints day
  // "11" and the month "Março" at column 71.
  Engine().Execute(
      "INSERT INTO NORVA_VEN.PARAMETROS (CODIGO_EMPRESA, DATA_FATURAMENTO) VALUES (1, :1)",
      {{"1", rtl::Variant::FromDateTime(rtl::EncodeDate(2024, 3, 11))}});
  EXPECT_EQ(Dia(kVintor, rtl::Variant(1)), "11");
  EXPECT_EQ(Em(1, 34, 71), "Março");
}

TEST_F(DataFaturamentoTest, EveryFailureGivesToday) {
  struct Caso {
    const char* nome;
    Resposta resposta;
    rtl::Variant empresa;
    bool executa;
  };
  // executa says whether the function must be reached: a null or fractional company stops the
  // layout before it queries, so chamadas_ stays 0, while the answer cases call it once; in each
  // case the day printed is "18".
  const Caso casos[] = {
      {"null answer", Resposta::Nula, rtl::Variant(1), true},
      {"failing function", Resposta::Falha, rtl::Variant(1), true},
      {"null company", Resposta::Data, rtl::Variant::Null(), false},
      {"fractional company", Resposta::Data, rtl::Variant(1.5), false},
  };
  for (const CasoDataEmissao& layout : {kVintor, kLarvena, kDesmora}) {
    for (const Caso& caso : casos) {
      // Desmora takes the row's date from any answer, a null one included.
      if (layout.layout == kDesmora.layout && caso.resposta == Resposta::Nula) continue;
      SetUp();
      Catalogo(caso.resposta);
      EXPECT_EQ(Dia(layout, caso.empresa), "18") << layout.nome << ": " << caso.nome;
      EXPECT_EQ(chamadas_, caso.executa ? 1 : 0) << layout.nome << ": " << caso.nome;
      TearDown();
    }
  }
}

TEST_F(DataFaturamentoTest, DesmoraTakesTheRowDateFromANullAnswer) {
  Catalogo(Resposta::Nula);
  EXPECT_EQ(Dia(kDesmora, rtl::Variant(1)), "07");
}

// A date typed in edit_data_emissao (2 April) prints as "02", and no billing-date statement is
// sent.
TEST_F(DataFaturamentoTest, TypedDateSkipsTheQuery) {
  for (const CasoDataEmissao& caso : {kVintor, kLarvena}) {
    SetUp();
    Linhas({Item(1)});
    host::TF_CertificadoInspecao& janela = Janela(caso.impressora);
    janela.RDprint2.SetTamanhoQteColunas(136);
    janela.edit_data_emissao->SetValue(rtl::EncodeDate(2024, 4, 2));
    Imprime(caso.layout);
    EXPECT_EQ(Em(1, caso.linha, caso.coluna_dia), "02") << caso.nome;
    EXPECT_TRUE(ComandosFaturamento().empty()) << caso.nome;
    TearDown();
  }
}

}  // namespace
