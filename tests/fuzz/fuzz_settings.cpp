// The settings loader on any bytes: at most 21 items, and what it read survives a save and a
// second load (where no item holds a double quote or a line end, which no saved file can).

#include "settings/settings_file.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const legewort::SettingsLoad load = legewort::parseSettings(text);
    FUZZ_REQUIRE(load.itemsRead >= 0 && load.itemsRead <= legewort::IniItems::kCount);
    for (int n = 1; n <= legewort::IniItems::kCount; ++n) {
        if (load.items[n].find_first_of("\"\r\n") != std::string::npos) {
            return 0;
        }
    }
    const legewort::SettingsLoad again = legewort::parseSettings(legewort::formatSettings(load.items));
    FUZZ_REQUIRE(again.itemsRead == legewort::IniItems::kCount);
    FUZZ_REQUIRE(again.items == load.items);
    return 0;
}
