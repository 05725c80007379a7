#include "settings_file.h"

#include "wordlist/data_dir.h"
#include "wordlist/field_reader.h"
#include "wordlist/input_file.h"
#include "wordlist/text_file.h"

namespace legewort {

namespace {

// Beside the settings file, so the final rename stays within one folder.
constexpr std::string_view kTempFileName = "legewort.ini.tmp";

}  // namespace

SettingsLoad parseSettings(std::string_view text) {
    SettingsLoad load{IniItems::defaults(), 0};
    FieldReader reader(text);
    while (load.itemsRead < IniItems::kCount) {
        const auto field = reader.readField();
        if (!field) {
            break;
        }
        load.items[++load.itemsRead] = std::string(*field);
    }
    return load;
}

std::string formatSettings(const IniItems& ini_item) {
    std::string text;
    for (int number = 1; number <= IniItems::kCount; ++number) {
        printLine(text, "\"" + ini_item[number] + "\"");
    }
    return text;
}

SettingsLoad loadSettings(const DataLocation& location) {
    const auto dataDir = location.locate();
    const auto path = dataDir ? dataDir->find(kSettingsFileName) : std::nullopt;
    if (!path) {
        return {IniItems::defaults(), 0, false};
    }
    const auto text = readWholeFile(*path);
    return text ? parseSettings(*text) : SettingsLoad{IniItems::defaults(), 0, true};
}

bool speichern(const DataLocation& location, const IniItems& ini_item) {
    const auto dataDir = location.locate();
    if (!dataDir) {
        return false;
    }
    const std::filesystem::path target = dataDir->resolve(kSettingsFileName);
    const std::string content = formatSettings(ini_item);
    // Start-up and exit mostly save what the file already holds; such a save costs no flush.
    if (readWholeFile(target) == content) {
        return true;
    }
    return replaceFileAtomically(target, dataDir->resolve(kTempFileName), content);
}

}  // namespace legewort
