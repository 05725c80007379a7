#include "finder/word_search.h"

#include <algorithm>
#include <array>

namespace legewort::finder {

namespace {

// Best first: more points, then the word in letter order.
bool ranksBefore(int pointsA, const std::vector<Letter>& a, int pointsB,
                 const std::vector<Letter>& b) {
    if (pointsA != pointsB) {
        return pointsA > pointsB;
    }
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

bool ranksBefore(const FoundWord& a, const FoundWord& b) {
    return ranksBefore(a.points, a.letters, b.points, b.letters);
}

// The words found, or only the best ones: a heap with the worst kept word on top, so a word
// that would not be kept costs no copy.
class BestWords {
public:
    explicit BestWords(std::size_t best) : best_(best) {}

    void add(const FoundWord& word) {
        if (best_ == 0) {
            return;
        }
        if (words_.size() < best_) {
            words_.push_back(word);
            if (words_.size() == best_ && best_ != SIZE_MAX) {
                std::make_heap(words_.begin(), words_.end(), ranksBeforeWord);
            }
            return;
        }
        if (!ranksBefore(word, words_.front())) {
            return;
        }
        std::pop_heap(words_.begin(), words_.end(), ranksBeforeWord);
        words_.back() = word;
        std::push_heap(words_.begin(), words_.end(), ranksBeforeWord);
    }

    std::vector<FoundWord> sorted() && {
        std::sort(words_.begin(), words_.end(), ranksBeforeWord);
        return std::move(words_);
    }

private:
    static bool ranksBeforeWord(const FoundWord& a, const FoundWord& b) {
        return ranksBefore(a, b);
    }

    std::size_t best_;
    std::vector<FoundWord> words_;
};

// The rack's tiles while a word is being spelled.
struct Tiles {
    std::array<int, kLetterCount> counts{};
    int blanks = 0;

    explicit Tiles(const Rack& rack) {
        for (Letter letter = 0; letter < kLetterCount; ++letter) {
            counts[letter] = rack.count(letter);
        }
        blanks = rack.blanks();
    }

    // Takes a tile for the letter, a real one before a blank (same word, more points), calls
    // use(blank) and puts it back; nothing if the rack has neither.
    template <typename Use>
    void take(Letter letter, Use&& use) {
        if (counts[letter] > 0) {
            --counts[letter];
            use(false);
            ++counts[letter];
        } else if (blanks > 0) {
            --blanks;
            use(true);
            ++blanks;
        }
    }
};

// A walk of the rack alone meets each word once: each edge takes one tile at most one way.
class RackSpeller {
public:
    RackSpeller(const Lexicon& lexicon, const Rack& rack, BestWords& out)
        : lexicon_(lexicon), tiles_(rack), out_(out) {}

    void spell(Lexicon::Node node, int points) {
        for (const Lexicon::Edge edge : lexicon_.edges(node)) {
            const Letter letter = Lexicon::letter(edge);
            tiles_.take(letter, [&](bool blank) {
                const int more = blank ? 0 : letterPoints(letter);
                word_.letters.push_back(letter);
                word_.blanks.push_back(blank);
                if (Lexicon::endsWord(edge)) {
                    word_.points = points + more;
                    out_.add(word_);
                }
                spell(Lexicon::target(edge), points + more);
                word_.letters.pop_back();
                word_.blanks.pop_back();
            });
        }
    }

private:
    const Lexicon& lexicon_;
    Tiles tiles_;
    BestWords& out_;
    FoundWord word_;
};

// The pattern as an automaton over its places: place i means tokens [0, i) have matched, place
// n (the token count) the whole pattern. A star keeps its place for a letter and may be passed
// by none.
class PatternAutomaton {
public:
    using Places = std::uint64_t;  // one bit per place; patterns have at most 40 tokens

    explicit PatternAutomaton(const std::vector<Pattern::Token>& tokens) : tokens_(tokens) {
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Places bit = Places{1} << i;
            if (tokens[i].kind == Pattern::Token::Kind::Any) {
                stars_ |= bit;
                starPlaces_.push_back(i);
            }
            for (Letter letter = 0; letter < kLetterCount; ++letter) {
                if (tokens[i].kind != Pattern::Token::Kind::Any &&
                    (tokens[i].letters & letterBit(letter)) != 0) {
                    advance_[letter] |= bit;
                }
            }
        }
        end_ = Places{1} << tokens.size();
    }

    std::size_t size() const { return tokens_.size(); }
    const Pattern::Token& token(std::size_t place) const { return tokens_[place]; }
    bool isStar(std::size_t place) const {
        return place < tokens_.size() && tokens_[place].kind == Pattern::Token::Kind::Any;
    }

    Places start() const { return passStars(1); }
    Places end() const { return end_; }

    // The places after one more letter, from any of the places.
    Places step(Places places, Letter letter) const {
        return passStars(((places & advance_[letter]) << 1) | (places & stars_));
    }

private:
    // Adds the place after each star reached, as a star may stand for no letter.
    Places passStars(Places places) const {
        for (const std::size_t star : starPlaces_) {
            if ((places >> star) & 1) {
                places |= Places{1} << (star + 1);
            }
        }
        return places;
    }

    const std::vector<Pattern::Token>& tokens_;
    std::array<Places, kLetterCount> advance_{};
    Places stars_ = 0;
    Places end_ = 0;
    std::vector<std::size_t> starPlaces_;
};

// Without a rack every letter counts in full, so the places alone are the state.
class OpenPatternWalk {
public:
    OpenPatternWalk(const Lexicon& lexicon, const PatternAutomaton& automaton,
                    const WordVisitor& visit)
        : lexicon_(lexicon), automaton_(automaton), visit_(visit) {}

