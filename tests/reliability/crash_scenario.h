#pragma once

#include <string>

#include "settings/ini_items.h"

namespace legewort::test::crash {

// What the crash test's child does over and over on a large letter file, and what the parent
// checks after killing it.
inline constexpr const char* kRemovedWord = "UNHF";    // HAUS: removed and appended again
inline constexpr const char* kImportPrefix = "UVZC";   // HIMP...: words the imports add
inline constexpr int kBaseLines = 200000;

// The two settings the child saves in turn; the file must always be one of them, whole.
inline IniItems settingsVersion(char which) {
    IniItems items = IniItems::defaults();
    items[2] = std::string(40, which);
    items[6] = std::string(200, which);
    return items;
}

// Operation codes the child reports before each step.
enum Operation : char { kRemove = 'r', kAppend = 'a', kImport = 'i', kSave = 's' };

}  // namespace legewort::test::crash
