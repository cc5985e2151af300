/*
 * Helpers that run queries on the library connection. NovaQuery builds each query under
 * kNomeConexao, and most helpers open it, read the first row and return a value, a Variant null,
 * nullptr or 0. Table, key, sequence and configuration-column names go through ExigeNome before
 * they are spliced into SQL; values are bound as parameters. Every query is held by a unique_ptr
 * and freed on return or throw. The rest parses bitmap headers, writes rows of NORVA.CLAUSULA_IN
 * by key, detects edited records, focuses controls through tab pages and reads numbers from text.
 */
#include "core/database_helpers.h"

#include <cstring>
#include <vector>

#include "core/sql_names.h"
#include "db/query.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/format_settings.h"
#include "rtl/text.h"
#include "ui/comctrls.h"
#include "ui/form.h"

namespace core {

// The caller owns the query, which is not opened. Each string becomes one SQL line, in order.
std::unique_ptr<db::TQuery> NovaQuery(const std::vector<std::string>& linhas) {
  auto query = std::make_unique<db::TQuery>();
  query->SetDatabaseName(kNomeConexao);
  for (const std::string& linha : linhas) query->SQL().Add(linha);
  return query;
}

namespace {

// "SELECT <coluna> FROM <tabela> WHERE <chave> = :1", then the condition.
std::unique_ptr<db::TQuery> QueryDeBusca(std::string_view tabela, std::string_view coluna,
                                         std::string_view chave, std::string_view condicao) {
  ExigeNome(rtl::Trim(tabela), &ListaDeTabelasValida, "tabela");
  ExigeNome(rtl::Trim(chave), &NomeQualificadoValido, "coluna chave");
  std::vector<std::string> lines = {"SELECT " + std::string(coluna) + " FROM " +
                                    std::string(tabela) + " WHERE " + std::string(chave) + " = :1"};
  // The parentheses keep an OR inside the condition together: "A=1 OR B=2" becomes AND (A=1 OR
  // B=2).
  if (!condicao.empty()) lines.push_back("AND (" + std::string(condicao) + ")");
  return NovaQuery(lines);
}

rtl::Variant ValorOuNull(const db::TField& field) {
  return field.IsNull() ? rtl::Variant::Null() : field.Value();
}

// Reads little-endian: the bytes 40, 0, 0, 0 starting at `at` give 40. The caller must ensure four
// bytes exist from `at`.
int32_t LeInteiro(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i)
    value |= uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return static_cast<int32_t>(value);
}

}  // namespace

// A size of 26 covers the width and height read at offsets 18 and 22. The whole information header
// must also fit, so a 40-byte header needs at least 54 bytes. All the bytes are kept.
void TBitmap::LoadFromBytes(std::string bytes) {
  // File header (14 bytes), then an information header of 40 bytes or more.
  if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M' || LeInteiro(bytes, 14) < 40 ||
      bytes.size() < 14 + static_cast<size_t>(LeInteiro(bytes, 14))) {
    throw rtl::Exception("Bitmap image is not valid");
  }
  width_ = LeInteiro(bytes, 18);
  height_ = LeInteiro(bytes, 22);
  // A negative height means the rows are stored top to bottom; only the magnitude is kept, so -100
  // becomes 100.
  if (height_ < 0) height_ = -height_;
  bytes_ = std::move(bytes);
}

rtl::TDateTime DataServidor() {
  auto query = NovaQuery({"SELECT SYSDATE \"Data\" FROM DUAL"});
  query->Open();
  return query->FieldByName("Data").AsDateTime();
}

rtl::Variant EmpresaAtual() {
  auto query = NovaQuery({"select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual"});
  query->Open();
  const db::TField& field = query->FieldByName("EMPRESA");
  return rtl::Variant::FromInteger(field.IsNull() ? 0 : static_cast<int32_t>(field.AsInteger()));
}

std::string EmpresaRazaoSocial(double empresa) {
  // Zero or below means all companies and skips the query; an unknown code gives an empty string.
  if (empresa <= 0) return "<Todas>";
  auto query =
      NovaQuery({"select RAZAO_SOCIAL NOME from NORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"});
  query->ParamByName("empresa").SetAsFloat(empresa);
  query->Open();
  if (query->Eof()) return "";
  return rtl::UpperCase(query->FieldByName("NOME").AsString());
}

