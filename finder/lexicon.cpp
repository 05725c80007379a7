#include "finder/lexicon.h"

#include "finder/content_hash.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace legewort::finder {

namespace {

constexpr Lexicon::Edge kEndsWord = 0x20;
constexpr Lexicon::Edge kLastEdge = 0x40;
constexpr int kTargetShift = 7;
constexpr std::size_t kMaxEdges = std::size_t{1} << (32 - kTargetShift);

constexpr char kMagic[8] = {'L', 'W', 'D', 'A', 'W', 'G', '1', '\0'};

Lexicon::Edge makeEdge(Letter letter, bool endsWord, bool last, Lexicon::Node target) {
    return static_cast<Lexicon::Edge>(letter) | (endsWord ? kEndsWord : 0) |
           (last ? kLastEdge : 0) | (target << kTargetShift);
}

std::size_t runLength(const std::vector<Lexicon::Edge>& edges, std::size_t start) {
    std::size_t end = start;
    while (!Lexicon::lastEdge(edges[end])) {
        ++end;
    }
    return end - start + 1;
}

template <typename T>
void appendRaw(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
bool readRaw(std::string_view& in, T& value) {
    if (in.size() < sizeof value) {
        return false;
    }
    std::memcpy(&value, in.data(), sizeof value);
    in.remove_prefix(sizeof value);
    return true;
}

}  // namespace

std::optional<Lexicon::Node> Lexicon::child(Node node, Letter letter) const {
    if (node == 0) {
        return std::nullopt;
    }
    for (std::size_t i = node;; ++i) {
        const Edge edge = edges_[i];
        if (Lexicon::letter(edge) == letter) {
            return target(edge);
        }
        if (lastEdge(edge) || Lexicon::letter(edge) > letter) {
            return std::nullopt;
        }
    }
}

bool Lexicon::endsWord(Node node, Letter letter) const {
    for (const Edge edge : edges(node)) {
        if (Lexicon::letter(edge) == letter) {
            return endsWord(edge);
        }
    }
    return false;
}

std::optional<Lexicon::Node> Lexicon::walk(Node node, std::span<const Letter> letters) const {
    for (const Letter letter : letters) {
        const auto next = child(node, letter);
        if (!next) {
            return std::nullopt;
        }
        node = *next;
    }
    return node;
}

bool Lexicon::contains(std::span<const Letter> word) const {
    if (word.empty()) {
        return false;
    }
    const auto before = walk(root_, word.first(word.size() - 1));
    return before && endsWord(*before, word.back());
}

std::vector<std::vector<Letter>> Lexicon::allWords() const {
    std::vector<std::vector<Letter>> words;
    std::vector<Letter> prefix;
    const std::function<void(Node)> visit = [&](Node node) {
        for (const Edge edge : edges(node)) {
            prefix.push_back(letter(edge));
            if (endsWord(edge)) {
                words.push_back(prefix);
            }
            visit(target(edge));
            prefix.pop_back();
        }
    };
    visit(root_);
    return words;
}

std::string Lexicon::toBytes() const {
    std::string out(kMagic, sizeof kMagic);
    appendRaw(out, static_cast<std::uint64_t>(wordCount_));
    appendRaw(out, static_cast<std::uint32_t>(root_));
    appendRaw(out, static_cast<std::uint64_t>(edges_.size()));
    out.append(reinterpret_cast<const char*>(edges_.data()), edges_.size() * sizeof(Edge));
    appendRaw(out, contentHash(std::string_view(out).substr(sizeof kMagic)));
    return out;
}

std::optional<Lexicon> Lexicon::fromBytes(std::string_view bytes, std::uint64_t maxWords) {
    std::string_view in = bytes;
    if (in.size() < sizeof kMagic + sizeof(std::uint64_t) ||
        std::memcmp(in.data(), kMagic, sizeof kMagic) != 0) {
        return std::nullopt;
    }
    const std::string_view body = in.substr(sizeof kMagic, in.size() - sizeof kMagic - 8);
    std::uint64_t checksum = 0;
    std::memcpy(&checksum, in.data() + in.size() - 8, 8);
    if (checksum != contentHash(body)) {
        return std::nullopt;
    }
    in = body;
    std::uint64_t words = 0;
    std::uint32_t root = 0;
    std::uint64_t count = 0;
    if (!readRaw(in, words) || !readRaw(in, root) || !readRaw(in, count) || count == 0 ||
        count > kMaxEdges || in.size() != count * sizeof(Edge) || root >= count ||
        words > maxWords) {
        return std::nullopt;
    }
    Lexicon lexicon;
    lexicon.edges_.resize(count);
    std::memcpy(lexicon.edges_.data(), in.data(), in.size());
    if (!lexicon.soundGraph(root, words)) {
        return std::nullopt;
    }
    lexicon.root_ = root;
    lexicon.findNextLetters();
    lexicon.wordCount_ = words;
    return lexicon;
}

// The checksum only tells damage; a file made to pass it is checked here for all a search relies
// on. Every run of edges ends, and its letters rise (child() stops at a greater one). Every
// target is the start of a run packed before the run that points to it (children are packed
// before their parents), so the graph has no cycle and is read in one pass from the front. That
// pass takes each node's longest path and the words below it: no path from the root may be
// longer than a word can be, and the words must be as many as stored, so a search visits no more
// prefixes than the stored count allows. Every run is reached from the root, the root's run is
// the last, and no edge leads nowhere, as the builder packs them; so the size agrees too.
bool Lexicon::soundGraph(Node root, std::uint64_t words) const {
    const std::size_t count = edges_.size();
    if (count == 1) {
        return root == 0 && words == 0;
    }
    if (root == 0 || !lastEdge(edges_.back())) {
        return false;
    }
    std::vector<std::uint8_t> depth(count, 0);        // by run start: the longest path below
    std::vector<std::uint64_t> wordsBelow(count, 0);  // by run start, at most 2^63
    std::vector<Node> runs;
    constexpr std::uint64_t kManyWords = std::uint64_t{1} << 63;
    Node start = 1;
    for (std::size_t i = 1; i < count; ++i) {
        const Edge edge = edges_[i];
        if (i != start && letter(edge) <= letter(edges_[i - 1])) {
            return false;
        }
        const Node next = target(edge);
        if (letter(edge) >= kLetterCount || next >= start || (next != 0 && depth[next] == 0) ||
            (next == 0 && !endsWord(edge))) {
            return false;  // depth 0 at a run start below: no run begins there
        }
        const int below = next == 0 ? 1 : depth[next] + 1;
        if (below > static_cast<int>(kMaxWordLength)) {
            return false;
        }
        depth[start] = std::max<std::uint8_t>(depth[start], static_cast<std::uint8_t>(below));
        wordsBelow[start] = std::min(kManyWords, wordsBelow[start] + (endsWord(edge) ? 1 : 0) +
                                                     (next == 0 ? 0 : wordsBelow[next]));
        if (lastEdge(edge)) {
            runs.push_back(start);
            start = static_cast<Node>(i + 1);
        }
    }
    if (runs.back() != root || wordsBelow[root] != words) {
        return false;
    }
    // Reached from the root: marked from the last run down, as every edge points further down.
    std::vector<bool> used(count, false);
    used[root] = true;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        if (!used[*run]) {
            return false;
        }
        for (Node i = *run;; ++i) {
            if (target(edges_[i]) != 0) {
                used[target(edges_[i])] = true;
            }
            if (lastEdge(edges_[i])) {
                break;
            }
        }
    }
    return true;
}

