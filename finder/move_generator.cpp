// Move generation after Appel and Jacobson: plays across are built around anchors (the empty
// squares next to a tile) from a left part laid on squares that touch nothing, then extended to
// the right through the anchor, walking the DAWG and checking each new tile against the letters
// its column allows (the cross-check set). Plays down are plays across on the transposed board.
//
// Why a DAWG and not a GADDAG: a GADDAG generates faster (no left parts tried in vain) but holds
// every word once per letter. On the default list of 627,847 words that can be laid
// (bench_finder): the DAWG has 261,178 edges, 1.04 MB; a GADDAG of the same words 2,477,837
// edges, 9.91 MB, 8.6 s to build. The index is made from the list on disk whenever it changed,
// so its size and cold build count more than the generation. Most of the left parts a GADDAG
// would not try are left out here too: a rack's left parts are found once for all anchors, and
// an anchor lays only those whose next letter its square allows and, when a tile lies just after
// it, whose letter after next can be that tile's. What a player and `--best` ask for, the best
// few plays, is found by a bound on what each anchor's plays could be worth, which leaves most
// anchors and left parts unsearched (bestPlays below).
//
// Blanks: the graph is walked once per letters, not once per choice of tiles. A letter takes its
// own tile while the rack holds one, else a blank (which leaves the most for the letters after
// it); when a word is complete, record() lays every way the rack can lay its letters, each a play
// of its own, and takes off the points of each blank. With two blanks on the rack this saves
// about two steps in five.

#include "finder/move_generator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <future>
#include <latch>
#include <limits>
#include <span>
#include <system_error>
#include <utility>

namespace legewort::finder {

namespace {

using FoundTile = FoundPlay::Tile;
using Found = FoundPlay;

struct Valued {
    double value;
    PlayKey order;
    Found play;
};

bool before(const Valued& a, const Valued& b) {
    return a.order < b.order;
}

double valueOf(const PlayValuation* valuation, const Found& play) {
    return valuation != nullptr ? valuation->value(play) : play.score;
}

// Every play found, kept as its key and score only (the key holds its letters; the board gives
// their squares back), in blocks that are sorted on their own and merged into the plays. A
// search may find a hundred thousand plays: no block is ever copied to grow, and memory is
// touched once, where fresh pages cost more than the sorting. Each of the two threads that
// search all plays finds them into a sink of its own; the sinks' blocks are merged together.
class Sink : public PlayVisitor {
public:
    Sink(const Board& board, const PlayValuation* valuation)
        : board_(board), valuation_(valuation) {}

    void visit(const Found& play) override {
        if (blocks_.empty() || blocks_.back().size() == kBlockSize) {
            if (!blocks_.empty()) {
                sortBlock(blocks_.back());
            }
            blocks_.emplace_back().reserve(kBlockSize);
        }
        blocks_.back().push_back({playKey(valueOf(valuation_, play), play), play.score});
        ++count_;
    }

    // Each block is sorted on the thread that found its plays: when it is full, while it is
    // still in the cache, and the last one here.
    void sortBlocks() {
        if (!blocks_.empty()) {
            sortBlock(blocks_.back());
        }
    }

    // The plays of the sinks' sorted blocks, merged in order. One thread makes them all: with
    // each play's memory written once, a second thread gained nothing here, as the plays it made
    // had to be moved after the first thread's.
    static std::vector<Play> merged(std::span<const Sink> sinks) {
        std::vector<std::span<const Entry>> runs;
        std::size_t count = 0;
        for (const Sink& sink : sinks) {
            runs.insert(runs.end(), sink.blocks_.begin(), sink.blocks_.end());
            count += sink.count_;
        }
        std::vector<Play> plays;
        plays.reserve(count);
        if (!sinks.empty()) {
            sinks.front().mergeInto(std::move(runs), plays);
        }
        return plays;
    }

private:
    struct Entry {
        PlayKey order;
        int score;
    };
    static constexpr std::size_t kBlockSize = 8192;

    // By radix, a byte of the key at a time from the last, each pass keeping the order of the
    // passes before. A byte that is the same in every play of the block (most of the value's,
    // for points) takes no pass.
    void sortBlock(std::vector<Entry>& block) {
        if (block.size() < 2) {
            return;
        }
        std::array<std::array<std::uint32_t, 256>, 16> counts{};
        for (const Entry& entry : block) {
            for (int byte = 0; byte < 16; ++byte) {
                ++counts[static_cast<std::size_t>(byte)][byteOf(entry, byte)];
            }
        }
        scratch_.resize(block.size());
        for (int byte = 0; byte < 16; ++byte) {
            auto& count = counts[static_cast<std::size_t>(byte)];
            if (count[byteOf(block.front(), byte)] == block.size()) {
                continue;
            }
            std::uint32_t at = 0;
            for (std::uint32_t& n : count) {
                at += std::exchange(n, at);  // where the entries with this byte begin
            }
            for (const Entry& entry : block) {
                scratch_[count[byteOf(entry, byte)]++] = entry;
            }
            block.swap(scratch_);
        }
    }

    // The key's bytes from the least significant: the play's word, then the value's.
    static std::size_t byteOf(const Entry& entry, int byte) {
        const std::uint64_t word = byte < 8 ? entry.order.play : entry.order.value;
        return static_cast<std::size_t>(word >> (8 * (byte % 8)) & 0xFF);
    }

