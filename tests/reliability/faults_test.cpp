// Faults of the file system and the clipboard: the window keeps running, loses nothing and shows
// no message of its own; legewort-cli says what failed and exits non-zero. Each case runs in a
// child process, which may drop root's rights (so permissions count) or limit the file size.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <iostream>

#include "tests/support/temp_dir.h"
#include "ui/check_window.h"
#include "wordlist/text_file.h"

namespace legewort {
namespace {

namespace fs = std::filesystem;

// The user and group id a root child switches to in asNobody, so that permission bits hold for it
// as they would for a player.
constexpr uid_t kNobody = 65534;

// Runs body in a child process and returns its exit status (0: every check held).
int inChild(const std::function<void()>& limit, const std::function<int()>& body) {
    // Flushed before the fork so that text still buffered is not copied into the child, where a
    // later flush would print it a second time.
    std::cout.flush();
    const pid_t child = ::fork();
    if (child == 0) {
        // The limit is set before body, so everything body does, the window's start-up included,
        // runs under it; _exit hands body's result on as the exit status without running the
        // copied test process's exit handlers.
        limit();
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal reads as 128 plus the signal number, so a crash never passes for
    // 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void asNobody() {
    // Only root switches; the group goes first, since after setuid a process no longer has the
    // right to change it, and 90 is a status that no body returns.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
        ::_exit(90);
    }
}

void withFileSizeLimit(rlim_t bytes) {
    reportOversizeWritesAsErrors();  // as main() does
    // Soft and hard limit alike, so the child cannot raise it again; a write past the given bytes
    // fails instead of growing the file.
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        ::_exit(91);
    }
}

// Counts failed checks; each forked child counts in its own copy, which starts at 0 because the
// parent never calls check.
int failures = 0;
void check(bool condition, const char* what) {
    if (!condition) {
        std::cerr << "failed: " << what << "\n";
        ++failures;
    }
}

// Uses the window as a player would: checks HAUS, changes the view, adds and deletes a word,
// feeds an image from the clipboard, closes. Returns 0 if it kept running, showed the expected
// verdict and no window of its own beside its four.
int useTheWindow(const fs::path& appDir, bool hausAllowed) {
    // Static, since QApplication keeps argc and argv by reference for its whole life.
    static int argc = 1;
    static char name[] = "faults";
    static char* argv[] = {name, nullptr};
    // The offscreen platform lets the window run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CheckWindow window(appDir);
    window.load();
    window.show();

    auto* entry = window.findChild<QLineEdit*>("Text1_0");
    QTest::keyClicks(entry, "haus");
    QTest::keyClick(entry, Qt::Key_Return);
    const QString verdict = window.findChild<QLabel*>("Label1")->text();
    // HAUS is allowed while the letter file holds its line; the cases with no readable letter file
    // pass false.
    check(verdict == (hausAllowed ? QStringLiteral("\"HAUS\" ist erlaubt")
                                  : QStringLiteral("\"HAUS\" ist nicht erlaubt")),
          "verdict for HAUS");

    window.findChild<QAction*>("mnu_wahl_2")->trigger();
    window.findChild<QAction*>("mnu_gross")->trigger();
    // HAUS is added and then deleted through the two dialogs; a dialog that stays open after its
    // button counts as a failed check.
    for (const auto& [menu, id, word] : {std::tuple{"mnu_add", WindowId::add, "haus"},
                                         std::tuple{"mnu_del", WindowId::del, "haus"}}) {
        window.findChild<QAction*>(menu)->trigger();
        QDialog* dialog = window.dialog(id);
        dialog->findChild<QLineEdit*>("Text1")->setText(word);
        dialog->findChild<QPushButton*>("Command1")->click();
        check(!dialog->isVisible(), "dialog closes");
    }

    QGuiApplication::clipboard()->setImage(QImage(8, 8, QImage::Format_RGB32));
    window.findChild<QAction*>("mnu_calc")->trigger();
    // The timer's tick reads the clipboard; run here and now rather than waited for.
    auto* timer = window.findChild<QTimer*>("Timer1");
    check(timer != nullptr && timer->isActive(), "the feed's timer runs");
    // timeout is a signal; invoking it directly runs the slots connected to it at once, in this
    // thread.
    check(timer != nullptr && QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection),
          "a tick of the feed's timer");
    check(window.isVisible(), "window still there after the feed");

