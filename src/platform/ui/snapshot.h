#pragma once

#include <string>

#include "ui/control.h"

// The text snapshot of a window: one line per control, children indented by
// two blanks under their parent, windowed children in tab order followed by
// the other controls in creation order:
//   <Kind> <Name> "<caption or value>"[ read-only][ disabled][ hidden][ focused]
// Kind is the class name without its leading 'T' (SnapshotKind); a control
// without a name shows "-"; line breaks in a value show as "\n"; "focused"
// marks the control holding the focus of the active window. Controls add
// lines of their own below their line (a grid's visible rows, the focused
// one marked "> ").
namespace ui {

std::string Snapshot(const TControl& window);

}  // namespace ui
