// The crash test's child: repeats one kind of step over and over (removing a word, appending it,
// importing new words, saving the settings), reporting each step on stdout before it starts; the
// parent kills it at random.
// Usage: crash_child APP_DIR r|a|i|s

#include <unistd.h>

#include <filesystem>
#include <string>

#include "settings/settings_file.h"
#include "tests/reliability/crash_scenario.h"
#include "tests/support/save_settings.h"
#include "tools/word_import.h"
#include "wordlist/data_dir.h"
#include "wordlist/staged_folder.h"
#include "wordlist/word_list.h"

using namespace legewort;
using namespace legewort::test::crash;

namespace {

void report(Operation operation) {
    const char code = operation;
    [[maybe_unused]] const auto written = ::write(1, &code, 1);
}

// A fresh word each time: "himp" and the counter in letters, which encodes to UVZC...
std::string importWord(unsigned counter) {
    std::string word = "himp";
    do {
        word.push_back(static_cast<char>('a' + counter % 26));
        counter /= 26;
    } while (counter > 0);
    return word;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        return 2;
    }
    const std::filesystem::path appDir = argv[1];
    const auto operation = static_cast<Operation>(argv[2][0]);
    const WordList words(appDir);
    const auto dataDir = DataDir::locate(appDir);
    if (!dataDir) {
        return 2;
    }
    const IniItems versions[] = {settingsVersion('A'), settingsVersion('B')};
    for (unsigned step = 0;; ++step) {
        report(operation);
        switch (operation) {
            case kRemove:
                // The word goes and comes back, so every remove has a line to drop.
                words.remove(kRemovedWord);
                words.append(kRemovedWord);
                break;
            case kAppend:
                words.append(kRemovedWord);
                break;
            case kImport: {
                const WriteLock lock = WriteLock::acquire(dataDir->path());
                removeLeftoverStagingFolders(*dataDir, lock);
                const cli::ListReading reading = cli::readWordList(
                    importWord(static_cast<unsigned>(getpid()) * 1000u + step) + "\n",
                    cli::ImportOptions{});
                const cli::ImportPlan plan =
                    cli::mergeWithList(reading, *dataDir, cli::ImportOptions{});
                cli::writeChanges(plan.changes, *dataDir, lock);
                break;
            }
            case kSave:
                test::saveSettings(appDir, versions[step % 2]);
                break;
        }
    }
}
