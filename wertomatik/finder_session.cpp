/*
 * Holds the state behind the word finder. That state is a game in game_, a working board_, the
 * cursor with its typing direction, and the last search's results. board_ is the game's board plus
 * typed tiles, or an earlier position while viewed_ ≥ 0. The results are parallel vectors indexed
 * by play (plays_, equities_, leaves_), grouped into lines_ of blank variants, sorted, and mapped
 * back by lineOfPlay_. Any change to board or rack empties them through clearResults, which bumps
 * listVersion_. Moves go to game_, and showGame then resets board_ to the game's board.
 */
#include "wertomatik/finder_session.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <unordered_map>

#include "finder/pattern.h"
#include "game/gcg.h"
#include "wordlist/cp1252.h"
#include "wordlist/text_file.h"
#include "wordlist/utf8.h"
#include "wordlist/word_rule.h"

namespace legewort::wertomatik {

using namespace legewort::finder;

// Column letter, then the 1-based row: row 7, column 7 gives "H8".
std::string squareName(Position position) {
    return std::string(1, static_cast<char>('A' + position.column)) +
           std::to_string(position.row + 1);
}

// A record written with kept true also carries the typed tiles, so reading it back under the new
// list keeps them.
void FinderSession::setLexicon(Lexicon lexicon) {
    lexicon_ = std::move(lexicon);
    clearResults();
    // A game read before the list was there: its words are looked up again.
    if (!game_.moves().empty()) {
        loadGameRecord(gameRecord(true));
    }
}

void FinderSession::setBoard(const Board& board) {
    game_.restart(board);
    showGame();
}

// Throws away typed tiles and any earlier position shown, together with the results that belonged
// to them.
void FinderSession::showGame() {
    board_ = game_.board();
    viewed_ = -1;
    placement_.clear();
    clearResults();
}

// A square outside the board is ignored. Moving clears placement_, so a Backspace afterwards steps
// back instead of taking up tiles typed before.
void FinderSession::setCursor(Position position) {
    if (Board::inside(position)) {
        cursor_ = position;
        placement_.clear();
    }
}

void FinderSession::moveCursor(int rows, int columns) {
    // Clamped, so Left on column 0 leaves the cursor there.
    cursor_.row = std::clamp(cursor_.row + rows, 0, kBoardSize - 1);
    cursor_.column = std::clamp(cursor_.column + columns, 0, kBoardSize - 1);
    placement_.clear();
}

// Moves along the typing direction, clamped to the board. After the last column the cursor stays
// put, and the next letter replaces the one just typed.
void FinderSession::step(int forward) {
    if (direction_ == Direction::Across) {
        cursor_.column = std::clamp(cursor_.column + forward, 0, kBoardSize - 1);
    } else {
        cursor_.row = std::clamp(cursor_.row + forward, 0, kBoardSize - 1);
    }
}

void FinderSession::toggleDirection() {
    direction_ = direction_ == Direction::Across ? Direction::Down : Direction::Across;
}

void FinderSession::typeLetter(Letter letter, bool blank) {
    // Typing goes on the present, whatever earlier position was shown.
    if (viewed_ >= 0) {
        showGame();
    }
    // The square's former content is kept, so Backspace can put back a tile that typing covered
    // instead of only clearing it.
    placement_.push_back({cursor_, board_.at(cursor_)});
    board_.place(cursor_, letter, blank);
    clearResults();
    step(1);
}

void FinderSession::backspace() {
    // With nothing typed since the last cursor move, Backspace only moves back one square.
    if (placement_.empty()) {
        step(-1);
        return;
    }
    const TypedTile last = placement_.back();
    placement_.pop_back();
    if (last.before.occupied) {
        board_.place(last.position, last.before.letter, last.before.blank);
    } else {
        board_.clear(last.position);
    }
    // The cursor returns to the square just restored, so repeated Backspace undoes the typing in
    // reverse order.
    cursor_ = last.position;
    clearResults();
}

void FinderSession::deleteAtCursor() {
    if (viewed_ >= 0) {
        showGame();
    }
    if (board_.at(cursor_).occupied) {
        board_.clear(cursor_);
        // The typing history no longer matches the board, so Backspace cannot unwind past this
        // point.
        placement_.clear();
        clearResults();
    }
}

void FinderSession::setRackText(std::string utf8) {
    // Compared as the game stores it, before and after setRackText, so input that leaves the
    // stored rack unchanged keeps the results.
    std::string before = game_.rackText();
    game_.setRackText(std::move(utf8));
    if (game_.rackText() != before) {
        clearResults();
    }
}

FinderSession::Unseen FinderSession::unseen() const {
    // An earlier position counts with the rack typed there.
    if (viewed_ >= 0 && static_cast<std::size_t>(viewed_) < game_.keptRacks().size()) {
        return game::unseenOf(board_, game_.keptRacks()[static_cast<std::size_t>(viewed_)]);
    }
    return game::unseenOf(board_, rackText());
}

std::string FinderSession::overdrawn() const {
    return game::overdrawnText(unseen());
}

SearchOutcome FinderSession::search(std::string_view pattern, bool rackWordsOnly) {
    // Kept across a search on the same board and rack: a filter narrows the list, and the play
    // the player looks at stays where it is.
    const std::optional<Play> before =
        selectedPlay() != nullptr ? std::optional<Play>(*selectedPlay()) : std::nullopt;
    clearResults();
    SearchOutcome outcome;
    if (!lexicon_) {
        outcome.error = "die Wortliste ist nicht geladen";
        return outcome;
    }
    const Rack::Parsed rack = Rack::parse(rackText());
    if (!rack.rack) {
        outcome.error = "Bänkchen: " + rack.error;
        return outcome;
    }
    game::PlaySearchRequest request;
    request.filter.rackWordsOnly = rackWordsOnly;
    if (!pattern.empty()) {
        Pattern::Parsed parsed = Pattern::parse(pattern);
        if (!parsed.pattern) {
            outcome.error = parsed.error;
            return outcome;
        }
        request.filter.pattern = std::move(parsed.pattern);
    }
    game::PlaySearch found = game::searchPlays(*lexicon_, board_, *rack.rack, request);
    plays_.reserve(found.plays.size());
    for (game::RankedPlay& ranked : found.plays) {
        plays_.push_back(std::move(ranked.play));
        equities_.push_back(ranked.equity);
        leaves_.push_back(ranked.kept);
    }
    exchange_ = std::move(found.exchange);
    // Half a step below the play found at exchangeAt, so the exchange ranks just before it:
    // exchangeAt 3 gives 2.5, between plays 2 and 3.
    exchangeRank_ = static_cast<double>(found.exchangeAt) - 0.5;
    // Texts of the found plays are made later against this copy of the searched board.
    searchedBoard_ = board_;
    foldVariants();
    sortLines();
    // Bumped again, now that the list is filled.
    ++listVersion_;
    if (before) {
        const auto kept = std::find(plays_.begin(), plays_.end(), *before);
        if (kept != plays_.end()) {
            // selected_ is a play index; if the play is gone from the new results, nothing stays
            // selected.
            selected_ = static_cast<int>(kept - plays_.begin());
        }
    }
    outcome.searched = true;
    outcome.found = plays_.size();
    return outcome;
}

namespace {

// Whether two plays lie on the same squares with the same tiles but for the letters blanks stand
// for (and so score the same).
bool sameButBlanks(const Play& a, const Play& b) {
    // Blanks are compared only on being blanks, never on their letters; the score must match as
    // well.
    if (a.start != b.start || a.direction != b.direction || a.score != b.score ||
        a.tiles.size() != b.tiles.size()) {
        return false;
    }
    for (std::size_t t = 0; t < a.tiles.size(); ++t) {
        const LaidTile& x = a.tiles[t];
        const LaidTile& y = b.tiles[t];
        if (x.position != y.position || x.blank != y.blank || (!x.blank && x.letter != y.letter)) {
            return false;
        }
    }
    return true;
}

// Mixes start, direction, score and each tile into the hash by xor and multiply. A blank mixes -1
// whatever letter it stands for, so plays that sameButBlanks accepts hash alike.
std::uint64_t hashButBlanks(const Play& play) {
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](int value) {
        hash = (hash ^ static_cast<std::uint64_t>(value + 1)) * 1099511628211ull;
    };
    mix(play.start.row * kBoardSize + play.start.column);
    mix(static_cast<int>(play.direction));
    mix(play.score);
    for (const LaidTile& tile : play.tiles) {
        mix(tile.position.row * kBoardSize + tile.position.column);
        mix(tile.blank ? -1 : tile.letter);
    }
    return hash;
}

}  // namespace

