// The items of a payment order on the real schema: the sub-record editors the
// order editor owns, the guards of the items tab, the invoice search.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/library.h"
#include "core/search_dialogs.h"
#include "database/packages.h"
#include "payment_orders/item_editor.h"
#include "payment_orders/movement_editor.h"
#include "windows_fixture.h"

namespace {

using namespace payment_orders;
using payment_test::AddRow;
using payment_test::PaymentWindows;
using rtl::Variant;

// Extends the shared payment-window fixture with sales orders, invoices, containers, production
// rows, settlements and a contract link. Each item guard and the invoice search therefore has one
// row to hit.
class ItemWindows : public PaymentWindows {
 protected:
  void SetUp() override {
    PaymentWindows::SetUp();
    // The item editor's invoice search opens the global search form. It is created for each test
    // here and freed in TearDown.
    core::F_PesquisaGlobal5 = ui::CreateForm<core::TF_PesquisaGlobal5>(app_.get());
    struct OrdemVenda {
      int id;
      const char* descricao;
      int empresa;
      const char* pre_pagamento;
    };
    // US$ sales orders of category 'C'.
    for (const OrdemVenda& ov : {OrdemVenda{105, "Exportação sem container faturado", 1, "N"},
                                 OrdemVenda{106, "Exportação já produzida", 1, "P"},
                                 OrdemVenda{107, "Exportação antecipada São Brás", 3, "P"}}) {
      // All three orders use currency 2 and category C. They differ only in company and in
      // PRE_PAGAMENTO.
      AddRow(Engine(), "NORVA_VEN.ORDEM_VENDA",
             {{"ID_ORDEM_VENDA", ov.id},
              {"DESCRICAO", ov.descricao},
              {"CODIGO_MOEDA", 2},
              {"CATEGORIA", "C"},
              {"CODIGO_EMPRESA", ov.empresa},
              {"PRE_PAGAMENTO", ov.pre_pagamento}});
    }
    struct Invoice {
      int id;
      const char* numero;
      int ordem_venda;
    };
    // Invoice 502 belongs to sales order 100, 503 to 105 and 504 to 107. Together with 500, the
    // search for sales order 100 therefore offers exactly EXP-500/24 and EXP-502/24.
    for (const Invoice& i : {Invoice{502, "EXP-502/24", 100}, Invoice{503, "EXP-503/24", 105},
                             Invoice{504, "EXP-504/24", 107}}) {
      AddRow(
          Engine(), "NORVA_VEN.INVOICE",
          {{"ID_INVOICE", i.id}, {"NUMERO_INVOICE", i.numero}, {"ID_ORDEM_VENDA", i.ordem_venda}});
    }
    // Invoice 500 (sales order 100) has an invoiced container, 503 only one
    // that is not invoiced.
    AddRow(Engine(), "NORVA_VEN.CONTAINER",
           {{"ID_CONTAINER", 1}, {"ID_INVOICE", 500}, {"SITUACAO", "F"}});
    AddRow(Engine(), "NORVA_VEN.CONTAINER",
           {{"ID_CONTAINER", 2}, {"ID_INVOICE", 503}, {"SITUACAO", "A"}});
    // This production row for sales order 106 marks item 1002 as having production. That is what
    // refuses deleting 1002.
    AddRow(Engine(), "NORVA_PCP.ITEM_TABELA_PCP",
           {{"ID_ITEM_TABELA_PCP", 1}, {"ID_ORDEM_VENDA", 106}});
    // Order 101 (value 1000, company 1): 1001 (400, with a contract link),
    // 1002 (100, sales order with production) and 1003 (50), each settled;
    // free balance 450. Order 103 (value 300, company 3): 1004 (100).
    AddItem(1002, 101, 106, Variant::Null(), 100, "A");
    AddItem(1003, 101, 101, Variant::Null(), 50, "A");
    AddItem(1004, 103, 107, Variant::Null(), 100, "A");
    // Each settled item of order 101 gets a LIQUIDACAO_TITULO row for its full value, dated 1
    // March 2024. An item without an invoice stores 0 in ID_INVOICE rather than null.
    for (const auto& [item, ordemVenda, invoice, valor] :
         {std::tuple{1001, 100, 500, 400}, std::tuple{1002, 106, 0, 100},
          std::tuple{1003, 101, 0, 50}}) {
      AddRow(Engine(), "NORVA_FIN.LIQUIDACAO_TITULO",
             {{"ID_ORDEM_PAGAMENTO_ITEM", item},
              {"ID_ORDEM_PAGAMENTO", 101},
              {"ID_ORDEM_VENDA", ordemVenda},
              {"ID_INVOICE", invoice},
              {"CODIGO_EMPRESA", 1},
              {"DATA_LIQUIDACAO", payment_test::Date(2024, 3, 1)},
              {"VALOR_LIQUIDACAO", valor}});
    }
    // The contract is linked to item 1001 for 150 of its 400. This link is what makes the delete
    // of 1001 fail.
    AddRow(Engine(), "NORVA_FIN.CONTRATO_CAMBIO",
           {{"ID_CONTRATO_CAMBIO", 1},
            {"DATA_CONTRATO", payment_test::Date(2024, 2, 20)},
            {"CODIGO_BANCO", 2},
            {"NUMERO_CONTRATO", "ACC-0042"},
            {"OPERACAO", "C"},
            {"OBSERVACAO", "Adiantamento sobre contrato"}});
    AddRow(
        Engine(), "NORVA_FIN.ORDEM_PAGAMENTO_CONTRATO",
        {{"ID_ORDEM_PAGAMENTO_ITEM", 1001}, {"ID_CONTRATO_CAMBIO", 1}, {"VALOR_VINCULADO", 150}});
  }
  // The search form is freed and its global cleared before the base teardown runs.
  void TearDown() override {
    core::F_PesquisaGlobal5->Free();
    core::F_PesquisaGlobal5 = nullptr;
    PaymentWindows::TearDown();
  }
  // Opens the item editor from the order editor's button and plays it.
  void EditaItem(ui::TControl& botao, std::function<void(TF_OrdemPagamentoDetalheItem&)> play) {
    // The modal expectation must be armed before the click, because the click shows the editor
    // modally and the play runs inside it.
    ui::Driver().ExpectModal<TF_OrdemPagamentoDetalheItem>("F_OrdemPagamentoDetalheItem", play);
    ui::Driver().Click(botao);
  }
  // Cancels a pending insert or edit and drops the cached updates on the items dataset, so nothing
  // tried in the editor is written when the order is discarded too.
  static void DescartaItem(TF_OrdemPagamentoDetalheItem& item) {
    db::TDataSet& itens = item.Detalhe().Q_OrdemPagamentoItem;
    if (itens.State() != db::TDataSetState::dsBrowse) itens.Cancel();
    itens.CancelUpdates();
    ui::Driver().Click(*item.B_Sair);
  }
  // The item's columns set as given (null for none), away from the code
  // fields so that no exit step runs, then B_Grava.
  struct Valores {
    // tipo defaults to "A", the class a new item proposes. Cases pass "S" to test the balance
    // class.
    Variant ordemVenda, invoice, valor, tipo = "A";
  };
  // The columns are set on the dataset rather than typed, so no lookup fills description columns.
  // The save rules see only these four values.
  static void Grava(TF_OrdemPagamentoDetalheItem& item, const Valores& v) {
    ui::Driver().Focus(*item.edtValorVinculado);
    db::TDataSet& itens = item.Detalhe().Q_OrdemPagamentoItem;
    itens.FieldByName("ID_ORDEM_VENDA").SetValue(v.ordemVenda);
    itens.FieldByName("ID_INVOICE").SetValue(v.invoice);
    itens.FieldByName("VALOR_VINCULADO").SetValue(v.valor);
    itens.FieldByName("TIPO").SetValue(v.tipo);
    ui::Driver().Click(*item.B_Grava);
  }
  // Each row is its columns joined by '|', with null as empty. For example "107||100|A" is sales
  // order 107, no invoice, value 100, class A.
  std::vector<std::string> Itens(int ordem) {
    return Rows(
        "SELECT ID_ORDEM_VENDA, ID_INVOICE, VALOR_VINCULADO, TIPO FROM "
        "NORVA_FIN.ORDEM_PAGAMENTO_ITEM WHERE ID_ORDEM_PAGAMENTO = " +
        std::to_string(ordem) + " ORDER BY ID_ORDEM_PAGAMENTO_ITEM");
  }
  // The date is formatted DD/MM/YYYY so rows compare as text, for example
  // "1001|101|100|500|1|01/03/2024|400".
  std::vector<std::string> Liquidacoes() {
    return Rows(
        "SELECT ID_ORDEM_PAGAMENTO_ITEM, ID_ORDEM_PAGAMENTO, ID_ORDEM_VENDA, ID_INVOICE, "
        "CODIGO_EMPRESA, TO_CHAR(DATA_LIQUIDACAO, 'DD/MM/YYYY'), VALOR_LIQUIDACAO FROM "
        "NORVA_FIN.LIQUIDACAO_TITULO ORDER BY ID_ORDEM_PAGAMENTO_ITEM");
  }
  // Each recorded dialog becomes "kind text", for example "Warning ATENÇÃO! ...", in the order
  // shown.
  std::vector<std::string> Dialogos() {
    std::vector<std::string> textos;
    for (const auto& d : ui::Driver().Dialogs()) textos.push_back(d.kind + " " + d.text);
    return textos;
  }
};

TEST_F(ItemWindows, TheOrderEditorOwnsOneItemAndOneMovementEditor) {
  TF_OrdemPagamento& lista = AbreLista();
  TF_OrdemPagamentoDetalhe& d = *lista.Detalhe();
  TF_OrdemPagamentoDetalheItem& item = d.EditorItem();
  TF_OrdemPagamentoDetalheMovimento& movimento = d.EditorMovimento();
  // Both sub-editors are owned by the order editor, and the item editor reaches it back through
  // Detalhe().
  EXPECT_EQ(item.Owner(), &d);
  EXPECT_EQ(movimento.Owner(), &d);
  EXPECT_EQ(&item.Detalhe(), &d);
  EXPECT_EQ(&movimento.Ordem(), &lista.MainTable);
  EXPECT_EQ(item.Name(), "F_OrdemPagamentoDetalheItem");
  EXPECT_EQ(item.Caption(), "Detalhes dos Itens Vinculados");
  EXPECT_EQ(movimento.Name(), "F_OrdemPagamentoDetalheMovimento");
  EXPECT_EQ(F_OrdemPagamentoDetalheItem, &item);
  EXPECT_EQ(F_OrdemPagamentoDetalheMovimento, &movimento);
  // Freeing the list takes down its order editor and both sub-editors, which null their globals.
  // lista_ is cleared because the list is already gone.
  lista.Free();
  lista_ = nullptr;
  EXPECT_EQ(F_OrdemPagamentoDetalheItem, nullptr);
  EXPECT_EQ(F_OrdemPagamentoDetalheMovimento, nullptr);
}

// Three ways the add button stops before the item editor opens: a database error while saving the
// order, a header check, and no free balance. Only the database error reaches the error window.
TEST_F(ItemWindows, TheAddGuardIsSilentOnlyForARefusal) {
  struct Caso {
    const char* nome;
    std::function<void(db::TDataSet&)> altera;
    std::vector<std::string> dialogos;
    size_t erros;  // what reached the error window
  };
  // For "no balance": with VALOR 400 the order is below the 550 already linked (400+100+50), so
  // nothing is free to link.
  const Caso casos[] = {
      // NUMERO_ORDEM_PAGAMENTO is NUMBER(10): the database refuses the save.
      {"database error",
       [](db::TDataSet& o) { o.FieldByName("NUMERO_ORDEM_PAGAMENTO").SetAsFloat(1e11); },
       {},
       1},
      {"header refusal",
       [](db::TDataSet& o) { o.FieldByName("CODIGO_BANCO").SetAsFloat(9); },
       {"Warning ATENÇÃO! Banco Recebedor não localizado. Por favor verifique!"},
       0},
      {"no balance",
       [](db::TDataSet& o) { o.FieldByName("VALOR").SetAsFloat(400); },
       {"Error Operação não permitida! Não existe Saldo a Vincular. Por favor verifique!"},
       0},
  };
  AbreLista();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Dialogs and errors are reset for each case so its expectations see only what the click
    // caused.
    ui::Driver().ClearDialogs();
    errors_.clear();
    Edita(101, [&](TF_OrdemPagamentoDetalhe& d) {
      caso.altera(d.Ordem());
      // Drains the statements sent so far, so the next call returns only those caused by the
      // click.
      Statements();
      // No item editor opens in any of the cases.
      ui::Driver().Click(*d.B_Adiciona);
      EXPECT_EQ(Dialogos(), caso.dialogos);
      EXPECT_EQ(errors_.size(), caso.erros);
      // The always-step reloaded the items.
      const std::vector<std::string> enviadas = Statements();
      // rfind with position 0 tests the prefix, which identifies the items reload.
      EXPECT_TRUE(std::any_of(enviadas.begin(), enviadas.end(), [](const std::string& s) {
        return s.rfind("SELECT OPI.ID_ORDEM_PAGAMENTO_ITEM,", 0) == 0;
      }));
      EXPECT_TRUE(d.Q_OrdemPagamentoItem.Active());
      // After the reload the items query sits on its first row, item 1001.
      EXPECT_EQ(d.Q_OrdemPagamentoItem.FieldByName("ID_ORDEM_PAGAMENTO_ITEM").AsInteger(), 1001);
      Descarta(d);
    });
  }
  // Only the last case saved the order (its refusal came after the save).
  EXPECT_EQ(Rows("SELECT NUMERO_ORDEM_PAGAMENTO, CODIGO_BANCO, VALOR FROM "
                 "NORVA_FIN.ORDEM_PAGAMENTO WHERE ID_ORDEM_PAGAMENTO = 101"),
            std::vector<std::string>{"101|1|400"});
  errors_.clear();
}

