#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>

#include "finder/content_hash.h"
#include "finder/lexicon.h"
#include "tests/finder/crafted_graph.h"
#include "tests/finder/finder_fixture.h"

namespace legewort {
namespace {

using namespace finder;
using Words = std::vector<std::vector<Letter>>;

Words randomWords(std::mt19937& random, std::size_t count) {
    std::set<std::vector<Letter>> words;
    while (words.size() < count) {
        std::vector<Letter> word(2 + random() % 14);
        for (Letter& letter : word) {
            letter = static_cast<Letter>(random() % 6 == 0 ? 26 + random() % 3 : random() % 8);
        }
        words.insert(word);
    }
    return {words.begin(), words.end()};
}

Lexicon build(const Words& sorted) {
    Lexicon::Builder builder;
    for (const auto& word : sorted) {
        builder.add(word);
    }
    return builder.finish();
}

TEST(Lexicon, HoldsExactlyItsWords) {
    std::mt19937 random(3);
    const Words words = randomWords(random, 5000);
    const Lexicon lexicon = build(words);
    EXPECT_EQ(lexicon.allWords(), words);
    EXPECT_EQ(lexicon.wordCount(), words.size());
    const std::set<std::vector<Letter>> listed(words.begin(), words.end());
    // Prefixes, extensions and near misses of listed words.
    for (std::size_t i = 0; i < words.size(); i += 7) {
        std::vector<Letter> probe = words[i];
        EXPECT_TRUE(lexicon.contains(probe));
        probe.push_back(static_cast<Letter>(random() % kLetterCount));
        EXPECT_EQ(lexicon.contains(probe), listed.count(probe) == 1);
        probe.erase(probe.end() - 2, probe.end());
        EXPECT_EQ(lexicon.contains(probe), listed.count(probe) == 1);
        probe.back() = static_cast<Letter>(random() % kLetterCount);
        EXPECT_EQ(lexicon.contains(probe), listed.count(probe) == 1);
    }
    EXPECT_FALSE(lexicon.contains({}));
}

TEST(Lexicon, SharesEndingsAsWellAsBeginnings) {
    // HAUS and MAUS share AUS; HAUS and HAUSE share HAUS; the ends after a word's last letter
    // are marked on the edge, so they all end in one node without edges.
    const Lexicon lexicon = test::lexiconOf({"HAUS", "MAUS"});
    EXPECT_EQ(lexicon.edgeCount(), 1 + 2 + 1 + 1 + 1);  // the placeholder, H M, A, U, S
    const Lexicon more = test::lexiconOf({"HAUS", "MAUS", "HAUSE", "MAUSE"});
    EXPECT_EQ(more.edgeCount(), 1 + 2 + 1 + 1 + 1 + 1);
    EXPECT_TRUE(more.contains(test::letters("MAUSE")));
    EXPECT_FALSE(more.contains(test::letters("MAU")));
}

TEST(Lexicon, WordsOutOfOrderAreIgnoredAndCounted) {
    Lexicon::Builder builder;
    builder.add(test::letters("HAUS"));
    builder.add(test::letters("HAUS"));
    builder.add(test::letters("BAUM"));
    builder.add(test::letters("MAUS"));
    EXPECT_EQ(builder.ignored(), 2u);
    const Lexicon lexicon = builder.finish();
    EXPECT_EQ(lexicon.wordCount(), 2u);
    EXPECT_FALSE(lexicon.contains(test::letters("BAUM")));
}

TEST(Lexicon, BytesReadBackAndDamageIsRefused) {
    std::mt19937 random(11);
    const Words words = randomWords(random, 800);
    const Lexicon lexicon = build(words);
    const std::string bytes = lexicon.toBytes();
    const auto back = Lexicon::fromBytes(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->allWords(), words);
    EXPECT_EQ(back->toBytes(), bytes);

    const struct {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"empty", ""},
        {"cut short", bytes.substr(0, bytes.size() - 1)},
        {"cut in half", bytes.substr(0, bytes.size() / 2)},
        {"one more byte", bytes + "x"},
        {"another format", "LWDAWG2" + bytes.substr(7)},
        {"a flipped bit in an edge",
         [&] {
             std::string b = bytes;
             b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x10);
             return b;
         }()},
        {"a changed word count",
         [&] {
             std::string b = bytes;
             b[8] = static_cast<char>(b[8] + 1);
             return b;
         }()},
        {"text", "HAUS\r\nMAUS\r\n"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        EXPECT_FALSE(Lexicon::fromBytes(d.bytes).has_value());
    }
}

// A lexicon's bytes with one edge rewritten and the checksum made to fit again: what a damaged
// or forged cache file could hold.
std::string withEdge(const Lexicon& lexicon, std::size_t edge, std::uint32_t value) {
    std::string bytes = lexicon.toBytes();
    // Header: mark 8, word count 8, root 4, edge count 8; then the edges, then the checksum.
    constexpr std::size_t kEdges = 28;
    std::memcpy(bytes.data() + kEdges + edge * 4, &value, 4);
    const std::uint64_t checksum =
        contentHash(std::string_view(bytes).substr(8, bytes.size() - 16));
    std::memcpy(bytes.data() + bytes.size() - 8, &checksum, 8);
    return bytes;
}

std::uint32_t edgeOf(const Lexicon& lexicon, std::size_t edge, std::uint32_t newTarget) {
    return (lexicon.edges(static_cast<Lexicon::Node>(edge)).front() & 0x7F) | (newTarget << 7);
}

TEST(Lexicon, AGraphWithACircleIsRefusedEvenWithItsChecksum) {
    // Edges: 1 S (ends a word), 2 U, 3 A, then the root's run 4 H, 5 M.
    const Lexicon maus = test::lexiconOf({"HAUS", "MAUS"});
    ASSERT_TRUE(Lexicon::fromBytes(withEdge(maus, 2, edgeOf(maus, 2, 1))).has_value())
        << "an edge rewritten as it was keeps the graph";
    // S pointing at its own run: S, S, S, ... without end.
    EXPECT_FALSE(Lexicon::fromBytes(withEdge(maus, 1, edgeOf(maus, 1, 1))).has_value());
    // U pointing forward, at A.
    EXPECT_FALSE(Lexicon::fromBytes(withEdge(maus, 2, edgeOf(maus, 2, 3))).has_value());
    // Edges: 1 A and 2 E (one run), then the root's run 3 H, 4 M. H pointing back, but into the
    // middle of a run.
    const Lexicon he = test::lexiconOf({"HA", "HE", "MA", "ME"});
    ASSERT_EQ(he.edgeCount(), 5u);
    EXPECT_FALSE(Lexicon::fromBytes(withEdge(he, 3, edgeOf(he, 3, 2))).has_value());
    EXPECT_TRUE(Lexicon::fromBytes(withEdge(he, 3, edgeOf(he, 3, 1))).has_value());
}

// A graph made to pass the checksum must still be one a search can walk: bounded in depth and in
// the words it spells, as the stored count says. The list allows a million words here.
TEST(Lexicon, AMadeGraphASearchCannotWalkIsRefused) {
    using test::CraftedGraph;
    constexpr std::uint64_t kMostWords = 1'000'000;
    const Lexicon maus = test::lexiconOf({"HAUS", "MAUS"});        // 1 S, 2 U, 3 A, root 4 H, 5 M
    const Lexicon he = test::lexiconOf({"HA", "HE", "MA", "ME"});  // 1 A, 2 E, root 3 H, 4 M
    const auto changed = [](const Lexicon& lexicon, const auto& change) {
        CraftedGraph graph = CraftedGraph::of(lexicon);
        change(graph);
        return graph;
    };
    const struct {
        const char* name;
        CraftedGraph graph;
    } refused[] = {
        {"a chain of 1,000,000 edges", CraftedGraph::chain(1'000'000)},
        {"a word one letter too long", CraftedGraph::chain(kMaxWordLength + 1)},
        {"every word of up to 7 letters", CraftedGraph::complete(7)},
        {"a run pointing at itself",
         changed(he, [](CraftedGraph& g) { g.edges[2] = CraftedGraph::edge(4, true, true, 1); })},
        {"a letter that is no tile",
         changed(maus,
                 [](CraftedGraph& g) { g.edges[1] = CraftedGraph::edge(29, true, true, 0); })},
        {"letters out of order in a run",
         changed(he, [](CraftedGraph& g) { std::swap(g.edges[3], g.edges[4]); })},
        {"a word count one too high", changed(maus, [](CraftedGraph& g) { ++g.words; })},
        {"a word count one too low", changed(maus, [](CraftedGraph& g) { --g.words; })},
        {"an edge that leads nowhere",
         changed(maus,
                 [](CraftedGraph& g) { g.edges[1] = CraftedGraph::edge(18, false, true, 0); })},
        {"a run the root does not reach",
         CraftedGraph{1,
                      3,
                      {0, CraftedGraph::edge(0, true, true, 0),   // A
                       CraftedGraph::edge(1, true, true, 0),      // B, reached from nowhere
                       CraftedGraph::edge(7, false, true, 1)}}},  // root: H, to A
        {"the root not the last run",
         changed(
             he,
             [](CraftedGraph& g) { g.edges.push_back(CraftedGraph::edge(25, false, true, 3)); })},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(Lexicon::fromBytes(r.graph.bytes(), kMostWords).has_value());
    }
    // The same shapes within bounds are graphs like any other.
    for (const CraftedGraph& graph :
         {CraftedGraph::of(maus), CraftedGraph::of(he), CraftedGraph::chain(kMaxWordLength),
          CraftedGraph::complete(3)}) {
        const auto lexicon = Lexicon::fromBytes(graph.bytes(), kMostWords);
        ASSERT_TRUE(lexicon.has_value());
        EXPECT_EQ(lexicon->allWords().size(), graph.words);
    }
    EXPECT_FALSE(Lexicon::fromBytes(CraftedGraph::complete(3).bytes(), 24'000).has_value())
        << "24,389 words are more than the list can hold";
}

TEST(Lexicon, AnEmptyListHoldsNothing) {
    const Lexicon lexicon = Lexicon::Builder().finish();
    EXPECT_EQ(lexicon.wordCount(), 0u);
    EXPECT_TRUE(lexicon.allWords().empty());
    EXPECT_FALSE(lexicon.contains(test::letters("AB")));
    EXPECT_TRUE(Lexicon::fromBytes(lexicon.toBytes()).has_value());
}

}  // namespace
}  // namespace legewort
