// The error window and the accounting-inconsistency list.
#include "core/error_window.h"

#include <gtest/gtest.h>

#include "database/fixtures.h"
#include "database/packages.h"
#include "report/report.h"
#include "ui/snapshot.h"
#include "windows_test_support.h"

namespace core {
namespace {

using core_test::WindowsTest;
using ui::Driver;

// The application's exception handler is routed to the error window's Translate, so any exception
// raised in an event ends up in that window.
class ErrorWindow : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    erro_ = ui::CreateForm<TF_Erro>(app_.get());
    app_->OnException = [this](ui::TComponent* sender, const rtl::Exception& e) {
      erro_->Translate(sender, e);
    };
    // The clipboard and the report capture are cleared so each test sees only what it produces
    // itself.
    ui::Clipboard().Clear();
    report::ClearCapture();
  }
  // Raises the message in an event of the list; what the error window shows.
  std::string Raise(const std::string& message) {
    std::string shown;
    // The modal script reads the memo, copies the technical information to the clipboard and
    // closes with Enter.
    Driver().ExpectModal("F_Erro", [&](ui::TCustomForm&) {
      shown = erro_->Memo1->Text();
      EXPECT_EQ(erro_->ActiveControl(), erro_->Memo1);
      Driver().ClickMenu(*erro_->Copiarinformaestcnicas1);
      Driver().PressKey(*erro_->Memo1, ui::VK_RETURN);  // "Fechar" wins over the memo
    });
    // The exception is thrown inside an event of the window, so it travels through OnException to
    // Translate, which shows the modal.
    ui::RunEvent(erro_, [&] { throw rtl::EDBEngineError(message); });
    return shown;
  }
  void Note(int chave, const std::string& descricao) {
    // Records one inconsistency for company 1 under the given key and description.
    database::fixtures::NoteInconsistency(Engine(), 1, rtl::EncodeDate(2024, 3, 5), chave,
                                          "Cliente", "Sanitário", descricao);
  }
  int Listed() {
    return static_cast<int>(Rows("select * from norva_fis.inconsistencia_contabilizacao").size());
  }
  TF_Erro* erro_ = nullptr;
};

TEST_F(ErrorWindow, AnOrdinaryErrorShowsItsTranslationAndKeepsTheTechnicalText) {
  struct Case {
    std::string message;
    std::string shown;
  };
  // A prefix is stripped and the trailing ORA-06512 line dropped; plain text stays as it is; two
  // ORA lines become two CRLF-separated lines; the lowercase marker is treated as an ordinary
  // error.
  const Case cases[] = {
      {"ORA-20001: Empresa não cadastrada.\nORA-06512: at line 1", "Empresa não cadastrada."},
      {"Não há produtos para imprimir!", "Não há produtos para imprimir!"},
      {"ORA-20001: Linha um\nORA-20002: Linha dois", "Linha um\r\nLinha dois"},
      // The marker counts in exact case only.
      {"ORA-20100: ctb_online - falhou", "ctb_online - falhou"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Raise(c.message), c.shown);
    EXPECT_EQ(erro_->sMensagemTecnica, c.message);
    EXPECT_EQ(ui::Clipboard().AsText(), "****** Mensagem Exibida ******\r\n" + c.shown +
                                            "\r\n\r\n****** Mensagem Técnica ******\r\n" +
                                            c.message + "\r\n");
    EXPECT_FALSE(erro_->Visible());
  }
  // The translation comes from pkg_erro in the database, here the call for the last case.
  EXPECT_EQ(Statements().back(),
            "select norva.pkg_erro.mensagem_erro(:1) mensagem from dual # 1=ORA-20100: "
            "ctb_online - falhou");
  EXPECT_TRUE(Driver().Dialogs().empty());
}

TEST_F(ErrorWindow, AFailingTranslationStillShowsTheMessage) {
  // Every new login fails and the connection is closed, so the translation query itself cannot
  // run.
  db::SetEngineOpener([](const db::EngineLogin&) -> std::unique_ptr<db::EngineSession> {
    throw rtl::EDBEngineError("ORA-12541: TNS:no listener");
  });
  connection_->Close();
  EXPECT_EQ(Raise("ORA-20001: Sem conexão"), "ORA-20001: Sem conexão");
}