TEST_F(ItemWindows, TheInvoiceSearchNeedsTheSalesOrderAndOffersOnlyItsInvoices) {
  AbreLista();
  Edita(101, [&](TF_OrdemPagamentoDetalhe& d) {
    EditaItem(*d.B_Adiciona, [&](TF_OrdemPagamentoDetalheItem& item) {
      // Without a sales order: the error and no dialog.
      ui::Driver().Click(*item.btnInvoice);
      // Without a sales order the button shows the error, moves the focus to the invoice edit and
      // opens no search.
      EXPECT_EQ(Dialogos(), std::vector<std::string>{"Error Informe a Ordem de Venda!"});
      EXPECT_EQ(item.ActiveControl(), item.edtInvoice);
      // Typing sales order 100 and then moving the focus away runs the code's exit step before F3
      // opens the search.
      ui::Driver().TypeText(*item.edtOrdemVenda, "100");
      ui::Driver().Focus(*item.edtValorVinculado);
      std::vector<std::string> oferecidas;
      ui::Driver().ExpectModal("F_PesquisaGlobal5", [&](ui::TCustomForm&) {
        db::TDataSet& linhas = core::F_PesquisaGlobal5->Query;
        // Collects every invoice the dialog offers, in its row order.
        for (linhas.First(); !linhas.Eof(); linhas.Next())
          oferecidas.push_back(linhas.FieldByName("Invoice").AsString());
        ASSERT_TRUE(linhas.Locate("Invoice", Variant("EXP-502/24")));
        ui::Driver().Click(*core::F_PesquisaGlobal5->B_OK);
      });
      ui::Driver().PressKey(*item.edtInvoice, ui::VK_F3);
      EXPECT_EQ(oferecidas, (std::vector<std::string>{"EXP-500/24", "EXP-502/24"}));
      db::TDataSet& itens = d.Q_OrdemPagamentoItem;
      // Choosing a row writes both the invoice key and its number into the item.
      EXPECT_EQ(itens.FieldByName("ID_INVOICE").AsString(), "502");
      EXPECT_EQ(itens.FieldByName("NUMERO_INVOICE").AsString(), "EXP-502/24");
      DescartaItem(item);
    });
    Descarta(d);
  });
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ItemWindows, ANewItemProposesTheFreeBalanceAndTheAdvanceClass) {
  AbreLista();
  Edita(101, [&](TF_OrdemPagamentoDetalhe& d) {
    EditaItem(*d.B_Adiciona, [&](TF_OrdemPagamentoDetalheItem& item) {
      db::TDataSet& itens = d.Q_OrdemPagamentoItem;
      EXPECT_EQ(itens.State(), db::TDataSetState::dsInsert);
      EXPECT_EQ(itens.FieldByName("ID_ORDEM_PAGAMENTO_ITEM").AsString(), "1");
      EXPECT_EQ(itens.FieldByName("ID_ORDEM_PAGAMENTO").AsString(), "101");
      // 450 is the order's value 1000 less the 400 + 100 + 50 already linked by its three items.
      EXPECT_EQ(itens.FieldByName("VALOR_VINCULADO").AsString(), "450");
      EXPECT_EQ(itens.FieldByName("TIPO").AsString(), "A");
      // Index 0 of the class group corresponds to TIPO "A".
      EXPECT_EQ(item.rgClasse->ItemIndex(), 0);
      EXPECT_TRUE(itens.FieldByName("ID_ORDEM_VENDA").IsNull());
      EXPECT_EQ(item.ActiveControl(), item.edtOrdemVenda);
      DescartaItem(item);
    });
    Descarta(d);
  });
}

