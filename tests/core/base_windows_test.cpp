// The base windows: statement rewriting at the markers, Enter navigation,
// the single window, the record list and its buttons and title sorts.
#include "core/base_windows.h"

#include <gtest/gtest.h>

#include "core/sql_rewrite.h"
#include "grid/grid.h"
#include "ui/snapshot.h"
#include "windows_test_support.h"

namespace core {
namespace {

using core_test::TListaTeste;
using core_test::WindowsTest;
using rtl::TStringList;
using ui::Driver;

// Gives the items as a vector, so a whole statement is compared in one expectation.
std::vector<std::string> Lines(const TStringList& list) { return list.Items(); }

// Every case sorts by NOME through OrdenaPorCampo. The two rules, which the case comments call the
// list's and the editor's, differ only when a WHERE marker is present without an ORDER BY marker.
TEST(SqlRewrite, TitleSortsCutTheSortPartAndAddTheMarkersByTheirRule) {
  const auto where = TRegraMarcadorWhere::SemMarcadorNoTexto;
  const auto editor = TRegraMarcadorWhere::SemMarcadorOrderBy;
  struct Case {
    std::vector<std::string> sql;
    TRegraMarcadorWhere regra;
    // This text is appended after the quoted column; an empty one adds nothing, as the expected
    // ORDER BY "NOME" shows.
    const char* direcao;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // Both markers: the sort part is replaced.
      {{"select * from t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"A\""},
       where,
       "",
       {"select * from t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}},
      // No markers: both are appended, by either rule.
      {{"select * from t"},
       where,
       "",
       {"select * from t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}},
      {{"select * from t"},
       editor,
       "",
       {"select * from t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}},
      // A WHERE marker but no ORDER BY marker: the list keeps one WHERE
      // marker, the editor adds a second.
      {{"select * from t", "/* Clausula WHERE */"},
       where,
       "",
       {"select * from t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}},
      {{"select * from t", "/* Clausula WHERE */"},
       editor,
       "",
       {"select * from t", "/* Clausula WHERE */", "/* Clausula WHERE */",
        "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}},
      // Only the last ORDER BY marker counts; the view's direction follows.
      {{"select * from t /* Clausula ORDER BY */ x", "where 1 = 1", "/* Clausula ORDER BY */",
        "ORDER BY \"A\" ASC"},
       where,
       "DESC",
       {"select * from t /* Clausula ORDER BY */ x", "where 1 = 1", "/* Clausula WHERE */",
        "/* Clausula ORDER BY */", "ORDER BY \"NOME\" DESC"}},
  };
  // In the last case the marker inside the first line is not the last one, so only the final
  // marker line and what follows are cut. A WHERE marker is then added, since the text has none as
  // a line.
  for (const Case& c : cases) {
    TStringList sql;
    for (const auto& line : c.sql) sql.Add(line);
    EXPECT_EQ(Lines(OrdenaPorCampo(sql, "NOME", c.regra, c.direcao)), c.expected) << sql.Text();
  }
  // The name is wrapped in double quotes and each inner quote is doubled, so Código "X" becomes
  // "Código ""X""".
  EXPECT_EQ(CampoCitado("Código \"X\""), "\"Código \"\"X\"\"\"");
}

class BaseWindows : public WindowsTest {};

// A window with an edit, a memo and a grid, with key preview.
struct NavigationWindow {
  // Builds a single window with four tab-stop controls in the order edit, memo, grade, fim, with
  // the grid bound to the source; Enter navigation follows this order.
  explicit NavigationWindow(ui::TComponent* owner, db::TDataSource* source) {
    form = ui::CreateForm<TF_Single_Form5>(owner);
    edit = new ui::TEdit(form);
    memo = new ui::TMemo(form);
    grade = new ui::TDBGrid(form);
    fim = new ui::TEdit(form);
    for (ui::TWinControl* c : std::vector<ui::TWinControl*>{edit, memo, grade, fim}) {
      c->SetParent(form);
      c->SetTabStop(true);
    }
    edit->SetName("edit");
    memo->SetName("memo");
    grade->SetName("grade");
    fim->SetName("fim");
    grade->SetDataSource(source);
  }
  TF_Single_Form5* form;
  ui::TEdit* edit;
  ui::TMemo* memo;
  ui::TDBGrid* grade;
  ui::TEdit* fim;
};

// A grid kind derived from the data-aware grid counts as one.
class TGradeDerivada : public ui::TDBGrid {
  UI_COMPONENT(TGradeDerivada, ui::TDBGrid)

 public:
  using ui::TDBGrid::TDBGrid;
};

// In the edit, Enter is consumed and focus moves to the memo. In the memo, Enter breaks the line.
// In the grid, Enter moves the selected column and the focus stays.
TEST_F(BaseWindows, EnterMovesToTheNextFieldExceptInAMemoAndAGrid) {
  db::TQuery clientes;
  clientes.SetDatabaseName(core::kNomeConexao);
  clientes.SQL().Add("select codigo_cliente, razao_social, cidade from norva_fin.cliente");
  clientes.Open();
  db::TDataSource source(&clientes);
  NavigationWindow w(app_.get(), &source);
  w.form->Show();

  Driver().TypeText(*w.edit, "a\r");
  EXPECT_EQ(w.edit->Text(), "a");
  EXPECT_EQ(w.form->ActiveControl(), w.memo);
  Driver().TypeText(*w.memo, "x\ry");
  EXPECT_EQ(w.memo->Lines().Count(), 2);
  EXPECT_EQ(w.form->ActiveControl(), w.memo);

  Driver().Focus(*w.grade);
  // The query has three columns, so the selected column wraps from 2 back to 0.
  for (int expected : {1, 2, 0, 1}) {
    Driver().PressKey(*w.grade, ui::VK_RETURN);
    EXPECT_EQ(w.grade->SelectedIndex(), expected);
    EXPECT_EQ(w.form->ActiveControl(), w.grade);
  }

  // Without the memo exception (the record list's rule) a memo passes the
  // focus on; a derived grid still moves its column.
  auto* derivada = new TGradeDerivada(w.form);
  derivada->SetParent(w.form);
  derivada->SetTabStop(true);
  derivada->SetDataSource(&source);
  Driver().Focus(*derivada);
  char32_t key = U'\r';
  // With the memo exception off, a derived grid still counts as a grid: the key stays '\r' and its
  // column moves to 1.
  NavegaComEnter(*w.form, key, false);
  EXPECT_EQ(key, U'\r');
  EXPECT_EQ(derivada->SelectedIndex(), 1);
  Driver().Focus(*w.memo);
  NavegaComEnter(*w.form, key, false);
  // On the memo the key is cleared to 0 and focus moves on to the next control, the grid.
  EXPECT_EQ(key, 0U);
  EXPECT_EQ(w.form->ActiveControl(), w.grade);
  // A key other than Enter passes through unchanged.
  key = U'a';
  NavegaComEnter(*w.form, key, false);
  EXPECT_EQ(key, U'a');
}

// Logs its exit click before running the base reaction, so the test can see that the override ran.
class TSingleDerivada : public TF_Single_Form5 {
 public:
  TSingleDerivada(ui::TComponent* owner, std::vector<std::string>& log)
      : TF_Single_Form5(owner), log_(log) {}
  void B_SairClick(ui::TComponent* sender) override {
    log_.push_back("derived B_SairClick");
    TF_Single_Form5::B_SairClick(sender);
  }

 private:
  std::vector<std::string>& log_;
};

TEST_F(BaseWindows, EscClicksExitSoTheDerivedReactionRuns) {
  std::vector<std::string> log;
  auto* form = ui::CreateForm<TSingleDerivada>(app_.get(), log);
  auto* edit = new ui::TEdit(form);
  edit->SetParent(form);
  edit->SetTabStop(true);
  // The handler runs while the window is modal; Esc pressed in the edit must click the exit
  // button.
  Driver().ExpectModal("", [&](ui::TCustomForm&) { Driver().PressKey(*edit, ui::VK_ESCAPE); });
  EXPECT_EQ(form->ShowModal(), ui::mrCancel);
  EXPECT_EQ(log, std::vector<std::string>{"derived B_SairClick"});
  // The closed window is hidden; its toolbar holds only the exit button, and the edit comes last.
  EXPECT_EQ(ui::Snapshot(*form),
            "Form - \"<Inserir um Título>\" hidden\n"
            "  Panel Panel_ToolBar \"\"\n"
            "    Panel Panel_TopToolBar \"\"\n"
            "    ToolBar ToolBar1 \"\"\n"
            "      Panel Panel_Separator_1 \"\"\n"
            "      SpeedButton B_Sair \"&Sair\"\n"
            "    Bevel Bevel_Panel \"\"\n"
            "  Edit - \"\"\n");
}

// ---- the record list

class EntryGrid : public WindowsTest {
 protected:
  // Creates a new list that logs into log_; each call replaces lista_, so a test frees the
  // previous list first.
  TListaTeste* Lista() {
    lista_ = ui::CreateForm<TListaTeste>(app_.get(), &log_);
    return lista_;
  }
  struct Estado {
    bool novo, altera, exclui, print;
    bool operator==(const Estado&) const = default;
  };
  // Checks that each menu item's enabled state matches its button and that find, filter and exit
  // are enabled, then returns the four buttons that vary.
  Estado Botoes() const {
    EXPECT_EQ(lista_->Novo1->Enabled(), lista_->B_Novo->Enabled());
    EXPECT_EQ(lista_->Altera1->Enabled(), lista_->B_Altera->Enabled());
    EXPECT_EQ(lista_->Exclui1->Enabled(), lista_->B_Exclui->Enabled());
    EXPECT_EQ(lista_->Imprime1->Enabled(), lista_->B_Print->Enabled());
    EXPECT_TRUE(lista_->B_Localiza->Enabled() && lista_->B_Filtro->Enabled() &&
                lista_->B_Sair->Enabled());
    return {lista_->B_Novo->Enabled(), lista_->B_Altera->Enabled(), lista_->B_Exclui->Enabled(),
            lista_->B_Print->Enabled()};
  }
  TListaTeste* lista_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(EntryGrid, ShowReadsTheRightsOpensTheListAndSetsTheButtons) {
  struct Case {
    int no_insert, no_delete;
    bool vazia;
    Estado expected;
  };
  // no_insert turns New off and no_delete turns Delete off. An empty list turns off Edit, Delete
  // and Print whatever the rights.
  const Case cases[] = {
      {0, 0, false, {true, true, true, true}},    {1, 0, false, {false, true, true, true}},
      {0, 1, false, {true, true, false, true}},   {0, 0, true, {true, false, false, false}},
      {1, 1, true, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SetRights(c.no_insert, 0, c.no_delete);
    Lista();
    if (c.vazia)
      lista_->MainTable.SQL().Put(0, "SELECT * FROM (select * from norva_fin.cliente where 1 = 0)");
    lista_->Show();
    EXPECT_EQ(Botoes(), c.expected) << c.no_insert << c.no_delete << c.vazia;
    EXPECT_TRUE(lista_->Q_Criterio_Filtro2.Active());
    const std::vector<std::string> run = Statements();
    // Show runs exactly two statements, and the rights query comes first.
    ASSERT_EQ(run.size(), 2U);
    EXPECT_EQ(run[0],
              "SELECT NVL(norva.pkg_norva.get_NO_INSERT,0) NO_INSERT, "
              "NVL(norva.pkg_norva.get_NO_UPDATE,0) NO_UPDATE, "
              "NVL(norva.pkg_norva.get_NO_DELETE,0) NO_DELETE from DUAL");
    // Frees the list before the next case creates another.
    lista_->Free();
  }

  // A hidden button keeps its enabled state through every recomputation;
  // emptying the list after a post or a delete recomputes the others.
  SetRights(0, 0, 0);
  Lista();
  lista_->B_Exclui->SetVisible(false);
  lista_->B_Exclui->SetEnabled(false);
  lista_->Show();
  EXPECT_EQ(Botoes(), (Estado{true, true, false, true}));
  lista_->MainTable.Delete();
  lista_->MainTable.Delete();
  // After the deletes the expected state is that of an empty list: Edit and Print are off, and the
  // hidden Delete stays off.
  EXPECT_EQ(Botoes(), (Estado{true, false, false, false}));
  lista_->B_Exclui->SetEnabled(true);
  lista_->Ativa_Desativa_Botoes();
  // A hidden button enabled by hand stays enabled through a recomputation, because hidden buttons
  // are left as they are.
  EXPECT_TRUE(lista_->B_Exclui->Enabled());
}

TEST_F(EntryGrid, MenuItemsClickTheirButtonsAndAModelessListIsHiddenOnClose) {
  Lista();
  lista_->Show();
  bool novo = false;
  lista_->B_Novo->OnClick = [&](ui::TComponent*) { novo = true; };
  // Insert on the grid clicks New, just as Alt+F4 then runs the exit reaction.
  Driver().PressKey(*lista_->DBGrid1, ui::VK_INSERT);
  EXPECT_TRUE(novo);
  Driver().PressKey(*lista_->DBGrid1, ui::VK_F4, ui::ssAlt);
  EXPECT_EQ(log_, std::vector<std::string>{"derived B_SairClick"});
  EXPECT_FALSE(lista_->Visible());
  // Closing the modeless list closes the filter criteria query but keeps the main table open, and
  // leaves no posted messages.
  EXPECT_FALSE(lista_->Q_Criterio_Filtro2.Active());
  EXPECT_TRUE(lista_->MainTable.Active());
  EXPECT_EQ(app_->PendingMessages(), 0);
  lista_->Free();
}

TEST_F(EntryGrid, TitleClicksLeaveOneSortPartAndAFailedReopenRestoresTheStatement) {
  Lista();
  lista_->Show();
  // Clears the statement log so that later checks see only what follows.
  Statements();
  Driver().GridTitleClick(*lista_->DBGrid1, 1);
  Driver().GridTitleClick(*lista_->DBGrid1, 2);
  // The second title click replaces the first one's sort part, leaving one ORDER BY line after the
  // two markers.
  EXPECT_EQ(Lines(lista_->MainTable.SQL()),
            (std::vector<std::string>{core_test::kClientesSQL[0], "/* Clausula WHERE */",
                                      "/* Clausula ORDER BY */", "ORDER BY \"CIDADE\""}));
  // Sorted by city, the first row is client 10.
  EXPECT_EQ(lista_->MainTable.FieldByName("CODIGO_CLIENTE").AsInteger(), 10);
  EXPECT_EQ(ui::Screen().Cursor(), ui::crDefault);

  // A column the statement cannot sort by: the error goes to the handler and
  // the previous statement is open again.
  ui::TColumn* column = lista_->DBGrid1->Columns(0);
  // Points the first column at a field the query lacks, so its reopen fails.
  column->SetFieldName("NAO_EXISTE");
  Statements();
  Driver().GridTitleClick(*lista_->DBGrid1, 0);
  ASSERT_EQ(errors_.size(), 1U);
  EXPECT_NE(errors_[0].find("NAO_EXISTE"), std::string::npos) << errors_[0];
  // The statement is back to the previous city sort and is open again, with the busy cursor reset.
  EXPECT_EQ(lista_->MainTable.SQL().Items().back(), "ORDER BY \"CIDADE\"");
  EXPECT_TRUE(lista_->MainTable.Active());
  EXPECT_EQ(Statements().back().substr(0, 20), "SELECT * FROM (selec");
  EXPECT_EQ(ui::Screen().Cursor(), ui::crDefault);
}

// Clicking the same header alternates between ASC and DESC, starting with ASC; a different column
// starts with ASC again, and the statement stays at four lines.
TEST_F(EntryGrid, ViewHeaderClicksAlternateTheDirection) {
  Lista();
  auto* view = new grid::TcxGridDBTableView(lista_);
  view->DataController().SetDataSource(&lista_->DS_MainTable);
  grid::TcxGridDBColumn* nome = view->CreateColumn("Nome", "RAZAO_SOCIAL", 100);
  grid::TcxGridDBColumn* cidade = view->CreateColumn("Cidade", "CIDADE", 100);
  view->OnColumnHeaderClick = [this](grid::TcxGridDBTableView* v, grid::TcxGridDBColumn* c) {
    lista_->CliqueTituloCxGrid(v, c);
  };
  lista_->Show();
  for (const auto& [column, expected] : std::vector<std::pair<grid::TcxGridDBColumn*, const char*>>{
           {nome, "ORDER BY \"RAZAO_SOCIAL\" ASC"},
           {nome, "ORDER BY \"RAZAO_SOCIAL\" DESC"},
           {nome, "ORDER BY \"RAZAO_SOCIAL\" ASC"},
           {cidade, "ORDER BY \"CIDADE\" ASC"}}) {
    view->HeaderClick(column);
    EXPECT_EQ(lista_->MainTable.SQL().Items().back(), expected);
    EXPECT_EQ(lista_->MainTable.SQL().Count(), 4);
  }
}

TEST_F(EntryGrid, CaptionsFollowTheActiveLanguage) {
  i18n::TsiLangDispatcher dispatcher;
  Lista();
  lista_->siLang_F_EntryGrid5->SetLangDispatcher(&dispatcher);
  // Switching the dispatcher to English changes the captions. The hidden search button keeps its
  // Portuguese caption.
  dispatcher.SetActiveLanguage(i18n::kEnglish);
  const std::string snapshot = ui::Snapshot(*lista_);
  for (const char* text : {"B_Novo \"&New\"", "B_Altera \"&Edit\"", "B_Exclui \"&Delete\"",
                           "B_Localiza \"&Find\"", "B_Filtro \"&Filter\"", "B_Print \"&Print\"",
                           "B_Sair \"E&xit\"", "B_Pesquisa_Principal \"&Pesquisa\" hidden"})
    EXPECT_NE(snapshot.find(text), std::string::npos) << text;
  EXPECT_EQ(lista_->Sair1->Caption(), "E&xit");
  EXPECT_EQ(lista_->siLang_F_EntryGrid5->GetText("IDS_0"), "Report");
  // The local dispatcher ends with the test while the list is not freed here, so the list is
  // detached first.
  lista_->siLang_F_EntryGrid5->SetLangDispatcher(nullptr);
}

}  // namespace
}  // namespace core
