#pragma once

// The full-page walk on a private database: a certificate window over the
// connection "Data_Base", its report open on a wide page, a frozen clock, an
// edible order 1001 and an inedible order 2001 of company 1, and item rows
// made to order for Q_Relatorio (row i: description "Produto Não Sanitário
// i", weight 1000 x i + 0.125, quantity i, DESTINO "Destino i", seal number
// "L<i>").
#include <memory>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "host_interface/certificate_window.h"
#include "printing/full_page/full_page.h"
#include "ui/component.h"

namespace full_page_test {

// 5 March 2025, 10:00.
rtl::TDateTime Hoje();

// A text of `length` characters, accented.
std::string Texto(size_t length);

struct Linhas {
  int quantidade = 1;
  int pedido = 1001;
  int produto = 1;
  std::string produto_sql{};  // SEQUENCIAL_PRODUTO as an expression of NUMERO, instead
  std::string observacao{};   // OBSERVACAO_CERTIFICADO of every row
  // Per row: OBSERVACAO_CERTIFICADO of the last row when not empty.
  std::string observacao_ultima{};
  std::string consignatario = "Mercado São João Ltda";
  std::vector<std::string> omitidas{};  // columns left out
};

class FullPageTest : public core_test::DatabaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  host::TF_CertificadoInspecao& F() { return *janela_; }
  const print::TPrinterPack& Pack() { return janela_->Impressoras; }

  // Gives Q_Relatorio the rows and opens it.
  void Preenche(const Linhas& linhas);
  // Reopens Q_Relatorio with an empty ESTABELECIMENTO_ORIGEM.
  void SemEstabelecimentoOrigem();
  // Runs the walk of the layout; the silent abort is caught and reported.
  bool Imprime(const printing::pagina_inteira::TLayoutPaginaInteira& layout);

  // The item area of a page as runs of lines: "16-30:R1-15 31:x 32-33:O",
  // R rows, x filler lines, O observation lines, - nothing.
  std::string Forma(int pagina, const printing::pagina_inteira::TGeometria& g,
                    int deslocamento = 0);
  // Text printed at a position, "<nada>" when none.
  std::string Em(int pagina, int linha, int coluna);

  std::unique_ptr<host::TF_CertificadoInspecao, ui::TComponentFree> janela_;
};

}  // namespace full_page_test