TEST_F(ItemWindows, TheGridsMenuAndDoubleClickRunTheItemButtons) {
  AbreLista();
  Edita(101, [&](TF_OrdemPagamentoDetalhe& d) {
    EditaItem(*d.B_Adiciona, [&](TF_OrdemPagamentoDetalheItem& item) {
      EXPECT_EQ(d.Q_OrdemPagamentoItem.State(), db::TDataSetState::dsInsert);
      DescartaItem(item);
    });
    ui::Driver().ExpectModal<TF_OrdemPagamentoDetalheItem>(
        "F_OrdemPagamentoDetalheItem",
        [&](TF_OrdemPagamentoDetalheItem& item) { DescartaItem(item); });
    // The grid menu's add entry opens the same editor, consuming the expectation armed just before
    // it.
    ui::Driver().ClickMenu(*d.Adiciona1);
    // "&Modifica" does nothing; a double click changes the item clicked.
    ui::Driver().ClickMenu(*d.Modifica1);
    ui::Driver().ExpectModal<TF_OrdemPagamentoDetalheItem>(
        "F_OrdemPagamentoDetalheItem", [&](TF_OrdemPagamentoDetalheItem& item) {
          EXPECT_EQ(d.Q_OrdemPagamentoItem.State(), db::TDataSetState::dsEdit);
          EXPECT_EQ(d.Q_OrdemPagamentoItem.FieldByName("ID_ORDEM_PAGAMENTO_ITEM").AsInteger(),
                    1002);
          DescartaItem(item);
        });
    // Row 1 is the second item, 1002, after 1001. The double click on its cell opens the editor in
    // edit state on that item.
    d.cxGridItemDBTV->CellDblClick(1, d.cxGridItemDBTV->ColumnByFieldName("ID_ORDEM_VENDA"));
    // Zero pending modals shows the double click used the only expectation, while the earlier
    // Modifica1 click opened nothing.
    EXPECT_EQ(ui::Driver().PendingModals(), 0);
    Descarta(d);
  });
  EXPECT_TRUE(Dialogos().empty());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ItemWindows, TypingAnotherSalesOrderEmptiesTheInvoiceAndBadCodesKeepTheFocus) {
  // Giving item 1004 invoice 504, which belongs to its sales order 107, means the editor opens
  // with an invoice that a new sales order must clear.
  Engine().Execute(
      "UPDATE NORVA_FIN.ORDEM_PAGAMENTO_ITEM SET ID_INVOICE = 504 WHERE ID_ORDEM_PAGAMENTO_ITEM = "
      "1004");
  TF_OrdemPagamento& lista = AbreLista();
  // Index 1 of the company list is company 3, the company of order 103.
  ui::Driver().SelectItem(*lista.cmbEmpresa, 1);
  Edita(103, [&](TF_OrdemPagamentoDetalhe& d) {
    EditaItem(*d.B_Altera, [&](TF_OrdemPagamentoDetalheItem& item) {
      db::TDataSet& itens = d.Q_OrdemPagamentoItem;
      // Showing the item keeps its invoice.
      EXPECT_EQ(itens.FieldByName("NUMERO_INVOICE").AsString(), "EXP-504/24");
      EXPECT_FALSE(item.Travado());
      // Typing a different sales order code empties both the invoice key and its number.
      ui::Driver().TypeText(*item.edtOrdemVenda, "1");
      EXPECT_TRUE(itens.FieldByName("ID_INVOICE").IsNull());
      EXPECT_TRUE(itens.FieldByName("NUMERO_INVOICE").IsNull());
      // Not a number: the conversion error, and the focus stays.
      ui::Driver().TypeText(*item.edtOrdemVenda, "x");
      ui::Driver().Focus(*item.edtValorVinculado);
      // The conversion error goes to the error window rather than a dialog. The exit is refused,
      // so the focus stays on the code.
      EXPECT_EQ(errors_.size(), 1u);
      EXPECT_EQ(item.ActiveControl(), item.edtOrdemVenda);
      // Resetting the data link drops the unposted "x", so leaving the editor does not raise the
      // conversion again.
      item.edtOrdemVenda->DataLink().Reset();
      DescartaItem(item);
    });
    Descarta(d);
  });
  errors_.clear();
}