// Each play looks up the lines under its hash and joins the first whose leading play it matches;
// sameButBlanks settles hash collisions. Plays come best first, so a line's first play is its
// best, and lines stand in the order of their best plays. lineOfPlay_ is filled only by sortLines.
void FinderSession::foldVariants() {
    // Plays on the same squares whose tiles differ only in the letters blanks stand for share a
    // line, in the order found (best first). Tens of thousands with two blanks: hashed.
    std::unordered_multimap<std::uint64_t, std::size_t> linesOfHash;
    linesOfHash.reserve(plays_.size());
    lineOfPlay_.assign(plays_.size(), -1);
    for (std::size_t i = 0; i < plays_.size(); ++i) {
        const Play& play = plays_[i];
        const std::uint64_t hash = hashButBlanks(play);
        std::size_t line = lines_.size();
        const auto [from, to] = linesOfHash.equal_range(hash);
        for (auto at = from; at != to; ++at) {
            const int first = lines_[at->second].plays.front();
            if (sameButBlanks(plays_[static_cast<std::size_t>(first)], play)) {
                line = at->second;
                break;
            }
        }
        if (line == lines_.size()) {
            lines_.emplace_back();
            linesOfHash.emplace(hash, line);
        }
        lines_[line].plays.push_back(static_cast<int>(i));
    }
    if (exchange_) {
        lines_.emplace_back();  // placed among the plays by sortLines
    }
}

