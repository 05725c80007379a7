#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "finder/content_hash.h"
#include "finder/lexicon.h"

namespace legewort::test {

// Graph files made by hand, with a checksum that fits: what a forged cache file could hold.
struct CraftedGraph {
    std::uint64_t words = 0;
    std::uint32_t root = 0;
    std::vector<std::uint32_t> edges{0};  // edge 0 is the placeholder

    static std::uint32_t edge(finder::Letter letter, bool endsWord, bool last,
                              std::uint32_t target) {
        return letter | (endsWord ? 0x20u : 0u) | (last ? 0x40u : 0u) | (target << 7);
    }

    // The bytes as Lexicon::toBytes lays them out: mark, word count, root, edge count, edges,
    // checksum of all after the mark.
    std::string bytes() const {
        std::string out("LWDAWG1", 8);
        const auto append = [&](const auto& value) {
            out.append(reinterpret_cast<const char*>(&value), sizeof value);
        };
        append(words);
        append(root);
        append(static_cast<std::uint64_t>(edges.size()));
        out.append(reinterpret_cast<const char*>(edges.data()), edges.size() * 4);
        append(finder::contentHash(std::string_view(out).substr(8)));
        return out;
    }

    // A chain of length A's: one word, as deep as the chain is long.
    static CraftedGraph chain(std::uint32_t length) {
        CraftedGraph graph;
        graph.words = 1;
        for (std::uint32_t i = 1; i <= length; ++i) {
            graph.edges.push_back(edge(0, i == 1, true, i - 1));
        }
        graph.root = length;
        return graph;
    }

    // Levels of nodes with an edge for every letter, each to the level below, each ending a
    // word: every word of 1 to levels letters, from a few hundred bytes.
    static CraftedGraph complete(std::uint32_t levels) {
        CraftedGraph graph;
        std::uint64_t below = 0;
        std::uint32_t previous = 0;
        for (std::uint32_t level = 1; level <= levels; ++level) {
            const auto start = static_cast<std::uint32_t>(graph.edges.size());
            for (finder::Letter letter = 0; letter < finder::kLetterCount; ++letter) {
                graph.edges.push_back(
                    edge(letter, true, letter + 1 == finder::kLetterCount, previous));
            }
            below = finder::kLetterCount * (1 + below);
            previous = start;
        }
        graph.words = below;
        graph.root = previous;
        return graph;
    }

    // A lexicon's graph, to change and write back.
    static CraftedGraph of(const finder::Lexicon& lexicon) {
        const std::string bytes = lexicon.toBytes();
        CraftedGraph graph;
        std::memcpy(&graph.words, bytes.data() + 8, 8);
        std::memcpy(&graph.root, bytes.data() + 16, 4);
        graph.edges.resize(lexicon.edgeCount());
        std::memcpy(graph.edges.data(), bytes.data() + 28, lexicon.edgeCount() * 4);
        return graph;
    }
};

}  // namespace legewort::test