    // Any other visible top-level widget would be a message the window showed of its own.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const bool ours = top == &window || top == window.dialog(WindowId::add) ||
                          top == window.dialog(WindowId::del) ||
                          top == window.dialog(WindowId::info);
        check(ours || !top->isVisible(), "no message window");
    }
    window.close();
    return failures == 0 ? 0 : 1;
}

// Returns the exit status, or -1 when the pipe fails or the command ends by a signal; 127 means
// execv failed.
int runCli(const std::vector<std::string>& args, std::string* err = nullptr) {
    int errPipe[2];
    if (::pipe(errPipe) != 0) {
        return -1;
    }
    std::cout.flush();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errPipe[1], 2);
        ::close(errPipe[0]);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        std::vector<char*> argv;
        for (const auto& arg : args) {
            // execv takes char*; the strings in args stay alive until the exec replaces the
            // process.
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    char buffer[1024];
    ssize_t count = 0;
    // The pipe is read to its end before waitpid, so a command that writes much to stderr never
    // blocks on a full pipe; end of file comes only because the parent closed its write end above.
    while ((count = ::read(errPipe[0], buffer, sizeof buffer)) > 0) {
        if (err != nullptr) {
            err->append(buffer, static_cast<std::size_t>(count));
        }
    }
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FaultsTest : public testing::Test {
protected:
    FaultsTest() {
        // Reachable by nobody, who runs some of the cases.
        fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
        // 4006 bytes, far past the 512-byte limit of FullDisk, so any rewrite of the whole file
        // fails there.
        test::writeFile(data("U.txt"), std::string(4000, 'U') + "\r\nUNHF\r\n");
        test::writeFile(data("legewort.ini"), settings());
    }

    fs::path data(const std::string& name = {}) const { return dir_ / "Data" / name; }

    static std::string settings() {
        // Five short values, then sixteen of 44 bytes each, so the file too is larger than 512
        // bytes.
        std::string bytes = "\"Legewort-Check\"\r\n\"Mai 2026\"\r\n\"2\"\r\n\"-\"\r\n\"0\"\r\n";
        for (int n = 6; n <= 21; ++n) {
            bytes += "\"" + std::string(40, 'x') + "\"\r\n";  // longer than the size limit below
        }
        return bytes;
    }

    // The tree's listing plus the content of every regular file: a change to either shows.
    std::string snapshot() const {
        std::string all = test::listTree(dir_.path());
        for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
            if (entry.is_regular_file()) {
                all += test::readFile(entry.path());
            }
        }
        return all;
    }

    test::TempDir dir_;
};

