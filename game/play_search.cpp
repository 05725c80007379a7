/*
 * Runs the move generator for a rack on a board and turns its plays into results with equity and
 * leave. Plays can be dropped through a PlayFilter, and the best exchange is placed among the
 * plays. The remaining functions format plays, tiles, exchanges and equity as text. searchPlays()
 * takes the bag from Equity, uses Equity both to rank plays in the generator and to value each
 * play kept, and hands the same bag to bestExchange().
 */
#include "game/play_search.h"

#include <algorithm>
#include <cstdio>

#include "finder/move_generator.h"

namespace legewort::game {

using namespace legewort::finder;

// A play is dropped when it forms no word. Otherwise the pattern is tried on the main word, the
// first one wordsFormed() gives, and rackWordsOnly keeps only plays whose laid tiles make up that
// whole word, with none of its letters already on the board.
bool PlayFilter::keeps(const Board& board, const Play& play) const {
    if (!active()) {
        return true;
    }
    const std::vector<Word> words = wordsFormed(board, play);
    if (words.empty()) {
        return false;
    }
    const Word& main = words.front();
    return (!pattern || pattern->matches(main.letters)) &&
           (!rackWordsOnly || play.tiles.size() == main.letters.size());
}

PlaySearch searchPlays(const Lexicon& lexicon, const Board& board, const Rack& rack,
                       const PlaySearchRequest& request, const Leaves& leaves) {
    PlaySearch search;
    const Equity equity(leaves, board, rack);
    search.bag = equity.bag();
    const bool byEquity = request.order == PlayOrder::Equity;
    // A filter drops plays after the ranking, so the generator keeps them all then.
    std::vector<Play> plays =
        findPlays(lexicon, board, rack, request.filter.active() ? SIZE_MAX : request.best,
                  byEquity ? &equity : nullptr);
    // erase_if keeps the generator's order, so cutting to best afterwards keeps the top plays that
    // pass.
    if (request.filter.active()) {
        std::erase_if(plays, [&](const Play& play) { return !request.filter.keeps(board, play); });
        if (plays.size() > request.best) {
            plays.resize(request.best);
        }
    }
    search.plays.reserve(plays.size());
    for (Play& play : plays) {
        const FoundPlay found = FoundPlay::of(play);
        search.plays.push_back({std::move(play), equity.value(found), equity.kept(found)});
    }
    // With a filter on, no exchange is offered. exchangeAt is the index of the first play worth
    // less than the exchange, or plays.size() when there is none; with equities 30, 25, 20 and an
    // exchange worth 24, it is 2.
    if (byEquity && !request.filter.active()) {
        search.exchange = bestExchange(leaves, rack, search.bag);
        if (search.exchange) {
            const double value = search.exchange->equity;
            search.exchangeAt = static_cast<std::size_t>(
                std::find_if(search.plays.begin(), search.plays.end(),
                             [&](const RankedPlay& play) { return play.equity < value; }) -
                search.plays.begin());
        }
    }
    return search;
}

PlayTexts playTexts(const Board& board, const Play& play) {
    PlayTexts texts;
    texts.coordinate = coordinate(play.start, play.direction);
    for (const Word& word : wordsFormed(board, play)) {
        const std::string shown = word.text(true);
        if (texts.mainWord.empty()) {
            texts.mainWord = shown;
        }
        texts.allWords += (texts.allWords.empty() ? "" : " ") + shown;
        texts.feedWords.push_back(word.text(false));
    }
    return texts;
}

std::string tilesText(const std::vector<Tile>& tiles) {
    std::string text;
    for (const Tile tile : tiles) {
        text += tile == kBlank ? "?" : utf8OfLetter(tile);
    }
    return text;
}

// Shows `-` for the kept tiles when the exchange keeps nothing.
std::string exchangeText(const Exchange& exchange) {
    const std::string kept = exchange.kept.text();
    return "Tauschen: " + tilesText(exchange.tiles) + ", behalten: " + (kept.empty() ? "-" : kept);
}

// Prints one decimal, then swaps the point for the given separator: 12.34 with ',' gives 12,3.
std::string equityText(double equity, char decimalSeparator) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", equity);
    std::string result = text;
    std::replace(result.begin(), result.end(), '.', decimalSeparator);
    return result;
}

}  // namespace legewort::game
