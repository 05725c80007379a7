/*
 * Gives each test a private folder under the system's temporary folder and removes it with
 * everything in it when the TempDir goes out of scope. The free functions write, read and list
 * files byte for byte, so that tests can compare exact contents and whole trees.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace legewort::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // mkdtemp fills in the six trailing X characters in place, so the pattern must live in a
    // writable string.
    std::string pattern = (fs::temp_directory_path() / "legewort-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // Every call below takes this error_code, so the destructor never throws; a failure only stops
    // the walk or the removal.
    std::error_code error;
    // Folders made read-only by a test must become writable again to be removed.
    for (auto it = fs::recursive_directory_iterator(path_, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
}

void writeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed, so this one check covers both opening and writing.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string listTree(const fs::path& root) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        entries.push_back(fs::relative(entry.path(), root).string());
    }
    // Sorting makes the listing independent of the order the file system hands out entries.
    std::sort(entries.begin(), entries.end());
    std::string out;
    for (const auto& entry : entries) {
        out += entry + "\n";
    }
    return out;
}

}  // namespace legewort::test
