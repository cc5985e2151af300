/*
 * Builds, tests and applies a filter over a list's query from criteria rows the user edits. The
 * criteria live in an in-memory dataset whose rows appear in a control grid. Each row has a
 * connector, a field, an operator and up to two values, and the editors follow the operator.
 * Filtro collects the query's field names and parameter values, shows the dialog modally and, on
 * OK, calls AplicaFiltro. AplicaFiltro turns each row into a condition, tries the result on a
 * scratch query, and only then rewrites and reopens the list's query. If that reopening fails, the
 * original statement is put back.
 */
#include "core/filter_dialog.h"

#include "core/base_windows.h"
#include "core/database_helpers.h"
#include "core/sql_rewrite.h"
#include "rtl/text.h"
#include "ui/dialogs.h"
#include "ui/layout.h"

namespace core {

namespace {

// The operator choices, in their list order. The handlers below compare the chosen text with
// "NULO" and "ENTRE".
const char* const kOperadoresFiltro[] = {"CONTENDO",    "DENTRO", "DIFERENTE",   "ENTRE",
                                         "FINALIZADO",  "IGUAL",  "INICIADO",    "MAIOR",
                                         "MAIOR IGUAL", "MENOR",  "MENOR IGUAL", "NULO"};

// String and memo fields are text and date-time fields are date-times; every other field type is
// treated as a number.
TTipoValorFiltro TipoDoCampo(const db::TField& campo) {
  switch (campo.DataType()) {
    case db::TFieldType::ftString:
    case db::TFieldType::ftMemo:
      return TTipoValorFiltro::Texto;
    case db::TFieldType::ftDateTime:
      return TTipoValorFiltro::DataHora;
    default:
      return TTipoValorFiltro::Numero;
  }
}

void MostraErro(const std::string& mensagem) {
  ui::MessageDlg(mensagem, ui::TMsgDlgType::mtError, ui::mbOK);
}

}  // namespace

void TF_FiltroGlobal2::CriaCriterios() {
  const ui::TLayoutRow painel[] = {
      {Panel2, "Panel2", "", 0, 0, 0, 0, "", "", ui::TAlign::alTop},
      {Label5, "Label5", "Panel2", 0, 0, 0, 0, "Critério de Seleção"},
      {Label1, "Label1", "Panel2", 0, 0, 0, 0, "Campo"},
      {Label2, "Label2", "Panel2", 0, 0, 0, 0, "Operador"},
      {Label3, "Label3", "Panel2", 0, 0, 0, 0, "Valor"},
      {DBNavigator1, "DBNavigator1", "Panel2"},
      {DBCtrlGrid1, "DBCtrlGrid1", "", 0, 0, 0, 0, "", "", ui::TAlign::alClient},
  };
  ui::BuildLayout(*this, *this, nullptr, painel);
  DBNavigator1->SetDataSource(&DS_Criterio);
  // The navigator shows only insert and delete, and it deletes without asking.
  DBNavigator1->SetVisibleButtons((1U << static_cast<unsigned>(ui::TNavigateBtn::nbInsert)) |
                                  (1U << static_cast<unsigned>(ui::TNavigateBtn::nbDelete)));
  DBNavigator1->SetConfirmDelete(false);
  // The control grid shows 8 criteria rows at a time.
  DBCtrlGrid1->SetRowCount(8);
  DBCtrlGrid1->SetDataSource(&DS_Criterio);
  // One criteria row per panel of the control grid.
  const ui::TLayoutRow linha[] = {
      {DBComboBox3, "DBComboBox3", "DBCtrlGrid1", 0, 0, 0, 0, "", "CONECTOR"},
      {DBComboBox1, "DBComboBox1", "DBCtrlGrid1", 0, 0, 0, 0, "", "CAMPO"},
      {DBComboBox2, "DBComboBox2", "DBCtrlGrid1", 0, 0, 0, 0, "", "OPERADOR"},
      {DBEdit1, "DBEdit1", "DBCtrlGrid1", 0, 0, 0, 0, "", "VALOR1"},
      {DBEdit2, "DBEdit2", "DBCtrlGrid1", 0, 0, 0, 0, "", "VALOR2"},
  };
  ui::BuildLayout(*this, *this, &DS_Criterio, linha);
  // Drop-down lists only accept listed items, so the connector, field and operator are always one
  // of their choices or empty.
  for (ui::TDBComboBox* lista : {DBComboBox3, DBComboBox1, DBComboBox2})
    lista->SetStyle(ui::TComboBoxStyle::csDropDownList);
  DBComboBox3->Items().Add("E");
  DBComboBox3->Items().Add("OU");
  for (const char* operador : kOperadoresFiltro) DBComboBox2->Items().Add(operador);
  DBComboBox2->OnChange = [this](ui::TComponent* s) { DBComboBox2Change(s); };
  DBEdit1->OnClick = [this](ui::TComponent* s) { DBEdit1Click(s); };
  DBEdit2->OnClick = [this](ui::TComponent* s) { DBEdit2Click(s); };
  // DBEdit2's editability is re-checked on click, double click and entry, so tabbing into it also
  // follows the operator.
  DBEdit2->OnDblClick = [this](ui::TComponent* s) { DBEdit2Click(s); };
  DBEdit2->OnEnter = [this](ui::TComponent* s) { DBEdit2Click(s); };
}

// 2 characters hold "OU", and 15 hold the longest operator, "MAIOR IGUAL" (11).
void DeclaraCriterios(db::TMemoryDataset& criterios) {
  criterios.AddField("CONECTOR", db::TFieldType::ftString, 2);
  criterios.AddField("CAMPO", db::TFieldType::ftString, 30);
  criterios.AddField("OPERADOR", db::TFieldType::ftString, 15);
  criterios.AddField("VALOR1", db::TFieldType::ftString, 40);
  criterios.AddField("VALOR2", db::TFieldType::ftString, 40);
}

void CopiaCriterios(db::TDataSet& origem, db::TDataSet& destino) {
  // The destination is closed and reopened first, so it ends up open even when the source is
  // inactive.
  destino.Close();
  destino.Open();
  if (!origem.Active()) return;
  // Posts any pending edit in the source before reading it.
  origem.CheckBrowseMode();
  origem.First();
  while (!origem.Eof()) {
    destino.Append();
    // Copies by position, up to the smaller field count of the two datasets.
    for (int i = 0; i < origem.FieldCount() && i < destino.FieldCount(); ++i)
      destino.Fields(i).SetValue(origem.Fields(i).Value());
    origem.Next();
    destino.Post();
  }
}

TF_FiltroGlobal2::TF_FiltroGlobal2(ui::TComponent* owner) : ui::TForm(owner) {
  SetName("F_FiltroGlobal2");
  SetCaption("Filtro");
  SetBorderStyle(ui::TBorderStyle::bsSingle);
  const TFaixaFerramentas faixa = CriaFaixaFerramentas(*this, *this);
  Panel_ToolBar = faixa.Panel_ToolBar;
  ToolBar1 = faixa.ToolBar1;
  B_OK = CriaBotao(*this, *ToolBar1, "B_OK", "&OK", "");
  B_Cancela = CriaBotao(*this, *ToolBar1, "B_Cancela", "&Cancela", "");
  B_OK->OnClick = [this](ui::TComponent* s) { B_OK1Click(s); };
  B_Cancela->OnClick = [this](ui::TComponent* s) { B_Cancela1Click(s); };

  Q_Criterio.SetName("Q_Criterio");
  // The criteria dataset gets its columns before the controls that bind to them are built.
  DeclaraCriterios(Q_Criterio);
  Q_Criterio.AfterInsert = [this](db::TDataSet& d) { Q_CriterioAfterInsert(d); };
  DS_Criterio.SetDataSet(&Q_Criterio);
  QryTeste.SetName("QryTeste");
  QryTeste.SetDatabaseName(kNomeConexao);

  CriaCriterios();
  // Opened after the controls are bound to it.
  Q_Criterio.Open();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() { BeginDestroy(); }

void TF_FiltroGlobal2::B_OK1Click(ui::TComponent*) { SetModalResult(ui::mrOk); }

void TF_FiltroGlobal2::B_Cancela1Click(ui::TComponent*) { SetModalResult(ui::mrCancel); }

void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::TDataSet& dataset) {
  dataset.FieldByName("CONECTOR").SetAsString("E");
  dataset.FieldByName("OPERADOR").SetAsString("IGUAL");
  // The field defaults to the query's first field only when no field is selected in the list.
  if (DBComboBox1->ItemIndex() < 0) dataset.FieldByName("CAMPO").SetAsString(CampoDefault);
}

void TF_FiltroGlobal2::DBEdit1Click(ui::TComponent*) {
  const bool nulo = DBComboBox2->Text() == "NULO";
  // "NULO" takes no value, so the first value becomes read-only.
  DBEdit1->SetReadOnly(nulo);
  DBEdit1->SetCursor(nulo ? ui::crNo : ui::crIBeam);
}

void TF_FiltroGlobal2::DBEdit2Click(ui::TComponent*) {
  const bool entre = DBComboBox2->Text() == "ENTRE";
  // Only "ENTRE" uses a second value.
  DBEdit2->SetReadOnly(!entre);
  DBEdit2->SetCursor(entre ? ui::crIBeam : ui::crNo);
}

void TF_FiltroGlobal2::DBComboBox2Change(ui::TComponent*) {
  const std::string operador = DBComboBox2->Text();
  // "ENTRE" keeps both values. Any other operator clears VALOR2, and "NULO" also clears VALOR1,
  // putting the row into edit first when it is only being browsed.
  if (operador == "ENTRE") return;
  if (Q_Criterio.State() == db::TDataSetState::dsBrowse) Q_Criterio.Edit();
  if (operador == "NULO") Q_Criterio.FieldByName("VALOR1").SetAsString("");
  Q_Criterio.FieldByName("VALOR2").SetAsString("");
}

bool TF_FiltroGlobal2::TestaCriterio(const rtl::TStringList& sql) {
  QryTeste.Close();
  QryTeste.SQL().Assign(sql);
  // Parameters are bound by position, up to the smaller of the two counts.
  for (int i = 0; i < QryTeste.ParamCount() && i < static_cast<int>(ParametersValues.size()); ++i)
    QryTeste.Params()[i].SetValue(ParametersValues[static_cast<size_t>(i)]);
  try {
    QryTeste.Open();
  } catch (const rtl::Exception&) {
    // Any failure answers "no".
  }
  // The answer is whether the query opened; an rtl::Exception counts as "no".
  const bool abriu = QryTeste.Active();
  QryTeste.Close();
  return abriu;
}

void TF_FiltroGlobal2::Filtro(db::TQuery& MTable) {
  DBComboBox1->Items().Clear();
  for (int i = 0; i < MTable.FieldCount(); ++i)
    DBComboBox1->Items().Add(MTable.Fields(i).FieldName());
  // The first field is the default for new rows; a query with no fields gives an empty default.
  CampoDefault = MTable.FieldCount() > 0 ? MTable.Fields(0).FieldName() : std::string();
  ParametersValues.clear();
  for (int i = 0; i < MTable.ParamCount(); ++i)
    ParametersValues.push_back(MTable.Params()[i].Value());
  rtl::TStringList original;
  original.Assign(MTable.SQL());
  // Clears the saved parameter values on every exit from Filtro, including an exception.
  struct Esquece {
    std::vector<rtl::Variant>& valores;
    ~Esquece() { valores.clear(); }
  } esquece{ParametersValues};
  if (!Q_Criterio.Active()) Q_Criterio.Open();
  Q_Criterio.First();
  // Stays false unless AplicaFiltro gets through to reopening the query.
  OK = false;
  if (ShowModal() != ui::mrOk) return;
  AplicaFiltro(MTable, original);
}

void TF_FiltroGlobal2::AplicaFiltro(db::TQuery& MTable, const rtl::TStringList& original) {
  // Posts a row still being edited, so it takes part in the filter.
  Q_Criterio.CheckBrowseMode();
  std::vector<std::string> condicoes;
  try {
    Q_Criterio.First();
    while (!Q_Criterio.Eof()) {
      TCriterioFiltro criterio;
      criterio.conector = Q_Criterio.FieldByName("CONECTOR").AsString();
      criterio.campo = Q_Criterio.FieldByName("CAMPO").AsString();
      criterio.operador = Q_Criterio.FieldByName("OPERADOR").AsString();
      criterio.valor1 = Q_Criterio.FieldByName("VALOR1").AsString();
      criterio.valor2 = Q_Criterio.FieldByName("VALOR2").AsString();
      // The field name is trimmed before lookup. A name the query lacks stops the filter with a
      // message, and the query is left untouched.
      const db::TField* campo = MTable.FindField(rtl::Trim(criterio.campo));
      if (!campo) throw ECriterioInvalido("Erro no Critério de Seleção!");
      // CondicaoFiltro is told whether this is the first condition and what kind of value the
      // field holds.
      condicoes.push_back(CondicaoFiltro(criterio, condicoes.empty(), TipoDoCampo(*campo)));
      Q_Criterio.Next();
    }
  } catch (const ECriterioInvalido& e) {
    MostraErro(e.Message());
    return;
  } catch (const EDataInvalida& e) {
    MostraErro(e.Message());
    return;
  }
  const TSentencasFiltro sentencas = MontaFiltro(original, condicoes);
  // The test statement runs on the scratch query, so a bad filter is reported without closing the
  // list.
  if (!TestaCriterio(sentencas.teste)) {
    MostraErro("Erro no Critério de Seleção!");
    return;
  }
  auto abre = [&](const rtl::TStringList& sql) {
    MTable.Close();
    MTable.SQL().Assign(sql);
    // The same saved parameter values are bound again, since assigning new text may reset the
    // parameters.
    for (int i = 0; i < MTable.ParamCount() && i < static_cast<int>(ParametersValues.size()); ++i)
      MTable.Params()[i].SetValue(ParametersValues[static_cast<size_t>(i)]);
    MTable.Open();
  };
  try {
    abre(sentencas.aplicada);
  } catch (...) {
    // The list comes back open on the statement it had.
    try {
      // Reopens the statement the list had before the filter.
      abre(original);
    } catch (...) {
      // The first failure is the one the user must see.
    }
    throw;
  }
  OK = true;
}

}  // namespace core
