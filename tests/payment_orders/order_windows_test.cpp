// The payment-order list and the order editor on the real schema: the list of
// the chosen company, a new order's defaults, the header checks before a
// save, the current-account step, the totals labels, the layout by financial
// control, the header lock, the delete confirmation, the clock check and the
// single instances.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "windows_fixture.h"

namespace {

using namespace payment_orders;
using payment_test::AddRow;
using payment_test::kAgora;
using payment_test::PaymentWindows;
using rtl::Variant;

// The list opens on company 1, which holds three orders with 102 as the newest, while company 3
// holds only order 103.
TEST_F(PaymentWindows, TheListShowsTheChosenCompanyAndReloadsOnEveryChoice) {
  TF_OrdemPagamento& lista = AbreLista();
  EXPECT_EQ(lista.EmpresaEscolhida().AsInteger(), 1);
  EXPECT_EQ(lista.MainTable.RecordCount(), 3);
  // Newest first, amounts formatted.
  EXPECT_EQ(lista.MainTable.FieldByName("ID_ORDEM_PAGAMENTO").AsInteger(), 102);
  // Amounts are shown with a comma as the decimal mark and two places.
  EXPECT_EQ(lista.MainTable.FieldByName("VALOR").DisplayText(), "500,00");
  Posiciona(101);
  EXPECT_EQ(lista.MainTable.FieldByName("VALOR_SALDO").DisplayText(), "600,00");
  // The other offered company at once, without Localiza; branch 2 is not offered.
  EXPECT_EQ(lista.Q_Empresa.RecordCount(), 2);
  // Index 1 is the second offered company, code 3, and selecting it alone must reload MainTable.
  ui::Driver().SelectItem(*lista.cmbEmpresa, 1);
  EXPECT_EQ(lista.EmpresaEscolhida().AsInteger(), 3);
  ASSERT_EQ(lista.MainTable.RecordCount(), 1);
  EXPECT_EQ(lista.MainTable.FieldByName("ID_ORDEM_PAGAMENTO").AsInteger(), 103);
  // No filter in this list.
  EXPECT_FALSE(lista.B_Filtro->Visible());
  EXPECT_FALSE(lista.B_Filtro->Enabled());
  EXPECT_FALSE(lista.Filtro1->Visible());
  EXPECT_FALSE(lista.Filtro1->Enabled());
  // New stays enabled because a company is chosen; the next test shows the opposite case.
  EXPECT_TRUE(lista.B_Novo->Enabled());
  // errors_ gathers the errors the windows raised, as the conversion and delete tests show, so an
  // empty list means the whole flow ran cleanly.
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PaymentWindows, WithoutAnyCompanyTheListIsEmptyAndOffersNoNewOrder) {
  // With the permitted-company table emptied, the combo has nothing to choose, so no rows load and
  // every command that needs an order or a company is disabled.
  Engine().Execute("DELETE FROM NORVA.EMPRESA_PERMITIDA");
  TF_OrdemPagamento& lista = AbreLista();
  EXPECT_TRUE(lista.MainTable.IsEmpty());
  EXPECT_FALSE(lista.B_Novo->Enabled());
  EXPECT_FALSE(lista.Novo1->Enabled());
  EXPECT_FALSE(lista.B_Altera->Enabled());
}

// Order id 0 opens the editor in insert mode.
TEST_F(PaymentWindows, ANewOrderTakesTheSequenceTheCompanyAndTheServersDay) {
  AbreLista();
  Edita(0, [&](TF_OrdemPagamentoDetalhe& d) {
    EXPECT_EQ(d.Ordem().State(), db::TDataSetState::dsInsert);
    // The fixture already holds orders 101 to 104, yet the new id is 1, so it comes from a
    // sequence and not from the highest id plus one.
    EXPECT_EQ(Campo(d, "ID_ORDEM_PAGAMENTO"), "1");
    EXPECT_EQ(Campo(d, "NUMERO_ORDEM_PAGAMENTO"), "1");
    EXPECT_EQ(Campo(d, "CODIGO_EMPRESA"), "1");
    // DATA is compared as a TDateTime day number, with no time part.
    EXPECT_EQ(d.Ordem().FieldByName("DATA").AsFloat(), rtl::EncodeDate(2024, 3, 5));
    EXPECT_EQ(Campo(d, "VALOR"), "0");
    EXPECT_EQ(Campo(d, "VALOR_SALDO"), "0");
    // Company 1 has financial control: account row, movements tab.
    EXPECT_TRUE(d.vAtivaControleFinanceiroNaOrdemPagamento);
    EXPECT_TRUE(d.pnlContaCorrente->Visible());
    EXPECT_TRUE(d.tabDespesasFinanceiras->TabVisible());
    // The account row is what separates this height from the 147 shown without financial control:
    // 172 - 147 = 25.
    EXPECT_EQ(d.pnlDados->Height(), 172);
    EXPECT_EQ(d.pgItensOrdemPagamento->ActivePage(), d.tabItensVinculados);
    // Discarding cancels the insert, so the query below must find no row with id 1.
    Descarta(d);
  });
  EXPECT_TRUE(Rows("SELECT ID_ORDEM_PAGAMENTO FROM NORVA_FIN.ORDEM_PAGAMENTO WHERE "
                   "ID_ORDEM_PAGAMENTO = 1")
                  .empty());
}

TEST_F(PaymentWindows, WithoutFinancialControlTheEditorHasNoAccountRowAndNoMovements) {
  TF_OrdemPagamento& lista = AbreLista();
  // The second combo item is company 3, which has no financial control.
  ui::Driver().SelectItem(*lista.cmbEmpresa, 1);
  Edita(103, [&](TF_OrdemPagamentoDetalhe& d) {
    EXPECT_FALSE(d.vAtivaControleFinanceiroNaOrdemPagamento);
    EXPECT_FALSE(d.pnlContaCorrente->Visible());
    EXPECT_FALSE(d.tabDespesasFinanceiras->TabVisible());
    EXPECT_EQ(d.pnlDados->Height(), 147);
    // Without financial control the movements query is never opened.
    EXPECT_FALSE(d.Q_OrdemPagamentoMovimento.Active());
    Descarta(d);
  });
}

// Each case starts from a complete new order, changes one thing and clicks save; a refused save
// must keep insert mode, show the expected last dialog and leave the focus on the named edit.
TEST_F(PaymentWindows, HeaderChecksRefuseInOrderAndWriteNothing) {
  struct Caso {
    const char* nome;
    std::function<void(db::TDataSet&)> altera;
    std::string dialogo;  // empty: saved
    const char* foco;
  };
  // poe builds a case's change that sets one column, capturing the column and the value by copy so
  // the change can run after poe returns.
  auto poe = [](const char* coluna, Variant valor) {
    return [coluna, valor](db::TDataSet& d) { d.FieldByName(coluna).SetValue(valor); };
  };
  // The cases follow the order in which the checks run. The "no account" case shows currency 2 in
  // the message with the account side blank, and the last case must save.
  const Caso casos[] = {
      {"number", poe("NUMERO_ORDEM_PAGAMENTO", Variant::Null()),
       "Error Atenção! É obrigatório informar o Número da Ordem de Pagamento. Por favor verifique",
       "edtNumero"},
      {"date", poe("DATA", Variant::Null()),
       "Error Atenção! É obrigatório informar a Data da Ordem de Pagamento. Por favor verifique",
       "edtData"},
      {"bank", poe("CODIGO_BANCO", Variant::Null()),
       "Error Atenção! É obrigatório informar o Banco Recebedor da Ordem de Pagamento. Por favor "
       "verifique",
       "edtBancoRecebedor"},
      {"unknown bank", poe("CODIGO_BANCO", 9),
       "Warning ATENÇÃO! Banco Recebedor não localizado. Por favor verifique!",
       "edtBancoRecebedor"},
      {"currency", poe("CODIGO_INDICE", Variant::Null()),
       "Error Atenção! É obrigatório informar a Moeda da Ordem de Pagamento. Por favor verifique",
       "edtMoeda"},
      {"unknown currency", poe("CODIGO_INDICE", 9),
       "Warning ATENÇÃO! Moeda não localizada. Por favor verifique!", "edtMoeda"},
      {"value", poe("VALOR", 0),
       "Error Atenção! O Valor da Ordem de Pagamento deve ser maior que zero. Por favor verifique",
       "edtValor"},
      {"value under half a cent, stored as 0", poe("VALOR", 0.001),
       "Error Atenção! O Valor da Ordem de Pagamento deve ser maior que zero. Por favor verifique",
       "edtValor"},
      {"no account", poe("CODIGO_INDICE_CONTA", Variant::Null()),
       "Error Atenção! A moeda informada na Ordem de Pagamento 2 - US$ - Dólar Americano precisa "
       "ser a mesma da Conta Corrente  - ",
       "edtMoeda"},
      {"number and value: the first wins",
       [](db::TDataSet& d) {
         // Both the number and the value are now invalid, but only the number message appears, so
         // the checks stop at the first failure.
         d.FieldByName("NUMERO_ORDEM_PAGAMENTO").Clear();
         d.FieldByName("VALOR").SetAsFloat(0);
       },
       "Error Atenção! É obrigatório informar o Número da Ordem de Pagamento. Por favor verifique",
       "edtNumero"},
      {"complete", [](db::TDataSet&) {}, "", ""},
  };
  AbreLista();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Dialogs are cleared so UltimoDialogo reports only this case's dialog.
    ui::Driver().ClearDialogs();
    Edita(0, [&](TF_OrdemPagamentoDetalhe& d) {
      db::TDataSet& o = d.Ordem();
      // This baseline is valid: bank 1, currency 2, value 750, and account 1 in currency 2, so the
      // currencies match and the "complete" case saves.
      o.FieldByName("CODIGO_BANCO").SetAsFloat(1);
      o.FieldByName("CODIGO_INDICE").SetAsFloat(2);
      o.FieldByName("VALOR").SetAsFloat(750);
      o.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(1);
      o.FieldByName("CODIGO_INDICE_CONTA").SetAsFloat(2);
      caso.altera(o);
      ui::Driver().Click(*d.B_Grava);
      // A saved case has no dialog or focus to check.
      if (caso.dialogo.empty()) return;
      EXPECT_EQ(UltimoDialogo(), caso.dialogo);
      EXPECT_EQ(o.State(), db::TDataSetState::dsInsert);
      ASSERT_NE(d.ActiveControl(), nullptr);
      EXPECT_EQ(d.ActiveControl()->Name(), caso.foco);
      Descarta(d);
    });
    // No fixture order is worth 750, so counting rows at 750 shows whether the save wrote
    // anything; the complete case comes last, so only it should see one row.
    const auto gravadas = Rows("SELECT VALOR FROM NORVA_FIN.ORDEM_PAGAMENTO WHERE VALOR = 750");
    EXPECT_EQ(gravadas.size(), caso.dialogo.empty() ? 1u : 0u);
  }
  EXPECT_TRUE(errors_.empty());
}

