/*
 * Implements the window-free checks of the payment-order list: the clock comparison, the header
 * checks that stop at the first failure, and the fixed-point money helpers for linked item totals.
 * VerificaCabecalho runs its two lookups through the handed-in function and keeps their
 * descriptions in the result, so the caller has them whether the header is accepted or refused.
 * Currency values work on their scaled integer, in ten-thousandths, so rounding to cents is done
 * on the remainder modulo 100.
 */
#include "payment_orders/checks.h"

#include <cmath>
#include <cstdlib>

#include "rtl/format.h"

namespace payment_orders {

namespace {

// TDateTime counts days, so multiplying by this turns both clocks into milliseconds.
constexpr double kMillisecondsPerDay = 86'400'000.0;

// Only a clear value or an empty text counts as empty; a numeric zero does not.
bool IsEmpty(const rtl::Variant& value) {
  return value.IsClear() || (value.IsString() && value.AsString().empty());
}

// A number column as the checks read it: empty reads 0.
double NumberOf(const rtl::Variant& value) { return IsEmpty(value) ? 0 : value.AsFloat(); }

// A clear value reads as empty text; any other value uses its string form.
std::string TextOf(const rtl::Variant& value) { return value.IsClear() ? "" : value.AsString(); }

TRecusaCabecalho Refusal(std::string message, ui::TMsgDlgType type, const char* focus) {
  return {std::move(message), type, focus};
}

}  // namespace

// Each time is rounded to a whole millisecond before the subtraction. Exactly three hours apart
// (10,800,000 ms) is still accepted; one millisecond more is refused.
bool RelogioAceito(rtl::TDateTime servidor, rtl::TDateTime local) {
  const long long server_ms = std::llround(servidor * kMillisecondsPerDay);
  const long long local_ms = std::llround(local * kMillisecondsPerDay);
  return std::llabs(server_ms - local_ms) <= kDiferencaMaximaRelogioMs;
}

TVerificacaoCabecalho VerificaCabecalho(const TCabecalhoOrdem& ordem, bool moedaDaConta,
                                        const TBuscaPorCodigo& busca) {
  using ui::TMsgDlgType;
  TVerificacaoCabecalho result;
  // Sets the refusal and returns the whole result, so any description already looked up travels
  // with the refusal.
  auto refuse = [&](std::string message, TMsgDlgType type, const char* focus) {
    result.recusa = Refusal(std::move(message), type, focus);
    return result;
  };
  if (IsEmpty(ordem.numero)) {
    return refuse(
        "Atenção! É obrigatório informar o Número da Ordem de Pagamento. Por favor verifique",
        TMsgDlgType::mtError, "edtNumero");
  }
  // The date must be filled and above zero. A zero or negative date is refused, and the negated
  // comparison also refuses NaN.
  if (IsEmpty(ordem.data) || !(ordem.data.AsFloat() > 0)) {
    return refuse(
        "Atenção! É obrigatório informar a Data da Ordem de Pagamento. Por favor verifique",
        TMsgDlgType::mtError, "edtData");
  }
  if (IsEmpty(ordem.banco)) {
    return refuse(
        "Atenção! É obrigatório informar o Banco Recebedor da Ordem de Pagamento. Por favor "
        "verifique",
        TMsgDlgType::mtError, "edtBancoRecebedor");
  }
  // Runs only once the bank code is filled; a clear answer from the lookup means the bank was not
  // found.
  result.descricaoBanco = busca(kBuscaBanco, NumberOf(ordem.banco));
  if (result.descricaoBanco->IsClear()) {
    return refuse("ATENÇÃO! Banco Recebedor não localizado. Por favor verifique!",
                  TMsgDlgType::mtWarning, "edtBancoRecebedor");
  }
  if (IsEmpty(ordem.moeda)) {
    return refuse(
        "Atenção! É obrigatório informar a Moeda da Ordem de Pagamento. Por favor verifique",
        TMsgDlgType::mtError, "edtMoeda");
  }
  result.descricaoIndice = busca(kBuscaMoeda, NumberOf(ordem.moeda));
  if (result.descricaoIndice->IsClear()) {
    return refuse("ATENÇÃO! Moeda não localizada. Por favor verifique!", TMsgDlgType::mtWarning,
                  "edtMoeda");
  }
  // The value as the column stores it: in cents, halves away from zero.
  if (!(std::round(NumberOf(ordem.valor) * 100) > 0)) {
    // Compares whole cents. A value such as 0.004 (0.4 cents, rounding to 0) is refused just like
    // zero or a negative value.
    return refuse(
        "Atenção! O Valor da Ordem de Pagamento deve ser maior que zero. Por favor verifique",
        TMsgDlgType::mtError, "edtValor");
  }
  // The message uses the currency description, which is always set at this point because the
  // currency check has passed.
  if (moedaDaConta && NumberOf(ordem.moedaConta) != NumberOf(ordem.moeda)) {
    return refuse("Atenção! A moeda informada na Ordem de Pagamento " + TextOf(ordem.moeda) +
                      " - " + TextOf(*result.descricaoIndice) +
                      " precisa ser a mesma da Conta Corrente " + TextOf(ordem.moedaConta) + " - " +
                      TextOf(ordem.descricaoIndiceConta),
                  TMsgDlgType::mtError, "edtMoeda");
  }
  // All checks passed: recusa stays unset and both descriptions are set.
  return result;
}

// Null, and text that does not parse as a number, yield a default Currency.
rtl::Currency ComoMoeda(const rtl::Variant& valor) {
  if (valor.IsNumeric()) return valor.AsCurrency();
  if (!valor.IsString()) return {};
  double numero = 0;
  if (!rtl::TryStrToFloat(valor.AsString(), numero)) return {};
  return rtl::Currency::FromDouble(numero);
}

// C++ % keeps the sign of the dividend. So 12.3450 (scaled 123450) gives remainder 50 and becomes
// 12.35, -12.3450 becomes -12.35, and 12.3449 becomes 12.34.
rtl::Currency ArredondaCentavos(rtl::Currency valor) {
  const int64_t resto = valor.scaled % 100;
  int64_t centavos = valor.scaled - resto;
  if (resto >= 50) centavos += 100;
  if (resto <= -50) centavos -= 100;
  return rtl::Currency{centavos};
}

bool VinculadoExcedeValor(rtl::Currency vinculadoOrdem, rtl::Currency valorOrdem,
                          rtl::Currency novo, rtl::Currency antigo) {
  // The old value is taken out because the database sum still holds it. With 100.00 linked, an
  // order of 150.00, and an item changed from 20.00 to 70.00, the total is 150.00 and is accepted;
  // 70.01 would give 150.01 and be refused.
  const rtl::Currency total =
      ArredondaCentavos(rtl::Currency{vinculadoOrdem.scaled + novo.scaled - antigo.scaled});
  return total.scaled > ArredondaCentavos(valorOrdem).scaled;
}

}  // namespace payment_orders