double FinderSession::rankOf(const ListLine& line) const {
    // The tie-breaker for sorting: the index of a line's best play, or the exchange's half-step
    // rank.
    return line.isExchange() ? exchangeRank_ : static_cast<double>(line.plays.front());
}

// Each line gets a key for the sort column, and ties fall back to the search's ranking. The
// exchange keys on its equity for Equity and Leave, and on -1 for Coordinate, so it comes before
// every square when ascending. Otherwise it keys on 0 or on empty text.
void FinderSession::sortLines() {
    // A key per line and column: a number, or the letters of a word.
    struct Key {
        double number = 0;
        std::string text;
        double rank = 0;
    };
    std::vector<std::pair<Key, ListLine>> keyed;
    keyed.reserve(lines_.size());
    for (ListLine& line : lines_) {
        Key key;
        key.rank = rankOf(line);
        if (line.isExchange()) {
            switch (sortColumn_) {
                case PlayColumn::Equity:
                case PlayColumn::Leave:
                    key.number = exchange_->equity;
                    break;
                case PlayColumn::Coordinate:
                    key.number = -1;
                    break;
                default:
                    break;
            }
        } else {
            const auto index = static_cast<std::size_t>(line.plays.front());
            const Play& play = plays_[index];
            switch (sortColumn_) {
                case PlayColumn::Score:
                    key.number = play.score;
                    break;
                case PlayColumn::Equity:
                    key.number = equities_[index];
                    break;
                case PlayColumn::Leave:
                    key.number = equities_[index] - play.score;
                    break;
                case PlayColumn::Coordinate:
                    // Square index times two, plus one for down: A1 across is 0, A1 down is 1, B1
                    // across is 2.
                    key.number = (play.start.row * kBoardSize + play.start.column) * 2 +
                                 (play.direction == Direction::Down ? 1 : 0);
                    break;
                case PlayColumn::Word:
                case PlayColumn::AllWords: {
                    // By the letters' order (Ä, Ö, Ü after Z, as on the tiles), case ignored.
                    const std::vector<Word> words = wordsFormed(searchedBoard_, play);
                    for (const Word& word : words) {
                        for (const Letter letter : word.letters) {
                            // One character per letter value counting up from 'A', so text
                            // comparison follows the letters' own order. Word keys on the first
                            // word formed only; AllWords joins all words with spaces.
                            key.text += static_cast<char>('A' + letter);
                        }
                        if (sortColumn_ == PlayColumn::Word) {
                            break;
                        }
                        key.text += ' ';
                    }
                    break;
                }
            }
        }
        keyed.emplace_back(std::move(key), std::move(line));
    }
    const bool descending = sortDescending_;
    const bool byText = sortColumn_ == PlayColumn::Word || sortColumn_ == PlayColumn::AllWords;
    std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        const Key& x = a.first;
        const Key& y = b.first;
        // The direction flips only when the keys differ. Equal keys still fall back to rank
        // ascending, so the order stays strict and repeatable.
        if (byText ? x.text != y.text : x.number != y.number) {
            const bool less = byText ? x.text < y.text : x.number < y.number;
            return descending ? !less : less;
        }
        return x.rank < y.rank;
    });
    lines_.clear();
    for (auto& [key, line] : keyed) {
        lines_.push_back(std::move(line));
    }
    // Rebuilt after every sort, since lines move.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        for (const int play : lines_[i].plays) {
            lineOfPlay_[static_cast<std::size_t>(play)] = static_cast<int>(i);
        }
    }
}