// Company 3 has no financial control, so a save with no account passes with no dialog at all.
TEST_F(PaymentWindows, WithoutFinancialControlTheAccountCurrencyIsNotChecked) {
  TF_OrdemPagamento& lista = AbreLista();
  ui::Driver().SelectItem(*lista.cmbEmpresa, 1);
  Edita(0, [&](TF_OrdemPagamentoDetalhe& d) {
    db::TDataSet& o = d.Ordem();
    o.FieldByName("CODIGO_BANCO").SetAsFloat(2);
    o.FieldByName("CODIGO_INDICE").SetAsFloat(2);
    o.FieldByName("VALOR").SetAsFloat(80);
    ui::Driver().Click(*d.B_Grava);
  });
  // Rows joins the columns of a row with "|", so "3|80" means company 3 and value 80.
  EXPECT_EQ(Rows("SELECT CODIGO_EMPRESA, VALOR FROM NORVA_FIN.ORDEM_PAGAMENTO WHERE "
                 "ID_ORDEM_PAGAMENTO = 1"),
            std::vector<std::string>{"3|80"});
  EXPECT_TRUE(ui::Driver().Dialogs().empty());
}

// Each case sets the local-company flag, types a number into the account edit, and compares five
// account columns with the expected values; escolha is what the stubbed search returns.
TEST_F(PaymentWindows, TheAccountNumberIsLookedUpAtTheOrdersBank) {
  struct Caso {
    const char* nome;
    int empresaLocal;
    const char* numero;
    Variant escolha;  // what the account search gives; unset: no search
    bool pesquisa;
    std::vector<std::string> conta;  // SEQUENCIAL, NUMERO, NOME, moeda, cifra
    std::string dialogo;
  };
  const Caso casos[] = {
      {"no account", 0, "999999", Variant(), false, {"", "999999", "", "", ""}, ""},
      {"one account",
       0,
       "555010",
       Variant(),
       false,
       {"4", "555010", "Movimento Reais", "1", "R$"},
       ""},
      {"several, one chosen",
       0,
       "123456",
       Variant(2),
       true,
       {"2", "123456", "Exportação São Brás", "2", "US$"},
       "Warning Existem várias contas correntes com o número informado..\r Informe a conta "
       "corrente desejada na pesquisa a seguir!"},
      {"several, none chosen",
       0,
       "123456",
       Variant::Null(),
       true,
       {"", "", "", "", ""},
       "Warning Existem várias contas correntes com o número informado..\r Informe a conta "
       "corrente desejada na pesquisa a seguir!"},
      {"the company's own account",
       1,
       "123456",
       Variant(),
       false,
       {"1", "123456", "Exportação Sanitário", "2", "US$"},
       ""},
      {"not a number", 0, "12A", Variant(), false, {"", "12A", "", "", ""}, ""},
  };
  AbreLista();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // The flag is written before the editor opens, so each case's lookup runs under its own
    // setting.
    Engine().Execute("UPDATE NORVA.CONFIG_NORVA SET UTILIZA_EMPRESA_LOCAL = " +
                     std::to_string(caso.empresaLocal));
    ui::Driver().ClearDialogs();
    Edita(102, [&](TF_OrdemPagamentoDetalhe& d) {
      int pesquisas = 0;
      std::string sql;
      // The real account search is replaced by a stub that counts calls and checks that it
      // searches on column 5 and on bank 1, order 102's bank.
      d.AbrePesquisaContas = [&](db::TQuery& consulta, int coluna) {
        ++pesquisas;
        EXPECT_EQ(coluna, 5);
        EXPECT_EQ(consulta.ParamByName("CODIGO_BANCO").AsString(), "1");
        // Returning Null works as a cancelled search: every account column ends empty, including
        // the typed number.
        return caso.escolha;
      };
      ui::Driver().TypeText(*d.edtContaCorente, caso.numero);
      // Leaving the edit is what triggers the lookup.
      ui::Driver().Focus(*d.edtValor);
      EXPECT_EQ(pesquisas, caso.pesquisa ? 1 : 0);
      const std::vector<std::string> conta = {
          Campo(d, "SEQUENCIAL_CONTA_CORRENTE"), Campo(d, "NUMERO_CONTA"),
          Campo(d, "NOME_CONTA_CORRENTE"), Campo(d, "CODIGO_INDICE_CONTA"),
          Campo(d, "CIFRA_MOEDA")};
      // With the local-company flag set to 1, "123456" matches only the company's own account,
      // sequence 1, so the search never opens.
      EXPECT_EQ(conta, caso.conta);
      // "12A" is not a number, so it stays as typed with no lookup result and no dialog.
      EXPECT_EQ(UltimoDialogo(), caso.dialogo);
      Descarta(d);
    });
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PaymentWindows, AnAccountTypedWithoutBankIsRefusedAndTheFocusGoesToTheBank) {
  AbreLista();
  Edita(102, [&](TF_OrdemPagamentoDetalhe& d) {
    // With the bank cleared, a single typed character is refused at once, with no need to leave
    // the edit.
    d.Ordem().FieldByName("CODIGO_BANCO").Clear();
    ui::Driver().TypeText(*d.edtContaCorente, "5");
    EXPECT_EQ(UltimoDialogo(),
              "Error Atenção! É obrigatório informar o Banco Recebedor para informar a Conta "
              "Corrente. Por favor verifique");
    EXPECT_EQ(d.ActiveControl(), d.edtBancoRecebedor);
    // The refused text is removed, and the search flag stays false.
    EXPECT_EQ(d.edtContaCorente->Text(), "");
    EXPECT_FALSE(d.PesquisarConta);
    Descarta(d);
  });
}

