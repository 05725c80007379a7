// An import that meets a full disk, a protected file or an unusual folder stops, says why in
// German and leaves the list exactly as it was; what the owner set on the files stays.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace legewort {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

constexpr uid_t kNobody = 65534;

struct CliRun {
    int exitCode = -1;
    std::string err;
};

enum class As { Caller, Nobody };

// Runs legewort-cli in a child, as nobody when asked (the caller then must be root), with a
// file size limit when given; returns its exit status and what it said on stderr.
CliRun runCli(const std::vector<std::string>& args, As as = As::Caller,
              std::optional<rlim_t> fileSizeLimit = std::nullopt) {
    int errPipe[2];
    if (::pipe(errPipe) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errPipe[1], 2);
        ::close(errPipe[0]);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        if (as == As::Nobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(90);
        }
        if (fileSizeLimit) {
            const rlimit limit{*fileSizeLimit, *fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv = {const_cast<char*>(LEGEWORT_CLI)};
        for (const auto& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    CliRun run;
    char buffer[1024];
    ssize_t count = 0;
    while ((count = ::read(errPipe[0], buffer, sizeof buffer)) > 0) {
        run.err.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Every entry below root with its kind, bits, owner and content, links not followed.
std::string snapshotOf(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        struct stat status {};
        ::lstat(it->path().c_str(), &status);
        std::string what = std::to_string(status.st_mode) + " " + std::to_string(status.st_uid);
        if (S_ISLNK(status.st_mode)) {
            what += " -> " + fs::read_symlink(it->path()).string();
        } else if (S_ISREG(status.st_mode)) {
            what += " " + readFile(it->path());
        }
        entries[fs::relative(it->path(), root).string()] = what;
    }
    std::string all;
    for (const auto& [name, what] : entries) {
        all += name + ": " + what + "\n";
    }
    return all;
}

std::string settings(const std::string& count) {
    std::string text =
        "\"Legewort-Check\"\r\n\"Mai 2026\"\r\n\"" + count + "\"\r\n\"-\"\r\n\"0\"\r\n";
    for (int n = 6; n <= 21; ++n) {
        text += "\"\"\r\n";
    }
    return text;
}

class ImportFaults : public testing::Test {
protected:
    ImportFaults() {
        // Open to nobody, who runs some of the cases.
        fs::permissions(work_.path(), fs::perms::all);
        writeFile(data("U.txt"), "UNHF\r\n");
        writeFile(data("Z.txt"), "ZNHF\r\n");  // MAUS
        writeFile(data("legewort.ini"), settings("2"));
        writeFile(work_ / "u-words.txt", "Haus\nHund\n");  // only U.txt changes
        writeFile(work_ / "m-words.txt", "Maus\nMond\n");  // Z.txt changes
    }

    fs::path data(const std::string& name = {}) const { return work_ / "Data" / name; }

    std::vector<std::string> import(const char* list, bool replace) const {
        std::vector<std::string> args = {"--data", data().string(), "import",
                                         (work_ / list).string()};
        if (replace) {
            args.push_back("--replace");
        }
        return args;
    }

    void giveEverythingTo(uid_t owner) const {
        for (const auto& entry : fs::recursive_directory_iterator(work_.path())) {
            ::lchown(entry.path().c_str(), owner, owner);
        }
        ::chown(work_.path().c_str(), owner, owner);
    }

    test::TempDir work_;
};

// Who runs the command and how Z.txt is protected from them.
struct ProtectedCase {
    const char* name;
    As as;
    mode_t mode;
    bool othersFile;  // Z.txt belongs to root, the caller is nobody
};

// A letter file without write permission bits is never rewritten, replaced or deleted, whoever
// runs the command; an ordinary user is also stopped by a file of another user that they may
// not write.
class ProtectedFiles : public ImportFaults {
protected:
    void expectKept(const ProtectedCase& user) {
        SCOPED_TRACE(user.name);
        const struct {
            const char* name;
            std::vector<std::string> args;
        } commands[] = {
            {"a replace that would delete it", import("u-words.txt", true)},
            {"a replace that would rewrite it", import("m-words.txt", true)},
            {"a merge that would add to it", import("m-words.txt", false)},
            {"add", {"--data", data().string(), "add", "Mond"}},
            {"remove", {"--data", data().string(), "remove", "Maus"}},
        };
        if (user.as == As::Nobody) {
            giveEverythingTo(kNobody);
        }
        if (user.othersFile) {
            ::chown(data("Z.txt").c_str(), 0, 0);
        }
        ::chmod(data("Z.txt").c_str(), user.mode);
        const std::string before = snapshotOf(work_.path());
        for (const auto& command : commands) {
            SCOPED_TRACE(command.name);
            const CliRun run = runCli(command.args, user.as);
            EXPECT_EQ(run.exitCode, 3) << run.err;
            EXPECT_NE(run.err.find("Z.txt"), std::string::npos) << "names the file: " << run.err;
            EXPECT_NE(run.err.find("schreibgeschützt oder keine Berechtigung"), std::string::npos)
                << run.err;
            EXPECT_EQ(snapshotOf(work_.path()), before);
        }
        // A change that does not touch it goes ahead and carries it over as it is.
        const CliRun merge = runCli(import("u-words.txt", false), user.as);
        EXPECT_EQ(merge.exitCode, 0) << merge.err;
        EXPECT_EQ(readFile(data("U.txt")), "UNHF\r\nUHAQ\r\n");
        struct stat status {};
        ASSERT_EQ(::stat(data("Z.txt").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, user.mode);
        EXPECT_EQ(readFile(data("Z.txt")), "ZNHF\r\n");
        writeFile(data("U.txt"), "UNHF\r\n");
        giveEverythingTo(::geteuid());
        ::chmod(data("Z.txt").c_str(), 0644);
    }
};

TEST_F(ProtectedFiles, StayAsTheyAreForTheCaller) {
    expectKept({"the caller, Z.txt without write bits", As::Caller, 0444, false});
}

TEST_F(ProtectedFiles, StayAsTheyAreForAnotherUser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "running the commands as nobody needs root";
    }
    for (const ProtectedCase& user : {
             ProtectedCase{"nobody, Z.txt without write bits", As::Nobody, 0444, false},
             ProtectedCase{"nobody, Z.txt of root that only root may write", As::Nobody, 0644,
                           true},
         }) {
        expectKept(user);
    }
}

// The settings file takes the new date and count in the same step as the words, so a protected
// one stops the import as a protected letter file does.
TEST_F(ImportFaults, AProtectedSettingsFileStopsTheImport) {
    ::chmod(data("legewort.ini").c_str(), 0444);
    const std::string before = snapshotOf(work_.path());
    for (const bool replace : {false, true}) {
        const CliRun run = runCli(import("u-words.txt", replace));
        EXPECT_EQ(run.exitCode, 3) << run.err;
        EXPECT_NE(run.err.find("legewort.ini: schreibgeschützt"), std::string::npos) << run.err;
        EXPECT_EQ(snapshotOf(work_.path()), before);
    }
}

// A disk that fills up while the new list is written: the old list stays whole, settings
// included, nothing is left beside it, and the message gives the system's reason.
TEST_F(ImportFaults, FullDiskLeavesTheOldList) {
    std::string bigList;
    for (int i = 0; i < 20000; ++i) {
        bigList += "Zebra" + std::string(1, static_cast<char>('a' + i % 26)) +
                   std::string(1, static_cast<char>('a' + i / 26 % 26)) +
                   std::string(1, static_cast<char>('a' + i / 676 % 26)) + "\n";
    }
    writeFile(work_ / "big.txt", bigList);
    const std::string before = snapshotOf(work_.path());
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "merge");
        // The limit lets the small files through and stops the big one.
        const CliRun run = runCli(import("big.txt", replace), As::Caller, 64 * 1024);
        EXPECT_EQ(run.exitCode, 3) << run.err;
        EXPECT_NE(run.err.find("die Datei wird zu groß; die Wortliste ist unverändert"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(snapshotOf(work_.path()), before);
    }
}

// The same on a real file system that runs out of room: a small tmpfs, which only root can
// mount.
TEST_F(ImportFaults, FullTmpfsLeavesTheOldList) {
    const fs::path mount = work_ / "disk";
    fs::create_directory(mount);
    if (::geteuid() != 0 || ::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=192k") != 0) {
        GTEST_SKIP() << "mounting a tmpfs needs root";
    }
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mount};
    std::string words;
    for (int i = 0; i < 9000; ++i) {
        words += "UNHF" + std::to_string(100000 + i).substr(1) + "\r\n";
    }
    for (char& c : words) {
        c = c >= '0' && c <= '9' ? static_cast<char>('A' + (c - '0')) : c;
    }
    writeFile(mount / "Data" / "U.txt", words);  // about 90 KB of the 192 KB
    writeFile(mount / "Data" / "legewort.ini", settings("9.000"));
    std::string list;
    for (int i = 0; i < 12000; ++i) {
        list += "Haus" + std::string(1, static_cast<char>('a' + i % 26)) +
                std::string(1, static_cast<char>('a' + i / 26 % 26)) +
                std::string(1, static_cast<char>('a' + i / 676 % 26)) + "\n";
    }
    writeFile(work_ / "list.txt", list);
    const std::string before = snapshotOf(mount);
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "merge");
        std::vector<std::string> args = {"--data", (mount / "Data").string(), "import",
                                         (work_ / "list.txt").string()};
        if (replace) {
            args.push_back("--replace");
        }
        const CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, 3) << run.err;
        EXPECT_NE(run.err.find("kein Platz mehr auf dem Datenträger; die Wortliste ist "
                               "unverändert"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(snapshotOf(mount), before);
    }
}

// A Data that is a link, a letter file that is a link inside it and a file's owner stay; a
// letter file that links out of the folder cannot change with it, so the import stops.
TEST_F(ImportFaults, WhatTheOwnerSetStays) {
    fs::rename(work_ / "Data", work_ / "real-data");
    fs::create_symlink("real-data", work_ / "Data");
    fs::rename(work_ / "real-data" / "U.txt", work_ / "real-data" / "u-words");
    fs::create_symlink("u-words", work_ / "real-data" / "U.txt");
    if (::geteuid() == 0) {
        ::chown((work_ / "real-data" / "u-words").c_str(), kNobody, kNobody);
    }
    ::chmod((work_ / "real-data" / "u-words").c_str(), 0640);

    const CliRun run = runCli(import("u-words.txt", false));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(work_ / "Data"));
    EXPECT_TRUE(fs::is_symlink(work_ / "real-data" / "U.txt"));
    EXPECT_EQ(readFile(work_ / "real-data" / "u-words"), "UNHF\r\nUHAQ\r\n");
    struct stat status {};
    ASSERT_EQ(::stat((work_ / "real-data" / "u-words").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    if (::geteuid() == 0) {
        EXPECT_EQ(status.st_uid, kNobody);
    }

    writeFile(work_ / "outside-z", "ZNHF\r\n");
    fs::remove(work_ / "real-data" / "Z.txt");
    fs::create_symlink("../outside-z", work_ / "real-data" / "Z.txt");
    const std::string before = snapshotOf(work_.path());
    const CliRun outside = runCli(import("m-words.txt", false));
    EXPECT_EQ(outside.exitCode, 3);
    EXPECT_NE(outside.err.find("Z.txt: liegt außerhalb des Datenordners"), std::string::npos)
        << outside.err;
    EXPECT_EQ(snapshotOf(work_.path()), before);
}

}  // namespace
}  // namespace legewort
