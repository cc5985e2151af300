// The movements of a payment order on the real schema: the movement editor's
// defaults, labels and date state, its sales-order, invoice, history and
// ledger-account fields with their searches, the order editor's movement
// rules on saving, and the movements tab with its guards, context menu,
// footer and totals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/library.h"
#include "core/search_dialogs.h"
#include "database/packages.h"
#include "payment_orders/movement_editor.h"
#include "ui/driver.h"
#include "windows_fixture.h"

namespace {

using namespace payment_orders;
using payment_test::AddRow;
using rtl::Variant;

// Extends the payment-window fixture with ledger accounts and movement 3001 on order 101, and
// installs the search form that the movement editor opens.
class Movements : public payment_test::PaymentWindows {
 protected:
  void SetUp() override {
    PaymentWindows::SetUp();
    // Ledger accounts of the head company 1 (one without a description), and
    // one of its branch 3 only.
    struct Conta {
      int codigo, conta;
      Variant descricao;
      int empresa;
    };
    // Account 503 has no description and 504 belongs only to company 3; the account lookup refuses
    // both.
    for (const Conta& c :
         {Conta{501, 11201, "Bancos conta movimento", 1},
          Conta{502, 41205, "Despesas bancárias", 1}, Conta{503, 11300, Variant::Null(), 1},
          Conta{504, 11299, "Bancos da coligada São Brás", 3}}) {
      AddRow(Engine(), "NORVA_FIS.CONTA_CONTABIL",
             {{"CODIGO_CONTA_CONTABIL", c.codigo},
              {"CONTA", c.conta},
              {"DESCRICAO", c.descricao},
              {"CLASSIFICACAO", "1.1.2"},
              {"CODIGO_EMPRESA", c.empresa}});
    }
    // Order 101 (US$, account in US$, 400 of 1000 linked) has one movement.
    AddMovement(3001, 101, 10, 250);
    pesquisa_ = ui::CreateForm<core::TF_PesquisaGlobal5>(app_.get());
    // The editor opens its searches through the global, while pesquisa_ keeps the typed pointer
    // for the expectations.
    core::F_PesquisaGlobal5 = pesquisa_;
  }
  void TearDown() override {
    // Only the global is cleared here.
    core::F_PesquisaGlobal5 = nullptr;
    PaymentWindows::TearDown();
  }

  // Opens the movement editor of order `ordem` on a new movement (`chave`
  // 0) or on an existing one, and plays it; the play must close it.
  void EditaMovimento(
      int ordem, int chave,
      std::function<void(TF_OrdemPagamentoDetalhe&, TF_OrdemPagamentoDetalheMovimento&)> play) {
    // Reuses a list the test already opened, for example after choosing a company in it.
    if (!lista_) AbreLista();
    Edita(ordem, [&](TF_OrdemPagamentoDetalhe& d) {
      TF_OrdemPagamentoDetalheMovimento& m = d.EditorMovimento();
      ui::Driver().ExpectModal<TF_OrdemPagamentoDetalheMovimento>(
          "F_OrdemPagamentoDetalheMovimento",
          [&](TF_OrdemPagamentoDetalheMovimento& f) { play(d, f); });
      if (chave == 0) {
        // NovoRegistro and AlteraRegistro are called directly, so the editor is exercised without
        // the tab's buttons and their guards.
        m.NovoRegistro(d.Q_OrdemPagamentoMovimento);
      } else {
        ASSERT_TRUE(
            d.Q_OrdemPagamentoMovimento.Locate("ID_ORDEM_PAGAMENTO_MOVIMENTO", Variant(chave)));
        m.AlteraRegistro(d.Q_OrdemPagamentoMovimento);
      }
      // Once the play has closed the editor, the order is discarded so the order itself is not
      // saved.
      Descarta(d);
    });
  }
  // Leaves the movement editor, dropping the movement.
  static void Sai(TF_OrdemPagamentoDetalheMovimento& m) {
    db::TDataSet& movimento = *m.MainTable;
    // Same discard as for items: cancel any pending change, then drop the cached updates before
    // leaving.
    if (movimento.State() != db::TDataSetState::dsBrowse) movimento.Cancel();
    movimento.CancelUpdates();
    ui::Driver().Click(*m.B_Sair);
  }
  static std::string Coluna(const TF_OrdemPagamentoDetalheMovimento& m, const char* coluna) {
    return m.MainTable->FieldByName(coluna).AsString();
  }
  // Types the text over what the edit holds and leaves it for the value
  // field.
  static void Digita(TF_OrdemPagamentoDetalheMovimento& m, ui::TDBEdit& edit,
                     const std::string& texto) {
    ui::Driver().Focus(edit);
    edit.SelectAll();
    // A backspace over the selection empties the field; typing an empty string would leave the old
    // text.
    ui::Driver().TypeText(edit, texto.empty() ? std::string("\b") : texto);
    // DBEdit5 is the value field. Moving the focus there runs the exit step of the edited field.
    ui::Driver().Focus(*m.DBEdit5);
  }
  // The next search dialog: notes what it was opened with, then chooses the
  // row whose `coluna` holds `valor` (Null: cancels); `depois` runs once
  // the row is current, before the choice.
  struct Pesquisa {
    std::string sentenca;
    std::string colunaPesquisa;
    std::string operador;
  };
  void EsperaPesquisa(Pesquisa* vista, const char* coluna, const Variant& valor,
                      std::function<void()> depois = {}) {
    // Captures by value because the lambda runs later, inside the dialog. this is captured for
    // pesquisa_.
    ui::Driver().ExpectModal("F_PesquisaGlobal5", [=, this](ui::TCustomForm&) {
      if (vista) {
        vista->sentenca = pesquisa_->Sentenca().Text();
        vista->colunaPesquisa = pesquisa_->ComboBox1->Text();
        vista->operador = pesquisa_->ComboBox2->Text();
      }
      // A default-constructed Variant is clear and stands for "cancel"; depois still runs before
      // B_Cancela.
      if (valor.IsClear()) {
        if (depois) depois();
        ui::Driver().Click(*pesquisa_->B_Cancela);
        return;
      }
      db::TDataSet& linhas = *pesquisa_->DataSource1.DataSet();
      // depois runs with the row already current, so it can inspect or change the data before OK
      // takes the choice.
      ASSERT_TRUE(linhas.Locate(coluna, valor));
      if (depois) depois();
      ui::Driver().Click(*pesquisa_->B_OK);
    });
  }