TEST_F(PaymentWindows, ClearingTheAccountTakesItsCurrencyAlong) {
  AbreLista();
  Edita(101, [&](TF_OrdemPagamentoDetalhe& d) {
    // Order 101 starts with a US$ account.
    EXPECT_EQ(Campo(d, "CIFRA_MOEDA"), "US$");
    // All six account columns are cleared together, including the account currency's description
    // and symbol.
    d.LimpaContaCorrente();
    for (const char* coluna : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE",
                               "CODIGO_INDICE_CONTA", "DESCRICAO_INDICE_CONTA", "CIFRA_MOEDA"})
      EXPECT_EQ(Campo(d, coluna), "") << coluna;
    Descarta(d);
  });
}

TEST_F(PaymentWindows, CodeFieldsLookUpTheirDescriptionsAndRefuseUnknownOrBadCodes) {
  AbreLista();
  Edita(102, [&](TF_OrdemPagamentoDetalhe& d) {
    // The description is looked up when the focus leaves the edit.
    ui::Driver().TypeText(*d.edtBancoRecebedor, "2");
    ui::Driver().Focus(*d.edtValor);
    EXPECT_EQ(Campo(d, "DESCRICAO_BANCO"), "Banco Câmbio");
    ui::Driver().TypeText(*d.edtMoeda, "9");
    ui::Driver().Focus(*d.edtValor);
    EXPECT_EQ(UltimoDialogo(), "Warning ATENÇÃO! Moeda não localizada. Por favor verifique!");
    EXPECT_EQ(d.ActiveControl(), d.edtMoeda);
    // An unknown code leaves the description empty and sends the focus back to the edit.
    EXPECT_EQ(Campo(d, "DESCRICAO_INDICE"), "");
    // A code that is no number: the conversion error, the focus stays.
    d.edtBancoRecebedor->SetFocus();
    // The text "x" cannot be converted into the numeric bank field, so the field keeps its earlier
    // value 2.
    ui::Driver().TypeText(*d.edtBancoRecebedor, "x");
    ui::Driver().Focus(*d.edtValor);
    EXPECT_EQ(d.ActiveControl(), d.edtBancoRecebedor);
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(Campo(d, "CODIGO_BANCO"), "2");
    // Resetting the data link drops the "x" from the edit before the editor is discarded.
    d.edtBancoRecebedor->DataLink().Reset();
    Descarta(d);
  });
  // The single conversion error was expected, so it is dropped before the test ends.
  errors_.clear();
}

