#pragma once

#include <cstdint>
#include <string>

#include "db/data_source.h"
#include "db/query.h"
#include "host_interface/certificate_queries.h"
#include "print/rdprint.h"
#include "ui/comctrls.h"
#include "ui/dbctrls.h"
#include "ui/form.h"
#include "ui/stdctrls.h"

// What host and plug-in share: the certificate windows the host owns and the
// library's layouts fill and read.
//
// The host creates a window (its components, queries, printer pack, controls
// and private print fields, with their defaults), opens the report and the
// item query, and hands a print entry point the address of its window
// variable. The library may read every component and field, print through the
// window's printer components, move the window's queries and write the
// private print state (running totals, document number, column offset, first
// and current consignee and destination); it never frees the window or any
// component of it, and never keeps a pointer to it past the call. The windows
// are defined here in full (header only), so that the host, the library and
// their tests build the same object. Single-threaded: the host's user-interface
// thread only.
namespace host {

// The connection the windows' queries name unless the host gives another.
inline constexpr const char* kConexaoPadrao = "Data_Base";

namespace detail {

// A control owned by `owner`, child of `parent`, with a name and a text.
template <class T>
T* Control(ui::TComponent* owner, ui::TWinControl* parent, const char* name,
           const std::string& text = "") {
  T* control = new T(owner);
  control->SetName(name);
  control->SetParent(parent);
  if (!text.empty()) control->SetText(text);
  return control;
}

// A label before a control.
inline void Label(ui::TComponent* owner, ui::TWinControl* parent, const std::string& name,
                  const std::string& caption) {
  auto* label = new ui::TLabel(owner);
  label->SetName(name);
  label->SetParent(parent);
  label->SetCaption(caption);
}

inline void Query(db::TQuery& query, const char* name, const std::string& database,
                  const char* statement) {
  query.SetName(name);
  query.SetDatabaseName(database);
  query.SQL().SetText(statement);
}

}  // namespace detail

class TF_CertificadoInspecao : public ui::TForm {
  UI_COMPONENT(TF_CertificadoInspecao, ui::TForm)

