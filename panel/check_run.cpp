/*
 * Runs the word check over the active entries, and the operations that bring the panel back to
 * input. checkWords normalises and looks up entries 0 to last_entry. It then sets the symbols, the
 * verdict, the entry colours and NEU's background, and moves the focus to NEU. The clear
 * operations empty the entries and hide parts of that result to different degrees. wordEdited only
 * hides the result and keeps the texts.
 */
#include "panel/check_panel.h"
#include "panel/clear_keys.h"
#include "panel/typed_words.h"
#include "panel/verdict_texts.h"
#include "wordlist/utf8.h"
#include "wordlist/word_rule.h"

namespace legewort {

void CheckPanel::checkWords() {
    auto& s = state_;
    // One look at the Data folder for all the words: an import swapping the list meanwhile
    // gives a verdict on the old list or on the new one, never on a mix.
    const auto folder = words_.folder();
    // The i < kEntryCount bound keeps the loop inside the five-entry arrays whatever last_entry
    // holds.
    for (int i = 0; i <= s.last_entry && i < kEntryCount; ++i) {
        Entry& entry = s.entries[static_cast<std::size_t>(i)];
        entry.text = normaliseTypedWord(entry.text);
        const std::string word = entry.text;
        const std::size_t length = utf8Length(word);
        // An empty entry, or one longer than kCheckMaxLetters, stops the whole run here. Later
        // entries get no lookup, so their flags keep what an earlier run left. The focus stays as
        // set for the stopped entry, if it was visible.
        if (length == 0 || length > kCheckMaxLetters) {
            // The earlier entries keep their upper-case text and flags; no verdict for them.
            s.notAllowedSymbolVisible = true;
            s.verdict = {true, word + std::string(kTooLongSuffix), Colour::Red};
            s.resetButton.background = Colour::LightRed;
            // Only the entry that stopped the run is emptied; spokenVerdict counts on this to find
            // it.
            entry.text.clear();
            return;
        }
        s.allowed_flag[static_cast<std::size_t>(i)] =
            lookupTypedWord(words_, folder, word) ? Allowed::Yes : Allowed::No;
        // Each word moves the focus to the next visible entry; a finished run overrides this with
        // the focus on NEU below.
        if (i + 1 < kEntryCount && s.entries[static_cast<std::size_t>(i) + 1].visible) {
            moveFocus(Focus::toEntry(i + 1));
        }
    }
    // One word: the verdict names it, and the entry is emptied. Several words: each entry keeps
    // its text and turns green or red under one summary verdict.
    if (s.last_entry == 0) {
        const bool found = s.allowed_flag[0] == Allowed::Yes;
        Entry& entry = s.entries[0];
        (found ? s.allowedSymbolVisible : s.notAllowedSymbolVisible) = true;
        s.verdict = {true, oneWordVerdict(entry.text, found), found ? Colour::Green : Colour::Red};
        entry.text.clear();
        s.resetButton = {true, found ? Colour::LightGreen : Colour::LightRed};
    } else {
        bool all = true;
        for (int i = 0; i <= s.last_entry && i < kEntryCount; ++i) {
            const auto flag = s.allowed_flag[static_cast<std::size_t>(i)];
            // Any flag other than No counts as allowed, so all stays true only when no checked
            // entry is No.
            all = all && flag != Allowed::No;
            s.entries[static_cast<std::size_t>(i)].colour =
                flag == Allowed::Yes ? Colour::Green : Colour::Red;
        }
        if (all) {
            s.allowedSymbolVisible = true;
            s.verdict = {true, std::string(kAllAllowed), Colour::Green};
            s.resetButton.background = Colour::LightGreen;
        } else {
            s.notAllowedSymbolVisible = true;
            s.verdict = {true, std::string(kSomeNotAllowed), Colour::Red};
            s.resetButton.background = Colour::LightRed;
        }
    }
    // Shown again here because clearPanel hides NEU.
    s.resetButton.visible = true;
    moveFocus(Focus::toResetButton());
}

// Unlike pressClearKey, this also hides NEU; neither resets the entry colours or the flags.
void CheckPanel::clearPanel() {
    emptyEntries();
    state_.verdict.visible = false;
    state_.allowedSymbolVisible = false;
    state_.notAllowedSymbolVisible = false;
    state_.resetButton.visible = false;
    moveFocus(Focus::toEntry(0));
}

void CheckPanel::clearWords() {
    emptyEntries();
    moveFocus(Focus::toEntry(0));
}

void CheckPanel::pressClearKey(ClearKey key) {
    // Keys mapped to Other change nothing, not even the focus.
    if (key == ClearKey::Other) {
        return;
    }
    emptyEntries();
    state_.allowedSymbolVisible = false;
    state_.notAllowedSymbolVisible = false;
    state_.verdict.visible = false;
    moveFocus(Focus::toEntry(0));
}

void CheckPanel::wordEdited(int index) {
    // Only the edited entry loses its colour; the others keep the green or red of the last run.
    state_.entries.at(static_cast<std::size_t>(index)).colour = Colour::WindowText;
    state_.allowedSymbolVisible = false;
    state_.notAllowedSymbolVisible = false;
    state_.verdict.visible = false;
}

}  // namespace legewort
