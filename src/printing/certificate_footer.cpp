#include "printing/certificate_footer.h"

#include "core/database_helpers.h"
#include "printing/billing.h"
#include "printing/text.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace printing::certificado {

namespace {

std::string ColunaAtual(const Janela& janela, const char* coluna) {
  return janela.Q_Relatorio.FieldByName(coluna).AsString();
}

std::string Ou(const char* texto) { return texto ? texto : ""; }

std::string TextoDoEdit(const Janela& janela, Edit edit) { return (janela.*edit)->Text(); }

std::string ValorDaParte(const Contexto& contexto, Parte parte) {
  switch (parte) {
    case Parte::Consignatario:
      return contexto.consignatario;
    case Parte::Remetente:
      return contexto.remetente;
    case Parte::Embarcador:
      return contexto.embarcador;
    case Parte::Destino:
      return contexto.destino;
  }
  return "";
}

std::string OrigemDaConsulta(const Janela& janela, const std::string& marca) {
  const std::string origem = ColunaAtual(janela, "ESTABELECIMENTO_ORIGEM");
  if (!origem.empty()) return origem;
  return marca + " - S.I.F " + ColunaAtual(janela, "SIF");
}

double HoraDoLacre(const Janela& janela) { return janela.AdrockDateTimeEdit3->Value(); }

}  // namespace

void ImprimeListaSIF(Janela& janela, int32_t& deslocamento, const ListaSIF& lista) {
  janela.Q_SIF.Close();
  janela.Q_SIF.Open();
  if (lista.coluna_rotulo)
    Poe(janela.RDprint1, lista.linha, ColunaDeslocada(deslocamento, lista.coluna_rotulo), "S.I.F.");
  if (janela.Q_SIF.IsEmpty()) return;
  struct Restaura {
    int32_t& valor;
    int32_t salvo;
    ~Restaura() { valor = salvo; }
  } restaura{deslocamento, deslocamento};
  janela.Q_SIF.First();
  while (!janela.Q_SIF.Eof()) {
    Poe(janela.RDprint1, lista.linha, ColunaDeslocada(deslocamento, lista.coluna),
        Ou(lista.prefixo) + janela.Q_SIF.FieldByName("SIF").AsString());
    deslocamento = ColunaDeslocada(deslocamento, 5);
    janela.Q_SIF.Next();
  }
}

bool ImprimeDadosCertificado(const Janela& janela) {
  return janela.Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1;
}

double ValorVias(const Janela& janela) { return core::ValorDoControle(janela.edVias); }

bool Contexto::Vale(Condicao condicao) const {
  if ((condicao & Comestivel) && !comestivel) return false;
  if ((condicao & NaoComestivel) && comestivel) return false;
  if ((condicao & ComTransferencia) && !janela.CheckBox2->Checked()) return false;
  if ((condicao & SemTransferencia) && janela.CheckBox2->Checked()) return false;
  if ((condicao & ViasPositivas) && !(ValorVias(janela) > 0)) return false;
  if ((condicao & HoraNaoZero) && HoraDoLacre(janela) == 0) return false;
  if ((condicao & HoraZero) && HoraDoLacre(janela) != 0) return false;
  if ((condicao & GrauInformado) && janela.edGrau1->Text() == "0") return false;
  const bool consignatario = !janela.edit_consignatario->Text().empty();
  if ((condicao & ConsignatarioDigitado) && !consignatario) return false;
  if ((condicao & ConsignatarioNaoDigitado) && consignatario) return false;
  const bool destino = !janela.edit_destino->Text().empty();
  if ((condicao & DestinoDigitado) && !destino) return false;
  if ((condicao & DestinoNaoDigitado) && destino) return false;
  if ((condicao & Sitios) && !(condicao & sitio)) return false;
  if ((condicao & (MetodoC | ForaMetodoC)) && printing::MetodoC() != ((condicao & MetodoC) != 0))
    return false;
  if ((condicao & (ComDados | SemDados)) &&
      ImprimeDadosCertificado(janela) != ((condicao & ComDados) != 0))
    return false;
  return true;
}

