#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/datetime.h"

// Text and date helpers of the certificate and guide layouts: right alignment
// of a number to a width, trimming of blanks, repetition of a character or a
// text (filler lines), Portuguese month names, splitting of a date-time and
// widening of a text to a width by inserting blanks.
//
// Text is UTF-8; every length, position, cut and pad counts characters (code
// points), never bytes. "Blank" means U+0020 only: tabs, line breaks and
// no-break spaces are ordinary characters here (the run-time rtl::Trim, which
// also removes control characters, is a different routine). The routines are
// pure and keep no state; they may run on any thread.
namespace printing {

// Seven fields filled only by DecodificaDataHora.
struct TDataHora {
  uint16_t Ano = 0;
  uint16_t Mes = 0;
  uint16_t Dia = 0;
  uint16_t Hora = 0;
  uint16_t Minuto = 0;
  uint16_t Segundo = 0;
  uint16_t Milissegundo = 0;
};

// Blanks in front of the trimmed text: as many as Tamanho minus the length of
// the text *before* trimming. Never cuts: a wider text comes out whole.
std::string AlinhaDireita(std::string_view Texto, int32_t Tamanho);
// Without leading and trailing blanks (U+0020 only).
std::string TiraEspacos(std::string_view Texto);
std::string TiraEspacosEsquerda(std::string_view Texto);
std::string TiraEspacosDireita(std::string_view Texto);
// Quantidade copies of the character or of the text; empty for 0 or less.
std::string RepeteCaractere(char32_t Caractere, int32_t Quantidade);
std::string RepeteTexto(std::string_view Texto, int32_t Quantidade);
// "Janeiro" .. "Dezembro" ("Março" accented); empty outside 1..12.
std::string MesExtenso(uint8_t Mes);
// The month name of a date (MesExtenso of its month).
std::string MesDaData(rtl::TDateTime Data);
// Splits a date-time into its calendar date and its time of day.
void DecodificaDataHora(TDataHora& Data, rtl::TDateTime Valor);
// Widened to Tamanho characters by inserting blanks after the blanks of the
// text, one per gap from left to right in a single pass, the rest in front of
// the last word; cut to Tamanho when longer; unchanged when it has no blank.
std::string JustificaTexto(std::string_view Texto, int32_t Tamanho);

}  // namespace printing
