// The clipboard feed on any text: the panel stays consistent and the timer runs again.

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "panel/check_panel.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/fake_window.h"

namespace {

// The program's folder with a Data folder of one word, made once and removed when the fuzzer
// ends: libFuzzer ends a run by exit(), which destroys it.
class AppFolder {
public:
    AppFolder() = default;
    AppFolder(const AppFolder&) = delete;
    AppFolder& operator=(const AppFolder&) = delete;
    ~AppFolder() {
        if (!path_.empty()) {
            std::error_code error;
            std::filesystem::remove_all(path_, error);
        }
    }

    bool make() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "legewort-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            return false;
        }
        path_ = pattern;
        return true;
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

AppFolder appFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!appFolder.make()) {
        return 1;
    }
    const std::filesystem::path& appDir = appFolder.path();
    std::filesystem::create_directories(appDir / "Data");
    std::ofstream(appDir / "Data" / "U.txt", std::ios::binary) << "UNHF\r\n";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    legewort::test::FakeWindow window;
    legewort::CheckPanel panel(appFolder.path(), window);
    panel.setMirrorText(std::string(reinterpret_cast<const char*>(data), size));
    const auto& state = panel.state();
    FUZZ_REQUIRE(state.timerEnabled);
    FUZZ_REQUIRE(state.last_entry >= 0 && state.last_entry < legewort::kEntryCount);
    int marks = 0;
    for (const bool mark : state.wordCountMarks) {
        marks += mark ? 1 : 0;
    }
    FUZZ_REQUIRE(marks <= 1);
    if (marks == 1) {
        FUZZ_REQUIRE(state.wordCountMarks[static_cast<std::size_t>(state.last_entry)]);
    }
    return 0;
}
