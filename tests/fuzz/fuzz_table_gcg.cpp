// Both GCG readers, a self-played game's and a game at the table's, on any bytes and a small
// list: neither throws nor fails without naming a line, and whatever the table's reader takes
// is written back and read again as the same game.

#include <algorithm>

#include "game/gcg.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

const legewort::finder::Lexicon& smallLexicon() {
    static const legewort::finder::Lexicon lexicon = [] {
        std::vector<std::vector<legewort::finder::Letter>> words;
        for (const char* word : {"RATEN", "NASE", "ERZ", "ES", "ER", "SE", "TEE", "RASTEN"}) {
            words.push_back(*legewort::finder::lettersOfWord(word));
        }
        std::sort(words.begin(), words.end());
        legewort::finder::Lexicon::Builder builder;
        for (const auto& word : words) {
            builder.add(word);
        }
        return builder.finish();
    }();
    return lexicon;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace legewort::game;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const GcgReplay played = readGcg(bytes, smallLexicon());
    FUZZ_REQUIRE(played.game.has_value() == played.error.empty());
    FUZZ_REQUIRE(played.game.has_value() || played.line > 0);
    const TableReplay replay = readTableGcg(bytes, smallLexicon());
    FUZZ_REQUIRE(replay.game.has_value() == replay.error.empty());
    if (!replay.game) {
        FUZZ_REQUIRE(replay.line > 0);
        return 0;
    }
    const std::string kept = writeTableGcg(*replay.game, true);
    const TableReplay again = readTableGcg(kept, smallLexicon());
    FUZZ_REQUIRE(again.game.has_value());
    FUZZ_REQUIRE(again.game->moves() == replay.game->moves());
    FUZZ_REQUIRE(again.game->position() == replay.game->position());
    FUZZ_REQUIRE(again.game->board() == replay.game->board());
    FUZZ_REQUIRE(writeTableGcg(*again.game, true) == kept);
    return 0;
}
