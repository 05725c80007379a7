#pragma once

#include <gtest/gtest.h>

#include <string>

#include "panel/check_panel.h"
#include "tests/support/fake_window.h"
#include "tests/support/temp_dir.h"

namespace legewort::test {

// A Data folder holding HAUS, BAUM and MAUS (and the settings the test writes), a fake window
// and the checking logic on them.
class PanelTest : public testing::Test {
protected:
    PanelTest() {
        writeFile(dir_ / "Data" / "U.txt", "HAUS\r\nUNHF\r\n");  // HAUS
        writeFile(dir_ / "Data" / "O.txt", "ONHZ\r\n");          // BAUM
        writeFile(dir_ / "Data" / "Z.txt", "ZNHF\r\n");          // MAUS
    }

    void writeSettings(const std::string& bytes) {
        writeFile(dir_ / "Data" / "legewort.ini", bytes);
    }
    std::string settingsBytes() const { return readFile(dir_ / "Data" / "legewort.ini"); }

    // Types the words into the active entries, as the window reports them.
    void type(std::initializer_list<std::string> words) {
        int i = 0;
        for (const auto& word : words) {
            panel_.setEntryText(i++, word);
        }
    }

    const CheckPanelState& state() const { return panel_.state(); }

    TempDir dir_;
    FakeWindow window_;
    CheckPanel panel_{dir_.path(), window_};
};

// Settings file bytes: each item quoted on a CR LF line; 21 items, unnamed ones empty.
inline std::string settingsFile(std::initializer_list<std::string> items) {
    std::string bytes;
    int count = 0;
    for (const auto& item : items) {
        bytes += "\"" + item + "\"\r\n";
        ++count;
    }
    for (; count < 21; ++count) {
        bytes += "\"\"\r\n";
    }
    return bytes;
}

}  // namespace legewort::test