void FinderSession::sortBy(PlayColumn column, bool descending) {
    sortColumn_ = column;
    sortDescending_ = descending;
    sortLines();
}

int FinderSession::lineOfPlay(int play) const {
    // -1 for an index outside the last search's plays.
    return play >= 0 && static_cast<std::size_t>(play) < lineOfPlay_.size()
               ? lineOfPlay_[static_cast<std::size_t>(play)]
               : -1;
}

int FinderSession::exchangeLine() const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].isExchange()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string FinderSession::exchangeText() const {
    return exchange_ ? game::exchangeText(*exchange_) : std::string();
}

// AllWords, and any value not listed, gives allWords.
const std::string& LineTexts::column(PlayColumn column) const {
    switch (column) {
        case PlayColumn::Score:
            return score;
        case PlayColumn::Equity:
            return equity;
        case PlayColumn::Coordinate:
            return coordinate;
        case PlayColumn::Word:
            return word;
        case PlayColumn::Leave:
            return leave;
        case PlayColumn::AllWords:
            break;
    }
    return allWords;
}

LineTexts FinderSession::playTexts(int index) const {
    LineTexts texts;
    if (index < 0 || static_cast<std::size_t>(index) >= plays_.size()) {
        return texts;
    }
    const PlayRow shown = row(index);
    texts.score = std::to_string(shown.play.score);
    texts.equity = game::equityText(shown.equity, ',');
    texts.coordinate = shown.coordinate;
    texts.word = shown.mainWord;
    // An empty leave shows as "-", as does an empty leave of the exchange.
    texts.leave = shown.leave.empty() ? "-" : shown.leave;
    texts.allWords = shown.allWords;
    return texts;
}

