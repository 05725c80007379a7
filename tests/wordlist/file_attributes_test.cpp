// A letter file or the settings file that is rewritten keeps what the user set on it: its
// permission bits, its owner, its being a link, its write protection.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "settings/settings_file.h"
#include "tests/support/save_settings.h"
#include "tests/support/temp_dir.h"
#include "wordlist/word_list.h"

namespace legewort {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

constexpr uid_t kNobody = 65534;

// Runs body as the unprivileged user nobody in a child process, so permissions count even when
// the tests run as root; its result is the child's exit status.
int asNobody(const std::function<bool()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(90);
        }
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct stat statOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

class FileAttributes : public testing::Test {
protected:
    FileAttributes() {
        writeFile(data("U.txt"), "UNHF\r\nUBY\r\n");
        // Open to nobody, who runs some of the cases.
        fs::permissions(app_.path(), fs::perms::all);
        fs::permissions(data(), fs::perms::all);
    }

    fs::path data(const std::string& name = {}) const { return app_ / "Data" / name; }
    void expectRewritesKeep(uid_t owner, gid_t group);

    test::TempDir app_;
    WordList list_{app_.path()};
};

// Rewrites a letter file or the settings file of the given owner and group with the bits of each
// case, each way the list and the settings are changed, and expects them all kept.
void FileAttributes::expectRewritesKeep(uid_t owner, gid_t group) {
    const struct {
        const char* name;
        const char* file;
        mode_t mode;
        std::function<bool(const fs::path& app)> rewrite;
    } cases[] = {
        {"remove from a private letter file", "U.txt", 0600,
         [](const fs::path& app) { return WordList(app).remove("UNHF").removed == 1; }},
        {"remove from a group-writable letter file", "U.txt", 0664,
         [](const fs::path& app) { return WordList(app).remove("UBY").removed == 1; }},
        {"save into a private settings file", "legewort.ini", 0640,
         [](const fs::path& app) { return test::saveSettings(app, IniItems::defaults()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(data("U.txt"), "UNHF\r\nUBY\r\n");
        writeFile(data("legewort.ini"), "\"alt\"\r\n");
        ::chmod(data(c.file).c_str(), c.mode);
        ASSERT_EQ(::chown(data(c.file).c_str(), owner, group), 0);
        ASSERT_TRUE(c.rewrite(app_.path()));
        const struct stat after = statOf(data(c.file));
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(after.st_uid, owner);
        EXPECT_EQ(after.st_gid, group);
    }
    EXPECT_EQ(test::listTree(app_.path()), "Data\nData/U.txt\nData/legewort.ini\n");
}

TEST_F(FileAttributes, RewrittenFilesKeepPermissionBits) {
    expectRewritesKeep(::geteuid(), ::getegid());
}

// Root rewrites a file that belongs to someone else: it stays theirs.
TEST_F(FileAttributes, RewrittenFilesOfAnotherUserStayTheirs) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    expectRewritesKeep(kNobody, kNobody);
}

TEST_F(FileAttributes, ALetterFileThatIsALinkStaysALink) {
    writeFile(app_ / "shared" / "words-u.txt", "UNHF\r\nUBY\r\nUNHF\r\n");
    fs::remove(data("U.txt"));
    fs::create_symlink("../shared/words-u.txt", data("U.txt"));

    EXPECT_EQ(list_.remove("UNHF").removed, 2u);
    ASSERT_TRUE(list_.append("UNHF").ok());
    EXPECT_TRUE(fs::is_symlink(data("U.txt")));
    EXPECT_EQ(fs::read_symlink(data("U.txt")), "../shared/words-u.txt");
    EXPECT_EQ(readFile(app_ / "shared" / "words-u.txt"), "UBY\r\nUNHF\r\n");
    EXPECT_EQ(test::listTree(app_ / "shared"), "words-u.txt\n") << "no temporary file stays";
}

TEST_F(FileAttributes, AWriteProtectedLetterFileIsNotChangedAndTheCallerIsTold) {
    ::chmod(data("U.txt").c_str(), 0444);
    const std::string before = readFile(data("U.txt"));
    EXPECT_EQ(asNobody([&] {
                  return list_.remove("UNHF").status == EditStatus::WriteFailed &&
                         list_.append("UNHFR").status == EditStatus::WriteFailed;
              }),
              0);
    EXPECT_EQ(readFile(data("U.txt")), before);
    EXPECT_EQ(statOf(data("U.txt")).st_mode & 07777, 0444u);
    EXPECT_EQ(test::listTree(app_.path()), "Data\nData/U.txt\n");
}

}  // namespace
}  // namespace legewort
