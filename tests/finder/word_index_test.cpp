// The index always answers from the letter files as they stand: edits of every kind count at the
// next load, and a cache file that does not belong is never used.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "finder/content_hash.h"
#include "finder/word_index.h"
#include "tests/finder/crafted_graph.h"
#include "tests/finder/finder_fixture.h"
#include "wordlist/word_list.h"

namespace legewort {
namespace {

namespace fs = std::filesystem;
using namespace finder;

std::vector<std::string> texts(const Lexicon& lexicon) {
    std::vector<std::string> words;
    for (const auto& word : lexicon.allWords()) {
        std::string text;
        for (const Letter letter : word) {
            text += utf8OfLetter(letter);
        }
        words.push_back(text);
    }
    return words;
}

// Every entry below the folder with its bytes, to see that nothing in it changed.
std::string snapshotOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] = test::readFile(entry.path());
        }
    }
    std::string all = test::listTree(folder);
    for (const auto& [name, bytes] : files) {
        all += name + ": " + bytes + "\n";
    }
    return all;
}

class WordIndexTest : public testing::Test {
protected:
    WordIndexTest() { test::writeDataFolder(data(), {"HAUS", "BAUM", "MAUS", "ÄRGER", "ÖL"}); }

    fs::path data() const { return dir_ / "Data"; }
    fs::path cache() const { return dir_ / "cache"; }
    DataDir dataDir() const { return DataDir::open(data()).value(); }

    IndexLoad load() const { return loadIndex(dataDir(), IndexOptions{cache()}); }

    // Loads twice: the first load may build, the second must come from the cache.
    std::vector<std::string> loadAndExpectCached() const {
        const IndexLoad first = load();
        EXPECT_EQ(first.status, IndexStatus::Ok);
        const IndexLoad second = load();
        EXPECT_TRUE(second.fromCache);
        EXPECT_EQ(texts(*second.lexicon), texts(*first.lexicon));
        return texts(*second.lexicon);
    }

    test::TempDir dir_;
};

TEST_F(WordIndexTest, BuildsOnceThenAnswersFromTheCache) {
    const std::string dataBefore = snapshotOf(data());
    const IndexLoad first = load();
    ASSERT_EQ(first.status, IndexStatus::Ok);
    EXPECT_FALSE(first.fromCache);
    EXPECT_TRUE(first.cacheWritten);
    EXPECT_EQ(texts(*first.lexicon),
              (std::vector<std::string>{"BAUM", "HAUS", "MAUS", "ÄRGER", "ÖL"}));
    const IndexLoad second = load();
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(texts(*second.lexicon), texts(*first.lexicon));
    // The cache lies in the cache folder only; Data holds just its letter files.
    EXPECT_TRUE(fs::exists(cacheFileFor(cache(), dataDir())));
    EXPECT_EQ(snapshotOf(data()), dataBefore);
    for (const auto& entry : fs::directory_iterator(data())) {
        EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
    }
}