LineTexts FinderSession::lineTexts(int index) const {
    if (index < 0 || index >= lineCount()) {
        return {};
    }
    const ListLine& shown = line(index);
    // The exchange scores 0 and has no square; its leave is the tiles it keeps.
    if (shown.isExchange()) {
        LineTexts texts;
        texts.score = "0";
        texts.equity = game::equityText(exchange_->equity, ',');
        texts.coordinate = "-";
        texts.word = "Tausch";
        const std::string kept = exchange_->kept.text();
        texts.leave = kept.empty() ? "-" : kept;
        texts.allWords = exchangeText();
        return texts;
    }
    LineTexts texts = playTexts(shown.plays.front());
    if (shown.plays.size() == 1) {
        return texts;
    }
    // The squares where the variants' blanks differ show `?`; the choices follow.
    const Play& first = plays_[static_cast<std::size_t>(shown.plays.front())];
    std::vector<Position> differing;
    for (std::size_t t = 0; t < first.tiles.size(); ++t) {
        for (const int other : shown.plays) {
            if (plays_[static_cast<std::size_t>(other)].tiles[t].letter != first.tiles[t].letter) {
                differing.push_back(first.tiles[t].position);
                break;
            }
        }
    }
    // Walks the word from its start in its direction, writing ? on differing squares and the
    // letter elsewhere.
    const auto wordText = [&](const Word& word) {
        std::string text;
        Position at = word.start;
        for (std::size_t i = 0; i < word.letters.size(); ++i) {
            if (std::find(differing.begin(), differing.end(), at) != differing.end()) {
                text += '?';
            } else {
                text += utf8OfLetter(word.letters[i], word.blanks[i]);
            }
            (word.direction == Direction::Across ? at.column : at.row) += 1;
        }
        return text;
    };
    constexpr std::size_t kChoicesShown = 8;
    std::string choices;
    // At most eight variants are listed, each as its letters on the differing squares, joined by
    // '/'. With one blank and ten variants this gives eight letters, then "/…, 10 Möglichkeiten".
    for (std::size_t v = 0; v < shown.plays.size() && v < kChoicesShown; ++v) {
        const Play& variant = plays_[static_cast<std::size_t>(shown.plays[v])];
        choices += v == 0 ? "" : "/";
        for (const LaidTile& tile : variant.tiles) {
            if (std::find(differing.begin(), differing.end(), tile.position) != differing.end()) {
                choices += utf8OfLetter(tile.letter);
            }
        }
    }
    if (shown.plays.size() > kChoicesShown) {
        choices += "/…, " + std::to_string(shown.plays.size()) + " Möglichkeiten";
    }
    const std::vector<Word> words = wordsFormed(searchedBoard_, first);
    // The main word shows ? where the blanks differ, followed by the choices.
    texts.word = wordText(words.front()) + " (" + choices + ")";
    // The choices once more after all words, where a narrow "Wort" column cuts them off.
    texts.allWords.clear();
    for (const Word& word : words) {
        texts.allWords += (texts.allWords.empty() ? "" : " ") + wordText(word);
    }
    texts.allWords += " (" + choices + ")";
    return texts;
}

PlayRow FinderSession::row(int index) const {
    PlayRow row;
    if (index < 0 || static_cast<std::size_t>(index) >= plays_.size()) {
        return row;
    }
    const auto at = static_cast<std::size_t>(index);
    // Takes a play index, not a line index; the texts come from the board the search ran on.
    row.play = plays_[at];
    game::PlayTexts texts = game::playTexts(searchedBoard_, row.play);
    row.coordinate = std::move(texts.coordinate);
    row.mainWord = std::move(texts.mainWord);
    row.allWords = std::move(texts.allWords);
    row.feedWords = std::move(texts.feedWords);
    row.equity = equities_[at];
    row.leave = leaves_[at].text();
    return row;
}

void FinderSession::clearResults() {
    plays_.clear();
    equities_.clear();
    leaves_.clear();
    exchange_.reset();
    lines_.clear();
    lineOfPlay_.clear();
    selected_ = -1;
    // The version changes on every clear, so a view can tell that its list is stale.
    ++listVersion_;
}

void FinderSession::select(int row) {
    // row is a play index; anything out of range clears the selection.
    selected_ = row >= 0 && static_cast<std::size_t>(row) < plays_.size() ? row : -1;
}

const Play* FinderSession::selectedPlay() const {
    return selected_ < 0 ? nullptr : &plays_[static_cast<std::size_t>(selected_)];
}

FeedLine FinderSession::feedFor(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= plays_.size()) {
        return {};
    }
    return feedLine(this->row(row).feedWords);
}

bool FinderSession::laySelected() {
    lastError_.clear();
    const Play* play = selectedPlay();
    if (play == nullptr) {
        return false;
    }
    // A copy taken before any state changes, independent of plays_, which showGame clears
    // afterwards.
    const Play laid = *play;
    // Laying onto an earlier position is refused. Tiles typed at the present before a first move
    // become the start position first.
    if (viewed_ >= 0) {
        lastError_ = "eine frühere Stellung wird gezeigt";
        return false;
    }
    if (lastError_ = takeTypedIntoStart(); !lastError_.empty()) {
        return false;
    }
    if (lastError_ = game_.place(laid); !lastError_.empty()) {
        return false;
    }
    showGame();
    return true;
}

