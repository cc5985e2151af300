// The Dormek sanitary certificate and transit guide: a wide page, a
// production and expiry line under each item, the footer at fixed lines.
#include "printing/footer_procedure/layouts.h"
#include "printing/footer_procedure/walk.h"

namespace printing::rodape_procedimento {

namespace {

using namespace certificado;
using W = host::TF_CertificadoInspecao;

// Both documents print the same footer.
constexpr ElementoCertificado kRodape[] = {
    Texto({38, 20}, Override(&W::edit_notas, "NOTAS")),
    Texto({38, 78}, TextoDe(&W::edSerie)),
    Numero({38, 93}, Peso(), ",0.000", 15),
    Texto({38, 130}, Graus()),
    Texto({41, 29}, Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")),
    Texto({41, 96}, TransferenciaParte(&W::edtRemetente, Parte::Remetente)),
    Texto({42, 28}, Transferencia(&W::edtMarca, "MARCA")),
    Texto({42, 98}, ConsignatarioOuDiversos()),
    Texto({43, 35}, OrigemMetodoC()),
    Texto({43, 95}, TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador)),
    Texto({44, 28}, Coluna("MEIO_TRANSPORTE")),
    Texto({44, 93}, DestinoOuDiversos()),
    Texto({45, 43}, HoraLacre(), HoraNaoZero),
    Texto({46, 25}, Coluna("NUMERO_LACRE")),
    Numero({47, 94}, Vias(), "00", 0, ViasPositivas),
    NaData({51, 67}, Coluna("CIDADE"), nullptr, Sempre, Direita(24)),
    NaData({51, 115}, Data(), "DD"),
    NaData({51, 124}, Mes()),
    NaData({51, 152}, Data(), "YYYY"),
};

void ImprimeRodapeDormek(Estado& estado) { ImprimeRodape(estado, kRodape); }

constexpr Geometria Pagina(int linhas_itens, int largura_quantidade, LinhaContinua continua,
                           ProcedimentoRodape rodape) {
  return {.primeira_linha = 15,
          .linhas_itens = linhas_itens,
          .linhas_observacao = 22,
          .item = ColunasItem(7, 93, 113, largura_quantidade, 130),
          .largura_observacao = 150,
          .coluna_observacao = 7,
          .coluna_continua = 135,
          .linha_continua = continua,
          .rodape = rodape};
}

}  // namespace

extern const Membro kCertificadoSanitarioDormek{
    .geometria1 = Pagina(22, 12, LinhaContinua::UltimaDoItemAntes, ImprimeRodapeDormek),
    .partes = RegraPartes::EditsAparados,
    .data_emissao_do_edit = true,
    .linha_producao = true,
    .coluna_producao = 7,
    .largura_producao = 150,
    .fontes_observacao = FontesObservacao::SoMemo,
    .tag_carimbo = true,
};

// The guide: the certificate's document on its own page, without the stamp
// tag.
extern const Membro kGuiaTransitoDormek = [] {
  // Copies the certificate record, which is defined above in this same file and so is initialized
  // before this lambda runs. Every field the lambda does not set stays the certificate's.
  Membro membro = kCertificadoSanitarioDormek;
  // The guide has one item line fewer (21 instead of 22), a quantity width of 9 instead of 12, and
  // the continuation rule Atual.
  membro.geometria1 = Pagina(21, 9, LinhaContinua::Atual, ImprimeRodapeDormek);
  membro.tag_carimbo = false;
  return membro;
}();

}  // namespace printing::rodape_procedimento
