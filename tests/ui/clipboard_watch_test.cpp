// The parts of following the clipboard on Wayland that need no display server. The compositor
// side is tried on real headless compositors by the desktop tests in tests/desktop/.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/data_control_connection.h"
#include "ui/platform_choice.h"
#include "ui/selection_text.h"
#include "ui/unique_fd.h"

namespace legewort {
namespace {

// Sets or unsets environment variables for one test and restores them afterwards.
class ScopedEnvironment {
public:
    // Each call records the variable's value before changing it, so the destructor can restore it;
    // a null value unsets the variable instead of setting it to an empty string.
    void set(const char* name, const char* value) {
        remember(name);
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Restores in reverse order so that a name set twice ends with its value from before the test.
    // Example: X unset, set("X","a") saves unset, set("X","b") saves "a"; undoing "b" writes "a",
    // then undoing "a" unsets X again.
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had) {
                ::setenv(it->name.c_str(), it->value.c_str(), 1);
            } else {
                ::unsetenv(it->name.c_str());
            }
        }
    }

private:
    // had separates an unset variable from one set to an empty string, since value holds "" in
    // both cases.
    struct Saved {
        std::string name;
        bool had;
        std::string value;
    };
    void remember(const char* name) {
        // The text is copied into a std::string at once, because the pointer getenv returns may no
        // longer be valid after a later setenv or unsetenv.
        const char* old = std::getenv(name);
        saved_.push_back({name, old != nullptr, old ? old : ""});
    }
    std::vector<Saved> saved_;
};

