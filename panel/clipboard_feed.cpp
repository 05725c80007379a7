#include "panel/check_panel.h"
#include "panel/typed_words.h"
#include "wordlist/utf8.h"
#include "wordlist/word_rule.h"

namespace legewort {

namespace {

constexpr std::size_t kRestLength = 100;

}  // namespace

void CheckPanel::toggleFeed() {
    state_.feedOn = !state_.feedOn;
    state_.timerEnabled = state_.feedOn;
}

void CheckPanel::pollFeed() {
    if (!state_.feedOn) {
        return;
    }
    // An empty clipboard (emptied, holding no text, or a proposal not yet read) is no proposal.
    // The mirror keeps the last one, so that one is not checked a second time when it returns.
    std::string text = window_.clipboardText();
    if (!text.empty()) {
        setMirrorText(std::move(text));
    }
}

void CheckPanel::setMirrorText(std::string text) {
    if (text == state_.mirrorText) {
        return;
    }
    state_.mirrorText = std::move(text);
    mirrorChanged();
}

// The sibling word-finder's text: a count digit, one separator, then the words, each followed by
// one blank. Any failure stops the parse where it is and keeps what was done so far.
void CheckPanel::mirrorChanged() {
    auto& s = state_;
    for (int i = 0; i < kEntryCount; ++i) {
        s.wordCountMarks[static_cast<std::size_t>(i)] = false;
        s.entries[static_cast<std::size_t>(i)].text.clear();
    }
    const auto parse = [&] {
        const std::string_view t = s.mirrorText;
        if (t.empty() || t[0] < '0' || t[0] > '9') {
            return;
        }
        const int n = t[0] - '0';
        if (n == 0 && t.size() == 1) {
            s.wordCountMarks[0] = true;
            s.allowedSymbolVisible = false;
            s.notAllowedSymbolVisible = false;
            s.verdict.visible = false;
            applyLayout();
            return;
        }
        std::string_view rest = utf8Prefix(utf8Skip(t, 2), kRestLength);
        int placed = 0;
        for (int word = 0; word < n; ++word) {
            const std::size_t blank = rest.find(' ');
            if (blank == std::string_view::npos) {
                return;
            }
            const std::string_view text = rest.substr(0, blank);
            rest = utf8Prefix(rest.substr(blank + 1), kRestLength);
            if (utf8Length(normaliseTypedWord(text)) <= kCheckMaxLetters) {
                if (placed == kEntryCount) {
                    return;  // there is no sixth entry
                }
                Entry& entry = s.entries[static_cast<std::size_t>(placed)];
                entry.visible = true;
                entry.text = std::string(text);
                ++placed;
            }
        }
        s.last_entry = placed;
        if (placed == 0) {
            return;
        }
        s.wordCountMarks[static_cast<std::size_t>(placed - 1)] = true;
        applyLayout();
        checkWords();
    };
    parse();
    s.timerEnabled = true;
}

}  // namespace legewort
