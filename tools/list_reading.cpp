/*
 * Turns the raw bytes of an imported word list into sorted, duplicate-free encoded words, grouped
 * by their first encoded byte, and counts what was skipped and why. readWordList settles the
 * encoding once for the whole text: UTF-16 if it starts with a UTF-16 mark, otherwise UTF-8 if the
 * whole text is valid UTF-8, otherwise Windows-1252. It refuses text that looks binary. It then
 * passes each trimmed line to candidateFrom, which converts the line, checks it against the word
 * rule, and either encodes it or names a skip reason.
 */
#include <algorithm>

#include "tools/word_import.h"
#include "wordlist/cp1252.h"
#include "wordlist/normalise.h"
#include "wordlist/utf8.h"

namespace legewort::cli {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

// A word list is text: a NUL byte, or more than this share of other control characters, means
// it is something else (a picture, a packed file, random bytes), however many lines would pass.
constexpr std::size_t kMaxControlPerMille = 50;

// Strips blanks, tabs, CR and LF from both ends, so CR LF lists read the same as LF lists; "
// AB\r" gives "AB", and a line made only of such characters gives an empty view.
std::string_view trimmed(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(" \t\r\n") - first + 1);
}

// Combining marks start with the bytes CC or CD in UTF-8.
bool mayNeedComposing(std::string_view utf8) {
    return utf8.find_first_of("\xCC\xCD") != std::string_view::npos;
}

// A NUL anywhere decides at once. Otherwise, bytes below 0x20 other than tab, CR and LF, plus DEL,
// are counted and compared per mille: in 1000 bytes, 51 such bytes (51000 > 50000) mark the text
// binary and 50 do not. Empty text is never binary.
bool looksBinary(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return true;
    }
    const std::size_t control =
        static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
            const auto value = static_cast<unsigned char>(byte);
            return (value < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || value == 0x7F;
        }));
    return control * 1000 > text.size() * kMaxControlPerMille;
}

// The encoded word, or why the line is no word.
struct Candidate {
    std::string encoded;
    std::optional<SkipReason> skip;
};

// UTF-8 lines are composed first only when they may hold combining marks, and are then converted
// to Windows-1252; a character outside that code page skips the line at once. Lines from a text
// that is not valid UTF-8 are taken unchanged as Windows-1252 bytes.
Candidate candidateFrom(std::string_view line, bool utf8, const ImportOptions& options) {
    std::optional<std::string> converted;
    if (utf8) {
        converted = mayNeedComposing(line) ? utf8ToCp1252(composeUtf8(line)) : utf8ToCp1252(line);
        if (!converted) {
            return {{}, SkipReason::NotInCodePage};
        }
    }
    const std::string_view cp1252 = converted ? std::string_view(*converted) : line;
    const WordFault fault = cp1252WordFault(cp1252, options.letters);
    // Abbreviations are told by their case, which the rule's upper-casing takes away.
    if (options.dropAbbreviations && cp1252.size() >= 2 && fault != WordFault::NotLetter &&
        normalise(cp1252) == cp1252) {
        // This test runs before the switch, so it outranks TooShort and TooLong. With the option
        // on, any line of two or more characters that normalising leaves unchanged, such as an
        // already upper-case ABC, is dropped. Single characters and lines with a non-letter never
        // are.
        return {{}, SkipReason::Abbreviation};
    }
    switch (fault) {
        case WordFault::None:
            return {encodeWord(cp1252), std::nullopt};
        case WordFault::TooShort:
            return {{}, SkipReason::TooShort};
        case WordFault::TooLong:
            return {{}, SkipReason::TooLong};
        case WordFault::NotUtf8:
        case WordFault::NotInCodePage:
            return {{}, SkipReason::NotInCodePage};
        // Empty and NotLetter both fall through to the NotLetters reason below the switch.
        case WordFault::Empty:
        case WordFault::NotLetter:
            break;
    }
    return {{}, SkipReason::NotLetters};
}

}  // namespace

// Adds up the per-reason counters, one slot for each skip reason, indexed by the enum's value.
std::size_t ListReading::skippedTotal() const {
    std::size_t total = 0;
    for (const std::size_t count : skipped) {
        total += count;
    }
    return total;
}

ListReading readWordList(std::string_view bytes, const ImportOptions& options,
                         const ImportProgress& progress) {
    ListReading reading;
    std::string decoded;
    std::string_view text = bytes;
    bool utf8 = true;
    // After a UTF-16 mark, little or big endian, the rest is decoded to UTF-8 into the local
    // buffer, which text then views. A UTF-8 mark is only dropped.
    if (bytes.starts_with(kUtf16LittleMark) || bytes.starts_with(kUtf16BigMark)) {
        decoded = utf16ToUtf8(bytes.substr(2), bytes.starts_with(kUtf16BigMark));
        text = decoded;
    } else if (bytes.starts_with(kUtf8Mark)) {
        text.remove_prefix(kUtf8Mark.size());
    }
    if (looksBinary(text)) {
        reading.binary = true;
        return reading;
    }
    // Only text not decoded from UTF-16 is tested. If any of it is not valid UTF-8, every line is
    // taken as Windows-1252, so one stray byte changes how the whole list is read.
    if (decoded.empty()) {
        utf8 = isValidUtf8(text);
    }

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
        // Progress is reported at the first line and then once at least 1 << 20 bytes further on,
        // so a 3 MiB list gives about four calls plus the final one. After the last line pos can
        // pass the end by one, hence the min.
        if (progress && pos >= nextProgress) {
            progress(std::min(pos, text.size()), text.size());
            nextProgress = pos + kProgressStep;
        }
        if (line.empty()) {
            continue;
        }
        ++reading.read;
        Candidate candidate = candidateFrom(line, utf8, options);
        if (candidate.skip) {
            ++reading.skipped[static_cast<std::size_t>(*candidate.skip)];
            continue;
        }
        const auto key = static_cast<unsigned char>(candidate.encoded.front());
        reading.byKey[key].push_back(std::move(candidate.encoded));
    }
    // Sorting and deduplication happen per group, only after all lines are read; a group holding
    // AB, AB, AC keeps two words and adds one to repeated.
    for (auto& words : reading.byKey) {
        const std::size_t count = words.size();
        std::sort(words.begin(), words.end());
        words.erase(std::unique(words.begin(), words.end()), words.end());
        reading.repeated += count - words.size();
        reading.words += words.size();
    }
    if (progress) {
        progress(text.size(), text.size());
    }
    return reading;
}

}  // namespace legewort::cli
