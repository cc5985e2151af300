#pragma once

// Text helpers for UTF-8 std::string: lengths, cuts, pads, searches, case
// and comparisons, lines. Every count, cut or pad of characters goes through
// them: they count Unicode code points, never bytes (an invalid byte counts
// as one character); case mapping follows Unicode (ICU). Plain functions of
// their arguments, safe from any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// Number of code points (an invalid byte counts as one character).
size_t Length(std::string_view text);
// Code points of the text, and back.
std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view points);
std::string FromCodePoint(char32_t point);
// Byte offset of the code point at index (0-based); the text's size when past it.
size_t ByteOffset(std::string_view text, size_t index);

// 1-based, as the original's Copy: count characters from index; an index below
// 1 counts from 1; past the end gives "".
std::string Copy(std::string_view text, long long index, long long count);
// 0-based substring by characters.
std::string Substr(std::string_view text, size_t start, size_t count = std::string_view::npos);
std::string Left(std::string_view text, size_t count);
std::string Right(std::string_view text, size_t count);
// 1-based position of needle in text in characters, 0 when absent.
size_t Pos(std::string_view needle, std::string_view text);

// Trim, TrimLeft, TrimRight remove blanks and control characters (everything
// up to U+0020), as the original.
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// ASCII-only case: only a..z / A..Z change, accented letters stay as they are.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// Unicode case through ICU ("ção" -> "ÇÃO").
std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);
// Unicode case one character to one character (ICU's simple case mapping):
// 'ß' stays 'ß', so the text keeps its length in characters; an invalid byte
// stays as it is.
std::string SimpleUpperCase(std::string_view text);
std::string SimpleLowerCase(std::string_view text);
// Case-insensitive comparisons: ASCII (SameText, CompareText) and Unicode.
bool SameText(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);

// Repetition and padding, by characters.
std::string Repeat(std::string_view text, long long count);
std::string PadLeft(std::string_view text, size_t width, char32_t fill = U' ');
std::string PadRight(std::string_view text, size_t width, char32_t fill = U' ');

// Line breaks: split at CR, LF or CR LF; normalise every break to `eol`.
std::vector<std::string> SplitLines(std::string_view text);
std::string NormalizeLineBreaks(std::string_view text, std::string_view eol = "\r\n");

// Replaces every occurrence (exact case).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
bool StartsWith(std::string_view text, std::string_view prefix);

}  // namespace rtl
