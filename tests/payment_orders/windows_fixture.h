#pragma once

// The payment-order windows on the real schema: a list over the payment
// world of payment_fixture.h with orders of companies 1 (financial control)
// and 3 (without), an application whose error window collects what reaches
// it, and helpers that open the order editor and read its state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "payment_fixture.h"
#include "payment_orders/order_editor.h"
#include "rtl/datetime.h"
#include "ui/application.h"
#include "ui/driver.h"

namespace payment_test {

using namespace payment_orders;
using rtl::Variant;

inline const rtl::TDateTime kAgora = rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 30, 0, 0);

class PaymentWindows : public core_test::DatabaseTest, public payment_test::PaymentRows {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    payment_test::AddPaymentWorld(Engine());
    AddRow(Engine(), "NORVA_VEN.PARAMETRO_EXPORTACAO",
           {{"CODIGO_EMPRESA", 1},
            {"ATIVA_CONTROLE_FINANCEIRO_OP", 1},
            {"VALIDA_PRE_PAGTO_FATURAMENTO", 1}});
    AddRow(Engine(), "NORVA_VEN.PARAMETRO_EXPORTACAO",
           {{"CODIGO_EMPRESA", 3},
            {"ATIVA_CONTROLE_FINANCEIRO_OP", 0},
            {"VALIDA_PRE_PAGTO_FATURAMENTO", 0}});
    AddRow(Engine(), "NORVA.CONFIG_NORVA", {{"UTILIZA_EMPRESA_LOCAL", 0}});
    // 101: US$ with the US$ account 1; 102: R$ without account; 104: neither.
    AddOrder(101, 1, payment_test::Date(2024, 3, 1), 1000, 1, 2, 1);
    AddOrder(102, 1, payment_test::Date(2024, 3, 4), 500, 1, 1);
    AddOrder(103, 3, payment_test::Date(2024, 3, 2), 300, 2, 2);
    AddOrder(104, 1, payment_test::Date(2024, 2, 1), 200, 1, Variant::Null());
    AddItem(1001, 101, 100, 500, 400, "A");
    Engine().State().clock = [] { return kAgora; };
    ui::Driver().Reset();
    app_.reset(new ui::TApplication("Norva"));
    app_->OnException = [this](ui::TComponent*, const rtl::Exception& e) {
      if (!dynamic_cast<const rtl::EAbort*>(&e)) errors_.push_back(e.Message());
    };
  }
  void TearDown() override {
    app_.reset();
    rtl::SetLocalClock(nullptr);
    if (!HasFailure()) {
      EXPECT_NO_THROW(ui::Driver().VerifyDone());
    }
    ui::Driver().Reset();
    DatabaseTest::TearDown();
  }
  db::engine::Session& S() override { return Engine(); }

  TF_OrdemPagamento& AbreLista() {
    lista_ = ui::CreateForm<TF_OrdemPagamento>(app_.get());
    lista_->Show();
    return *lista_;
  }
  // Moves the list to the order with that key.
  void Posiciona(int chave) {
    ASSERT_TRUE(lista_->MainTable.Locate("ID_ORDEM_PAGAMENTO", Variant(chave)));
  }
  // Opens the editor on an order (or a new one) and plays it; the play must
  // close it.
  void Edita(int chave, std::function<void(TF_OrdemPagamentoDetalhe&)> play) {
    ui::Driver().ExpectModal<TF_OrdemPagamentoDetalhe>("F_OrdemPagamentoDetalhe", play);
    if (chave == 0) {
      ui::Driver().Click(*lista_->B_Novo);
    } else {
      Posiciona(chave);
      ui::Driver().Click(*lista_->B_Altera);
    }
  }
  // Leaves the editor, dropping what it changed (so no save prompt comes).
  static void Descarta(TF_OrdemPagamentoDetalhe& d) {
    db::TDataSet& ordem = d.Ordem();
    if (ordem.State() != db::TDataSetState::dsBrowse) ordem.Cancel();
    ordem.CancelUpdates();
    ui::Driver().Click(*d.B_Sair);
  }
  std::string Campo(const TF_OrdemPagamentoDetalhe& d, const char* coluna) {
    return d.Ordem().FieldByName(coluna).AsString();
  }
  std::string UltimoDialogo() {
    const auto& dialogs = ui::Driver().Dialogs();
    return dialogs.empty() ? "" : dialogs.back().kind + " " + dialogs.back().text;
  }

  ui::TOwned<ui::TApplication> app_;
  TF_OrdemPagamento* lista_ = nullptr;
  std::vector<std::string> errors_;
};

}  // namespace payment_test
