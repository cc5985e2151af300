// The Kalmora transit guide and sanitary certificate of the standalone window.
#include "printing/standalone/layouts.h"
#include "printing/standalone/walk.h"

namespace printing::avulso {

namespace {

using W = host::TF_CertificadoInspecaoAvulsa;

constexpr ElementoAvulso kRodapeGuia[] = {
    {.linha = Absoluta(27), .coluna = 18, .fonte = TextoDe(&W::Edit8)},
    {.linha = Absoluta(27), .coluna = 58, .fonte = TextoDe(&W::Edit9)},
    {.linha = Absoluta(27),
     .coluna = 76,
     .fonte = PesoPagina(),
     .formato = ",0.000",
     .largura = Direita(15)},
    {.linha = Absoluta(27),
     .coluna = 96,
     .fonte = VolumesPagina(),
     .formato = ",0.00",
     .largura = Direita(9)},
    {.linha = Absoluta(27), .coluna = 122, .fonte = DuasEdits(&W::Edit10, " ", &W::Edit11)},
    {.linha = Absoluta(29), .coluna = 28, .fonte = TextoDe(&W::Edit12)},
    {.linha = Absoluta(29), .coluna = 84, .fonte = TextoDe(&W::Edit13)},
    {.linha = Absoluta(31), .coluna = 28, .fonte = Literal("CARIMBO OFICIAL")},
    {.linha = Absoluta(31), .coluna = 84, .fonte = TextoDe(&W::Edit2)},
    {.linha = Absoluta(32), .coluna = 35, .fonte = TextoDe(&W::Edit14)},
    {.linha = Absoluta(32), .coluna = 86, .fonte = TextoDe(&W::Edit15)},
    {.linha = Absoluta(34), .coluna = 33, .fonte = TextoDe(&W::Edit3)},
    {.linha = Absoluta(34), .coluna = 84, .fonte = TextoDe(&W::Edit4)},
    {.linha = Absoluta(35), .coluna = 35, .fonte = TextoDe(&W::Edit5)},
    {.linha = Absoluta(35), .coluna = 84, .fonte = DuasEdits(&W::Edit6, " / ", &W::Edit14)},
    {.linha = Absoluta(37), .coluna = 74, .fonte = TextoDe(&W::Edit7)},
    {.linha = Absoluta(39), .coluna = 72, .fonte = Empresa("DESCRICAO_CIDADE")},
    {.linha = Absoluta(39), .coluna = 98, .fonte = Data(), .formato = "DD", .estilo = kEstiloData},
    {.linha = Absoluta(39), .coluna = 110, .fonte = Mes(), .estilo = kEstiloData},
    {.linha = Absoluta(39),
     .coluna = 128,
     .fonte = Data(),
     .formato = "YYYY",
     .estilo = kEstiloData},
};

constexpr ElementoAvulso kRodapeCertificado[] = {
    {.linha = Absoluta(24), .coluna = 22, .fonte = TextoDe(&W::Edit8)},
    {.linha = Absoluta(24), .coluna = 52, .fonte = TextoDe(&W::Edit9)},
    {.linha = Absoluta(24),
     .coluna = 76,
     .fonte = PesoPagina(),
     .formato = ",0.000",
     .largura = Direita(15)},
    {.linha = Absoluta(24),
     .coluna = 97,
     .fonte = VolumesPagina(),
     .formato = ",0.00",
     .largura = Direita(10)},
    {.linha = Absoluta(24), .coluna = 116, .fonte = DuasEdits(&W::Edit10, " ", &W::Edit11)},
    {.linha = Absoluta(26), .coluna = 86, .fonte = TextoDe(&W::Edit13)},
    {.linha = Absoluta(27), .coluna = 86, .fonte = TextoDe(&W::Edit2)},
    {.linha = Absoluta(28), .coluna = 36, .fonte = TextoDe(&W::Edit14)},
    {.linha = Absoluta(28), .coluna = 86, .fonte = TextoDe(&W::Edit15)},
    {.linha = Absoluta(29), .coluna = 29, .fonte = TextoDe(&W::Edit3)},
    {.linha = Absoluta(29), .coluna = 86, .fonte = TextoDe(&W::Edit4)},
    {.linha = Absoluta(30), .coluna = 30, .fonte = TextoDe(&W::Edit5)},
    {.linha = Absoluta(30), .coluna = 86, .fonte = DuasEdits(&W::Edit6, " / ", &W::Edit14)},
    {.linha = Absoluta(31), .coluna = 61, .fonte = TextoDe(&W::Edit7)},
    {.linha = Absoluta(34), .coluna = 76, .fonte = Data(), .formato = "DD", .estilo = kEstiloData},
    {.linha = Absoluta(34), .coluna = 86, .fonte = Mes(), .estilo = kEstiloData},
    {.linha = Absoluta(34), .coluna = 126, .fonte = Data(), .formato = "YY", .estilo = kEstiloData},
};

const DocumentoAvulso kGuia{
    .primeira_linha = 12,
    .linhas_itens = 15,
    .linhas_observacao = 14,
    .fecha_so_com_memo = true,
    .largura_fechamento = 74,
    .coluna_fechamento = 5,
    .prefixo_observacao = "OBS:",
    .coluna_observacao = 5,
    .continua = false,
    .coluna_descricao = 5,
    .coluna_peso = 76,
    .coluna_volumes = 96,
    .largura_volumes = 9,
    .coluna_natureza = 115,
    .rodape = kRodapeGuia,
};

const DocumentoAvulso kCertificado{
    .primeira_linha = 11,
    .linhas_itens = 12,
    .linhas_observacao = 12,
    .fecha_so_com_memo = false,
    .largura_fechamento = 73,
    .coluna_fechamento = 9,
    .prefixo_observacao = "",
    .coluna_observacao = 9,
    .continua = true,
    .coluna_descricao = 9,
    .coluna_peso = 76,
    .coluna_volumes = 97,
    .largura_volumes = 10,
    .coluna_natureza = 110,
    .rodape = kRodapeCertificado,
};

}  // namespace

void ImprimeGuiaTransitoAvulsoKalmora(JanelaAvulsa** F_CertificadoInspecaoAvulsa) {
  ImprimeDocumentoAvulso(F_CertificadoInspecaoAvulsa, kGuia);
}

void ImprimeCertificadoSanitarioAvulsoKalmora(JanelaAvulsa** F_CertificadoInspecaoAvulsa) {
  ImprimeDocumentoAvulso(F_CertificadoInspecaoAvulsa, kCertificado);
}

}  // namespace printing::avulso
