#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/component.h"

// Grid styles as plain data: a repository owns styles and style sheets; a
// sheet names one style per part of a view (header, content, footer...).
namespace grid {

struct TcxStyleFont {
  std::string Name = "Tahoma";
  int Size = 8;
  bool Bold = false;
  bool Italic = false;
  bool operator==(const TcxStyleFont&) const = default;
};

class TcxStyle : public ui::TComponent {
  UI_COMPONENT(TcxStyle, ui::TComponent)

 public:
  using ui::TComponent::TComponent;
  uint32_t Color = 0xFFFFFF;      // background, 0xBBGGRR
  uint32_t TextColor = 0x000000;  // 0xBBGGRR
  TcxStyleFont Font;
  // Same colours and font.
  bool SameAs(const TcxStyle& other) const {
    return Color == other.Color && TextColor == other.TextColor && Font == other.Font;
  }
};

class TcxCustomStyleSheet : public ui::TComponent {
  UI_COMPONENT(TcxCustomStyleSheet, ui::TComponent)

 public:
  using ui::TComponent::TComponent;
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

  // The parts a sheet of this kind styles.
  virtual const std::vector<std::string>& Parts() const = 0;
  // Raises ui::EComponentError for a part the sheet does not have.
  void SetStyle(std::string_view part, TcxStyle* style);
  TcxStyle* Style(std::string_view part) const;
  // Same kind, caption and, part by part, styles that are the same (or both
  // unset).
  bool SameAs(const TcxCustomStyleSheet& other) const;

  bool SetTextProperty(std::string_view property, const std::string& value) override;
  bool GetTextProperty(std::string_view property, std::string& value) const override;

 protected:
  void Notification(ui::TComponent* component, ui::TOperation operation) override;

 private:
  std::string caption_;
  std::map<std::string, TcxStyle*, std::less<>> styles_;
};

// Parts: Background, Content, ContentEven, ContentOdd, FilterBox, Footer,
// Group, GroupByBox, Header, Inactive, IncSearch, Indicator, Preview,
// Selection.
class TcxGridTableViewStyleSheet : public TcxCustomStyleSheet {
  UI_COMPONENT(TcxGridTableViewStyleSheet, TcxCustomStyleSheet)

 public:
  using TcxCustomStyleSheet::TcxCustomStyleSheet;
  const std::vector<std::string>& Parts() const override;
};

// The table-view parts and BandBackground, BandHeader.
class TcxGridBandedTableViewStyleSheet : public TcxCustomStyleSheet {
  UI_COMPONENT(TcxGridBandedTableViewStyleSheet, TcxCustomStyleSheet)

 public:
  using TcxCustomStyleSheet::TcxCustomStyleSheet;
  const std::vector<std::string>& Parts() const override;
};

// Owns its styles and sheets (as components, in creation order).
class TcxStyleRepository : public ui::TComponent {
  UI_COMPONENT(TcxStyleRepository, ui::TComponent)

 public:
  using ui::TComponent::TComponent;
  TcxStyle* CreateStyle(std::string name = "");
  template <class Sheet>
  Sheet* CreateStyleSheet(std::string name = "") {
    auto* sheet = new Sheet(this);
    if (!name.empty()) sheet->SetName(std::move(name));
    return sheet;
  }
  std::vector<TcxStyle*> Styles() const;
  std::vector<TcxCustomStyleSheet*> StyleSheets() const;
  // By name (ignoring case), or null.
  TcxStyle* FindStyle(std::string_view name) const;
  TcxCustomStyleSheet* FindStyleSheet(std::string_view name) const;
};

}  // namespace grid