TEST_F(PaymentWindows, TheTotalsLabelsCarryTheAccountsOrTheOrdersCurrency) {
  struct Caso {
    int ordem;
    const char* creditos;
    const char* debitos;
  };
  AbreLista();
  for (const Caso& caso : {Caso{101, "Total Créditos (US$)", "Total Débitos (US$)"},
                           Caso{102, "Total Créditos (R$)", "Total Débitos (R$)"},
                           Caso{104, "Total Créditos", "Total Débitos"}}) {
    SCOPED_TRACE(caso.ordem);
    Edita(caso.ordem, [&](TF_OrdemPagamentoDetalhe& d) {
      EXPECT_EQ(d.lblCreditos->Caption(), caso.creditos);
      EXPECT_EQ(d.lblDebitos->Caption(), caso.debitos);
      Descarta(d);
    });
  }
}

TEST_F(PaymentWindows, AnOrderWithItemsHasItsHeaderLocked) {
  AbreLista();
  // estado writes "R" or "w" for each edit's read-only state, adds "f" when the edit is painted
  // clBtnFace, and then "on" or "off" for each of the three search buttons.
  auto estado = [](TF_OrdemPagamentoDetalhe& d) {
    std::string texto;
    for (ui::TCustomEdit* e :
         std::initializer_list<ui::TCustomEdit*>{d.edtNumero, d.edtData, d.edtBancoRecebedor,
                                                 d.edtContaCorente, d.edtMoeda, d.edtValor})
      texto +=
          std::string(e->ReadOnly() ? "R" : "w") + (e->Color() == ui::clBtnFace ? "f" : "") + " ";
    for (ui::TSpeedButton* b : {d.btnBancoRecebedor, d.btnContaCorrente, d.btnMoeda})
      texto += b->Enabled() ? "on " : "off ";
    return texto;
  };
  Edita(101, [&](TF_OrdemPagamentoDetalhe& d) {
    // Order 101 has an item, so every header edit is locked and every search button is off.
    EXPECT_EQ(estado(d), "Rf Rf Rf Rf Rf Rf off off off ");
    // The linked total comes from the database.
    EXPECT_EQ(Campo(d, "VALOR_VINCULADO"), "400");
    EXPECT_EQ(Campo(d, "VALOR_SALDO"), "600");
    Descarta(d);
  });
  Edita(102, [&](TF_OrdemPagamentoDetalhe& d) {
    // Order 102 has no item, so its whole header stays editable.
    EXPECT_EQ(estado(d), "w w w w w w on on on ");
    Descarta(d);
  });
}

