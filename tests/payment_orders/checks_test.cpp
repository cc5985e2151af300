// The clock check of the modal list and the checks of an order's header.
#include "payment_orders/checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace payment_orders;
using rtl::Variant;
using ui::TMsgDlgType;

TEST(ClockCheck, AcceptsUpToThreeHoursEitherWay) {
  // The fraction .5 of the day count is the noon of the comment.
  const rtl::TDateTime local = 45356.5;  // 2024-03-05 12:00
  // Turns milliseconds into TDateTime days: a day has 86,400,000 ms, so the 3,600,000 ms of one
  // hour become 1/24 of a day.
  constexpr double kMs = 1.0 / 86'400'000.0;
  // kHour is in milliseconds, because the offsets below are given in milliseconds and only turned
  // into days at the call.
  constexpr double kHour = 3'600'000.0;
  struct Case {
    double offset_ms;  // server minus local
    bool accepted;
  };
  // The cases sit on the limit, where exactly three hours is accepted on both sides, and just past
  // it, where 1 ms or 1 s more is refused.
  for (const Case& c :
       {Case{0, true}, Case{3 * kHour, true}, Case{-3 * kHour, true}, Case{3 * kHour + 1, false},
        Case{-3 * kHour - 1, false}, Case{3 * kHour + 1000, false}, Case{-3 * kHour - 1000, false},
        Case{10 * kHour, false}}) {
    EXPECT_EQ(RelogioAceito(local + c.offset_ms * kMs, local), c.accepted) << c.offset_ms;
  }
}

// Bank 1 and currency 2 exist.
Variant Busca(const TBusca& busca, double codigo) {
  // The fake lookup tells banks from currencies by the table of the bank lookup and the column of
  // the currency lookup; any other code returns Null, which the checks read as not found.
  if (std::string(busca.tabela) == kBuscaBanco.tabela && codigo == 1) return "Banco da Praça";
  if (std::string(busca.coluna) == kBuscaMoeda.coluna && codigo == 2)
    return "US$ - Dólar Americano";
  return Variant::Null();
}

// The baseline passes every check: currency 2 equals the account's currency 2, and its description
// is the one Busca gives for currency 2.
TCabecalhoOrdem Valid() {
  return {.numero = 7,
          .data = Variant::FromDateTime(45357),
          .banco = 1,
          .moeda = 2,
          .valor = 1500.5,
          .moedaConta = 2,
          .descricaoIndiceConta = "US$ - Dólar Americano"};
}

