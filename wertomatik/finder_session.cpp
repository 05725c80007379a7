#include "wertomatik/finder_session.h"

#include <algorithm>
#include <sstream>

#include "finder/move_generator.h"
#include "finder/pattern.h"
#include "game/gcg.h"
#include "wordlist/cp1252.h"
#include "wordlist/text_file.h"
#include "wordlist/utf8.h"
#include "wordlist/word_rule.h"

namespace legewort::wertomatik {

using namespace legewort::finder;

std::string squareName(Position position) {
    return std::string(1, static_cast<char>('A' + position.column)) +
           std::to_string(position.row + 1);
}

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

void FinderSession::showGame() {
    board_ = game_.board();
    viewed_ = -1;
    placement_.clear();
    clearResults();
}

void FinderSession::setCursor(Position position) {
    if (Board::inside(position)) {
        cursor_ = position;
        placement_.clear();
    }
}

void FinderSession::moveCursor(int rows, int columns) {
    cursor_.row = std::clamp(cursor_.row + rows, 0, kBoardSize - 1);
    cursor_.column = std::clamp(cursor_.column + columns, 0, kBoardSize - 1);
    placement_.clear();
}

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
    placement_.push_back({cursor_, board_.at(cursor_)});
    board_.place(cursor_, letter, blank);
    clearResults();
    step(1);
}

void FinderSession::backspace() {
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
    cursor_ = last.position;
    clearResults();
}

void FinderSession::deleteAtCursor() {
    if (viewed_ >= 0) {
        showGame();
    }
    if (board_.at(cursor_).occupied) {
        board_.clear(cursor_);
        placement_.clear();
        clearResults();
    }
}

void FinderSession::setRackText(std::string utf8) {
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
    std::optional<Pattern> filter;
    if (!pattern.empty()) {
        Pattern::Parsed parsed = Pattern::parse(pattern);
        if (!parsed.pattern) {
            outcome.error = parsed.error;
            return outcome;
        }
        filter = std::move(parsed.pattern);
    }
    plays_ = findPlays(*lexicon_, board_, *rack.rack);
    if (filter || rackWordsOnly) {
        std::erase_if(plays_, [&](const Play& play) {
            const std::vector<Word> words = wordsFormed(board_, play);
            if (words.empty()) {
                return true;
            }
            const Word& main = words.front();
            return (filter && !filter->matches(main.letters)) ||
                   (rackWordsOnly && play.tiles.size() != main.letters.size());
        });
    }
    searchedBoard_ = board_;
    outcome.searched = true;
    outcome.found = plays_.size();
    return outcome;
}

PlayRow FinderSession::row(int index) const {
    PlayRow row;
    if (index < 0 || static_cast<std::size_t>(index) >= plays_.size()) {
        return row;
    }
    row.play = plays_[static_cast<std::size_t>(index)];
    row.coordinate = coordinate(row.play.start, row.play.direction);
    const std::vector<Word> words = wordsFormed(searchedBoard_, row.play);
    for (const Word& word : words) {
        if (row.mainWord.empty()) {
            row.mainWord = word.text(true);
        }
        row.allWords += (row.allWords.empty() ? "" : " ") + word.text(true);
        row.feedWords.push_back(word.text(false));
    }
    return row;
}

void FinderSession::clearResults() {
    plays_.clear();
    selected_ = -1;
}

void FinderSession::select(int row) {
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
    const Play laid = *play;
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
    if (!typed.unknown.empty() && !acceptUnknown) {
        std::string words;
        for (const std::string& word : typed.unknown) {
            words += (words.empty() ? "" : ", ") + word;
        }
        return "nicht in der Liste: " + words;
    }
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
    if (kept && viewed_ < 0 && board_ != game_.board()) {
        // The tiles typed but not yet confirmed: the board as shown.
        std::istringstream rows(board_.text());
        for (std::string row; std::getline(rows, row);) {
            text += "#legewort-getippt " + row + "\n";
        }
    }
    return text;
}

std::string FinderSession::loadGameRecord(std::string_view text) {
    const Lexicon empty = Lexicon::Builder().finish();
    game::TableReplay replay = game::readTableGcg(text, lexicon_ ? *lexicon_ : empty);
    if (!replay.game) {
        return replay.error;
    }
    game_ = std::move(*replay.game);
    showGame();
    std::string typed;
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
    setBoard(*parsed.board);
    return std::nullopt;
}

void FinderSession::loadRackFile(std::string_view bytes) {
    const std::size_t end = bytes.find_first_of("\r\n");
    setRackText(std::string(bytes.substr(0, end)));
}

}  // namespace legewort::wertomatik
