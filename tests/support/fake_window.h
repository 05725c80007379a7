#pragma once

#include <string>
#include <utility>
#include <vector>

#include "panel/window_requests.h"

namespace legewort::test {

// Records every request the checking logic makes of the window.
class FakeWindow : public WindowRequests {
public:
    void applyGeometry(const std::vector<GeometryStep>& steps) override {
        geometry.push_back(steps);
    }
    void setTabPosition(int entry, int position) override {
        tabPositions.emplace_back(entry, position);
    }
    void centreWindow(WindowId window) override { centred.push_back(window); }
    void showDialog(WindowId dialog) override { shown.push_back(dialog); }
    void endProgram() override { ++ended; }
    // Returns whatever the test put in clipboard and counts each read.
    std::string clipboardText() override {
        ++clipboardReads;
        return clipboard;
    }

    std::vector<std::vector<GeometryStep>> geometry;
    std::vector<std::pair<int, int>> tabPositions;
    std::vector<WindowId> centred;
    std::vector<WindowId> shown;
    int ended = 0;
    std::string clipboard;
    int clipboardReads = 0;
};

}  // namespace legewort::test
