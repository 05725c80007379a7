#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "panel/check_panel_state.h"
#include "panel/window_requests.h"
#include "settings/ini_items.h"
#include "wordlist/word_list.h"

namespace legewort {

// The checking logic of the main window. The window forwards every widget event to the operation
// of the same name, then carries state() over to its widgets; what only a window can do is asked
// of it through WindowRequests. The operations are grouped by topic in check_run.cpp,
// startup_and_menu.cpp, clipboard_feed.cpp and refreshing.cpp.
class CheckPanel {
public:
    CheckPanel(std::filesystem::path appDir, WindowRequests& window);

    const CheckPanelState& state() const { return state_; }
    const WordList& words() const { return words_; }

    // The window reports what the user typed into entry i.
    void setEntryText(int index, std::string text);
    // The focus an operation asked for since the last call, if any.
    std::optional<Focus> takeFocusRequest();

    // Check run and the operations that bring the panel back to input.
    void Command1_Click();            // check run
    void neu_Click();                 // reset
    void Picture1_Click();            // symbol click
    void Picture2_Click();            // symbol click
    void Text2_KeyDown(int keyCode);  // clear key: kDeleteKey or kEscapeKey (clear_keys.h)
    void Text1_KeyPress(int index);   // entry key, for every edit the user makes in entry i

    // Start-up and menu commands. Those that save the settings return false when saving failed;
    // the window shows no message of its own.
    bool Form_Load();
    bool mnu_end_Click();            // exit
    bool form_unload();              // closing the window: exit
    bool mnu_gross_Click();          // view size: enlarged
    bool mnu_normal_Click();         // view size: normal
    bool mnu_wahl_Click(int index);  // word count index + 1
    void mnu_add_Click();
    void mnu_del_Click();
    void mnu_info_Click();

    // Clipboard feed.
    void mnu_calc_Click();  // toggle feed
    void Timer1_Timer();    // timer tick
    // The mirror Text3 holds text (from the clipboard or typed); mirror changed runs if it differs.
    void setMirrorText(std::string text);
    void Text3_Change();  // mirror changed

    // Apply layout.
    void refreshing();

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
