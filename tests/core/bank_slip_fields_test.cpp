#include "core/bank_slip_fields.h"

#include <gtest/gtest.h>

namespace core {
namespace {

class BankSlipFields : public ::testing::Test {
 protected:
  void SetUp() override { ConstroiTabelasBoleto(); }
  void TearDown() override { LiberaTabelasBoleto(); }
};

TEST_F(BankSlipFields, TablesHoldTheirEntriesInOrder) {
  // A key finds the first entry that carries it, whatever table; an unknown
  // one finds none. The title table is keyed by the dataset column.
  for (const TTabelaCampos* tabela :
       {TabelaTitulo.get(), TabelaTipoImpressao.get(), TabelaBeneficiario.get(), TabelaConta.get(),
        TabelaConvenio.get()}) {
    ASSERT_NE(tabela, nullptr);
    for (int i = 0; i < tabela->Count(); ++i) {
      const int achada = tabela->IndexOf((*tabela)[i].chave);
      ASSERT_GE(achada, 0);
      EXPECT_LE(achada, i);
      EXPECT_EQ((*tabela)[achada].chave, (*tabela)[i].chave);
    }
    EXPECT_EQ(tabela->IndexOf("NAO_EXISTE"), -1);
  }
  for (int i = 0; i < TabelaTitulo->Count(); ++i)
    EXPECT_EQ((*TabelaTitulo)[i].chave, (*TabelaTitulo)[i].dados->NomeColunaDataSet()) << i;

  // Positions are 1-based in the table's own numbering.
  struct Row {
    int pos;
    const char* key;
    const char* api;
  };
  for (const Row& r :
       {Row{1, "LOCAL_PAGAMENTO", "TituloLocalPagamento"}, Row{26, "", "TituloCodDesconto"},
        Row{27, "DATA_DESCONTO", "TituloDataDesconto"},
        Row{39, "DIAS_PROTESTO", "TituloPrazoProtesto"}, Row{58, "", "TituloTipoCobranca"}}) {
    const auto& e = (*TabelaTitulo)[r.pos - 1];
    EXPECT_EQ(e.chave, r.key) << r.pos;
    EXPECT_EQ(e.dados->NomeColunaDataSet(), r.key) << r.pos;
    EXPECT_EQ(e.dados->NomeColunaAPI(), r.api) << r.pos;
  }
}

TEST_F(BankSlipFields, LookupsByKey) {
  const int valor = TabelaTitulo->IndexOf("VALOR");
  ASSERT_EQ(valor, 22);
  EXPECT_EQ((*TabelaTitulo)[valor].dados->NomeColunaAPI(), "TituloValor");
  EXPECT_EQ((*TabelaTitulo)[valor].dados->TipoDoCampoJSON(), TJSONTipoCampo::tpMoney);

  const int vazio = TabelaTitulo->IndexOf("");
  ASSERT_GE(vazio, 0);
  EXPECT_EQ((*TabelaTitulo)[vazio].dados->NomeColunaAPI(), "TituloCodDesconto");

  const auto& tipo = (*TabelaTipoImpressao)[0];
  EXPECT_EQ(tipo.chave, "TIPO_IMPRESSAO_PLUGBOLETO");
  EXPECT_EQ(tipo.dados->TipoDoCampoJSON(), TJSONTipoCampo::tpInteger);

  // Keyed by JSON field; column and field stay empty, only the type is set.
  const auto& conta = (*TabelaConvenio)[TabelaConvenio->IndexOf("Conta")];
  EXPECT_EQ(conta.dados->TipoDoCampoJSON(), TJSONTipoCampo::tpInteger);
  EXPECT_EQ(conta.dados->NomeColunaDataSet(), "");
  EXPECT_EQ(conta.dados->NomeColunaAPI(), "");
  EXPECT_EQ((*TabelaConta)[8].dados->TipoDoCampoJSON(), TJSONTipoCampo::tpBoolean);
}

TEST_F(BankSlipFields, ReleaseEmptiesTheVariablesAndIsRepeatable) {
  LiberaTabelasBoleto();
  EXPECT_EQ(TabelaTitulo, nullptr);
  EXPECT_EQ(TabelaConvenio, nullptr);
  LiberaTabelasBoleto();  // nothing left to free
  ConstroiTabelasBoleto();
  EXPECT_EQ(TabelaTitulo->Count(), 58);
}

}  // namespace
}  // namespace core