    void walk(Lexicon::Node node, PatternAutomaton::Places places, int points) {
        for (const Lexicon::Edge edge : lexicon_.edges(node)) {
            const Letter letter = Lexicon::letter(edge);
            const PatternAutomaton::Places next = automaton_.step(places, letter);
            if (next == 0) {
                continue;
            }
            const int more = points + letterPoints(letter);
            word_.letters.push_back(letter);
            if (Lexicon::endsWord(edge) && (next & automaton_.end()) != 0) {
                word_.blanks.assign(word_.letters.size(), false);
                word_.points = more;
                visit_(word_);
            }
            walk(Lexicon::target(edge), next, more);
            word_.letters.pop_back();
        }
    }

private:
    const Lexicon& lexicon_;
    const PatternAutomaton& automaton_;
    const WordVisitor& visit_;
    FoundWord word_;
};

// With a rack a state is a place and the tiles left; of the ways to reach the same state only
// the best points matter, as what follows adds the same whichever way it came. The tiles left
// are one number in mixed radix: a digit per letter on the rack (0 ... its count) and one for the
// blanks.
class RackPatternWalk {
public:
    RackPatternWalk(const Lexicon& lexicon, const PatternAutomaton& automaton, const Rack& rack,
                    const WordVisitor& visit)
        : lexicon_(lexicon), automaton_(automaton), visit_(visit) {
        // At most 2^tiles values: fits while a rack holds fewer than 64 tiles (it holds 7).
        std::uint64_t stride = 1;
        for (Letter letter = 0; letter < kLetterCount; ++letter) {
            if (rack.count(letter) > 0) {
                stride_[letter] = stride;
                radix_[letter] = static_cast<std::uint64_t>(rack.count(letter)) + 1;
                fullRack_ += stride * static_cast<std::uint64_t>(rack.count(letter));
                stride *= radix_[letter];
            }
        }
        blankStride_ = stride;
        blankRadix_ = static_cast<std::uint64_t>(rack.blanks()) + 1;
        fullRack_ += stride * static_cast<std::uint64_t>(rack.blanks());
    }

    void run() {
        std::vector<State> start{State{0, fullRack_, 0, 0}};
        passStars(start);
        levels_.resize(1);
        levels_[0] = std::move(start);
        walk(lexicon_.root(), 0);
    }

private:
    struct State {
        std::uint32_t place;
        std::uint64_t tiles;   // the tiles left, mixed radix
        std::uint64_t blanks;  // bit i: letter i of the word (at most 15) is from a blank
        int points;
    };

    bool has(std::uint64_t tiles, Letter letter) const {
        return stride_[letter] != 0 && (tiles / stride_[letter]) % radix_[letter] > 0;
    }
    bool hasBlank(std::uint64_t tiles) const { return (tiles / blankStride_) % blankRadix_ > 0; }

    // The state after the letter at depth taken from the rack into place, if the rack has it.
    std::optional<State> take(const State& from, std::uint32_t place, Letter letter,
                              std::size_t depth) const {
        if (has(from.tiles, letter)) {
            return State{place, from.tiles - stride_[letter], from.blanks,
                         from.points + letterPoints(letter)};
        }
        if (hasBlank(from.tiles)) {
            return State{place, from.tiles - blankStride_,
                         from.blanks | (std::uint64_t{1} << depth), from.points};
        }
        return std::nullopt;
    }

    // Adds the state after each star for no letter.
    void passStars(std::vector<State>& states) const {
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (automaton_.isStar(states[i].place)) {
                State passed = states[i];
                ++passed.place;
                states.push_back(passed);
            }
        }
    }

