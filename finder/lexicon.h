#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "finder/tiles.h"

namespace legewort::finder {

// The longest word a board can hold.
inline constexpr std::size_t kMaxWordLength = 15;

// A hint to load memory into the cache before it is read; nothing where the compiler has none.
inline void prefetchForRead([[maybe_unused]] const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#endif
}

// The words of the list that can be laid, as a minimal DAWG (directed acyclic word graph) packed
// into one array of 32-bit edges. A node is a run of edges ordered by letter; each edge holds its
// letter, whether a word ends after it, whether it is the node's last edge, and where its target
// node's edges begin (0: no edges). Immutable once made, so one may be shared across threads.
class Lexicon {
public:
    using Node = std::uint32_t;  // index of a node's first edge; 0 has no edges
    using Edge = std::uint32_t;

    // Builds the DAWG by incremental minimisation from words sorted in letter order (A...Z, Ä,
    // Ö, Ü) without repeats; each word of 2 to 15 letters.
    class Builder;

    Lexicon() = default;

    Node root() const { return root_; }
    // The node reached from node by letter; empty if no word continues so.
    std::optional<Node> child(Node node, Letter letter) const;
    // Whether a word ends with the edge from node by letter (which must exist).
    bool endsWord(Node node, Letter letter) const;
    // Walks letters from node; empty if the path leaves the graph.
    std::optional<Node> walk(Node node, std::span<const Letter> letters) const;
    bool contains(std::span<const Letter> word) const;

    // The edges of a node, to iterate: letter(edge), endsWord(edge), target(edge).
    static Letter letter(Edge edge) { return static_cast<Letter>(edge & 0x1F); }
    static bool endsWord(Edge edge) { return (edge & 0x20) != 0; }
    static bool lastEdge(Edge edge) { return (edge & 0x40) != 0; }
    static Node target(Edge edge) { return edge >> 7; }
    // Inline: the move generator asks for edges millions of times a search.
    std::span<const Edge> edges(Node node) const {
        if (node == 0) {
            return {};
        }
        std::size_t end = node;
        while (!lastEdge(edges_[end])) {
            ++end;
        }
        return {edges_.data() + node, end - node + 1};
    }

    // The letters a node's edges show, in one read: the move generator asks this of every left
    // part it keeps, and of the children of those it lays before a tile on the board.
    LetterSet nextLetters(Node node) const { return nextLetters_[node]; }

    // The edge at an index, to walk a node's run without finding its end first: from a node,
    // edgeAt(node), edgeAt(node + 1), ... up to the one with lastEdge.
    Edge edgeAt(std::size_t index) const { return edges_[index]; }
    // Asks the processor to load a node's first edges, and its letters, ahead of their use.
    void prefetch(Node node) const {
        prefetchForRead(edges_.data() + node);
        prefetchForRead(nextLetters_.data() + node);
    }

    std::size_t wordCount() const { return wordCount_; }
    std::size_t edgeCount() const { return edges_.size(); }
    std::size_t byteSize() const { return edges_.size() * sizeof(Edge); }

    // Every word, in letter order (for tests and the brute-force comparisons).
    std::vector<std::vector<Letter>> allWords() const;

    // The graph as bytes, and back. fromBytes refuses anything it did not write whole, and any
    // graph a search could not walk safely: a cycle, a path longer than kMaxWordLength, letters
    // out of order, parts not reached from the root, or a word count other than the graph spells
    // or above maxWords (what the graph's source can hold; a search visits at most
    // kMaxWordLength prefixes per word).
    std::string toBytes() const;
    static std::optional<Lexicon> fromBytes(std::string_view bytes,
                                            std::uint64_t maxWords = UINT64_MAX);

private:
    bool soundGraph(Node root, std::uint64_t words) const;
    void findNextLetters();

    std::vector<Edge> edges_{0};             // edge 0 is a placeholder, so node 0 means "no edges"
    std::vector<LetterSet> nextLetters_{0};  // by node; made from edges_, never stored
    Node root_ = 0;
    std::size_t wordCount_ = 0;
    friend class Builder;
};

class Lexicon::Builder {
public:
    Builder();
    ~Builder();
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    // Words must come in strictly increasing letter order; a word out of order or repeated is
    // ignored and counted.
    void add(std::span<const Letter> word);
    std::size_t ignored() const { return ignored_; }

    Lexicon finish();

private:
    struct State;
    std::unique_ptr<State> state_;
    std::size_t ignored_ = 0;
};

}  // namespace legewort::finder
