#pragma once

#include <string>
#include <vector>

// Option for GNOME: run the whole program on Xwayland when only that lets the clipboard feed
// see proposals copied while our window is not focused.
//
// Mutter offers no data-control protocol, but copies every Wayland clipboard into Xwayland's
// CLIPBOARD without looking at the focus, and Qt's xcb clipboard reads it from there. The choice
// has to be made before QApplication exists, because that is when Qt picks its platform.

namespace legewort {

struct PlatformSituation {
    bool chosenByUser = false;        // QT_QPA_PLATFORM set, or -platform on the command line
    bool waylandDisplay = false;      // WAYLAND_DISPLAY set
    bool x11Display = false;          // DISPLAY set
    bool dataControlOffered = false;  // the compositor offers a data-control protocol
};

// True when Qt should try xcb first: the user left the choice to us, both displays exist and
// the Wayland side cannot show us the clipboard while we are unfocused.
bool shouldPreferXcb(const PlatformSituation& situation);

// Whether the command line names a platform; Qt takes both -platform and --platform, with the
// name as the next argument.
bool platformArgumentGiven(int argc, char** argv);

// The arguments for QApplication: the program's own, plus "-platform xcb;wayland" when
// shouldPreferXcb holds for this process. A command-line argument, unlike QT_QPA_PLATFORM,
// is not inherited by child processes, which keep the user's own choice. "wayland" stays in the
// list so that a desktop without Xwayland still gets a window. Probes the compositor only when
// the other conditions hold.
class QtArguments {
public:
    QtArguments(int argc, char** argv);
    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }
    bool preferredXcb() const { return preferredXcb_; }

private:
    std::vector<std::string> storage_;
    std::vector<char*> pointers_;
    int argc_ = 0;
    bool preferredXcb_ = false;
};

}  // namespace legewort
