#pragma once

// The checks of the payment-order list that need no window: the clock check
// before a modal list is shown, and the checks of an order's header before it
// is posted. Pure functions (the lookups are handed in); safe from any thread
// as far as the lookups are.
#include <functional>
#include <optional>
#include <string>

#include "payment_orders/statements.h"
#include "rtl/datetime.h"
#include "rtl/variant.h"
#include "ui/dialogs.h"

namespace payment_orders {

inline constexpr const char* kMensagemRelogio =
    "Data/hora do servidor é muito diferente do computador local.";
// The largest difference of the clocks that still shows the list: 3 hours.
inline constexpr long long kDiferencaMaximaRelogioMs = 10'800'000;

// Whether the server's and the local clock agree well enough to show the
// modal list: each taken to the whole millisecond, they differ by at most
// three hours.
bool RelogioAceito(rtl::TDateTime servidor, rtl::TDateTime local);

// The columns of the order that the header checks read.
struct TCabecalhoOrdem {
  rtl::Variant numero;                // NUMERO_ORDEM_PAGAMENTO
  rtl::Variant data;                  // DATA
  rtl::Variant banco;                 // CODIGO_BANCO
  rtl::Variant moeda;                 // CODIGO_INDICE
  rtl::Variant valor;                 // VALOR
  rtl::Variant moedaConta;            // CODIGO_INDICE_CONTA
  rtl::Variant descricaoIndiceConta;  // DESCRICAO_INDICE_CONTA
};

// A refused header: the message, its dialog type and the name of the order
// editor's control that takes the focus.
struct TRecusaCabecalho {
  std::string mensagem;
  ui::TMsgDlgType tipo;
  std::string foco;
};

struct TVerificacaoCabecalho {
  std::optional<TRecusaCabecalho> recusa;
  // The descriptions the bank and currency lookups gave (Null when not
  // found); unset when the checks stopped before that lookup.
  std::optional<rtl::Variant> descricaoBanco;
  std::optional<rtl::Variant> descricaoIndice;
};

// BuscaValor of a lookup by a code (a number).
using TBuscaPorCodigo = std::function<rtl::Variant(const TBusca& busca, double codigo)>;

// The eight checks in order; the first that fails is the refusal. The
// eighth (the order's currency equals its account's) runs only when
// `moedaDaConta` is set: the order editor exists and the company has
// financial control.
TVerificacaoCabecalho VerificaCabecalho(const TCabecalhoOrdem& ordem, bool moedaDaConta,
                                        const TBuscaPorCodigo& busca);

// ---- The money of the item rules, in fixed-point currency (four decimals).
// A value as currency; empty, or a text that is not a number, reads 0.
rtl::Currency ComoMoeda(const rtl::Variant& valor);
// Rounded to two decimals, halves away from zero.
rtl::Currency ArredondaCentavos(rtl::Currency valor);
// Whether linking `novo` in place of `antigo` (the item's value as read, 0
// for a new item) takes the order's linked total (the database's sum, which
// still holds `antigo`) above the order's value, both rounded to cents.
bool VinculadoExcedeValor(rtl::Currency vinculadoOrdem, rtl::Currency valorOrdem,
                          rtl::Currency novo, rtl::Currency antigo);

}  // namespace payment_orders
