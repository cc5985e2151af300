/*
 * Checks the two certificate windows against the defaults their print layouts use, then runs the
 * window's report query against an in-memory database. The fixture installs an engine opener that
 * builds a session with one company, two clients, one product and three orders. It opens the
 * "Itens" connection on that session and clears the opener in TearDown. Select replaces the
 * CLAUSULA_IN rows under key 0 with the chosen orders, and the query must be reopened afterwards
 * to report on them.
 */
#include "host_interface/certificate_window.h"

#include <gtest/gtest.h>

#include "database/database.h"
#include "database/fixtures.h"
#include "db/database.h"

namespace {

using host::TF_CertificadoInspecao;
using host::TF_CertificadoInspecaoAvulsa;

// A component name and the exact text it must show.
struct TextCase {
  const char* component;
  const char* text;
};

// Returns a marker naming the component when it is absent or not a control, so the failure message
// shows which name was missing instead of crashing on a null pointer.
std::string TextOf(ui::TComponent& window, const char* name) {
  auto* control = dynamic_cast<ui::TControl*>(window.FindComponent(name));
  return control ? control->Text() : "<missing " + std::string(name) + ">";
}

// The defaults and captions the layouts rely on.
TEST(CertificateWindow, Defaults) {
  TF_CertificadoInspecao window;
  const TextCase cases[] = {
      {"edSerie", "0"},
      {"edGrau1", "0"},
      {"edGrau2", "GRAUS"},
      {"edit_notas", ""},
      {"edit_consignatario", ""},
      {"edit_destino", ""},
      {"edit_embarcador", ""},
      {"edit_remetente", ""},
      {"edit_data_emissao", ""},
      {"EdtSIF", ""},
      {"Memo1", ""},
      {"edtPontoEmbarque", ""},
      {"CheckBox1", "Imprime Data de Validade"},
      {"CheckBox2", "Com Desdobramento de Transferência"},
      {"TabObservacoes", "Obserações"},
      {"TabTransferencia", "Desdobramento de Transferência"},
      {"lbObservacoesCorpo", "Observações Corpo"},
      {"lbObservacaoGeral", "Observação Geral"},
      {"GroupBoxDatas", "Menor e Maior Data de Produção e de Validade"},
  };
  // The comparison is exact, so spelling and accents in captions must match character for
  // character.
  for (const TextCase& c : cases) EXPECT_EQ(TextOf(window, c.component), c.text) << c.component;
  EXPECT_EQ(window.AdrockRadioGroup1->ItemIndex(), 1);
  EXPECT_EQ(window.AdrockRadioGroup1->Items().Text(),
            "Guia de Trânsito\r\nCertificado Sanitário\r\nCertificado Adicional\r\n");
  EXPECT_TRUE(window.CheckBox1->Checked());
  EXPECT_FALSE(window.CheckBox2->Checked());
  EXPECT_EQ(window.Memo1->WordWrapWidth(), 64);
  EXPECT_TRUE(window.edit_data_emissao->Empty());
  EXPECT_TRUE(window.DBGrid2->Options() & ui::dgMultiSelect);
  EXPECT_EQ(window.RDprint1.TamanhoQteLinhas(), 44);
  EXPECT_EQ(window.RDprint1.TamanhoQteColunas(), 136);
  EXPECT_EQ(window.RDprint2.TamanhoQteLinhas(), 50);
  EXPECT_EQ(window.RDprint2.TamanhoQteColunas(), 92);
  // The two printers must share one Pack object, which is checked by address rather than by value.
  EXPECT_EQ(&window.RDprint1.Pack(), &window.RDprint2.Pack());
  EXPECT_EQ(window.Q_Relatorio.DatabaseName(), "Data_Base");
  EXPECT_EQ(window.FNumeroCertificadoGuia, 0);
  EXPECT_FALSE(window.FDiversosVerificado);

  // The standalone window has its own fixed defaults, checked the same way.
  TF_CertificadoInspecaoAvulsa avulsa;
  const TextCase standalone[] = {
      {"Edit8", ""},
      {"Edit9", "1"},
      {"Edit10", "0"},
      {"Edit11", "GRAUS"},
      {"Edit12", "VARMONTE - SP"},
      {"Edit13", "WENDAL EXPORT. DE ALIM. E LOGÍSTICA LTDA."},
      {"Edit1", "MIRSAL"},
      {"Edit2", ""},
      {"Edit14", "S.I.F. 3360"},
      {"Edit15", "WENDAL EXPORT. DE ALIM. E LOGÍSTICA LTDA."},
      {"Edit3", "PLACA: "},
      {"Edit4", ""},
      {"Edit5", "00:00:00"},
      {"Edit6", ""},
      {"Edit7", "03"},
      {"Memo1", ""},
      {"LabelEdit6", "Nº dop Lacre:"},
      {"LabelEdit8", "Nota Fiscal Nº "},
  };
  for (const TextCase& c : standalone)
    EXPECT_EQ(TextOf(avulsa, c.component), c.text) << c.component;
  EXPECT_EQ(avulsa.Caption(), "Certificado Inspeção Avulsa");
  EXPECT_EQ(avulsa.RDprint1.TamanhoQteColunas(), 136);
}

// Q_Relatorio's default statement over a small selection: every column a
// layout reads, the groups, the invoice range and DIVERSOS.
class ItemQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    database::RegisterDefaultCatalog();
    // Every session the opener returns is built from the same fixtures. The opener is cleared in
    // TearDown so that later tests do not get this data.
    db::SetEngineOpener([](const db::EngineLogin&) {
      auto session = database::CreateMemoryDatabase();
      namespace fx = database::fixtures;
      fx::AddCompany(*session, {});
      fx::AddClient(*session, {});
      fx::AddClient(*session, {.codigo = 11,
                               .razao_social = "Açougue Boa Esperança Ltda",
                               .cidade = "Curitiba",
                               .uf = "PR"});
      fx::AddProduct(*session, {});
      // Adds one order with a single item whose boxes weigh as listed. For example, order 1001 has
      // two boxes, 20.125 + 19.875 = 40.0 in weight, and a quantity of 2.
      auto order = [&](int sequencial, int client, int nota, const char* situacao, int item,
                       std::vector<double> caixas) {
        fx::Order o;
        o.sequencial = sequencial;
        o.client = client;
        o.nota = nota;
        o.situacao_nota = situacao;
        fx::Item i;
        i.sequencial = item;
        i.caixas = std::move(caixas);
        o.itens = {i};
        fx::AddOrder(*session, o);
      };
      order(1001, 10, 120, "I", 1, {20.125, 19.875});
      order(1002, 11, 123, "G", 2, {20.5});
      order(1003, 10, 125, "C", 3, {99});  // cancelled
      return std::unique_ptr<db::EngineSession>(std::move(session));
    });
    connection.SetDatabaseName("Itens");
    rtl::TStringList params;
    params.Add("DATABASE NAME=:memory:");
    connection.SetParams(params);
    connection.Open();
  }
  void TearDown() override {
    connection.Close();
    db::SetEngineOpener(nullptr);
  }

  // Deletes the previous selection first, so each call replaces it rather than adding to it. A
  // single TQuery is reused for both texts, and the insert runs once per order with NUMERO rebound
  // each time.
  void Select(const std::vector<int>& orders) {
    db::TQuery statement;
    statement.SetDatabaseName("Itens");
    statement.SQL().SetText("DELETE NORVA.CLAUSULA_IN WHERE CHAVE = 0");
    statement.ExecSQL();
    statement.SQL().SetText("INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :NUMERO)");
    for (int order : orders) {
      statement.ParamByName("NUMERO").SetAsInteger(order);
      statement.ExecSQL();
    }
  }

  db::TDatabase connection;
};