TEST_F(FaultsTest, ReadOnlyDataFolder) {
    for (const auto& entry : fs::directory_iterator(data())) {
        fs::permissions(entry.path(),
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    fs::permissions(data(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const std::string before = snapshot();
    // Run as nobody on read-only files, the window must still give its verdict and change no byte.
    EXPECT_EQ(inChild(asNobody, [&] { return useTheWindow(dir_.path(), true); }), 0);
    EXPECT_EQ(snapshot(), before);

    std::string err;
    EXPECT_EQ(inChild(asNobody,
                      [&] {
                          // err is filled inside the child, so the check on it has to be made
                          // there too; the parent's copy stays empty.
                          return runCli({LEGEWORT_CLI, "--data", data().string(), "add", "kaffee"},
                                        &err) == 3 &&
                                         !err.empty()
                                     ? 0
                                     : 1;
                      }),
              0);
    EXPECT_EQ(
        inChild(asNobody,
                [&] {
                    return runCli({LEGEWORT_CLI, "--data", data().string(), "remove", "haus"}) == 3
                               ? 0
                               : 1;
                }),
        0);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(FaultsTest, FullDisk) {
    const std::string before = snapshot();
    const auto limit = [] { withFileSizeLimit(512); };
    EXPECT_EQ(inChild(limit, [&] { return useTheWindow(dir_.path(), true); }), 0);
    EXPECT_EQ(snapshot(), before) << "a failed write leaves every file as it was";

    test::writeFile(dir_ / "list.txt", "hundert\nhaus\n");
    // HUND is new: adding HAUS, which is there, would write nothing.
    for (const std::vector<std::string>& call :
         {std::vector<std::string>{"add", "hund"},
          {"remove", "haus"},
          {"import", (dir_ / "list.txt").string()},
          {"import", (dir_ / "list.txt").string(), "--replace"}}) {
        std::vector<std::string> args = {LEGEWORT_CLI, "--data", data().string()};
        args.insert(args.end(), call.begin(), call.end());
        // runCli forks again under the limit, and the limit is kept across fork and exec, so the
        // command itself runs under it; 3 is the status expected for a failed write.
        EXPECT_EQ(inChild(limit, [&] { return runCli(args); }), 3) << call.front();
    }
    EXPECT_EQ(test::readFile(data("U.txt")), std::string(4000, 'U') + "\r\nUNHF\r\n");
    EXPECT_EQ(test::readFile(data("legewort.ini")), settings());

    // Room for part of the line only: the part is taken back.
    const std::string nearlyFull = std::string(508, 'U') + "\r\n";
    // 510 bytes: the 6 bytes of HAUS's line UNHF\r\n would reach 516, so only 2 of them fit under
    // the 512-byte limit, and the file must come back at 510.
    test::writeFile(data("U.txt"), nearlyFull);
    EXPECT_EQ(inChild(limit,
                      [&] {
                          return runCli({LEGEWORT_CLI, "--data", data().string(), "add", "haus"});
                      }),
              3);
    EXPECT_EQ(test::readFile(data("U.txt")), nearlyFull);
}

TEST_F(FaultsTest, LetterFileThatIsAFolder) {
    fs::remove(data("U.txt"));
    // U.txt becomes a folder holding a file, so opening it as a file fails while something still
    // lies under that name.
    test::writeFile(data("U.txt") / "inside", "UNHF\r\n");
    EXPECT_EQ(inChild([] {}, [&] { return useTheWindow(dir_.path(), false); }), 0);
    EXPECT_EQ(test::readFile(data("U.txt") / "inside"), "UNHF\r\n");
    for (const char* command : {"check", "add", "remove"}) {
        std::string err;
        EXPECT_EQ(runCli({LEGEWORT_CLI, "--data", data().string(), command, "haus"}, &err), 3)
            << command;
        // Each command must say on stderr what failed, here in German.
        EXPECT_NE(err.find("nicht"), std::string::npos) << err;
    }
}

TEST_F(FaultsTest, MissingDataFolder) {
    fs::remove_all(data());
    EXPECT_EQ(inChild([] {}, [&] { return useTheWindow(dir_.path(), false); }), 0);
    // Without a Data folder the window reads nothing and must write nothing, not even the folder.
    EXPECT_EQ(test::listTree(dir_.path()), "") << "nothing is created";
}

TEST_F(FaultsTest, UnreadableOrTruncatedSettings) {
    fs::permissions(data("legewort.ini"), fs::perms::none);
    // With the folder writable, a save could replace the unreadable settings file; the check below
    // shows it never did.
    fs::permissions(data(), fs::perms::all);  // a save could replace the file it cannot read
    EXPECT_EQ(inChild(asNobody, [&] { return useTheWindow(dir_.path(), true); }), 0);
    fs::permissions(data("legewort.ini"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test::readFile(data("legewort.ini")), settings()) << "never overwritten";

    // The window's run deleted HAUS, so its line is written back for the verdict of the next run.
    test::writeFile(data("U.txt"), "UNHF\r\n");  // the first run deleted HAUS
    test::writeFile(data("legewort.ini"), "\"Mein Titel\"\r\n\"Mai 2026\"\r\n\"2");
    EXPECT_EQ(inChild([] {}, [&] { return useTheWindow(dir_.path(), true); }), 0);
    const std::string rewritten = test::readFile(data("legewort.ini"));
    // 31 bytes are the first three values as quoted lines, the third closed again: the readable
    // part of the cut-off file is kept.
    EXPECT_EQ(rewritten.substr(0, 31), "\"Mein Titel\"\r\n\"Mai 2026\"\r\n\"2\"\r\n") << rewritten;
}

}  // namespace
}  // namespace legewort
