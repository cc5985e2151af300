/*
 * Implements the UTF-8 helpers declared in text.h. Every count or cut by characters steps through
 * the bytes with Next, one code point per call, so Length, ByteOffset, Substr and the pads agree
 * on what a character is. Case work is either an ASCII byte loop or ICU, through MapCase for full
 * mapping and MapEachPoint for one point to one point. Trimming and line breaks test single bytes
 * below 0x80, and such bytes never occur inside a multi-byte UTF-8 character.
 */
#include "rtl/text.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/errorcode.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace rtl {

namespace {

// Decodes the code point at byte offset i and advances i; an invalid byte
// yields U+FFFD and counts as one character.
char32_t Next(std::string_view text, size_t& i) {
  UChar32 c = 0;
  // ICU's macros take int32_t offsets, so the position goes through one and is written back;
  // U8_NEXT_OR_FFFD always moves forward at least one byte, which keeps every loop over Next
  // finite.
  int32_t pos = static_cast<int32_t>(i);
  U8_NEXT_OR_FFFD(reinterpret_cast<const uint8_t*>(text.data()), pos,
                  static_cast<int32_t>(text.size()), c);
  i = static_cast<size_t>(pos);
  return static_cast<char32_t>(c);
}

// Blanks and ASCII control bytes; every byte of a multi-byte UTF-8 character is 0x80 or above, so
// trimming never cuts into one.
bool IsTrimmed(unsigned char c) { return c <= 0x20; }

// Full mapping in ICU's root locale, so a character may grow ('ß' upper-cases to "SS"); on an ICU
// error the input comes back unchanged rather than a partial result.
std::string MapCase(std::string_view text, bool upper) {
  icu::ErrorCode status;
  std::string out;
  icu::StringByteSink<std::string> sink(&out, static_cast<int32_t>(text.size()));
  const icu::StringPiece piece(text.data(), static_cast<int32_t>(text.size()));
  if (upper) {
    icu::CaseMap::utf8ToUpper("", 0, piece, sink, nullptr, status);
  } else {
    icu::CaseMap::utf8ToLower("", 0, piece, sink, nullptr, status);
  }
  return status.isSuccess() ? out : std::string(text);
}

std::string MapEachPoint(std::string_view text, UChar32 (*map)(UChar32)) {
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto size = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < size;) {
    const int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, size, c);
    // U8_NEXT sets c negative for an ill-formed sequence; the bytes it stepped over are copied as
    // they are.
    if (c < 0) {
      out.append(text.substr(static_cast<size_t>(start), static_cast<size_t>(i - start)));
      continue;
    }
    uint8_t buffer[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(buffer, length, map(c));
    out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
  }
  return out;
}

}  // namespace

size_t Length(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) Next(text, i);
  return count;
}

std::u32string ToCodePoints(std::string_view text) {
  std::u32string points;
  points.reserve(text.size());
  for (size_t i = 0; i < text.size();) points.push_back(Next(text, i));
  return points;
}

std::string FromCodePoint(char32_t point) {
  char buffer[4];
  int32_t length = 0;
  UBool error = false;
  // U8_APPEND flags surrogates and values above U+10FFFF; those become U+FFFD, the same character
  // Next yields for bad input.
  U8_APPEND(reinterpret_cast<uint8_t*>(buffer), length, 4, static_cast<UChar32>(point), error);
  if (error) return "\xEF\xBF\xBD";
  return std::string(buffer, static_cast<size_t>(length));
}

std::string FromCodePoints(std::u32string_view points) {
  std::string text;
  text.reserve(points.size());
  for (char32_t p : points) text += FromCodePoint(p);
  return text;
}

size_t ByteOffset(std::string_view text, size_t index) {
  size_t i = 0;
  for (size_t n = 0; n < index && i < text.size(); ++n) Next(text, i);
  return i;
}