// Each case changes one field of the valid header, so only the check for that field can refuse it.
TEST(HeaderChecks, EachCheckRefusesAloneWithItsMessageTypeAndFocus) {
  struct Case {
    const char* fault;
    void (*change)(TCabecalhoOrdem&);
    std::string message;
    TMsgDlgType type;
    const char* focus;
  };
  const std::string obrigatorio = "Atenção! É obrigatório informar ";
  const Case cases[] = {
      {"no number", [](TCabecalhoOrdem& o) { o.numero = Variant::Null(); },
       obrigatorio + "o Número da Ordem de Pagamento. Por favor verifique", TMsgDlgType::mtError,
       "edtNumero"},
      {"empty number text", [](TCabecalhoOrdem& o) { o.numero = ""; },
       obrigatorio + "o Número da Ordem de Pagamento. Por favor verifique", TMsgDlgType::mtError,
       "edtNumero"},
      {"no date", [](TCabecalhoOrdem& o) { o.data = Variant::Null(); },
       obrigatorio + "a Data da Ordem de Pagamento. Por favor verifique", TMsgDlgType::mtError,
       "edtData"},
      {"date 0", [](TCabecalhoOrdem& o) { o.data = Variant::FromDateTime(0); },
       obrigatorio + "a Data da Ordem de Pagamento. Por favor verifique", TMsgDlgType::mtError,
       "edtData"},
      {"no bank", [](TCabecalhoOrdem& o) { o.banco = Variant::Null(); },
       obrigatorio + "o Banco Recebedor da Ordem de Pagamento. Por favor verifique",
       TMsgDlgType::mtError, "edtBancoRecebedor"},
      {"unknown bank", [](TCabecalhoOrdem& o) { o.banco = 9; },
       "ATENÇÃO! Banco Recebedor não localizado. Por favor verifique!", TMsgDlgType::mtWarning,
       "edtBancoRecebedor"},
      {"no currency", [](TCabecalhoOrdem& o) { o.moeda = Variant::Null(); },
       obrigatorio + "a Moeda da Ordem de Pagamento. Por favor verifique", TMsgDlgType::mtError,
       "edtMoeda"},
      {"unknown currency", [](TCabecalhoOrdem& o) { o.moeda = 9; },
       "ATENÇÃO! Moeda não localizada. Por favor verifique!", TMsgDlgType::mtWarning, "edtMoeda"},
      {"no value", [](TCabecalhoOrdem& o) { o.valor = Variant::Null(); },
       "Atenção! O Valor da Ordem de Pagamento deve ser maior que zero. Por favor verifique",
       TMsgDlgType::mtError, "edtValor"},
      {"negative value", [](TCabecalhoOrdem& o) { o.valor = -0.01; },
       "Atenção! O Valor da Ordem de Pagamento deve ser maior que zero. Por favor verifique",
       TMsgDlgType::mtError, "edtValor"},
      {"account in another currency",
       [](TCabecalhoOrdem& o) {
         // The message pairs the order's currency code with its looked-up description, and the
         // account's code with descricaoIndiceConta: "2 - US$ ..." against "1 - R$ - Real".
         o.moedaConta = 1;
         o.descricaoIndiceConta = "R$ - Real";
       },
       "Atenção! A moeda informada na Ordem de Pagamento 2 - US$ - Dólar Americano precisa ser a "
       "mesma da Conta Corrente 1 - R$ - Real",
       TMsgDlgType::mtError, "edtMoeda"},
      {"no account",
       [](TCabecalhoOrdem& o) {
         // A Null code and a Null description print as empty text, which leaves the double space
         // and the bare "- " at the end of the expected message.
         o.moedaConta = Variant::Null();
         o.descricaoIndiceConta = Variant::Null();
       },
       "Atenção! A moeda informada na Ordem de Pagamento 2 - US$ - Dólar Americano precisa ser a "
       "mesma da Conta Corrente  - ",
       TMsgDlgType::mtError, "edtMoeda"},
  };
  // The unchanged baseline must pass, or every refusal below would prove nothing.
  EXPECT_FALSE(VerificaCabecalho(Valid(), true, Busca).recusa);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    TCabecalhoOrdem ordem = Valid();
    c.change(ordem);
    const TVerificacaoCabecalho result = VerificaCabecalho(ordem, true, Busca);
    // ASSERT ends the case before a missing refusal could be dereferenced.
    ASSERT_TRUE(result.recusa);
    EXPECT_EQ(result.recusa->mensagem, c.message);
    EXPECT_EQ(result.recusa->tipo, c.type);
    EXPECT_EQ(result.recusa->foco, c.focus);
  }
}

// The value is rounded to cents before the greater-than-zero test: 0.0049 becomes 0.00 and is
// refused, while 0.005 rounds up to 0.01 and is accepted.
TEST(HeaderChecks, TheValueIsCheckedAsStoredInCents) {
  struct Case {
    double valor;
    bool refused;
  };
  for (const Case& c : {Case{0.001, true}, Case{0.0049, true}, Case{-0.004, true},
                        Case{0.005, false}, Case{0.01, false}, Case{1e13, false}}) {
    TCabecalhoOrdem ordem = Valid();
    ordem.valor = c.valor;
    const TVerificacaoCabecalho result = VerificaCabecalho(ordem, true, Busca);
    EXPECT_EQ(result.recusa.has_value(), c.refused) << c.valor;
    if (result.recusa) {
      EXPECT_EQ(result.recusa->foco, "edtValor");
    }
  }
}

