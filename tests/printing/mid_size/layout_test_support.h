/*
 * A gtest fixture that prints the mid-size layouts against a private database and a certificate
 * window, then reads back what was printed. SetUp freezes the local and engine clocks at kHoje
 * plus half a day, runs the base database setup and creates the fixture tables. Tests then store
 * item rows with Linhas, build the window with Janela, and run a layout with Imprime. Janela opens
 * the queries, so rows stored with Linhas must come before it. Pack, Impressoes, Em and NaLinha
 * read the prints captured on the window's printer pack. Conecta swaps in a new in-memory database
 * with a given catalog, and must come before Janela.
 */
#pragma once

// A certificate window over a private in-memory database for the mid-size
// layouts' tests: Q_Relatorio reads fixture rows of a table of its own, the
// orders and company queries read one row each, the clocks stand still.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "core/database_helpers.h"
#include "database/database.h"
#include "db/database.h"
#include "db/query.h"
#include "engine/session.h"
#include "golden.h"
#include "host_interface/certificate_window.h"
#include "print/page_dump.h"
#include "printing/mid_size/layouts.h"
#include "rtl/datetime.h"
#include "rtl/format.h"
#include "rtl/format_settings.h"
#include "test_paths.h"
#include "ui/component.h"

namespace midsize_test {

// 2024-03-18, the clocks' day.
inline const rtl::TDateTime kHoje = rtl::EncodeDate(2024, 3, 18);

// One item row of Q_Relatorio; the numbered defaults differ per row.
struct Linha {
  std::string descricao;
  // Item scales the three numeric fields with the row number, and the layouts' totals add them up.
  double peso = 0;
  double quantidade = 0;
  // These text defaults are the same for every row, so a test changes one field to see where it
  // prints.
  std::string natureza = "CAIXAS";
  std::string notas = "120 a 121";
  std::string consignatario = "Açougue São João";
  std::string remetente = "Frigorífico Pramos";
  std::string embarcador = "Embarcadora Sanitário";
  std::string destino = "Curitiba - PR";
  std::string ponto_embarque = "Varmonte - SP (Ponto Sanitário)";
  std::string origem = "Estabelecimento Nº 7";
  std::string fantasia = "Pramos";
  std::string sif = "4321";
  std::string sif_empresa = "1234";
  std::string placa = "ABC1D23";
  std::string meio = "Caminhão Baú PLACA: ABC1D23";
  std::string lacre = "L-77";
  std::string cidade = "Varmonte";
  std::string embalagem = "Caixa Papelão";
  double volumes = 0;
  // An empty optional is stored as NULL in CODIGO_EMPRESA rather than as a number.
  std::optional<double> empresa = 1;
  // An empty optional stores a NULL DATA_EMISSAO, which lets the issue-date tests fall back to the
  // window's date edit or to today.
  std::optional<rtl::TDateTime> emissao = rtl::EncodeDate(2024, 3, 5);
  std::string observacao;
};

// Compares a page dump with its golden file (NORVA_UPDATE_GOLDEN rewrites it).
inline void ConfereGolden(const std::string& nome, const std::string& dump) {
  const std::string path = test_paths::Source("tests/printing/mid_size/golden/" + nome + ".txt");
  EXPECT_EQ(dump, golden::Text(path, dump)) << nome;
}

// Key 0 of the order selection, as the host leaves it.
inline void Seleciona(db::engine::Session& engine, const std::vector<int>& pedidos) {
  // Clearing key 0 first makes each call replace the selection instead of adding to it; a number
  // given twice in `pedidos` is inserted twice.
  engine.Execute("DELETE FROM NORVA.CLAUSULA_IN WHERE CHAVE = 0");
  for (int pedido : pedidos)
    engine.Execute("INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :1)", {{"1", pedido}});
}

// The NUMERO values of a selection key, ascending.
inline std::vector<std::string> Chave(int chave) {
  // The query runs on its own on the named connection, so it sees what the layout wrote without
  // going through the window.
  db::TQuery q;
  q.SetDatabaseName(core::kNomeConexao);
  q.SQL().SetText("SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = :C ORDER BY NUMERO");
  q.ParamByName("C").SetAsInteger(chave);
  q.Open();
  std::vector<std::string> numeros;
  // The values are read as text, so callers compare with strings such as "1001".
  for (; !q.Eof(); q.Next()) numeros.push_back(q.Fields(0).AsString());
  return numeros;
}

// Q_Pedidos over the orders of NORVA_VEN.PEDIDO, those of `marcados` marked
// in DBGrid2, standing on the first order.
inline void MarcaPedidos(host::TF_CertificadoInspecao& janela, const std::vector<int>& marcados) {
  db::TQuery& pedidos = janela.Q_Pedidos;
  pedidos.Close();
  pedidos.SQL().SetText(
      "SELECT SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO FROM NORVA_VEN.PEDIDO "
      "ORDER BY SEQUENCIAL_PEDIDO");
  pedidos.Open();
  // A grid row is marked while Q_Pedidos stands on it; this relies on DBGrid2 following that
  // query's cursor.
  for (; !pedidos.Eof(); pedidos.Next())
    for (int m : marcados)
      if (pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsInteger() == m)
        janela.DBGrid2->SelectedRows().SetCurrentRowSelected(true);
  // The cursor goes back to the first order, which is where the host leaves it.
  pedidos.First();
}

// For example, Item(3) gives "Picanha Não Maturada 3" with peso 3001.5, quantidade 3 and volumes
// 6.
inline Linha Item(int n) {
  Linha linha;
  linha.descricao = "Picanha Não Maturada " + std::to_string(n);
  linha.peso = 1000.5 * n;
  linha.quantidade = n;
  linha.volumes = 2 * n;
  return linha;
}

inline std::vector<Linha> Itens(int quantos) {
  std::vector<Linha> linhas;
  // Rows are numbered from 1, so Itens(0) is empty and Itens(3) has weights that total 1000.5 × 6
  // = 6003.
  for (int n = 1; n <= quantos; ++n) linhas.push_back(Item(n));
  return linhas;
}

class LayoutTest : public core_test::DatabaseTest {
 protected:
  void SetUp() override {
    // The clocks are frozen before the base SetUp so that anything it dates already sees kHoje;
    // the added half day sets the time of day away from midnight.
    rtl::SetLocalClock([] { return kHoje + 0.5; });
    db::engine::SetEngineClock([] { return kHoje + 0.5; });
    core_test::DatabaseTest::SetUp();
    CriaTabelas();
  }

