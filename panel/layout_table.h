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
    int label4Top;
    int label4Left;
    double label4FontSize;
    std::array<int, kEntryCount> entryTops;
    double entryFontSize;
    int entryHeight;
    int entryWidth;
    double label1FontSize;

    // Depends on the view size and the word count.
    int label1Top;
    int label1Left;
    int symbolsTop;  // Picture1 and Picture2
    int label3Top;
    double label3FontSize;
    double neuFontSize;
    int neuLeft;
    int neuWidth;
    int neuHeight;
    int label2Top;
    double label2FontSize;
    int command1Top;
    int command1Left;
    int windowHeight;
    int windowWidth;

    int neuTop() const { return label3Top - 60; }
};

const LayoutRow& layoutRow(ViewSize view, int k);

// The view part of a row, in the order the window applies it: Label4 top, left and font size;
// the entry tops from entry 0 to 4; each entry's font size, height and width; Label1's font size.
std::vector<GeometryStep> viewSteps(const LayoutRow& row);

// The word count part: Label1 top and left, the symbols' tops, Label3 top and font size, neu's
// top, font size, left, width and height, Label2 top and font size, Command1 top and left, and
// last the window's height and width.
std::vector<GeometryStep> wordCountSteps(const LayoutRow& row);

}  // namespace legewort