// Every run in one pass: the letters of a run are stored at its first edge's index.
void Lexicon::findNextLetters() {
    nextLetters_.assign(edges_.size(), 0);
    std::size_t start = 1;
    for (std::size_t i = 1; i < edges_.size(); ++i) {
        nextLetters_[start] |= letterBit(letter(edges_[i]));
        if (lastEdge(edges_[i])) {
            start = i + 1;
        }
    }
}

// Incremental minimisation: the nodes along the last word added stay open; when the next word
// leaves that path, the nodes below the fork are final and are looked up among the nodes made so
// far (the register), replaced by an equal one or packed as new. Children are always packed
// before their parents, so a node is identified by its run of packed edges alone.
struct Lexicon::Builder::State {
    struct Open {
        std::vector<std::pair<Letter, bool>> letters;  // letter, ends a word
        std::vector<Node> targets;                     // packed; the last one still open
    };

    // The register: the first edge of every packed node, in a table with open addressing (0 an
    // empty slot), hashed by the node's run of edges. Half the memory of a node-based set, which
    // matters for the peak of a cold build.
    std::vector<Edge> packed{0};
    std::vector<Node> table = std::vector<Node>(std::size_t{1} << 16, 0);
    std::size_t registered = 0;

    std::size_t slotOf(std::size_t start) const {
        const std::size_t length = runLength(packed, start);
        const auto hash = contentHash(std::string_view(
            reinterpret_cast<const char*>(packed.data() + start), length * sizeof(Edge)));
        return static_cast<std::size_t>(hash) & (table.size() - 1);
    }