  void TearDown() override {
    // The window goes first so that its queries are freed while the connection they use still
    // exists. The clocks are then restored in the opposite order to SetUp.
    janela_.reset();
    core_test::DatabaseTest::TearDown();
    db::engine::SetEngineClock(nullptr);
    rtl::SetLocalClock(nullptr);
  }

  // Opens the connection again on a new database with `catalog`.
  void Conecta(const db::engine::Catalog* catalog) {
    janela_.reset();
    connection_.reset();
    // The opener keeps only the catalog pointer, so the catalog must outlive every later open.
    // Each open gives a new, empty in-memory database with the schema created.
    db::SetEngineOpener([catalog](const db::EngineLogin&) {
      db::engine::OpenOptions options;
      options.file = ":memory:";
      options.create = true;
      options.catalog = catalog;
      std::unique_ptr<db::engine::Session> session = db::engine::Session::Open(options);
      database::CreateSchema(*session);
      return session;
    });
    connection_ = std::make_unique<db::TDatabase>();
    connection_->SetDatabaseName(core::kNomeConexao);
    connection_->SetParams(rtl::TStringList{"DATABASE NAME=:memory:"});
    connection_->Open();
    // The new database has none of the fixture tables, so they are created again.
    CriaTabelas();
  }

  // The table of Q_Relatorio's rows, the orders' observation and the company.
  void CriaTabelas() {
    // TESTE_PEDIDO gets one row with a NULL observation, so the window's Q_Pedidos always has
    // exactly one order. ObservacaoDoPedido fills that order's observation in.
    Engine().ExecuteScript(
        "CREATE TABLE NORVA.TESTE_RELATORIO (N NUMBER, DESCRICAO VARCHAR2(200), PESO NUMBER, "
        "QUANTIDADE NUMBER, NATUREZA_VOLUME VARCHAR2(40), NUMERO_VOLUMES NUMBER, "
        "EMBALAGEM VARCHAR2(40), NOTAS VARCHAR2(40), CONSIGNATARIO VARCHAR2(100), "
        "REMETENTE VARCHAR2(100), EMBARCADOR VARCHAR2(100), DESTINO VARCHAR2(100), "
        "PONTO_EMBARQUE VARCHAR2(100), ESTABELECIMENTO_ORIGEM VARCHAR2(100), "
        "NOME_FANTASIA VARCHAR2(100), SIF VARCHAR2(20), SIF_EMPRESA VARCHAR2(20), "
        "PLACA_VEICULO VARCHAR2(20), MEIO_TRANSPORTE VARCHAR2(100), NUMERO_LACRE VARCHAR2(20), "
        "CIDADE VARCHAR2(100), CODIGO_EMPRESA NUMBER, DATA_EMISSAO DATE, "
        "OBSERVACAO_CERTIFICADO VARCHAR2(4000));"
        "CREATE TABLE NORVA.TESTE_PEDIDO (OBSERVACAO_CERTIFICADO VARCHAR2(4000));"
        "INSERT INTO NORVA.TESTE_PEDIDO VALUES (NULL);");
    Engine().Execute(
        "INSERT INTO NORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF) "
        "VALUES (1, 'Frigorífico Sanitário Ltda', 'Varmonte', 'SP')");
  }

