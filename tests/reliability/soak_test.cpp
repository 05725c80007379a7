// Long runs: the logic through 100,000 check runs, feed texts and menu commands, the real window
// (offscreen) through 10,000 check runs. Resident memory is printed before and after the long
// part (after a warm-up, so caches and allocator pools have settled) and must not grow.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <iostream>

#include "panel/check_panel.h"
#include "tests/support/fake_window.h"
#include "tests/support/temp_dir.h"
#include "ui/check_window.h"

namespace legewort {
namespace {

// Growth below this is the allocator's page-sized noise; a leak of a few bytes per round over
// the rounds below exceeds it.
constexpr long kNoiseBytes = 256 * 1024;

// AddressSanitizer keeps freed memory in quarantine, so resident memory grows by design there;
// in that build LeakSanitizer checks for leaks instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryMeaningful = false;
#else
constexpr bool kResidentMemoryMeaningful = true;
#endif

void expectNoGrowth(long before, long after) {
    if (kResidentMemoryMeaningful) {
        EXPECT_LE(after, before + kNoiseBytes);
    }
}

long residentBytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

class SoakTest : public testing::Test {
protected:
    SoakTest() {
        test::writeFile(dir_ / "Data" / "U.txt", "UNHF\r\n");
        test::writeFile(dir_ / "Data" / "O.txt", "ONHZ\r\n");
        test::writeFile(dir_ / "Data" / "Z.txt", "ZNHF\r\n");
    }

    test::TempDir dir_;
};

TEST_F(SoakTest, TheLogicKeepsItsMemory) {
    test::FakeWindow window;
    CheckPanel panel(dir_.path(), window);
    ASSERT_TRUE(panel.startUp());
    const char* feeds[] = {"3 HAUS BAUM MAUS ", "2 HAUS XYZ ", "0", "9 A B ", "x", ""};
    // Each round a check run and a feed text; every 250th round a word count and a view command,
    // each of which saves the settings (with a flush, so not every round).
    const auto round = [&](int i) {
        if (i % 250 == 0) {
            panel.setWordCount((i / 250) % 2 ? 3 : 1);
            (i / 250) % 4 < 2 ? panel.enlargeView() : panel.normalView();
        }
        window.geometry.clear();  // the fake keeps what it is given; the panel must not
        panel.setEntryText(0, i % 2 ? "haus" : "quatsch");
        panel.setEntryText(1, "baum");
        panel.setEntryText(2, "abenteuerlich");
        panel.checkWords();
        panel.clearPanel();
        panel.setMirrorText(feeds[i % 6]);
        panel.takeFocusRequest();
    };
    for (int i = 0; i < 2000; ++i) {
        round(i);
    }
    const long before = residentBytes();
    for (int i = 0; i < 100000; ++i) {
        round(i);
    }
    const long after = residentBytes();
    std::cout << "logic soak, 100,000 rounds: resident memory " << before / 1024 << " KiB before, "
              << after / 1024 << " KiB after\n";
    expectNoGrowth(before, after);
}

TEST_F(SoakTest, TheWindowKeepsItsMemory) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int argc = 1;
    char name[] = "soak";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    CheckWindow window(dir_.path());
    window.load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* entry = window.findChild<QLineEdit*>("Text1_0");
    auto* reset = window.findChild<QWidget*>("neu");
    const auto round = [&](int i) {
        QTest::keyClicks(entry, i % 2 ? "haus" : "xyz");
        QTest::keyClick(entry, Qt::Key_Return);  // check; the reset button takes the focus
        QTest::keyClick(reset, Qt::Key_Return);  // reset
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 300; ++i) {
        round(i);
    }
    const long before = residentBytes();
    for (int i = 0; i < 10000; ++i) {
        round(i);
    }
    const long after = residentBytes();
    std::cout << "window soak, 10,000 check runs: resident memory " << before / 1024
              << " KiB before, " << after / 1024 << " KiB after\n";
    expectNoGrowth(before, after);
    EXPECT_TRUE(entry->hasFocus()) << "the last Enter reset the panel";
}

}  // namespace
}  // namespace legewort
