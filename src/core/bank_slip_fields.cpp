/*
 * Builds the lookup tables that tie the bank-slip data to its JSON fields. Each entry is a
 * TDeDadosParaJSON carrying a dataset column, a JSON field name and a value type. The title and
 * print-type tables are keyed by dataset column, and the payee, account and agreement tables by
 * JSON field name with only the type set. ConstroiTabelasBoleto fills the five global tables,
 * which must happen before they are read, and LiberaTabelasBoleto empties and frees them. Each
 * table is a vector of key/entry pairs searched in order.
 */
#include "core/bank_slip_fields.h"

namespace core {

// Null until ConstroiTabelasBoleto runs, and null again after LiberaTabelasBoleto.
std::unique_ptr<TTabelaCampos> TabelaTitulo;
std::unique_ptr<TTabelaCampos> TabelaTipoImpressao;
std::unique_ptr<TTabelaCampos> TabelaBeneficiario;
std::unique_ptr<TTabelaCampos> TabelaConta;
std::unique_ptr<TTabelaCampos> TabelaConvenio;

namespace {

using enum TJSONTipoCampo;

// One row of a column-keyed table. An empty `coluna` marks a JSON field that no dataset column
// fills.
struct Campo {
  const char* coluna;  // dataset column, also the key in the title and print-type tables
  const char* api;     // JSON field
  TJSONTipoCampo tipo;
};

// Title table, in position order. Unmapped fields have no column and no key.
constexpr Campo kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
};

// The only print-type entry, read as an integer.
constexpr Campo kTipoImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};

// Payee, account and agreement tables: keyed by the JSON field; only the type is set.
struct CampoPorChave {
  // The JSON field name, used as the table key.
  const char* chave;
  TJSONTipoCampo tipo;
};

constexpr CampoPorChave kBeneficiario[] = {
    {"CedenteRazaoSocial", tpString},
    {"CedenteNomeFantasia", tpString},
    {"CedenteCPFCNPJ", tpString},
    {"CedenteEnderecoLogradouro", tpString},
    {"CedenteEnderecoNumero", tpString},
    {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString},
    {"CedenteEnderecoCEP", tpString},
    {"CedenteEnderecoCidadeIBGE", tpString},
    {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
};

constexpr CampoPorChave kConta[] = {
    {"ContaCodigoBanco", tpString},        {"ContaAgencia", tpString},
    {"ContaAgenciaDV", tpString},          {"ContaNumero", tpString},
    {"ContaNumeroDV", tpString},           {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString}, {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean},    {"ContaImpressaoAtualizada", tpBoolean},
};

constexpr CampoPorChave kConvenio[] = {
    {"ConvenioNumero", tpString},
    {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString},
    {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString},
    {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

template <size_t N>
std::unique_ptr<TTabelaCampos> Tabela(const Campo (&campos)[N]) {
  // Entries keep the array's order. Every unmapped field is added under the empty key "", so a
  // lookup of "" finds only the first of them.
  auto tabela = std::make_unique<TTabelaCampos>();
  for (const Campo& c : campos) {
    tabela->Add(c.coluna, std::make_unique<TDeDadosParaJSON>(c.coluna, c.api, c.tipo));
  }
  return tabela;
}

template <size_t N>
std::unique_ptr<TTabelaCampos> Tabela(const CampoPorChave (&campos)[N]) {
  // The entry gets an empty column and JSON name; only its type comes from the array.
  auto tabela = std::make_unique<TTabelaCampos>();
  for (const CampoPorChave& c : campos) {
    tabela->Add(c.chave, std::make_unique<TDeDadosParaJSON>("", "", c.tipo));
  }
  return tabela;
}

void Libera(std::unique_ptr<TTabelaCampos>& tabela) {
  // After the reset the pointer is null, so a second call returns here and does nothing.
  if (!tabela) return;
  tabela->Clear();
  tabela.reset();
}

}  // namespace

void TTabelaCampos::Add(std::string chave, std::unique_ptr<TDeDadosParaJSON> dados) {
  // Appends without checking for duplicates, so IndexOf returns the first entry with a given key.
  entradas_.push_back(Entrada{std::move(chave), std::move(dados)});
}

// A linear search over the keys; -1 when the key is absent.
int TTabelaCampos::IndexOf(std::string_view chave) const {
  for (size_t i = 0; i < entradas_.size(); ++i) {
    if (entradas_[i].chave == chave) return static_cast<int>(i);
  }
  return -1;
}

void TTabelaCampos::Clear() {
  // Frees each entry before dropping the list itself.
  for (Entrada& e : entradas_) e.dados.reset();
  entradas_.clear();
}

void ConstroiTabelasBoleto() {
  // Each assignment frees any table from an earlier build, so calling this twice leaves only the
  // new tables.
  TabelaTitulo = Tabela(kTitulo);
  TabelaTipoImpressao = Tabela(kTipoImpressao);
  TabelaBeneficiario = Tabela(kBeneficiario);
  TabelaConta = Tabela(kConta);
  TabelaConvenio = Tabela(kConvenio);
}

void LiberaTabelasBoleto() {
  // Frees the same five tables that ConstroiTabelasBoleto builds.
  Libera(TabelaTitulo);
  Libera(TabelaTipoImpressao);
  Libera(TabelaBeneficiario);
  Libera(TabelaConta);
  Libera(TabelaConvenio);
}

}  // namespace core
