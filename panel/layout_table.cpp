/*
 * Holds the main window's fixed layout values for both view sizes and every word count, and turns
 * one row into the ordered property steps the window applies. Each table row is built from the six
 * values that change with the word count; the view's own constants fill the rest. layoutRow picks
 * the row. viewSteps yields the steps that follow the view size alone, and wordCountSteps those
 * that also follow the word count, ending with the window's size.
 */
#include "layout_table.h"

namespace legewort {

namespace {

// The six per-count values, in the order each table row lists them: verdict, symbols, source line
// and data line tops, then check button left and window height.
struct CountValues {
    int verdictTop;
    int symbolsTop;
    int sourceLineTop;
    int dataLineTop;
    int checkButtonLeft;
    int windowHeight;
};

// Entry tops here are 960 twips apart. Each extra word therefore moves the verdict, symbols,
// source and data lines down by 960 and grows the window by 960, e.g. 4290 for one word, 5250 for
// two.
LayoutRow enlargedRow(const CountValues& v) {
    return LayoutRow{
        .headlineTop = 240,
        .headlineLeft = 240,
        .headlineFontSize = 16,
        .entryTops = {960, 1920, 2880, 3840, 4800},
        .entryFontSize = 32,
        .entryHeight = 810,
        .entryWidth = 5560,
        .verdictFontSize = 18,
        .verdictTop = v.verdictTop,
        .verdictLeft = 1000,
        .symbolsTop = v.symbolsTop,
        .sourceLineTop = v.sourceLineTop,
        .sourceLineFontSize = 12,
        .resetFontSize = 12,
        .resetLeft = 5000,
        .resetWidth = 2000,
        .resetHeight = 400,
        .dataLineTop = v.dataLineTop,
        .dataLineFontSize = 12,
        .checkButtonTop = 960,
        .checkButtonLeft = v.checkButtonLeft,
        .windowHeight = v.windowHeight,
        .windowWidth = 8040,
    };
}

// Entry tops here are 480 twips apart. From two words on, each extra word adds 480 to the lower
// tops and to the window height: 3945, 4425, 4905, 5385.
LayoutRow normalRow(const CountValues& v) {
    return LayoutRow{
        .headlineTop = 120,
        .headlineLeft = 240,
        .headlineFontSize = 8,
        .entryTops = {480, 960, 1440, 1920, 2400},
        .entryFontSize = 14,
        .entryHeight = 405,
        .entryWidth = 2400,
        .verdictFontSize = 12,
        .verdictTop = v.verdictTop,
        .verdictLeft = 840,
        .symbolsTop = v.symbolsTop,
        .sourceLineTop = v.sourceLineTop,
        .sourceLineFontSize = 8.25,
        .resetFontSize = 8.25,
        .resetLeft = 3360,
        .resetWidth = 1455,
        .resetHeight = 285,
        .dataLineTop = v.dataLineTop,
        .dataLineFontSize = 8.25,
        .checkButtonTop = 480,
        .checkButtonLeft = v.checkButtonLeft,
        .windowHeight = v.windowHeight,
        .windowWidth = 5520,
    };
}

// Indexed by k. In the normal view one word uses the row of two words.
const std::array<LayoutRow, kEntryCount> kEnlarged = {
    enlargedRow({1960, 1960, 2560, 2960, 6100, 4290}),
    enlargedRow({2920, 2920, 3520, 3920, 6100, 5250}),
    enlargedRow({3880, 3880, 4480, 4880, 6100, 6210}),
    enlargedRow({4840, 4840, 5440, 5840, 6100, 7170}),
    enlargedRow({5800, 5800, 6400, 6800, 6100, 8130}),
};

// Example: row 2, three words, puts the verdict and symbols at 2040, the data line at 3120 and
// makes the window 4425 high.
const std::array<LayoutRow, kEntryCount> kNormal = {
    normalRow({1560, 1560, 2280, 2640, 3960, 3945}),
    normalRow({1560, 1560, 2280, 2640, 3960, 3945}),
    normalRow({2040, 2040, 2760, 3120, 3960, 4425}),
    normalRow({2520, 2520, 3240, 3600, 3960, 4905}),
    normalRow({3000, 3000, 3720, 4080, 3800, 5385}),
};

}  // namespace

// k is the word count minus one. .at throws std::out_of_range for k outside 0 to 4. The returned
// reference points into a namespace-scope table, so it stays valid.
const LayoutRow& layoutRow(ViewSize view, int k) {
    const auto index = static_cast<std::size_t>(k);
    return view == ViewSize::Enlarged ? kEnlarged.at(index) : kNormal.at(index);
}

std::vector<GeometryStep> viewSteps(const LayoutRow& row) {
    // Positions and sizes are converted from int to double; font sizes are already double and pass
    // through unchanged.
    std::vector<GeometryStep> steps = {
        {Control::Headline, 0, Property::Top, double(row.headlineTop)},
        {Control::Headline, 0, Property::Left, double(row.headlineLeft)},
        {Control::Headline, 0, Property::FontSize, row.headlineFontSize},
    };
    // All five tops are set whether an entry is visible or not, so each entry already has its
    // place when a word count shows it.
    for (int i = 0; i < kEntryCount; ++i) {
        steps.push_back({Control::WordEntry, i, Property::Top, double(row.entryTops[i])});
    }
    // A loop apart from the tops, so every entry's top comes before any entry's size step.
    for (int i = 0; i < kEntryCount; ++i) {
        steps.push_back({Control::WordEntry, i, Property::FontSize, row.entryFontSize});
        steps.push_back({Control::WordEntry, i, Property::Height, double(row.entryHeight)});
        steps.push_back({Control::WordEntry, i, Property::Width, double(row.entryWidth)});
    }
    steps.push_back({Control::Verdict, 0, Property::FontSize, row.verdictFontSize});
    return steps;
}

// NEU's top is not stored in the row but derived by resetTop as sourceLineTop minus 60. For
// example, 2280 - 60 = 2220 in the normal one- and two-word rows, and 2560 - 60 = 2500 in the
// enlarged one-word row.
std::vector<GeometryStep> wordCountSteps(const LayoutRow& row) {
    return {
        {Control::Verdict, 0, Property::Top, double(row.verdictTop)},
        {Control::Verdict, 0, Property::Left, double(row.verdictLeft)},
        {Control::AllowedSymbol, 0, Property::Top, double(row.symbolsTop)},
        {Control::NotAllowedSymbol, 0, Property::Top, double(row.symbolsTop)},
        {Control::SourceLine, 0, Property::Top, double(row.sourceLineTop)},
        {Control::SourceLine, 0, Property::FontSize, row.sourceLineFontSize},
        {Control::ResetButton, 0, Property::Top, double(row.resetTop())},
        {Control::ResetButton, 0, Property::FontSize, row.resetFontSize},
        {Control::ResetButton, 0, Property::Left, double(row.resetLeft)},
        {Control::ResetButton, 0, Property::Width, double(row.resetWidth)},
        {Control::ResetButton, 0, Property::Height, double(row.resetHeight)},
        {Control::DataLine, 0, Property::Top, double(row.dataLineTop)},
        {Control::DataLine, 0, Property::FontSize, row.dataLineFontSize},
        {Control::CheckButton, 0, Property::Top, double(row.checkButtonTop)},
        {Control::CheckButton, 0, Property::Left, double(row.checkButtonLeft)},
        {Control::Window, 0, Property::Height, double(row.windowHeight)},
        {Control::Window, 0, Property::Width, double(row.windowWidth)},
    };
}

}  // namespace legewort
