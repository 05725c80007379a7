#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "finder/lexicon.h"
#include "finder/tiles.h"
#include "tests/support/temp_dir.h"
#include "wordlist/cp1252.h"
#include "wordlist/normalise.h"
#include "wordlist/rot13.h"

namespace legewort::test {

// The letters of an upper-case UTF-8 word made of tiles; fails the test for anything else.
inline std::vector<finder::Letter> letters(const std::string& utf8) {
    const auto cp1252 = utf8ToCp1252(utf8);
    const auto result = cp1252 ? finder::lettersOfWord(*cp1252) : std::nullopt;
    EXPECT_TRUE(result.has_value()) << utf8;
    return result.value_or(std::vector<finder::Letter>{});
}

// A lexicon of the words (UTF-8, upper case, tiles only), in any order.
inline finder::Lexicon lexiconOf(const std::vector<std::string>& words) {
    std::vector<std::vector<finder::Letter>> sorted;
    for (const std::string& word : words) {
        sorted.push_back(letters(word));
    }
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    finder::Lexicon::Builder builder;
    for (const auto& word : sorted) {
        builder.add(word);
    }
    return builder.finish();
}

// Writes the words (UTF-8) into letter files as the list stores them: upper case, rotated by 13,
// Windows-1252, CR LF, each in the file of its encoded first letter.
inline void writeDataFolder(const std::filesystem::path& data,
                            const std::vector<std::string>& words) {
    std::map<char, std::string> files;
    for (const std::string& word : words) {
        const std::string encoded = Rot13(normalise(utf8ToCp1252(word).value()));
        files[encoded[0]] += encoded + "\r\n";
    }
    std::filesystem::create_directories(data);
    for (const auto& [key, content] : files) {
        writeFile(data / (cp1252ToUtf8(std::string(1, key)) + ".txt"), content);
    }
}

}  // namespace legewort::test
