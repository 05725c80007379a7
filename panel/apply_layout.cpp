#include "panel/check_panel.h"
#include "panel/layout_table.h"

namespace legewort {

void CheckPanel::applyLayout() {
    auto& s = state_;
    std::vector<GeometryStep> steps = viewSteps(layoutRow(s.viewSize, 0));
    // The marks are tested one by one from five words down: with several set, each row is
    // applied in turn and the smallest wins; with none set the window keeps its size.
    for (int k = kEntryCount - 1; k >= 0; --k) {
        if (!s.wordCountMarks[static_cast<std::size_t>(k)]) {
            continue;
        }
        s.last_entry = k;
        for (int i = kEntryCount - 1; i >= 0; --i) {
            s.entries[static_cast<std::size_t>(i)].visible = i <= k;
        }
        const auto rowSteps = wordCountSteps(layoutRow(s.viewSize, k));
        steps.insert(steps.end(), rowSteps.begin(), rowSteps.end());
    }
    window_.applyGeometry(steps);
    moveFocus(Focus::toEntry(0));
}

}  // namespace legewort