void writeAll(int fd, const std::string& bytes) {
    // ASSERT_EQ inside a void helper only leaves the helper, not the calling test. The whole
    // buffer must go out in one write call, which the short strings used here allow.
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

TEST(ChooseTextMimeType, PrefersUtf8OverUntypedText) {
    // The order wl-copy offers them in.
    const std::vector<std::string> offered = {"text/plain", "text/plain;charset=utf-8", "TEXT",
                                              "STRING", "UTF8_STRING"};
    // The charset-tagged type wins even though plain text/plain comes first in the list.
    EXPECT_EQ(chooseTextMimeType(offered), "text/plain;charset=utf-8");
}

TEST(ChooseTextMimeType, TakesX11NameWhenNoMimeType) {
    // TARGETS is not text, and UTF8_STRING is taken ahead of STRING.
    EXPECT_EQ(chooseTextMimeType({"TARGETS", "UTF8_STRING", "STRING"}), "UTF8_STRING");
}

TEST(ChooseTextMimeType, ReturnsOfferedSpellingWhateverTheCase) {
    // The charset is matched regardless of case, but the result is the string exactly as it was
    // offered.
    EXPECT_EQ(chooseTextMimeType({"text/plain;charset=UTF-8"}), "text/plain;charset=UTF-8");
}

TEST(ChooseTextMimeType, PlainTextIsTheLastResort) {
    EXPECT_EQ(chooseTextMimeType({"image/png", "text/plain"}), "text/plain");
}

TEST(ChooseTextMimeType, NoTextNoType) {
    // With no text type offered, and likewise for an empty list, the result is nullopt rather than
    // an empty string.
    EXPECT_EQ(chooseTextMimeType({"image/png", "text/uri-list"}), std::nullopt);
    EXPECT_EQ(chooseTextMimeType({}), std::nullopt);
}

TEST(ToValidUtf8, KeepsValidUtf8) {
    const std::string text = "3 H\xC3\x84USER BAUM MAUS ";  // ÄUSER
    EXPECT_EQ(toValidUtf8(text), text);
}

TEST(ToValidUtf8, ReadsInvalidUtf8AsLatin1) {
    // A lone 0xC4 byte is not valid UTF-8, so it is read as the Latin-1 character U+00C4 and
    // written out as the two bytes C3 84.
    EXPECT_EQ(toValidUtf8("1 H\xC4USER "), "1 H\xC3\x84USER ");
}

TEST(ToValidUtf8, RejectsOverlongAndTruncatedSequences) {
    // Every byte of a rejected sequence becomes its own Latin-1 character, so two bytes in give
    // four bytes out, while the valid 'A' before them passes through unchanged.
    EXPECT_EQ(toValidUtf8("\xC0\xAF"), "\xC3\x80\xC2\xAF");    // overlong '/'
    EXPECT_EQ(toValidUtf8("A\xE2\x82"), "A\xC3\xA2\xC2\x82");  // cut-off euro sign
}

TEST(BoundedTextReader, ReadsUntilOwnerClosesItsEnd) {
    std::optional<Pipe> pipe = makeNonBlockingPipe();
    ASSERT_TRUE(pipe);
    BoundedTextReader reader(std::move(pipe->readEnd), 64);
    // An open but empty non-blocking pipe reports NeedMore; only end of file, after the writer
    // closes its end, reports Complete.
    EXPECT_EQ(reader.readAvailable(), BoundedTextReader::Status::NeedMore);
    writeAll(pipe->writeEnd.get(), "3 HAUS ");
    EXPECT_EQ(reader.readAvailable(), BoundedTextReader::Status::NeedMore);
    writeAll(pipe->writeEnd.get(), "BAUM MAUS ");
    pipe->writeEnd.reset();
    EXPECT_EQ(reader.readAvailable(), BoundedTextReader::Status::Complete);
    EXPECT_EQ(reader.text(), "3 HAUS BAUM MAUS ");
}

TEST(BoundedTextReader, StopsAtTheLimit) {
    std::optional<Pipe> pipe = makeNonBlockingPipe();
    ASSERT_TRUE(pipe);
    BoundedTextReader reader(std::move(pipe->readEnd), 10);
    writeAll(pipe->writeEnd.get(), std::string(11, 'A'));
    // The write end stays open here, so TooLarge comes from the 11 bytes exceeding the limit of
    // 10, not from end of file.
    EXPECT_EQ(reader.readAvailable(), BoundedTextReader::Status::TooLarge);
}

TEST(BoundedTextReader, TextOfExactlyTheLimitIsComplete) {
    std::optional<Pipe> pipe = makeNonBlockingPipe();
    ASSERT_TRUE(pipe);
    BoundedTextReader reader(std::move(pipe->readEnd), 10);
    writeAll(pipe->writeEnd.get(), std::string(10, 'A'));
    pipe->writeEnd.reset();
    // The limit is inclusive: 10 bytes with a limit of 10 are accepted.
    EXPECT_EQ(reader.readAvailable(), BoundedTextReader::Status::Complete);
    EXPECT_EQ(reader.text().size(), 10u);
}

TEST(MakeNonBlockingPipe, OnlyTheReadEndIsNonBlockingAndBothCloseOnExec) {
    std::optional<Pipe> pipe = makeNonBlockingPipe();
    ASSERT_TRUE(pipe);
    EXPECT_TRUE(::fcntl(pipe->readEnd.get(), F_GETFL) & O_NONBLOCK);
    // The write end must stay blocking, so a writer waits instead of failing when the pipe is
    // full.
    EXPECT_FALSE(::fcntl(pipe->writeEnd.get(), F_GETFL) & O_NONBLOCK);
    EXPECT_TRUE(::fcntl(pipe->readEnd.get(), F_GETFD) & FD_CLOEXEC);
    EXPECT_TRUE(::fcntl(pipe->writeEnd.get(), F_GETFD) & FD_CLOEXEC);
}

TEST(UniqueFd, ClosesOnceAndMovesOwnership) {
    std::optional<Pipe> pipe = makeNonBlockingPipe();
    ASSERT_TRUE(pipe);
    const int fd = pipe->readEnd.get();
    UniqueFd moved = std::move(pipe->readEnd);
    EXPECT_FALSE(pipe->readEnd.valid());
    EXPECT_EQ(moved.get(), fd);
    moved.reset();
    // errno is cleared first so that a value left over from earlier calls cannot make the EBADF
    // check pass.
    errno = 0;
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);
}

struct PlatformRow {
    const char* name;
    PlatformSituation situation;
    bool preferXcb;
};

TEST(ShouldPreferXcb, OnlyWhenNothingElseCanWork) {
    // Of these five combinations, only the first one (two displays, no user choice, no
    // data-control) makes shouldPreferXcb return true.
    const PlatformRow rows[] = {
        {"gnome: both displays, no data-control", {false, true, true, false}, true},
        {"sway or kwin: data-control offered", {false, true, true, true}, false},
        {"user chose a platform", {true, true, true, false}, false},
        {"no Xwayland", {false, true, false, false}, false},
        {"plain X11 session", {false, false, true, false}, false},
    };
    for (const PlatformRow& row : rows) {
        // Labels any failure with the row's name, since all rows run inside one test.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(shouldPreferXcb(row.situation), row.preferXcb);
    }
}

