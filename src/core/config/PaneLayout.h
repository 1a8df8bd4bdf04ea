#pragma once

namespace tarvin {

struct PaneRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Where a properties pane of the given client size puts its children: the
// grid below the button row, its description area, and the Read, Write and
// Sync Time buttons.
struct PaneLayout {
  PaneRect grid;
  int helpHeight = 0;
  PaneRect read;
  PaneRect write;
  PaneRect syncTime;
};

PaneLayout LayOutPane(int width, int height);

}  // namespace tarvin