 public:
  explicit TF_CertificadoInspecao(ui::TComponent* owner = nullptr,
                                  const std::string& database = kConexaoPadrao)
      : ui::TForm(owner) {
    using detail::Control;
    using detail::Label;
    SetName("F_CertificadoInspecao");
    SetCaption("Certificado de Inspeção");

    detail::Query(Q_Relatorio, "Q_Relatorio", database, statements::kRelatorio);
    detail::Query(Q_Empresa, "Q_Empresa", database, statements::kEmpresa);
    detail::Query(Q_Verifica_Imprime_Dados, "Q_Verifica_Imprime_Dados", database,
                  statements::kVerificaImprimeDados);
    detail::Query(Q_SIF, "Q_SIF", database, statements::kSIF);
    detail::Query(Q_Pedidos, "Q_Pedidos", database, statements::kPedidos);
    DS_Pedidos.SetDataSet(&Q_Pedidos);

    AdrockRadioGroup1 = Control<ui::TRadioGroup>(this, this, "AdrockRadioGroup1");
    AdrockRadioGroup1->SetCaption("Documento");
    AdrockRadioGroup1->Items().Add("Guia de Trânsito");
    AdrockRadioGroup1->Items().Add("Certificado Sanitário");
    AdrockRadioGroup1->Items().Add("Certificado Adicional");
    AdrockRadioGroup1->SetItemIndex(1);

    Label(this, this, "lbNotas", "Notas:");
    edit_notas = Control<ui::TEdit>(this, this, "edit_notas");
    Label(this, this, "lbSerie", "Série:");
    edSerie = Control<ui::TEdit>(this, this, "edSerie", "0");
    Label(this, this, "lbGraus", "Graus:");
    edGrau1 = Control<ui::TEdit>(this, this, "edGrau1", "0");
    edGrau2 = Control<ui::TEdit>(this, this, "edGrau2", "GRAUS");
    Label(this, this, "lbVias", "Vias:");
    edVias = Control<ui::TEdit>(this, this, "edVias", "3");
    Label(this, this, "lbConsignatario", "Consignatário:");
    edit_consignatario = Control<ui::TEdit>(this, this, "edit_consignatario");
    Label(this, this, "lbDestino", "Destino:");
    edit_destino = Control<ui::TEdit>(this, this, "edit_destino");
    Label(this, this, "lbEmbarcador", "Embarcador:");
    edit_embarcador = Control<ui::TEdit>(this, this, "edit_embarcador");
    Label(this, this, "lbRemetente", "Remetente:");
    edit_remetente = Control<ui::TEdit>(this, this, "edit_remetente");
    Label(this, this, "lbDataEmissao", "Data de Emissão:");
    edit_data_emissao = Control<ui::TDateEdit>(this, this, "edit_data_emissao");
    Label(this, this, "lbHoraLacre", "Hora da Lacração:");
    AdrockDateTimeEdit3 = Control<ui::TTimeEdit>(this, this, "AdrockDateTimeEdit3");
    Label(this, this, "lbSIF", "S.I.F.:");
    EdtSIF = Control<ui::TEdit>(this, this, "EdtSIF");
    CheckBox1 = Control<ui::TCheckBox>(this, this, "CheckBox1", "Imprime Data de Validade");
    CheckBox1->SetChecked(true);
    CheckBox2 =
        Control<ui::TCheckBox>(this, this, "CheckBox2", "Com Desdobramento de Transferência");

    Label(this, this, "lbPedidos", "Pedidos:");
    DBGrid2 = Control<ui::TDBGrid>(this, this, "DBGrid2");
    DBGrid2->SetDataSource(&DS_Pedidos);
    DBGrid2->SetOptions(DBGrid2->Options() | ui::dgMultiSelect | ui::dgRowSelect);
    DBGrid2->AddColumn("NUMERO_PEDIDO", "Pedido");
    DBGrid2->AddColumn("CLIENTE", "Cliente", 200);
    DBGrid2->AddColumn("DATA_PEDIDO", "Data");

    PageControl1 = Control<ui::TPageControl>(this, this, "PageControl1");
    TabObservacoes = Control<ui::TTabSheet>(this, nullptr, "TabObservacoes", "Obserações");
    TabObservacoes->SetPageControl(PageControl1);
    Label(this, TabObservacoes, "lbObservacoesCorpo", "Observações Corpo");
    Memo1 = Control<ui::TMemo>(this, TabObservacoes, "Memo1");
    Memo1->SetWordWrapWidth(64);
    Label(this, TabObservacoes, "lbObservacaoGeral", "Observação Geral");
    edObsGeral = Control<ui::TEdit>(this, TabObservacoes, "edObsGeral");
    GroupBoxDatas = Control<ui::TGroupBox>(this, TabObservacoes, "GroupBoxDatas",
                                           "Menor e Maior Data de Produção e de Validade");
    DBMemo1 = Control<ui::TDBMemo>(this, GroupBoxDatas, "DBMemo1");
    DBMemo1->SetDataSource(&DS_Pedidos);
    DBMemo1->SetDataField("OBSERVACAO_CERTIFICADO");

    TabTransferencia =
        Control<ui::TTabSheet>(this, nullptr, "TabTransferencia", "Desdobramento de Transferência");
    TabTransferencia->SetPageControl(PageControl1);
    Label(this, TabTransferencia, "lbPontoEmbarque", "Ponto de Embarque:");
    edtPontoEmbarque = Control<ui::TEdit>(this, TabTransferencia, "edtPontoEmbarque");
    Label(this, TabTransferencia, "lbMarca", "Marca:");
    edtMarca = Control<ui::TEdit>(this, TabTransferencia, "edtMarca");
    Label(this, TabTransferencia, "lbEstabelecimentoOrigem", "Estabelecimento de Origem:");
    edtEstabelecimentoOrigem =
        Control<ui::TEdit>(this, TabTransferencia, "edtEstabelecimentoOrigem");
    Label(this, TabTransferencia, "lbRemetenteTransferencia", "Remetente:");
    edtRemetente = Control<ui::TEdit>(this, TabTransferencia, "edtRemetente");
    Label(this, TabTransferencia, "lbEmbarcadorTransferencia", "Embarcador:");
    edtEmbarcador = Control<ui::TEdit>(this, TabTransferencia, "edtEmbarcador");
  }

