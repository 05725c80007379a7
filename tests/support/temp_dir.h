#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace legewort::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const {
        return path_ / relative;
    }

private:
    std::filesystem::path path_;
};

// Writes exactly these bytes, making missing folders.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// The file's bytes; throws if it cannot be read.
std::string readFile(const std::filesystem::path& path);

// Every path below root (relative, sorted), for checking that nothing else was touched.
std::string listTree(const std::filesystem::path& root);

}  // namespace legewort::test
