#pragma once

#include <array>
#include <vector>

#include "panel/check_panel_state.h"
#include "panel/window_requests.h"

namespace legewort {

// The main window's layout for one view size and one word count (k = word count - 1).
// Positions and sizes in twips, font sizes in points.
struct LayoutRow {
    // Depends on the view size alone.
    int headlineTop;
    int headlineLeft;
    double headlineFontSize;
    std::array<int, kEntryCount> entryTops;
    double entryFontSize;
    int entryHeight;
    int entryWidth;
    double verdictFontSize;

    // Depends on the view size and the word count.
    int verdictTop;
    int verdictLeft;
    int symbolsTop;  // Picture1 and Picture2
    int sourceLineTop;
    double sourceLineFontSize;
    double resetFontSize;
    int resetLeft;
    int resetWidth;
    int resetHeight;
    int dataLineTop;
    double dataLineFontSize;
    int checkButtonTop;
    int checkButtonLeft;
    int windowHeight;
    int windowWidth;

    int resetTop() const { return sourceLineTop - 60; }
};

const LayoutRow& layoutRow(ViewSize view, int k);

// The view part of a row, in the order the window applies it: the headline's top, left and font
// size; the entry tops from entry 0 to 4; each entry's font size, height and width; the verdict's
// font size.
std::vector<GeometryStep> viewSteps(const LayoutRow& row);

// The word count part: the verdict's top and left, the symbols' tops, the source line's top and
// font size, NEU's top, font size, left, width and height, the data line's top and font size, the
// check button's top and left, and last the window's height and width.
std::vector<GeometryStep> wordCountSteps(const LayoutRow& row);

}  // namespace legewort
