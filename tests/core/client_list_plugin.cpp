// A plug-in for the window tests: the library core (life cycle, error window,
// base windows) with a small client list on the record-list base and its
// editor on the record-editor base, opened through Ex_F_ClienteTeste. Its
// posting button runs a test posting routine that notes an accounting
// inconsistency for each missing CNPJ or UF of the current client and then
// fails as an online posting does. The list filters through the base's
// filter run, locates a client through the client pick list and a state
// through the states' pick list.
#include "core/database_helpers.h"
#include "core/detail_grid.h"
#include "core/entry_grid.h"
#include "core/library.h"
#include "core/search_dialogs.h"
#include "db/query.h"
#include "exports/exports.h"
#include "rtl/format.h"

namespace {

class TF_ClienteTesteDetalhe : public core::TF_DetailGrid5 {
 public:
  TF_ClienteTesteDetalhe(ui::TComponent* owner, db::TDataSet& clientes)
      : core::TF_DetailGrid5(owner) {
    SetName("F_ClienteTesteDetalhe");
    SetCaption("Cliente");
    DS_Cliente.SetDataSet(&clientes);
    struct Campo {
      const char* nome;
      const char* campo;
    };
    for (const Campo& c : {Campo{"edCodigo", "CODIGO_CLIENTE"},
                           {"edNome", "RAZAO_SOCIAL"},
                           {"edCidade", "CIDADE"},
                           {"edUF", "UF"},
                           {"edCNPJ", "CNPJ"}}) {
      auto* edit = new ui::TDBEdit(this);
      edit->SetName(c.nome);
      edit->SetParent(this);
      edit->SetTabStop(true);
      edit->SetDataSource(&DS_Cliente);
      edit->SetDataField(c.campo);
      if (!FirstEdit) FirstEdit = edit;
    }
    mmEndereco = new ui::TDBMemo(this);
    mmEndereco->SetName("mmEndereco");
    mmEndereco->SetParent(this);
    mmEndereco->SetTabStop(true);
    mmEndereco->SetDataSource(&DS_Cliente);
    mmEndereco->SetDataField("ENDERECO");
    SetActiveControl(FirstEdit);
  }
  ~TF_ClienteTesteDetalhe() override { BeginDestroy(); }

  db::TDataSource DS_Cliente;
  ui::TDBEdit* FirstEdit = nullptr;
  ui::TDBMemo* mmEndereco = nullptr;
};

class TF_ClienteTeste : public core::TF_EntryGrid5 {
 public:
  explicit TF_ClienteTeste(ui::TComponent* owner) : core::TF_EntryGrid5(owner) {
    SetName("F_ClienteTeste");
    SetCaption("Clientes");
    for (const char* line :
         {"SELECT * FROM (select codigo_cliente, razao_social, cidade, uf, cnpj, endereco,",
          "                       to_date('10/01/2024', 'DD/MM/YYYY') + codigo_cliente cadastro",
          "                from norva_fin.cliente)", "/* Clausula WHERE */",
          "/* Clausula ORDER BY */"})
      MainTable.SQL().Add(line);
    UPD_MainTable.InsertSQL().Add(
        "INSERT INTO NORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, CNPJ, ENDERECO) "
        "VALUES (:CODIGO_CLIENTE, :RAZAO_SOCIAL, :CIDADE, :UF, :CNPJ, :ENDERECO)");
    UPD_MainTable.ModifySQL().Add(
        "UPDATE NORVA_FIN.CLIENTE SET CODIGO_CLIENTE = :CODIGO_CLIENTE, RAZAO_SOCIAL = "
        ":RAZAO_SOCIAL, CIDADE = :CIDADE, UF = :UF, CNPJ = :CNPJ, ENDERECO = :ENDERECO "
        "WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE");
    UPD_MainTable.DeleteSQL().Add(
        "DELETE FROM NORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE");
    MainTable.OnNewRecord = [](db::TDataSet& d) {
      d.FieldByName("CODIGO_CLIENTE").SetAsFloat(core::ProximoSequencial("NORVA_FIN.SQ_CLIENTE"));
    };

    B_Contabiliza = core::CriaBotao(*this, *ToolBar1, "B_Contabiliza", "&Contabiliza",
                                    "Contabiliza o cliente corrente");
    B_Contabiliza->OnClick = [this](ui::TComponent*) { Contabiliza(); };
    B_UF = core::CriaBotao(*this, *ToolBar1, "B_UF", "&UF", "Localiza os clientes de uma UF");
    B_UF->OnClick = [this](ui::TComponent*) { LocalizaUF(); };
    B_Novo->OnClick = [this](ui::TComponent*) { F_ClienteTesteDetalhe->NovoRegistro(MainTable); };

    DBGrid1 = new ui::TDBGrid(this);
    DBGrid1->SetName("DBGrid1");
    DBGrid1->SetParent(this);
    DBGrid1->SetTabStop(true);
    DBGrid1->SetDataSource(&DS_MainTable);
    DBGrid1->AddColumn("CODIGO_CLIENTE", "Código", 50);
    DBGrid1->AddColumn("RAZAO_SOCIAL", "Nome", 200);
    DBGrid1->AddColumn("CIDADE", "Cidade", 100);
    DBGrid1->AddColumn("UF", "UF", 30);
    DBGrid1->AddColumn("CNPJ", "CNPJ", 120);
    DBGrid1->AddColumn("CADASTRO", "Cadastro", 70);
    DBGrid1->OnTitleClick = [this](ui::TColumn* column) { CliqueTitulo(column); };
    DBGrid1->OnDblClick = [this](ui::TComponent*) { B_Altera->Click(); };
    Grid = DBGrid1;
  }