    bool sameRun(std::size_t a, std::size_t b) const {
        const std::size_t length = runLength(packed, a);
        return length == runLength(packed, b) &&
               std::equal(packed.begin() + static_cast<std::ptrdiff_t>(a),
                          packed.begin() + static_cast<std::ptrdiff_t>(a + length),
                          packed.begin() + static_cast<std::ptrdiff_t>(b));
    }

    // The node equal to the run at start, or start itself, now registered.
    Node findOrRegister(Node start) {
        std::size_t slot = slotOf(start);
        while (table[slot] != 0) {
            if (sameRun(table[slot], start)) {
                return table[slot];
            }
            slot = (slot + 1) & (table.size() - 1);
        }
        table[slot] = start;
        if (++registered * 2 > table.size()) {
            std::vector<Node> old(table.size() * 2, 0);
            old.swap(table);
            for (const Node node : old) {
                if (node != 0) {
                    std::size_t at = slotOf(node);
                    while (table[at] != 0) {
                        at = (at + 1) & (table.size() - 1);
                    }
                    table[at] = node;
                }
            }
        }
        return start;
    }

    std::vector<Open> path{Open{}};  // path[0] is the root
    std::vector<Letter> previous;
    std::size_t words = 0;

    // Packs the node, or finds an equal one; its first edge's index (0: no edges).
    Node close(const Open& node) {
        if (node.letters.empty()) {
            return 0;
        }
        const std::size_t start = packed.size();
        for (std::size_t i = 0; i < node.letters.size(); ++i) {
            packed.push_back(makeEdge(node.letters[i].first, node.letters[i].second,
                                      i + 1 == node.letters.size(), node.targets[i]));
        }
        const Node found = findOrRegister(static_cast<Node>(start));
        if (found != start) {
            packed.resize(start);
        }
        return found;
    }

    // Closes the open nodes below depth keep.
    void closeDownTo(std::size_t keep) {
        while (path.size() > keep + 1) {
            const Node node = close(path.back());
            path.pop_back();
            path.back().targets.back() = node;
        }
    }
};

Lexicon::Builder::Builder() : state_(std::make_unique<State>()) {}
Lexicon::Builder::~Builder() = default;

void Lexicon::Builder::add(std::span<const Letter> word) {
    State& s = *state_;
    if (word.empty() || !std::lexicographical_compare(s.previous.begin(), s.previous.end(),
                                                      word.begin(), word.end())) {
        ++ignored_;
        return;
    }
    const auto fork = std::mismatch(s.previous.begin(), s.previous.end(), word.begin(), word.end());
    const auto common = static_cast<std::size_t>(fork.first - s.previous.begin());
    s.closeDownTo(common);
    for (std::size_t i = common; i < word.size(); ++i) {
        s.path.back().letters.emplace_back(word[i], i + 1 == word.size());
        s.path.back().targets.push_back(0);
        s.path.emplace_back();
    }
    s.previous.assign(word.begin(), word.end());
    ++s.words;
}

Lexicon Lexicon::Builder::finish() {
    State& s = *state_;
    s.closeDownTo(0);
    Lexicon lexicon;
    lexicon.root_ = s.close(s.path.front());
    lexicon.wordCount_ = s.words;
    s.table = {};
    s.packed.shrink_to_fit();
    lexicon.edges_ = std::move(s.packed);
    lexicon.findNextLetters();
    state_ = std::make_unique<State>();
    return lexicon;
}

}  // namespace legewort::finder