std::string FinderSession::takeTypedIntoStart() {
    // Tiles typed before the first move are the position the game starts from.
    if (board_ == game_.board()) {
        return {};
    }
    if (game_.position() > 0 || !game_.moves().empty()) {
        return "auf dem Brett sind Steine getippt: erst als Zug bestätigen (Strg+Eingabe) oder "
               "löschen";
    }
    game_.restart(board_);
    return {};
}

// Compares the working board with the game's, square by square. Any earlier tile removed or
// changed is an error naming its square, and each newly filled square becomes a tile of the move.
// The move is then checked for placement, and for unknown words only when a list is loaded.
FinderSession::TypedMove FinderSession::checkTyped() const {
    TypedMove typed;
    const Board& before = game_.board();
    Play play;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const Square& was = before.at({row, column});
            const Square& now = board_.at({row, column});
            if (was.occupied &&
                !(now.occupied && now.letter == was.letter && now.blank == was.blank)) {
                typed.error = "der Stein auf " + squareName({row, column}) +
                              " gehört zu einem früheren Zug und wurde geändert";
                return typed;
            }
            if (!was.occupied && now.occupied) {
                play.tiles.push_back({{row, column}, now.letter, now.blank});
            }
        }
    }
    if (typed.error = game::placementFault(before, play); !typed.error.empty()) {
        return typed;
    }
    if (lexicon_) {
        typed.unknown = game::unknownWords(*lexicon_, before, play);
    }
    return typed;
}

std::string FinderSession::confirmTyped(bool acceptUnknown) {
    if (viewed_ >= 0) {
        return "eine frühere Stellung wird gezeigt";
    }
    TypedMove typed = checkTyped();
    if (!typed.error.empty()) {
        return typed.error;
    }
    // Unknown words stop the move unless the caller accepts them; accepted ones are handed to the
    // game with the move.
    if (!typed.unknown.empty() && !acceptUnknown) {
        std::string words;
        for (const std::string& word : typed.unknown) {
            words += (words.empty() ? "" : ", ") + word;
        }
        return "nicht in der Liste: " + words;
    }
    // The move is collected again from the two boards, since checkTyped returns only its findings.
    Play play;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            if (!game_.board().at({row, column}).occupied && board_.at({row, column}).occupied) {
                const Square& now = board_.at({row, column});
                play.tiles.push_back({{row, column}, now.letter, now.blank});
            }
        }
    }
    if (std::string error = game::placementFault(game_.board(), play); !error.empty()) {
        return error;
    }
    if (std::string error = game_.place(std::move(play), std::move(typed.unknown));
        !error.empty()) {
        return error;
    }
    showGame();
    return {};
}

std::string FinderSession::exchange(std::string_view tilesOrCount) {
    if (viewed_ >= 0) {
        return "eine frühere Stellung wird gezeigt";
    }
    if (std::string error = takeTypedIntoStart(); !error.empty()) {
        return error;
    }
    std::string error;
    // A count is expected when toMove is not 0 or the text starts with a digit from 1 to 7. It
    // must then be that single digit within kRackSize, so "3" exchanges three and "37" is refused.
    // Otherwise the text names the tiles.
    if (game_.toMove() != 0 ||
        (!tilesOrCount.empty() && tilesOrCount.front() >= '1' && tilesOrCount.front() <= '7')) {
        const int count = tilesOrCount.empty() ? 0 : tilesOrCount.front() - '0';
        error = count >= 1 && count <= kRackSize && tilesOrCount.size() == 1
                    ? game_.exchange(count)
                    : "getauscht werden ein bis sieben Steine";
    } else {
        const Rack::Parsed tiles = Rack::parse(tilesOrCount);
        if (!tiles.rack) {
            return "Tausch: " + tiles.error;
        }
        error = game_.exchange(game::tilesOf(*tiles.rack));
    }
    if (error.empty()) {
        showGame();
    }
    return error;
}

