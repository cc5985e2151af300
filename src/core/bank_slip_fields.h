#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Mapping tables between the columns of the bank-slip data and the JSON field
// names of the bank-slip registration service. Built at load, released at
// unload; nothing in the library reads them yet.
namespace core {

enum class TJSONTipoCampo {
  tpString,
  tpNumeric,
  tpInteger,
  tpBoolean,
  tpDate,
  tpDateTime,
  tpMoney
};

// One mapping entry: which dataset column feeds which JSON field, as which type.
class TDeDadosParaJSON {
 public:
  TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI,
                   TJSONTipoCampo ATipoDoCampoJSon)
      : FNomeColunaDataSet(std::move(ANomeColunaDataSet)),
        FNomeColunaAPI(std::move(ANomeColunaAPI)),
        FTipoDoCampoJSON(ATipoDoCampoJSon) {}

  const std::string& NomeColunaDataSet() const { return FNomeColunaDataSet; }
  void SetNomeColunaDataSet(std::string value) { FNomeColunaDataSet = std::move(value); }
  const std::string& NomeColunaAPI() const { return FNomeColunaAPI; }
  void SetNomeColunaAPI(std::string value) { FNomeColunaAPI = std::move(value); }
  TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
  void SetTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

 private:
  std::string FNomeColunaDataSet;
  std::string FNomeColunaAPI;
  TJSONTipoCampo FTipoDoCampoJSON;
};

// A text list whose entries carry a key and an owned mapping object, in the
// order they were added; keys may repeat (several are empty).
class TTabelaCampos {
 public:
  struct Entrada {
    std::string chave;
    std::unique_ptr<TDeDadosParaJSON> dados;
  };

  void Add(std::string chave, std::unique_ptr<TDeDadosParaJSON> dados);
  int Count() const { return static_cast<int>(entradas_.size()); }
  const Entrada& operator[](int index) const { return entradas_.at(static_cast<size_t>(index)); }
  // The first entry with that key (exact), or -1.
  int IndexOf(std::string_view chave) const;
  // Frees the objects in order, then empties the list.
  void Clear();

 private:
  std::vector<Entrada> entradas_;
};

// The five tables: title, print type, payee, account, collection agreement.
// Empty (null) outside load..unload.
extern std::unique_ptr<TTabelaCampos> TabelaTitulo;
extern std::unique_ptr<TTabelaCampos> TabelaTipoImpressao;
extern std::unique_ptr<TTabelaCampos> TabelaBeneficiario;
extern std::unique_ptr<TTabelaCampos> TabelaConta;
extern std::unique_ptr<TTabelaCampos> TabelaConvenio;

void ConstroiTabelasBoleto();
void LiberaTabelasBoleto();

}  // namespace core