    // The entries of the sorted runs, merged in order onto the plays.
    void mergeInto(std::vector<std::span<const Entry>> runs, std::vector<Play>& plays) const {
        std::erase_if(runs, [](std::span<const Entry> run) { return run.empty(); });
        while (!runs.empty()) {
            std::size_t first = 0;
            for (std::size_t r = 1; r < runs.size(); ++r) {
                if (runs[r].front().order < runs[first].front().order) {
                    first = r;
                }
            }
            addPlay(runs[first].front(), plays);
            runs[first] = runs[first].subspan(1);
            if (runs[first].empty()) {
                runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(first));
            }
        }
    }

    // The tiles go to the empty squares from the first square on, in the key's letters. The
    // play is put in the list without tiles and they are written there, so that its memory is
    // written once: emplace_back() would zero it first.
    void addPlay(const Entry& entry, std::vector<Play>& plays) const {
        const std::uint64_t key = entry.order.play;
        const Direction direction = PlayKey::directionOf(key);
        Play& play = plays.emplace_back(Play{PlayKey::startOf(key), direction, {}, entry.score});
        const Position step = direction == Direction::Across ? Position{0, 1} : Position{1, 0};
        Position at = play.start;
        for (std::size_t i = 0; i < static_cast<std::size_t>(kRackSize); ++i) {
            const std::uint64_t tile = PlayKey::tileAt(key, i);
            if (tile == 0) {
                break;
            }
            while (board_.at(at).occupied) {
                at = {at.row + step.row, at.column + step.column};
            }
            play.tiles.push_back({at, PlayKey::letterOf(tile), PlayKey::blankOf(tile)});
            at = {at.row + step.row, at.column + step.column};
        }
    }

    const Board& board_;
    const PlayValuation* valuation_;
    std::vector<std::vector<Entry>> blocks_;
    std::vector<Entry> scratch_;  // for sorting
    std::size_t count_ = 0;
};

// The best plays found so far, at most `best` of them, in a heap with the worst on top: what a
// place must be able to beat to be searched at all.
class BestSink : public PlayVisitor {
public:
    BestSink(std::size_t best, const PlayValuation* valuation)
        : best_(best), valuation_(valuation) {}

    void visit(const Found& play) override {
        const double value = valueOf(valuation_, play);
        const Valued valued{value, playKey(value, play), play};
        if (heap_.size() < best_) {
            heap_.push_back(valued);
            std::push_heap(heap_.begin(), heap_.end(), before);
        } else if (before(valued, heap_.front())) {
            std::pop_heap(heap_.begin(), heap_.end(), before);
            heap_.back() = valued;
            std::push_heap(heap_.begin(), heap_.end(), before);
        }
    }

    // Whether no play can be kept any more that is worth at most `bound`, or whose key is no
    // lower than `lowest`: a play worth as much as the worst kept is kept only if it comes first
    // by the rest of the order.
    bool beyondReach(double bound) const {
        return heap_.size() == best_ && bound < heap_.front().value;
    }
    bool beyondReach(const PlayKey& lowest) const {
        return heap_.size() == best_ && !(lowest < heap_.front().order);
    }

    std::vector<Valued> sorted() && {
        std::sort_heap(heap_.begin(), heap_.end(), before);
        return std::move(heap_);
    }

private:
    std::size_t best_;
    const PlayValuation* valuation_;
    std::vector<Valued> heap_;
};

// The tiles laid so far on one side of the anchor: never more than a rack, so no allocation.
template <typename T>
class TileStack {
public:
    void push_back(const T& tile) { tiles_[size_++] = tile; }
    void pop_back() { --size_; }
    std::size_t size() const { return size_; }
    const T& operator[](std::size_t i) const { return tiles_[i]; }

private:
    std::array<T, kRackSize> tiles_{};
    std::size_t size_ = 0;
};

// What a column allows at an empty square, for plays across.
struct CrossCheck {
    LetterSet allowed = kAllLetters;
    bool formsWord = false;  // tiles above or below: the letter laid here forms a word down
    int points = 0;          // the face value of those tiles
};

// An empty square next to a tile, where plays across are built: leftLimit is how many tiles a left
// part may lay on the free squares before it, or -1 when tiles on the board lie just before it.
struct Anchor {
    int row = 0;
    int column = 0;
    int leftLimit = 0;
};

// Every left part of the rack: each prefix of a word that up to six of its tiles can lay, shortest
// first, once per letters (which of them blanks lay is chosen when a play is recorded). Left parts
// lie on squares that touch no tile, so the board never changes them: they are found once for a
// rack and shared by every anchor of both directions, and an anchor looks only at those whose next
// letter its square allows, without touching the word graph.
class LeftParts {
public:
    struct Part {
        Lexicon::Node node = 0;    // where the prefix leads
        std::int32_t parent = -1;  // the part one tile shorter, among those; -1 for the empty one
        LetterSet next = 0;        // the letters the prefix continues with, never none
        alignas(std::atomic_ref<LetterSet>::required_alignment)  // asked from two threads
            LetterSet afterNext = 0;  // see afterNext(); 0 until worked out
        Letter letter = 0;            // its last letter
    };

    // None until find(): all plays are searched on two threads, and the anchors just after a
    // tile, which need no left part, are searched on one while the other finds them.
    LeftParts(const Lexicon& lexicon, const Rack& rack) : lexicon_(lexicon) {
        for (Letter letter = 0; letter < kLetterCount; ++letter) {
            counts_[letter] = rack.count(letter);
        }
        blanks_ = rack.blanks();
        maxLength_ = std::max(0, std::min(rack.size(), kRackSize) - 1);
    }

    void find() {
        byLength_[0].push_back({lexicon_.root(), -1, nextLetters(lexicon_.root()), 0, 0});
        collect(0, 0);
    }

    // The parts of a length, up to six tiles; none beyond what the rack can lay before an anchor.
    std::vector<Part>& ofLength(int length) {
        return byLength_[static_cast<std::size_t>(std::clamp(length, 0, kRackSize - 1))];
    }
    int longest() const { return maxLength_; }

