#include "core/library.h"

#include "db/query.h"
#include "rtl/format.h"
#include "rtl/format_settings.h"
#include "rtl/text.h"

namespace core {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;
TF_Erro* F_Erro = nullptr;
TDataModule_Library* DataModule_Library = nullptr;

namespace {

TEstadoBiblioteca estado = TEstadoBiblioteca::Unloaded;
ui::TApplication* aplicacao = nullptr;
bool plataforma_grade = false;

constexpr const char* kPrefixo = "*BDE*";

// Clears the variable first, then frees the object it held.
template <class T>
void Libera(T*& variable) {
  T* object = variable;
  variable = nullptr;
  if (object) object->Free();
}

void LiberaObjetos() {
  Libera(F_PesquisaGlobal);
  Libera(F_PesquisaGlobal2);
  Libera(F_PesquisaGlobal5);
  Libera(F_PesquisaGlobalXE);
  Libera(F_Erro);
  Libera(DataModule_Library);
}

}  // namespace

void ExigeCarregada(const char* operacao) {
  if (estado == TEstadoBiblioteca::Loaded || estado == TEstadoBiblioteca::Synchronised) return;
  throw rtl::Exception(std::string("Norva: ") + operacao +
                       (estado == TEstadoBiblioteca::Exited
                            ? " chamada depois de LibExit"
                            : " chamada sem a biblioteca carregada"));
}

TEstadoBiblioteca EstadoBiblioteca() { return estado; }

const char* NomeDoEstado(TEstadoBiblioteca value) {
  switch (value) {
    case TEstadoBiblioteca::Unloaded:
      return "Unloaded";
    case TEstadoBiblioteca::Loaded:
      return "Loaded";
    case TEstadoBiblioteca::Synchronised:
      return "Synchronised";
    case TEstadoBiblioteca::Exited:
      return "Exited";
  }
  return "?";
}

ui::TApplication* Application() { return aplicacao; }

bool PlataformaGradeAtiva() { return plataforma_grade; }

void InicializaBiblioteca() {
  plataforma_grade = true;
  F_PesquisaGlobal = ui::CreateForm<TF_PesquisaGlobal>(aplicacao);
  F_PesquisaGlobal2 = ui::CreateForm<TF_PesquisaGlobal2>(aplicacao);
  F_PesquisaGlobal5 = ui::CreateForm<TF_PesquisaGlobal5>(aplicacao);
  F_PesquisaGlobalXE = ui::CreateForm<TF_PesquisaGlobalXE>(aplicacao);
  F_Erro = ui::CreateForm<TF_Erro>(aplicacao);
  DataModule_Library = new TDataModule_Library(aplicacao);
  rtl::Settings().ShortDateFormat = "dd/mm/yyyy";
}

void InicializaModuloPrincipal() {
  aplicacao = new ui::TApplication("Norva");
  try {
    InicializaBiblioteca();
  } catch (...) {
    LiberaObjetos();
    plataforma_grade = false;
    ui::TApplication* app = aplicacao;
    aplicacao = nullptr;
    app->Free();
    throw;
  }
  estado = TEstadoBiblioteca::Loaded;
}

void FinalizaModuloPrincipal() {
  // A host that skipped LibExit still gets the objects freed here.
  LiberaObjetos();
  plataforma_grade = false;
  ui::TApplication* app = aplicacao;
  aplicacao = nullptr;
  if (app) app->Free();
  estado = TEstadoBiblioteca::Unloaded;
}

std::string LeParametrosSessao(db::TDatabase& database) {
  db::TQuery query(&database.Session());
  query.SetDatabaseName("data_base");
  query.SQL().Add("select * from norva.norva_session where name like '*BDE*%' order by n_value");
  query.Open();
  rtl::TStringList lines;
  while (!query.Eof()) {
    lines.Add(rtl::ReplaceAll(query.FieldByName("name").AsString(), kPrefixo, "") + "=" +
              query.FieldByName("c_value").AsString());
    query.Next();
  }
  query.Close();
  query.SQL().Clear();
  query.SQL().Add("delete norva.norva_session where name like '*BDE*%'");
  query.ExecSQL();
  std::string text;
  for (int i = 0; i < lines.Count(); ++i) text += lines[i] + "\n";
  return text;
}

void SincronizaSessao(void* handle) {
  ExigeCarregada("DBSync");
  // The hidden main window, which owns the library's windows.
  (void)aplicacao->MainWindow();
  // From now on the error window reports what the library's windows raise.
  aplicacao->OnException = [](ui::TComponent* sender, const rtl::Exception& e) {
    if (F_Erro) F_Erro->Translate(sender, e);
  };
  db::TDatabase& database = *DataModule_Library->Database1;
  // Close the datasets, then the connection.
  database.CloseDataSets();
  database.Close();
  // Adopt the host's handle: no login, no after-connect statements.
  database.SetHandle(handle);
  // Read (and consume) the hand-over rows.
  const std::string parametros = LeParametrosSessao(database);
  // Take the hand-over rows as the connection's parameters, which can only
  // change while no handle is held.
  database.SetHandle(nullptr);
  rtl::TStringList lista;
  lista.SetText(parametros);
  database.SetParams(lista);
  // Bind to the host's session again.
  database.SetHandle(handle);
  // Switch to the interface language handed over (1 Portuguese, 2 Spanish, 3
  // English; Portuguese for any other value).
  int64_t idioma = 1;
  if (!rtl::TryStrToInt(lista.Values("LANGUAGE"), idioma) || idioma < 1 || idioma > 3) idioma = 1;
  DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(static_cast<int>(idioma));
  estado = TEstadoBiblioteca::Synchronised;
}

void FinalizaBiblioteca() {
  if (estado == TEstadoBiblioteca::Exited) return;
  ExigeCarregada("LibExit");
  LiberaObjetos();
  plataforma_grade = false;
  estado = TEstadoBiblioteca::Exited;
}

}  // namespace core
