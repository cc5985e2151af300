#include "ui/snapshot.h"

#include "rtl/text.h"

namespace ui {

namespace {

std::string Quote(const std::string& value) {
  return "\"" + rtl::ReplaceAll(rtl::NormalizeLineBreaks(value, "\n"), "\n", "\\n") + "\"";
}

void Add(const TControl& control, int depth, std::string& out) {
  const std::string indent(static_cast<size_t>(depth) * 2, ' ');
  out += indent + control.SnapshotKind() + " " + (control.Name().empty() ? "-" : control.Name()) +
         " " + Quote(control.SnapshotValue());
  if (!control.Enabled()) out += " disabled";
  if (!control.Visible()) out += " hidden";
  out += "\n";
  std::vector<std::string> lines;
  control.SnapshotLines(lines);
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
