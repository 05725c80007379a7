/*
 * Finds what in the data folder would make a word lookup go wrong, and on request removes the
 * leftovers of killed writers. verifyLetterFiles reads each letter file through one pinned folder
 * handle and checks it line by line. verifyDataFolder runs that pass first and stops if a file was
 * unreadable; it then adds faults of the folder itself and checks the settings file's word count
 * against the total the letter pass produced, so this order is required. repairLeftovers removes
 * only temporary files and staging folders, and only while it holds the write lock.
 */
#include "list_verification.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "settings/settings_file.h"
#include "tools/german_text.h"
#include "wordlist/cp1252.h"
#include "wordlist/input_file.h"
#include "wordlist/letter_file_name.h"
#include "wordlist/letter_files.h"
#include "wordlist/normalise.h"
#include "wordlist/staged_folder.h"
#include "wordlist/text_file.h"
#include "wordlist/word_rule.h"
#include "wordlist/write_lock.h"

namespace legewort::cli {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A byte counts as text when it is not a control character (below 0x20, or DEL) and Windows-1252
// defines it; other bytes are reported as NotText and printed escaped.
bool isText(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x20 && value != 0x7F && isDefinedInCp1252(byte);
}

// Windows-1252 text for a terminal: bytes that are no text (a NUL, an escape) as \xNN.
std::string printable(std::string_view cp1252) {
    std::string out;
    for (const char byte : cp1252) {
        if (isText(byte)) {
            out += cp1252ToUtf8(std::string_view(&byte, 1));
        } else {
            // A non-text byte becomes a backslash, an x and two upper-case hex digits, so a NUL
            // shows as \x00.
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto value = static_cast<unsigned char>(byte);
            out += "\\x";
            out += kHex[value >> 4];
            out += kHex[value & 0xF];
        }
    }
    return out;
}

// Each fault once per line, in the order of the enum.
void checkLine(std::string_view line, char key, std::vector<Fault>& faults, std::string& detail) {
    // An empty line yields only EmptyLine and skips the check of its first byte against the file.
    if (line.empty()) {
        faults.push_back(Fault::EmptyLine);
        return;
    }
    bool comma = false, quote = false, blank = false, notLetter = false, lower = false,
         notText = false;
    // Each byte sets at most one flag, tested in this order. A non-text byte is therefore not also
    // a non-letter, and a comma, quote or blank never counts as NotLetter. LowerCase means a
    // letter that normalising changes.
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
    // WrongFile compares the first byte with the file's key and is listed first. Its detail names
    // the file that byte belongs in: a line BAUM in the A file gives "gehört in B.txt".
    if (line.front() != key) {
        faults.push_back(Fault::WrongFile);
        detail = "gehört in " + printable(std::string_view(&line.front(), 1)) + ".txt";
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

// The empty string at the end is returned only for a value outside the enum.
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
        case Fault::TooLong:
            return "länger als 15 Buchstaben";
        case Fault::ByteOrderMark:
            return "Byte-Order-Mark am Dateianfang";
        case Fault::Leftover:
            return "Überbleibsel eines abgebrochenen Schreibvorgangs (verify --repair entfernt es)";
        case Fault::BrokenLink:
            return "Verknüpfung, die nicht auf eine Datei führt";
        case Fault::NotAFile:
            return "keine gewöhnliche Datei";
        case Fault::Stray:
            return "keine Buchstabendatei";
        case Fault::SettingsMissing:
            return "legewort.ini fehlt";
        case Fault::SettingsBroken:
            return "legewort.ini hat nicht 21 Werte in Anführungszeichen";
        case Fault::SettingsCount:
            return "die Wortzahl in legewort.ini stimmt nicht";
    }
    return "";
}

// Checks every letter file the pinned folder lists, line by line. A file that cannot be opened or
// read ends the whole pass with its path in unreadable, and the faults of earlier files stay in
// the result.
Verification verifyLetterFiles(const DataDir& located) {
    Verification result;
    // Listed and read through one handle on the folder: an import swapping it meanwhile is
    // verified as the old list or the new one, never as a mix.
    const auto dataDir = located.pinned();
    if (!dataDir) {
        result.unreadable = located.path().string();
        return result;
    }
    for (const LetterFile& file : letterFilesIn(*dataDir)) {
        auto opened = dataDir->openEntry(file.storedName);
        const auto content = opened ? opened->readAll() : std::nullopt;
        if (!content) {
            result.unreadable = file.path.string();
            return result;
        }
        ++result.files;
        const std::string_view text = *content;
        // Keeps the first line number of each distinct line, in this file only, so the same word
        // in two letter files is not reported here. The views point into content, which lives for
        // the whole file.
        std::unordered_map<std::string_view, std::size_t> firstLine;
        std::size_t pos = 0;
        for (std::size_t number = 1; pos < text.size(); ++number) {
            // Lines end at CR or LF. A CR LF pair is stepped over as one ending, a lone CR or LF
            // as one byte, and a last line without an ending as nothing. So A CR B gives lines A
            // and B, both with LineEnd, and a file that ends in CR LF has no empty line after it.
            std::size_t end = text.find_first_of("\r\n", pos);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            const std::string_view line = text.substr(pos, end - pos);
            const bool crLf = text.substr(end, 2) == "\r\n";
            pos = end + (crLf ? 2 : (end < text.size() ? 1 : 0));

            std::vector<Fault> faults;
            std::string wrongFile;
            std::string_view content = line;
            // A byte order mark is looked for only on the first line and is removed before the
            // checks, so the first word is judged without it; the duplicate check below still uses
            // the line with the mark.
            if (number == 1 && content.starts_with(kByteOrderMark)) {
                faults.push_back(Fault::ByteOrderMark);
                content.remove_prefix(kByteOrderMark.size());
            }
            checkLine(content, file.key, faults, wrongFile);
            // Length counts bytes, one per Windows-1252 letter, against the board's maximum.
            if (content.size() > kBoardLetters.max) {
                faults.push_back(Fault::TooLong);
            }
            // Whether the line counts as a word is settled before Duplicate and LineEnd are added.
            // A word lacking CR LF therefore still counts, and of repeated words only the first is
            // counted.
            const bool word = faults.empty();
            std::string duplicateOf;
            if (!line.empty()) {
                // Empty lines are never entered, so repeated empty lines are not duplicates. A
                // repeat points back to its first occurrence, for example "wie Zeile 3".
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
            // Only WrongFile and Duplicate carry a detail; every other fault of the line gets an
            // empty one.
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

namespace {

// Exactly the 21 values in double quotes that the window reads, one per line.
bool wellFormedSettings(std::string_view text, std::string& count) {
    std::size_t pos = 0;
    // Reads the first kCount lines. Each must end in CR LF, be at least two bytes long, start and
    // end with a double quote, and hold no quote inside; bytes after those lines are not looked
    // at. The text between the quotes of the word-count item goes to count.
    for (int item = 1; item <= IniItems::kCount; ++item) {
        const std::size_t end = text.find("\r\n", pos);
        if (end == std::string_view::npos) {
            return false;
        }
        const std::string_view line = text.substr(pos, end - pos);
        if (line.size() < 2 || line.front() != '"' || line.back() != '"' ||
            line.substr(1, line.size() - 2).find('"') != std::string_view::npos) {
            return false;
        }
        if (item == IniItems::kWordCount) {
            count = std::string(line.substr(1, line.size() - 2));
        }
        pos = end + 2;
    }
    return true;
}

void checkSettings(const fs::path& path, Verification& result) {
    const auto text = readWholeFile(path);
    std::string count;
    if (!text || !wellFormedSettings(*text, count)) {
        result.faults.push_back({path, 0, Fault::SettingsBroken, {}});
    } else if (count != withThousandsPoints(result.words)) {
        result.faults.push_back(
            {path, 0, Fault::SettingsCount,
             "dort " + printable(count) + ", in der Liste " + withThousandsPoints(result.words)});
    }
}

}  // namespace

// The letter pass must come first: its word total is what the settings count is checked against,
// and an unreadable letter file ends the verification before any folder check.
Verification verifyDataFolder(const DataDir& dataDir) {
    Verification result = verifyLetterFiles(dataDir);
    if (!result.unreadable.empty()) {
        return result;
    }
    // Marks where the folder faults begin, so the sort below reorders only them and leaves the
    // letter faults in file and line order.
    const auto firstOfFolder = static_cast<std::ptrdiff_t>(result.faults.size());
    for (const fs::path& folder : leftoverStagingFolders(dataDir)) {
        result.faults.push_back({folder, 0, Fault::Leftover, {}});
    }
    std::optional<fs::path> settings;
    std::error_code error;
    // A listing error ends the loop without a fault; entries already seen keep theirs.
    for (fs::directory_iterator it(dataDir.path(), error), end; !error && it != end;
         it.increment(error)) {
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        std::error_code kindError;
        // status follows links, so a link to a regular file is judged below as that file.
        const auto status = fs::status(path, kindError);
        // A temporary name marks a leftover whatever kind of entry it is.
        if (isTemporaryFileName(name)) {
            result.faults.push_back({path, 0, Fault::Leftover, {}});
        } else if (it->is_symlink(kindError) && (kindError || !fs::exists(status))) {
            result.faults.push_back({path, 0, Fault::BrokenLink,
                                     kindError.value() == ELOOP ? "im Kreis" : "ins Leere"});
        } else if (kindError || !fs::is_regular_file(status)) {
            result.faults.push_back(
                {path, 0, Fault::NotAFile, fs::is_directory(status) ? "ein Ordner" : ""});
        } else {
            // Names are folded before matching, so the settings file is found whatever the case of
            // its name. Any other file needs a name that yields a letter-file key, and that key
            // must be a Windows-1252 letter.
            const auto folded = foldedFileName(name);
            if (folded && *folded == normalise(kSettingsFileName)) {
                settings = path;
            } else if (!folded || !letterFileKey(*folded)) {
                result.faults.push_back({path, 0, Fault::Stray, {}});
            } else if (!isCp1252Letter(*letterFileKey(*folded))) {
                result.faults.push_back({path, 0, Fault::Stray, "ihr Name ist kein Buchstabe"});
            }
        }
    }
    // In the order of their names, not the order the system lists them in.
    std::sort(result.faults.begin() + firstOfFolder, result.faults.end(),
              [](const FaultReport& a, const FaultReport& b) {
                  return a.file.filename() < b.file.filename();
              });
    // When no settings file was found, the fault names the path where it is expected.
    if (!settings) {
        result.faults.push_back(
            {dataDir.path() / kSettingsFileName, 0, Fault::SettingsMissing, {}});
    } else {
        checkSettings(*settings, result);
    }
    return result;
}

// Returns false at once when the write lock cannot be taken, so nothing is removed while another
// writer may be at work.
bool repairLeftovers(const DataDir& dataDir) {
    const WriteLock lock = WriteLock::acquire(dataDir.path());
    if (!lock.held()) {
        return false;
    }
    // Staging folders go first, then temporary files in the folder; an entry with a temporary name
    // that is a directory is left alone.
    bool all = removeLeftoverStagingFolders(dataDir, lock);
    std::error_code error;
    for (fs::directory_iterator it(dataDir.path(), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kindError;
        if (isTemporaryFileName(it->path().filename().string()) && !it->is_directory(kindError)) {
            // The removal comes before the earlier result in the expression, so one failure does
            // not stop the removals that follow.
            all = fs::remove(it->path(), kindError) && all;
        }
    }
    // True only if every removal succeeded and the listing did not fail.
    return all && !error;
}

}  // namespace legewort::cli