  void Linhas(const std::vector<Linha>& linhas) {
    // N starts again at 1 on each call. Two calls therefore repeat the same N values, and ORDER BY
    // N mixes their rows.
    int n = 0;
    for (const Linha& l : linhas) {
      using rtl::Variant;
      Engine().Execute(
          "INSERT INTO NORVA.TESTE_RELATORIO VALUES (:N, :DESCRICAO, :PESO, :QUANTIDADE, "
          ":NATUREZA, :VOLUMES, :EMBALAGEM, :NOTAS, :CONSIGNATARIO, :REMETENTE, :EMBARCADOR, "
          ":DESTINO, :PONTO, :ORIGEM, :FANTASIA, :SIF, :SIF_EMPRESA, :PLACA, :MEIO, :LACRE, "
          ":CIDADE, :EMPRESA, :EMISSAO, :OBS)",
          {{"N", ++n},
           {"DESCRICAO", l.descricao},
           {"PESO", l.peso},
           {"QUANTIDADE", l.quantidade},
           {"NATUREZA", l.natureza},
           {"VOLUMES", l.volumes},
           {"EMBALAGEM", l.embalagem},
           {"NOTAS", l.notas},
           {"CONSIGNATARIO", l.consignatario},
           {"REMETENTE", l.remetente},
           {"EMBARCADOR", l.embarcador},
           {"DESTINO", l.destino},
           {"PONTO", l.ponto_embarque},
           {"ORIGEM", l.origem},
           {"FANTASIA", l.fantasia},
           {"SIF", l.sif},
           {"SIF_EMPRESA", l.sif_empresa},
           {"PLACA", l.placa},
           {"MEIO", l.meio},
           {"LACRE", l.lacre},
           {"CIDADE", l.cidade},
           {"EMPRESA", l.empresa ? Variant(*l.empresa) : Variant::Null()},
           {"EMISSAO", l.emissao ? Variant::FromDateTime(*l.emissao) : Variant::Null()},
           {"OBS", l.observacao}});
    }
  }

  void ObservacaoDoPedido(const std::string& texto) {
    // There is no WHERE clause, so this updates every order; TESTE_PEDIDO holds only one.
    Engine().Execute("UPDATE NORVA.TESTE_PEDIDO SET OBSERVACAO_CERTIFICADO = :1", {{"1", texto}});
  }

  // The window as the host leaves it before a call, the report open on
  // `impressora`; `colunas` replaces Q_Relatorio's column list.
  host::TF_CertificadoInspecao& Janela(const char* impressora = "RDprint2",
                                       const std::string& colunas = "*") {
    // Resetting destroys any earlier window before the new one is built.
    janela_.reset(new host::TF_CertificadoInspecao(nullptr));
    janela_->AfterConstruction();
    host::TF_CertificadoInspecao& j = *janela_;
    // `colunas` is pasted into the SELECT as it is. A short column list lets a test leave out the
    // columns a footer reads.
    j.Q_Relatorio.SQL().SetText("SELECT " + colunas + " FROM NORVA.TESTE_RELATORIO ORDER BY N");
    j.Q_Relatorio.Open();
    j.Q_Pedidos.SQL().SetText("SELECT OBSERVACAO_CERTIFICADO FROM NORVA.TESTE_PEDIDO");
    j.Q_Pedidos.Open();
    j.Q_Empresa.SQL().SetText(
        "SELECT RAZAO_SOCIAL NOME_EMPRESA, CIDADE FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
    j.Q_Empresa.Open();
    (std::string(impressora) == "RDprint1" ? j.RDprint1 : j.RDprint2).Abrir();
    // Clearing the statement log leaves in it only the statements the layout itself runs.
    connection_->ClearStatementLog();
    return j;
  }

  // Runs a layout through the address of a window variable.
  void Imprime(const printing::pagina_media::TDescricaoLayout* layout) {
    host::TF_CertificadoInspecao* variavel = janela_.get();
    // The layout receives the address of a window variable, the same way the exported entry points
    // receive it.
    printing::pagina_media::ImprimeLayoutMedio(&variavel, *layout);
  }

  const print::TPrinterPack& Pack() const { return janela_->Impressoras; }

  // Every print as "page:line:column:style:text".
  std::vector<std::string> Impressoes() const {
    std::vector<std::string> linhas;
    for (const print::Event& e : Pack().Prints())
      linhas.push_back(std::to_string(e.page) + ":" + std::to_string(e.line) + ":" +
                       std::to_string(e.column) + ":" + std::to_string(e.style) + ":" + e.text);
    return linhas;
  }

  // The text printed at page, line and column ("<none>" when nothing).
  std::string Em(int pagina, int linha, int coluna) const {
    return Pack().TextAt(pagina, linha, coluna).value_or("<none>");
  }

  // The prints on one line of a page, as "column:text".
  std::vector<std::string> NaLinha(int pagina, int linha) const {
    std::vector<std::string> textos;
    for (const print::Event& e : Pack().Prints())
      if (e.page == pagina && e.line == linha)
        textos.push_back(std::to_string(e.column) + ":" + e.text);
    return textos;
  }

  // The deleter is the component free routine, not a plain delete.
  std::unique_ptr<host::TF_CertificadoInspecao, ui::TComponentFree> janela_;
};

}  // namespace midsize_test