TEST_F(ErrorWindow, APostingFailureShowsTheRecordedInconsistenciesAndResetsThem) {
  database::fixtures::AddCompany(Engine(), {.codigo = 1});
  Engine().State().package[database::kEstadoEmpresa] = rtl::Variant(1.0);
  Note(77, "CNPJ do cliente não informado");
  // A 300-character description checks that the printed report keeps more than a grid column would
  // show.
  Note(78, std::string(300, 'x'));
  // Called only to empty the log, so that `run` holds just the statements of the posting failure.
  Statements();
  std::string grade;
  Driver().ExpectModal("F_ProcessarContabilizacaoInconsistencia", [&](ui::TCustomForm& form) {
    auto& lista = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
    grade = ui::Snapshot(*lista.cxGrid1);
    Driver().Click(*lista.B_Imprime);
    Driver().PressKey(lista, ui::VK_ESCAPE);
  });
  // The uppercase CTB_ONLINE marker opens the inconsistency list in place of the error window.
  ui::RunEvent(erro_, [] { throw rtl::EDBEngineError("ORA-20100: CTB_ONLINE - falhou"); });
  EXPECT_FALSE(erro_->Visible());
  // The technical message stays empty because the ordinary error window was never used.
  EXPECT_EQ(erro_->sMensagemTecnica, "");
  EXPECT_NE(grade.find("Empresa | Data | Chave | Espécie | Documento | Descrição"),
            std::string::npos)
      << grade;
  EXPECT_NE(grade.find("1 | 05/03/2024 | 77 | Cliente | Sanitário | CNPJ do cliente não informado"),
            std::string::npos)
      << grade;
  EXPECT_NE(grade.find("Total:2 |  |  |  |  | "), std::string::npos) << grade;
  const std::vector<std::string> run = Statements();
  ASSERT_GE(run.size(), 3U);
  // The record step runs first and the reset last, with the list shown and printed between them.
  EXPECT_EQ(run.front(), "BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  EXPECT_EQ(run.back(),
            "BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
            "NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
  EXPECT_EQ(Listed(), 0);

  // Printed on the printer, with the whole description and the captions.
  ASSERT_EQ(report::Capture().size(), 1U);
  const report::TRenderedReport& printed = report::Capture()[0];
  EXPECT_EQ(printed.device, "Printer");
  const std::string dump = printed.Dump();
  EXPECT_NE(dump.find("pplbEmpresa: FRIGORíFICO SANITáRIO LTDA"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Relação Inconsistências Contabilização"), std::string::npos);
  EXPECT_NE(dump.find(std::string(50, 'x')), std::string::npos) << dump;
  EXPECT_EQ(printed.Count(report::TBandType::rbDetail), 2);

  // Released the deferred way: freed at the next message processing.
  EXPECT_NE(app_->FindComponent("F_ProcessarContabilizacaoInconsistencia"), nullptr);
  // The list form is still registered until messages are processed, and gone right after.
  app_->ProcessMessages();
  EXPECT_EQ(app_->FindComponent("F_ProcessarContabilizacaoInconsistencia"), nullptr);

  // A new posting failure with nothing noted shows the ordinary error window.
  EXPECT_EQ(Raise("ORA-20100: CTB_ONLINE - falhou"), "CTB_ONLINE - falhou");
  EXPECT_EQ(Statements().back(),
            "BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
            "NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
}

TEST_F(ErrorWindow, AFailedRecordStepShowsNoListAndResetsNothing) {
  Note(77, "Sem UF");
  db::SetEngineOpener([](const db::EngineLogin&) -> std::unique_ptr<db::EngineSession> {
    throw rtl::EDBEngineError("ORA-12541: TNS:no listener");
  });
  connection_->Close();
  try {
    // Translate is called directly, so the connection error of the record step comes out of it as
    // an exception.
    erro_->Translate(nullptr, rtl::EDBEngineError("ORA-20100: CTB_ONLINE - x"));
    ADD_FAILURE() << "the record step's failure must leave the handler";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "ORA-12541: TNS:no listener");
  }
  // No list form was created and the error window stays hidden.
  EXPECT_EQ(app_->FindComponent("F_ProcessarContabilizacaoInconsistencia"), nullptr);
  EXPECT_FALSE(erro_->Visible());
}

TEST_F(ErrorWindow, TheListCountsItsRowsWithDigitGrouping) {
  for (int i = 0; i < 1234; ++i)
    Engine().Execute(
        "INSERT INTO NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, CHAVE) VALUES (1, "
        ":1)",
        {{"1", i}});
  auto* lista = ui::CreateForm<TF_ProcessarContabilizacaoInconsistencia>(app_.get());
  // The footer counts the 1234 rows with a dot as the thousands separator.
  EXPECT_EQ(lista->cxGrid1DBTableView1->FooterText(lista->cxGrid1DBTableView1->Columns(0)),
            "Total:1.234");
  // With no company chosen the list shows "<Todas>".
  EXPECT_EQ(lista->sEmpresaContabil, "<Todas>");
  lista->Free();
}

}  // namespace
}  // namespace core