int EmpresaMatriz(double empresa) {
  // The inner query collects the head company of a branch with this code and the company with this
  // code itself; rownum = 1 keeps one row. No row, or a null code, gives 0.
  auto query = NovaQuery(
      {" select codigo_empresa from ( ", "                   select codigo_empresa ",
       "                     from norva_fis.filial ",
       "                    where codigo_empresa_filial = :codigo_empresa ", "      union all ",
       "                   select codigo_empresa ", "                     from norva_fis.empresa ",
       "                    where codigo_empresa = :codigo_empresa ", " ) where rownum = 1 "});
  query->ParamByName("codigo_empresa").SetAsFloat(empresa);
  query->Open();
  if (query->Eof()) return 0;
  const db::TField& field = query->FieldByName("codigo_empresa");
  return field.IsNull() ? 0 : static_cast<int>(field.AsInteger());
}

std::unique_ptr<TBitmap> LogotipoEmpresa() {
  try {
    auto query = NovaQuery({"SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA",
                            " WHERE CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA"});
    query->Open();
    if (query->Eof() || query->FieldByName("LOGOTIPO").IsNull()) return nullptr;
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromBytes(query->FieldByName("LOGOTIPO").BlobData());
    return bitmap;
  } catch (const std::exception&) {
    return nullptr;
  }
}

rtl::Variant LeConfiguracao(std::string_view coluna) {
  // ExigeNome returns the checked name, which both goes into the statement and names the field
  // that is read.
  const std::string nome = ExigeNome(coluna, &IdentificadorValido, "coluna");
  auto query = NovaQuery({"SELECT " + nome + " FROM NORVA.CONFIG_NORVA"});
  query->Open();
  if (query->Eof()) return rtl::Variant::Null();
  return ValorOuNull(query->FieldByName(nome));
}

rtl::Variant BuscaValor(std::string_view tabela, std::string_view coluna, std::string_view chave,
                        std::string_view condicao, const rtl::Variant& valor) {
  auto query = QueryDeBusca(tabela, coluna, chave, condicao);
  // The value is bound as text here, while BuscaRegistro binds the Variant with its own type.
  query->ParamByName("1").SetAsString(valor.AsString());
  query->Open();
  if (query->Eof()) return rtl::Variant::Null();
  return ValorOuNull(query->Fields(0));
}

std::unique_ptr<db::TParams> BuscaRegistro(std::string_view tabela, std::string_view coluna,
                                           std::string_view chave, std::string_view condicao,
                                           const rtl::Variant& valor) {
  auto query = QueryDeBusca(tabela, coluna, chave, condicao);
  query->ParamByName("1").SetValue(valor);
  query->Open();
  if (query->Eof()) return nullptr;
  auto params = std::make_unique<db::TParams>();
  for (int i = 0; i < query->FieldCount(); ++i) {
    const db::TField& field = query->Fields(i);
    // Each column becomes a text input/output parameter named after its field. A null becomes "",
    // so null and empty text look the same.
    db::TParam& param = params->CreateParam(db::TFieldType::ftString, field.FieldName(),
                                            db::TParamType::ptInputOutput);
    param.SetAsString(field.IsNull() ? std::string() : field.AsString());
  }
  return params;
}

double ProximoSequencial(std::string_view sequencia) {
  const std::string nome = rtl::Trim(sequencia);
  // Every failure, including a rejected name, becomes the same "não existe" error. Each successful
  // call uses up one value of the sequence.
  try {
    ExigeNome(nome, &NomeQualificadoValido, "sequência");
    auto query = NovaQuery({"SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL"});
    query->Open();
    return query->FieldByName("SEQUENCIAL").AsFloat();
  } catch (const std::exception&) {
    throw rtl::Exception("Sequence " + nome + " não existe!");
  }
}

void LimpaClausulaIn(int chave) {
  auto query = NovaQuery({"DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave"});
  query->ParamByName("Chave").SetAsInteger(chave);
  query->ExecSQL();
}

