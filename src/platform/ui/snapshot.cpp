/*
 * Builds the snapshot text recursively: Snapshot starts Add at depth 0 on the window, and Add
 * writes one control's line, then that control's own extra lines, then recurses into its windowed
 * children in tab order and its other children in the order the control list gives.
 */
#include "ui/snapshot.h"

#include "rtl/text.h"
#include "ui/form.h"

namespace ui {

namespace {

std::string Quote(const std::string& value) {
  // Line breaks are normalized to "\n" before escaping, so a CR LF pair shows as one "\n".
  return "\"" + rtl::ReplaceAll(rtl::NormalizeLineBreaks(value, "\n"), "\n", "\\n") + "\"";
}

// The control holding the focus of the window in front (the active one).
bool HasFocus(const TControl& control) {
  auto* win = dynamic_cast<const TWinControl*>(&control);
  // A control that is not windowed never counts as focused.
  if (!win || !win->Focused()) return false;
  const TCustomForm* form = win->ParentForm();
  // A control that still holds the focus of a form that is not active does not count.
  return form && form->Active();
}

void Add(const TControl& control, int depth, std::string& out) {
  // Two blanks per level of depth.
  const std::string indent(static_cast<size_t>(depth) * 2, ' ');
  out += indent + control.SnapshotKind() + " " + (control.Name().empty() ? "-" : control.Name()) +
         " " + Quote(control.SnapshotValue());
  if (control.SnapshotReadOnly()) out += " read-only";
  if (!control.Enabled()) out += " disabled";
  if (!control.Visible()) out += " hidden";
  if (HasFocus(control)) out += " focused";
  out += "\n";
  std::vector<std::string> lines;
  control.SnapshotLines(lines);
  // A control's extra lines are indented two blanks deeper than its own line.
  for (const auto& line : lines) out += indent + "  " + line + "\n";
  auto* win = dynamic_cast<const TWinControl*>(&control);
  if (!win) return;
  for (TWinControl* child : win->TabList()) Add(*child, depth + 1, out);
  for (TControl* child : win->ControlList())
    if (!child->IsWindowed()) Add(*child, depth + 1, out);
}

}  // namespace

std::string Snapshot(const TControl& window) {
  std::string out;
  Add(window, 0, out);
  return out;
}

}  // namespace ui
