/*
 * Checks the panel's layout against a hand-written copy of its numbers. For each view size and
 * word count index k, the last batch of geometry steps the window records must be the view part
 * followed by the row part built from kTable. expectedViewPart covers the headline, the five word
 * entries and the verdict font; expectedRow covers the rest. Because the two halves are joined in
 * that order and compared as one vector, a change in the order of the steps fails here just as a
 * changed number does. A second test shows that, with no word count marked, changing the view
 * applies only the view part.
 */
#include <gtest/gtest.h>

#include "panel/layout_table.h"
#include "tests/support/panel_fixture.h"

namespace legewort {
namespace {

using test::PanelTest;

// The layout's numbers, written out once more by hand: per view size and word count index k.
struct Expected {
    ViewSize view;
    int k;
    int verdictTop, symbolsTop, sourceLineTop, dataLineTop, checkButtonLeft, windowHeight;
};

// Rows run enlarged first, then normal, each from k = 4 down to 0. Enlarged verdictTop is 1960 +
// 960 * k (k = 4 gives 5800), sourceLineTop is 600 more, dataLineTop 400 more again, and
// windowHeight is verdictTop + 2330. In the normal view the step is 480, the k = 0 row repeats the
// k = 1 row, and only k = 4 moves the check button left to 3800.
constexpr Expected kTable[] = {
    {ViewSize::Enlarged, 4, 5800, 5800, 6400, 6800, 6100, 8130},
    {ViewSize::Enlarged, 3, 4840, 4840, 5440, 5840, 6100, 7170},
    {ViewSize::Enlarged, 2, 3880, 3880, 4480, 4880, 6100, 6210},
    {ViewSize::Enlarged, 1, 2920, 2920, 3520, 3920, 6100, 5250},
    {ViewSize::Enlarged, 0, 1960, 1960, 2560, 2960, 6100, 4290},
    {ViewSize::Normal, 4, 3000, 3000, 3720, 4080, 3800, 5385},
    {ViewSize::Normal, 3, 2520, 2520, 3240, 3600, 3960, 4905},
    {ViewSize::Normal, 2, 2040, 2040, 2760, 3120, 3960, 4425},
    {ViewSize::Normal, 1, 1560, 1560, 2280, 2640, 3960, 3945},
    {ViewSize::Normal, 0, 1560, 1560, 2280, 2640, 3960, 3945},
};

std::vector<GeometryStep> expectedViewPart(ViewSize view) {
    const bool big = view == ViewSize::Enlarged;
    std::vector<GeometryStep> steps = {
        {Control::Headline, 0, Property::Top, big ? 240.0 : 120.0},
        {Control::Headline, 0, Property::Left, 240},
        {Control::Headline, 0, Property::FontSize, big ? 16.0 : 8.0},
    };
    for (int i = 0; i < 5; ++i) {
        // Entry i sits (i + 1) rows down, so in the enlarged view entry 0 is at 960 and entry 4 at
        // 4800; all five entries get their steps whatever k is.
        steps.push_back({Control::WordEntry, i, Property::Top, (big ? 960.0 : 480.0) * (i + 1)});
    }
    for (int i = 0; i < 5; ++i) {
        steps.push_back({Control::WordEntry, i, Property::FontSize, big ? 32.0 : 14.0});
        steps.push_back({Control::WordEntry, i, Property::Height, big ? 810.0 : 405.0});
        steps.push_back({Control::WordEntry, i, Property::Width, big ? 5560.0 : 2400.0});
    }
    steps.push_back({Control::Verdict, 0, Property::FontSize, big ? 18.0 : 12.0});
    return steps;
}

std::vector<GeometryStep> expectedRow(const Expected& e) {
    const bool big = e.view == ViewSize::Enlarged;
    // One font size shared by the source line, the reset button and the data line.
    const double small = big ? 12 : 8.25;
    return {
        {Control::Verdict, 0, Property::Top, double(e.verdictTop)},
        {Control::Verdict, 0, Property::Left, big ? 1000.0 : 840.0},
        {Control::AllowedSymbol, 0, Property::Top, double(e.symbolsTop)},
        {Control::NotAllowedSymbol, 0, Property::Top, double(e.symbolsTop)},
        {Control::SourceLine, 0, Property::Top, double(e.sourceLineTop)},
        {Control::SourceLine, 0, Property::FontSize, small},
        {Control::ResetButton, 0, Property::Top, double(e.sourceLineTop - 60)},
        {Control::ResetButton, 0, Property::FontSize, small},
        {Control::ResetButton, 0, Property::Left, big ? 5000.0 : 3360.0},
        {Control::ResetButton, 0, Property::Width, big ? 2000.0 : 1455.0},
        {Control::ResetButton, 0, Property::Height, big ? 400.0 : 285.0},
        {Control::DataLine, 0, Property::Top, double(e.dataLineTop)},
        {Control::DataLine, 0, Property::FontSize, small},
        {Control::CheckButton, 0, Property::Top, big ? 960.0 : 480.0},
        {Control::CheckButton, 0, Property::Left, double(e.checkButtonLeft)},
        {Control::Window, 0, Property::Height, double(e.windowHeight)},
        {Control::Window, 0, Property::Width, big ? 8040.0 : 5520.0},
    };
}

TEST_F(PanelTest, EveryRowOfTheLayoutTableIsAppliedInOrder) {
    for (const Expected& e : kTable) {
        SCOPED_TRACE(std::string(e.view == ViewSize::Enlarged ? "enlarged" : "normal") +
                     ", k = " + std::to_string(e.k));
        if (e.view == ViewSize::Enlarged) {
            panel_.enlargeView();
        } else {
            panel_.normalView();
        }
        // setWordCount takes the count, one more than the index k, so k = 0 means a single entry.
        panel_.setWordCount(e.k + 1);
        std::vector<GeometryStep> expected = expectedViewPart(e.view);
        const auto row = expectedRow(e);
        expected.insert(expected.end(), row.begin(), row.end());
        // Only the batch recorded last, after setWordCount, is compared, so it must hold the view
        // part and the row part in that order.
        EXPECT_EQ(window_.geometry.back(), expected);
        for (int i = 0; i < 5; ++i) {
            // Entries 0 to k are visible and the rest hidden.
            EXPECT_EQ(state().entries[static_cast<std::size_t>(i)].visible, i <= e.k)
                << "entry " << i;
        }
        EXPECT_EQ(state().last_entry, e.k);
        EXPECT_EQ(panel_.takeFocusRequest(), Focus::toEntry(0));
    }
}

TEST_F(PanelTest, WithoutAMarkOnlyTheViewPartIsApplied) {
    panel_.startUp();
    // A count of 4 leaves last_entry at 3, which the final check shows survives the cleared marks.
    panel_.setWordCount(4);
    window_.clipboard = "x";
    panel_.toggleFeed();
    panel_.pollFeed();  // a failed parse clears every mark
    // With every mark cleared, enlargeView applies the view part and no row from kTable.
    panel_.enlargeView();
    EXPECT_EQ(window_.geometry.back(), expectedViewPart(ViewSize::Enlarged));
    EXPECT_EQ(state().last_entry, 3);
}

}  // namespace
}  // namespace legewort
