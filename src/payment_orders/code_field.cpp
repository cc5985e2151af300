/*
 * Implements the code-field helper and the shared refusal. The constructor installs the exit,
 * click and F3 handlers, and every one of them leads to Sai. Sai runs the empty hook for an empty
 * edit, or the exit step with the field's value. Pesquisa puts a chosen code into the field and
 * then calls Sai, so a searched code and a typed code go through the same check. The handlers
 * capture this, and copying is deleted with no move declared, so the helper keeps its address for
 * as long as the handlers exist.
 */
#include "payment_orders/code_field.h"

#include <utility>

#include "core/database_helpers.h"
#include "core/library.h"
#include "rtl/exceptions.h"
#include "ui/keys.h"

namespace payment_orders {

// The focus is set before the abort, because no code after the abort runs.
void Recusa(const std::string& mensagem, ui::TMsgDlgType tipo, ui::TWinControl* foco) {
  ui::MessageDlg(mensagem, tipo, ui::mbOK);
  if (foco) core::FocaControle(foco);
  rtl::Abort();
}

bool Vazio(const rtl::Variant& valor) {
  return valor.IsClear() || (valor.IsString() && valor.AsString().empty());
}

double NumeroOuZero(const db::TField& campo) { return Vazio(campo.Value()) ? 0 : campo.AsFloat(); }

rtl::Variant PesquisaGlobal5(const std::string& sql, int resultado, int coluna, int operador) {
  // Throws when the dialog is absent, so a missing dialog is not confused with a search that chose
  // nothing (Null).
  if (!core::F_PesquisaGlobal5) throw rtl::Exception("Diálogo de pesquisa não disponível.");
  return core::F_PesquisaGlobal5->Open(sql, resultado, coluna, operador,
                                       core::pgStyle::pgWordSearch, "");
}

rtl::Variant PesquisaInvoiceDaOrdemVenda(const db::TDataSet& registro) {
  const rtl::Variant ordemVenda = registro.FieldByName("ID_ORDEM_VENDA").Value();
  if (Vazio(ordemVenda)) {
    ui::MessageDlg("Informe a Ordem de Venda!", ui::TMsgDlgType::mtError, ui::mbOK);
    // The Null return reads as no choice in TCampoCodigo::Pesquisa, so the field stays unchanged.
    return rtl::Variant::Null();
  }
  return PesquisaGlobal5(PesquisaInvoice(ordemVenda.AsFloat()));
}

TCampoCodigo::TCampoCodigo(TDefinicao definicao) : definicao_(std::move(definicao)) {
  ui::TDBEdit* edit = definicao_.edit;
  // Throws before any handler is installed. F3 is wired only when there is a button.
  if (!edit) throw rtl::Exception("TCampoCodigo: sem campo de edição");
  edit->OnExit = [this](ui::TComponent*) { Sai(); };
  if (definicao_.botao) {
    definicao_.botao->OnClick = [this](ui::TComponent*) { Pesquisa(); };
    if (definicao_.teclaF3) {
      edit->OnKeyDown = [this](ui::TComponent*, ui::Word& key, ui::TShiftState shift) {
        // Only a plain F3 searches; any modifier is ignored. Pesquisa still checks that the button
        // is enabled and shown.
        if (key == ui::VK_F3 && shift == 0) Pesquisa();
      };
    }
  }
}

TCampoCodigo::~TCampoCodigo() {
  // Clears the handlers so that no event calls into the destroyed helper.
  definicao_.edit->OnExit = nullptr;
  definicao_.edit->OnKeyDown = nullptr;
  if (definicao_.botao) definicao_.botao->OnClick = nullptr;
}

db::TField& TCampoCodigo::Campo() const {
  db::TField* field = definicao_.edit->Field();
  if (!field) throw rtl::Exception(definicao_.edit->Name() + ": sem campo de dados");
  return *field;
}

db::TField& TCampoCodigo::Coluna(const std::string& nome) const {
  return Campo().DataSet().FieldByName(nome);
}

void TCampoCodigo::Pesquisa() {
  ui::TSpeedButton* botao = definicao_.botao;
  // Returns silently when the button is disabled anywhere up its chain, hidden, or has no search
  // function.
  if (!botao || !botao->EnabledChain() || !botao->Showing() || !definicao_.pesquisa) return;
  if (definicao_.edit->CanFocus()) definicao_.edit->SetFocus();
  rtl::Variant escolha = definicao_.pesquisa();
  if (escolha.IsClear()) return;
  // Sai is called directly, so the chosen code is checked at once and not only when the edit loses
  // focus.
  Campo().SetValue(escolha);
  Sai();
}

void TCampoCodigo::Sai() {
  // Tests the edit's text, not the field's value.
  if (definicao_.edit->Text().empty()) {
    if (definicao_.vazio) definicao_.vazio();
    return;
  }
  if (definicao_.saida) definicao_.saida(*this, Campo().Value());
}

TCampoCodigo::TSaida TCampoCodigo::Descricao(const TBusca& busca, std::string descricao,
                                             std::string mensagem,
                                             std::function<std::string()> condicao) {
  return [busca, descricao = std::move(descricao), mensagem = std::move(mensagem),
          condicao = std::move(condicao)](TCampoCodigo& campo, const rtl::Variant& codigo) {
    // The condition is built anew on each exit, and the code is read as a number.
    const rtl::Variant valor =
        core::BuscaValor(busca.tabela, busca.coluna, busca.chave, condicao ? condicao() : "",
                         rtl::Variant(codigo.AsFloat()));
    db::TField& destino = campo.Coluna(descricao);
    // The description is emptied before Recusa aborts, so the SetValue below runs only for a found
    // value.
    if (valor.IsClear()) {
      destino.Clear();
      Recusa(mensagem, ui::TMsgDlgType::mtWarning);
    }
    destino.SetValue(valor);
  };
}

}  // namespace payment_orders