std::string FinderSession::pass() {
    if (viewed_ >= 0) {
        return "eine frühere Stellung wird gezeigt";
    }
    if (std::string error = takeTypedIntoStart(); !error.empty()) {
        return error;
    }
    std::string error = game_.pass();
    if (error.empty()) {
        showGame();
    }
    return error;
}

std::string FinderSession::endGame() {
    std::string error = game_.end();
    if (error.empty()) {
        showGame();
    }
    return error;
}

bool FinderSession::undo() {
    // Tiles typed and not confirmed go first, as one step.
    if (viewed_ < 0 && board_ != game_.board()) {
        showGame();
        return true;
    }
    // showGame runs even when nothing was undone, dropping any earlier position shown.
    const bool done = game_.undo();
    showGame();
    return done;
}

bool FinderSession::redo() {
    const bool done = game_.redo();
    showGame();
    return done;
}

void FinderSession::viewStep(int step) {
    // A step out of range, or equal to the game's own position, returns to the present. Any other
    // step shows the board at that step and drops the results and the typing history.
    if (step < 0 || step == game_.position() || step > static_cast<int>(game_.moves().size())) {
        if (viewed_ >= 0) {
            showGame();
        }
        return;
    }
    board_ = game_.boardAt(step);
    viewed_ = step;
    placement_.clear();
    clearResults();
}

void FinderSession::setName(int player, std::string name) {
    game_.setName(player, std::move(name));
}

void FinderSession::setFirst(int player) {
    game_.setFirst(player);
}

std::string FinderSession::gameRecord(bool kept) const {
    std::string text = game::writeTableGcg(game_, kept);
    // Only a kept record made at the present gets the typed tiles, one comment line per board row,
    // which loadGameRecord reads back.
    if (kept && viewed_ < 0 && board_ != game_.board()) {
        // The tiles typed but not yet confirmed: the board as shown.
        std::istringstream rows(board_.text());
        for (std::string row; std::getline(rows, row);) {
            text += "#legewort-getippt " + row + "\n";
        }
    }
    // On disk with CR LF, as every file the programs write; the reader takes either.
    return withCrLf(text);
}

std::string FinderSession::loadGameRecord(std::string_view text) {
    // Without a loaded list the record is read against an empty lexicon; setLexicon reads it again
    // once a list arrives.
    const Lexicon empty = Lexicon::Builder().finish();
    game::TableReplay replay = game::readTableGcg(text, lexicon_ ? *lexicon_ : empty);
    if (!replay.game) {
        return replay.error;
    }
    game_ = std::move(*replay.game);
    showGame();
    std::string typed;
    // Each marker's rest of line is collected. A last line without '\n' runs to the end, because
    // substr clamps its length. A block that does not parse as a board is left out, and the game's
    // board stays.
    for (std::size_t at = text.find("#legewort-getippt "); at != std::string_view::npos;
         at = text.find("#legewort-getippt ", at + 1)) {
        const std::size_t start = at + std::string_view("#legewort-getippt ").size();
        typed += std::string(text.substr(start, text.find('\n', start) - start)) + "\n";
    }
    if (!typed.empty()) {
        if (Board::Parsed board = Board::parse(typed); board.board) {
            board_ = *board.board;
        }
    }
    return {};
}

std::string FinderSession::boardFileText() const {
    return withCrLf(board_.text());
}

std::string FinderSession::rackFileText() const {
    return rackText() + std::string(kLineEnd);
}

std::optional<std::string> FinderSession::loadBoardFile(std::string_view bytes) {
    Board::Parsed parsed = Board::parse(bytes);
    if (!parsed.board) {
        return parsed.error;
    }
    // The board becomes the game's start through setBoard. The result is nullopt on success and
    // the parse error otherwise.
    setBoard(*parsed.board);
    return std::nullopt;
}

void FinderSession::loadRackFile(std::string_view bytes) {
    // Only the first line counts; with no line end, the whole text is the rack.
    const std::size_t end = bytes.find_first_of("\r\n");
    setRackText(std::string(bytes.substr(0, end)));
}

}  // namespace legewort::wertomatik
