#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace legewort::cli {

// A one-line progress bar on a terminal, redrawn in place; silent when disabled.
class ProgressBar {
public:
    ProgressBar(std::ostream& out, std::string label, bool enabled)
        : out_(out), label_(std::move(label)), enabled_(enabled) {}
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;
    ~ProgressBar() { finish(); }

    void update(std::size_t done, std::size_t total);
    // Clears the line.
    void finish();

private:
    std::ostream& out_;
    std::string label_;
    bool enabled_;
    int shownPercent_ = -1;
};

}  // namespace legewort::cli
