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
#include "ui/layout.h"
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
    SetName("F_CertificadoInspecao");
    SetCaption("Certificado de Inspeção");

    detail::Query(Q_Relatorio, "Q_Relatorio", database, statements::kRelatorio);
    detail::Query(Q_Empresa, "Q_Empresa", database, statements::kEmpresa);
    detail::Query(Q_Verifica_Imprime_Dados, "Q_Verifica_Imprime_Dados", database,
                  statements::kVerificaImprimeDados);
    detail::Query(Q_SIF, "Q_SIF", database, statements::kSIF);
    detail::Query(Q_Pedidos, "Q_Pedidos", database, statements::kPedidos);
    DS_Pedidos.SetDataSet(&Q_Pedidos);

    CriaControles();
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

 private:
  // The controls, in the order the window's layout lists them.
  void CriaControles() {
    const ui::TLayoutRow linhas[] = {
        {AdrockRadioGroup1, "AdrockRadioGroup1", "", 0, 0, 0, 0, "Documento"},
        {ui::Kind<ui::TLabel>(), "lbNotas", "", 0, 0, 0, 0, "Notas:"},
        {edit_notas, "edit_notas"},
        {ui::Kind<ui::TLabel>(), "lbSerie", "", 0, 0, 0, 0, "Série:"},
        {edSerie, "edSerie", "", 0, 0, 0, 0, "0"},
        {ui::Kind<ui::TLabel>(), "lbGraus", "", 0, 0, 0, 0, "Graus:"},
        {edGrau1, "edGrau1", "", 0, 0, 0, 0, "0"},
        {edGrau2, "edGrau2", "", 0, 0, 0, 0, "GRAUS"},
        {ui::Kind<ui::TLabel>(), "lbVias", "", 0, 0, 0, 0, "Vias:"},
        {edVias, "edVias", "", 0, 0, 0, 0, "3"},
        {ui::Kind<ui::TLabel>(), "lbConsignatario", "", 0, 0, 0, 0, "Consignatário:"},
        {edit_consignatario, "edit_consignatario"},
        {ui::Kind<ui::TLabel>(), "lbDestino", "", 0, 0, 0, 0, "Destino:"},
        {edit_destino, "edit_destino"},
        {ui::Kind<ui::TLabel>(), "lbEmbarcador", "", 0, 0, 0, 0, "Embarcador:"},
        {edit_embarcador, "edit_embarcador"},
        {ui::Kind<ui::TLabel>(), "lbRemetente", "", 0, 0, 0, 0, "Remetente:"},
        {edit_remetente, "edit_remetente"},
        {ui::Kind<ui::TLabel>(), "lbDataEmissao", "", 0, 0, 0, 0, "Data de Emissão:"},
        {edit_data_emissao, "edit_data_emissao"},
        {ui::Kind<ui::TLabel>(), "lbHoraLacre", "", 0, 0, 0, 0, "Hora da Lacração:"},
        {AdrockDateTimeEdit3, "AdrockDateTimeEdit3"},
        {ui::Kind<ui::TLabel>(), "lbSIF", "", 0, 0, 0, 0, "S.I.F.:"},
        {EdtSIF, "EdtSIF"},
        {CheckBox1, "CheckBox1", "", 0, 0, 0, 0, "Imprime Data de Validade"},
        {CheckBox2, "CheckBox2", "", 0, 0, 0, 0, "Com Desdobramento de Transferência"},
        {ui::Kind<ui::TLabel>(), "lbPedidos", "", 0, 0, 0, 0, "Pedidos:"},
        {DBGrid2, "DBGrid2"},
        {PageControl1, "PageControl1"},
        {TabObservacoes, "TabObservacoes", "PageControl1", 0, 0, 0, 0, "Obserações"},
        {ui::Kind<ui::TLabel>(), "lbObservacoesCorpo", "TabObservacoes", 0, 0, 0, 0,
         "Observações Corpo"},
        {Memo1, "Memo1", "TabObservacoes", 0, 0, 0, 0, ""},
        {ui::Kind<ui::TLabel>(), "lbObservacaoGeral", "TabObservacoes", 0, 0, 0, 0,
         "Observação Geral"},
        {edObsGeral, "edObsGeral", "TabObservacoes", 0, 0, 0, 0, ""},
        {GroupBoxDatas, "GroupBoxDatas", "TabObservacoes", 0, 0, 0, 0,
         "Menor e Maior Data de Produção e de Validade"},
        {DBMemo1, "DBMemo1", "GroupBoxDatas", 0, 0, 0, 0, "", "OBSERVACAO_CERTIFICADO"},
        {TabTransferencia, "TabTransferencia", "PageControl1", 0, 0, 0, 0,
         "Desdobramento de Transferência"},
        {ui::Kind<ui::TLabel>(), "lbPontoEmbarque", "TabTransferencia", 0, 0, 0, 0,
         "Ponto de Embarque:"},
        {edtPontoEmbarque, "edtPontoEmbarque", "TabTransferencia", 0, 0, 0, 0, ""},
        {ui::Kind<ui::TLabel>(), "lbMarca", "TabTransferencia", 0, 0, 0, 0, "Marca:"},
        {edtMarca, "edtMarca", "TabTransferencia", 0, 0, 0, 0, ""},
        {ui::Kind<ui::TLabel>(), "lbEstabelecimentoOrigem", "TabTransferencia", 0, 0, 0, 0,
         "Estabelecimento de Origem:"},
        {edtEstabelecimentoOrigem, "edtEstabelecimentoOrigem", "TabTransferencia", 0, 0, 0, 0, ""},
        {ui::Kind<ui::TLabel>(), "lbRemetenteTransferencia", "TabTransferencia", 0, 0, 0, 0,
         "Remetente:"},
        {edtRemetente, "edtRemetente", "TabTransferencia", 0, 0, 0, 0, ""},
        {ui::Kind<ui::TLabel>(), "lbEmbarcadorTransferencia", "TabTransferencia", 0, 0, 0, 0,
         "Embarcador:"},
        {edtEmbarcador, "edtEmbarcador", "TabTransferencia", 0, 0, 0, 0, ""},
    };
    ui::BuildLayout(*this, *this, &DS_Pedidos, linhas);
    AdrockRadioGroup1->Items().Add("Guia de Trânsito");
    AdrockRadioGroup1->Items().Add("Certificado Sanitário");
    AdrockRadioGroup1->Items().Add("Certificado Adicional");
    AdrockRadioGroup1->SetItemIndex(1);
    CheckBox1->SetChecked(true);
    DBGrid2->SetDataSource(&DS_Pedidos);
    DBGrid2->SetOptions(DBGrid2->Options() | ui::dgMultiSelect | ui::dgRowSelect);
    DBGrid2->AddColumn("NUMERO_PEDIDO", "Pedido");
    DBGrid2->AddColumn("CLIENTE", "Cliente", 200);
    DBGrid2->AddColumn("DATA_PEDIDO", "Data");
    Memo1->SetWordWrapWidth(64);
  }

 public:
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
    CriaCampos();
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

 private:
  // The typed fields of the window, each under its caption, with their
  // default texts.
  void CriaCampos() {
    const ui::TLayoutRow linhas[] = {
        {ui::Kind<ui::TLabel>(), "LabelEdit8", "", 0, 0, 0, 0, "Nota Fiscal Nº "},
        {Edit8, "Edit8"},
        {ui::Kind<ui::TLabel>(), "LabelEdit9", "", 0, 0, 0, 0, "Série"},
        {Edit9, "Edit9", "", 0, 0, 0, 0, "1"},
        {ui::Kind<ui::TLabel>(), "LabelEdit10", "", 0, 0, 0, 0, "Graus"},
        {Edit10, "Edit10", "", 0, 0, 0, 0, "0"},
        {Edit11, "Edit11", "", 0, 0, 0, 0, "GRAUS"},
        {ui::Kind<ui::TLabel>(), "LabelEdit12", "", 0, 0, 0, 0, "Ponto de Embarque:"},
        {Edit12, "Edit12", "", 0, 0, 0, 0, "VARMONTE - SP"},
        {ui::Kind<ui::TLabel>(), "LabelEdit13", "", 0, 0, 0, 0, "Remetente:"},
        {Edit13, "Edit13", "", 0, 0, 0, 0, "WENDAL EXPORT. DE ALIM. E LOGÍSTICA LTDA."},
        {ui::Kind<ui::TLabel>(), "LabelEdit1", "", 0, 0, 0, 0, "Marca ou Letreiro:"},
        {Edit1, "Edit1", "", 0, 0, 0, 0, "MIRSAL"},
        {ui::Kind<ui::TLabel>(), "LabelEdit2", "", 0, 0, 0, 0, "Consignatário:"},
        {Edit2, "Edit2"},
        {ui::Kind<ui::TLabel>(), "LabelEdit14", "", 0, 0, 0, 0, "Estabelecimento de Origem:"},
        {Edit14, "Edit14", "", 0, 0, 0, 0, "S.I.F. 3360"},
        {ui::Kind<ui::TLabel>(), "LabelEdit15", "", 0, 0, 0, 0, "Embarcador:"},
        {Edit15, "Edit15", "", 0, 0, 0, 0, "WENDAL EXPORT. DE ALIM. E LOGÍSTICA LTDA."},
        {ui::Kind<ui::TLabel>(), "LabelEdit3", "", 0, 0, 0, 0, "Meio de Transporte:"},
        {Edit3, "Edit3", "", 0, 0, 0, 0, "PLACA: "},
        {ui::Kind<ui::TLabel>(), "LabelEdit4", "", 0, 0, 0, 0, "Destino:"},
        {Edit4, "Edit4"},
        {ui::Kind<ui::TLabel>(), "LabelEdit5", "", 0, 0, 0, 0, "Hora de Lacração do veículo:"},
        {Edit5, "Edit5", "", 0, 0, 0, 0, "00:00:00"},
        {ui::Kind<ui::TLabel>(), "LabelEdit6", "", 0, 0, 0, 0, "Nº dop Lacre:"},
        {Edit6, "Edit6"},
        {ui::Kind<ui::TLabel>(), "LabelEdit7", "", 0, 0, 0, 0, "Quantidade de via(s):"},
        {Edit7, "Edit7", "", 0, 0, 0, 0, "03"},
        {ui::Kind<ui::TLabel>(), "LabelMemo1", "", 0, 0, 0, 0, "Observação"},
        {Memo1, "Memo1"},
    };
    ui::BuildLayout(*this, *this, nullptr, linhas);
  }
};

// Print entry points: the address of the host's window variable.
using TEntradaImpressao = void(TF_CertificadoInspecao** F_CertificadoInspecao);
using TEntradaImpressaoAvulsa = void(TF_CertificadoInspecaoAvulsa** F_CertificadoInspecaoAvulsa);

}  // namespace host
