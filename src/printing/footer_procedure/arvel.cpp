// The Arvel transit guide.
#include "printing/footer_procedure/layouts.h"
#include "printing/footer_procedure/walk.h"
#include "rtl/text.h"

namespace printing::rodape_procedimento {

namespace {

void RodapeArvel(Estado& estado) { estado.janela.ImprimeRodapeGuiaTransitoArvel(); }

// The rows, the filler and the memo lines run in lines 15 to 23; a full area
// closes the page with the footer, so that nothing reaches the footer's lines.
// The totals are never reset: the footer prints the host's.
const Membro kGuia{
    .geometria1 = {.primeira_linha = 15,
                   .linhas_itens = 9,
                   .linhas_observacao = 9,
                   .coluna_descricao = 7,
                   .coluna_peso = 80,
                   .coluna_quantidade = 101,
                   .coluna_natureza = 117,
                   .largura_quantidade = 9,
                   .coluna_observacao = 6,
                   .coluna_enchimento = 6,
                   .largura_enchimento = 73,
                   .linha_continua = LinhaContinua::Nenhuma,
                   .rodape = RodapeArvel},
    .partes = RegraPartes::ConsignatarioAparado,
    .observacao = FormaObservacao::LinhasMemo,
    .zera_totais = false,
};

// Memo1 gets its text of before the call back on every path.
class MemoRestaurado {
 public:
  explicit MemoRestaurado(ui::TMemo& memo) : memo_(memo), texto_(memo.Text()) {}
  ~MemoRestaurado() { memo_.SetText(texto_); }
  MemoRestaurado(const MemoRestaurado&) = delete;
  MemoRestaurado& operator=(const MemoRestaurado&) = delete;

 private:
  ui::TMemo& memo_;
  std::string texto_;
};

}  // namespace

void ImprimeGuiaTransitoArvel(Janela** F_CertificadoInspecao) {
  Janela& janela = **F_CertificadoInspecao;
  const MemoRestaurado restaura(*janela.Memo1);
  janela.Q_Relatorio.First();
  // The first row's certificate observation joins the memo's last line.
  const std::string observacao =
      janela.Q_Relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString();
  if (!rtl::Trim(observacao).empty())
    janela.Memo1->SetText(rtl::Trim(rtl::Trim(janela.Memo1->Text()) + " " + observacao));
  ImprimeDocumento(F_CertificadoInspecao, kGuia);
}

}  // namespace printing::rodape_procedimento
