#include "finder/word_index.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "finder/content_hash.h"
#include "wordlist/field_reader.h"
#include "wordlist/input_file.h"
#include "wordlist/rot13.h"

namespace legewort::finder {

namespace fs = std::filesystem;

namespace {

constexpr char kCacheMagic[8] = {'L', 'W', 'I', 'N', 'D', 'E', 'X', '1'};
constexpr std::size_t kMaxWordLetters = 15;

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

// The cached lexicon, if the file holds one built from the content with this key.
std::optional<Lexicon> cachedLexicon(const fs::path& file, std::uint64_t key) {
    const auto bytes = readWholeFile(file);
    if (!bytes || bytes->size() < sizeof kCacheMagic + sizeof key ||
        std::memcmp(bytes->data(), kCacheMagic, sizeof kCacheMagic) != 0) {
        return std::nullopt;
    }
    std::uint64_t stored = 0;
    std::memcpy(&stored, bytes->data() + sizeof kCacheMagic, sizeof stored);
    if (stored != key) {
        return std::nullopt;
    }
    return Lexicon::fromBytes(std::string_view(*bytes).substr(sizeof kCacheMagic + sizeof key));
}

// Written beside its final name under a name of its own and renamed over it, so a reader sees
// the old file or the new one whole; a failure leaves no cache, which only costs a rebuild.
bool writeCache(const fs::path& file, std::uint64_t key, const Lexicon& lexicon) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::random_device random;
    const fs::path temporary =
        file.parent_path() / ("." + file.filename().string() + "~" + std::to_string(random()));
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
        ContentKey key;
        const FileRead read = readLetterFiles(
            dataDir,
            [&](Letter letter, std::optional<std::string_view> bytes) { key.add(letter, bytes); });
        if (!read.ok) {
            load.status = IndexStatus::ReadFailed;
            load.failedFile = read.failed;
            return load;
        }
        if (auto lexicon = cachedLexicon(*cacheFile, key.value())) {
            load.lexicon = std::move(lexicon);
            load.contentKey = key.value();
            load.fromCache = true;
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
