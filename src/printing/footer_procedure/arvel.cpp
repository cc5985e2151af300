// The Arvel transit guide.
#include "printing/footer_procedure/layouts.h"
#include "printing/footer_procedure/walk.h"

namespace printing::rodape_procedimento {

namespace {

void RodapeArvel(Estado& estado) { estado.janela.ImprimeRodapeGuiaTransitoArvel(); }

// The rows, the filler and the memo lines run in lines 15 to 23; a full area
// closes the page with the footer, so that nothing reaches the footer's lines.
// The totals are never reset: the footer prints the host's.
}  // namespace

extern const Membro kGuiaTransitoArvel{
    .geometria1 = {.primeira_linha = 15,
                   .linhas_itens = 9,
                   .linhas_observacao = 9,
                   .item = ColunasItem(7, 80, 101, 9, 117),
                   .coluna_observacao = 6,
                   .coluna_enchimento = 6,
                   .largura_enchimento = 73,
                   .linha_continua = LinhaContinua::Nenhuma,
                   .rodape = RodapeArvel},
    .partes = RegraPartes::ConsignatarioAparado,
    .observacao = FormaObservacao::LinhasMemo,
    .zera_totais = false,
    .memo_com_observacao = true,
};

}  // namespace printing::rodape_procedimento
