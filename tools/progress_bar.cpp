/*
 * Draws a 30-cell bar with the percentage on one line, redrawing only when the whole percent
 * changes, and blanks that line on finish.
 */
#include "progress_bar.h"

namespace legewort::cli {

void ProgressBar::update(std::size_t done, std::size_t total) {
    if (!enabled_ || total == 0) {
        return;
    }
    // Integer percent: 512 of 1024 gives 50 %, with 15 of the 30 cells filled. A zero total is
    // ignored above, which avoids dividing by zero.
    const int percent = static_cast<int>(done * 100 / total);
    if (percent == shownPercent_) {
        return;
    }
    shownPercent_ = percent;
    constexpr int kWidth = 30;
    const int filled = percent * kWidth / 100;
    out_ << '\r' << label_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << percent << " %"
         << std::flush;
}

void ProgressBar::finish() {
    if (enabled_ && shownPercent_ >= 0) {
        // The label plus 40 blanks covers the widest bar, which is at most 39 characters after the
        // label. Resetting to -1 makes a later update redraw and a second finish do nothing.
        out_ << '\r' << std::string(label_.size() + 40, ' ') << '\r' << std::flush;
        shownPercent_ = -1;
    }
}

}  // namespace legewort::cli
