/*
 * Switches the texts of windows between numbered languages, counted from 1. A dispatcher holds the
 * language names and the active number, plus a list of linked TsiLang components. Switching calls
 * ChangeLanguage on each linked component, then runs the dispatcher's own OnChangeLanguage. Each
 * TsiLang stores per-language texts for component properties and for string ids, and on a change
 * writes the property texts into its owner window and that window's components. Link, Unlink and
 * the destructors keep the pointers on both sides in step, so neither side keeps a pointer to the
 * other once it is freed.
 */
#include "i18n/lang.h"

#include <algorithm>

#include "rtl/text.h"

namespace i18n {

namespace {
const rtl::TStringList& DefaultLanguages() {
  // Used by a new dispatcher and by a TsiLang with no dispatcher, which therefore counts three
  // languages.
  static const rtl::TStringList names{"Portuguese", "Spanish", "English"};
  return names;
}
}  // namespace

// ---- TsiLangDispatcher ----

TsiLangDispatcher::TsiLangDispatcher(ui::TComponent* owner)
    : ui::TComponent(owner), lang_names_(DefaultLanguages()) {}

TsiLangDispatcher::~TsiLangDispatcher() {
  // Linked components forget the dispatcher (free notifications run in Free).
  for (TsiLang* lang : std::vector<TsiLang*>(linked_)) lang->dispatcher_ = nullptr;
  linked_.clear();
}

void TsiLangDispatcher::SetLangNames(const rtl::TStringList& names) {
  lang_names_.Assign(names);
  // Shrinking the list below the active number falls back to language 1 and retranslates every
  // linked component.
  if (active_ > NumOfLanguages()) Switch(1);
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
  // Choosing the active language again does nothing, so no handler runs.
  if (language < 1 || language > NumOfLanguages() || language == active_) return;
  Switch(language);
}

void TsiLangDispatcher::Switch(int language) {
  active_ = language;
  // Copy: a window may be freed by a handler while we walk.
  std::vector<ui::TWeakRef<TsiLang>> targets(linked_.begin(), linked_.end());
  // A TsiLang freed during the walk shows up as an empty weak reference and is skipped.
  for (auto& target : targets)
    if (TsiLang* lang = target.get()) lang->ChangeLanguage(language);
  if (OnChangeLanguage) OnChangeLanguage(this);
}

void TsiLangDispatcher::Link(TsiLang* lang) {
  // Linking the same component twice is ignored.
  if (std::find(linked_.begin(), linked_.end(), lang) != linked_.end()) return;
  linked_.push_back(lang);
  FreeNotification(lang);
}

void TsiLangDispatcher::Unlink(TsiLang* lang) {
  linked_.erase(std::remove(linked_.begin(), linked_.end(), lang), linked_.end());
  RemoveFreeNotification(lang);
}

void TsiLangDispatcher::Notification(ui::TComponent* component, ui::TOperation operation) {
  if (operation == ui::TOperation::opRemove) {
    auto it = std::find(linked_.begin(), linked_.end(), component);
    // Only the removal of a linked component matters here; everything else passes to the base.
    if (it != linked_.end()) linked_.erase(it);
  }
  ui::TComponent::Notification(component, operation);
}

// ---- TsiLang ----

TsiLang::TsiLang(ui::TComponent* owner) : ui::TComponent(owner) {}

TsiLang::~TsiLang() {
  if (dispatcher_) dispatcher_->Unlink(this);
  dispatcher_ = nullptr;
}

void TsiLang::SetLangDispatcher(TsiLangDispatcher* dispatcher) {
  if (dispatcher == dispatcher_) return;
  if (dispatcher_) dispatcher_->Unlink(this);
  dispatcher_ = dispatcher;
  if (!dispatcher_) return;
  dispatcher_->Link(this);
  active_ = 0;  // translate even when the language number is the same
  ChangeLanguage(dispatcher_->ActiveLanguage());
}

int TsiLang::NumOfLanguages() const {
  return dispatcher_ ? dispatcher_->NumOfLanguages() : DefaultLanguages().Count();
}

void TsiLang::SetActiveLanguage(int language) {
  if (language < 1 || language > NumOfLanguages()) return;
  ChangeLanguage(language);
}

void TsiLang::ChangeLanguage(int language) {
  // The same number skips Translate and the event; SetLangDispatcher resets active_ to 0 to force
  // them.
  if (language == active_) return;
  active_ = language;
  Translate();
  if (OnChangeLanguage) OnChangeLanguage(this);
}

void TsiLang::AddProperty(std::string component, std::string property,
                          std::vector<std::string> texts) {
  // Component and property match ignoring case; a match replaces the texts instead of adding a
  // second entry.
  for (PropertyText& entry : properties_)
    if (rtl::SameText(entry.component, component) && rtl::SameText(entry.property, property)) {
      entry.texts = std::move(texts);
      return;
    }
  properties_.push_back({std::move(component), std::move(property), std::move(texts)});
}

void TsiLang::AddString(std::string id, std::vector<std::string> texts) {
  for (auto& entry : strings_)
    if (rtl::SameText(entry.first, id)) {
      entry.second = std::move(texts);
      return;
    }
  strings_.emplace_back(std::move(id), std::move(texts));
}

const std::string& TsiLang::TextFor(const std::vector<std::string>& texts, int language) {
  static const std::string empty;
  // With texts {"A", "", "C"}, language 3 gives "C"; language 2 (empty) and language 4 (out of
  // range) both fall back to "A".
  size_t index = static_cast<size_t>(language - 1);
  if (language >= 1 && index < texts.size() && !texts[index].empty()) return texts[index];
  return texts.empty() ? empty : texts[0];
}

std::string TsiLang::GetTextIn(std::string_view id, int language) const {
  for (const auto& entry : strings_)
    if (rtl::SameText(entry.first, id)) return TextFor(entry.second, language);
  return "";
}

std::string TsiLang::GetText(std::string_view id) const { return GetTextIn(id, active_); }

ui::TComponent* TsiLang::Target(std::string_view name) const {
  ui::TComponent* window = Owner();
  if (!window) return nullptr;
  // The owner window is reached by its own name; any other name is looked up among the components
  // it owns.
  if (rtl::SameText(window->Name(), name)) return window;
  return window->FindComponent(name);
}

void TsiLang::Translate() {
  for (const PropertyText& entry : properties_)
    if (ui::TComponent* target = Target(entry.component))
      target->SetTextProperty(entry.property, TextFor(entry.texts, active_));
}

void TsiLang::Notification(ui::TComponent* component, ui::TOperation operation) {
  // Forgets a freed dispatcher so the destructor does not call Unlink on it.
  if (operation == ui::TOperation::opRemove && component == dispatcher_) dispatcher_ = nullptr;
  ui::TComponent::Notification(component, operation);
}

}  // namespace i18n
