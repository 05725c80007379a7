/*
 * Keeps the panel's shared helpers: storing typed entry text, handing each focus request to the
 * window once, and emptying every entry.
 */
#include "check_panel.h"

namespace legewort {

CheckPanel::CheckPanel(std::filesystem::path appDir, WindowRequests& window)
    : appDir_(std::move(appDir)), window_(window), words_(appDir_) {}

void CheckPanel::setEntryText(int index, std::string text) {
    // .at throws std::out_of_range for an index outside 0 to 4.
    state_.entries.at(static_cast<std::size_t>(index)).text = std::move(text);
}

std::optional<Focus> CheckPanel::takeFocusRequest() {
    if (!state_.focusPending) {
        return std::nullopt;
    }
    // The flag is cleared first, so a second call without a new moveFocus yields nothing.
    state_.focusPending = false;
    return state_.focus;
}

void CheckPanel::moveFocus(Focus focus) {
    state_.focus = focus;
    state_.focusPending = true;
}

void CheckPanel::emptyEntries() {
    for (auto& entry : state_.entries) {
        entry.text.clear();
    }
}

}  // namespace legewort
