/*
 * Imports a plain word list into the per-letter files of a data folder. Each trimmed line becomes
 * either a Rot13-encoded, normalised word or a counted skip reason. Words are grouped by the first
 * byte of their encoding, and each group is sorted, deduplicated and written as "<byte>.txt"
 * through replaceFileAtomically under the caller's lock. Unless replace is set, a group is merged
 * into the existing file. The first read or write error stops the import with summary.error set,
 * and files written for earlier keys stay as written.
 */
#include "word_import.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "wordlist/cp1252.h"
#include "wordlist/field_reader.h"
#include "wordlist/input_file.h"
#include "wordlist/letter_files.h"
#include "wordlist/normalise.h"
#include "wordlist/rot13.h"
#include "wordlist/text_file.h"
#include "wordlist/utf8.h"

namespace legewort::cli {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Strips spaces, tabs, CR and LF at both ends: "  Haus\r" gives "Haus", and a blank line gives an
// empty view that the import skips.
std::string_view trimmed(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(" \t\r\n") - first + 1);
}

// The encoded word, or why the line is no word.
struct Candidate {
    std::string encoded;
    std::optional<SkipReason> skip;
};

// The checks run in a fixed order (conversion, letters, abbreviation, minimum, maximum), and the
// first that fails is the one reason counted. An abbreviation is a word of two or more letters
// that normalise leaves unchanged. Lengths are Windows-1252 bytes, one per letter, and maxLetters
// 0 sets no upper limit.
Candidate candidateFrom(std::string_view line, bool utf8, const ImportOptions& options) {
    std::string cp1252;
    if (utf8) {
        auto converted = utf8ToCp1252(line);
        if (!converted) {
            return {{}, SkipReason::NotInCodePage};
        }
        cp1252 = std::move(*converted);
    } else {
        cp1252 = std::string(line);
    }
    if (!std::all_of(cp1252.begin(), cp1252.end(), isCp1252Letter)) {
        return {{}, SkipReason::NotLetters};
    }
    std::string upper = normalise(cp1252);
    if (options.dropAbbreviations && cp1252.size() >= 2 && upper == cp1252) {
        return {{}, SkipReason::Abbreviation};
    }
    if (cp1252.size() < options.minLetters) {
        return {{}, SkipReason::TooShort};
    }
    if (options.maxLetters > 0 && cp1252.size() > options.maxLetters) {
        return {{}, SkipReason::TooLong};
    }
    return {Rot13(upper), std::nullopt};
}

// Sorted and distinct so that binary_search can test new words against it. The views point into
// text, which must outlive them.
std::vector<std::string_view> distinctFields(std::string_view text) {
    std::vector<std::string_view> fields;
    FieldReader reader(text);
    while (const auto field = reader.readField()) {
        if (!field->empty()) {
            fields.push_back(*field);
        }
    }
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    return fields;
}

void sortUnique(std::vector<std::string>& words) {
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
}

}  // namespace

std::size_t ImportSummary::skippedTotal() const {
    std::size_t total = 0;
    for (const std::size_t count : skipped) {
        total += count;
    }
    return total;
}

// Whether the text is UTF-8 is decided once for the whole text. Text that is not valid UTF-8 is
// taken byte for byte as Windows-1252, and its leading bytes are never stripped.
ImportSummary importWordList(std::string_view text, const DataDir& dataDir, const WriteLock& lock,
                             const ImportOptions& options, const ImportProgress& progress) {
    ImportSummary summary;
    const bool utf8 = isValidUtf8(text);
    if (utf8 && text.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
        text.remove_prefix(kUtf8Mark.size());
    }

    // Indexed by the encoded word's first byte read as unsigned char, so each of the 256 keys maps
    // to one letter file.
    std::array<std::vector<std::string>, 256> byKey;
    constexpr std::size_t kProgressStep = 1 << 20;
    std::size_t nextProgress = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = trimmed(text.substr(pos, end - pos));
        pos = end + 1;
        // nextProgress starts at 0, so the first line reports at once, and after that about every
        // 1 MiB. pos can pass the size by one after the last line, hence the min.
        if (progress && pos >= nextProgress) {
            progress(std::min(pos, text.size()), text.size());
            nextProgress = pos + kProgressStep;
        }
        if (line.empty()) {
            continue;
        }
        ++summary.read;
        Candidate candidate = candidateFrom(line, utf8, options);
        if (candidate.skip) {
            ++summary.skipped[static_cast<std::size_t>(*candidate.skip)];
            continue;
        }
        const auto key = static_cast<unsigned char>(candidate.encoded.front());
        byKey[key].push_back(std::move(candidate.encoded));
    }

    // A key is marked even when all its words were already known, so the sweep below does not
    // count that file a second time.
    std::array<bool, 256> written{};
    for (std::size_t key = 0; key < byKey.size(); ++key) {
        std::vector<std::string>& words = byKey[key];
        if (words.empty()) {
            continue;
        }
        written[key] = true;
        const std::size_t count = words.size();
        sortUnique(words);
        // Repeats within the list itself: five lines collapsing to three words add two.
        summary.duplicates += count - words.size();

        const std::string name = std::string(1, static_cast<char>(key)) + ".txt";
        const auto existingPath = dataDir.find(name);
        // An existing entry found under the name is reused; otherwise resolve gives the path of a
        // new file.
        const fs::path path = existingPath.value_or(dataDir.resolve(name));
        std::string content;
        // Merge: words already in the file count as duplicates and are dropped, and the file's
        // distinct words count toward wordsInList. If nothing new is left, the file is not
        // rewritten. Otherwise the old content is kept and a line end is added before the new
        // words when the file lacks one. On replace, content starts empty.
        if (!options.replace && existingPath) {
            const auto existing = readWholeFile(path);
            if (!existing) {
                summary.error = "nicht lesbar: " + path.string();
                return summary;
            }
            const auto known = distinctFields(*existing);
            const auto fresh = std::remove_if(words.begin(), words.end(), [&](const auto& word) {
                return std::binary_search(known.begin(), known.end(), std::string_view(word));
            });
            summary.duplicates += static_cast<std::size_t>(words.end() - fresh);
            words.erase(fresh, words.end());
            summary.wordsInList += known.size();
            if (words.empty()) {
                continue;
            }
            content = *existing;
            if (!content.empty() && content.back() != '\n' && content.back() != '\r') {
                content.append(kLineEnd);
            }
        }
        // Estimate only: the first word's length plus two bytes of line end, times the number of
        // words.
        content.reserve(content.size() + words.size() * (words.front().size() + 2));
        for (const auto& word : words) {
            printLine(content, word);
        }
        summary.imported += words.size();
        summary.wordsInList += words.size();
        // Returning here also skips the sweep of untouched letter files and the final progress
        // call.
        if (!replaceFileAtomically(lock, path, content)) {
            summary.error = "konnte nicht geschrieben werden: " + path.string();
            return summary;
        }
    }

    // The letter files the word list did not touch: dropped on replace, counted on merge.
    for (const LetterFile& file : letterFilesIn(dataDir)) {
        if (written[static_cast<unsigned char>(file.key)]) {
            continue;
        }
        if (options.replace) {
            std::error_code error;
            fs::remove(file.path, error);
        } else if (const auto existing = readWholeFile(file.path)) {
            summary.wordsInList += distinctFields(*existing).size();
        }
    }
    // The final call always reports the full size, however the steps above fell.
    if (progress) {
        progress(text.size(), text.size());
    }
    return summary;
}

}  // namespace legewort::cli