TEST_F(PaymentWindows, DeletingAnOrderAsksFirst) {
  TF_OrdemPagamento& lista = AbreLista();
  Posiciona(102);
  // The answer is set up for the confirmation text before the click; "No" must leave the row in
  // the database.
  ui::Driver().Answer(ui::mrNo, "Deseja excluir registro?");
  ui::Driver().Click(*lista.B_Exclui);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM NORVA_FIN.ORDEM_PAGAMENTO WHERE ID_ORDEM_PAGAMENTO = 102"),
            std::vector<std::string>{"1"});
  ui::Driver().Answer(ui::mrYes, "Deseja excluir registro?");
  ui::Driver().Click(*lista.B_Exclui);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM NORVA_FIN.ORDEM_PAGAMENTO WHERE ID_ORDEM_PAGAMENTO = 102"),
            std::vector<std::string>{"0"});
  // After the confirmed delete, the list drops from 3 rows to 2.
  EXPECT_EQ(lista.MainTable.RecordCount(), 2);
}

TEST_F(PaymentWindows, ARefusedDeleteLeavesTheOrderCurrent) {
  TF_OrdemPagamento& lista = AbreLista();
  // Order 101 has an item: the database refuses to delete it.
  Posiciona(101);
  ui::Driver().Answer(ui::mrYes, "Deseja excluir registro?");
  ui::Driver().Click(*lista.B_Exclui);
  // The database refusal arrives as the one collected error.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM NORVA_FIN.ORDEM_PAGAMENTO WHERE ID_ORDEM_PAGAMENTO = 101"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(lista.MainTable.RecordCount(), 3);
  EXPECT_EQ(lista.MainTable.FieldByName("ID_ORDEM_PAGAMENTO").AsInteger(), 101);
  // So "&Altera" edits that order.
  ui::Driver().ExpectModal<TF_OrdemPagamentoDetalhe>(
      "F_OrdemPagamentoDetalhe", [&](TF_OrdemPagamentoDetalhe& d) {
        EXPECT_EQ(Campo(d, "ID_ORDEM_PAGAMENTO"), "101");
        Descarta(d);
      });
  ui::Driver().Click(*lista.B_Altera);
  errors_.clear();
}

