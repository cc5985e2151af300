/*
 * Resolves the grid's resource texts: cxGetResourceString asks the one process-wide active
 * localizer and otherwise falls back to the built-in English table. SetActive sets that localizer,
 * and SetActive(false) or the destructor clears it. A localizer reads a translation file up to the
 * size limit, then LoadFromText parses it into one name-to-text map per language section. The
 * members are replaced only after the whole text has parsed, so a malformed file leaves the
 * earlier languages, texts and selection as they were. Names are upper-cased at parse time and
 * again at lookup, so matching ignores case.
 */
#include "grid/localizer.h"

#include "rtl/input_file.h"
#include "rtl/text.h"

namespace grid {

namespace {

struct BuiltIn {
  const char* name;
  const char* text;
};
constexpr BuiltIn kBuiltIn[] = {
    {"scxGridNoDataInfoText", "<No data to display>"},
    {"scxGridGroupByBoxCaption", "Drag a column header here to group by that column"},
};

// The localizer cxGetResourceString reads; one for the process.
TcxLocalizer*& ActiveLocalizer() {
  // A function-local static that starts null, so until a localizer is activated every lookup takes
  // the built-in text.
  static TcxLocalizer* active = nullptr;
  return active;
}

[[noreturn]] void Malformed(std::string_view source, size_t line, std::string_view why) {
  throw EcxLocalizerError("Invalid translation file \"" + std::string(source) + "\", line " +
                          std::to_string(line) + ": " + std::string(why));
}

}  // namespace

std::string cxGetBuiltInString(std::string_view name) {
  // Linear scan that ignores case; an unknown name falls through to "".
  for (const BuiltIn& entry : kBuiltIn)
    if (rtl::SameText(entry.name, name)) return entry.text;
  return "";
}

std::string cxGetResourceString(std::string_view name) {
  if (TcxLocalizer* localizer = ActiveLocalizer()) return localizer->Translate(name);
  return cxGetBuiltInString(name);
}

TcxLocalizer::TcxLocalizer(ui::TComponent* owner) : ui::TComponent(owner) {}

TcxLocalizer::~TcxLocalizer() {
  // The global is cleared only when it still points here, so freeing an inactive localizer leaves
  // another active one in place.
  if (ActiveLocalizer() == this) ActiveLocalizer() = nullptr;
}

void TcxLocalizer::LoadFromFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    throw EcxLocalizerError("Translation file \"" + path.string() + "\" not found");
  // A file swapped for another kind since the check (a FIFO) is refused
  // without waiting, as a file too long is: as one that cannot be read.
  std::string text;
  try {
    // Any rtl::Exception from the read or from the length check becomes one EcxLocalizerError, so
    // callers catch a single error type.
    text = rtl::ReadFileUpTo(path.string(), kMostTranslationFileBytes);
    rtl::RefuseLongerThan(text, kMostTranslationFileBytes, path.string());
  } catch (const rtl::Exception&) {
    throw EcxLocalizerError("Cannot read translation file \"" + path.string() + "\"");
  }
  LoadFromText(text, path.string());
  // Set only after LoadFromText succeeds, because LoadFromText clears file_name_; in the other
  // order FileName would always be empty.
  file_name_ = path.string();
}

bool TcxLocalizer::LoadFromFolder(const std::filesystem::path& folder, std::string_view file_name) {
  std::filesystem::path path = folder / file_name;
  std::error_code error;
  // Only an absent path returns false; a path that exists but is not a regular file goes on to
  // LoadFromFile, which raises "not found".
  if (!std::filesystem::exists(path, error)) return false;
  LoadFromFile(path);
  return true;
}

void TcxLocalizer::LoadFromText(std::string_view text, std::string_view source) {
  text = rtl::WithoutByteOrderMark(text);
  rtl::TStringList languages;
  std::vector<std::map<std::string, std::string, std::less<>>> texts;
  size_t number = 0;
  // Results build in locals, and no member changes until after the loop and the no-language check,
  // so any Malformed throw leaves the localizer untouched.
  for (const std::string& raw : rtl::SplitLines(text)) {
    ++number;
    std::string line = rtl::Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      // "[ Deutsch ]" gives the language Deutsch; "[]" passes this check but fails as an empty
      // name.
      if (line.back() != ']') Malformed(source, number, "section without ']'");
      std::string name = rtl::Trim(std::string_view(line).substr(1, line.size() - 2));
      if (name.empty()) Malformed(source, number, "empty language name");
      for (const std::string& known : languages.Items())
        if (rtl::AnsiSameText(known, name)) Malformed(source, number, "language given twice");
      languages.Add(name);
      texts.emplace_back();
      continue;
    }
    size_t equals = line.find('=');
    if (equals == std::string::npos) Malformed(source, number, "not a name=text entry");
    if (texts.empty()) Malformed(source, number, "entry before the first language");
    // A name repeated within one section overwrites the earlier entry, so the last line wins.
    std::string name = rtl::UpperCase(rtl::Trim(std::string_view(line).substr(0, equals)));
    if (name.empty()) Malformed(source, number, "empty resource name");
    std::string value = rtl::Trim(std::string_view(line).substr(equals + 1));
    // Only quotes around the whole value are stripped, so "\"  a  \"" keeps the blanks inside that
    // trimming would otherwise remove.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    texts.back()[name] = value;
  }
  // number then holds the count of lines read, so the error cites the last line.
  if (languages.Count() == 0) Malformed(source, number, "no language");
  std::string previous = Language();
  languages_ = std::move(languages);
  texts_ = std::move(texts);
  file_name_.clear();
  // Keep the selected language when the new file has it.
  language_index_ = 0;
  for (int i = 0; i < languages_.Count(); ++i)
    if (rtl::AnsiSameText(languages_[i], previous)) language_index_ = i;
}

void TcxLocalizer::SetLanguageIndex(int index) {
  if (languages_.Count() == 0) {
    language_index_ = -1;
    return;
  }
  if (index < 0) index = 0;
  if (index >= languages_.Count()) index = languages_.Count() - 1;
  language_index_ = index;
}

std::string TcxLocalizer::Language() const {
  return language_index_ < 0 ? std::string() : languages_[language_index_];
}

void TcxLocalizer::SetActive(bool active) {
  active_ = active;
  TcxLocalizer*& current = ActiveLocalizer();
  if (active)
    current = this;
  else if (current == this)
    current = nullptr;
}

std::string TcxLocalizer::Translate(std::string_view name) const {
  if (language_index_ >= 0) {
    // LoadFromText and SetLanguageIndex keep language_index_ within languages_, and texts_ holds
    // one map per language, so this index is in range.
    const auto& table = texts_[static_cast<size_t>(language_index_)];
    auto it = table.find(rtl::UpperCase(name));
    if (it != table.end()) return it->second;
  }
  // The fallback works per name, so a language missing one entry still shows the built-in text for
  // it.
  return cxGetBuiltInString(name);
}

}  // namespace grid
