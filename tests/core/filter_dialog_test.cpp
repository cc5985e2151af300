// The filter of the record lists: the condition lines and statements it
// writes, and the dialog as the list runs it.
#include "core/filter_dialog.h"

#include <gtest/gtest.h>

#include "core/sql_rewrite.h"
#include "windows_test_support.h"

namespace core {
namespace {

using core_test::TListaTeste;
using core_test::WindowsTest;
using ui::Driver;
using Tipo = TTipoValorFiltro;

// Each case passes one criteria row (connector, field, operator, first value, second value) to
// CondicaoFiltro with whether it opens the list and the field's kind, and compares the whole line.
// From the expected text: E becomes AND and OU becomes OR, the field is trimmed and its double
// quotes doubled ("a\"b" gives "a""b"), and text values are trimmed with their single quotes
// doubled (" d'Água " gives 'd''Água').
TEST(FilterConditions, EveryOperatorByFieldKindWithConnectorsAndQuotes) {
  struct Case {
    TCriterioFiltro criterio;
    bool primeiro;
    Tipo tipo;
    const char* expected;
  };
  const Case cases[] = {
      // The first row never has a connector, whatever it holds.
      {{"OU", "RAZAO_SOCIAL", "CONTENDO", " d'Água ", ""},
       true,
       Tipo::Texto,
       "  \"RAZAO_SOCIAL\" LIKE '%d''Água%'"},
      {{"E", " CODIGO ", "MAIOR", "10", ""}, false, Tipo::Numero, "AND  \"CODIGO\" > 10"},
      {{"OU", "CODIGO", "MENOR IGUAL", "-2.5", ""}, false, Tipo::Numero, "OR  \"CODIGO\" <= -2.5"},
      {{"E", "NOME", "IGUAL", "Não", ""}, true, Tipo::Texto, "  \"NOME\" = 'Não'"},
      {{"E", "NOME", "DIFERENTE", "", ""}, true, Tipo::Texto, "  \"NOME\" <> ''"},
      {{"E", "NOME", "INICIADO", "Sa", ""}, true, Tipo::Texto, "  \"NOME\" LIKE 'Sa%'"},
      {{"E", "NOME", "FINALIZADO", "rio", ""}, true, Tipo::Texto, "  \"NOME\" LIKE '%rio'"},
      {{"E", "N", "MAIOR IGUAL", "1", ""}, true, Tipo::Numero, "  \"N\" >= 1"},
      {{"E", "N", "MENOR", "1", ""}, true, Tipo::Numero, "  \"N\" < 1"},
      {{"E", "a\"b", "IGUAL", "1", ""}, true, Tipo::Numero, "  \"a\"\"b\" = 1"},
      // Dates are read day first and written with two-digit day and month.
      {{"E", "DATA", "IGUAL", "5/3/2024", ""},
       true,
       Tipo::DataHora,
       "  \"DATA\" = TO_DATE('05/03/2024', 'DD-MM-YYYY')"},
      {{"E", "DATA", "ENTRE", "01/02/24", " 28/02/2024 "},
       true,
       Tipo::DataHora,
       "  \"DATA\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND "
       "TO_DATE('28/02/2024', 'DD-MM-YYYY')"},
      {{"E", "N", "ENTRE", "1", "9.5"}, true, Tipo::Numero, "  \"N\" BETWEEN 1 AND 9.5"},
      {{"E", "N", "DENTRO", "1, 2 ,30", ""}, true, Tipo::Numero, "  \"N\" IN (1,2,30)"},
      {{"E", "DATA", "DENTRO", "1/1/2024,31/12/2024", ""},
       true,
       Tipo::DataHora,
       "  \"DATA\" IN (TO_DATE('01/01/2024', 'DD-MM-YYYY'),TO_DATE('31/12/2024', 'DD-MM-YYYY'))"},
      {{"E", "UF", "DENTRO", "SP, M'G", ""}, true, Tipo::Texto, "  \"UF\" IN ('SP','M''G')"},
      // NULO writes no value, whatever VALOR1 holds.
      {{"E", "N", "NULO", "abc", "x"}, false, Tipo::Numero, "AND  \"N\" IS NULL "},
  };
  // Streaming the expected text makes a failing comparison name its own case.
  for (const Case& c : cases)
    EXPECT_EQ(CondicaoFiltro(c.criterio, c.primeiro, c.tipo), c.expected) << c.expected;
}

// A number may only be an optional leading minus, digits and at most one dot, so "+1", "1,5", "-
// 1" and a lone "-" or "." all raise ECriterioInvalido.
TEST(FilterConditions, InvalidNumbersOperatorsAndDatesRaise) {
  for (const char* numero : {"", "-", ".", "1.2.3", "1a", "1,5", "+1", "- 1"})
    EXPECT_THROW(CondicaoFiltro({"E", "N", "IGUAL", numero, ""}, true, Tipo::Numero),
                 ECriterioInvalido)
        << numero;
  // A pattern on a numeric field is no number.
  EXPECT_THROW(CondicaoFiltro({"E", "N", "INICIADO", "1", ""}, true, Tipo::Numero),
               ECriterioInvalido);
  // An operator outside the accepted set raises the same error as a bad value.
  EXPECT_THROW(CondicaoFiltro({"E", "N", "PARECIDO", "1", ""}, true, Tipo::Numero),
               ECriterioInvalido);
  // Only the first row may leave its connector empty; any later row without one is refused.
  EXPECT_THROW(CondicaoFiltro({"", "N", "IGUAL", "1", ""}, false, Tipo::Numero), ECriterioInvalido);
  // A nonexistent day, year-first order, an empty value and a missing year all raise EDataInvalida
  // instead of ECriterioInvalido.
  for (const char* data : {"31/02/2024", "2024-03-01", "", "1/1"}) {
    // try/catch is used instead of EXPECT_THROW so the message can be checked, and ADD_FAILURE
    // records a date that raised nothing.
    try {
      CondicaoFiltro({"E", "D", "IGUAL", data, ""}, true, Tipo::DataHora);
      ADD_FAILURE() << data;
    } catch (const EDataInvalida& e) {
      EXPECT_EQ(e.Message(), "Data Inválida!\n\rFormato válido : DD/MM/AAAA");
    }
  }
}

// MontaFiltro turns a statement that holds the WHERE and ORDER BY marker comments, plus a list of
// condition rows, into the applied statement and the dry-run statement.
TEST(FilterStatements, FilteringTwiceNoRowsAndTheDryRun) {
  const rtl::TStringList sql{"SELECT * FROM (select * from t)", "/* Clausula WHERE */",
                             "/* Clausula ORDER BY */", "ORDER BY \"NOME\""};
  // The second row is OR-joined, which is what the parentheses of the dry run have to contain.
  TSentencasFiltro primeiro = MontaFiltro(sql, {"  \"A\" = 1", "OR  \"B\" = 2"});
  // Feeding back an already filtered statement replaces the old WHERE block instead of adding to
  // it, so only the "C" row remains.
  const TSentencasFiltro segundo = MontaFiltro(primeiro.aplicada, {"  \"C\" = 3"});
  EXPECT_EQ(
      segundo.aplicada.Items(),
      (std::vector<std::string>{"SELECT * FROM (select * from t)", "/* Clausula WHERE */", "WHERE ",
                                "  \"C\" = 3", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
  // The dry run fetches nothing even with OR-joined rows, and has no order.
  EXPECT_EQ(
      primeiro.teste.Items(),
      (std::vector<std::string>{"SELECT * FROM (select * from t)", "/* Clausula WHERE */", "WHERE ",
                                "(", "  \"A\" = 1", "OR  \"B\" = 2", ")", "AND 1 = 0"}));
  // No rows: the filter and its marker go, the order stays.
  const TSentencasFiltro vazio = MontaFiltro(segundo.aplicada, {});
  // An empty row list drops the WHERE marker together with the WHERE lines.
  EXPECT_EQ(vazio.aplicada.Items(),
            (std::vector<std::string>{"SELECT * FROM (select * from t)", "/* Clausula ORDER BY */",
                                      "ORDER BY \"NOME\""}));
  // Even without rows, the dry run still appends a false condition right after the query.
  EXPECT_EQ(vazio.teste.Items(),
            (std::vector<std::string>{"SELECT * FROM (select * from t)", "WHERE 1 = 0"}));
  // The marker comes back with the next filter that has rows.
  EXPECT_EQ(MontaFiltro(vazio.aplicada, {"  \"A\" = 1"}).aplicada.Count(), 6);
}

// ---- the filter run of a list

constexpr const char* kClientesComData =
    "SELECT * FROM (select codigo_cliente, razao_social, cidade, "
    "to_date('10/01/2024', 'DD/MM/YYYY') + codigo_cliente cadastro from norva_fin.cliente "
    "where uf = :UF)";

// Opens a test list on kClientesComData with UF bound to SP and drives the filter dialog through
// Driver. CADASTRO is 10/01/2024 plus the client code in days, so client 10 has 20/01, client 20
// has 30/01 and client 30 has 09/02.
class FilterRun : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    // Client 30 brings a quote into the name for the text criteria, and client 40 in MG is kept
    // out of every result by the UF parameter.
    database::fixtures::AddClient(Engine(), {.codigo = 30, .razao_social = "Casa d'Água"});
    database::fixtures::AddClient(Engine(), {.codigo = 40, .razao_social = "Outro", .uf = "MG"});
    lista_ = ui::CreateForm<TListaTeste>(app_.get());
    // Put(0, ...) replaces the first line, so the statement holds no marker lines until the first
    // filter adds them.
    lista_->MainTable.SQL().Put(0, kClientesComData);
    // Every filter rewrite must keep this binding, as the tests check afterwards.
    lista_->MainTable.ParamByName("UF").SetAsString("SP");
    lista_->Show();
  }
  void TearDown() override {
    // The list is freed before the base TearDown, while the application it was created on still
    // exists.
    lista_->Free();
    WindowsTest::TearDown();
  }
  // One criteria row added through the navigator.
  static void AddRow(TF_FiltroGlobal2& f, const char* conector, const char* campo,
                     const char* operador, const char* valor1, const char* valor2 = "") {
    // nbInsert places the new row before the current one, so each row added here comes first in
    // the statement. The combos are connector, field and operator, and DBEdit1 and DBEdit2 are the
    // two values.
    Driver().SelectItem(*f.DBNavigator1, static_cast<int>(ui::TNavigateBtn::nbInsert));
    Driver().SelectItem(*f.DBComboBox3, conector);
    Driver().SelectItem(*f.DBComboBox1, campo);
    Driver().SelectItem(*f.DBComboBox2, operador);
    Driver().TypeText(*f.DBEdit1, valor1);
    // A second value is typed only when one is given. The edit is clicked first because its
    // read-only state follows the operator.
    if (*valor2) {
      Driver().Click(*f.DBEdit2);
      Driver().TypeText(*f.DBEdit2, valor2);
    }
  }
  // The modal handler is registered before Ctrl+F on the grid opens the dialog, and it plays the
  // given steps on the dialog.
  void Run(std::function<void(TF_FiltroGlobal2&)> play) {
    Driver().ExpectModal<TF_FiltroGlobal2>("F_FiltroGlobal2", play);
    Driver().PressKey(*lista_->DBGrid1, 'F', ui::ssCtrl);
  }
  // Walks the main table from First to Eof, so the codes come out in the order the dataset returns
  // them.
  std::vector<int> Codes() {
    std::vector<int> codes;
    for (lista_->MainTable.First(); !lista_->MainTable.Eof(); lista_->MainTable.Next())
      codes.push_back(
          static_cast<int>(lista_->MainTable.FieldByName("CODIGO_CLIENTE").AsInteger()));
    return codes;
  }
  TListaTeste* lista_ = nullptr;
};

TEST_F(FilterRun, AppliedCriteriaComeBackCancelKeepsThemCloseForgetsThem) {
  Run([&](TF_FiltroGlobal2& f) {
    // With no filter applied yet, the dialog opens with no rows.
    EXPECT_EQ(f.Q_Criterio.RecordCount(), 0);
    // The defaults of a new row; the second value is only for ENTRE.
    Driver().SelectItem(*f.DBNavigator1, static_cast<int>(ui::TNavigateBtn::nbInsert));
    EXPECT_EQ(f.Q_Criterio.FieldByName("CONECTOR").AsString(), "E");
    EXPECT_EQ(f.Q_Criterio.FieldByName("OPERADOR").AsString(), "IGUAL");
    EXPECT_EQ(f.Q_Criterio.FieldByName("CAMPO").AsString(), "CODIGO_CLIENTE");
    Driver().SelectItem(*f.DBComboBox3, "OU");
    Driver().SelectItem(*f.DBComboBox1, "CADASTRO");
    // With the default IGUAL operator the second value stays read-only.
    Driver().Click(*f.DBEdit2);
    EXPECT_TRUE(f.DBEdit2->ReadOnly());
    // Choosing ENTRE unlocks the second value, as the next check shows.
    Driver().SelectItem(*f.DBComboBox2, "ENTRE");
    Driver().TypeText(*f.DBEdit1, "20/01/2024");
    Driver().Click(*f.DBEdit2);
    EXPECT_FALSE(f.DBEdit2->ReadOnly());
    Driver().TypeText(*f.DBEdit2, "31/01/2024");
    // Inserted before the current row, so first: its connector is ignored.
    AddRow(f, "OU", "RAZAO_SOCIAL", "CONTENDO", "d'Á");
    // OK shows the rows in dialog order, and the inserted RAZAO_SOCIAL row is first.
    Driver().Click(*f.B_OK);
  });
  // Clients 10 and 20 have their dates in range, 30 its quote; 40 is not in SP.
  EXPECT_EQ(Codes(), (std::vector<int>{10, 20, 30}));
  // The statement has no ORDER BY line because kClientesComData has none, so only its marker is
  // written.
  const rtl::TStringList& sql = lista_->MainTable.SQL();
  EXPECT_EQ(sql.Items(), (std::vector<std::string>{
                             kClientesComData, "/* Clausula WHERE */", "WHERE ",
                             "  \"RAZAO_SOCIAL\" LIKE '%d''Á%'",
                             "OR  \"CADASTRO\" BETWEEN TO_DATE('20/01/2024', 'DD-MM-YYYY') AND "
                             "TO_DATE('31/01/2024', 'DD-MM-YYYY')",
                             "/* Clausula ORDER BY */"}));
  EXPECT_EQ(lista_->MainTable.ParamByName("UF").AsString(), "SP");
  // The list's pointer to the dialog is cleared once the dialog closes.
  EXPECT_EQ(lista_->F_FiltroGlobal2, nullptr);
  // The list keeps the applied rows in Q_Criterio_Filtro2, and the dialog loads them again when it
  // is reopened.
  EXPECT_EQ(lista_->Q_Criterio_Filtro2.RecordCount(), 2);

  // Reopened: the criteria of the applied filter; a cancelled change keeps them.
  Run([&](TF_FiltroGlobal2& f) {
    EXPECT_EQ(f.Q_Criterio.RecordCount(), 2);
    f.Q_Criterio.First();
    EXPECT_EQ(f.Q_Criterio.FieldByName("VALOR1").AsString(), "d'Á");
    Driver().SelectItem(*f.DBNavigator1, static_cast<int>(ui::TNavigateBtn::nbDelete));
    // Cancelling after a delete leaves both the list's rows and the statement as they were.
    Driver().Click(*f.B_Cancela);
  });
  EXPECT_EQ(lista_->Q_Criterio_Filtro2.RecordCount(), 2);
  EXPECT_EQ(Codes(), (std::vector<int>{10, 20, 30}));

  // Removing every row removes the filter, keeping the order part.
  Run([&](TF_FiltroGlobal2& f) {
    Driver().SelectItem(*f.DBNavigator1, static_cast<int>(ui::TNavigateBtn::nbDelete));
    // Two deletes empty the two-row list, and OK with no rows removes the filter.
    Driver().SelectItem(*f.DBNavigator1, static_cast<int>(ui::TNavigateBtn::nbDelete));
    Driver().Click(*f.B_OK);
  });
  EXPECT_EQ(lista_->MainTable.SQL().Items(),
            (std::vector<std::string>{kClientesComData, "/* Clausula ORDER BY */"}));
  EXPECT_EQ(Codes(), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(lista_->Q_Criterio_Filtro2.RecordCount(), 0);

  // Closing the window forgets the criteria.
  Run([&](TF_FiltroGlobal2& f) {
    // MAIOR 15 keeps clients 20 and 30 among the SP clients.
    AddRow(f, "E", "CODIGO_CLIENTE", "MAIOR", "15");
    Driver().Click(*f.B_OK);
  });
  EXPECT_EQ(Codes(), (std::vector<int>{20, 30}));
  // Closing and showing the list again clears the rows kept from the last filter.
  lista_->Close();
  lista_->Show();
  Run([&](TF_FiltroGlobal2& f) {
    EXPECT_EQ(f.Q_Criterio.RecordCount(), 0);
    Driver().Click(*f.B_Cancela);
  });
  // No step above may have reported an error.
  EXPECT_TRUE(errors_.empty());
}

TEST_F(FilterRun, RefusedCriteriaShowTheirMessageOnceAndChangeNothing) {
  struct Case {
    const char* campo;
    const char* operador;
    const char* valor;
    const char* mensagem;
  };
  // "1O" has a letter O where a digit belongs, so it raises the criterion message, while
  // 31/02/2024 fails as a date.
  const Case cases[] = {
      {"CODIGO_CLIENTE", "MAIOR", "1O", "Erro no Critério de Seleção!"},
      {"CADASTRO", "IGUAL", "31/02/2024", "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
  };
  // A first applied filter, which every refused run must keep.
  Run([&](TF_FiltroGlobal2& f) {
    // Code <> 30 leaves clients 10 and 20, the state every refused run below must keep.
    AddRow(f, "E", "CODIGO_CLIENTE", "DIFERENTE", "30");
    Driver().Click(*f.B_OK);
  });
  const std::vector<std::string> aplicada = lista_->MainTable.SQL().Items();
  for (const Case& c : cases) {
    // Dialogs are cleared before each case so each refusal counts only its own messages.
    Driver().ClearDialogs();
    bool ok = true;
    Run([&](TF_FiltroGlobal2& f) {
      // Without an insert, these steps edit the row loaded from the applied filter, whose VALOR1
      // is 30.
      Driver().SelectItem(*f.DBComboBox1, c.campo);
      Driver().SelectItem(*f.DBComboBox2, c.operador);
      Driver().TypeText(*f.DBEdit1, c.valor);
      Driver().Click(*f.B_OK);
      // The handler is set after the refused OK because the dialog stays open. It records f.OK
      // when the dialog is finally destroyed.
      f.OnDestroy = [&f, &ok](ui::TComponent*) { ok = f.OK; };
    });
    // Each refusal shows exactly one error dialog.
    ASSERT_EQ(Driver().Dialogs().size(), 1U) << c.valor;
    EXPECT_EQ(Driver().Dialogs()[0].text, c.mensagem);
    EXPECT_EQ(Driver().Dialogs()[0].kind, "Error");
    EXPECT_FALSE(ok);
    EXPECT_EQ(lista_->MainTable.SQL().Items(), aplicada);
    EXPECT_TRUE(lista_->MainTable.Active());
    EXPECT_EQ(Codes(), (std::vector<int>{10, 20}));
    lista_->Q_Criterio_Filtro2.First();
    // The refused edit never reaches the list's kept rows.
    EXPECT_EQ(lista_->Q_Criterio_Filtro2.FieldByName("VALOR1").AsString(), "30");
  }
}

TEST_F(FilterRun, AFailingReopenAfterTheDryRunBringsThePreviousStatementBack) {
  Run([&](TF_FiltroGlobal2& f) {
    AddRow(f, "E", "CODIGO_CLIENTE", "DIFERENTE", "30");
    Driver().Click(*f.B_OK);
  });
  const std::vector<std::string> aplicada = lista_->MainTable.SQL().Items();
  // The dry run reads no row; the real run fails while reading them.
  lista_->MainTable.BeforeOpen = [](db::TDataSet& d) {
    if (static_cast<db::TQuery&>(d).SQL().Text().find("\"CIDADE\"") != std::string::npos)
      throw rtl::Exception("Falha ao ler São Paulo");
  };
  bool ok = true;
  Run([&](TF_FiltroGlobal2& f) {
    AddRow(f, "E", "CIDADE", "IGUAL", "São Paulo");
    Driver().Click(*f.B_OK);
    f.OnDestroy = [&f, &ok](ui::TComponent*) { ok = f.OK; };
  });
  // The exception text is reported once through errors_.
  EXPECT_EQ(errors_, std::vector<std::string>{"Falha ao ler São Paulo"});
  EXPECT_FALSE(ok);
  // The statement, the open state, the UF binding and the edit button all return to their state
  // before the failed run.
  EXPECT_EQ(lista_->MainTable.SQL().Items(), aplicada);
  EXPECT_TRUE(lista_->MainTable.Active());
  EXPECT_EQ(lista_->MainTable.ParamByName("UF").AsString(), "SP");
  EXPECT_TRUE(lista_->B_Altera->Enabled());
  EXPECT_EQ(Codes(), (std::vector<int>{10, 20}));
  // A later criterion is applied as usual, beside the criteria of the filter
  // that stayed.
  errors_.clear();
  Run([&](TF_FiltroGlobal2& f) {
    // Only the criterion of the filter that stayed is loaded, not the failed CIDADE row.
    EXPECT_EQ(f.Q_Criterio.RecordCount(), 1);
    AddRow(f, "E", "CODIGO_CLIENTE", "MAIOR", "15");
    Driver().Click(*f.B_OK);
  });
  EXPECT_TRUE(errors_.empty());
  // <> 30 combined with > 15 leaves only client 20.
  EXPECT_EQ(Codes(), (std::vector<int>{20}));
}

// TestaCriterio opens the given statement in QryTeste, returns whether it opened, and closes
// QryTeste again even after a failure.
TEST_F(FilterRun, TheDryRunAnswersWhetherTheStatementOpens) {
  TF_FiltroGlobal2* f = ui::CreateForm<TF_FiltroGlobal2>(lista_);
  EXPECT_TRUE(f->TestaCriterio(rtl::TStringList{"select * from norva_fin.cliente where 1 = 0"}));
  // A missing table gives false instead of an exception.
  EXPECT_FALSE(f->TestaCriterio(rtl::TStringList{"select * from norva_fin.nao_existe"}));
  EXPECT_FALSE(f->QryTeste.Active());
  f->Free();
}

TEST_F(FilterRun, AFieldTheQueryDoesNotHaveIsAnInvalidCriterion) {
  Driver().ClearDialogs();
  Run([&](TF_FiltroGlobal2& f) {
    AddRow(f, "E", "RAZAO_SOCIAL", "ENTRE", "a", "b");
    // Leaving ENTRE empties the second value, NULO both; NULO locks the first.
    Driver().SelectItem(*f.DBComboBox2, "IGUAL");
    EXPECT_EQ(f.Q_Criterio.FieldByName("VALOR1").AsString(), "a");
    EXPECT_EQ(f.Q_Criterio.FieldByName("VALOR2").AsString(), "");
    // NULO clears VALOR1 and makes its edit read-only with the crNo cursor.
    Driver().SelectItem(*f.DBComboBox2, "NULO");
    EXPECT_EQ(f.Q_Criterio.FieldByName("VALOR1").AsString(), "");
    Driver().Click(*f.DBEdit1);
    EXPECT_TRUE(f.DBEdit1->ReadOnly());
    EXPECT_EQ(f.DBEdit1->Cursor(), ui::crNo);
    f.Q_Criterio.Edit();
    // The field is set through the dataset directly, giving a column the main query lacks.
    f.Q_Criterio.FieldByName("CAMPO").SetAsString("NAO_EXISTE");
    Driver().Click(*f.B_OK);
  });
  // The unknown column gives one criterion message, and the list keeps all three SP clients.
  ASSERT_EQ(Driver().Dialogs().size(), 1U);
  EXPECT_EQ(Driver().Dialogs()[0].text, "Erro no Critério de Seleção!");
  EXPECT_EQ(Codes(), (std::vector<int>{10, 20, 30}));
}

}  // namespace
}  // namespace core