  core::TF_PesquisaGlobal5* pesquisa_ = nullptr;
};

TEST_F(Movements, ANewMovementTakesTheFreeBalanceTheOrdersDateAndKindM) {
  EditaMovimento(101, 0, [&](TF_OrdemPagamentoDetalhe&, TF_OrdemPagamentoDetalheMovimento& m) {
    EXPECT_EQ(Coluna(m, "ID_ORDEM_PAGAMENTO_MOVIMENTO"), "1");
    EXPECT_EQ(Coluna(m, "ID_ORDEM_PAGAMENTO"), "101");
    // A new movement takes the order's date, 1 March 2024.
    EXPECT_EQ(m.MainTable->FieldByName("DATA").AsFloat(), rtl::EncodeDate(2024, 3, 1));
    // 600 is order 101's value 1000 less the 400 linked to items. The 250 of movement 3001 does
    // not reduce it.
    EXPECT_EQ(Coluna(m, "VALOR"), "600");
    EXPECT_EQ(Coluna(m, "TIPO"), "M");
    EXPECT_EQ(Coluna(m, "ID_ORDEM_VENDA"), "");
    EXPECT_TRUE(m.cxDBDateEdit1->Enabled());
    EXPECT_EQ(m.cxDBDateEdit1->Color(), ui::clWindow);
    // The caption carries the currency of the order's account.
    EXPECT_EQ(m.LabelValor->Caption(), "Valor (US$)");
    EXPECT_EQ(m.ActiveControl(), m.edtOrdemVenda);
    Sai(m);
  });
  // An existing movement keeps its date; an order without account shows
  // the plain caption.
  EditaMovimento(101, 3001, [&](TF_OrdemPagamentoDetalhe&, TF_OrdemPagamentoDetalheMovimento& m) {
    // An existing movement's date cannot be changed: the edit is disabled and coloured clMenu.
    EXPECT_FALSE(m.cxDBDateEdit1->Enabled());
    EXPECT_EQ(m.cxDBDateEdit1->Color(), ui::clMenu);
    EXPECT_EQ(Coluna(m, "VALOR"), "250");
    Sai(m);
  });
  // Order 102 has no account, so the caption has no currency.
  EditaMovimento(102, 0, [&](TF_OrdemPagamentoDetalhe&, TF_OrdemPagamentoDetalheMovimento& m) {
    EXPECT_EQ(m.LabelValor->Caption(), "Valor");
    EXPECT_TRUE(m.cxDBDateEdit1->Enabled());
    Sai(m);
  });
  // A cancelled movement has used its key.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO"),
            std::vector<std::string>{"1"});
}

