#include "word_commands.h"

#include "panel/typed_words.h"
#include "panel/verdict_texts.h"
#include "tools/exit_code.h"
#include "wordlist/normalise.h"
#include "wordlist/utf8.h"
#include "wordlist/word_list.h"

namespace legewort::cli {

namespace {

constexpr std::size_t kMaxWords = 5;

std::string quoted(const std::string& word) {
    return "\"" + word + "\"";
}

// Why a typed word cannot be checked, or empty if it can.
std::string lengthProblem(const std::string& upperCased) {
    const std::size_t length = utf8Length(upperCased);
    if (length == 0) {
        return "leeres Wort";
    }
    if (length > kCheckMaxLetters) {
        return quoted(upperCased) + " hat mehr als 9 Buchstaben";
    }
    return {};
}

bool requireDataFolder(const DataLocation& data, std::ostream& err) {
    if (data.locate()) {
        return true;
    }
    err << "Fehler: Datenordner nicht gefunden\n";
    return false;
}

int editWord(const std::string& typed, const DataLocation& data, bool add, std::ostream& out,
             std::ostream& err) {
    const std::string upperCased = normaliseUtf8(typed);
    if (const std::string problem = lengthProblem(upperCased); !problem.empty()) {
        err << "abgelehnt: " << problem << "\n";
        return kRefused;
    }
    const WordList words(data);
    const MaintainedWord outcome = add ? addTypedWord(words, typed, kCheckMaxLetters)
                                       : removeTypedWord(words, typed, kCheckMaxLetters);
    if (outcome.refusal == MaintainedWord::Refusal::NotStorable) {
        err << "abgelehnt: " << quoted(upperCased)
            << " enthält Zeichen, die Windows-1252 nicht kennt\n";
        return kRefused;
    }
    switch (outcome.result.status) {
        case EditStatus::Ok:
            break;
        case EditStatus::UnsafeKey:
            err << "abgelehnt: " << quoted(upperCased)
                << " beginnt mit einem Zeichen, das in keinem Dateinamen stehen kann\n";
            return kRefused;
        case EditStatus::NoDataDir:
            err << "Fehler: Datenordner nicht gefunden\n";
            return kFileError;
        case EditStatus::ReadFailed:
            err << "Fehler: die Buchstabendatei von " << quoted(upperCased)
                << " ist nicht lesbar\n";
            return kFileError;
        case EditStatus::WriteFailed:
            err << "Fehler: die Buchstabendatei von " << quoted(upperCased)
                << " konnte nicht geschrieben werden\n";
            return kFileError;
        case EditStatus::Busy:
            err << kListBusy;
            return kFileError;
    }
    if (add) {
        out << quoted(upperCased) << " hinzugefügt\n";
        return kOk;
    }
    const std::size_t removed = outcome.result.removed;
    if (removed == 0) {
        out << quoted(upperCased) << " steht nicht in der Liste\n";
        return kNegative;
    }
    out << quoted(upperCased) << " entfernt (" << removed << (removed == 1 ? " Zeile" : " Zeilen")
        << ")\n";
    return kOk;
}

}  // namespace

int runCheck(const std::vector<std::string>& typedWords, const DataLocation& data,
             std::ostream& out, std::ostream& err) {
    if (typedWords.empty() || typedWords.size() > kMaxWords) {
        err << "Fehler: check prüft 1 bis 5 Wörter\n";
        return kRefused;
    }
    std::vector<std::string> words;
    for (const auto& typed : typedWords) {
        words.push_back(normaliseUtf8(typed));
        if (const std::string problem = lengthProblem(words.back()); !problem.empty()) {
            err << "Fehler: " << problem << "\n";
            return kRefused;
        }
    }
    if (!requireDataFolder(data, err)) {
        return kFileError;
    }
    const WordList list(data);
    bool all = true;
    for (const auto& word : words) {
        const auto allowed = tryLookupTypedWord(list, word);
        if (!allowed) {
            err << "Fehler: die Buchstabendatei von " << quoted(word) << " ist nicht lesbar\n";
            return kFileError;
        }
        out << word << (*allowed ? ": erlaubt\n" : ": nicht erlaubt\n");
        all = all && *allowed;
    }
    if (words.size() == 1) {
        out << oneWordVerdict(words.front(), all) << "\n";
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
