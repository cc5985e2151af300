#pragma once

#include <string>
#include <vector>

#include "db/data_source.h"
#include "db/memory_dataset.h"
#include "db/query.h"
#include "rtl/variant.h"
#include "ui/dbctrls.h"
#include "ui/form.h"
#include "ui/stdctrls.h"

// The filter dialog of the record lists: the user composes rows of criteria
// (connector, field, operator, one or two values); on OK the rows become the
// WHERE part of the list's query between its marker lines "/* Clausula
// WHERE */" and "/* Clausula ORDER BY */", tried first on the database
// without fetching a row, and the query is reopened. An invalid criterion or
// date changes nothing. One dialog per filter run, created and released by
// the list, which fills the criteria before Filtro and reads them after.
// Requires the library's connection. Single-threaded.
namespace core {

// The criteria table of a list or of the dialog: five text columns CONECTOR
// (2), CAMPO (30), OPERADOR (15), VALOR1 (40), VALOR2 (40), in memory only.
void DeclaraCriterios(db::TMemoryDataset& criterios);
// Replaces the rows of `destino` (closed and reopened empty) by those of
// `origem`, first to last, each column copied by position.
void CopiaCriterios(db::TDataSet& origem, db::TDataSet& destino);

class TF_FiltroGlobal2 : public ui::TForm {
  UI_COMPONENT(TF_FiltroGlobal2, ui::TForm)

 public:
  explicit TF_FiltroGlobal2(ui::TComponent* owner);
  ~TF_FiltroGlobal2() override;

  ui::TPanel* Panel_ToolBar = nullptr;
  ui::TToolBar* ToolBar1 = nullptr;
  ui::TSpeedButton* B_OK = nullptr;
  ui::TSpeedButton* B_Cancela = nullptr;
  ui::TPanel* Panel2 = nullptr;
  ui::TLabel* Label5 = nullptr;
  ui::TLabel* Label1 = nullptr;
  ui::TLabel* Label2 = nullptr;
  ui::TLabel* Label3 = nullptr;
  ui::TDBNavigator* DBNavigator1 = nullptr;
  ui::TDBCtrlGrid* DBCtrlGrid1 = nullptr;
  ui::TDBComboBox* DBComboBox3 = nullptr;
  ui::TDBComboBox* DBComboBox1 = nullptr;
  ui::TDBComboBox* DBComboBox2 = nullptr;
  ui::TDBEdit* DBEdit1 = nullptr;
  ui::TDBEdit* DBEdit2 = nullptr;
  db::TMemoryDataset Q_Criterio;
  db::TDataSource DS_Criterio;
  db::TQuery QryTeste;

  // True when the last Filtro applied a filter.
  bool OK = false;

  // Shows the dialog over the criteria in Q_Criterio and, when the user
  // confirms valid criteria, rewrites and reopens MTable (OK then True).
  void Filtro(db::TQuery& MTable);
  // The dry run: whether `sql` opens with the saved parameter values.
  bool TestaCriterio(const rtl::TStringList& sql);

  void B_OK1Click(ui::TComponent* sender);
  void B_Cancela1Click(ui::TComponent* sender);
  void Q_CriterioAfterInsert(db::TDataSet& dataset);
  void DBEdit1Click(ui::TComponent* sender);
  void DBEdit2Click(ui::TComponent* sender);
  void DBComboBox2Change(ui::TComponent* sender);

 private:
  // The criteria panel and the control grid with one row of criteria fields.
  void CriaCriterios();
  void AplicaFiltro(db::TQuery& MTable, const rtl::TStringList& original);

  std::vector<rtl::Variant> ParametersValues;
  std::string CampoDefault;
};

}  // namespace core