  ~TF_CertificadoInspecao() override {
    // The controls go first, while the queries they may show still exist.
    BeginDestroy();
  }

  // The printer pack of the window: one open report, page counter and output
  // for both components.
  print::TPrinterPack Impressoras;
  print::TRDprint RDprint1{Impressoras,
                           "RDprint1",
                           {44, 136, print::TLPP::Seis, print::TFonteTamanho::S17cpp,
                            print::TAcentuacao::SemAcento, print::clBlack}};
  print::TRDprint RDprint2{Impressoras,
                           "RDprint2",
                           {50, 92, print::TLPP::Seis, print::TFonteTamanho::S10cpp,
                            print::TAcentuacao::Transliterate, print::clBlack}};

  // Queries over the connection the window was given.
  db::TQuery Q_Relatorio;
  db::TQuery Q_Empresa;
  db::TQuery Q_Verifica_Imprime_Dados;
  db::TQuery Q_SIF;
  db::TQuery Q_Pedidos;
  db::TDataSource DS_Pedidos;

  // Controls (owned by the window).
  ui::TDBGrid* DBGrid2 = nullptr;  // orders of Q_Pedidos; SelectedRows are the marked ones
  ui::TRadioGroup* AdrockRadioGroup1 = nullptr;
  ui::TEdit* edit_notas = nullptr;
  ui::TEdit* edSerie = nullptr;
  ui::TEdit* edGrau1 = nullptr;
  ui::TEdit* edGrau2 = nullptr;
  ui::TEdit* edVias = nullptr;
  ui::TEdit* edit_consignatario = nullptr;
  ui::TEdit* edit_destino = nullptr;
  ui::TEdit* edit_embarcador = nullptr;
  ui::TEdit* edit_remetente = nullptr;
  ui::TDateEdit* edit_data_emissao = nullptr;
  ui::TTimeEdit* AdrockDateTimeEdit3 = nullptr;
  ui::TEdit* EdtSIF = nullptr;
  ui::TCheckBox* CheckBox1 = nullptr;
  ui::TCheckBox* CheckBox2 = nullptr;
  ui::TPageControl* PageControl1 = nullptr;
  ui::TTabSheet* TabObservacoes = nullptr;
  ui::TMemo* Memo1 = nullptr;
  ui::TEdit* edObsGeral = nullptr;  // upper case
  ui::TGroupBox* GroupBoxDatas = nullptr;
  ui::TDBMemo* DBMemo1 = nullptr;  // OBSERVACAO_CERTIFICADO of Q_Pedidos
  ui::TTabSheet* TabTransferencia = nullptr;
  ui::TEdit* edtPontoEmbarque = nullptr;
  ui::TEdit* edtMarca = nullptr;
  ui::TEdit* edtEstabelecimentoOrigem = nullptr;
  ui::TEdit* edtRemetente = nullptr;
  ui::TEdit* edtEmbarcador = nullptr;

  // Print state of the window.
  int32_t FNumeroCertificadoGuia = 0;
  int32_t FQuantidadePedidos = 0;
  int32_t FVarianteLayout = 0;
  int32_t FDeslocamentoColuna = 0;
  std::string FConsignatarioPrimeiraLinha;
  std::string FDestinoPrimeiraLinha;
  double FQuantidadeAcumulada = 0;
  double FPesoAcumulado = 0;
  std::string FConsignatarioInicial;
  std::string FDestinoInicial;
  std::string FConsignatarioAtual;
  std::string FDestinoAtual;
  bool FImprimeDiversos = false;
  bool FDiversosVerificado = false;
  double FTotalQuantidade = 0;
  double FTotalPeso = 0;

  // Routines of the window that the library provides.
  void VerificaDiversos();
  std::string RemoveQuebraLinha(const std::string& Texto) const;
  void ImprimeRodapeGuiaTransitoWendal();
  void ImprimeRodapeGuiaTransitoMirsal();
  void ImprimeRodapeGuiaTransitoDadosCertificado();
  void ImprimeRodapeCertificadoSanitarioMirsal();
  void ImprimeRodapeGuiaTransitoArvel();
};

// The standalone ("avulsa") certificate window: every printed value is typed.
class TF_CertificadoInspecaoAvulsa : public ui::TForm {
  UI_COMPONENT(TF_CertificadoInspecaoAvulsa, ui::TForm)