  void FormCreate(ui::TComponent* sender) override {
    core::TF_EntryGrid5::FormCreate(sender);
    F_ClienteTesteDetalhe = ui::CreateForm<TF_ClienteTesteDetalhe>(this, MainTable);
  }
  void B_AlteraClick(ui::TComponent* sender) override {
    core::TF_EntryGrid5::B_AlteraClick(sender);
    F_ClienteTesteDetalhe->AlteraRegistro(MainTable);
  }
  void B_ExcluiClick(ui::TComponent* sender) override {
    core::TF_EntryGrid5::B_ExcluiClick(sender);
    F_ClienteTesteDetalhe->ExcluiRegistro(MainTable, true, 0);
  }

  // The client pick list: searched by name, the list moves to the chosen one.
  void B_LocalizaClick(ui::TComponent* sender) override {
    core::TF_EntryGrid5::B_LocalizaClick(sender);
    const rtl::Variant codigo = core::F_PesquisaGlobal5->Open(
        "select codigo_cliente \"Código\", razao_social \"Nome\", cidade \"Cidade\"\n"
        "  from norva_fin.cliente",
        1, 2, 3, core::pgStyle::pgWordSearch, "Nome");
    if (!codigo.IsNull()) MainTable.Locate("CODIGO_CLIENTE", codigo);
  }

  // The states' pick list on the caller-prepared dialog: the list moves to
  // the first client of the chosen state.
  void LocalizaUF() {
    core::TF_PesquisaGlobal& pesquisa = *core::F_PesquisaGlobal;
    pesquisa.Query.Close();
    pesquisa.Query.SQL().Clear();
    pesquisa.Query.SQL().Add("select uf \"UF\", count(*) \"Clientes\" from norva_fin.cliente");
    pesquisa.Query.SQL().Add(" where uf like :WordSearch group by uf order by uf");
    pesquisa.ResultField = 1;
    pesquisa.WordSearch = true;
    const rtl::Variant uf = pesquisa.Open();
    if (!uf.IsNull()) MainTable.Locate("UF", uf);
  }

  // The test posting routine: one inconsistency per missing CNPJ or UF.
  void Contabiliza() {
    db::TQuery nota;
    nota.SetDatabaseName(core::kNomeConexao);
    nota.SQL().Add(
        "BEGIN NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(:EMPRESA, :DATA, "
        ":CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO); END;");
    const std::string codigo = MainTable.FieldByName("CODIGO_CLIENTE").AsString();
    auto anota = [&](const std::string& descricao) {
      nota.ParamByName("EMPRESA").SetAsInteger(core::EmpresaAtual().AsInteger());
      nota.ParamByName("DATA").SetAsDateTime(
          static_cast<double>(static_cast<long long>(core::DataServidor())));
      nota.ParamByName("CHAVE").SetAsString(codigo);
      nota.ParamByName("ESPECIE").SetAsString("Cliente");
      nota.ParamByName("DOCUMENTO").SetAsString(MainTable.FieldByName("RAZAO_SOCIAL").AsString());
      nota.ParamByName("DESCRICAO").SetAsString(descricao);
      nota.ExecSQL();
    };
    if (MainTable.FieldByName("CNPJ").IsNull()) anota("CNPJ do cliente não informado");
    if (MainTable.FieldByName("UF").IsNull()) anota("UF do cliente não informada");
    throw rtl::EDBEngineError("ORA-20100: CTB_ONLINE - Contabilização do cliente " + codigo +
                              " com inconsistências");
  }

  ui::TSpeedButton* B_Contabiliza = nullptr;
  ui::TSpeedButton* B_UF = nullptr;
  ui::TDBGrid* DBGrid1 = nullptr;
  TF_ClienteTesteDetalhe* F_ClienteTesteDetalhe = nullptr;
};

}  // namespace

// The client list: modal (shown, then freed) or modeless.
NORVA_EXPORT void Ex_F_ClienteTeste(void*, unsigned char modal) {
  core::ExigeCarregada("Ex_F_ClienteTeste");
  auto* lista = ui::CreateForm<TF_ClienteTeste>(core::Application());
  if (!modal) {
    lista->Show();
    return;
  }
  try {
    lista->ShowModal();
  } catch (...) {
    lista->Free();
    throw;
  }
  lista->Free();
}
