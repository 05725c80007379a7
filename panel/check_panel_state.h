#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "panel/colour.h"

namespace legewort {

inline constexpr int kEntryCount = 5;

enum class ViewSize { Normal, Enlarged };

// A word's lookup result; the values are the ones the state has always stored.
enum class Allowed : std::int16_t { No = 0, Yes = -1 };

// Where the keyboard focus goes.
struct Focus {
    enum class Target { Entry, ResetButton };

    Target target = Target::Entry;
    int entry = 0;  // for Target::Entry

    static Focus toEntry(int index) { return {Target::Entry, index}; }
    static Focus toResetButton() { return {Target::ResetButton, 0}; }

    bool operator==(const Focus&) const = default;
};

// One word entry box `Text1(i)`. Texts here and below are UTF-8.
struct Entry {
    std::string text;
    bool visible = true;
    Colour colour = Colour::WindowText;

    bool operator==(const Entry&) const = default;
};

// The verdict line `Label1`.
struct Verdict {
    bool visible = true;
    std::string text = "ist erlaubt";
    Colour colour = Colour::ButtonFace;  // unseen until a check run colours it

    bool operator==(const Verdict&) const = default;
};

// The reset button `neu`.
struct ResetButton {
    bool visible = true;
    Colour background = Colour::LightGreen;

    bool operator==(const ResetButton&) const = default;
};

// The one record of the main window's state, kept apart from any widget; it starts with the
// window's design values.
struct CheckPanelState {
    std::array<Entry, kEntryCount> entries = [] {
        std::array<Entry, kEntryCount> designed{};
        designed[0].visible = false;
        return designed;
    }();
    int last_entry = 0;  // index of the last active entry: the word count minus one
    std::array<Allowed, kEntryCount> allowed_flag{};  // per entry, from the last check run

    ViewSize viewSize = ViewSize::Normal;  // check marks of mnu_normal and mnu_gross
    std::array<bool, kEntryCount> wordCountMarks{true, false, false, false, false};  // mnu_wahl

    bool allowedSymbolVisible = false;     // Picture1
    bool notAllowedSymbolVisible = false;  // Picture2
    Verdict verdict;
    ResetButton resetButton;

    bool feedOn = false;               // check mark of mnu_calc
    bool timerEnabled = true;          // Timer1
    std::string mirrorText = "Text3";  // Text3, the clipboard mirror

    std::string title = "Legewort-Check (wird durch ini ergänzt)";
    std::string dataLine = "Stand der Daten: wird durch ini ergänzt";  // Label2
    std::string dateText;                                              // datum_1
    std::string countText;                                             // AZW_1

    Focus focus;
    bool focusPending = false;  // set when an operation moves the focus; the window takes it

    bool operator==(const CheckPanelState&) const = default;
};

}  // namespace legewort