 public:
  explicit TF_CertificadoInspecaoAvulsa(ui::TComponent* owner = nullptr,
                                        const std::string& database = kConexaoPadrao)
      : ui::TForm(owner) {
    SetName("F_CertificadoInspecaoAvulsa");
    SetCaption("Certificado Inspeção Avulsa");
    detail::Query(Q_Certificado_Avulsa, "Q_Certificado_Avulsa", database,
                  statements::kCertificadoAvulsa);
    detail::Query(Q_Empresa, "Q_Empresa", database, statements::kEmpresa);

    struct Field {
      ui::TEdit** edit;
      const char* name;
      const char* label;
      const char* text;
    };
    const Field fields[] = {
        {&Edit8, "Edit8", "Nota Fiscal Nº ", ""},
        {&Edit9, "Edit9", "Série", "1"},
        {&Edit10, "Edit10", "Graus", "0"},
        {&Edit11, "Edit11", "", "GRAUS"},
        {&Edit12, "Edit12", "Ponto de Embarque:", "VARMONTE - SP"},
        {&Edit13, "Edit13", "Remetente:", "WENDAL EXPORT. DE ALIM. E LOGÍSTICA LTDA."},
        {&Edit1, "Edit1", "Marca ou Letreiro:", "MIRSAL"},
        {&Edit2, "Edit2", "Consignatário:", ""},
        {&Edit14, "Edit14", "Estabelecimento de Origem:", "S.I.F. 3360"},
        {&Edit15, "Edit15", "Embarcador:", "WENDAL EXPORT. DE ALIM. E LOGÍSTICA LTDA."},
        {&Edit3, "Edit3", "Meio de Transporte:", "PLACA: "},
        {&Edit4, "Edit4", "Destino:", ""},
        {&Edit5, "Edit5", "Hora de Lacração do veículo:", "00:00:00"},
        {&Edit6, "Edit6", "Nº dop Lacre:", ""},
        {&Edit7, "Edit7", "Quantidade de via(s):", "03"},
    };
    for (const Field& field : fields) {
      if (*field.label) detail::Label(this, this, std::string("Label") + field.name, field.label);
      *field.edit = detail::Control<ui::TEdit>(this, this, field.name, field.text);
    }
    detail::Label(this, this, "LabelMemo1", "Observação");
    Memo1 = detail::Control<ui::TMemo>(this, this, "Memo1");
  }

  ~TF_CertificadoInspecaoAvulsa() override { BeginDestroy(); }

  print::TPrinterPack Impressoras;
  print::TRDprint RDprint1{Impressoras,
                           "RDprint1",
                           {44, 136, print::TLPP::Seis, print::TFonteTamanho::S17cpp,
                            print::TAcentuacao::SemAcento, print::clBlack}};

  db::TQuery Q_Certificado_Avulsa;
  db::TQuery Q_Empresa;

  // Upper-case edits (owned by the window).
  ui::TEdit* Edit1 = nullptr;
  ui::TEdit* Edit2 = nullptr;
  ui::TEdit* Edit3 = nullptr;
  ui::TEdit* Edit4 = nullptr;
  ui::TEdit* Edit5 = nullptr;
  ui::TEdit* Edit6 = nullptr;
  ui::TEdit* Edit7 = nullptr;
  ui::TEdit* Edit8 = nullptr;
  ui::TEdit* Edit9 = nullptr;
  ui::TEdit* Edit10 = nullptr;
  ui::TEdit* Edit11 = nullptr;
  ui::TEdit* Edit12 = nullptr;
  ui::TEdit* Edit13 = nullptr;
  ui::TEdit* Edit14 = nullptr;
  ui::TEdit* Edit15 = nullptr;
  ui::TMemo* Memo1 = nullptr;

  // Routine of the window that the library provides.
  std::string RemoveQuebraLinha(const std::string& Texto) const;
};

// Print entry points: the address of the host's window variable.
using TEntradaImpressao = void(TF_CertificadoInspecao** F_CertificadoInspecao);
using TEntradaImpressaoAvulsa = void(TF_CertificadoInspecaoAvulsa** F_CertificadoInspecaoAvulsa);

}  // namespace host