    // The letters that can follow the part's next letter, whichever it is: an anchor just before
    // a tile on the board looks at this first, as most parts cannot reach that tile. Worked out
    // when first asked, as only those anchors ask. Two threads may ask at once: both work out
    // the same letters.
    LetterSet afterNext(Part& part) const {
        const std::atomic_ref<LetterSet> known(part.afterNext);
        LetterSet letters = known.load(std::memory_order_relaxed);
        if (letters == 0) {
            letters = kKnown;
            for (const Lexicon::Edge edge : lexicon_.edges(part.node)) {
                letters |= nextLetters(Lexicon::target(edge));
            }
            known.store(letters, std::memory_order_relaxed);
        }
        return letters;
    }

private:
    LetterSet nextLetters(Lexicon::Node node) const { return lexicon_.nextLetters(node); }

    void collect(std::size_t length, std::size_t index) {
        if (static_cast<int>(length) == maxLength_) {
            return;
        }
        const Lexicon::Node node = byLength_[length][index].node;
        const auto edges = lexicon_.edges(node);
        for (const Lexicon::Edge edge : edges) {
            if (blanks_ > 0 || counts_[Lexicon::letter(edge)] > 0) {
                lexicon_.prefetch(Lexicon::target(edge));  // each is read below, one by one
            }
        }
        for (const Lexicon::Edge edge : edges) {
            const Letter letter = Lexicon::letter(edge);
            const Lexicon::Node target = Lexicon::target(edge);
            const LetterSet next = blanks_ > 0 || counts_[letter] > 0 ? nextLetters(target) : 0;
            if (next == 0) {
                continue;  // no tile for it, or a word ends here and nothing follows
            }
            // A letter's own tile while one is left, else a blank: that leaves the most for
            // the letters to come.
            int& left = counts_[letter] > 0 ? counts_[letter] : blanks_;
            --left;
            std::vector<Part>& longer = byLength_[length + 1];
            longer.push_back({target, static_cast<std::int32_t>(index), next, 0, letter});
            collect(length + 1, longer.size() - 1);
            ++left;
        }
    }

    static constexpr LetterSet kKnown = LetterSet{1} << 31;  // above every letter's bit

    const Lexicon& lexicon_;
    std::array<int, kLetterCount> counts_{};
    int blanks_ = 0;
    int maxLength_ = 0;
    std::array<std::vector<Part>, kRackSize> byLength_;
};

// The tiles of the rack for the bound: their points, highest first, and what a play laying so
// many of them may be worth beyond its points.
struct RackBound {
    std::array<int, kRackSize> points{};
    int size = 0;
    LetterSet letters = 0;
    int blanks = 0;
    std::array<double, kRackSize + 1> beyondPoints{};  // by tiles laid
};

// Which anchors of a row to search: those just after a tile take the tiles before them as their
// left part, the others take the rack's.
enum class Anchors { All, AfterTiles, WithLeftParts };

class RowGenerator {
public:
    RowGenerator(const Lexicon& lexicon, const Board& board, const Rack& rack, LeftParts& leftParts,
                 Direction direction, PlayVisitor& found)
        : lexicon_(lexicon),
          board_(board),
          leftParts_(leftParts),
          direction_(direction),
          found_(found) {
        for (Letter letter = 0; letter < kLetterCount; ++letter) {
            counts_[letter] = rack.count(letter);
        }
        blanks_ = rack.blanks();
        for (Letter letter = 0; letter < kLetterCount; ++letter) {
            rackLetters_ |= counts_[letter] > 0 ? letterBit(letter) : 0;
        }
        rackCounts_ = counts_;
        rackBlanks_ = blanks_;
        for (int row = 0; row < kBoardSize; ++row) {
            for (int column = 0; column < kBoardSize; ++column) {
                const Premium premium = premiumAt(orient({row, column}));
                const auto at = static_cast<std::size_t>(row * kBoardSize + column);
                letterFactor_[at] = static_cast<std::uint8_t>(letterMultiplier(premium));
                wordFactor_[at] = static_cast<std::uint8_t>(wordMultiplier(premium));
            }
        }
        computeCrossChecks();
    }

    void run() {
        for (int row = 0; row < kBoardSize; ++row) {
            runRow(row);
        }
    }

    void runRow(int row, Anchors which = Anchors::All) {
        const bool emptyBoard = board_.empty();
        int previousAnchor = -1;
        for (int column = 0; column < kBoardSize; ++column) {
            if (isAnchor(row, column, emptyBoard)) {
                const Anchor anchor = anchorAt(row, column, previousAnchor);
                if (which == Anchors::All ||
                    (anchor.leftLimit < 0) == (which == Anchors::AfterTiles)) {
                    buildAt(anchor);
                }
                previousAnchor = column;
            }
        }
    }

    void anchors(std::vector<Anchor>& out) const {
        const bool emptyBoard = board_.empty();
        for (int row = 0; row < kBoardSize; ++row) {
            int previousAnchor = -1;
            for (int column = 0; column < kBoardSize; ++column) {
                if (isAnchor(row, column, emptyBoard)) {
                    out.push_back(anchorAt(row, column, previousAnchor));
                    previousAnchor = column;
                }
            }
        }
    }

