/*
 * Implements the check, add and remove commands. Every typed word first goes through checkWord
 * against kBoardLetters, so a word the rule refuses never reaches the list. check looks up one to
 * five words against one opened list folder, prints a line per word and then a verdict. add and
 * remove share editWord, which turns the WordList edit status into a German message on err and an
 * exit code.
 */
#include "word_commands.h"

#include "tools/exit_code.h"
#include "tools/german_text.h"
#include "wordlist/verdict_texts.h"
#include "wordlist/word_list.h"
#include "wordlist/word_rule.h"

namespace legewort::cli {

namespace {

// Most words one check call takes; an empty call is refused as well.
constexpr std::size_t kMaxWords = 5;

std::string quoted(const std::string& word) {
    return "\"" + word + "\"";
}

// Reports a missing data folder in the same words editWord uses for NoDataDir; callers turn false
// into kFileError.
bool requireDataFolder(const DataLocation& data, std::ostream& err) {
    if (data.locate()) {
        return true;
    }
    err << "Fehler: Datenordner nicht gefunden\n";
    return false;
}

// Builds a single line. With a path it gives the path and the system reason, else it names the
// word's letter file. The ending depends on read or write: with a path, a read failure ends
// "(nicht lesbar)", a write failure "; nichts wurde geändert".
void reportFileFault(const EditResult& result, const CheckedWord& word, std::ostream& err) {
    err << "Fehler: ";
    if (!result.fault.path.empty()) {
        err << result.fault.path.string() << ": " << systemReason(result.fault.error);
    } else {
        err << "die Buchstabendatei von " << quoted(word.shown);
    }
    if (result.status == EditStatus::ReadFailed) {
        err << (result.fault.path.empty() ? " ist nicht lesbar\n" : " (nicht lesbar)\n");
    } else {
        err << (result.fault.path.empty() ? " konnte nicht geschrieben werden\n"
                                          : "; nichts wurde geändert\n");
    }
}

// Exit codes: kRefused for a word the rule or the file name refuses, kFileError for folder, file
// or lock trouble, kNegative when remove finds nothing, kOk otherwise. Adding a word that is
// already there is kOk and reports it.
int editWord(const std::string& typed, const DataLocation& data, bool add, std::ostream& out,
             std::ostream& err) {
    const CheckedWord word = checkWord(typed, kBoardLetters);
    if (!word.ok()) {
        err << "abgelehnt: " << wordFaultText(word, kBoardLetters) << "\n";
        return kRefused;
    }
    const WordList words(data);
    const EditResult result =
        add ? words.appendIfMissing(word.encoded) : words.remove(word.encoded);
    // Every status other than Ok returns here, so the code below runs only after a successful
    // edit.
    switch (result.status) {
        case EditStatus::Ok:
            break;
        case EditStatus::UnsafeKey:
            err << "abgelehnt: " << quoted(word.shown)
                << " beginnt mit einem Zeichen, das in keinem Dateinamen stehen kann\n";
            return kRefused;
        case EditStatus::NoDataDir:
            err << "Fehler: Datenordner nicht gefunden\n";
            return kFileError;
        case EditStatus::ReadFailed:
        case EditStatus::WriteFailed:
            reportFileFault(result, word, err);
            return kFileError;
        case EditStatus::Busy:
            err << kListBusy;
            return kFileError;
    }
    if (add) {
        out << quoted(word.shown)
            << (result.alreadyThere ? " steht schon in der Liste\n" : " hinzugefügt\n");
        return kOk;
    }
    // Counted in lines, not words: two matching lines print "entfernt (2 Zeilen)".
    const std::size_t removed = result.removed;
    if (removed == 0) {
        out << quoted(word.shown) << " steht nicht in der Liste\n";
        return kNegative;
    }
    out << quoted(word.shown) << " entfernt (" << removed << (removed == 1 ? " Zeile" : " Zeilen")
        << ")\n";
    return kOk;
}

}  // namespace

// None yields an empty string. range is read only for TooShort and TooLong, to name the bound that
// was crossed.
std::string wordFaultText(const CheckedWord& word, LetterRange range) {
    switch (word.fault) {
        case WordFault::None:
            return {};
        case WordFault::NotUtf8:
            return "die Eingabe ist kein gültiges UTF-8";
        case WordFault::Empty:
            return "leeres Wort";
        case WordFault::NotInCodePage:
            return quoted(word.shown) + " enthält Zeichen, die Windows-1252 nicht kennt";
        case WordFault::NotLetter:
            return quoted(word.shown) + " enthält Zeichen, die keine Buchstaben sind";
        case WordFault::TooShort:
            return quoted(word.shown) + " hat weniger als " + std::to_string(range.min) +
                   " Buchstaben";
        case WordFault::TooLong:
            return quoted(word.shown) + " hat mehr als " + std::to_string(range.max) +
                   " Buchstaben";
    }
    return {};
}

// Every word is checked before the data folder is looked for, so a malformed word gives kRefused
// even when no data folder exists.
int runCheck(const std::vector<std::string>& typedWords, const DataLocation& data,
             std::ostream& out, std::ostream& err) {
    if (typedWords.empty() || typedWords.size() > kMaxWords) {
        err << "Fehler: check prüft 1 bis 5 Wörter\n";
        return kRefused;
    }
    std::vector<CheckedWord> words;
    for (const auto& typed : typedWords) {
        words.push_back(checkWord(typed, kBoardLetters));
        // A letter Windows-1252 lacks is a word the list cannot hold: not allowed, no mistake.
        if (!words.back().ok() && words.back().fault != WordFault::NotInCodePage) {
            err << "Fehler: " << wordFaultText(words.back(), kBoardLetters) << "\n";
            return kRefused;
        }
    }
    if (!requireDataFolder(data, err)) {
        return kFileError;
    }
    const WordList list(data);
    // Opened once for all the words, so they are checked against one list.
    const auto folder = list.folder();
    bool all = true;
    for (const auto& word : words) {
        // A word that failed the rule takes the false branch and counts as not allowed without a
        // lookup. An empty result means its letter file could not be read: the whole check stops
        // with kFileError, and the lines for earlier words are already written.
        const auto allowed = word.ok() ? list.tryLookup(word.encoded, folder) : false;
        if (!allowed) {
            err << "Fehler: die Buchstabendatei von " << quoted(word.shown)
                << " ist nicht lesbar\n";
            return kFileError;
        }
        out << word.shown << (*allowed ? ": erlaubt\n" : ": nicht erlaubt\n");
        all = all && *allowed;
    }
    // A single word gets a verdict that names it; several get a fixed text. Any word not allowed
    // makes the exit kNegative.
    if (words.size() == 1) {
        out << oneWordVerdict(words.front().shown, all) << "\n";
    } else {
        out << (all ? kAllAllowed : kSomeNotAllowed) << "\n";
    }
    return all ? kOk : kNegative;
}

int runAdd(const std::string& word, const DataLocation& data, std::ostream& out,
           std::ostream& err) {
    return editWord(word, data, true, out, err);
}

int runRemove(const std::string& word, const DataLocation& data, std::ostream& out,
              std::ostream& err) {
    return editWord(word, data, false, out, err);
}

}  // namespace legewort::cli
