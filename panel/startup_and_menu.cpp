#include <charconv>
#include <string_view>

#include "panel/check_panel.h"
#include "settings/settings_file.h"
#include "wordlist/cp1252.h"

namespace legewort {

namespace {

// Item 5 as an entry index: a whole number, blanks around it and leading zeros allowed ("02",
// " 2"); anything else, or a number outside 0 to 4, counts as one word.
int entryIndexFrom(std::string_view item) {
    const auto first = item.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return 0;
    }
    item = item.substr(first, item.find_last_not_of(" \t") - first + 1);
    int index = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
    if (error != std::errc() || end != item.data() + item.size() || index < 0 ||
        index >= kEntryCount) {
        return 0;
    }
    return index;
}

}  // namespace

bool CheckPanel::Form_Load() {
    // A missing or short settings file starts with the defaults for what it lacks.
    const SettingsLoad load = loadSettings(appDir_);
    ini_item_ = load.items;
    settingsWritable_ = !load.unreadable;
    bool saved = true;
    if (ini_item_[IniItems::kViewSize] == "-") {
        saved = mnu_normal_Click() && saved;
    }
    if (ini_item_[IniItems::kViewSize] == "+") {
        saved = mnu_gross_Click() && saved;
    }
    saved = mnu_wahl_Click(entryIndexFrom(ini_item_[IniItems::kEntryCount])) && saved;

    const std::string date = cp1252ToUtf8(ini_item_[IniItems::kDate]);
    const std::string count = cp1252ToUtf8(ini_item_[IniItems::kWordCount]);
    state_.title = cp1252ToUtf8(ini_item_[IniItems::kTitle]);
    state_.dataLine = "Stand der Daten: " + date + " mit " + count + " Wörtern";
    state_.dateText = date;
    state_.countText = count;
    state_.last_entry = 0;
    refreshing();
    for (int entry = kEntryCount - 1; entry >= 0; --entry) {
        window_.setTabPosition(entry, entry);
    }
    for (const WindowId window : {WindowId::check, WindowId::add, WindowId::del, WindowId::info}) {
        window_.centreWindow(window);
    }
    state_.resetButton.visible = false;
    refreshing();
    return saved;
}

bool CheckPanel::saveSettings() {
    if (!settingsWritable_) {
        return false;
    }
    // The window owns only the view size and the word count; the rest stays as the file holds it
    // now, so what another program wrote while the window was open survives.
    const SettingsUpdate update =
        updateSettings(DataLocation::besideProgram(appDir_), ini_item_, [this](IniItems& items) {
            items[IniItems::kViewSize] = ini_item_[IniItems::kViewSize];
            items[IniItems::kEntryCount] = ini_item_[IniItems::kEntryCount];
        });
    if (update.saved()) {
        ini_item_ = update.items;
    }
    return update.saved();
}

bool CheckPanel::mnu_end_Click() {
    state_.wordCountMarks[0] = true;
    const bool saved = mnu_wahl_Click(0);
    window_.endProgram();
    return saved;
}

bool CheckPanel::form_unload() {
    return mnu_end_Click();
}

bool CheckPanel::mnu_gross_Click() {
    return setViewSize(ViewSize::Enlarged);
}

bool CheckPanel::mnu_normal_Click() {
    return setViewSize(ViewSize::Normal);
}

bool CheckPanel::setViewSize(ViewSize view) {
    state_.viewSize = view;
    ini_item_[IniItems::kViewSize] = view == ViewSize::Enlarged ? "+" : "-";
    const bool saved = saveSettings();
    refreshing();
    return saved;
}

bool CheckPanel::mnu_wahl_Click(int index) {
    if (index < 0 || index >= kEntryCount) {
        return true;
    }
    for (int i = 0; i < kEntryCount; ++i) {
        state_.entries[static_cast<std::size_t>(i)].visible = false;
        state_.wordCountMarks[static_cast<std::size_t>(i)] = false;
    }
    state_.wordCountMarks[static_cast<std::size_t>(index)] = true;
    state_.last_entry = index;
    ini_item_[IniItems::kEntryCount] = std::to_string(index);
    const bool saved = saveSettings();
    refreshing();
    return saved;
}

void CheckPanel::mnu_add_Click() {
    window_.showDialog(WindowId::add);
}

void CheckPanel::mnu_del_Click() {
    window_.showDialog(WindowId::del);
}

void CheckPanel::mnu_info_Click() {
    window_.showDialog(WindowId::info);
}

}  // namespace legewort