    void buildAt(const Anchor& anchor) {
        row_ = anchor.row;
        anchor_ = anchor.column;
        const int column = anchor.column;
        if (anchor.leftLimit < 0) {
            // The left part is the tiles already there.
            int start = column;
            while (start > 0 && occupied(row_, start - 1)) {
                --start;
            }
            Lexicon::Node node = lexicon_.root();
            for (int c = start; c < column; ++c) {
                const auto next = lexicon_.child(node, board_.at({row_, c}).letter);
                if (!next) {
                    return;
                }
                node = *next;
            }
            start_ = start;
            extendRight(node, column, false);
        } else {
            leftPartsAt(column, anchor.leftLimit);
        }
    }

    // The most any play built at the anchor could be worth: for every stretch of squares it
    // could cover, the tiles on the board in it, the rack's highest points put on the squares
    // that multiply them most (counting the main word's factor and the cross word's), the
    // cross words' own tiles, the bingo, and the most the valuation adds for that many tiles.
    // Only which squares a rack tile fits at all is asked, not which words exist.
    // By tiles in the left part (0 to 6): the bound of the plays with that many there.
    std::array<double, kRackSize> bounds(const Anchor& anchor, const RackBound& rack) const {
        Reach reach;
        boundsByStretch(anchor, rack, reach);
        std::array<double, kRackSize> byLeft{};
        for (std::size_t left = 0; left < byLeft.size(); ++left) {
            byLeft[left] = reach.fromColumn[left][0];
        }
        return byLeft;
    }

    // From here on, runAnchor builds only plays that could still be kept by the sink: a left
    // part or a word's next square is given up when no stretch it could still become reaches
    // the worst play kept.
    void pruneFor(const RackBound& rack, const BestSink& sink) {
        rackBound_ = &rack;
        sink_ = &sink;
    }

    // The key below every play at the anchor with `left` tiles in the left part: all of them
    // start on one square, after the tiles on the board just before the anchor, if any.
    std::uint64_t squareKey(const Anchor& anchor, int left) const {
        int start = anchor.column - left;
        if (anchor.leftLimit < 0) {
            while (start > 0 && occupied(anchor.row, start - 1)) {
                --start;
            }
        }
        const Position square = orient({anchor.row, start});
        return PlayKey::ofSquare(direction_, square.row, square.column);
    }

    // The plays at the anchor with exactly `left` tiles in the left part.
    void runAnchor(const Anchor& anchor, int left) {
        if (sink_ != nullptr) {
            boundsByStretch(anchor, *rackBound_, reach_);
        }
        square_ = squareKey(anchor, left);
        exactLeft_ = left;
        buildAt(anchor);
        exactLeft_ = -1;
    }

private:
    // By tiles in the left part: the bound of the plays ending at or after a column, and of
    // the plays with at least so many tiles in the left part.
    struct Reach {
        std::array<std::array<double, kBoardSize + 1>, kRackSize> fromColumn{};
        std::array<double, kRackSize + 1> fromLeft{};
    };

    double boundsByStretch(const Anchor& anchor, const RackBound& rack, Reach& reach) const {
        constexpr double kNone = -std::numeric_limits<double>::infinity();
        for (auto& columns : reach.fromColumn) {
            columns.fill(kNone);
        }
        reach.fromLeft.fill(kNone);
        const int row = anchor.row;
        int fixedStart = anchor.column;
        int fixedPoints = 0;
        if (anchor.leftLimit < 0) {
            while (fixedStart > 0 && occupied(row, fixedStart - 1)) {
                --fixedStart;
                fixedPoints += tilePoints(row, fixedStart);
            }
        }
        const int leftMost = anchor.leftLimit < 0 ? 0 : std::min(anchor.leftLimit, rack.size - 1);
        for (int left = 0; left <= leftMost; ++left) {
            auto& fromColumn = reach.fromColumn[static_cast<std::size_t>(left)];
            Stretch stretch;
            stretch.boardPoints = fixedPoints;
            for (int c = anchor.column - left; c < anchor.column; ++c) {
                stretch.lay(row, c, *this);
            }
            for (int c = anchor.column; c < kBoardSize; ++c) {
                if (occupied(row, c)) {
                    stretch.boardPoints += tilePoints(row, c);
                } else {
                    if (stretch.laid == rack.size || !fits(row, c, rack)) {
                        break;
                    }
                    stretch.lay(row, c, *this);
                }
                if (c + 1 == kBoardSize || !occupied(row, c + 1)) {
                    fromColumn[static_cast<std::size_t>(c + 1)] = stretch.most(rack);
                }
            }
            for (int c = kBoardSize - 1; c >= 0; --c) {
                fromColumn[static_cast<std::size_t>(c)] =
                    std::max(fromColumn[static_cast<std::size_t>(c)],
                             fromColumn[static_cast<std::size_t>(c + 1)]);
            }
        }
        for (int left = kRackSize - 1; left >= 0; --left) {
            reach.fromLeft[static_cast<std::size_t>(left)] =
                std::max(reach.fromLeft[static_cast<std::size_t>(left + 1)],
                         reach.fromColumn[static_cast<std::size_t>(left)][0]);
        }
        return reach.fromLeft[0];
    }

    // Whether the sink can no longer keep any play worth at most this.
    bool outOfReach(double bound) const {
        return sink_ != nullptr && sink_->beyondReach(PlayKey{PlayKey::ofValue(bound), square_});
    }

private:
    // The squares a play would cover, for the bound.
    struct Stretch {
        int laid = 0;
        int boardPoints = 0;  // of the main word's tiles on the board
        int wordFactor = 1;
        int crossPoints = 0;  // of the cross words' tiles on the board, with their factors
        std::array<int, kRackSize> letterFactor{};
        std::array<int, kRackSize> crossFactor{};  // the cross word's factor, 0 if none

