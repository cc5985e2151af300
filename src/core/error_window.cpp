/*
 * Turns an exception raised while a window of the library handles an event into a modal message,
 * and lists the accounting inconsistencies when the message carries the online-posting marker. An
 * ordinary error goes through MostraMensagem: the raw text is kept for the clipboard, and the
 * shown text is the database's translation of it. A marked error goes through
 * MostraInconsistencias, which has the database record the inconsistencies, shows them in
 * TF_ProcessarContabilizacaoInconsistencia, and then clears the record whatever happened. That
 * list window reads the inconsistency table with one query, which feeds both its grid and its
 * printed report.
 */
#include "core/error_window.h"

#include <memory>

#include "core/database_helpers.h"
#include "rtl/format.h"
#include "rtl/text.h"
#include "ui/application.h"
#include "ui/layout.h"

namespace core {

namespace {

// Searched for anywhere in the exception's message, not only at its start.
constexpr const char* kMarcadorContabil = "CTB_ONLINE";

// Runs a statement that returns no rows through a query made only for that call.
void ExecutaBloco(const std::string& texto) { NovaQuery({texto})->ExecSQL(); }

// The database function takes the raw message as parameter 1 and answers it in the column
// "mensagem". A failure here propagates to the caller, which falls back to the raw text.
std::string TraduzMensagem(const std::string& mensagem) {
  const auto query = NovaQuery({"select norva.pkg_erro.mensagem_erro(:1) mensagem from dual"});
  query->ParamByName("1").SetAsString(mensagem);
  query->Open();
  return query->FieldByName("mensagem").AsString();
}

}  // namespace

// ---- TF_Erro

TF_Erro::TF_Erro(ui::TComponent* owner) : ui::TForm(owner) {
  SetName("F_Erro");
  SetCaption("Mensagem");
  SetBorderStyle(ui::TBorderStyle::bsNone);
  SetBounds(0, 0, 479, 208);
  SetColor(ui::clWhite);

  // Image1 fills the whole window as its background, and Image2 sits at 164,14 over it.
  const ui::TLayoutRow imagens[] = {
      {Image1, "Image1", "", 0, 0, 0, 0, "", "", ui::TAlign::alClient},
      {Image2, "Image2", "", 164, 14, 53, 57},
  };
  ui::BuildLayout(*this, *this, nullptr, imagens);
  for (ui::TImage* imagem : {Image1, Image2}) imagem->SetTransparent(true);
  // The menu must exist before the memo is built, because the memo takes PopupMenu1 as its pop-up
  // menu below.
  CriaMenu();
  const ui::TLayoutRow mensagem[] = {
      {Memo1, "Memo1", "", 159, 71, 305, 90},
      {SpeedButton1, "SpeedButton1", "", 270, 169, 100, 25, "&OK"},
  };
  ui::BuildLayout(*this, *this, nullptr, mensagem);
  // The memo is read-only but can still take the focus, so the user can select the text and open
  // its menu.
  Memo1->SetReadOnly(true);
  Memo1->SetTabStop(true);
  Memo1->SetPopupMenu(PopupMenu1);
  SpeedButton1->SetFlat(true);
  SpeedButton1->SetCursor(ui::crHandPoint);
  SpeedButton1->OnClick = [this](ui::TComponent* s) { SpeedButton1Click(s); };
}

void TF_Erro::CriaMenu() {
  PopupMenu1 = new ui::TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  Copiarinformaestcnicas1 = PopupMenu1->AddItem(
      "Copiar informações técnicas", "",
      [this](ui::TComponent* s) { Copiarinformaestcnicas1Click(s); }, "Copiarinformaestcnicas1");
  // "Fechar" shares the OK handler, so Enter in the menu closes the window the same way as the
  // button.
  Fechar1 = PopupMenu1->AddItem(
      "Fechar", "Enter", [this](ui::TComponent* s) { SpeedButton1Click(s); }, "Fechar1");
}

// Setting the modal result ends the ShowModal in MostraMensagem.
void TF_Erro::SpeedButton1Click(ui::TComponent*) { SetModalResult(ui::mrOk); }

void TF_Erro::Translate(ui::TComponent*, const rtl::Exception& e) {
  // EAbort is the silent abort: it ends an action without any window.
  if (dynamic_cast<const rtl::EAbort*>(&e)) return;
  const std::string mensagem = e.Message();
  if (mensagem.find(kMarcadorContabil) == std::string::npos) {
    MostraMensagem(mensagem);
  } else {
    MostraInconsistencias(mensagem);
  }
}

void TF_Erro::MostraMensagem(const std::string& mensagem) {
  // Stored before translating, so "Copiar informações técnicas" gives the raw text even when the
  // memo shows a translation.
  sMensagemTecnica = mensagem;
  std::string traduzida;
  try {
    traduzida = TraduzMensagem(mensagem);
  } catch (const std::exception&) {
    // The user still sees the error, untranslated.
    traduzida = mensagem;
  }
  // Line breaks become CR LF so the memo splits the text into lines.
  Memo1->SetText(rtl::NormalizeLineBreaks(traduzida, "\r\n"));
  ShowModal();
}

void TF_Erro::MostraInconsistencias(const std::string& mensagem) {
  // The inconsistencies are recorded before the list window opens, so its query finds them. If
  // this block fails, no window is created and nothing needs resetting.
  ExecutaBloco(std::string("BEGIN") +
               "  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;");
  TF_ProcessarContabilizacaoInconsistencia* lista = nullptr;
  std::exception_ptr falha;
  try {
    // The list window belongs to the application. Closing and reopening its query makes sure it
    // reads the rows just recorded.
    lista = ui::CreateForm<TF_ProcessarContabilizacaoInconsistencia>(Application());
    lista->Q_Inconsistencia.Close();
    lista->Q_Inconsistencia.Open();
    if (lista->Q_Inconsistencia.IsEmpty()) {
      // Nothing recorded: the message itself is all the user can be told.
      MostraMensagem(mensagem);
    } else {
      lista->ShowModal();
    }
  } catch (...) {
    // The failure is kept so that the window is released and the record is reset before it
    // propagates.
    falha = std::current_exception();
  }
  if (lista) lista->Release();
  // The reset runs whether the list was shown, was empty or failed. It clears the package's state
  // and deletes every row of the table, so the next failed posting starts from an empty list.
  ExecutaBloco(std::string("BEGIN") +
               "  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" +
               "  DELETE NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;");
  // The caller sees the original failure, only after the cleanup.
  if (falha) std::rethrow_exception(falha);
}

void TF_Erro::Copiarinformaestcnicas1Click(ui::TComponent*) {
  // Clipboard layout: a heading, the shown text, a blank line, a second heading, then the
  // technical text, each line ended by CR LF.
  const std::string fim = "\r\n";
  ui::Clipboard().SetAsText("****** Mensagem Exibida ******" + fim + Memo1->Text() + fim + fim +
                            "****** Mensagem Técnica ******" + fim + sMensagemTecnica + fim);
}

// ---- TF_ProcessarContabilizacaoInconsistencia

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(
    ui::TComponent* owner)
    : TF_Single_Form5(owner) {
  SetName("F_ProcessarContabilizacaoInconsistencia");
  SetCaption("Inconsistências Contábeis");
  SetBounds(0, 0, 885, 560);
  // The separator and the print button are appended to the tool bar that TF_Single_Form5 builds.
  Panel_Separator_2 = CriaDivisor(*this, *ToolBar1, "Panel_Separator_2");
  B_Imprime = CriaBotao(*this, *ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
  B_Imprime->OnClick = [this](ui::TComponent* s) { B_ImprimeClick(s); };

  Q_Inconsistencia.SetName("Q_Inconsistencia");
  Q_Inconsistencia.SetDatabaseName(kNomeConexao);
  // All columns plus the first 250 characters of the error text as DESCRICAO, ordered by date and
  // then species. The grid shows DESCRICAO; the report prints the full DESCRICAO_ERRO.
  for (const char* linha : {"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao",
                            "  from norva_fis.inconsistencia_contabilizacao i", "order by i.data,",
                            "         i.especie"})
    Q_Inconsistencia.SQL().Add(linha);
  DS_Inconsistencia.SetDataSet(&Q_Inconsistencia);

  CriaGradeInconsistencias();
  CriaRelatorio();
}

void TF_ProcessarContabilizacaoInconsistencia::CriaGradeInconsistencias() {
  cxGrid1 = new grid::TcxGrid(this);
  cxGrid1->SetName("cxGrid1");
  cxGrid1->SetParent(this);
  cxGrid1->SetAlign(ui::TAlign::alClient);
  cxGrid1->SetTabStop(true);
  cxGrid1DBTableView1 = new grid::TcxGridDBTableView(this);
  cxGrid1DBTableView1->SetName("cxGrid1DBTableView1");
  cxGrid1DBTableView1->DataController().SetDataSource(&DS_Inconsistencia);
  // The footer carries the row count; the group-by box is hidden.
  cxGrid1DBTableView1->OptionsView.Footer = true;
  cxGrid1DBTableView1->OptionsView.GroupByBox = false;
  struct Coluna {
    const char* legenda;
    const char* campo;
    int largura;
  };
  const Coluna colunas[] = {{"Empresa", "CODIGO_EMPRESA", 76},
                            {"Data", "DATA", 74},
                            {"Chave", "CHAVE", 69},
                            {"Espécie", "ESPECIE", 126},
                            {"Documento", "DOCUMENTO", 146},
                            {"Descrição", "DESCRICAO", 0}};
  for (const Coluna& c : colunas) {
    grid::TcxGridDBColumn* coluna =
        cxGrid1DBTableView1->CreateColumn(c.legenda, c.campo, c.largura);
    coluna->SetHeaderAlignment(grid::TcxAlignment::taCenter);
  }
  // Counts the rows of the view and shows the count under the first column (Empresa).
  cxGrid1DBTableView1->DataController().AddFooterSummary(
      grid::TcxSummaryKind::skCount, cxGrid1DBTableView1->Columns(0), "Total:,0");
  cxGrid1->SetActiveView(cxGrid1DBTableView1);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
  BeginDestroy();
}

void TF_ProcessarContabilizacaoInconsistencia::CriaRelatorio() {
  using report::TAlignment;
  Relatorio = new report::TQuickRep(this);
  Relatorio->SetName("Relatorio");
  // Every position and size below is in millimetres.
  Relatorio->SetUnits(report::TReportUnits::ruMM);
  Relatorio->SetMargins(6.35, 6.35, 6.35, 19.05);
  Relatorio->SetDataSet(&Q_Inconsistencia);
  // The company and period labels are filled in just before each print.
  Relatorio->BeforePrint = [this](report::TQuickRep* s, bool& print) {
    RelatorioBeforePrint(s, print);
  };
  auto* cabecalho = new report::TQRBand(Relatorio, report::TBandType::rbPageHeader);
  cabecalho->SetName("ppHeaderBand1");
  cabecalho->SetHeight(38.1);
  auto* detalhe = new report::TQRBand(Relatorio, report::TBandType::rbDetail);
  detalhe->SetName("ppDetailBand1");
  detalhe->SetHeight(4.233);
  // The detail band stretches, so a wrapped description makes its row taller.
  detalhe->SetStretch(true);
  auto* rodape = new report::TQRBand(Relatorio, report::TBandType::rbPageFooter);
  rodape->SetName("ppFooterBand1");
  rodape->SetHeight(5.027);

  auto fonte = [](report::TPrintable* p, double tamanho, bool negrito, bool italico) {
    p->Font() = report::TReportFont{"Arial", tamanho, negrito, italico};
  };
  // A width of 0 leaves the label sizing itself; a positive width fixes it. The label is returned
  // so that a caller can restyle it, as the title is made bold below.
  auto rotulo = [&](report::TQRBand* banda, const char* nome, const std::string& texto, double left,
                    double top, double width, double tamanho, bool italico,
                    TAlignment alinhamento = TAlignment::taLeftJustify) {
    auto* label = new report::TQRLabel(this);
    label->SetName(nome);
    label->SetBand(banda);
    label->SetCaption(texto);
    label->SetLeft(left);
    label->SetTop(top);
    if (width > 0) {
      label->SetAutoSize(false);
      label->SetWidth(width);
    }
    label->SetAlignment(alinhamento);
    fonte(label, tamanho, false, italico);
    return label;
  };
  // Each ruler is a thin horizontal shape of the same width, placed only by its left and top.
  auto regua = [&](report::TQRBand* banda, const char* nome, double left, double top) {
    auto* linha = new report::TQRShape(this);
    linha->SetName(nome);
    linha->SetBand(banda);
    linha->SetBounds(left, top, 202.142, 0.265);
  };
  fonte(rotulo(cabecalho, "ppLabel1", "Relação Inconsistências Contabilização", 99.748, 11.377,
               97.102, 14, false, TAlignment::taRightJustify),
        14, true, false);
  regua(cabecalho, "ppLine1", 0.265, 18.256);
  rotulo(cabecalho, "ppLabel2", "Empresa:", 0.794, 20.638, 0, 9, true);
  // Empty until RelatorioBeforePrint copies sEmpresaContabil into it; pplbPeriodo works the same
  // way.
  pplbEmpresa = rotulo(cabecalho, "pplbEmpresa", "", 15.610, 20.638, 113.242, 9, true);
  rotulo(cabecalho, "ppLabel3", "Período:", 2.117, 25.400, 0, 9, true);
  pplbPeriodo = rotulo(cabecalho, "pplbPeriodo", "", 15.610, 25.400, 67.733, 9, true);
  regua(cabecalho, "ppLine2", 0, 32.808);
  regua(cabecalho, "ppLine3", 0, 37.306);
  struct Legenda {
    const char* nome;
    const char* texto;
    double left;
  };
  // Column headings at 8 pt, with left edges matching the detail fields below.
  for (const Legenda& l : {Legenda{"ppLabel4", "Empresa", 0.794},
                           {"ppLabel5", "Data", 13.229},
                           {"ppLabel6", "Chave", 40.217},
                           {"ppLabel7", "Espécie", 49.477},
                           {"ppLabel8", "Documento", 86.519},
                           {"ppLabel9", "Descrição", 107.950}})
    rotulo(cabecalho, l.nome, l.texto, l.left, 33.338, 0, 8, false);

  struct Campo {
    const char* nome;
    const char* campo;
    double left;
    double width;
    TAlignment alinhamento;
  };
  const Campo campos[] = {
      {"ppDBText1", "CODIGO_EMPRESA", 0.529, 11.113, TAlignment::taRightJustify},
      {"ppDBText2", "DATA", 13.229, 16.933, TAlignment::taLeftJustify},
      {"ppDBText3", "CHAVE", 30.956, 17.463, TAlignment::taRightJustify},
      {"ppDBText4", "ESPECIE", 49.213, 35.983, TAlignment::taLeftJustify},
      {"ppDBText5", "DOCUMENTO", 86.519, 20.638, TAlignment::taLeftJustify},
      {"ppDBMemo1", "DESCRICAO_ERRO", 107.950, 85.461, TAlignment::taLeftJustify},
  };
  for (const Campo& c : campos) {
    auto* texto = new report::TQRDBText(this);
    texto->SetName(c.nome);
    texto->SetBand(detalhe);
    texto->SetDataField(c.campo);
    texto->SetBounds(c.left, 0, c.width, 4.233);
    texto->SetAutoSize(false);
    texto->SetAlignment(c.alinhamento);
    // Only the full error description wraps; the other fields are cut to their width.
    texto->SetWordWrap(std::string_view(c.campo) == "DESCRICAO_ERRO");
    fonte(texto, 8, false, false);
  }

  // The footer holds a ruler, a fixed label, the print date and the page number.
  regua(rodape, "ppLine4", 0, 0);
  rotulo(rodape, "ppLabel10", "NORVA - Sistemas Corporativos - RB", 0, 0.529, 0, 9, false);
  rotulo(rodape, "ppLabel11", "Emissão:", 138.377, 0.529, 0, 9, false);
  rotulo(rodape, "ppLabel12", "Pag.:", 178.859, 0.529, 0, 9, false);
  auto* emissao = new report::TQRSysData(this);
  emissao->SetName("ppSystemVariable1");
  emissao->SetBand(rodape);
  emissao->SetData(report::TQRSysData::TSysData::qrsDate);
  emissao->SetLeft(153.723);
  emissao->SetTop(0.529);
  fonte(emissao, 9, false, false);
  auto* pagina = new report::TQRSysData(this);
  pagina->SetName("ppSystemVariable2");
  pagina->SetBand(rodape);
  pagina->SetData(report::TQRSysData::TSysData::qrsPageNumber);
  pagina->SetLeft(194.998);
  pagina->SetTop(0.529);
  pagina->SetAlignment(TAlignment::taRightJustify);
  fonte(pagina, 9, false, false);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(ui::TComponent* sender) {
  TF_Single_Form5::FormCreate(sender);
  // The base FormCreate runs first, then the list is opened.
  Q_Inconsistencia.Open();
  // The current company is passed as a number to look up its corporate name.
  const rtl::Variant empresa = EmpresaAtual();
  sEmpresaContabil = EmpresaRazaoSocial(empresa.AsFloat());
  // Both ends of the period come from DataServidor, so with a server date D the text reads "D a
  // D".
  const rtl::TDateTime inicio = DataServidor();
  const rtl::TDateTime fim = DataServidor();
  sPeriodoContabil = rtl::DateToStr(inicio) + " a " + rtl::DateToStr(fim);
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(ui::TComponent* sender) {
  TF_Single_Form5::FormShow(sender);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(ui::TComponent*) {
  Relatorio->SetDeviceType("Printer");
  Relatorio->Print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::TQuickRep*, bool&) {
  // Copied from the strings on each print, so a reprint shows their values at that moment.
  pplbEmpresa->SetCaption(sEmpresaContabil);
  pplbPeriodo->SetCaption(sPeriodoContabil);
}

}  // namespace core
