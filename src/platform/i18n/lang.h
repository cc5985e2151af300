#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/string_list.h"
#include "ui/component.h"

// Translations: one dispatcher switches the interface language of every
// window whose translation component is linked to it. Languages are numbered
// from 1; language 1 is the one the windows are designed in, and the text of
// any entry that has none for another language.
namespace i18n {

constexpr int kPortuguese = 1;
constexpr int kSpanish = 2;
constexpr int kEnglish = 3;

class TsiLang;

class TsiLangDispatcher : public ui::TComponent {
  UI_COMPONENT(TsiLangDispatcher, ui::TComponent)

 public:
  // Languages "Portuguese", "Spanish", "English"; language 1 active.
  explicit TsiLangDispatcher(ui::TComponent* owner = nullptr);
  ~TsiLangDispatcher() override;

  const rtl::TStringList& LangNames() const { return lang_names_; }
  // Replaces the language list; an active language past its end switches to 1.
  void SetLangNames(const rtl::TStringList& names);
  int NumOfLanguages() const { return lang_names_.Count(); }

  int ActiveLanguage() const { return active_; }
  // Switches every linked translation component (in the order they were
  // linked), then fires OnChangeLanguage. A number outside 1..NumOfLanguages
  // is ignored; setting the active language again changes nothing.
  void SetActiveLanguage(int language);

  // Linked translation components, in linking order.
  const std::vector<TsiLang*>& Linked() const { return linked_; }

  std::function<void(TsiLangDispatcher* sender)> OnChangeLanguage;

 protected:
  void Notification(ui::TComponent* component, ui::TOperation operation) override;

 private:
  friend class TsiLang;
  void Link(TsiLang* lang);
  void Unlink(TsiLang* lang);
  void Switch(int language);

  rtl::TStringList lang_names_;
  int active_ = 1;
  std::vector<TsiLang*> linked_;
};

// The translations of one window (its owner): texts of component properties
// and a string table, each entry holding one text per language.
class TsiLang : public ui::TComponent {
  UI_COMPONENT(TsiLang, ui::TComponent)

 public:
  explicit TsiLang(ui::TComponent* owner = nullptr);
  ~TsiLang() override;

  // Linking takes over the dispatcher's active language and translates the
  // window at once; null unlinks. The link is dropped when either side is freed.
  void SetLangDispatcher(TsiLangDispatcher* dispatcher);
  TsiLangDispatcher* LangDispatcher() const { return dispatcher_; }

  int NumOfLanguages() const;
  int ActiveLanguage() const { return active_; }
  // Translates the window into `language` (1-based); outside 1..NumOfLanguages
  // it is ignored.
  void SetActiveLanguage(int language);

  // One property of one component of the window: `component` is the name of
  // a component owned by the window, or the window's own name. texts[0] is
  // language 1; a missing or empty text for a language keeps language 1's.
  void AddProperty(std::string component, std::string property, std::vector<std::string> texts);
  // One entry of the string table (IDS_0, IDS_1, ...).
  void AddString(std::string id, std::vector<std::string> texts);

  // The entry in the active language (language 1's text when it has none);
  // "" for an unknown id.
  std::string GetText(std::string_view id) const;
  std::string GetTextOrDefault(std::string_view id) const { return GetText(id); }
  // The entry's text for one language, with the same fall-back.
  std::string GetTextIn(std::string_view id, int language) const;

  // Writes every property text of the active language into the window's
  // components. Components that no longer exist or lack the property are
  // skipped.
  void Translate();

  std::function<void(TsiLang* sender)> OnChangeLanguage;

 protected:
  void Notification(ui::TComponent* component, ui::TOperation operation) override;

 private:
  friend class TsiLangDispatcher;
  struct PropertyText {
    std::string component;
    std::string property;
    std::vector<std::string> texts;
  };
  static const std::string& TextFor(const std::vector<std::string>& texts, int language);
  ui::TComponent* Target(std::string_view name) const;
  void ChangeLanguage(int language);

  TsiLangDispatcher* dispatcher_ = nullptr;
  int active_ = 1;
  std::vector<PropertyText> properties_;
  std::vector<std::pair<std::string, std::vector<std::string>>> strings_;
};

}  // namespace i18n