        void lay(int row, int column, const RowGenerator& generator) {
            const auto at = static_cast<std::size_t>(row * kBoardSize + column);
            const CrossCheck& check = generator.cross_[at];
            const int word = generator.wordFactor_[at];
            letterFactor[static_cast<std::size_t>(laid)] = generator.letterFactor_[at];
            crossFactor[static_cast<std::size_t>(laid)] = check.formsWord ? word : 0;
            crossPoints += check.formsWord ? check.points * word : 0;
            wordFactor *= word;
            ++laid;
        }

        double most(const RackBound& rack) const {
            // Highest first, by insertion: seven at most.
            std::array<int, kRackSize> factors{};
            for (std::size_t i = 0; i < static_cast<std::size_t>(laid); ++i) {
                const int factor = letterFactor[i] * (wordFactor + crossFactor[i]);
                std::size_t j = i;
                for (; j > 0 && factors[j - 1] < factor; --j) {
                    factors[j] = factors[j - 1];
                }
                factors[j] = factor;
            }
            int points = boardPoints * wordFactor + crossPoints;
            for (std::size_t i = 0; i < static_cast<std::size_t>(laid); ++i) {
                points += factors[i] * rack.points[i];
            }
            if (laid == kRackSize) {
                points += kBingoBonus;
            }
            return points + rack.beyondPoints[static_cast<std::size_t>(laid)];
        }
    };

    bool occupied(int row, int column) const { return board_.at({row, column}).occupied; }

    int tilePoints(int row, int column) const {
        const Square& square = board_.at({row, column});
        return square.blank ? 0 : letterPoints(square.letter);
    }

    // Whether some tile of the rack may lie on the square as far as its column allows.
    bool fits(int row, int column, const RackBound& rack) const {
        const LetterSet allowed =
            cross_[static_cast<std::size_t>(row * kBoardSize + column)].allowed;
        return (allowed & rack.letters) != 0 || (rack.blanks > 0 && allowed != 0);
    }

    Anchor anchorAt(int row, int column, int previousAnchor) const {
        if (column > 0 && occupied(row, column - 1)) {
            return {row, column, -1};
        }
        int limit = 0;
        while (column - limit - 1 > previousAnchor && column - limit - 1 >= 0 &&
               !occupied(row, column - limit - 1)) {
            ++limit;
        }
        return {row, column, std::min(limit, kRackSize - 1)};
    }

