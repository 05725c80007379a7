#include "wertomatik/finder_session.h"

#include <algorithm>

#include "finder/move_generator.h"
#include "finder/pattern.h"
#include "wordlist/cp1252.h"
#include "wordlist/text_file.h"
#include "wordlist/utf8.h"
#include "wordlist/word_rule.h"

namespace legewort::wertomatik {

using namespace legewort::finder;

namespace {

// The letter a typed character stands for, in either case; empty for a blank or anything else.
std::optional<Letter> letterOfCharacter(std::string_view character) {
    const auto byte = utf8ToCp1252(character);
    if (!byte || byte->size() != 1) {
        return std::nullopt;
    }
    return letterOfCp1252AnyCase((*byte)[0]);
}

}  // namespace

std::string squareName(Position position) {
    return std::string(1, static_cast<char>('A' + position.column)) +
           std::to_string(position.row + 1);
}

void FinderSession::setLexicon(Lexicon lexicon) {
    lexicon_ = std::move(lexicon);
    clearResults();
}

void FinderSession::setBoard(const Board& board) {
    board_ = board;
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
    if (board_.at(cursor_).occupied) {
        board_.clear(cursor_);
        placement_.clear();
        clearResults();
    }
}

void FinderSession::setRackText(std::string utf8) {
    // Composed as the rack is read, so that an umlaut typed as a letter and a combining
    // diaeresis counts as the one tile.
    std::string composed = composeUtf8(utf8);
    if (composed != rackText_) {
        rackText_ = std::move(composed);
        clearResults();
    }
}

FinderSession::Unseen FinderSession::unseen() const {
    Unseen unseen;
    for (Letter letter = 0; letter < kLetterCount; ++letter) {
        unseen.letters[letter] = tilesInSet(letter);
    }
    unseen.blanks = kBlankTiles;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const Square& square = board_.at({row, column});
            if (!square.occupied) {
                continue;
            }
            if (square.blank) {
                --unseen.blanks;
            } else {
                --unseen.letters[square.letter];
            }
        }
    }
    std::string_view rest = rackText_;
    while (!rest.empty()) {
        const std::string_view character = utf8Prefix(rest, 1);
        rest.remove_prefix(character.size());
        if (character == "?") {
            --unseen.blanks;
        } else if (const auto letter = letterOfCharacter(character)) {
            --unseen.letters[*letter];
        }
    }
    unseen.total = unseen.blanks;
    for (const int count : unseen.letters) {
        unseen.total += count;
    }
    return unseen;
}

std::string FinderSession::overdrawn() const {
    const Unseen left = unseen();
    std::string text;
    const auto add = [&](const std::string& tile, int count) {
        if (count < 0) {
            text += (text.empty() ? "" : ", ") + tile + ": " + std::to_string(-count) + " zu viel";
        }
    };
    for (Letter letter = 0; letter < kLetterCount; ++letter) {
        add(utf8OfLetter(letter), left.letters[letter]);
    }
    add("?", left.blanks);
    return text;
}

SearchOutcome FinderSession::search(std::string_view pattern, bool rackWordsOnly) {
    clearResults();
    SearchOutcome outcome;
    if (!lexicon_) {
        outcome.error = "die Wortliste ist nicht geladen";
        return outcome;
    }
    const Rack::Parsed rack = Rack::parse(rackText_);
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
    const Play* play = selectedPlay();
    if (play == nullptr) {
        return false;
    }
    const Play laid = *play;
    board_ = afterPlay(searchedBoard_, laid);
    placement_.clear();
    // The tiles leave the rack as typed, the rest keeps the player's order.
    std::vector<std::string> characters;
    std::string_view rest = rackText_;
    while (!rest.empty()) {
        const std::string_view character = utf8Prefix(rest, 1);
        rest.remove_prefix(character.size());
        characters.emplace_back(character);
    }
    for (const LaidTile& tile : laid.tiles) {
        const auto taken = std::find_if(characters.begin(), characters.end(), [&](const auto& c) {
            return tile.blank ? c == "?" : letterOfCharacter(c) == tile.letter;
        });
        if (taken != characters.end()) {
            characters.erase(taken);
        }
    }
    rackText_.clear();
    for (const std::string& character : characters) {
        rackText_ += character;
    }
    clearResults();
    return true;
}

std::string FinderSession::boardFileText() const {
    return withCrLf(board_.text());
}

std::string FinderSession::rackFileText() const {
    return rackText_ + std::string(kLineEnd);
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