void GravaClausulaIn(int chave, const rtl::Variant& valor) {
  std::string coluna;
  // This switch picks the column and rejects any other type before a query is built; `coluna`
  // carries the closing parenthesis. For example, an Integer goes to NUMERO, while a date goes to
  // DATA.
  switch (valor.Type()) {
    case rtl::VarType::SmallInt:
    case rtl::VarType::Integer:
    case rtl::VarType::Single:
    case rtl::VarType::Double:
    case rtl::VarType::Currency:
    case rtl::VarType::Byte:
      coluna = "NUMERO ) ";
      break;
    case rtl::VarType::DateTime:
      coluna = "DATA )";
      break;
    case rtl::VarType::String:
      coluna = "CARACTER ) ";
      break;
    default:
      throw rtl::Exception("Tipo de dado inválido!");
  }
  auto query =
      NovaQuery({"INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , ", coluna, "VALUES ( :CHAVE , :DADOS )"});
  query->ParamByName("CHAVE").SetAsInteger(chave);
  db::TParam& dados = query->ParamByName("DADOS");
  // Each kind is bound as itself, so the session's number and date formats
  // play no part.
  switch (valor.Type()) {
    case rtl::VarType::DateTime:
      dados.SetAsDateTime(valor.AsDateTime());
      break;
    case rtl::VarType::String:
      dados.SetAsString(valor.AsString());
      break;
    case rtl::VarType::SmallInt:
    case rtl::VarType::Integer:
    case rtl::VarType::Byte:
      dados.SetAsInteger(valor.AsInteger());
      break;
    // Single, Double and Currency land here and are bound as float.
    default:
      dados.SetAsFloat(valor.AsFloat());
      break;
  }
  query->ExecSQL();
}

bool RegistroAlterado(const db::TDataSet* query) {
  if (!query || !query->Active()) return false;
  const db::TDataSetState state = query->State();
  // A null or closed dataset, or an empty one in browse, counts as unchanged.
  if (state == db::TDataSetState::dsBrowse && query->IsEmpty()) return false;
  for (int i = 0; i < query->FieldCount(); ++i) {
    const db::TField& field = query->Fields(i);
    // Blob fields count only through their Modified flag. In edit, the other fields compare old
    // and new values as text; in insert, any non-null field counts. In browse, only blobs can
    // report a change.
    if (field.IsBlob()) {
      if (field.Modified()) return true;
    } else if (state == db::TDataSetState::dsEdit) {
      if (field.OldValue().AsString() != field.Value().AsString()) return true;
    } else if (state == db::TDataSetState::dsInsert) {
      if (!field.IsNull()) return true;
    }
  }
  return false;
}

void FocaControle(ui::TWinControl* controle) {
  std::vector<ui::TWinControl*> chain;
  // The chain runs from the control up to, but not including, its form. It is walked from the
  // outermost control down, so each tab sheet is made active before anything inside it gets focus.
  // A null control does nothing.
  for (ui::TWinControl* c = controle; c && !c->Is<ui::TCustomForm>(); c = c->Parent())
    chain.push_back(c);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    ui::TWinControl* c = *it;
    if (auto* page = dynamic_cast<ui::TTabSheet*>(c);
        page && page->PageControl() && page->Parent() == page->PageControl()) {
      page->PageControl()->SetActivePage(page);
    }
    if (c->CanFocus()) c->SetFocus();
  }
}

std::string TextoEmUmaLinha(std::string_view texto) {
  std::string result;
  // Each line is trimmed and joined with a single space: "  a \n b " gives "a b". An empty line in
  // between gives two spaces.
  for (const std::string& line : rtl::SplitLines(texto)) result += rtl::Trim(line) + " ";
  return rtl::Trim(result);
}

rtl::Variant IIfVariant(const rtl::Variant& condicao, const rtl::Variant& seVerdadeiro,
                        const rtl::Variant& seFalso) {
  return condicao.AsBoolean() ? seVerdadeiro : seFalso;
}

double ValorDoControle(const ui::TControl* controle) {
  const std::string texto = controle->Text();
  if (texto == controle->Name()) return 0;
  return ValorDoTexto(texto);
}

double ValorDoTexto(std::string_view texto) {
  const char separador = rtl::Settings().DecimalSeparator;
  std::string acumulado = "0";
  bool tem_separador = false;
  // Only digits and the first decimal separator are kept; signs, later separators and other
  // characters are dropped. With "," as separator, "1.234,5" gives 1234.5 and "1,2,3" gives 1.23.
  for (char c : texto) {
    if (c == separador && !tem_separador) {
      acumulado += c;
      tem_separador = true;
    } else if (c >= '0' && c <= '9') {
      acumulado += c;
    }
  }
  // "0," reads as "0,0".
  const std::string numero = acumulado.back() == separador ? acumulado + "0" : acumulado;
  double value = rtl::StrToFloat(numero);
  // The minus counts only when it is the first character and something was kept: "-1,5" gives
  // -1.5, while "-abc" gives 0.
  if (acumulado != "0" && !texto.empty() && texto[0] == '-') value = -value;
  return value;
}

}  // namespace core