TEST_F(WordIndexTest, EveryEditShowsInTheNextLoad) {
    const WordList list{DataLocation::folder(data())};
    const struct {
        const char* name;
        std::function<void()> edit;
        std::vector<std::string> words;
    } edits[] = {
        {"a word appended by the list's own code",
         [&] { ASSERT_TRUE(list.append("YNHF").ok()); },  // LAUS
         {"BAUM", "HAUS", "LAUS", "MAUS", "ÄRGER", "ÖL"}},
        {"a word removed",
         [&] { ASSERT_TRUE(list.remove("ONHZ").ok()); },  // BAUM
         {"HAUS", "LAUS", "MAUS", "ÄRGER", "ÖL"}},
        {"a letter changed by hand, size and time kept",
         [&] {
             // HAUS becomes HAUT in U.txt: same length, same modification time.
             const fs::path file = data() / "U.txt";
             const auto time = fs::last_write_time(file);
             std::string bytes = test::readFile(file);
             ASSERT_EQ(bytes, "UNHF\r\n");
             bytes[3] = 'G';
             test::writeFile(file, bytes);
             fs::last_write_time(file, time);
         },
         {"HAUT", "LAUS", "MAUS", "ÄRGER", "ÖL"}},
        {"a letter file deleted",
         [&] { fs::remove(data() / "Ä.txt"); },
         {"HAUT", "LAUS", "MAUS", "ÖL"}},
        {"a letter file added",
         [&] { test::writeFile(data() / "N.txt", "NNY\r\n"); },  // AAL
         {"AAL", "HAUT", "LAUS", "MAUS", "ÖL"}},
        {"a whole line appended by hand without its line end",
         [&] {
             test::writeFile(data() / "Z.txt", test::readFile(data() / "Z.txt") + "ZRRE");  // MEER
         },
         {"AAL", "HAUT", "LAUS", "MAUS", "MEER", "ÖL"}},
    };
    loadAndExpectCached();
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        e.edit();
        const IndexLoad after = load();
        EXPECT_FALSE(after.fromCache);
        EXPECT_EQ(texts(*after.lexicon), e.words);
        EXPECT_EQ(loadAndExpectCached(), e.words);
    }
}

TEST_F(WordIndexTest, ACorruptOrForeignCacheFileIsRebuilt) {
    loadAndExpectCached();
    const fs::path file = cacheFileFor(cache(), dataDir());
    const std::string good = test::readFile(file);
    const struct {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 3)},
        {"a flipped byte",
         [&] {
             std::string b = good;
             b[b.size() - 20] = static_cast<char>(b[b.size() - 20] ^ 0x01);
             return b;
         }()},
        {"another list's key",
         [&] {
             std::string b = good;
             b[9] = static_cast<char>(b[9] ^ 0x55);
             return b;
         }()},
        {"text", "HAUS\r\n"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        test::writeFile(file, d.bytes);
        const IndexLoad again = load();
        ASSERT_EQ(again.status, IndexStatus::Ok);
        EXPECT_FALSE(again.fromCache);
        EXPECT_EQ(texts(*again.lexicon),
                  (std::vector<std::string>{"BAUM", "HAUS", "MAUS", "ÄRGER", "ÖL"}));
        EXPECT_TRUE(load().fromCache) << "written anew";
    }
    // A foreign cache under another list's name: the other list gets its own file.
    test::TempDir other;
    test::writeDataFolder(other / "Data", {"ZUG"});
    const DataDir otherDir = DataDir::open(other / "Data").value();
    EXPECT_NE(cacheFileFor(cache(), otherDir), file);
    const IndexLoad otherLoad = loadIndex(otherDir, IndexOptions{cache()});
    EXPECT_EQ(texts(*otherLoad.lexicon), (std::vector<std::string>{"ZUG"}));
    EXPECT_TRUE(load().fromCache);
}