TEST_F(Movements, TheSalesOrderMustBeOfTheOrdersCurrencyCategoryAndCompanyGroup) {
  struct Caso {
    const char* nome;
    const char* codigo;
    std::vector<std::string> colunas;  // ID, description, currency, currency text
    bool recusada;
  };
  const std::vector<std::string> vazias = {"", "", "", ""};
  const Caso casos[] = {
      {"another currency", "102", vazias, true},
      {"another company group", "104", vazias, true},
      {"category D", "103", vazias, true},
      {"of the company",
       "100",
       {"100", "Exportação Não-Me-Toque", "2", "US$-Dólar Americano"},
       false},
      {"of the affiliated branch",
       "101",
       {"101", "Exportação da coligada", "2", "US$-Dólar Americano"},
       false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    ui::Driver().ClearDialogs();
    EditaMovimento(101, 0, [&](TF_OrdemPagamentoDetalhe&, TF_OrdemPagamentoDetalheMovimento& m) {
      // What a former choice left is emptied by a refusal.
      m.MainTable->FieldByName("DESCRICAO_ORDEM_VENDA").SetAsString("anterior");
      m.MainTable->FieldByName("CODIGO_MOEDA").SetAsFloat(2);
      m.MainTable->FieldByName("DESCRICAO_MOEDA").SetAsString("anterior");
      Digita(m, *m.edtOrdemVenda, caso.codigo);
      const std::vector<std::string> colunas = {
          Coluna(m, "ID_ORDEM_VENDA"), Coluna(m, "DESCRICAO_ORDEM_VENDA"),
          Coluna(m, "CODIGO_MOEDA"), Coluna(m, "DESCRICAO_MOEDA")};
      EXPECT_EQ(colunas, caso.colunas);
      // An accepted code shows no dialog and moves on to the value field. A refused one keeps the
      // focus on the code.
      EXPECT_EQ(UltimoDialogo(), caso.recusada ? "Warning ATENÇÃO! Ordem de Venda não "
                                                 "localizada. Por favor verifique!"
                                               : "");
      EXPECT_EQ(m.ActiveControl(), caso.recusada ? m.edtOrdemVenda : m.DBEdit5);
      // Left empty: the description and the currency go.
      if (!caso.recusada) {
        Digita(m, *m.edtOrdemVenda, "");
        EXPECT_EQ(Coluna(m, "DESCRICAO_ORDEM_VENDA") + Coluna(m, "CODIGO_MOEDA") +
                      Coluna(m, "DESCRICAO_MOEDA"),
                  "");
      }
      Sai(m);
    });
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(Movements, TheSalesOrderSearchOffersOnlyTheOrdersCurrencyAndGroup) {
  EditaMovimento(101, 0, [&](TF_OrdemPagamentoDetalhe&, TF_OrdemPagamentoDetalheMovimento& m) {
    Pesquisa vista;
    EsperaPesquisa(&vista, "Código", 101,
                   [&] { EXPECT_EQ(pesquisa_->DataSource1.DataSet()->RecordCount(), 2); });
    ui::Driver().PressKey(*m.edtOrdemVenda, ui::VK_F3);
    // The dialog's SQL must contain the statement built for currency 2 and company 1.
    EXPECT_NE(vista.sentenca.find(PesquisaOrdemVenda(2, 1)), std::string::npos);
    EXPECT_EQ(vista.colunaPesquisa, "Descrição");
    EXPECT_EQ(vista.operador, "Iniciado");
    EXPECT_EQ(Coluna(m, "ID_ORDEM_VENDA"), "101");
    EXPECT_EQ(Coluna(m, "DESCRICAO_ORDEM_VENDA"), "Exportação da coligada");
    Sai(m);
  });
}

TEST_F(Movements, AnInvoiceTypedFirstBringsItsSalesOrderWithoutCurrencySoTheSaveIsRefused) {
  EditaMovimento(101, 0, [&](TF_OrdemPagamentoDetalhe& d, TF_OrdemPagamentoDetalheMovimento& m) {
    // Invoice 500 brings its sales order 100 and that order's description, but no currency.
    Digita(m, *m.edtInvoice, "500");
    EXPECT_EQ(Coluna(m, "NUMERO_INVOICE"), "EXP-500/24");
    EXPECT_EQ(Coluna(m, "ID_ORDEM_VENDA"), "100");
    EXPECT_EQ(Coluna(m, "DESCRICAO_ORDEM_VENDA"), "Exportação Não-Me-Toque");
    EXPECT_EQ(Coluna(m, "CODIGO_MOEDA"), "");
    ui::Driver().Click(*m.B_Grava);
    // The sales-order currency is empty, hence the double space in the message where its code and
    // name would go.
    EXPECT_EQ(UltimoDialogo(),
              "Error Atenção! A moeda informada na Ordem de Venda  -  precisa ser a mesma da "
              "Ordem de Pagamento 2 - US$ - Dólar Americano");
    // The editor stays on the movement, focused; the order editor's focus
    // target is its currency.
    EXPECT_EQ(m.MainTable->State(), db::TDataSetState::dsInsert);
    EXPECT_EQ(ui::Driver().InnermostModal(), &m);
    // The refusal sets the order editor's focus target to its currency while the movement editor
    // is still open; it takes the focus once the editor closes.
    EXPECT_EQ(d.ActiveControl(), d.edtMoeda);
    Sai(m);
    EXPECT_EQ(d.ActiveControl(), d.edtMoeda);
    EXPECT_TRUE(d.edtMoeda->Focused());
  });
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO"),
            std::vector<std::string>{"1"});
}

TEST_F(Movements, WithASalesOrderOnlyItsInvoicesAreAccepted) {
  EditaMovimento(101, 0, [&](TF_OrdemPagamentoDetalhe&, TF_OrdemPagamentoDetalheMovimento& m) {
    Digita(m, *m.edtOrdemVenda, "100");
    // 501 is not an invoice of sales order 100, so it is refused and its number stays empty.
    Digita(m, *m.edtInvoice, "501");
    EXPECT_EQ(UltimoDialogo(), "Warning ATENÇÃO! Invoice não localizada. Por favor verifique!");
    EXPECT_EQ(m.ActiveControl(), m.edtInvoice);
    EXPECT_EQ(Coluna(m, "NUMERO_INVOICE"), "");
    Digita(m, *m.edtInvoice, "500");
    EXPECT_EQ(Coluna(m, "NUMERO_INVOICE"), "EXP-500/24");
    // Through the sales order, the currency is there: the movement saves.
    Digita(m, *m.DBEdit2, "10");
    ui::Driver().Click(*m.B_Grava);
  });
  // VALOR is still the proposed 600, since the value field was never typed.
  EXPECT_EQ(Rows("SELECT ID_ORDEM_PAGAMENTO, ID_ORDEM_VENDA, ID_INVOICE, CODIGO_HISTORICO, VALOR, "
                 "TIPO FROM NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO WHERE "
                 "ID_ORDEM_PAGAMENTO_MOVIMENTO = 1"),
            std::vector<std::string>{"101|100|500|10|600|M"});
}

TEST_F(Movements, TheHistoryGivesItsDescriptionAndKind) {
  struct Caso {
    const char* codigo;
    const char* descricao;
    const char* tipo;
  };
  EditaMovimento(101, 0, [&](TF_OrdemPagamentoDetalhe&, TF_OrdemPagamentoDetalheMovimento& m) {
    // 10 is a credit and 20 a debit. 30 and 40 are histories with no kind shown. 99 is no history:
    // description and kind are empty, but the code stays.
    for (const Caso& caso : {Caso{"10", "Recebimento de câmbio", "CRE"},
                             Caso{"20", "Tarifa bancária", "DEB"}, Caso{"30", "Sem espécie", ""},
                             Caso{"99", "", ""}, Caso{"40", "Espécie desconhecida", ""}}) {
      SCOPED_TRACE(caso.codigo);
      Digita(m, *m.DBEdit2, caso.codigo);
      EXPECT_EQ(Coluna(m, "DESCRICAO_HISTORICO"), caso.descricao);
      EXPECT_EQ(Coluna(m, "DESC_TIPO_ESPECIE"), caso.tipo);
      EXPECT_EQ(m.DBText1->Caption(), caso.tipo);
      EXPECT_EQ(Coluna(m, "CODIGO_HISTORICO"), caso.codigo);
    }
    Sai(m);
  });
  EXPECT_TRUE(ui::Driver().Dialogs().empty());
}

TEST_F(Movements, TheHistorySearchOffersEveryHistoryUnlessRestrictedToCreditsAndDebits) {
  EditaMovimento(101, 0, [&](TF_OrdemPagamentoDetalhe&, TF_OrdemPagamentoDetalheMovimento& m) {
    Pesquisa vista;
    // Unrestricted, the search lists all four histories.
    EsperaPesquisa(&vista, "Código", 20,
                   [&] { EXPECT_EQ(pesquisa_->DataSource1.DataSet()->RecordCount(), 4); });
    ui::Driver().Click(*m.b_PesquisaHistorico);
    EXPECT_NE(vista.sentenca.find(PesquisaHistorico(false)), std::string::npos);
    EXPECT_EQ(vista.colunaPesquisa, "Descrição");
    EXPECT_EQ(vista.operador, "Contendo");
    EXPECT_EQ(Coluna(m, "CODIGO_HISTORICO"), "20");
    EXPECT_EQ(Coluna(m, "DESC_TIPO_ESPECIE"), "DEB");

    // The flag restricts both the search and a typed code to debit and credit histories, leaving
    // two rows.
    m.vDespesasFinanceiras = true;
    EsperaPesquisa(&vista, "Código", Variant(),
                   [&] { EXPECT_EQ(pesquisa_->DataSource1.DataSet()->RecordCount(), 2); });
    ui::Driver().PressKey(*m.DBEdit2, ui::VK_F3);
    EXPECT_NE(vista.sentenca.find("  SELECT /*PRG #8384*/ h.descricao \"Descrição\", "
                                  "h.codigo_historico_bancario \"Código\"     FROM "
                                  "norva_fin.historico_bancario h ,norva_fin.especie_movimento e "
                                  "where e.codigo_especie_movimento = h.codigo_especie_movimento "
                                  "  and e.tipo in ('D','C')"),
              std::string::npos);
    // No choice: nothing changes.
    EXPECT_EQ(Coluna(m, "CODIGO_HISTORICO"), "20");

    // A history of another kind is refused while restricted.
    Digita(m, *m.DBEdit2, "40");
    ASSERT_FALSE(ui::Driver().Dialogs().empty());
    const ui::TDialogRecord& caixa = ui::Driver().Dialogs().back();
    EXPECT_EQ(caixa.kind, "Warning");
    EXPECT_EQ(caixa.caption, "Atenção");
    EXPECT_EQ(caixa.text,
              "Histórico bancário não permitido! Informe históricos com Espécie Débito ou "
              "Crédito.");
    // The refused code takes its description and kind with it, and the focus stays on the code.
    EXPECT_EQ(Coluna(m, "CODIGO_HISTORICO") + Coluna(m, "DESCRICAO_HISTORICO") +
                  Coluna(m, "DESC_TIPO_ESPECIE"),
              "");
    EXPECT_EQ(m.ActiveControl(), m.DBEdit2);
    Digita(m, *m.DBEdit2, "10");
    EXPECT_EQ(Coluna(m, "DESC_TIPO_ESPECIE"), "CRE");
    Sai(m);
  });
}

TEST_F(Movements, LedgerAccountsAreTheHeadCompanys) {
  struct Caso {
    const char* nome;
    int ordem;
    const char* conta;
    std::vector<std::string> colunas;  // CONTA, code, description
    std::string dialogo;
  };
  const std::string naoLocalizada = "Error Conta Contábil não localizada. Por favor, verifique!";
  const Caso casos[] = {
      {"of the head company", 101, "41205", {"41205", "502", "Despesas bancárias"}, ""},
      {"a branch's order", 103, "11201", {"11201", "501", "Bancos conta movimento"}, ""},
      {"of the branch only", 101, "11299", {"", "", ""}, naoLocalizada},
      {"of the branch only, on its own order", 103, "11299", {"", "", ""}, naoLocalizada},
      {"without a description", 101, "11300", {"", "", ""}, naoLocalizada},
      {"unknown", 101, "99999", {"", "", ""}, naoLocalizada},
  };
  // The branch 3 keeps financial control here too.
  Engine().Execute(
      "UPDATE NORVA_VEN.PARAMETRO_EXPORTACAO SET ATIVA_CONTROLE_FINANCEIRO_OP = 1 WHERE "
      "CODIGO_EMPRESA = 3");
  AbreLista();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    ui::Driver().ClearDialogs();
    // Order 103 belongs to company 3, index 1 in the list.
    ui::Driver().SelectItem(*lista_->cmbEmpresa, caso.ordem == 103 ? 1 : 0);
    EditaMovimento(
        caso.ordem, 0, [&](TF_OrdemPagamentoDetalhe&, TF_OrdemPagamentoDetalheMovimento& m) {
          m.MainTable->FieldByName("CODIGO_CONTA_CONTABIL").SetAsFloat(9);
          // Accounts are looked up in head company 1 even for order 103. So 11201 is found with
          // code 501, while 11299 of company 3 is refused even on that company's own order.
          Digita(m, *m.DBE_CC, caso.conta);
          // The code column is compared only when the account is accepted.
          const std::string codigo = caso.dialogo.empty() ? Coluna(m, "CODIGO_CONTA_CONTABIL") : "";
          EXPECT_EQ((std::vector<std::string>{Coluna(m, "CONTA"), codigo,
                                              Coluna(m, "DESCRICAO_CONTA_CONTABIL")}),
                    caso.colunas);
          EXPECT_EQ(UltimoDialogo(), caso.dialogo);
          EXPECT_EQ(m.ActiveControl(), caso.dialogo.empty() ? m.DBEdit5 : m.DBE_CC);
          Sai(m);
        });
  }
}

TEST_F(Movements, TheLedgerSearchListsTheHeadCompanysAccounts) {
  EditaMovimento(101, 0, [&](TF_OrdemPagamentoDetalhe&, TF_OrdemPagamentoDetalheMovimento& m) {
    Pesquisa vista;
    EsperaPesquisa(&vista, "Conta Contábil", 41205,
                   [&] { EXPECT_EQ(pesquisa_->DataSource1.DataSet()->RecordCount(), 3); });
    ui::Driver().PressKey(*m.DBE_CC, ui::VK_F3);
    EXPECT_NE(vista.sentenca.find(PesquisaContaContabil(1)), std::string::npos);
    EXPECT_EQ(vista.colunaPesquisa, "Conta Contábil");
    EXPECT_EQ(vista.operador, "Iniciado");
    EXPECT_EQ(Coluna(m, "CONTA"), "41205");
    EXPECT_EQ(Coluna(m, "CODIGO_CONTA_CONTABIL"), "502");
    EXPECT_EQ(Coluna(m, "DESCRICAO_CONTA_CONTABIL"), "Despesas bancárias");
    // An account that goes away before it is chosen has no code.
    EsperaPesquisa(nullptr, "Conta Contábil", 11201, [&] {
      Engine().Execute("DELETE FROM NORVA_FIS.CONTA_CONTABIL WHERE CONTA = 11201");
    });
    ui::Driver().Click(*m.B_CC);
    EXPECT_EQ(UltimoDialogo(), "Error Conta Contábil não encontrada. Por favor, verifique!");
    EXPECT_EQ(Coluna(m, "CONTA"), "41205");
    EXPECT_EQ(Coluna(m, "CODIGO_CONTA_CONTABIL"), "502");
    Sai(m);
  });
}

TEST_F(Movements, BuscaContaContabilGivesTheCodeOrTheDescription) {
  EditaMovimento(101, 0, [&](TF_OrdemPagamentoDetalhe&, TF_OrdemPagamentoDetalheMovimento& m) {
    // "C" returns the code, "D" the description, and any other letter a clear Variant. Company 3
    // has no 41205 but has 11299, code 504.
    EXPECT_EQ(m.BuscaContaContabil("C", 1, 41205).AsString(), "502");
    EXPECT_EQ(m.BuscaContaContabil("D", 1, 41205).AsString(), "Despesas bancárias");
    EXPECT_TRUE(m.BuscaContaContabil("X", 1, 41205).IsClear());
    EXPECT_TRUE(m.BuscaContaContabil("C", 3, 41205).IsClear());
    EXPECT_EQ(m.BuscaContaContabil("C", 3, 11299).AsString(), "504");
    Sai(m);
  });
}

TEST_F(Movements, SavingRefusesAMovementWithoutSalesOrderAndWritesNothing) {
  EditaMovimento(101, 0, [&](TF_OrdemPagamentoDetalhe&, TF_OrdemPagamentoDetalheMovimento& m) {
    ui::Driver().Click(*m.B_Grava);
    EXPECT_EQ(UltimoDialogo(),
              "Error Operação não permitida! É obrigatório informar a Ordem de Venda. Por favor "
              "verifique");
    // A refused save leaves the movement inserting in the editor.
    EXPECT_EQ(m.MainTable->State(), db::TDataSetState::dsInsert);
    // A code that is no number: the conversion error, the focus stays.
    ui::Driver().TypeText(*m.edtOrdemVenda, "x1");
    ui::Driver().Focus(*m.DBEdit5);
    EXPECT_EQ(m.ActiveControl(), m.edtOrdemVenda);
    EXPECT_EQ(errors_.size(), 1u);
    // Drops the unposted "x1" so leaving does not raise the conversion again.
    m.edtOrdemVenda->DataLink().Reset();
    Sai(m);
  });
  errors_.clear();
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO"),
            std::vector<std::string>{"1"});
}

