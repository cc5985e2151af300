#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/string_list.h"
#include "ui/component.h"

// Texts of the grid components. Built in they are English; an active
// localizer replaces them with the texts of one language of a translation
// file.
namespace grid {

class EcxLocalizerError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  const char* ClassName() const override { return "EcxLocalizerError"; }
};

// A text of the grid components by resource name: the active localizer's
// text when it has one, else the built-in text ("" for an unknown name).
std::string cxGetResourceString(std::string_view name);
// The built-in text alone.
std::string cxGetBuiltInString(std::string_view name);

// The longest translation file read: the texts of every grid component in a
// few languages take some hundred kilobytes.
inline constexpr size_t kMostTranslationFileBytes = 4 << 20;

// Reads a translation file: an INI text in UTF-8 whose sections are the
// languages, in file order, and whose lines are `ResourceName=Text` (the text
// may be written in double quotes). Blank lines and lines starting with ';'
// are skipped. Anything else, an entry before the first section, an empty
// section or resource name, a language given twice or a file without any
// language is malformed and raises EcxLocalizerError.
class TcxLocalizer : public ui::TComponent {
  UI_COMPONENT(TcxLocalizer, ui::TComponent)

 public:
  explicit TcxLocalizer(ui::TComponent* owner = nullptr);
  ~TcxLocalizer() override;

  // Loads a file; on failure the previous contents stay. Raises
  // EcxLocalizerError for a missing, unreadable or malformed file; a file
  // longer than kMostTranslationFileBytes is unreadable, and no more of it
  // than one byte past that is read.
  void LoadFromFile(const std::filesystem::path& path);
  // Loads the file `file_name` of `folder`. False, and nothing changes, when
  // the folder has no such file; raises as LoadFromFile otherwise.
  bool LoadFromFolder(const std::filesystem::path& folder, std::string_view file_name);
  // Parses a translation text; `source` names it in error messages.
  void LoadFromText(std::string_view text, std::string_view source = "translation text");

  const std::string& FileName() const { return file_name_; }
  // Section names in file order.
  const rtl::TStringList& Languages() const { return languages_; }

  // Position in Languages(), counted from 0; -1 with no language loaded.
  // A position past the last language selects the last one, a negative one
  // the first.
  int LanguageIndex() const { return language_index_; }
  void SetLanguageIndex(int index);
  std::string Language() const;

  // While active (and loaded), cxGetResourceString answers from this
  // localizer's language; the last localizer activated wins.
  bool Active() const { return active_; }
  void SetActive(bool active);

  // The text of `name` in the selected language, or the built-in text when
  // the language has none.
  std::string Translate(std::string_view name) const;

 private:
  std::string file_name_;
  rtl::TStringList languages_;
  std::vector<std::map<std::string, std::string, std::less<>>> texts_;  // per language
  int language_index_ = -1;
  bool active_ = false;
};

}  // namespace grid
