/*
 * Converts between shortcut values and their text, such as "Ctrl+Del". A shortcut packs the key
 * code into the low byte and the Shift, Ctrl and Alt bits above it. KeyToText and TextToKey map a
 * single key through the name table, then F-keys, then digits and letters. TextToShortCut strips
 * modifier prefixes before looking up the key, and ShortCutToText writes the prefixes back in a
 * fixed order.
 */
#include "ui/keys.h"

#include <array>
#include <utility>

#include "rtl/text.h"

namespace ui {

namespace {

// Pairs a key code with its name; the table is searched in order in both directions, so the first
// match wins.
struct KeyName {
  Word key;
  const char* name;
};

constexpr std::array<KeyName, 18> kKeyNames = {{
    {VK_BACK, "BkSp"},
    {VK_TAB, "Tab"},
    {VK_RETURN, "Enter"},
    {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {VK_INSERT, "Ins"},
    {VK_DELETE, "Del"},
    {VK_F1, "F1"},
    {VK_F2, "F2"},
    {VK_F3, "F3"},
}};

std::string KeyToText(Word key) {
  for (const auto& k : kKeyNames)
    if (k.key == key) return k.name;
  // F-keys outside the table are computed from the range 112..123: VK_F4 = 115 gives 115 - 112 + 1
  // = 4, so "F4".
  if (key >= VK_F1 && key <= VK_F12) return "F" + std::to_string(key - VK_F1 + 1);
  // Digits and upper-case letters are their own key codes, e.g. 'A' = 65 gives "A".
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
    return std::string(1, static_cast<char>(key));
  // Any other key has no text, which ShortCutToText turns into an empty shortcut text.
  return "";
}

Word TextToKey(std::string_view text) {
  for (const auto& k : kKeyNames)
    if (rtl::SameText(text, k.name)) return k.key;
  // These longer names are accepted only as input; output always uses the short names from the
  // table.
  if (rtl::SameText(text, "Return")) return VK_RETURN;
  if (rtl::SameText(text, "Escape")) return VK_ESCAPE;
  if (rtl::SameText(text, "Insert")) return VK_INSERT;
  if (rtl::SameText(text, "Delete")) return VK_DELETE;
  // An F followed only by digits from 1 to 12: "f10" gives n = 10 and the code 121, while "F13"
  // and "Fx" give 0.
  if (text.size() >= 2 && (text[0] == 'F' || text[0] == 'f')) {
    int n = 0;
    for (char c : text.substr(1)) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return static_cast<Word>(VK_F1 + n - 1);
    return 0;
  }
  if (text.size() == 1) {
    // A single letter is upper-cased first, so "a" and "A" both give 65.
    char c = rtl::UpperCase(text)[0];
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return static_cast<Word>(c);
  }
  return 0;
}

}  // namespace

TShortCut TextToShortCut(std::string_view text) {
  TShortCut shift = 0;
  constexpr std::array<std::pair<const char*, TShortCut>, 3> prefixes = {
      {{"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}}};
  // The scan repeats until no prefix matches, so modifiers may come in any order: "Alt+Ctrl+Del"
  // gives scAlt | scCtrl, then "Del" gives 46.
  for (bool again = true; again;) {
    again = false;
    for (const auto& [prefix, bit] : prefixes) {
      std::string_view p(prefix);
      // The text must be longer than the prefix, so "Ctrl+" alone is not stripped and ends as an
      // unknown key.
      if (text.size() > p.size() && rtl::SameText(text.substr(0, p.size()), p)) {
        shift |= bit;
        text.remove_prefix(p.size());
        again = true;
      }
    }
  }
  Word key = TextToKey(text);
  // An unknown key gives 0 even when modifiers were read.
  return key ? static_cast<TShortCut>(key | shift) : 0;
}

std::string ShortCutToText(TShortCut shortcut) {
  // The low byte is the key; prefixes are written Shift, Ctrl, Alt in that order, so scCtrl | 'F'
  // gives "Ctrl+F".
  std::string key = KeyToText(shortcut & 0xFF);
  if (key.empty()) return "";
  std::string text;
  if (shortcut & scShift) text += "Shift+";
  if (shortcut & scCtrl) text += "Ctrl+";
  if (shortcut & scAlt) text += "Alt+";
  return text + key;
}

}  // namespace ui