// A cache file made to carry the right key for the letter files (anyone with the user's rights can
// write one): its graph must be one a search can walk and spell exactly the listed words.
TEST_F(WordIndexTest, AForgedCacheFileWithTheRightKeyIsRebuilt) {
    using test::CraftedGraph;
    loadAndExpectCached();
    const fs::path file = cacheFileFor(cache(), dataDir());
    const std::string header = test::readFile(file).substr(0, 16);  // mark and the right key
    const auto graphOf = [](const std::vector<std::string>& words) {
        return CraftedGraph::of(test::lexiconOf(words));
    };
    CraftedGraph cycle = graphOf({"HAUS", "MAUS"});  // 1 S, 2 U, 3 A, root 4 H, 5 M
    cycle.edges[1] = CraftedGraph::edge(18, true, true, 1);
    CraftedGraph badLetter = graphOf({"BAUM", "HAUS", "MAUS", "ÄRGER", "ÖL"});
    badLetter.edges[1] = (badLetter.edges[1] & ~0x1Fu) | 30u;
    CraftedGraph wrongCount = graphOf({"BAUM", "HAUS", "MAUS", "ÄRGER", "ÖL"});
    ++wrongCount.words;
    const struct {
        const char* name;
        CraftedGraph graph;
    } forged[] = {
        {"a chain of 1,000,000 edges", CraftedGraph::chain(1'000'000)},
        {"every word of up to 7 letters", CraftedGraph::complete(7)},
        {"a circle", cycle},
        {"a letter that is no tile", badLetter},
        {"a wrong word count", wrongCount},
        {"a word invented", graphOf({"BAUM", "HAUS", "MAUS", "ÄRGER", "ÖL", "QUARK"})},
        {"as many words, one other", graphOf({"BAUM", "HAUS", "MAUS", "ÄRGER", "ÖLE"})},
        {"a word missing", graphOf({"BAUM", "HAUS", "ÄRGER", "ÖL"})},
        {"other words only", graphOf({"QUARK", "ZUG"})},
    };
    for (const auto& f : forged) {
        SCOPED_TRACE(f.name);
        test::writeFile(file, header + f.graph.bytes());
        const IndexLoad again = load();
        ASSERT_EQ(again.status, IndexStatus::Ok);
        EXPECT_FALSE(again.fromCache);
        EXPECT_EQ(texts(*again.lexicon),
                  (std::vector<std::string>{"BAUM", "HAUS", "MAUS", "ÄRGER", "ÖL"}));
        EXPECT_TRUE(again.cacheWritten);
        EXPECT_TRUE(load().fromCache) << "written anew";
    }
}

// The list keeps each file sorted and without repeats; a file edited by hand may be neither, and
// is still answered from the cache.
TEST_F(WordIndexTest, ALetterFileOutOfOrderOrWithAWordTwiceIsStillAnsweredFromTheCache) {
    const struct {
        const char* name;
        std::string file;  // U.txt: words with H
        std::vector<std::string> words;
    } files[] = {
        {"a word twice", "UNHF\r\nUNHF\r\n", {"BAUM", "HAUS", "MAUS", "ÄRGER", "ÖL"}},
        {"out of order, a word twice apart",
         "UNHF\r\nUHAQ\r\nUNHF\r\n",  // HAUS HUND HAUS
         {"BAUM", "HAUS", "HUND", "MAUS", "ÄRGER", "ÖL"}},
        {"sorted, with lines that cannot be laid between",
         "UHAQ\r\nUNß\r\nUNHF\r\nU\r\n",
         {"BAUM", "HAUS", "HUND", "MAUS", "ÄRGER", "ÖL"}},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        test::writeFile(data() / "U.txt", f.file);
        EXPECT_EQ(loadAndExpectCached(), f.words);
    }
}