    bool isAnchor(int row, int column, bool emptyBoard) const {
        if (occupied(row, column)) {
            return false;
        }
        if (emptyBoard) {
            return row == kCentre && column == kCentre;
        }
        constexpr std::array<std::array<int, 2>, 4> kNeighbours = {
            {{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
        for (const auto& [dr, dc] : kNeighbours) {
            const Position next{row + dr, column + dc};
            if (Board::inside(next) && board_.at(next).occupied) {
                return true;
            }
        }
        return false;
    }

    void computeCrossChecks() {
        for (int row = 0; row < kBoardSize; ++row) {
            for (int column = 0; column < kBoardSize; ++column) {
                CrossCheck& check = cross_[static_cast<std::size_t>(row * kBoardSize + column)];
                if (occupied(row, column)) {
                    check.allowed = 0;
                    continue;
                }
                int top = row;
                while (top > 0 && occupied(top - 1, column)) {
                    --top;
                }
                int bottom = row;
                while (bottom + 1 < kBoardSize && occupied(bottom + 1, column)) {
                    ++bottom;
                }
                if (top == row && bottom == row) {
                    continue;
                }
                check.formsWord = true;
                check.allowed = 0;
                std::array<Letter, kBoardSize> above{};
                std::array<Letter, kBoardSize> below{};
                std::size_t aboveCount = 0;
                std::size_t belowCount = 0;
                for (int r = top; r < row; ++r) {
                    const Square& square = board_.at({r, column});
                    above[aboveCount++] = square.letter;
                    check.points += square.blank ? 0 : letterPoints(square.letter);
                }
                for (int r = row + 1; r <= bottom; ++r) {
                    const Square& square = board_.at({r, column});
                    below[belowCount++] = square.letter;
                    check.points += square.blank ? 0 : letterPoints(square.letter);
                }
                const auto node =
                    lexicon_.walk(lexicon_.root(), std::span(above.data(), aboveCount));
                if (!node) {
                    continue;
                }
                for (const Lexicon::Edge edge : lexicon_.edges(*node)) {
                    const Letter letter = Lexicon::letter(edge);
                    if (belowCount == 0) {
                        if (Lexicon::endsWord(edge)) {
                            check.allowed |= letterBit(letter);
                        }
                        continue;
                    }
                    const auto before = lexicon_.walk(Lexicon::target(edge),
                                                      std::span(below.data(), belowCount - 1));
                    if (before && lexicon_.endsWord(*before, below[belowCount - 1])) {
                        check.allowed |= letterBit(letter);
                    }
                }
            }
        }
    }

    const CrossCheck& crossAt(int column) const {
        return cross_[static_cast<std::size_t>(row_ * kBoardSize + column)];
    }

    // The plays whose left part is one of the rack's, up to limit tiles long (or exactly
    // exactLeft_): only the parts whose next letter the anchor's square allows are laid.
    void leftPartsAt(int anchor, int limit) {
        const LetterSet allowed = crossAt(anchor).allowed;
        const bool tileAfter = anchor + 1 < kBoardSize && occupied(row_, anchor + 1);
        const LetterSet letterAfter =
            tileAfter ? letterBit(board_.at({row_, anchor + 1}).letter) : LetterSet{0};
        const int shortest = exactLeft_ < 0 ? 0 : exactLeft_;
        const int longest =
            std::min({exactLeft_ < 0 ? limit : exactLeft_, limit, leftParts_.longest()});
        for (int length = shortest; length <= longest; ++length) {
            const auto at = static_cast<std::size_t>(length);
            const double bound = exactLeft_ < 0 ? reach_.fromLeft[at] : reach_.fromColumn[at][0];
            if (outOfReach(bound)) {
                return;
            }
            std::vector<LeftParts::Part>& parts = leftParts_.ofLength(length);
            for (std::size_t i = 0; i < parts.size(); ++i) {
                LeftParts::Part& part = parts[i];
                if ((part.next & allowed) == 0 ||
                    (tileAfter && (leftParts_.afterNext(part) & letterAfter) == 0)) {
                    continue;
                }
                if (outOfReach(bound)) {
                    return;  // the worst play kept has risen while this length was searched
                }
                layLeftPart(length, i);
                start_ = anchor - length;
                extendRight(part.node, anchor, false);
                takeBackLeftPart();
            }
        }
    }

    // Takes the left part's tiles from the rack, its first tile first.
    void layLeftPart(int length, std::size_t index) {
        std::array<const LeftParts::Part*, kRackSize> chain{};
        for (int at = length; at > 0; --at) {
            const LeftParts::Part& part = leftParts_.ofLength(at)[index];
            chain[static_cast<std::size_t>(at - 1)] = &part;
            index = static_cast<std::size_t>(part.parent);
        }
        for (int i = 0; i < length; ++i) {
            const Letter letter = chain[static_cast<std::size_t>(i)]->letter;
            const bool blank = counts_[letter] == 0;  // as the left parts were found
            left_.push_back({letter, blank});
            if (blank) {
                --blanks_;
            } else if (--counts_[letter] == 0) {
                rackLetters_ &= ~letterBit(letter);
            }
        }
    }

    void takeBackLeftPart() {
        while (left_.size() > 0) {
            const LeftTile tile = left_[left_.size() - 1];
            left_.pop_back();
            if (tile.blank) {
                ++blanks_;
            } else if (counts_[tile.letter]++ == 0) {
                rackLetters_ |= letterBit(tile.letter);
            }
        }
    }

    // The letters a tile left on the rack can show.
    LetterSet layable() const { return blanks_ > 0 ? kAllLetters : rackLetters_; }

    // The node's edges whose letters are among these, in one pass over its run: it ends at the
    // edge marked last, or once no letter wanted is left above (the run is in letter order).
    // The search is bound by waiting for memory, so every target is asked for before the first
    // is visited: while one child's words are searched, the next child's edges arrive.
    template <typename Visit>
    void forEachEdge(Lexicon::Node node, LetterSet letters, Visit&& visit) {
        if (node == 0 || letters == 0) {
            return;
        }
        std::array<Lexicon::Edge, kLetterCount> wanted;
        std::size_t count = 0;
        for (std::size_t i = node;; ++i) {
            const Lexicon::Edge edge = lexicon_.edgeAt(i);
            const Letter letter = Lexicon::letter(edge);
            if ((letters & letterBit(letter)) != 0) {
                wanted[count++] = edge;
                lexicon_.prefetch(Lexicon::target(edge));
            }
            if (Lexicon::lastEdge(edge) || (letters >> letter) <= 1) {
                break;
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            visit(wanted[i], Lexicon::letter(wanted[i]));
        }
    }

    // Takes a tile for the letter off the rack while the next squares are searched: the
    // letter's own while one is left, else a blank. The walk through the word graph is the same
    // for both, so it is made once per letters; record() lays every choice of blanks.
    template <typename Lay>
    void layTile(Letter letter, Lay&& lay) {
        if (counts_[letter] > 0) {
            if (--counts_[letter] == 0) {
                rackLetters_ &= ~letterBit(letter);
            }
            lay();
            ++counts_[letter];
            rackLetters_ |= letterBit(letter);
        } else if (blanks_ > 0) {
            --blanks_;
            lay();
            ++blanks_;
        }
    }

    void extendRight(Lexicon::Node node, int column, bool wordEnds) {
        if (outOfReach(reach_.fromColumn[left_.size()][static_cast<std::size_t>(column)])) {
            return;
        }
        if (column >= kBoardSize || !occupied(row_, column)) {
            if (wordEnds && column > anchor_) {
                record(column);
            }
            if (column >= kBoardSize) {
                return;
            }
            forEachEdge(
                node, crossAt(column).allowed & layable(), [&](Lexicon::Edge edge, Letter letter) {
                    layTile(letter, [&] {
                        right_.push_back({column, letter});
                        extendRight(Lexicon::target(edge), column + 1, Lexicon::endsWord(edge));
                        right_.pop_back();
                    });
                });
            return;
        }
        forEachEdge(node, letterBit(board_.at({row_, column}).letter),
                    [&](Lexicon::Edge edge, Letter) {
                        extendRight(Lexicon::target(edge), column + 1, Lexicon::endsWord(edge));
                    });
    }

    // The word runs from start_ to end (exclusive): the left part, then tiles on the board and the
    // tiles laid from the anchor on. One play for each way the rack can lay its letters.
    void record(int end) {
        const std::size_t laid = left_.size() + right_.size();
        Found play;
        play.direction = direction_;
        int wordSum = 0;
        int wordFactor = 1;
        int crossSum = 0;
        std::size_t nextLeft = 0;
        std::size_t nextRight = 0;
        bool tileFormsCrossWord = false;
        std::array<int, kRackSize> laidPoints{};   // of each tile laid, its premium counted
        std::array<int, kRackSize> crossFactor{};  // the factor of its cross word, 0 if none
        for (int column = start_; column < end; ++column) {
            if (occupied(row_, column)) {
                const Square& square = board_.at({row_, column});
                wordSum += square.blank ? 0 : letterPoints(square.letter);
                continue;
            }
            const bool fromLeft = nextLeft < left_.size();
            const Letter letter = fromLeft ? left_[nextLeft].letter : right_[nextRight].letter;
            fromLeft ? ++nextLeft : ++nextRight;
            const auto at = static_cast<std::size_t>(row_ * kBoardSize + column);
            const int points = letterPoints(letter) * letterFactor_[at];
            wordSum += points;
            wordFactor *= wordFactor_[at];
            const CrossCheck& check = cross_[at];
            if (check.formsWord) {
                crossSum += (check.points + points) * wordFactor_[at];
            }
            laidPoints[play.count] = points;
            crossFactor[play.count] = check.formsWord ? wordFactor_[at] : 0;
            const Position square = orient({row_, column});
            play.tiles[play.count++] =
                FoundTile{static_cast<std::uint8_t>(square.row),
                          static_cast<std::uint8_t>(square.column), letter, false};
            tileFormsCrossWord = check.formsWord;
        }
        if (laid == 1 && direction_ == Direction::Down && tileFormsCrossWord) {
            return;  // a single tile with neighbours across is the play across of the other pass
        }
        const Position start = orient({row_, start_});
        play.row = static_cast<std::uint8_t>(start.row);
        play.column = static_cast<std::uint8_t>(start.column);
        // A blank in place of a letter takes its points off the main word and off its cross word.
        std::array<int, kRackSize> blankCost{};
        for (std::size_t i = 0; i < play.count; ++i) {
            blankCost[i] = laidPoints[i] * (wordFactor + crossFactor[i]);
        }
        chooseBlanks(play, 0,
                     wordSum * wordFactor + crossSum + (laid == kRackSize ? kBingoBonus : 0),
                     blankCost);
    }

    // Every choice of the tiles from the first undecided one on: the letter's own while the rack
    // holds one, a blank while it holds one.
    void chooseBlanks(Found& play, std::size_t tile, int score,
                      const std::array<int, kRackSize>& blankCost) {
        if (tile == play.count) {
            play.score = score;
            found_.visit(play);
            return;
        }
        const Letter letter = play.tiles[tile].letter;
        if (rackCounts_[letter] > 0) {
            --rackCounts_[letter];
            play.tiles[tile].blank = false;
            chooseBlanks(play, tile + 1, score, blankCost);
            ++rackCounts_[letter];
        }
        if (rackBlanks_ > 0) {
            --rackBlanks_;
            play.tiles[tile].blank = true;
            chooseBlanks(play, tile + 1, score - blankCost[tile], blankCost);
            ++rackBlanks_;
        }
    }

    Position orient(Position position) const {
        return direction_ == Direction::Across ? position : Position{position.column, position.row};
    }

    struct LeftTile {
        Letter letter;
        bool blank;
    };
    struct RightTile {
        int column;
        Letter letter;
    };

    const Lexicon& lexicon_;
    const Board& board_;    // oriented: plays run across it
    LeftParts& leftParts_;  // shared by both directions
    Direction direction_;
    PlayVisitor& found_;
    std::array<int, kLetterCount> counts_{};  // left on the rack while a play is built
    int blanks_ = 0;
    LetterSet rackLetters_ = 0;  // the letters with a tile of their own left on the rack
    std::array<int, kLetterCount> rackCounts_{};  // the whole rack, for record() to choose from
    int rackBlanks_ = 0;
    std::array<CrossCheck, kBoardSize * kBoardSize> cross_{};
    // The premiums of the oriented board, looked up once.
    std::array<std::uint8_t, kBoardSize * kBoardSize> letterFactor_{};
    std::array<std::uint8_t, kBoardSize * kBoardSize> wordFactor_{};
    const RackBound* rackBound_ = nullptr;
    const BestSink* sink_ = nullptr;  // set when only the best plays are wanted
    std::uint64_t square_ = 0;        // squareKey of the place searched
    Reach reach_;
    int exactLeft_ = -1;  // the left part's tiles when only one length is built; -1 any
    TileStack<LeftTile> left_;
    TileStack<RightTile> right_;
    int row_ = 0;
    int anchor_ = 0;
    int start_ = 0;
};

}  // namespace

Play FoundPlay::toPlay() const {
    Play play;
    toPlay(play);
    return play;
}

void FoundPlay::toPlay(Play& play) const {
    play.start = {row, column};
    play.direction = direction;
    play.tiles.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Tile& tile = tiles[i];
        play.tiles[i] = {{tile.row, tile.column}, tile.letter, tile.blank};
    }
    play.score = score;
}

FoundPlay FoundPlay::of(const Play& play) {
    FoundPlay found;
    found.row = static_cast<std::uint8_t>(play.start.row);
    found.column = static_cast<std::uint8_t>(play.start.column);
    found.direction = play.direction;
    found.score = play.score;
    for (const LaidTile& tile : play.tiles) {
        if (found.count == kRackSize) {
            break;
        }
        found.tiles[found.count++] = {static_cast<std::uint8_t>(tile.position.row),
                                      static_cast<std::uint8_t>(tile.position.column), tile.letter,
                                      tile.blank};
    }
    return found;
}

bool betterPlay(const Play& a, const Play& b) {
    const FoundPlay x = FoundPlay::of(a);
    const FoundPlay y = FoundPlay::of(b);
    return comparePlays(x.score, x, y.score, y) < 0;
}

double PlayValuation::mostBeyondPoints(int) const {
    return std::numeric_limits<double>::infinity();
}

void visitPlays(const Lexicon& lexicon, const Board& board, const Rack& rack,
                PlayVisitor& visitor) {
    LeftParts leftParts(lexicon, rack);
    leftParts.find();
    RowGenerator(lexicon, board, rack, leftParts, Direction::Across, visitor).run();
    const Board transposed = board.transposed();
    RowGenerator(lexicon, transposed, rack, leftParts, Direction::Down, visitor).run();
}

namespace {

std::vector<Play> playsOf(const std::vector<Valued>& found) {
    std::vector<Play> plays;
    plays.reserve(found.size());
    for (const Valued& valued : found) {
        plays.push_back(valued.play.toPlay());
    }
    return plays;
}

RackBound rackBound(const Rack& rack, const PlayValuation* valuation) {
    RackBound bound;
    for (Letter letter = 0; letter < kLetterCount; ++letter) {
        for (int i = 0; i < rack.count(letter); ++i) {
            bound.points[static_cast<std::size_t>(bound.size++)] = letterPoints(letter);
            bound.letters |= letterBit(letter);
        }
    }
    bound.blanks = rack.blanks();
    bound.size += rack.blanks();  // blanks score 0: the array's zeros stand for them
    std::sort(bound.points.begin(), bound.points.end(), std::greater<>());
    for (int laid = 1; laid <= kRackSize; ++laid) {
        bound.beyondPoints[static_cast<std::size_t>(laid)] =
            valuation != nullptr ? valuation->mostBeyondPoints(laid) : 0.0;
    }
    return bound;
}

// The best few: the anchors of both directions, each split by the tiles in its left part, by the
// most their plays could be worth, best first, searched until the next cannot beat the worst play
// kept. Every play is built at exactly one anchor with one length of left part, so a play left
// out is worth at most that place's bound, which is below `best` plays already kept.
std::vector<Valued> bestPlays(const Lexicon& lexicon, const Board& board, const Rack& rack,
                              std::size_t best, const PlayValuation* valuation) {
    BestSink sink(best, valuation);
    const Board transposed = board.transposed();
    LeftParts leftParts(lexicon, rack);
    leftParts.find();
    RowGenerator across(lexicon, board, rack, leftParts, Direction::Across, sink);
    RowGenerator down(lexicon, transposed, rack, leftParts, Direction::Down, sink);
    const RackBound bound = rackBound(rack, valuation);
    across.pruneFor(bound, sink);
    down.pruneFor(bound, sink);
    struct Place {
        double bound;
        RowGenerator* generator;
        Anchor anchor;
        int left;
    };
    std::vector<Place> places;
    std::vector<Anchor> anchors;
    for (RowGenerator* generator : {&across, &down}) {
        anchors.clear();
        generator->anchors(anchors);
        for (const Anchor& anchor : anchors) {
            const auto byLeft = generator->bounds(anchor, bound);
            for (int left = 0; left < kRackSize; ++left) {
                const double most = byLeft[static_cast<std::size_t>(left)];
                if (most > -std::numeric_limits<double>::infinity()) {
                    places.push_back({most, generator, anchor, left});
                }
            }
        }
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.bound > b.bound; });
    for (const Place& place : places) {
        if (sink.beyondReach(place.bound)) {
            break;  // the places left are worth no more
        }
        if (sink.beyondReach(PlayKey{PlayKey::ofValue(place.bound),
                                     place.generator->squareKey(place.anchor, place.left)})) {
            continue;  // as much as the worst kept at best, but later in the order
        }
        place.generator->runAnchor(place.anchor, place.left);
    }
    return std::move(sink).sorted();
}

}  // namespace

std::vector<Play> findPlays(const Lexicon& lexicon, const Board& board, const Rack& rack,
                            std::size_t best, const PlayValuation* valuation) {
    if (best == 0) {
        return {};
    }
    if (best < std::numeric_limits<std::size_t>::max()) {
        return playsOf(bestPlays(lexicon, board, rack, best, valuation));
    }
    // Two threads take the rows across and down one at a time, so that neither waits long for
    // the other: first the anchors just after a tile, while this thread finds the rack's left
    // parts, then the anchors that lay them. Each has its own generators and its own sink.
    const Board transposed = board.transposed();
    LeftParts leftParts(lexicon, rack);
    std::latch leftPartsFound(1);
    std::atomic<int> next{0};
    std::array<Sink, 2> sinks{Sink(board, valuation), Sink(board, valuation)};
    const auto search = [&](Sink& sink) {
        RowGenerator across(lexicon, board, rack, leftParts, Direction::Across, sink);
        RowGenerator down(lexicon, transposed, rack, leftParts, Direction::Down, sink);
        for (int item = next++; item < 4 * kBoardSize; item = next++) {
            const bool withLeftParts = item >= 2 * kBoardSize;
            if (withLeftParts) {
                leftPartsFound.wait();
            }
            const int row = item % (2 * kBoardSize);
            (row < kBoardSize ? across : down)
                .runRow(row % kBoardSize,
                        withLeftParts ? Anchors::WithLeftParts : Anchors::AfterTiles);
        }
        sink.sortBlocks();
    };
    std::future<void> helped;
    try {
        helped = std::async(std::launch::async, search, std::ref(sinks[0]));
    } catch (const std::system_error&) {
        // No thread to be had: this one searches every row.
    }
    {
        // Counted down even if finding them throws, so that the other thread does not wait for
        // ever; the exception leaves this function once it is done.
        struct CountDown {
            std::latch& latch;
            ~CountDown() { latch.count_down(); }
        } countDown{leftPartsFound};
        leftParts.find();
    }
    search(sinks[1]);
    if (helped.valid()) {
        helped.get();  // and any exception it threw
    }
    return Sink::merged(sinks);
}

}  // namespace legewort::finder