// Three fields are wrong, but the bank comes first; the check stops there, so the currency is
// never looked up and descricaoIndice stays empty.
TEST(HeaderChecks, FirstFailingCheckWinsAndLookupsGiveTheDescriptions) {
  TCabecalhoOrdem ordem = Valid();
  ordem.banco = 9;
  ordem.valor = 0;
  ordem.moedaConta = 1;
  TVerificacaoCabecalho result = VerificaCabecalho(ordem, true, Busca);
  ASSERT_TRUE(result.recusa);
  EXPECT_EQ(result.recusa->foco, "edtBancoRecebedor");
  ASSERT_TRUE(result.descricaoBanco);
  // The optional is set but holds Null, so the window clears the bank's description instead of
  // leaving an old one.
  EXPECT_TRUE(result.descricaoBanco->IsNull()) << "the bank's description is emptied";
  EXPECT_FALSE(result.descricaoIndice) << "the currency is not looked up";

  result = VerificaCabecalho(Valid(), true, Busca);
  EXPECT_EQ(result.descricaoBanco->AsString(), "Banco da Praça");
  EXPECT_EQ(result.descricaoIndice->AsString(), "US$ - Dólar Americano");
}

// The second argument switches the account-currency check on; with it false, a missing account
// currency is accepted.
TEST(HeaderChecks, AccountCurrencyOnlyWithFinancialControl) {
  TCabecalhoOrdem ordem = Valid();
  ordem.moedaConta = Variant::Null();
  EXPECT_FALSE(VerificaCabecalho(ordem, false, Busca).recusa);
  EXPECT_TRUE(VerificaCabecalho(ordem, true, Busca).recusa);
  // 2.0 matches currency 2, so the codes are compared as numbers and not as their text.
  ordem.moedaConta = 2.0;  // the same code, read as a number
  EXPECT_FALSE(VerificaCabecalho(ordem, true, Busca).recusa);
}

// The check is linked + new - old > value, with every amount rounded to cents first; for example
// 250 + 100.01 - 50 = 300.01, which exceeds 300.
TEST(LinkedTotal, CentsDecideWithHalvesAwayFromZero) {
  auto moeda = [](double valor) { return rtl::Currency::FromDouble(valor); };
  struct Case {
    double vinculado, valor, novo, antigo;
    bool excede;
  };
  // In the seventh case the value 300.005 itself rounds up to 300.01, so a new amount of 300.01 no
  // longer exceeds it.
  for (const Case& c : {Case{0, 300, 300, 0, false},         // equal to the value
                        Case{0, 300, 300.01, 0, true},       // one cent above
                        Case{0, 300, 300.004, 0, false},     // rounds down to the value
                        Case{0, 300, 300.005, 0, true},      // a half rounds up
                        Case{250, 300, 100, 50, false},      // only the change counts
                        Case{250, 300, 100.01, 50, true},    //
                        Case{0, 300.005, 300.01, 0, false},  // the value is rounded too
                        Case{-0.005, 0, 0, 0, false}}) {     // halves away from zero
    SCOPED_TRACE(testing::Message()
                 << c.vinculado << " + " << c.novo << " - " << c.antigo << " vs " << c.valor);
    EXPECT_EQ(
        VinculadoExcedeValor(moeda(c.vinculado), moeda(c.valor), moeda(c.novo), moeda(c.antigo)),
        c.excede);
  }
  // The scaled field holds ten-thousandths, as 12.3456 becoming 123456 shows; -0.005 rounds away
  // from zero to -0.01, which is -100.
  EXPECT_EQ(ArredondaCentavos(moeda(-0.005)).scaled, -100);
  // Text that is no number and Null both convert to zero instead of failing.
  EXPECT_EQ(ComoMoeda(Variant("não é número")).scaled, 0);
  EXPECT_EQ(ComoMoeda(Variant::Null()).scaled, 0);
  EXPECT_EQ(ComoMoeda(Variant(12.3456)).scaled, 123456);
}

}  // namespace