// Saves a movement of sales order 100 with that history and value.
void GravaMovimento(TF_OrdemPagamentoDetalheMovimento& m, const char* historico,
                    const char* valor) {
  // Each field is focused and selected so the typed text replaces what was there; values use a
  // decimal comma.
  for (const auto& [edit, texto] :
       {std::pair{m.edtOrdemVenda, "100"}, std::pair{m.DBEdit2, historico}}) {
    ui::Driver().Focus(*edit);
    edit->SelectAll();
    ui::Driver().TypeText(*edit, texto);
  }
  ui::Driver().Focus(*m.DBEdit5);
  m.DBEdit5->SelectAll();
  ui::Driver().TypeText(*m.DBEdit5, valor);
  ui::Driver().Click(*m.B_Grava);
}

TEST_F(Movements, TheTabAddsCreditsAndDebitsAndRefreshesTotalsLabelsAndFooter) {
  AbreLista();
  Edita(101, [&](TF_OrdemPagamentoDetalhe& d) {
    // Movement 3001 is a credit of 250 already.
    EXPECT_EQ(Campo(d, "TOTAL_MOVIMENTOS_CREDITOS"), "250");
    ui::Driver().SelectItem(*d.pgItensOrdemPagamento, "Movimentação Financeira");
    for (const auto& [historico, valor] :
         {std::pair{"20", "75,5"}, std::pair{"30", "10"}, std::pair{"10", "30"}}) {
      ui::Driver().ExpectModal<TF_OrdemPagamentoDetalheMovimento>(
          "F_OrdemPagamentoDetalheMovimento",
          [&](TF_OrdemPagamentoDetalheMovimento& m) { GravaMovimento(m, historico, valor); });
      ui::Driver().Click(*d.B_Adiciona_Despesa);
    }
    // A kind-less history counts in neither total.
    EXPECT_EQ(Campo(d, "TOTAL_MOVIMENTOS_CREDITOS"), "280");
    EXPECT_EQ(Campo(d, "TOTAL_MOVIMENTOS_DEBITOS"), "75,5");
    EXPECT_EQ(d.txtCreditos->Caption(), "280,00");
    EXPECT_EQ(d.txtDebitos->Caption(), "75,50");
    EXPECT_EQ(d.lblCreditos->Caption(), "Total Créditos (US$)");
    EXPECT_EQ(d.lblDebitos->Caption(), "Total Débitos (US$)");
    grid::TcxGridDBTableView& visao = *d.view_OrdemPagamentoMovimento;
    EXPECT_EQ(visao.FooterText(visao.ColumnByFieldName("VALOR")), "365,50");
    // The list stays on the last movement added.
    EXPECT_EQ(d.Q_OrdemPagamentoMovimento.RecordCount(), 4);
    EXPECT_EQ(d.Q_OrdemPagamentoMovimento.FieldByName("VALOR").AsString(), "30");
    // A change through a double click on its row.
    ASSERT_TRUE(d.Q_OrdemPagamentoMovimento.Locate("ID_ORDEM_PAGAMENTO_MOVIMENTO", Variant(1)));
    ui::Driver().ExpectModal<TF_OrdemPagamentoDetalheMovimento>(
        "F_OrdemPagamentoDetalheMovimento", [&](TF_OrdemPagamentoDetalheMovimento& m) {
          EXPECT_EQ(Coluna(m, "VALOR"), "75,5");
          EXPECT_FALSE(m.cxDBDateEdit1->Enabled());
          GravaMovimento(m, "20", "80");
        });
    // The double click opens movement 1, the 75,5 debit, in edit state. Saving it at 80 makes the
    // debits 80.
    ui::Driver().DblClick(*d.cxGridMovimento);
    EXPECT_EQ(Campo(d, "TOTAL_MOVIMENTOS_DEBITOS"), "80");
    EXPECT_EQ(d.Q_OrdemPagamentoMovimento.FieldByName("ID_ORDEM_PAGAMENTO_MOVIMENTO").AsString(),
              "1");
    Descarta(d);
  });
  // The new movements got keys 1 to 3, and every one has TIPO M.
  EXPECT_EQ(Rows("SELECT ID_ORDEM_PAGAMENTO_MOVIMENTO, CODIGO_HISTORICO, VALOR, TIPO FROM "
                 "NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO ORDER BY 1"),
            (std::vector<std::string>{"1|20|80|M", "2|30|10|M", "3|10|30|M", "3001|10|250|M"}));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(Movements, CtrlDelInTheMovementGridDeletesTheMovementAndLeavesTheItems) {
  // A debit of 40 under history 20, which Ctrl+Del will remove.
  AddMovement(3002, 101, 20, 40);
  // A settlement for item 1001 shows that deleting a movement leaves items and settlements alone.
  AddRow(Engine(), "NORVA_FIN.LIQUIDACAO_TITULO",
         {{"ID_ORDEM_PAGAMENTO_ITEM", 1001},
          {"ID_ORDEM_PAGAMENTO", 101},
          {"ID_ORDEM_VENDA", 100},
          {"ID_INVOICE", 500},
          {"CODIGO_EMPRESA", 1},
          {"DATA_LIQUIDACAO", payment_test::Date(2024, 3, 1)},
          {"VALOR_LIQUIDACAO", 400}});
  AbreLista();
  Edita(101, [&](TF_OrdemPagamentoDetalhe& d) {
    EXPECT_EQ(Campo(d, "TOTAL_MOVIMENTOS_DEBITOS"), "40");
    // Each grid has its own menu; the movement grid's "&Modifica" does nothing.
    EXPECT_EQ(d.cxGridItem->PopupMenu(), d.PopupMenu2);
    EXPECT_EQ(d.cxGridMovimento->PopupMenu(), d.PopupMenuMovimento);
    EXPECT_FALSE(d.ModificaMovimento1->OnClick);
    ui::Driver().SelectItem(*d.pgItensOrdemPagamento, "Movimentação Financeira");
    ASSERT_TRUE(d.Q_OrdemPagamentoMovimento.Locate("ID_ORDEM_PAGAMENTO_MOVIMENTO", Variant(3002)));
    ui::Driver().Answer(ui::mrYes, "Deseja excluir");
    // With Yes queued, Ctrl+Del deletes 3002 and the debit total drops to 0.
    ui::Driver().PressKey(*d.cxGridMovimento, ui::VK_DELETE, ui::ssCtrl);
    EXPECT_EQ(Campo(d, "TOTAL_MOVIMENTOS_DEBITOS"), "0");
    EXPECT_EQ(d.Q_OrdemPagamentoMovimento.RecordCount(), 1);
    Descarta(d);
  });
  EXPECT_EQ(Rows("SELECT ID_ORDEM_PAGAMENTO_MOVIMENTO FROM NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO"),
            std::vector<std::string>{"3001"});
  EXPECT_EQ(Rows("SELECT ID_ORDEM_PAGAMENTO_ITEM FROM NORVA_FIN.ORDEM_PAGAMENTO_ITEM"),
            std::vector<std::string>{"1001"});
  EXPECT_EQ(Rows("SELECT ID_ORDEM_PAGAMENTO_ITEM, VALOR_LIQUIDACAO FROM "
                 "NORVA_FIN.LIQUIDACAO_TITULO"),
            std::vector<std::string>{"1001|400"});
  // The confirmation was the only dialog.
  EXPECT_EQ(ui::Driver().Dialogs().size(), 1u);
}

TEST_F(Movements, AFailedDeleteSaysSoAndAFailedAddReachesTheErrorWindow) {
  AbreLista();
  Edita(101, [&](TF_OrdemPagamentoDetalhe& d) {
    ui::Driver().SelectItem(*d.pgItensOrdemPagamento, "Movimentação Financeira");
    // Without the delete right the base refuses, and the tab says it failed.
    auto& direitos = Engine().State().package;
    // The no-delete state is set only around this click and reset right after it.
    direitos[database::kEstadoNoDelete] = Variant::FromInt64(1);
    ui::Driver().Answer(ui::mrYes, "Deseja excluir");
    ui::Driver().Click(*d.B_Exclui_Despesa);
    direitos[database::kEstadoNoDelete] = Variant::FromInt64(0);
    // The last of the three dialogs is the tab's own failure message.
    ASSERT_EQ(ui::Driver().Dialogs().size(), 3u);
    EXPECT_EQ(UltimoDialogo(), "Error Erro ao excluir a Despesa Financeira.");
    // A key that cannot be drawn is no silent refusal.
    Engine().Execute(
        "DELETE FROM NORVA_FIN.ENGINE_SEQUENCES WHERE NAME = 'SQ_ORDEM_PAGAMENTO_MOVIMENTO'");
    ui::Driver().Click(*d.B_Adiciona_Despesa);
    EXPECT_EQ(errors_, std::vector<std::string>{
                           "Sequence NORVA_FIN.SQ_ORDEM_PAGAMENTO_MOVIMENTO não existe!"});
    EXPECT_EQ(d.Q_OrdemPagamentoMovimento.RecordCount(), 1);
    Descarta(d);
  });
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO"),
            std::vector<std::string>{"1"});
  errors_.clear();
}

TEST_F(Movements, WithoutFinancialControlTheTabsButtonsDoNothing) {
  TF_OrdemPagamento& lista = AbreLista();
  ui::Driver().SelectItem(*lista.cmbEmpresa, 1);
  Edita(103, [&](TF_OrdemPagamentoDetalhe& d) {
    // Company 3 has no financial control, so the movements tab is hidden.
    EXPECT_FALSE(d.tabDespesasFinanceiras->TabVisible());
    // Calling the handlers and menu entries directly bypasses the hidden tab. Each of them returns
    // without a modal, a dialog or a change to the order's edit state.
    d.B_Adiciona_DespesaClick(d.B_Adiciona_Despesa);
    d.B_Altera_DespesaClick(d.B_Altera_Despesa);
    d.B_Exclui_DespesaClick(d.B_Exclui_Despesa);
    d.AdicionaMovimento1->Click();
    d.ExcluiMovimento1->Click();
    EXPECT_EQ(ui::Driver().PendingModals(), 0);
    EXPECT_TRUE(ui::Driver().Dialogs().empty());
    EXPECT_EQ(d.Ordem().State(), db::TDataSetState::dsEdit);
    Descarta(d);
  });
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