std::optional<std::string> Contexto::Texto(const ElementoCertificado& elemento) const {
  const Fonte& fonte = elemento.fonte;
  const char* formato = elemento.formato ? elemento.formato : "";
  switch (fonte.dado) {
    case Dado::Literal:
      return Ou(fonte.texto);
    case Dado::Edit:
      return TextoDoEdit(janela, fonte.edit);
    case Dado::Coluna:
      return Ou(fonte.texto) + ColunaAtual(janela, fonte.coluna) + Ou(fonte.sufixo);
    case Dado::DuasColunas:
      return ColunaAtual(janela, fonte.coluna) + Ou(fonte.texto) +
             ColunaAtual(janela, fonte.coluna2);
    case Dado::Empresa:
      return janela.Q_Empresa.FieldByName(fonte.coluna).AsString() + Ou(fonte.sufixo);
    case Dado::Override: {
      const std::string texto = TextoDoEdit(janela, fonte.edit);
      return texto.empty() ? ColunaAtual(janela, fonte.coluna) : texto;
    }
    case Dado::Transferencia:
      return janela.CheckBox2->Checked() ? TextoDoEdit(janela, fonte.edit)
                                         : ColunaAtual(janela, fonte.coluna);
    case Dado::TransferenciaParte:
      return janela.CheckBox2->Checked() ? TextoDoEdit(janela, fonte.edit)
                                         : ValorDaParte(*this, fonte.parte);
    case Dado::Parte:
      return ValorDaParte(*this, fonte.parte);
    case Dado::Origem:
      if (janela.CheckBox2->Checked()) return janela.edtEstabelecimentoOrigem->Text();
      return OrigemDaConsulta(janela, ColunaAtual(janela, "MARCA"));
    case Dado::OrigemMetodoC:
      if (janela.CheckBox2->Checked()) return janela.edtEstabelecimentoOrigem->Text();
      if (!printing::MetodoC()) return std::nullopt;
      return OrigemDaConsulta(janela, ColunaAtual(janela, "MARCA"));
    case Dado::OrigemSIF:
    case Dado::OrigemSIFDaLinha: {
      if (janela.CheckBox2->Checked()) return janela.edtEstabelecimentoOrigem->Text();
      const std::string origem = ColunaAtual(janela, "ESTABELECIMENTO_ORIGEM");
      if (!origem.empty()) return origem;
      const std::string sif = janela.EdtSIF->Text();
      if (fonte.dado == Dado::OrigemSIF && !rtl::Trim(sif).empty()) return "SIF - " + sif;
      return "SIF - " + ColunaAtual(janela, "SIF");
    }
    case Dado::OrigemFixa:
      return OrigemDaConsulta(janela, Ou(fonte.texto));
    case Dado::Consignatario: {
      const std::string texto = janela.edit_consignatario->Text();
      if (!texto.empty()) return fonte.corte > 0 ? rtl::Copy(texto, 1, fonte.corte) : texto;
      return janela.FImprimeDiversos ? std::string("DIVERSOS") : consignatario;
    }
    case Dado::Destino: {
      const std::string texto = janela.edit_destino->Text();
      if (!texto.empty()) return texto;
      return janela.FImprimeDiversos ? std::string("DIVERSOS") : ColunaAtual(janela, "DESTINO");
    }
    case Dado::Peso:
      return rtl::FormatFloat(formato, peso);
    case Dado::Quantidade:
      return rtl::FormatFloat(formato, quantidade);
    case Dado::Graus:
      return janela.edGrau1->Text() + " " + janela.edGrau2->Text();
    case Dado::Vias:
      return rtl::FormatFloat(formato, ValorVias(janela));
    case Dado::HoraLacre:
      return rtl::TimeToStr(HoraDoLacre(janela));
    case Dado::Data:
      return rtl::FormatDateTime(formato, data);
    case Dado::Mes:
      return MesDaData(data);
    case Dado::AnoCurto: {
      TDataHora partes;
      DecodificaDataHora(partes, data);
      return rtl::FormatFloat("00", partes.Ano % 100);
    }
    case Dado::TransferenciaLiteral:
      return janela.CheckBox2->Checked() ? TextoDoEdit(janela, fonte.edit) : Ou(fonte.texto);
    case Dado::TransferenciaOverride: {
      if (janela.CheckBox2->Checked()) return TextoDoEdit(janela, fonte.edit);
      const std::string texto = TextoDoEdit(janela, fonte.edit2);
      return texto.empty() ? ColunaAtual(janela, fonte.coluna) : texto;
    }
    case Dado::ObservacaoPedido: {
      const std::string texto = ColunaAtual(janela, "OBSERVACAO_CERTIFICADO");
      if (rtl::Trim(texto).empty()) return std::nullopt;
      std::string linha = rtl::Copy(texto, 1, 82);
      if (fonte.corte == 2) {
        const std::string resto = rtl::Copy(texto, 83, static_cast<long long>(texto.size()));
        if (rtl::Trim(resto).empty()) return std::nullopt;
        linha = rtl::Copy(resto, 1, 82);
      }
      return janela.RemoveQuebraLinha(rtl::Trim(linha));
    }
  }
  return std::nullopt;
}

}  // namespace printing::certificado
