#include "printing/text.h"

#include "rtl/text.h"

namespace printing {

namespace {

constexpr const char* kMeses[12] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                    "Maio",     "Junho",     "Julho",    "Agosto",
                                    "Setembro", "Outubro",   "Novembro", "Dezembro"};

}  // namespace

std::string TiraEspacosEsquerda(std::string_view Texto) {
  size_t inicio = 0;
  while (inicio < Texto.size() && Texto[inicio] == ' ') ++inicio;
  return std::string(Texto.substr(inicio));
}

std::string TiraEspacosDireita(std::string_view Texto) {
  size_t fim = Texto.size();
  while (fim > 0 && Texto[fim - 1] == ' ') --fim;
  return std::string(Texto.substr(0, fim));
}

std::string TiraEspacos(std::string_view Texto) {
  return TiraEspacosEsquerda(TiraEspacosDireita(Texto));
}

std::string RepeteCaractere(char32_t Caractere, int32_t Quantidade) {
  if (Quantidade <= 0) return "";
  return rtl::Repeat(rtl::FromCodePoint(Caractere), Quantidade);
}

std::string RepeteTexto(std::string_view Texto, int32_t Quantidade) {
  if (Quantidade <= 0 || Texto.empty()) return "";
  return rtl::Repeat(Texto, Quantidade);
}

std::string AlinhaDireita(std::string_view Texto, int32_t Tamanho) {
  // The blanks count against the text as given; the text goes in trimmed of
  // its own blanks. Built in one piece: the layouts call this for every
  // number they print.
  const long long brancos = static_cast<long long>(Tamanho) - rtl::Length(Texto);
  size_t inicio = 0, fim = Texto.size();
  while (inicio < fim && Texto[inicio] == ' ') ++inicio;
  while (fim > inicio && Texto[fim - 1] == ' ') --fim;
  std::string resultado;
  const size_t preenchimento = brancos > 0 ? static_cast<size_t>(brancos) : 0;
  resultado.reserve(preenchimento + (fim - inicio));
  resultado.append(preenchimento, ' ');
  resultado.append(Texto.substr(inicio, fim - inicio));
  return resultado;
}

std::string MesExtenso(uint8_t Mes) {
  if (Mes < 1 || Mes > 12) return "";
  return kMeses[Mes - 1];
}

std::string MesDaData(rtl::TDateTime Data) {
  TDataHora partes;
  DecodificaDataHora(partes, Data);
  return MesExtenso(static_cast<uint8_t>(partes.Mes));
}

void DecodificaDataHora(TDataHora& Data, rtl::TDateTime Valor) {
  rtl::DecodeDate(Valor, Data.Ano, Data.Mes, Data.Dia);
  rtl::DecodeTime(Valor, Data.Hora, Data.Minuto, Data.Segundo, Data.Milissegundo);
}

std::string JustificaTexto(std::string_view Texto, int32_t Tamanho) {
  std::u32string texto = rtl::ToCodePoints(Texto);
  const long long tamanho_original = static_cast<long long>(texto.size());
  if (tamanho_original >= Tamanho)
    return Tamanho <= 0 ? "" : rtl::FromCodePoints(texto.substr(0, static_cast<size_t>(Tamanho)));
  if (texto.find(U' ') == std::u32string::npos) return std::string(Texto);
  // p is a 0-based scan position; each step looks at the next L characters
  // from p for a blank and inserts one right after it (or at p when none).
  size_t p = 0;
  for (long long falta = Tamanho - tamanho_original; falta > 0; --falta) {
    size_t c = 0;  // 1-based offset of the blank found from p, 0 for none
    for (size_t i = 0; i < static_cast<size_t>(tamanho_original) && p + i < texto.size(); ++i) {
      if (texto[p + i] == U' ') {
        c = i + 1;
        break;
      }
    }
    texto.insert(std::min(p + c, texto.size()), 1, U' ');
    p += c + 1;
  }
  return rtl::FromCodePoints(texto);
}

}  // namespace printing
