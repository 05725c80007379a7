/*
 * Loads the settings at start-up, applies the stored view size and word count, and handles the
 * menu commands. Each command that changes the view size or word count updates ini_item_, saves
 * through saveSettings, then lays the window out again with applyLayout. A failed save still
 * changes the window; it shows only in the returned false. exit resets the word count to one
 * before asking the window to end the program.
 */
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
    // Example: "  3 " trims to "3" and gives 3. "3a", "-1", "7" or an all-blank item give 0.
    const auto first = item.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return 0;
    }
    // find_last_not_of cannot fail here, since a non-blank character exists at first.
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

bool CheckPanel::startUp() {
    // A missing or short settings file starts with the defaults for what it lacks.
    const SettingsLoad load = loadSettings(appDir_);
    ini_item_ = load.items;
    settingsWritable_ = !load.unreadable;
    bool saved = true;
    // Any value other than "-" or "+" leaves the view size as the state holds it. Putting && saved
    // after the call keeps a failed earlier save from skipping a later call.
    if (ini_item_[IniItems::kViewSize] == "-") {
        saved = normalView() && saved;
    }
    if (ini_item_[IniItems::kViewSize] == "+") {
        saved = enlargeView() && saved;
    }
    // entryIndexFrom always yields 0 to 4, so setWordCount gets a valid count and saves whenever
    // the file is writable.
    saved = setWordCount(entryIndexFrom(ini_item_[IniItems::kEntryCount]) + 1) && saved;

    // The date, count and title items are converted from CP-1252 to the UTF-8 the state holds.
    const std::string date = cp1252ToUtf8(ini_item_[IniItems::kDate]);
    const std::string count = cp1252ToUtf8(ini_item_[IniItems::kWordCount]);
    state_.title = cp1252ToUtf8(ini_item_[IniItems::kTitle]);
    state_.dataLine = "Stand der Daten: " + date + " mit " + count + " Wörtern";
    state_.dateText = date;
    state_.countText = count;
    // The applyLayout that follows sets last_entry again from the single word-count mark.
    state_.last_entry = 0;
    applyLayout();
    for (int entry = kEntryCount - 1; entry >= 0; --entry) {
        window_.setTabPosition(entry, entry);
    }
    for (const WindowId window : {WindowId::check, WindowId::add, WindowId::del, WindowId::info}) {
        window_.centreWindow(window);
    }
    // NEU stays hidden until checkWords shows it.
    state_.resetButton.visible = false;
    applyLayout();
    return saved;
}

bool CheckPanel::saveSettings() {
    // A settings file found unreadable at start-up is never written; the caller just gets false.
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
        // After a save, ini_item_ holds the merged items, so the other items follow what the file
        // now holds.
        ini_item_ = update.items;
    }
    return update.saved();
}

bool CheckPanel::exit() {
    state_.wordCountMarks[0] = true;
    // The next start therefore opens with one word.
    const bool saved = setWordCount(1);
    window_.endProgram();
    return saved;
}

bool CheckPanel::windowClosed() {
    return exit();
}

bool CheckPanel::enlargeView() {
    return setViewSize(ViewSize::Enlarged);
}

bool CheckPanel::normalView() {
    return setViewSize(ViewSize::Normal);
}

bool CheckPanel::setViewSize(ViewSize view) {
    state_.viewSize = view;
    // "+" for enlarged and "-" for normal are the two values startUp reads back.
    ini_item_[IniItems::kViewSize] = view == ViewSize::Enlarged ? "+" : "-";
    const bool saved = saveSettings();
    applyLayout();
    return saved;
}

bool CheckPanel::setWordCount(int count) {
    const int index = count - 1;
    // A count outside 1 to kEntryCount changes nothing and reports success, since nothing was to
    // be saved.
    if (index < 0 || index >= kEntryCount) {
        return true;
    }
    // All entries are hidden here; applyLayout then shows entries 0 to index from the one mark set
    // below.
    for (int i = 0; i < kEntryCount; ++i) {
        state_.entries[static_cast<std::size_t>(i)].visible = false;
        state_.wordCountMarks[static_cast<std::size_t>(i)] = false;
    }
    state_.wordCountMarks[static_cast<std::size_t>(index)] = true;
    state_.last_entry = index;
    // Stored as the index, the count minus one, which is the form entryIndexFrom reads back.
    ini_item_[IniItems::kEntryCount] = std::to_string(index);
    const bool saved = saveSettings();
    applyLayout();
    return saved;
}

void CheckPanel::openAddDialog() {
    window_.showDialog(WindowId::add);
}

void CheckPanel::openRemoveDialog() {
    window_.showDialog(WindowId::del);
}

void CheckPanel::openInfo() {
    window_.showDialog(WindowId::info);
}

}  // namespace legewort
