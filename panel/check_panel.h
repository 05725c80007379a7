#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "panel/check_panel_state.h"
#include "panel/clear_keys.h"
#include "panel/window_requests.h"
#include "settings/ini_items.h"
#include "wordlist/word_list.h"

namespace legewort {

// The checking logic of the main window. The window forwards every widget event to the operation
// it stands for, then carries state() over to its widgets; what only a window can do is asked
// of it through WindowRequests. The operations are grouped by topic in check_run.cpp,
// startup_and_menu.cpp, clipboard_feed.cpp and apply_layout.cpp.
class CheckPanel {
public:
    CheckPanel(std::filesystem::path appDir, WindowRequests& window);

    const CheckPanelState& state() const { return state_; }
    const WordList& words() const { return words_; }

    // The window reports what the user typed into entry i.
    void setEntryText(int index, std::string text);
    // The focus an operation asked for since the last call, if any.
    std::optional<Focus> takeFocusRequest();

    // The check run and the operations that bring the panel back to input.
    void checkWords();
    void clearPanel();                 // NEU: words, verdict, symbols and NEU itself go
    void clearWords();                 // a click on a symbol: the words go, the verdict stays
    void pressClearKey(ClearKey key);  // in the unseen clear box: Delete or Escape clear
    void wordEdited(int index);        // every edit the user makes in entry i

    // Start-up and menu commands. Those that save the settings return false when saving failed;
    // the window shows no message of its own.
    bool startUp();
    bool exit();
    bool windowClosed();  // closing the window ends the program like exit
    bool enlargeView();
    bool normalView();
    bool setWordCount(int count);  // 1 to kEntryCount; any other count is ignored
    void openAddDialog();
    void openRemoveDialog();
    void openInfo();

    // The clipboard feed.
    void toggleFeed();
    void pollFeed();  // every timer tick and every clipboard change while the feed is on
    // The mirror Text3 holds text (from the clipboard or typed); mirrorChanged runs if it differs.
    void setMirrorText(std::string text);
    void mirrorChanged();

    void applyLayout();

private:
    void moveFocus(Focus focus);
    bool saveSettings();
    bool setViewSize(ViewSize view);
    void emptyEntries();

    std::filesystem::path appDir_;
    WindowRequests& window_;
    WordList words_;
    CheckPanelState state_;
    IniItems ini_item_ = IniItems::defaults();
    // A settings file that is there but cannot be read is never overwritten with defaults.
    bool settingsWritable_ = true;
};

}  // namespace legewort