TEST_F(ItemQueryTest, ColumnsGroupsAndDiversos) {
  // The window is bound by name to the "Itens" connection opened in SetUp.
  TF_CertificadoInspecao window(nullptr, "Itens");
  struct Case {
    std::vector<int> orders;
    double quantidade;
    double peso;
    const char* notas;
    const char* consignatario;
    const char* destino;
  };
  // In the second case, orders 1001 and 1002 give 2 + 1 = 3 boxes weighing 40.0 + 20.5 = 60.5, and
  // their invoices run from 120 to 123. Clients 10 and 11 differ, so consignee and destination
  // both become DIVERSOS.
  const Case cases[] = {
      {{1001}, 2, 40.0, "120", "Mercado São João Ltda", "Campinas - SP"},
      // The cancelled invoice of 1003 counts for nothing.
      {{1001, 1002, 1003}, 3, 60.5, "120 a 123", "DIVERSOS", "DIVERSOS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notas);
    Select(c.orders);
    // Closing before reopening makes the query read CLAUSULA_IN again after Select has changed it.
    window.Q_Relatorio.Close();
    window.Q_Relatorio.ParamByName("P_NUMERO_LACRE").SetAsString("0045871");
    window.Q_Relatorio.Open();
    // The selected items must come back as exactly one row; otherwise the field checks below would
    // read an arbitrary row.
    ASSERT_EQ(window.Q_Relatorio.RecordCount(), 1);
    for (const char* column : {"SEQUENCIAL_PEDIDO",
                               "SEQUENCIAL_PRODUTO",
                               "DESCRICAO",
                               "PESO",
                               "QUANTIDADE",
                               "NATUREZA_VOLUME",
                               "NUMERO_VOLUMES",
                               "EMBALAGEM",
                               "QTDE_ITEM_NOTA",
                               "NOTAS",
                               "CONSIGNATARIO",
                               "REMETENTE",
                               "EMBARCADOR",
                               "DESTINO",
                               "PONTO_EMBARQUE",
                               "ESTABELECIMENTO_ORIGEM",
                               "NOME_FANTASIA",
                               "MARCA",
                               "SIF",
                               "SIF_EMPRESA",
                               "PLACAS",
                               "PLACA_VEICULO",
                               "MEIO_TRANSPORTE",
                               "NUMERO_LACRE",
                               "CIDADE",
                               "CODIGO_EMPRESA",
                               "DATA_EMISSAO",
                               "OBSERVACAO_CERTIFICADO",
                               "HORA_LACRE",
                               "producao_validade_produto"})
      EXPECT_NE(window.Q_Relatorio.FindField(column), nullptr) << column;
    EXPECT_EQ(window.Q_Relatorio.FieldByName("DESCRICAO").AsString(), "Picanha bovina resfriada");
    EXPECT_DOUBLE_EQ(window.Q_Relatorio.FieldByName("QUANTIDADE").AsFloat(), c.quantidade);
    // EXPECT_NEAR allows for rounding error when fractional box weights are summed.
    EXPECT_NEAR(window.Q_Relatorio.FieldByName("PESO").AsFloat(), c.peso, 1e-9);
    EXPECT_EQ(window.Q_Relatorio.FieldByName("NOTAS").AsString(), c.notas);
    EXPECT_EQ(window.Q_Relatorio.FieldByName("CONSIGNATARIO").AsString(), c.consignatario);
    EXPECT_EQ(window.Q_Relatorio.FieldByName("DESTINO").AsString(), c.destino);
    EXPECT_EQ(window.Q_Relatorio.FieldByName("REMETENTE").AsString(), "Frigorífico Sanitário Ltda");
    EXPECT_EQ(window.Q_Relatorio.FieldByName("PONTO_EMBARQUE").AsString(), "Varmonte - SP");
    EXPECT_EQ(window.Q_Relatorio.FieldByName("NUMERO_LACRE").AsString(), "0045871");
  }
}

}  // namespace
