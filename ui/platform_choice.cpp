/*
 * Decides, before QApplication exists, whether to put "-platform xcb;wayland" into the arguments.
 * It probes the compositor for a data-control protocol only when the environment alone would allow
 * xcb, and keeps owned copies of the arguments whose pointers Qt receives.
 */
#include "ui/platform_choice.h"

#include <cstdlib>
#include <string_view>

#include "ui/data_control_connection.h"

namespace legewort {

namespace {

bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value && *value;
}

}  // namespace

bool shouldPreferXcb(const PlatformSituation& situation) {
    return !situation.chosenByUser && situation.waylandDisplay && situation.x11Display &&
           !situation.dataControlOffered;
}

bool platformArgumentGiven(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") {
            return true;
        }
    }
    return false;
}

QtArguments::QtArguments(int argc, char** argv) {
    storage_.assign(argv, argv + argc);
    PlatformSituation situation;
    situation.chosenByUser = environmentSet("QT_QPA_PLATFORM") || platformArgumentGiven(argc, argv);
    situation.waylandDisplay = environmentSet("WAYLAND_DISPLAY");
    situation.x11Display = environmentSet("DISPLAY");
    // The probe costs a connection and one round trip; skip it when the answer cannot matter.
    situation.dataControlOffered = true;
    // Asking with dataControlOffered false tells whether the probe could change the outcome; if
    // not, the true above keeps xcb unpreferred.
    if (shouldPreferXcb(
            {situation.chosenByUser, situation.waylandDisplay, situation.x11Display, false})) {
        situation.dataControlOffered = DataControlConnection::probe() != DataControlProtocol::None;
    }
    preferredXcb_ = shouldPreferXcb(situation);
    if (preferredXcb_) {
        // Inserted right after the program name, so argv[0] stays first.
        storage_.insert(storage_.begin() + 1, {"-platform", "xcb;wayland"});
    }
    for (std::string& argument : storage_) {
        // Pointers are taken only after the insert, which may move the strings and their
        // short-string buffers.
        pointers_.push_back(argument.data());
    }
    argc_ = static_cast<int>(storage_.size());
    pointers_.push_back(nullptr);  // argv[argc] is null, as main's is
}

}  // namespace legewort
