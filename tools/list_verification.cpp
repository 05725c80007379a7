#include "list_verification.h"

#include <string_view>
#include <unordered_map>

#include "wordlist/cp1252.h"
#include "wordlist/input_file.h"
#include "wordlist/letter_files.h"
#include "wordlist/normalise.h"

namespace legewort::cli {

namespace {

bool isText(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x20 && value != 0x7F && isDefinedInCp1252(byte);
}

// Each fault once per line, in the order of the enum.
void checkLine(std::string_view line, char key, std::vector<Fault>& faults, std::string& detail) {
    if (line.empty()) {
        faults.push_back(Fault::EmptyLine);
        return;
    }
    bool comma = false, quote = false, blank = false, notLetter = false, lower = false,
         notText = false;
    for (const char c : line) {
        if (!isText(c)) {
            notText = true;
        } else if (c == ',') {
            comma = true;
        } else if (c == '"') {
            quote = true;
        } else if (c == ' ') {
            blank = true;
        } else if (!isCp1252Letter(c)) {
            notLetter = true;
        } else if (normaliseChar(c) != c) {
            lower = true;
        }
    }
    if (line.front() != key) {
        faults.push_back(Fault::WrongFile);
        detail = "gehört in " + cp1252ToUtf8(std::string(1, line.front())) + ".txt";
    }
    const std::pair<bool, Fault> found[] = {
        {comma, Fault::Comma},         {quote, Fault::Quote},     {blank, Fault::Blank},
        {notLetter, Fault::NotLetter}, {lower, Fault::LowerCase}, {notText, Fault::NotText},
    };
    for (const auto& [present, fault] : found) {
        if (present) {
            faults.push_back(fault);
        }
    }
}

}  // namespace

const char* faultName(Fault fault) {
    switch (fault) {
        case Fault::WrongFile:
            return "Wort in der falschen Buchstabendatei";
        case Fault::Duplicate:
            return "doppelt";
        case Fault::Comma:
            return "Komma in der Zeile";
        case Fault::Quote:
            return "Anführungszeichen in der Zeile";
        case Fault::Blank:
            return "Leerzeichen in der Zeile";
        case Fault::NotLetter:
            return "Zeichen, das kein Buchstabe ist";
        case Fault::LowerCase:
            return "Kleinbuchstaben (werden nie gefunden)";
        case Fault::NotText:
            return "Byte, das kein Windows-1252-Text ist";
        case Fault::EmptyLine:
            return "leere Zeile";
        case Fault::LineEnd:
            return "Zeile endet nicht mit CR LF";
    }
    return "";
}

Verification verifyLetterFiles(const DataDir& dataDir) {
    Verification result;
    for (const LetterFile& file : letterFilesIn(dataDir)) {
        const auto content = readWholeFile(file.path);
        if (!content) {
            result.unreadable = file.path.string();
            return result;
        }
        ++result.files;
        const std::string_view text = *content;
        std::unordered_map<std::string_view, std::size_t> firstLine;
        std::size_t pos = 0;
        for (std::size_t number = 1; pos < text.size(); ++number) {
            std::size_t end = text.find_first_of("\r\n", pos);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            const std::string_view line = text.substr(pos, end - pos);
            const bool crLf = text.substr(end, 2) == "\r\n";
            pos = end + (crLf ? 2 : (end < text.size() ? 1 : 0));

            std::vector<Fault> faults;
            std::string wrongFile;
            checkLine(line, file.key, faults, wrongFile);
            const bool word = faults.empty();
            std::string duplicateOf;
            if (!line.empty()) {
                const auto [first, fresh] = firstLine.emplace(line, number);
                if (!fresh) {
                    faults.push_back(Fault::Duplicate);
                    duplicateOf = "wie Zeile " + std::to_string(first->second);
                } else if (word) {
                    ++result.words;
                }
            }
            if (!crLf) {
                faults.push_back(Fault::LineEnd);
            }
            for (const Fault fault : faults) {
                result.faults.push_back({file.path, number, fault,
                                         fault == Fault::WrongFile   ? wrongFile
                                         : fault == Fault::Duplicate ? duplicateOf
                                                                     : std::string()});
            }
        }
    }
    return result;
}

}  // namespace legewort::cli
