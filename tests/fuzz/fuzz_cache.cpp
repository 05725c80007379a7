// The index cache loader on any graph: the checksum is computed anew for what the fuzzer gives,
// so the checks behind it are what is tried. A graph Lexicon::fromBytes takes must be one every
// search can walk, spelling as many words as it says; through loadIndex, a cache file with the
// right key and any graph must still give exactly the listed words.
//
// Input: a byte (1 in 4: through loadIndex, the slower way), then the graph after its mark and
// before its checksum: word count (8 bytes), root (4), edge count (8), the edges (4 each).

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "finder/content_hash.h"
#include "finder/lexicon.h"
#include "finder/pattern.h"
#include "finder/rack.h"
#include "finder/word_index.h"
#include "finder/word_search.h"
#include "tests/fuzz/fuzz_input.h"
#include "wordlist/data_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace legewort;
using namespace legewort::finder;

constexpr std::uint64_t kMostWords = 4096;

fs::path folder;
std::string cacheHeader;  // the cache file's mark and the key of the Data folder's letter files

std::optional<IndexLoad> loadFromData() {
    const auto data = DataDir::open(folder / "Data");
    if (!data) {
        return std::nullopt;
    }
    return loadIndex(*data, IndexOptions{folder / "cache"});
}

std::vector<std::string> texts(const Lexicon& lexicon) {
    std::vector<std::string> result;
    for (const auto& word : lexicon.allWords()) {
        std::string text;
        for (const Letter letter : word) {
            text += utf8OfLetter(letter);
        }
        result.push_back(text);
    }
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (fs::temp_directory_path() / "legewort-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    folder = pattern;
    fs::create_directories(folder / "Data");
    // BAUM, HAUS, MAUS, as the list stores them.
    std::ofstream(folder / "Data" / "O.txt", std::ios::binary) << "ONHZ\r\n";
    std::ofstream(folder / "Data" / "U.txt", std::ios::binary) << "UNHF\r\n";
    std::ofstream(folder / "Data" / "Z.txt", std::ios::binary) << "ZNHF\r\n";
    const auto load = loadFromData();
    if (!load || !load->cacheWritten) {
        return 1;
    }
    for (const auto& entry : fs::directory_iterator(folder / "cache")) {
        std::ifstream in(entry.path(), std::ios::binary);
        cacheHeader.assign(std::istreambuf_iterator<char>(in), {});
        cacheHeader.resize(16);
    }
    return cacheHeader.size() == 16 ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string bytes("LWDAWG1", 8);
    bytes.append(body);
    const std::uint64_t checksum = contentHash(body);
    bytes.append(reinterpret_cast<const char*>(&checksum), sizeof checksum);

    if (data[0] % 4 == 1) {
        const auto cacheFile = cacheFileFor(folder / "cache", *DataDir::open(folder / "Data"));
        std::ofstream(cacheFile, std::ios::binary | std::ios::trunc) << cacheHeader << bytes;
        const auto load = loadFromData();
        FUZZ_REQUIRE(load && load->status == IndexStatus::Ok && load->lexicon);
        FUZZ_REQUIRE(texts(*load->lexicon) == (std::vector<std::string>{"BAUM", "HAUS", "MAUS"}));
        return 0;
    }

    const auto lexicon = Lexicon::fromBytes(bytes, kMostWords);
    if (!lexicon) {
        return 0;
    }
    const auto words = lexicon->allWords();
    FUZZ_REQUIRE(words.size() == lexicon->wordCount());
    for (const auto& word : words) {
        FUZZ_REQUIRE(!word.empty() && word.size() <= kMaxWordLength);
        for (const Letter letter : word) {
            FUZZ_REQUIRE(letter < kLetterCount);
        }
        FUZZ_REQUIRE(lexicon->contains(word));
    }
    FUZZ_REQUIRE(lexicon->toBytes() == bytes);
    std::size_t visited = 0;
    visitWordsMatching(*lexicon, Pattern::parse("*").pattern.value(), std::nullopt,
                       [&](const FoundWord&) { ++visited; });
    FUZZ_REQUIRE(visited == words.size());
    const auto fromRack = wordsFromRack(*lexicon, Rack::parse("ENS??").rack.value(), 3);
    const auto matching = wordsMatching(*lexicon, Pattern::parse("?*E*").pattern.value(),
                                        Rack::parse("ANR??").rack, 3);
    FUZZ_REQUIRE(fromRack.size() <= 3 && matching.size() <= 3);
    return 0;
}