// Each case breaks one rule while satisfying the rules checked before it, so the single dialog
// names that rule. A refused case leaves the editor inserting.
TEST_F(ItemWindows, EachSavingRuleRefusesAloneAndInOrder) {
  struct Caso {
    const char* nome;
    Valores valores;
    std::string dialogo;  // empty: saved
  };
  const std::string moeda =
      "Warning Operação não permitida! A Moeda da Ordem de Pagamento(US$ - Dólar Americano) é "
      "diferente da Moeda da Ordem de Venda(R$-Real). Por favor verifique!";
  // 450.01 is one cent above the 450 left of order 101's value. Sales order 0 counts as missing.
  // The last case links exactly 450 and saves.
  const Caso casos[] = {
      {"one cent above the order's value",
       {100, Variant::Null(), 450.01},
       "Error Operação não permitida! A Soma Total dos valores vinculados não poderá ser maior "
       "que o Valor da Ordem de Pagamento. Por favor verifique"},
      {"no sales order",
       {Variant::Null(), Variant::Null(), 10},
       "Error Operação não permitida! É obrigatório informar a Ordem de Venda. Por favor "
       "verifique"},
      {"sales order 0",
       {0, Variant::Null(), 10},
       "Error Operação não permitida! É obrigatório informar a Ordem de Venda. Por favor "
       "verifique"},
      {"category D",
       {103, Variant::Null(), 10},
       "Warning ATENÇÃO! Ordem de Venda não localizada. Por favor verifique!"},
      {"another company group",
       {104, Variant::Null(), 10},
       "Warning ATENÇÃO! Ordem de Venda não localizada. Por favor verifique!"},
      {"another currency", {102, Variant::Null(), 10}, moeda},
      {"an invoice of another sales order",
       {100, 501, 10},
       "Warning ATENÇÃO! Invoice não localizado para esta ordem de venda. Por favor verifique!"},
      {"a balance without an invoiced container",
       {105, 503, 10, "S"},
       "Warning Não é possível gravar porque a Ordem de Venda e Invoice informados não possuem "
       "container faturado!"},
      {"a balance of the affiliated branch's sales order, with any invoiced container",
       {100, Variant::Null(), 450, "S"},
       ""},
  };
  AbreLista();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    ui::Driver().ClearDialogs();
    Edita(101, [&](TF_OrdemPagamentoDetalhe& d) {
      EditaItem(*d.B_Adiciona, [&](TF_OrdemPagamentoDetalheItem& item) {
        // A save that passes closes the editor, so the play only returns. A refused save is left
        // to be discarded.
        Grava(item, caso.valores);
        if (caso.dialogo.empty()) return;
        EXPECT_EQ(Dialogos(), std::vector<std::string>{caso.dialogo});
        EXPECT_EQ(d.Q_OrdemPagamentoItem.State(), db::TDataSetState::dsInsert);
        DescartaItem(item);
      });
      Descarta(d);
    });
    // Order 101 starts with three items; only the saving case adds a fourth.
    EXPECT_EQ(Itens(101).size(), caso.dialogo.empty() ? 4u : 3u);
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ItemWindows, TheLinkedTotalCountsOnlyTheChangeOfAnItem) {
  TF_OrdemPagamento& lista = AbreLista();
  ui::Driver().SelectItem(*lista.cmbEmpresa, 1);
  // Order 103: value 300, item 1004 of 100 (sales order 107).
  struct Caso {
    const char* nome;
    bool novo;
    double valor;
    bool gravado;
  };
  // Order 103 is worth 300 and item 1004 is 100, so 200 is free; 200.01 is refused. Once the 200
  // item exists nothing is free, so raising 1004 to 100.01 exceeds by 0.01. Lowering it to 60
  // frees 40, and going back to 100 uses exactly those 40.
  const Caso casos[] = {
      {"a new item one cent above the free balance", true, 200.01, false},
      {"a new item of the whole free balance", true, 200, true},
      {"raising the first item by one cent", false, 100.01, false},
      {"lowering it", false, 60, true},
      {"raising it back to the limit", false, 100, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    ui::Driver().ClearDialogs();
    Edita(103, [&](TF_OrdemPagamentoDetalhe& d) {
      if (!caso.novo) {
        // Locate makes 1004 the current row, which B_Altera edits.
        ASSERT_TRUE(d.Q_OrdemPagamentoItem.Locate("ID_ORDEM_PAGAMENTO_ITEM", 1004));
      }
      EditaItem(caso.novo ? *d.B_Adiciona : *d.B_Altera, [&](TF_OrdemPagamentoDetalheItem& item) {
        Grava(item, {107, Variant::Null(), caso.valor});
        if (caso.gravado) return;
        EXPECT_EQ(Dialogos().size(), 1u);
        DescartaItem(item);
      });
      Descarta(d);
    });
    // A saved case shows no dialog, and a refused case exactly one.
    EXPECT_EQ(Dialogos().empty(), caso.gravado);
  }
  // Rows are ordered by key: the new 200 item first, then 1004 back at 100. The refused 200.01 was
  // never written.
  EXPECT_EQ(Itens(103), (std::vector<std::string>{"107||200|A", "107||100|A"}));
  // Without financial control nothing is settled.
  EXPECT_EQ(Liquidacoes().size(), 3u);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ItemWindows, TheItemLockFollowsControlStateAndTheSalesOrdersProgress) {
  struct Caso {
    const char* nome;
    int empresa;  // index in the company list: 0 company 1 (control), 1 company 3
    int item;     // 0: a new item
    int prePagamento;
    bool contrato, producao, liberado;
    std::string estado;
  };
  const Caso casos[] = {
      {"control, new item", 0, 0, 1, false, false, false, "aberto, grava"},
      {"control, existing item", 0, 1003, 1, false, false, false, "travado, sem grava"},
      // The company switch: nothing of the locked item stays.
      {"no control, not under the rule, with production", 1, 1004, 0, true, true, true,
       "aberto, grava"},
      {"no control, under the rule, free", 1, 1004, 1, false, false, false, "aberto, grava"},
      {"no control, contract link", 1, 1004, 1, true, false, false, "travado, grava"},
      {"no control, production", 1, 1004, 1, false, true, false, "travado, grava"},
      // Released containers count only with production rows.
      {"no control, released container alone", 1, 1004, 1, false, false, true, "aberto, grava"},
      {"no control, production and released container", 1, 1004, 1, false, true, true,
       "travado, grava"},
  };
  // Counts six lockable controls: the three edits when read-only and grey, and the two search
  // buttons and the class group when disabled. 6 reads "travado", 0 "aberto", anything between
  // "misto". Of the four save entries, all enabled reads "grava" and none "sem grava".
  auto estado = [](TF_OrdemPagamentoDetalheItem& item) {
    int travados = 0;
    for (ui::TDBEdit* e : {item.edtOrdemVenda, item.edtInvoice, item.edtValorVinculado})
      travados += e->ReadOnly() && e->Color() == ui::clBtnFace;
    for (ui::TControl* c :
         std::initializer_list<ui::TControl*>{item.btnOrdemVenda, item.btnInvoice, item.rgClasse})
      travados += !c->Enabled();
    int gravam = item.B_Novo->Enabled() + item.B_Grava->Enabled() + item.Novo1->Enabled() +
                 item.Grava1->Enabled();
    std::string texto = travados == 6 ? "travado" : travados == 0 ? "aberto" : "misto";
    texto += gravam == 4 ? ", grava" : gravam == 0 ? ", sem grava" : ", meio grava";
    return texto;
  };
  TF_OrdemPagamento& lista = AbreLista();
  const std::vector<std::string> liquidacoes = Liquidacoes();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Each case first sets company 3's pre-payment rule and removes the contract, production and
    // container rows for 1004/107. It then adds only the rows it names, so no case inherits
    // another's data.
    Engine().Execute("UPDATE NORVA_VEN.PARAMETRO_EXPORTACAO SET VALIDA_PRE_PAGTO_FATURAMENTO = " +
                     std::to_string(caso.prePagamento) + " WHERE CODIGO_EMPRESA = 3");
    Engine().Execute(
        "DELETE FROM NORVA_FIN.ORDEM_PAGAMENTO_CONTRATO WHERE ID_ORDEM_PAGAMENTO_ITEM = 1004");
    Engine().Execute("DELETE FROM NORVA_PCP.ITEM_TABELA_PCP WHERE ID_ORDEM_VENDA = 107");
    Engine().Execute("DELETE FROM NORVA_VEN.CONTAINER WHERE ID_INVOICE = 504");
    if (caso.contrato)
      AddRow(
          Engine(), "NORVA_FIN.ORDEM_PAGAMENTO_CONTRATO",
          {{"ID_ORDEM_PAGAMENTO_ITEM", 1004}, {"ID_CONTRATO_CAMBIO", 1}, {"VALOR_VINCULADO", 10}});
    if (caso.producao)
      AddRow(Engine(), "NORVA_PCP.ITEM_TABELA_PCP",
             {{"ID_ITEM_TABELA_PCP", 2}, {"ID_ORDEM_VENDA", 107}});
    if (caso.liberado)
      AddRow(Engine(), "NORVA_VEN.CONTAINER",
             {{"ID_CONTAINER", 3},
              {"ID_INVOICE", 504},
              {"SITUACAO", "F"},
              {"DATA_LIBERACAO_EXPEDICAO", payment_test::Date(2024, 3, 2)}});
    ui::Driver().SelectItem(*lista.cmbEmpresa, caso.empresa);
    ui::Driver().ClearDialogs();
    // Company index 0 edits order 101 and index 1 edits order 103.
    Edita(caso.empresa == 0 ? 101 : 103, [&](TF_OrdemPagamentoDetalhe& d) {
      if (caso.item) {
        ASSERT_TRUE(d.Q_OrdemPagamentoItem.Locate("ID_ORDEM_PAGAMENTO_ITEM", caso.item));
      }
      EditaItem(caso.item ? *d.B_Altera : *d.B_Adiciona, [&](TF_OrdemPagamentoDetalheItem& item) {
        EXPECT_EQ(estado(item), caso.estado);
        if (caso.item == 1003) {
          // Ins and Ctrl+S never save or settle a locked item again.
          ui::Driver().PressKey(item, 'S', ui::ssCtrl);
          ui::Driver().PressKey(item, ui::VK_INSERT);
          EXPECT_TRUE(item.Visible());
          EXPECT_TRUE(ui::Driver().Dialogs().empty());
          // Still in edit state: neither key posted the item nor started a new one.
          EXPECT_EQ(d.Q_OrdemPagamentoItem.State(), db::TDataSetState::dsEdit);
        }
        DescartaItem(item);
      });
      Descarta(d);
    });
  }
  // Opening and leaving items in every case changed no settlement.
  EXPECT_EQ(Liquidacoes(), liquidacoes);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ItemWindows, ASaveSettlesTheItemInItsOwnTransaction) {
  AbreLista();
  const std::vector<std::string> antes = Liquidacoes();
  Edita(101, [&](TF_OrdemPagamentoDetalhe& d) {
    EditaItem(*d.B_Adiciona, [&](TF_OrdemPagamentoDetalheItem& item) {
      // The stand-in refuses a settlement of 0: neither row is written and
      // the editor stays open with the item.
      Grava(item, {100, Variant::Null(), 0});
      ASSERT_EQ(errors_.size(), 1u);
      // The error text carries the database's ORA-20001 code.
      EXPECT_NE(errors_[0].find("ORA-20001"), std::string::npos);
      EXPECT_TRUE(item.Visible());
      // Order 101 still has its three items after the refused save.
      EXPECT_EQ(Itens(101).size(), 3u);
      EXPECT_EQ(Liquidacoes(), antes);
      // The retry writes each once.
      Grava(item, {100, Variant::Null(), 120});
    });
    Descarta(d);
  });
  // The new item has key 1: it comes first.
  EXPECT_EQ(Itens(101).front(), "100||120|A");
  std::vector<std::string> depois = antes;
  // The settlement of the new item: key 1, order 101, sales order 100, invoice stored as 0,
  // company 1, 1 March 2024, value 120. Key 1 sorts it first.
  depois.insert(depois.begin(), "1|101|100|0|1|01/03/2024|120");
  EXPECT_EQ(Liquidacoes(), depois);
  // A change through the base's save replaces the settlement.
  errors_.clear();
  Edita(101, [&](TF_OrdemPagamentoDetalhe& d) {
    ASSERT_TRUE(d.Q_OrdemPagamentoItem.Locate("ID_ORDEM_PAGAMENTO_ITEM", 1));
    EditaItem(*d.B_Altera, [&](TF_OrdemPagamentoDetalheItem& item) {
      // Value and invoice are set on the dataset and saved through the form's Grava, not by
      // clicking B_Grava.
      d.Q_OrdemPagamentoItem.FieldByName("VALOR_VINCULADO").SetAsFloat(90);
      d.Q_OrdemPagamentoItem.FieldByName("ID_INVOICE").SetAsFloat(502);
      item.Grava();
      ui::Driver().Click(*item.B_Sair);
    });
    Descarta(d);
  });
  // The same row now holds invoice 502 and value 90: it was replaced, not added.
  depois.front() = "1|101|100|502|1|01/03/2024|90";
  EXPECT_EQ(Liquidacoes(), depois);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ItemWindows, WithoutUpdateRightANewOrderTakesASecondItem) {
  // The totals the editor recomputes into the order are never written: they
  // do not make the next save of the order an update.
  Engine().State().package[database::kEstadoNoUpdate] = Variant::FromInt64(1);
  // Company 3, without financial control: no account to give.
  ui::Driver().SelectItem(*AbreLista().cmbEmpresa, 1);
  // Key 0 opens the order editor on a new order.
  Edita(0, [&](TF_OrdemPagamentoDetalhe& d) {
    db::TDataSet& ordem = d.Ordem();
    ordem.FieldByName("CODIGO_BANCO").SetAsFloat(1);
    ordem.FieldByName("CODIGO_INDICE").SetAsFloat(2);
    ordem.FieldByName("VALOR").SetAsFloat(1000);
    for (int valor : {100, 50}) {
      EditaItem(*d.B_Adiciona, [&](TF_OrdemPagamentoDetalheItem& item) {
        Grava(item, {107, Variant::Null(), valor});
      });
    }
    // The order's linked total is the sum of its two items, 100 + 50.
    EXPECT_EQ(Campo(d, "VALOR_VINCULADO"), "150");
    EXPECT_EQ(Dialogos(), std::vector<std::string>{});
    Descarta(d);
  });
  // The new order received key 1 and holds both items in the order they were added.
  EXPECT_EQ(Itens(1), (std::vector<std::string>{"107||100|A", "107||50|A"}));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ItemWindows, ADeleteTakesTheSettlementAlongOrKeepsBoth) {
  struct Caso {
    const char* nome;
    int item;
    std::vector<std::string> dialogos;
    bool excluido;
  };
  const std::string pergunta = "Confirmation Deseja excluir registro?";
  const std::string falha = "Error Erro ao excluir o Item Vinculado.";
  // Item 1002 has production: its own message comes first, then the delete fails. Item 1001's
  // contract link only fails the delete. Item 1003 is deleted.
  const Caso casos[] = {
      {"a sales order with production",
       1002,
       {pergunta,
        "Error Operação não permitida! Ordem de venda já possui uma produção realizada. Por "
        "favor verifique",
        falha},
       false},
      {"an item with a contract link", 1001, {pergunta, falha}, false},
      {"a free item", 1003, {pergunta}, true},
  };
  AbreLista();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    ui::Driver().ClearDialogs();
    const std::string chave = std::to_string(caso.item);
    Edita(101, [&](TF_OrdemPagamentoDetalhe& d) {
      ASSERT_TRUE(d.Q_OrdemPagamentoItem.Locate("ID_ORDEM_PAGAMENTO_ITEM", caso.item));
      // The Yes answer to the confirmation is queued before the menu click that asks it.
      ui::Driver().Answer(ui::mrYes, "Deseja excluir");
      ui::Driver().ClickMenu(*d.Exclui1);
      EXPECT_EQ(Dialogos(), caso.dialogos);
      EXPECT_EQ(d.Q_OrdemPagamentoItem.Locate("ID_ORDEM_PAGAMENTO_ITEM", caso.item),
                !caso.excluido);
      Descarta(d);
    });
    // An item and its settlement are deleted together or kept together: 0 or 1 row in each table.
    const size_t restam = caso.excluido ? 0u : 1u;
    EXPECT_EQ(Rows("SELECT 1 FROM NORVA_FIN.ORDEM_PAGAMENTO_ITEM WHERE ID_ORDEM_PAGAMENTO_ITEM = " +
                   chave)
                  .size(),
              restam);
    EXPECT_EQ(
        Rows("SELECT 1 FROM NORVA_FIN.LIQUIDACAO_TITULO WHERE ID_ORDEM_PAGAMENTO_ITEM = " + chave)
            .size(),
        restam);
  }
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
