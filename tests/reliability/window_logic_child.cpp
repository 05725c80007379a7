// A player's window without the window: the checking logic on the fake window, as one real
// process among others on one Data folder. It starts up, changes the view and the word count
// back and forth (each change saves the settings), adds words through the add dialog's code and
// ends as the window does. It prints "added WORD" or "not added WORD" per word.
// Usage: window_logic_child APP_DIR ROUNDS [WORD...]

#include <cstdlib>
#include <iostream>
#include <string>

#include "panel/check_panel.h"
#include "panel/typed_words.h"
#include "tests/support/fake_window.h"

using namespace legewort;

int main(int argc, char* argv[]) {
    if (argc < 3) {
        return 2;
    }
    test::FakeWindow window;
    CheckPanel panel(argv[1], window);
    panel.startUp();
    const int rounds = std::atoi(argv[2]);
    int nextWord = 3;
    for (int round = 0; round < rounds; ++round) {
        panel.enlargeView();
        panel.setWordCount(round % kEntryCount + 1);
        panel.normalView();
        if (nextWord < argc) {
            const std::string word = argv[nextWord++];
            const bool added = addTypedWord(panel.words(), word).written;
            std::cout << (added ? "added " : "not added ") << word << "\n";
        }
    }
    for (; nextWord < argc; ++nextWord) {
        const bool added = addTypedWord(panel.words(), argv[nextWord]).written;
        std::cout << (added ? "added " : "not added ") << argv[nextWord] << "\n";
    }
    // Leaves the enlarged view and, by ending, one word.
    panel.enlargeView();
    panel.exit();
    return window.ended == 1 ? 0 : 1;
}
