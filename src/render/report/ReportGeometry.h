#pragma once

namespace tarvin::render {

// Report geometry in PDF points on A4 portrait, measured from the page's
// bottom-left corner as PDF does; PagePoint turns a height into the
// painter's top-down coordinate.
inline constexpr double A4Width = 595.0;
inline constexpr double A4Height = 842.0;

inline constexpr double TableLeft = 50.0;
inline constexpr double TableRight = 545.0;
inline constexpr double TableBottom = 50.0;
// Page 1 keeps room for the title and the summary box above its table.
inline constexpr double FirstPageTableTop = 670.0;
inline constexpr double LaterPageTableTop = 800.0;

// Our table's rows: 10-point text on 14-point rows, 3 points of room
// between a cell's border and its text.
inline constexpr int TableFontSize = 10;
inline constexpr double TableRowHeight = 14.0;
inline constexpr double CellPadding = 3.0;
// A header caption wraps onto at most this many lines.
inline constexpr int HeaderMaxLines = 3;

// "Page x of y", centred below every page's content.
inline constexpr double FooterBaseline = 28.0;
inline constexpr int FooterFontSize = 9;

constexpr double PagePoint(double heightFromBottom) { return A4Height - heightFromBottom; }

}  // namespace tarvin::render