// A writer killed between writing its temporary file and renaming it leaves the file behind;
// the next write removes such files of ours once they are stale, and nothing else.
TEST_F(WordIndexTest, StaleTemporaryFilesOfAKilledWriterAreRemovedAtTheNextWrite) {
    fs::create_directories(cache());
    std::string gone;  // a process id no process has now
    for (int pid = 4'194'000; gone.empty(); ++pid) {
        if (!fs::exists(fs::path("/proc") / std::to_string(pid))) {
            gone = std::to_string(pid);
        }
    }
    const std::string running = std::to_string(::getpid());
    using namespace std::chrono_literals;
    const struct {
        const char* name;
        std::string file;
        std::chrono::minutes age;
        bool removed;
    } files[] = {
        {"its writer gone", ".index-c0ffee.bin~" + gone + "-17", 2min, true},
        {"another list's, its writer gone", ".index-12ab.bin~" + gone + "-3", 5min, true},
        {"without a process id, as written before", ".index-c0ffee.bin~123456", 30min, true},
        {"its writer running", ".index-c0ffee.bin~" + running + "-18", 2min, false},
        {"its writer running, but a day old", ".index-c0ffee.bin~" + running + "-19", 25h, true},
        {"its writer gone a moment ago", ".index-c0ffee.bin~" + gone + "-20", 0min, false},
        {"not ours", ".other-c0ffee.bin~" + gone + "-21", 60min, false},
        {"not ours either", ".index-c0ffee.bin~" + gone + "-x", 60min, false},
        {"a cache file", "index-c0ffee.bin", 60min, false},
    };
    const auto now = fs::file_time_type::clock::now();
    for (const auto& f : files) {
        test::writeFile(cache() / f.file, std::string(100, 'x'));
        fs::last_write_time(cache() / f.file, now - f.age);
    }
    ASSERT_TRUE(load().cacheWritten);
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(fs::exists(cache() / f.file), !f.removed);
    }
    // The write's own temporary file is gone too: it was renamed.
    std::size_t cacheFiles = 0;
    for (const auto& entry : fs::directory_iterator(cache())) {
        cacheFiles += entry.path().filename().string().rfind("index-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(cacheFiles, 2u);  // this list's and the one above
}

TEST_F(WordIndexTest, OnlyWordsTheCheckerFindsAndThatCanBeLaid) {
    // ß and É are no tiles; STRASSE is; a lower-case line and a word in another letter's file
    // are never found by a lookup; one letter or sixteen cannot be laid as a word.
    test::writeFile(
        data() / "F.txt",
        "FGENßR\r\nFGENFFR\r\nfrr\r\nONUA\r\nF\r\nFRRFRRFRRFRRFRRF\r\nFRRFRRFRRFRRFRR\r\n");
    test::writeFile(data() / "P.txt", "PNS\xC9\r\n");  // CAFÉ
    const IndexLoad loaded = loadIndex(dataDir(), IndexOptions{});
    ASSERT_EQ(loaded.status, IndexStatus::Ok);
    EXPECT_EQ(texts(*loaded.lexicon),
              (std::vector<std::string>{"BAUM", "HAUS", "MAUS", "SEESEESEESEESEE", "STRASSE",
                                        "ÄRGER", "ÖL"}));
    EXPECT_EQ(loaded.wordsSkipped, 4u);  // STRAßE, S, the sixteen letters, CAFÉ
    EXPECT_FALSE(loaded.fromCache);
    EXPECT_FALSE(loaded.cacheWritten);
}

TEST_F(WordIndexTest, AnUnreadableLetterFileIsAnError) {
    fs::remove(data() / "U.txt");
    fs::create_directory(data() / "U.txt");
    const IndexLoad loaded = load();
    EXPECT_EQ(loaded.status, IndexStatus::ReadFailed);
    EXPECT_EQ(loaded.failedFile.filename(), "U.txt");
    EXPECT_FALSE(loaded.lexicon.has_value());
}

TEST(ContentHash, EveryByteAndTheLengthCount) {
    // Lengths around the four lanes of 32 bytes, the words of 8 and the tail.
    for (std::size_t length = 0; length <= 80; ++length) {
        SCOPED_TRACE(length);
        std::string bytes(length, '\0');
        for (std::size_t i = 0; i < length; ++i) {
            bytes[i] = static_cast<char>('A' + i % 26);
        }
        const std::uint64_t original = contentHash(bytes);
        for (std::size_t i = 0; i < length; ++i) {
            for (const int bit : {0, 3, 7}) {
                std::string changed = bytes;
                changed[i] = static_cast<char>(changed[i] ^ (1 << bit));
                EXPECT_NE(contentHash(changed), original) << "byte " << i << " bit " << bit;
            }
        }
        EXPECT_NE(contentHash(bytes + '\0'), original) << "a zero byte more";
        EXPECT_EQ(contentHash(bytes), original);
    }
}

TEST(WordIndexCacheFolder, FollowsTheUsersCacheFolder) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const std::string saved = xdg != nullptr ? xdg : "";
    ::setenv("XDG_CACHE_HOME", "/tmp/some-cache", 1);
    EXPECT_EQ(defaultCacheFolder(), fs::path("/tmp/some-cache/legewort"));
    ::unsetenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        EXPECT_EQ(defaultCacheFolder(), fs::path(home) / ".cache" / "legewort");
    }
    if (xdg != nullptr) {
        ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    }
}

}  // namespace
}  // namespace legewort
