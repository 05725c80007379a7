#include "finder/word_index.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <span>
#include <sstream>

#include "finder/content_hash.h"
#include "wordlist/field_reader.h"
#include "wordlist/input_file.h"
#include "wordlist/rot13.h"

namespace legewort::finder {

namespace fs = std::filesystem;

namespace {

constexpr char kCacheMagic[8] = {'L', 'W', 'I', 'N', 'D', 'E', 'X', '1'};
constexpr std::size_t kMaxWordLetters = kMaxWordLength;
// A temporary cache file whose writer is gone is removed after this long; one whose writer still
// runs (or seems to: process ids come round again) only after a day.
constexpr auto kStaleTemporary = std::chrono::minutes(1);
constexpr auto kStaleTemporaryOfARunningWriter = std::chrono::hours(24);

// The letter file that holds the words starting with letter: named by the encoded first letter.
std::string fileNameFor(Letter letter) {
    return std::string(1, rot13Char(cp1252OfLetter(letter))) + ".txt";
}

struct FileRead {
    bool ok = true;
    fs::path failed;
};

// Calls use(letter, bytes) for each letter file that is there, in letter order; a file that is
// there and cannot be read stops the walk.
template <typename Use>
FileRead readLetterFiles(const DataDir& dataDir, Use&& use) {
    for (Letter letter = 0; letter < kLetterCount; ++letter) {
        auto file = dataDir.openFile(fileNameFor(letter));
        if (!file && errno == ENOENT) {
            use(letter, std::optional<std::string_view>());
            continue;
        }
        const auto bytes = file ? file->readAll() : std::nullopt;
        if (!bytes) {
            return {false, dataDir.resolve(fileNameFor(letter))};
        }
        use(letter, std::optional<std::string_view>(*bytes));
    }
    return {};
}

// Identifies the content of all letter files: each file's presence, size and a hash of its bytes.
class ContentKey {
public:
    void add(Letter letter, std::optional<std::string_view> bytes) {
        const std::uint64_t entry[3] = {static_cast<std::uint64_t>(letter) | (bytes ? 0x100u : 0u),
                                        bytes ? bytes->size() : 0, bytes ? contentHash(*bytes) : 0};
        summary_.append(reinterpret_cast<const char*>(entry), sizeof entry);
    }
    std::uint64_t value() const { return contentHash(summary_); }

private:
    std::string summary_;
};

// The words of one letter file that can be laid, sorted: every field that the checker would find
// (upper case, in the file of its first letter), decoded, with tiles only, 2 to 15 letters.
void laidWordsOf(std::string_view bytes, Letter first, std::vector<std::string>& words,
                 std::size_t& skipped) {
    words.clear();
    const char key = rot13Char(cp1252OfLetter(first));
    FieldReader reader(bytes);
    while (const auto field = reader.readField()) {
        if (field->empty() || (*field)[0] != key) {
            continue;
        }
        std::string word;
        bool layable = field->size() >= 2 && field->size() <= kMaxWordLetters;
        for (std::size_t i = 0; layable && i < field->size(); ++i) {
            const auto letter = letterOfCp1252(rot13Char((*field)[i]));
            layable = letter.has_value();
            if (layable) {
                word.push_back(static_cast<char>(*letter));
            }
        }
        if (layable) {
            words.push_back(std::move(word));
        } else {
            ++skipped;
        }
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
}

// Whether a lexicon spells exactly the words of the letter files, without sorting them or
// building anything. The list keeps each file sorted by its encoded bytes, so a file is compared
// word by word with the graph's words walked in that order; a file in another order (edited by
// hand) has each word looked up in the graph instead, and the distinct ones are told by their
// rank in the graph (the words before them in letter order). Either way, the distinct words of
// all files must be as many as the graph holds.
class SameWords {
public:
    explicit SameWords(const Lexicon& lexicon) : lexicon_(lexicon) {
        for (int byte = 0; byte < 256; ++byte) {
            const auto letter = letterOfCp1252(rot13Char(static_cast<char>(byte)));
            decoded_[static_cast<std::size_t>(byte)] = letter ? *letter : kNoLetter;
        }
        for (Letter letter = 0; letter < kLetterCount; ++letter) {
            encoded_[letter] = rot13Char(cp1252OfLetter(letter));
        }
        std::array<Letter, kLetterCount> order{};
        for (Letter letter = 0; letter < kLetterCount; ++letter) {
            order[letter] = letter;
        }
        std::sort(order.begin(), order.end(), [&](Letter a, Letter b) {
            return static_cast<unsigned char>(encoded_[a]) <
                   static_cast<unsigned char>(encoded_[b]);
        });
        for (const Letter letter : order) {
            if (!encodedRuns_.empty() && encodedRuns_.back().second + 1 == letter) {
                encodedRuns_.back().second = letter;
            } else {
                encodedRuns_.emplace_back(letter, letter);
            }
        }
    }

    // The fields of one letter file that the checker finds and that can be laid, as laidWordsOf
    // reads them; false as soon as one is not in the graph.
    bool addFile(std::string_view bytes, Letter first, std::size_t& skipped) {
        if (inFileOrder(bytes, first, skipped)) {
            return true;
        }
        const char key = encoded_[first];
        FieldReader reader(bytes);
        std::array<Letter, kMaxWordLetters> word{};
        while (const auto field = reader.readField()) {
            if (field->empty() || (*field)[0] != key) {
                continue;
            }
            if (!layable(*field)) {
                ++skipped;
                continue;
            }
            for (std::size_t i = 0; i < field->size(); ++i) {
                word[i] = decoded_[static_cast<unsigned char>((*field)[i])];
            }
            const auto rank = rankOf(std::span<const Letter>(word.data(), field->size()));
            if (!rank) {
                return false;
            }
            if (seen_.empty()) {
                seen_.assign(lexicon_.wordCount(), false);
            }
            if (!seen_[*rank]) {
                seen_[*rank] = true;
                ++distinct_;
            }
        }
        return true;
    }

    bool complete() const { return distinct_ == lexicon_.wordCount(); }

private:
    static constexpr std::uint64_t kUnknown = UINT64_MAX;
    static constexpr Letter kNoLetter = 0xFF;

    bool layable(std::string_view field) const {
        if (field.size() < 2 || field.size() > kMaxWordLetters) {
            return false;
        }
        for (const char byte : field) {
            if (decoded_[static_cast<unsigned char>(byte)] == kNoLetter) {
                return false;
            }
        }
        return true;
    }

    // A node's edges walked in the order of their letters' encoded bytes: run by run of
    // encodedRuns_, each a stretch of the node's edges, which are in letter order.
    struct Frame {
        Lexicon::Node node = 0;
        std::uint8_t run = 0;
        std::uint8_t at = kUnplaced;                     // the next edge within the node
        static constexpr std::uint8_t kUnplaced = 0xFF;  // the run not begun
        static constexpr std::uint8_t kDone = 0xFE;      // the node's last edge taken
    };

    // The frame's next edge, or 0 after its last.
    Lexicon::Edge nextEdge(Frame& frame) const {
        if (frame.node == 0) {
            return 0;
        }
        while (frame.run < encodedRuns_.size()) {
            const auto [low, high] = encodedRuns_[frame.run];
            if (frame.at == Frame::kUnplaced) {
                frame.at = 0;
                for (;; ++frame.at) {
                    const Lexicon::Edge edge = lexicon_.edgeAt(frame.node + frame.at);
                    if (Lexicon::letter(edge) >= low || Lexicon::lastEdge(edge)) {
                        break;
                    }
                }
            }
            if (frame.at != Frame::kDone) {
                const Lexicon::Edge edge = lexicon_.edgeAt(frame.node + frame.at);
                const Letter letter = Lexicon::letter(edge);
                if (letter >= low && letter <= high) {
                    frame.at = Lexicon::lastEdge(edge) ? Frame::kDone
                                                       : static_cast<std::uint8_t>(frame.at + 1);
                    return edge;
                }
            }
            ++frame.run;
            frame.at = Frame::kUnplaced;
        }
        return 0;
    }

    // Whether the file, read in its order, spells exactly the graph's words that begin with first
    // walked in encoded order (a word repeated at once counts once). Counts the file's words that
    // cannot be laid into skipped only then.
    bool inFileOrder(std::string_view bytes, Letter first, std::size_t& skipped) {
        std::vector<Frame> stack;
        std::string word;
        Lexicon::Edge firstEdge = 0;
        for (const Lexicon::Edge edge : lexicon_.edges(lexicon_.root())) {
            firstEdge = Lexicon::letter(edge) == first ? edge : firstEdge;
        }
        // The graph's next word, encoded; false after the last.
        const auto nextWord = [&] {
            if (firstEdge != 0) {
                word.assign(1, encoded_[first]);
                stack.push_back(Frame{Lexicon::target(firstEdge)});
                const bool ends = Lexicon::endsWord(firstEdge);
                firstEdge = 0;
                if (ends) {
                    return true;
                }
            }
            while (!stack.empty()) {
                const Lexicon::Edge edge = nextEdge(stack.back());
                if (edge == 0) {
                    stack.pop_back();
                    word.pop_back();
                    continue;
                }
                word.push_back(encoded_[Lexicon::letter(edge)]);
                stack.push_back(Frame{Lexicon::target(edge)});
                if (Lexicon::endsWord(edge)) {
                    return true;
                }
            }
            return false;
        };
        const char key = encoded_[first];
        std::size_t words = 0;
        std::size_t notLayable = 0;
        std::string_view previous;
        FieldReader reader(bytes);
        while (const auto field = reader.readField()) {
            if (field->empty() || (*field)[0] != key) {
                continue;
            }
            if (!layable(*field)) {
                ++notLayable;
            } else if (*field != previous) {
                if (!nextWord() || *field != word) {
                    return false;
                }
                previous = *field;
                ++words;
            }
        }
        if (nextWord()) {
            return false;
        }
        skipped += notLayable;
        distinct_ += words;
        return true;
    }

    // The graph is sound (checked on loading): at most kMaxWordLength deep, so the recursion is
    // too, and the counts are at most the word count.
    std::uint64_t below(Lexicon::Node node) {
        if (node == 0) {
            return 0;
        }
        if (below_.empty()) {
            below_.assign(lexicon_.edgeCount(), kUnknown);
        }
        if (below_[node] == kUnknown) {
            std::uint64_t words = 0;
            for (const Lexicon::Edge edge : lexicon_.edges(node)) {
                words += (Lexicon::endsWord(edge) ? 1 : 0) + below(Lexicon::target(edge));
            }
            below_[node] = words;
        }
        return below_[node];
    }

    std::optional<std::uint64_t> rankOf(std::span<const Letter> word) {
        Lexicon::Node node = lexicon_.root();
        std::uint64_t rank = 0;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (node == 0) {
                return std::nullopt;
            }
            for (std::size_t at = node;; ++at) {
                const Lexicon::Edge edge = lexicon_.edgeAt(at);
                const Letter letter = Lexicon::letter(edge);
                if (letter > word[i]) {
                    return std::nullopt;
                }
                if (letter == word[i]) {
                    if (i + 1 == word.size()) {
                        return Lexicon::endsWord(edge) ? std::optional(rank) : std::nullopt;
                    }
                    rank += Lexicon::endsWord(edge) ? 1 : 0;  // the prefix, a word before
                    node = Lexicon::target(edge);
                    break;
                }
                rank += (Lexicon::endsWord(edge) ? 1 : 0) + below(Lexicon::target(edge));
                if (Lexicon::lastEdge(edge)) {
                    return std::nullopt;
                }
            }
        }
        return std::nullopt;
    }

    const Lexicon& lexicon_;
    std::vector<std::uint64_t> below_;  // by node, made when a file is out of order
    std::vector<bool> seen_;            // by rank, likewise
    std::size_t distinct_ = 0;
    std::array<Letter, 256> decoded_{};
    std::array<char, kLetterCount> encoded_{};
    std::vector<std::pair<Letter, Letter>> encodedRuns_;  // first and last letter of each
};

// The cached lexicon and the key of the content it was built from, if the file holds a sound
// graph. Whether it belongs to the letter files as they stand is for the caller to see.
struct Cached {
    std::uint64_t key = 0;
    Lexicon lexicon;
};

// The most words the letter files can list, by their sizes: each at least two letters and a
// separator (the last may have none). Bounds what a cached graph may claim before anything is
// allocated or walked for its words.
std::uint64_t mostWordsIn(const DataDir& dataDir) {
    std::uint64_t words = 0;
    for (Letter letter = 0; letter < kLetterCount; ++letter) {
        if (const auto path = dataDir.find(fileNameFor(letter))) {
            std::error_code error;
            const auto size = fs::file_size(*path, error);
            words += error ? 0 : (size + 1) / 3;
        }
    }
    return words;
}

std::optional<Cached> readCache(const fs::path& file, std::uint64_t maxWords) {
    const auto bytes = readWholeFile(file);
    std::uint64_t key = 0;
    if (!bytes || bytes->size() < sizeof kCacheMagic + sizeof key ||
        std::memcmp(bytes->data(), kCacheMagic, sizeof kCacheMagic) != 0) {
        return std::nullopt;
    }
    std::memcpy(&key, bytes->data() + sizeof kCacheMagic, sizeof key);
    auto lexicon = Lexicon::fromBytes(
        std::string_view(*bytes).substr(sizeof kCacheMagic + sizeof key), maxWords);
    if (!lexicon) {
        return std::nullopt;
    }
    return Cached{key, std::move(*lexicon)};
}

// Our temporary names: "." + a cache file's name + "~" + the writer's process id + "-" + a random
// number ("~" + the random number alone before process ids were added).
std::string temporaryPrefix(const fs::path& file) {
    return "." + file.filename().string() + "~";
}

// The writer's process id in one of our temporary names ("" if the name has none), or empty if
// the name is not one of ours.
std::optional<std::string> writerOfTemporary(const std::string& name) {
    const std::string start = ".index-";
    const auto tilde = name.find(".bin~");
    if (name.compare(0, start.size(), start) != 0 || tilde == std::string::npos ||
        name.find_first_not_of("0123456789abcdef", start.size()) != tilde) {
        return std::nullopt;
    }
    const std::string tail = name.substr(tilde + 5);
    const auto dash = tail.find('-');
    const std::string pid = dash == std::string::npos ? "" : tail.substr(0, dash);
    const std::string number = dash == std::string::npos ? tail : tail.substr(dash + 1);
    const auto digitsOnly = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digitsOnly(number) || (dash != std::string::npos && !digitsOnly(pid))) {
        return std::nullopt;
    }
    return pid;
}

bool processRuns(const std::string& pid) {
    std::error_code error;
    return !pid.empty() && fs::exists(fs::path("/proc") / pid, error);
}

// Removes the temporary files killed writers left in the cache folder: only ours, and only stale
// ones, never a file a running writer may still be renaming.
void removeStaleTemporaries(const fs::path& folder) {
    const auto now = fs::file_time_type::clock::now();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const auto writer = writerOfTemporary(it->path().filename().string());
        std::error_code timeError;
        if (!writer || !it->is_regular_file(timeError)) {
            continue;
        }
        const auto written = fs::last_write_time(it->path(), timeError);
        if (timeError) {
            continue;
        }
        const auto age = now - written;
        if (age > kStaleTemporaryOfARunningWriter ||
            (age > kStaleTemporary && !processRuns(*writer))) {
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
}

// Written beside its final name under a name of its own and renamed over it, so a reader sees
// the old file or the new one whole; a failure leaves no cache, which only costs a rebuild.
bool writeCache(const fs::path& file, std::uint64_t key, const Lexicon& lexicon) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    removeStaleTemporaries(file.parent_path());
    std::random_device random;
    const fs::path temporary =
        file.parent_path() /
        (temporaryPrefix(file) + std::to_string(::getpid()) + "-" + std::to_string(random()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(kCacheMagic, sizeof kCacheMagic);
        out.write(reinterpret_cast<const char*>(&key), sizeof key);
        const std::string bytes = lexicon.toBytes();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, file, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

IndexLoad loadIndex(const DataDir& located, const IndexOptions& options) {
    IndexLoad load;
    // Every letter file is read through one handle on the folder, so an import swapping the
    // folder meanwhile gives the old list or the new one, never words of both.
    const auto pinned = located.pinned();
    if (!pinned) {
        load.status = IndexStatus::ReadFailed;
        load.failedFile = located.path();
        return load;
    }
    const DataDir& dataDir = *pinned;
    std::optional<fs::path> cacheFile;
    if (options.cacheFolder) {
        cacheFile = cacheFileFor(*options.cacheFolder, dataDir);
        // A cached graph is used only if it spells exactly the words of the letter files as they
        // stand: the key tells an edit, the words a file made to carry the right key.
        std::optional<Cached> cached = readCache(*cacheFile, mostWordsIn(dataDir));
        std::optional<SameWords> same;
        if (cached) {
            same.emplace(cached->lexicon);
        }
        ContentKey key;
        std::size_t skipped = 0;
        const FileRead read =
            readLetterFiles(dataDir, [&](Letter letter, std::optional<std::string_view> bytes) {
                key.add(letter, bytes);
                if (same && bytes && !same->addFile(*bytes, letter, skipped)) {
                    same.reset();
                }
            });
        if (!read.ok) {
            load.status = IndexStatus::ReadFailed;
            load.failedFile = read.failed;
            return load;
        }
        if (same && same->complete() && cached->key == key.value()) {
            load.lexicon = std::move(cached->lexicon);
            load.contentKey = key.value();
            load.fromCache = true;
            load.wordsSkipped = skipped;
            return load;
        }
    }
    // The key is taken again from the bytes the lexicon is built from, so a file changed since
    // the first reading cannot leave a lexicon under a key that does not describe it.
    ContentKey key;
    Lexicon::Builder builder;
    std::vector<std::string> words;
    const FileRead read =
        readLetterFiles(dataDir, [&](Letter letter, std::optional<std::string_view> bytes) {
            key.add(letter, bytes);
            if (!bytes) {
                return;
            }
            laidWordsOf(*bytes, letter, words, load.wordsSkipped);
            for (const std::string& word : words) {
                builder.add(std::span(reinterpret_cast<const Letter*>(word.data()), word.size()));
            }
        });
    if (!read.ok) {
        load.status = IndexStatus::ReadFailed;
        load.failedFile = read.failed;
        return load;
    }
    load.lexicon = builder.finish();
    load.contentKey = key.value();
    if (cacheFile) {
        load.cacheWritten = writeCache(*cacheFile, key.value(), *load.lexicon);
    }
    return load;
}

std::optional<std::uint64_t> letterFilesKey(const DataDir& located) {
    const auto pinned = located.pinned();
    if (!pinned) {
        return std::nullopt;
    }
    ContentKey key;
    const FileRead read = readLetterFiles(
        *pinned,
        [&](Letter letter, std::optional<std::string_view> bytes) { key.add(letter, bytes); });
    if (!read.ok) {
        return std::nullopt;
    }
    return key.value();
}

std::optional<fs::path> defaultCacheFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / "legewort";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return fs::path(home) / ".cache" / "legewort";
    }
    return std::nullopt;
}

fs::path cacheFileFor(const fs::path& cacheFolder, const DataDir& dataDir) {
    std::error_code error;
    fs::path folder = fs::weakly_canonical(dataDir.path(), error);
    if (error) {
        folder = fs::absolute(dataDir.path(), error);
    }
    std::ostringstream name;
    name << "index-" << std::hex << contentHash(folder.string()) << ".bin";
    return cacheFolder / name.str();
}

}  // namespace legewort::finder