    // Keeps one state per place and tiles left: the most points; among equals, the blanks
    // latest in the word, so the word shows real tiles first as a walk tile by tile would.
    static void keepBest(std::vector<State>& states) {
        std::sort(states.begin(), states.end(), [](const State& a, const State& b) {
            if (a.place != b.place || a.tiles != b.tiles) {
                return a.place != b.place ? a.place < b.place : a.tiles < b.tiles;
            }
            return a.points != b.points ? a.points > b.points : a.blanks > b.blanks;
        });
        states.erase(std::unique(states.begin(), states.end(),
                                 [](const State& a, const State& b) {
                                     return a.place == b.place && a.tiles == b.tiles;
                                 }),
                     states.end());
    }

    void walk(Lexicon::Node node, std::size_t depth) {
        if (levels_.size() < depth + 2) {
            levels_.resize(depth + 2);
        }
        const auto end = static_cast<std::uint32_t>(automaton_.size());
        for (const Lexicon::Edge edge : lexicon_.edges(node)) {
            const Letter letter = Lexicon::letter(edge);
            std::vector<State>& next = levels_[depth + 1];
            next.clear();
            for (const State& state : levels_[depth]) {
                if (state.place == end) {
                    continue;
                }
                const Pattern::Token& token = automaton_.token(state.place);
                if (token.kind == Pattern::Token::Kind::Any) {
                    if (const auto taken = take(state, state.place, letter, depth)) {
                        next.push_back(*taken);
                    }
                } else if ((token.letters & letterBit(letter)) != 0) {
                    if (token.kind == Pattern::Token::Kind::Fixed) {
                        // a fixed letter lies on the board, not on the rack
                        next.push_back(State{state.place + 1, state.tiles, state.blanks,
                                             state.points + letterPoints(letter)});
                    } else if (const auto taken = take(state, state.place + 1, letter, depth)) {
                        next.push_back(*taken);
                    }
                }
            }
            if (next.empty()) {
                continue;
            }
            passStars(next);
            keepBest(next);
            word_.letters.push_back(letter);
            if (Lexicon::endsWord(edge)) {
                report(next);
            }
            walk(Lexicon::target(edge), depth + 1);
            word_.letters.pop_back();
        }
    }

    void report(const std::vector<State>& states) {
        const auto end = static_cast<std::uint32_t>(automaton_.size());
        const State* best = nullptr;
        for (const State& state : states) {
            if (state.place == end &&
                (best == nullptr || state.points > best->points ||
                 (state.points == best->points && state.blanks > best->blanks))) {
                best = &state;
            }
        }
        if (best == nullptr) {
            return;
        }
        word_.blanks.resize(word_.letters.size());
        for (std::size_t i = 0; i < word_.letters.size(); ++i) {
            word_.blanks[i] = ((best->blanks >> i) & 1) != 0;
        }
        word_.points = best->points;
        visit_(word_);
    }

    const Lexicon& lexicon_;
    const PatternAutomaton& automaton_;
    const WordVisitor& visit_;
    std::array<std::uint64_t, kLetterCount> stride_{};
    std::array<std::uint64_t, kLetterCount> radix_{};
    std::uint64_t blankStride_ = 1;
    std::uint64_t blankRadix_ = 1;
    std::uint64_t fullRack_ = 0;
    std::vector<std::vector<State>> levels_;  // the states after each prefix, by its length
    FoundWord word_;
};

}  // namespace

std::string FoundWord::text(bool blanksLowerCase) const {
    std::string text;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        text += utf8OfLetter(letters[i], blanksLowerCase && blanks[i]);
    }
    return text;
}

std::vector<FoundWord> wordsFromRack(const Lexicon& lexicon, const Rack& rack, std::size_t best) {
    BestWords words(best);
    RackSpeller(lexicon, rack, words).spell(lexicon.root(), 0);
    return std::move(words).sorted();
}

void visitWordsMatching(const Lexicon& lexicon, const Pattern& pattern,
                        const std::optional<Rack>& rack, const WordVisitor& visit) {
    const PatternAutomaton automaton(pattern.tokens());
    if (rack) {
        RackPatternWalk(lexicon, automaton, *rack, visit).run();
    } else {
        OpenPatternWalk(lexicon, automaton, visit).walk(lexicon.root(), automaton.start(), 0);
    }
}

std::vector<FoundWord> wordsMatching(const Lexicon& lexicon, const Pattern& pattern,
                                     const std::optional<Rack>& rack, std::size_t best) {
    BestWords words(best);
    visitWordsMatching(lexicon, pattern, rack, [&](const FoundWord& word) { words.add(word); });
    return std::move(words).sorted();
}

}  // namespace legewort::finder
