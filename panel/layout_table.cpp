#include "layout_table.h"

namespace legewort {

namespace {

struct CountValues {
    int label1Top;
    int symbolsTop;
    int label3Top;
    int label2Top;
    int command1Left;
    int windowHeight;
};

LayoutRow enlargedRow(const CountValues& v) {
    return LayoutRow{
        240,
        240,
        16,
        {960, 1920, 2880, 3840, 4800},
        32,
        810,
        5560,
        18,
        v.label1Top,
        1000,
        v.symbolsTop,
        v.label3Top,
        12,
        12,
        5000,
        2000,
        400,
        v.label2Top,
        12,
        960,
        v.command1Left,
        v.windowHeight,
        8040,
    };
}

LayoutRow normalRow(const CountValues& v) {
    return LayoutRow{
        120,
        240,
        8,
        {480, 960, 1440, 1920, 2400},
        14,
        405,
        2400,
        12,
        v.label1Top,
        840,
        v.symbolsTop,
        v.label3Top,
        8.25,
        8.25,
        3360,
        1455,
        285,
        v.label2Top,
        8.25,
        480,
        v.command1Left,
        v.windowHeight,
        5520,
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

const std::array<LayoutRow, kEntryCount> kNormal = {
    normalRow({1560, 1560, 2280, 2640, 3960, 3945}),
    normalRow({1560, 1560, 2280, 2640, 3960, 3945}),
    normalRow({2040, 2040, 2760, 3120, 3960, 4425}),
    normalRow({2520, 2520, 3240, 3600, 3960, 4905}),
    normalRow({3000, 3000, 3720, 4080, 3800, 5385}),
};

}  // namespace

const LayoutRow& layoutRow(ViewSize view, int k) {
    const auto index = static_cast<std::size_t>(k);
    return view == ViewSize::Enlarged ? kEnlarged.at(index) : kNormal.at(index);
}

std::vector<GeometryStep> viewSteps(const LayoutRow& row) {
    std::vector<GeometryStep> steps = {
        {Control::Label4, 0, Property::Top, double(row.label4Top)},
        {Control::Label4, 0, Property::Left, double(row.label4Left)},
        {Control::Label4, 0, Property::FontSize, row.label4FontSize},
    };
    for (int i = 0; i < kEntryCount; ++i) {
        steps.push_back({Control::Text1, i, Property::Top, double(row.entryTops[i])});
    }
    for (int i = 0; i < kEntryCount; ++i) {
        steps.push_back({Control::Text1, i, Property::FontSize, row.entryFontSize});
        steps.push_back({Control::Text1, i, Property::Height, double(row.entryHeight)});
        steps.push_back({Control::Text1, i, Property::Width, double(row.entryWidth)});
    }
    steps.push_back({Control::Label1, 0, Property::FontSize, row.label1FontSize});
    return steps;
}

std::vector<GeometryStep> wordCountSteps(const LayoutRow& row) {
    return {
        {Control::Label1, 0, Property::Top, double(row.label1Top)},
        {Control::Label1, 0, Property::Left, double(row.label1Left)},
        {Control::Picture1, 0, Property::Top, double(row.symbolsTop)},
        {Control::Picture2, 0, Property::Top, double(row.symbolsTop)},
        {Control::Label3, 0, Property::Top, double(row.label3Top)},
        {Control::Label3, 0, Property::FontSize, row.label3FontSize},
        {Control::neu, 0, Property::Top, double(row.neuTop())},
        {Control::neu, 0, Property::FontSize, row.neuFontSize},
        {Control::neu, 0, Property::Left, double(row.neuLeft)},
        {Control::neu, 0, Property::Width, double(row.neuWidth)},
        {Control::neu, 0, Property::Height, double(row.neuHeight)},
        {Control::Label2, 0, Property::Top, double(row.label2Top)},
        {Control::Label2, 0, Property::FontSize, row.label2FontSize},
        {Control::Command1, 0, Property::Top, double(row.command1Top)},
        {Control::Command1, 0, Property::Left, double(row.command1Left)},
        {Control::Form, 0, Property::Height, double(row.windowHeight)},
        {Control::Form, 0, Property::Width, double(row.windowWidth)},
    };
}

}  // namespace legewort