// The count is measured inside rest: Substr("ação", 1, 2) starts at byte 1, rest is "ção",
// ByteOffset(rest, 2) is 4 (ç and ã take two bytes each), giving "çã".
std::string Substr(std::string_view text, size_t start, size_t count) {
  const size_t from = ByteOffset(text, start);
  const std::string_view rest = text.substr(from);
  if (count == std::string_view::npos) return std::string(rest);
  return std::string(rest.substr(0, ByteOffset(rest, count)));
}

std::string Copy(std::string_view text, long long index, long long count) {
  // An index below 1 moves to 1 without shortening count, so Copy("abc", 0, 2) is "ab"; the
  // 1-based index becomes Substr's 0-based start.
  if (count <= 0) return "";
  if (index < 1) index = 1;
  return Substr(text, static_cast<size_t>(index - 1), static_cast<size_t>(count));
}

std::string Left(std::string_view text, size_t count) { return Substr(text, 0, count); }

std::string Right(std::string_view text, size_t count) {
  const size_t length = Length(text);
  // Right("ação", 2): length 4, so the cut starts at character 2 and gives "ão".
  return count >= length ? std::string(text) : Substr(text, length - count);
}

size_t Pos(std::string_view needle, std::string_view text) {
  if (needle.empty()) return 0;
  // The search is by bytes; the byte offset becomes a character position by counting the
  // characters before it, plus one: Pos("o", "ação") finds byte 5, the prefix holds 3 characters,
  // giving 4.
  const size_t at = text.find(needle);
  return at == std::string_view::npos ? 0 : Length(text.substr(0, at)) + 1;
}

std::string TrimLeft(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsTrimmed(static_cast<unsigned char>(text[i]))) ++i;
  return std::string(text.substr(i));
}

std::string TrimRight(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && IsTrimmed(static_cast<unsigned char>(text[n - 1]))) --n;
  return std::string(text.substr(0, n));
}

std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string AnsiUpperCase(std::string_view text) { return MapCase(text, true); }
std::string AnsiLowerCase(std::string_view text) { return MapCase(text, false); }
std::string SimpleUpperCase(std::string_view text) { return MapEachPoint(text, u_toupper); }
std::string SimpleLowerCase(std::string_view text) { return MapEachPoint(text, u_tolower); }

// Bytes are compared after folding a..z to A..Z, by unsigned value: "abc" against "ABD" meets C
// against D and gives -1. A text that is a prefix of the other sorts first.
int CompareText(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareText(a, b) == 0;
}

bool AnsiSameText(std::string_view a, std::string_view b) {
  // Through full Unicode upper case, so "straße" and "STRASSE" count as the same text.
  return AnsiUpperCase(a) == AnsiUpperCase(b);
}

std::string Repeat(std::string_view text, long long count) {
  std::string out;
  if (count <= 0 || text.empty()) return out;
  out.reserve(text.size() * static_cast<size_t>(count));
  for (long long i = 0; i < count; ++i) out += text;
  return out;
}

std::string PadLeft(std::string_view text, size_t width, char32_t fill) {
  const size_t length = Length(text);
  if (length >= width) return std::string(text);
  // width counts characters: PadLeft("7", 3, U'0') prepends two copies of "0", giving "007".
  return Repeat(FromCodePoint(fill), static_cast<long long>(width - length)) + std::string(text);
}

std::string PadRight(std::string_view text, size_t width, char32_t fill) {
  const size_t length = Length(text);
  if (length >= width) return std::string(text);
  return std::string(text) + Repeat(FromCodePoint(fill), static_cast<long long>(width - length));
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // A trailing break adds no empty line: "a\n" gives one line, "" gives none, "a\n\nb" gives "a",
  // "", "b".
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string NormalizeLineBreaks(std::string_view text, std::string_view eol) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out += eol;
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty pattern would be found at the same offset again and again without advancing.
  if (from.empty()) return std::string(text);
  std::string out;
  size_t start = 0;
  // Matches do not overlap, since each search resumes after the last match: ReplaceAll("aaa",
  // "aa", "b") gives "ba".
  for (size_t at; (at = text.find(from, start)) != std::string_view::npos;
       start = at + from.size()) {
    out.append(text.substr(start, at - start));
    out.append(to);
  }
  out.append(text.substr(start));
  return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace rtl
