#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/dataset.h"
#include "db/params.h"
#include "db/query.h"
#include "rtl/datetime.h"
#include "rtl/variant.h"
#include "ui/control.h"

// Small stateless routines shared by the windows, the print layouts and the
// payment-order windows, and the name of the library's one connection. Each
// routine that touches the database runs its own query on that connection
// and frees it before returning; database errors pass to the caller unless a
// routine says otherwise.
namespace core {

// The name of the library's connection (the data module's database, which
// adopts the host's handle); every query of the library names it.
inline constexpr const char* kNomeConexao = "Data_Base";

// A new query on the library's connection with the statement's lines (none:
// an empty statement). The caller owns it.
std::unique_ptr<db::TQuery> NovaQuery(const std::vector<std::string>& linhas = {});

// A picture loaded from the database (Windows bitmap bytes).
class TBitmap {
 public:
  // Raises rtl::Exception when the bytes are no bitmap.
  void LoadFromBytes(std::string bytes);
  const std::string& Bytes() const { return bytes_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  std::string bytes_;
  int width_ = 0;
  int height_ = 0;
};

// The database server's current date and time.
rtl::TDateTime DataServidor();
// The current company of the database session, as an integer variant (a
// null company reads as 0).
rtl::Variant EmpresaAtual();
// The company's legal name with a..z upper-cased; "<Todas>" for 0 or less.
std::string EmpresaRazaoSocial(double empresa);
// The head company of a branch (itself for a company that is no branch; 0
// when the code matches nothing).
int EmpresaMatriz(double empresa);
// The current company's logo, or none (also on any error).
std::unique_ptr<TBitmap> LogotipoEmpresa();
// One column of NORVA.CONFIG_NORVA; Null when null or when the table has no
// row. The column must be a plain identifier.
rtl::Variant LeConfiguracao(std::string_view coluna);
// The first column of the first row of
//   SELECT <coluna> FROM <tabela> WHERE <chave> = :1 [AND (<condicao>)]
// with the key bound as text; Null when there is no row. The table list and
// the key column must be names; the column expression and the condition are
// fragments fixed by the calling code.
rtl::Variant BuscaValor(std::string_view tabela, std::string_view coluna, std::string_view chave,
                        std::string_view condicao, const rtl::Variant& valor);
// The first row of the same statement (the key keeps its kind) as one text
// entry per column (empty text for null); none when there is no row.
std::unique_ptr<db::TParams> BuscaRegistro(std::string_view tabela, std::string_view coluna,
                                           std::string_view chave, std::string_view condicao,
                                           const rtl::Variant& valor);
// The sequence's next value; every failure becomes
// "Sequence <name> não existe!".
double ProximoSequencial(std::string_view sequencia);
// Clears a selection of NORVA.CLAUSULA_IN.
void LimpaClausulaIn(int chave);
// Adds a value to a selection: numbers into NUMERO, date-times into DATA,
// texts into CARACTER, bound with their own kind; any other kind raises
// "Tipo de dado inválido!".
void GravaClausulaIn(int chave, const rtl::Variant& valor);
// Whether the current record of the dataset has changes not yet saved.
bool RegistroAlterado(const db::TDataSet* query);
// Brings every tab page on the way to the front and focuses the control.
void FocaControle(ui::TWinControl* controle);
// The lines of a text, each trimmed, joined by one blank, then trimmed.
std::string TextoEmUmaLinha(std::string_view texto);
// A copy of seVerdadeiro when the condition converts to true, else of
// seFalso (an empty condition is false; Null raises).
rtl::Variant IIfVariant(const rtl::Variant& condicao, const rtl::Variant& seVerdadeiro,
                        const rtl::Variant& seFalso);
// The number a control shows; 0 while its text is still its own name.
double ValorDoControle(const ui::TControl* controle);
// The digits and the first decimal separator of a text as a number, negative
// when the text starts with "-".
double ValorDoTexto(std::string_view texto);

}  // namespace core