TEST(PlatformArgumentGiven, SeesBothSpellings) {
    char program[] = "prog";
    char single[] = "-platform";
    char dashed[] = "--platform";
    char name[] = "wayland";
    char other[] = "-style";
    char* withSingle[] = {program, single, name, nullptr};
    char* withDashed[] = {program, dashed, name, nullptr};
    char* without[] = {program, other, name, nullptr};
    // argc is 3, so the trailing nullptr is not scanned; the third case shows that "wayland" after
    // another option does not count as a platform argument.
    EXPECT_TRUE(platformArgumentGiven(3, withSingle));
    EXPECT_TRUE(platformArgumentGiven(3, withDashed));
    EXPECT_FALSE(platformArgumentGiven(3, without));
}

TEST(QtArguments, AddsXcbFirstWhenCompositorHasNoDataControl) {
    ScopedEnvironment environment;
    // With QT_QPA_PLATFORM and WAYLAND_SOCKET unset, there is no user choice and the probe has to
    // go through WAYLAND_DISPLAY.
    environment.set("QT_QPA_PLATFORM", nullptr);
    environment.set("WAYLAND_SOCKET", nullptr);
    // A display name no compositor listens on: the probe finds no data-control protocol.
    environment.set("WAYLAND_DISPLAY", "clipboard-feed-test-no-such-display");
    environment.set("DISPLAY", ":99");
    char program[] = "prog";
    char* argv[] = {program, nullptr};
    QtArguments arguments(1, argv);
    EXPECT_TRUE(arguments.preferredXcb());
    ASSERT_EQ(arguments.argc(), 3);
    EXPECT_STREQ(arguments.argv()[0], "prog");
    EXPECT_STREQ(arguments.argv()[1], "-platform");
    // Qt tries the platforms in this list from left to right, so xcb is tried first and wayland is
    // the fallback.
    EXPECT_STREQ(arguments.argv()[2], "xcb;wayland");
    EXPECT_EQ(arguments.argv()[3], nullptr);
    // Nothing leaks into the environment that child processes inherit.
    EXPECT_EQ(std::getenv("QT_QPA_PLATFORM"), nullptr);
}

TEST(QtArguments, LeavesTheUsersChoiceAlone) {
    ScopedEnvironment environment;
    environment.set("QT_QPA_PLATFORM", "wayland");
    environment.set("WAYLAND_DISPLAY", "clipboard-feed-test-no-such-display");
    environment.set("DISPLAY", ":99");
    char program[] = "prog";
    char* argv[] = {program, nullptr};
    QtArguments arguments(1, argv);
    EXPECT_FALSE(arguments.preferredXcb());
    // No arguments are added, so argc stays at the single program name.
    EXPECT_EQ(arguments.argc(), 1);
}

TEST(DataControlConnection, NoCompositorNoConnection) {
    ScopedEnvironment environment;
    environment.set("WAYLAND_SOCKET", nullptr);
    environment.set("WAYLAND_DISPLAY", "clipboard-feed-test-no-such-display");
    EXPECT_EQ(DataControlConnection::probe(), DataControlProtocol::None);
}

TEST(DataControlConnection, NeverTakesTheToolkitsInheritedSocket) {
    // WAYLAND_SOCKET is a connected socket handed to exactly one connection. The watcher must
    // leave it to Qt: libwayland would otherwise use it and remove the variable.
    std::optional<Pipe> pipe = makeNonBlockingPipe();
    ASSERT_TRUE(pipe);
    // The descriptor number as text, which is the form WAYLAND_SOCKET carries.
    const std::string fd = std::to_string(pipe->readEnd.get());
    ScopedEnvironment environment;
    environment.set("WAYLAND_SOCKET", fd.c_str());
    environment.set("WAYLAND_DISPLAY", "wayland-0");
    EXPECT_EQ(DataControlConnection::probe(), DataControlProtocol::None);
    ASSERT_NE(std::getenv("WAYLAND_SOCKET"), nullptr);
    EXPECT_EQ(std::string(std::getenv("WAYLAND_SOCKET")), fd);
    // fcntl succeeding shows that the probe neither consumed nor closed the inherited descriptor.
    EXPECT_NE(::fcntl(pipe->readEnd.get(), F_GETFD), -1);
}

}  // namespace
}  // namespace legewort