TEST_F(PaymentWindows, TheModalListIsShownOnlyWhenTheClocksAgreeWithinThreeHours) {
  struct Caso {
    double segundos;
    bool mostrada;
  };
  const double hora = 3600;
  // The two limits are inclusive: a difference of exactly 3 hours still shows the list, and 1
  // second more refuses it.
  for (const Caso& caso : {Caso{0, true}, Caso{3 * hora, true}, Caso{-3 * hora, true},
                           Caso{3 * hora + 1, false}, Caso{-3 * hora - 1, false}}) {
    SCOPED_TRACE(caso.segundos);
    rtl::SetLocalClock([] { return kAgora; });
    // TDateTime counts in days, so the offset in seconds is divided by 86400; for example, 3 hours
    // is 10800 / 86400 = 0.125 day.
    Engine().State().clock = [&] { return kAgora + caso.segundos / 86400; };
    ui::Driver().ClearDialogs();
    bool mostrada = false;
    if (caso.mostrada) {
      ui::Driver().ExpectModal("F_OrdemPagamento", [&](ui::TCustomForm& f) {
        mostrada = true;
        // The handler closes the modal list so that MostraFormulario can return.
        ui::Driver().Click(*f.As<TF_OrdemPagamento>()->B_Sair);
      });
    }
    auto* lista = ui::CreateForm<TF_OrdemPagamento>(app_.get());
    // The global is set to the new window, so the checks below can see it reset to null.
    F_OrdemPagamento = lista;
    MostraFormulario(lista, true);
    EXPECT_EQ(mostrada, caso.mostrada);
    EXPECT_EQ(UltimoDialogo(),
              caso.mostrada
                  ? ""
                  : "Warning Data/hora do servidor é muito diferente do computador local.");
    // The window and its editor are gone, and no single instance points at them.
    EXPECT_EQ(F_OrdemPagamento, nullptr);
    EXPECT_EQ(F_OrdemPagamentoDetalhe, nullptr);
  }
}

