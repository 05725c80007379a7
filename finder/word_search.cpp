#include "finder/word_search.h"

#include <algorithm>
#include <array>

namespace legewort::finder {

namespace {

// The rack's tiles while a word is being spelled.
struct Tiles {
    std::array<int, kLetterCount> counts{};
    int blanks = 0;
    bool unlimited = false;  // no rack: any letter, at full value

    explicit Tiles(const std::optional<Rack>& rack) {
        unlimited = !rack.has_value();
        if (rack) {
            for (Letter letter = 0; letter < kLetterCount; ++letter) {
                counts[letter] = rack->count(letter);
            }
            blanks = rack->blanks();
        }
    }

    // Takes a tile for the letter, a real one before a blank (same word, more points), calls
    // use(blank) and puts it back; nothing if the rack has neither.
    template <typename Use>
    void take(Letter letter, Use&& use) {
        if (unlimited) {
            use(false);
        } else if (counts[letter] > 0) {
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

std::string_view bytesOf(const std::vector<Letter>& letters) {
    return {reinterpret_cast<const char*>(letters.data()), letters.size()};
}

// Keeps each word once, with its best points. A walk of the rack alone meets each word once and
// in letter order (the graph's edges are ordered), so only the points need sorting then.
class Collector {
public:
    explicit Collector(bool unique) : unique_(unique) {}

    void add(const std::vector<Letter>& letters, const std::vector<bool>& blanks, int points) {
        words_.push_back(FoundWord{letters, blanks, points});
    }

    std::vector<FoundWord> sorted() && {
        if (unique_) {
            std::stable_sort(
                words_.begin(), words_.end(),
                [](const FoundWord& a, const FoundWord& b) { return a.points > b.points; });
            return std::move(words_);
        }
        std::sort(words_.begin(), words_.end(), [](const FoundWord& a, const FoundWord& b) {
            const int order = bytesOf(a.letters).compare(bytesOf(b.letters));
            return order != 0 ? order < 0 : a.points > b.points;
        });
        words_.erase(std::unique(words_.begin(), words_.end(),
                                 [](const FoundWord& a, const FoundWord& b) {
                                     return a.letters == b.letters;
                                 }),
                     words_.end());
        std::stable_sort(words_.begin(), words_.end(), [](const FoundWord& a, const FoundWord& b) {
            return a.points > b.points;
        });
        return std::move(words_);
    }

private:
    bool unique_;
    std::vector<FoundWord> words_;
};

class RackSpeller {
public:
    RackSpeller(const Lexicon& lexicon, const Rack& rack, Collector& out)
        : lexicon_(lexicon), tiles_(std::optional<Rack>(rack)), out_(out) {}

    void spell(Lexicon::Node node, int points) {
        for (const Lexicon::Edge edge : lexicon_.edges(node)) {
            const Letter letter = Lexicon::letter(edge);
            tiles_.take(letter, [&](bool blank) {
                const int more = blank ? 0 : letterPoints(letter);
                letters_.push_back(letter);
                blanks_.push_back(blank);
                if (Lexicon::endsWord(edge)) {
                    out_.add(letters_, blanks_, points + more);
                }
                spell(Lexicon::target(edge), points + more);
                letters_.pop_back();
                blanks_.pop_back();
            });
        }
    }

private:
    const Lexicon& lexicon_;
    Tiles tiles_;
    Collector& out_;
    std::vector<Letter> letters_;
    std::vector<bool> blanks_;
};

class PatternSpeller {
public:
    PatternSpeller(const Lexicon& lexicon, const Pattern& pattern, const std::optional<Rack>& rack,
                   Collector& out)
        : lexicon_(lexicon), tokens_(pattern.tokens()), tiles_(rack), out_(out) {}

    // At node after the letters so far (wordEnds: a word ends there), token the next token.
    void spell(Lexicon::Node node, std::size_t token, bool wordEnds, int points) {
        if (token == tokens_.size()) {
            if (wordEnds) {
                out_.add(letters_, blanks_, points);
            }
            return;
        }
        const Pattern::Token& t = tokens_[token];
        if (t.kind == Pattern::Token::Kind::Any) {
            spell(node, token + 1, wordEnds, points);  // the star for no letter
        }
        const std::size_t next = t.kind == Pattern::Token::Kind::Any ? token : token + 1;
        for (const Lexicon::Edge edge : lexicon_.edges(node)) {
            const Letter letter = Lexicon::letter(edge);
            if ((t.letters & letterBit(letter)) == 0) {
                continue;
            }
            const auto go = [&](bool blank) {
                letters_.push_back(letter);
                blanks_.push_back(blank);
                spell(Lexicon::target(edge), next, Lexicon::endsWord(edge),
                      points + (blank ? 0 : letterPoints(letter)));
                letters_.pop_back();
                blanks_.pop_back();
            };
            if (t.kind == Pattern::Token::Kind::Fixed) {
                go(false);  // a fixed letter lies on the board, not on the rack
            } else {
                tiles_.take(letter, go);
            }
        }
    }

private:
    const Lexicon& lexicon_;
    const std::vector<Pattern::Token>& tokens_;
    Tiles tiles_;
    Collector& out_;
    std::vector<Letter> letters_;
    std::vector<bool> blanks_;
};

}  // namespace

std::string FoundWord::text(bool blanksLowerCase) const {
    std::string text;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        text += utf8OfLetter(letters[i], blanksLowerCase && blanks[i]);
    }
    return text;
}

std::vector<FoundWord> wordsFromRack(const Lexicon& lexicon, const Rack& rack) {
    Collector collector(true);
    RackSpeller(lexicon, rack, collector).spell(lexicon.root(), 0);
    return std::move(collector).sorted();
}

std::vector<FoundWord> wordsMatching(const Lexicon& lexicon, const Pattern& pattern,
                                     const std::optional<Rack>& rack) {
    Collector collector(false);
    PatternSpeller(lexicon, pattern, rack, collector).spell(lexicon.root(), 0, false, 0);
    return std::move(collector).sorted();
}

}  // namespace legewort::finder