TEST_F(PaymentWindows, AFailingServerClockStillFreesTheWindow) {
  // The server clock throws, as a dropped connection would.
  Engine().State().clock = []() -> rtl::TDateTime { throw rtl::Exception("ORA-03113: fim"); };
  auto* lista = ui::CreateForm<TF_OrdemPagamento>(app_.get());
  F_OrdemPagamento = lista;
  // The exception reaches the caller, yet both globals are still reset to null.
  EXPECT_ANY_THROW(MostraFormulario(lista, true));
  EXPECT_EQ(F_OrdemPagamento, nullptr);
  EXPECT_EQ(F_OrdemPagamentoDetalhe, nullptr);
}

TEST_F(PaymentWindows, EachModelessListWorksWithItsOwnEditor) {
  TF_OrdemPagamento& primeira = AbreLista();
  F_OrdemPagamento = &primeira;
  auto* segunda = ui::CreateForm<TF_OrdemPagamento>(app_.get());
  F_OrdemPagamento = segunda;
  // Showing the second list modeless points the editor global at the second list's editor.
  MostraFormulario(segunda, false);
  ASSERT_NE(primeira.Detalhe(), segunda->Detalhe());
  EXPECT_EQ(F_OrdemPagamentoDetalhe, segunda->Detalhe());
  // The first list's editor still belongs to the first list.
  EXPECT_EQ(&primeira.Detalhe()->Lista(), &primeira);
  // The first list still edits its own orders through its own editor.
  Edita(102, [&](TF_OrdemPagamentoDetalhe& d) {
    EXPECT_EQ(&d, primeira.Detalhe());
    // The editor works directly on its own list's MainTable.
    EXPECT_EQ(&d.Ordem(), &primeira.MainTable);
    Descarta(d);
  });
  // Freeing the second list resets both globals but leaves the first list's editor in place.
  segunda->Free();
  EXPECT_EQ(F_OrdemPagamento, nullptr);
  EXPECT_EQ(F_OrdemPagamentoDetalhe, nullptr);
  EXPECT_NE(primeira.Detalhe(), nullptr);
}

}  // namespace
