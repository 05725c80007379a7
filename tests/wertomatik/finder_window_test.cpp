// The finder's window driven with keys and clicks on a small Data folder: typing onto the board,
// the search and its list, the proposal on the clipboard as the CLI prints it, laying a play,
// the board and rack kept between runs, and what screen readers are told.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "finder/play.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/told_log.h"
#include "ui/german_dialogs.h"
#include "ui/verdict_label.h"
#include "wertomatik/board_view.h"
#include "wertomatik/finder_window.h"
#include "wertomatik/kept_game.h"
#include "wertomatik/play_list_model.h"
#include "wordlist/cp1252.h"
#include "wordlist/normalise.h"
#include "wordlist/rot13.h"
#include "wordlist/word_list.h"

namespace legewort {

namespace fs = std::filesystem;
using namespace legewort::finder;
using wertomatik::BoardView;
using wertomatik::FinderWindow;

namespace {

// Drives a real FinderWindow with QTest key and mouse events against a word list written into a
// fresh temporary folder for every test, then checks the window's session, labels, clipboard, kept
// files and accessibility texts. init writes the Data folder, points XDG_CACHE_HOME into that
// folder and opens the window through openWindow; cleanup drops the window before the folder.
// Files the window keeps in the config folder carry the board, rack, game and window place from
// one opening to the next, and several tests close, reset and reopen the window to read them back.
// A reopen that fails ends the test early through QTest::currentTestFailed.
constexpr int kScoreColumn = static_cast<int>(wertomatik::PlayColumn::Score);
// The model's column numbers as ints, taken from PlayColumn so that the tests index the list the
// same way the model lays out its columns.
constexpr int kEquityColumn = static_cast<int>(wertomatik::PlayColumn::Equity);
constexpr int kWordColumn = static_cast<int>(wertomatik::PlayColumn::Word);
constexpr int kAllWordsColumn = static_cast<int>(wertomatik::PlayColumn::AllWords);

double equityOf(const QAbstractItemModel* model, int row) {
    return model->index(row, kEquityColumn).data().toString().replace(u',', u'.').toDouble();
}

// The whole word list of the tests, umlauts included. Every word the tests expect to see found,
// such as HAUSE, SO, US, ES and ÖL, is listed here, and BAUM is not, which
// anEditOfTheListCountsAtTheNextSearch relies on.
const char* const kWords[] = {"HAUS", "HAUSE", "MAUS", "SO", "US",  "AH",  "DA",   "ZU",
                              "ES",   "HE",    "SEE",  "ÖL", "AUS", "SAU", "ÄRGER"};

// The letter files as the list stores them: upper case, rotated by 13, Windows-1252, CR LF.
void writeDataFolder(const fs::path& data) {
    // One entry per first byte of the encoded words, so all the words that share a first letter
    // end up together in one file.
    std::map<char, std::string> files;
    for (const char* word : kWords) {
        // The same chain of steps the list itself uses: Windows-1252 bytes first, then normalised,
        // then rotated. The first byte of the result picks the file.
        const std::string encoded = Rot13(normalise(utf8ToCp1252(word).value()));
        files[encoded[0]] += encoded + "\r\n";
    }
    for (const auto& [key, content] : files) {
        // The file name is that first byte turned back into UTF-8, so a word starting with an
        // umlaut gets a file whose name is valid UTF-8.
        test::writeFile(data / (cp1252ToUtf8(std::string(1, key)) + ".txt"), content);
    }
}

// Types the characters as a keyboard with umlaut keys does: the key of the upper-case letter,
// the text as typed (QTest's own typing knows only ASCII).
void typeCharacters(QWidget* widget, const QString& text) {
    // Each character becomes one key click. The key code is the upper-case letter's code point,
    // which for Latin-1 letters such as Ä (U+00C4) matches Qt's own key value, while the event
    // text keeps the character exactly as typed.
    for (const QChar character : text) {
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(character), Qt::NoModifier);
    }
}

// Reads a square by its name, letter for the column and number for the row. "H10" gives row 10 − 1
// = 9 and column 'H' − 'A' = 7, passed as {row, column}.
std::string shown(const Board& board, const std::string& name) {
    const Square& s = board.at({std::stoi(name.substr(1)) - 1, name[0] - 'A'});
    // An empty square reads ".". The tests expect a blank in lower case, for example "e" for a
    // blank E.
    return s.occupied ? utf8OfLetter(s.letter, s.blank) : ".";
}

}  // namespace

// One window per test, built in init on a new temporary folder. Private slots other than the three
// hooks run as separate tests in the order they are declared.
class FinderWindowTest : public QObject {
    Q_OBJECT

private slots:
    // initTestCase runs once before all the tests; init and cleanup run around each single test.
    void initTestCase();
    void init();
    void cleanup();

    void typingOnTheBoard();
    void searchListsEveryPlayBestFirst();
    void selectingAPlayShowsItAndCopiesItsFeedLine();
    void layingAPlay();
    void boardAndRackAreKeptBetweenRuns();
    void anUnreadableKeptGameIsNeverOverwritten();
    void aSecondWindowShowsTheGameButNeverWritesIt();
    void aNewGameAsksBeforeClearingTiles();
    void tilesTheSetCannotHoldAreNamedAtTheRack();
    void anEditOfTheListCountsAtTheNextSearch();
    void savingABoardAddsTheEndingAndSaysWhere();
    void theBoardIsDrawnForItsSize();
    void screenReadersGetNamesAndTheSquare();
    void theNumberOfPlaysIsSpoken();
    void theListShowsEquityAndTheExchange();
    void headersSortAndKeepThePlayInView();
    void aFilterKeepsTheSelectedPlayInView();
    void blankVariantsFoldIntoOneLine();
    void theWindowFitsTheScreenAndKeepsItsPlace();
    void allWordsStayReadableInASmallWindow();
    void menusNameTheKeysWithoutClashes();
    void aShortGameAtTheTable();
    void aForeignGameIsRefusedAndNothingIsLost();
    void anUnreadableKeptRecordIsMovedAsideAndTheBoardStays();

private:
    // Opens the window on the Data folder as window_; fails the test unless it shows with its
    // word list loaded.
    void openWindow();
    // Focuses the board before typing, so the keys reach the board's own key handling.
    void typeOnBoard(FinderWindow& window, const QString& keys);
    // Replaces the rack text and presses Return in the rack, which the tests treat as starting a
    // search.
    void searchFor(FinderWindow& window, const QString& rack);
    // Whether the list shows the line of the index within its viewport.
    static bool inView(QTreeView* list, const QModelIndex& index);
    // Clicks the middle of a header section, as a user sorting by that column would.
    static void clickHeader(QTreeView* list, int section);

    // Owns the temporary folder that holds the app's Data, the config folder and the cache.
    // Because it is declared before window_, member destruction order also removes the window
    // before the folder.
    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<FinderWindow> window_;
};

// Fails the whole run at the start if Qt's German texts are missing, because
// aNewGameAsksBeforeClearingTiles compares the German button labels.
void FinderWindowTest::initTestCase() {
    QVERIFY2(installGermanDialogTexts(*QCoreApplication::instance()),
             "Qt's German translations (qt6-translations-l10n) are not installed");
}

void FinderWindowTest::init() {
    // A new folder per test, so kept games, window places and saved files never leak from one test
    // into the next.
    dir_ = std::make_unique<test::TempDir>();
    writeDataFolder(*dir_ / "app" / "Data");
    ::setenv("XDG_CACHE_HOME", (*dir_ / "cache").c_str(), 1);
    openWindow();
}

void FinderWindowTest::cleanup() {
    // The window goes first, while the config folder it was opened on still exists; only then is
    // the folder removed.
    window_.reset();
    dir_.reset();
    ::unsetenv("XDG_CACHE_HOME");
}

void FinderWindowTest::openWindow() {
    // Opened on the app folder, whose Data subfolder holds the list, and on the config folder,
    // which holds the kept game and the window place.
    window_ = std::make_unique<FinderWindow>(*dir_ / "app", *dir_ / "config");
    window_->load();
    window_->show();
    // A QVERIFY here only leaves this helper. Callers that go on after a reopen check
    // QTest::currentTestFailed themselves.
    QVERIFY2(QTest::qWaitForWindowExposed(window_.get()), "the window did not show");
    // Waits until the list has loaded, so that a search typed right away has words to find.
    QVERIFY2(window_->waitForWordList(), "the window did not load its word list");
}

void FinderWindowTest::typeOnBoard(FinderWindow& window, const QString& keys) {
    // Without the focus, typed keys would go to whichever widget last had it, such as the rack.
    window.boardView()->setFocus();
    typeCharacters(window.boardView(), keys);
}

void FinderWindowTest::searchFor(FinderWindow& window, const QString& rack) {
    // Clearing first makes the rack exactly the given letters, not the old rack with letters
    // appended.
    window.rackEdit()->clear();
    QTest::keyClicks(window.rackEdit(), rack);
    QTest::keyClick(window.rackEdit(), Qt::Key_Return);
}

bool FinderWindowTest::inView(QTreeView* list, const QModelIndex& index) {
    // visualRect is invalid for a line that is not laid out, such as a child of a folded line, so
    // such a line never counts as in view.
    const QRect line = list->visualRect(index);
    // Testing the centre of the line makes a half-scrolled line at the viewport's edge count as in
    // view only when more than half of it shows.
    return line.isValid() && list->viewport()->rect().contains(line.center());
}

void FinderWindowTest::clickHeader(QTreeView* list, int section) {
    // sectionViewportPosition takes the header's scrolling into account, so the click hits the
    // section even when the list is scrolled sideways.
    QHeaderView* header = list->header();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
               header->height() / 2));
}

void FinderWindowTest::typingOnTheBoard() {
    FinderWindow& window = *window_;
    // A click on E8 puts the cursor there; HAUS goes across.
    BoardView* board = window.boardView();
    // One square's width in widget pixels, from the smaller side of the view divided by 16.2. The
    // same scale is used in theBoardIsDrawnForItsSize, where column c's square has its centre at c
    // + 1.5 squares.
    const double cell = std::min(board->width(), board->height()) / 16.2;
    // E is column 4 and 8 is row 7, so the click lands at (4 + 1.5, 7 + 1.5) squares, the middle
    // of E8.
    QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(int(cell * 5.5), int(cell * 8.5)));
    typeOnBoard(window, QStringLiteral("haus"));
    QCOMPARE(shown(window.session().board(), "E8"), std::string("H"));
    QCOMPARE(shown(window.session().board(), "H8"), std::string("S"));
    // Space switches to down; Shift+e a blank E; Ä typed directly.
    QTest::keyClick(board, Qt::Key_Left);
    QTest::keyClick(board, Qt::Key_Space);
    QTest::keyClick(board, Qt::Key_Down);
    // A letter with Shift is laid as a blank, which the check below reads as a lower-case "e" at
    // H9.
    QTest::keyClick(board, Qt::Key_E, Qt::ShiftModifier);
    typeCharacters(board, QStringLiteral("ä"));
    QCOMPARE(shown(window.session().board(), "H9"), std::string("e"));
    QCOMPARE(shown(window.session().board(), "H10"), std::string("Ä"));
    QCOMPARE(window.session().direction(), Direction::Down);
    // Backspace takes the Ä, Delete the blank under the cursor after an Up.
    QTest::keyClick(board, Qt::Key_Backspace);
    QCOMPARE(shown(window.session().board(), "H10"), std::string("."));
    QTest::keyClick(board, Qt::Key_Up);
    QTest::keyClick(board, Qt::Key_Delete);
    QCOMPARE(shown(window.session().board(), "H9"), std::string("."));
    QCOMPARE(shown(window.session().board(), "H8"), std::string("S"));
    // A click on the cursor's square switches back to across.
    QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(int(cell * 8.5), int(cell * 9.5)));
    QCOMPARE(window.session().direction(), Direction::Across);
    // The unseen tiles count the board.
    QVERIFY2(window.unseenLabel()->text().contains(QStringLiteral("98 Steine")),
             qPrintable(window.unseenLabel()->text()));
    // Letter over count for every tile, the ones not laid yet too.
    const QString grid = window.unseenGrid()->accessibleName();
    // The grid lists letters in order with the blank "?" last. In the first test's grid no blank
    // is on the board, so it ends "? 2".
    QVERIFY2(grid.startsWith(QStringLiteral("A 4, B 2, C 2, D 4, E 15, ")), qPrintable(grid));
    QVERIFY2(grid.endsWith(QStringLiteral("Ö 1, Ü 1, ? 2")), qPrintable(grid));
}

void FinderWindowTest::searchListsEveryPlayBestFirst() {
    FinderWindow& window = *window_;
    // Row 7, column 4 is E8, so HAUS runs across E8 to H8, as in typingOnTheBoard.
    window.session().setCursor({7, 4});
    typeOnBoard(window, QStringLiteral("haus"));
    // The ? in the rack is a blank, so blank variants are among the plays found.
    searchFor(window, QStringLiteral("esoh?m"));
    const QAbstractItemModel* model = window.playList()->model();
    QVERIFY(model->rowCount() > 10);
    // The list must show exactly as many lines as the session counts; the result label below
    // counts plays instead, which may differ from the number of lines.
    QCOMPARE(model->rowCount(), window.session().lineCount());
    // Best equity first.
    for (int row = 1; row < model->rowCount(); ++row) {
        QVERIFY2(equityOf(model, row - 1) >= equityOf(model, row),
                 qPrintable(QString::number(row)));
    }
    QCOMPARE(window.resultLabel()->text(),
             QStringLiteral("%1 Züge gefunden.").arg(window.session().plays().size()));
    // The pattern keeps the plays whose main word fits it.
    QTest::keyClicks(window.patternEdit(), QStringLiteral("m*"));
    QTest::keyClick(window.patternEdit(), Qt::Key_Return);
    QVERIFY(model->rowCount() > 0);
    for (int row = 0; row < model->rowCount(); ++row) {
        QVERIFY(
            model->index(row, kWordColumn).data().toString().startsWith(u'M', Qt::CaseInsensitive));
    }
    // A refused rack says why and lists nothing.
    searchFor(window, QStringLiteral("a1"));
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(window.resultLabel()->text().startsWith(QStringLiteral("Bänkchen: „1“")));
}

void FinderWindowTest::selectingAPlayShowsItAndCopiesItsFeedLine() {
    FinderWindow& window = *window_;
    window.session().setCursor({7, 4});
    typeOnBoard(window, QStringLiteral("haus"));
    searchFor(window, QStringLiteral("so"));
    QTreeView* list = window.playList();
    QVERIFY(list->model()->rowCount() > 1);
    // A known text on the clipboard first, so the comparison below proves that selecting a line
    // copied something.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);  // the best line becomes current
    QCOMPARE(list->currentIndex().row(), 0);
    const auto* model = static_cast<const wertomatik::PlayListModel*>(list->model());
    // The exchange line has no play index, as the playAt check below assumes, so it is stepped
    // over to reach play 0.
    if (model->isExchange(list->currentIndex())) {
        // The exchange may rank first; the best play is the next line.
        QTest::keyClick(list, Qt::Key_Down);
    }
    QCOMPARE(model->playAt(list->currentIndex()), 0);
    QVERIFY(window.session().selectedPlay() != nullptr);

    // The same line the CLI prints for the best play on this board.
    test::writeFile(*dir_ / "board.txt", window.session().boardFileText());
    // LEGEWORT_CLI is the path of the command-line program, set when the test is built. "--feed
    // so" asks it for the proposal line of the best play with rack SO.
    const auto cli =
        test::runProcess({LEGEWORT_CLI, "--data", (*dir_ / "app" / "Data").string(), "find",
                          "--board", (*dir_ / "board.txt").string(), "--feed", "so"});
    QCOMPARE(cli.exitCode, 0);
    // The clipboard must hold byte for byte what the CLI printed, trailing space included.
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), cli.out);
    // SO on G9-H9: SO, and the cross words US and SO.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3 SO US SO "));

    // Another play, its own words: a line that forms one word alone.
    int single = -1;
    // Stops at the first line whose play forms one word alone. Lines with a negative play index,
    // such as the exchange, are skipped.
    for (int line = 0; line < model->rowCount() && single < 0; ++line) {
        const int play = model->playAt(model->index(line, 0));
        if (play >= 0 && window.session().row(play).feedWords.size() == 1) {
            single = line;
        }
    }
    QVERIFY(single >= 0);
    list->setCurrentIndex(model->index(single, 0));
    const auto row = window.session().row(model->playAt(model->index(single, 0)));
    // One word gives the count 1 followed by the word and a space.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("1 %1 ").arg(QString::fromStdString(row.feedWords.front())));
    // Shown on the board only: nothing is laid yet.
    QCOMPARE(window.session().board().at(row.play.tiles.front().position).occupied, false);
    // The proposed tile's square is described as proposed to screen readers even though the board
    // square stays empty.
    QVERIFY(window.boardView()
                ->squareText(row.play.tiles.front().position)
                .contains(QStringLiteral("vorgeschlagen")));
}

void FinderWindowTest::layingAPlay() {
    FinderWindow& window = *window_;
    window.session().setCursor({7, 4});
    typeOnBoard(window, QStringLiteral("haus"));
    // X cannot extend HAUS in this list, but E can, so HAUSE with the E at I8 is one of the plays.
    searchFor(window, QStringLiteral("xe"));
    QTreeView* list = window.playList();
    int hause = -1;
    // Keeps the last line whose word is HAUSE; any match will do for laying.
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (list->model()->index(row, kWordColumn).data().toString() == QStringLiteral("HAUSE")) {
            hause = row;
        }
    }
    QVERIFY(hause >= 0);
    list->setCurrentIndex(list->model()->index(hause, 0));
    // Ctrl+L lays the current play. The laid E leaves "x" in the rack and empties the list, since
    // its plays belonged to the old board.
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(shown(window.session().board(), "I8"), std::string("E"));
    QCOMPARE(window.rackEdit()->text(), QStringLiteral("x"));
    QCOMPARE(list->model()->rowCount(), 0);
    QCOMPARE(window.resultLabel()->text(), QStringLiteral("Zug gelegt."));
}

void FinderWindowTest::boardAndRackAreKeptBetweenRuns() {
    // A1, so the kept file's first row starts with the typed letters.
    window_->session().setCursor({0, 0});
    typeOnBoard(*window_, QStringLiteral("öl"));
    QTest::keyClick(window_->boardView(), Qt::Key_E, Qt::ShiftModifier);
    QTest::keyClicks(window_->rackEdit(), QStringLiteral("ab?"));
    const Board typed = window_->session().board();
    // Closing writes the kept position; the file is read before the window is destroyed.
    window_->close();
    const std::string kept = test::readFile(wertomatik::KeptGame::positionFile(*dir_ / "config"));
    // Fifteen squares per row, "." for empty and lower case for a blank, each row ending in CR LF.
    // Here "ÖLe" plus twelve dots fills row 1.
    QVERIFY2(kept.starts_with("ÖLe............\r\n"), kept.c_str());
    // The rack follows the board on a line of its own, after the last board row.
    QVERIFY2(kept.ends_with("...............\r\nBänkchen: ab?\r\n"), kept.c_str());
    window_.reset();

    openWindow();
    // openWindow's QVERIFY only ended the helper, so the test stops here itself.
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(window_->session().board() == typed);
    QCOMPARE(window_->rackEdit()->text(), QStringLiteral("ab?"));
    QCOMPARE(window_->session().rackText(), std::string("ab?"));
}

void FinderWindowTest::anUnreadableKeptGameIsNeverOverwritten() {
    // The window opened by init is removed first, so the file written next is what the reopened
    // window reads.
    window_.reset();
    const fs::path kept = wertomatik::KeptGame::positionFile(*dir_ / "config");
    std::string bad;
    for (int row = 1; row <= 15; ++row) {
        bad += row == 3 ? "1..............\r\n" : "....HAUS.......\r\n";
    }
    test::writeFile(kept, bad);
    openWindow();
    QCOMPARE(window_->resultLabel()->text(),
             QStringLiteral("Das gespeicherte Spiel ist nicht lesbar."));
    const QString told = window_->noteLabel()->text();
    QVERIFY2(told.contains(QStringLiteral("Zeile 3, Spalte 1")), qPrintable(told));
    // The unreadable file is moved aside under its own name plus ".unlesbar", and the note names
    // that new path.
    QVERIFY2(told.contains(QString::fromStdString(kept.string() + ".unlesbar")), qPrintable(told));
    // Nothing from the unreadable file reaches the board, not even the HAUS rows that would parse.
    QVERIFY(window_->session().board().empty());
    // A plain quit writes nothing over it, and the player's file is kept as it was.
    window_->close();
    window_.reset();
    // A plain quit must not write a new kept game on the old path, and the moved-aside file keeps
    // the player's bytes unchanged.
    QVERIFY(!fs::exists(kept));
    QCOMPARE(test::readFile(kept.string() + ".unlesbar"), bad);
}

void FinderWindowTest::aSecondWindowShowsTheGameButNeverWritesIt() {
    window_->session().setCursor({7, 7});
    typeOnBoard(*window_, QStringLiteral("haus"));
    QTest::keyClicks(window_->rackEdit(), QStringLiteral("ab"));
    const fs::path kept = wertomatik::KeptGame::positionFile(*dir_ / "config");
    // The window has to be active for Ctrl+Q to reach its shortcut.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // Ctrl+Q writes the kept game and hides the window without destroying it. It is shown again,
    // so the first window is still open when the second one loads.
    QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);  // kept; the window lives on
    QVERIFY(!window_->isVisible());
    window_->show();
    // The first window is still open when the second comes up.
    auto second = std::make_unique<FinderWindow>(*dir_ / "app", *dir_ / "config");
    second->load();
    second->show();
    QVERIFY(QTest::qWaitForWindowExposed(second.get()));
    QVERIFY(second->waitForWordList());
    QVERIFY(second->windowTitle().contains(QStringLiteral("nur ansehen")));
    QVERIFY(second->resultLabel()->text().startsWith(QStringLiteral("Nur ansehen")));
    QVERIFY(second->noteLabel()->text().contains(QStringLiteral("anderen Wertomatik-Fenster")));
    // The second window still loads the first one's kept game: the H of HAUS at H8.
    QCOMPARE(shown(second->session().board(), "H8"), std::string("H"));
    // Row 9, column 0 is A10. This board edit and the rack "xy" must not reach the kept file.
    second->session().setCursor({9, 0});
    typeOnBoard(*second, QStringLiteral("baum"));
    QTest::keyClicks(second->rackEdit(), QStringLiteral("xy"));
    second->close();
    second.reset();
    const std::string text = test::readFile(kept);
    // The kept file must still hold the first window's game: no BAUM, and the rack "ab" typed
    // before Ctrl+Q.
    QVERIFY2(text.find("BAUM") == std::string::npos, text.c_str());
    QVERIFY2(text.ends_with("Bänkchen: ab\r\n"), text.c_str());
}

void FinderWindowTest::aNewGameAsksBeforeClearingTiles() {
    window_->session().setCursor({7, 7});
    typeOnBoard(*window_, QStringLiteral("haus"));
    const Board typed = window_->session().board();
    // No first, so the board must stay; then Yes on the same board, which must clear it.
    for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
        // Active again after the question of the round before.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QString asked;
        // The zero-delay timer runs inside the event loop of the modal question that Ctrl+N opens.
        // Without it keyClick would block on the dialog. The timer notes the question and the
        // button label, then clicks the button.
        QTimer::singleShot(0, this, [&asked, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr) {
                // The button label is appended in brackets so that a single string can be checked
                // for both the question and the German button text.
                asked = box->text() + " [" + box->button(button)->text() + "]";
                box->button(button)->click();
            }
        });
        QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
        // HAUS is four tiles, and the question must say how many tiles it is going to clear.
        QVERIFY2(asked.contains(QStringLiteral("4 Steine")), qPrintable(asked));
        // Qt's own button texts in German, as the program installs them.
        QVERIFY2(asked.endsWith(button == QMessageBox::No ? QStringLiteral("[&Nein]")
                                                          : QStringLiteral("[&Ja]")),
                 qPrintable(asked));
        if (button == QMessageBox::No) {
            QVERIFY(window_->session().board() == typed);
        } else {
            QVERIFY(window_->session().board().empty());
        }
    }
}

void FinderWindowTest::tilesTheSetCannotHoldAreNamedAtTheRack() {
    window_->session().setCursor({7, 7});
    // Shift lays blanks, so two blanks go onto the board. The first test's grid ends "? 2", so two
    // blanks on the board and one more in the rack make one too many.
    QTest::keyClick(window_->boardView(), Qt::Key_H, Qt::ShiftModifier);
    QTest::keyClick(window_->boardView(), Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClicks(window_->rackEdit(), QStringLiteral("?s"));
    QVERIFY(window_->rackWarningLabel()->isVisible());
    QVERIFY2(window_->rackWarningLabel()->text().contains(QStringLiteral("?: 1 zu viel")),
             qPrintable(window_->rackWarningLabel()->text()));
    // The unseen count for the blank drops to 0, not below.
    QVERIFY2(window_->unseenGrid()->accessibleName().endsWith(QStringLiteral("? 0")),
             qPrintable(window_->unseenGrid()->accessibleName()));
    // The search still runs: the tile on the board may be the one typed wrong.
    QTest::keyClick(window_->rackEdit(), Qt::Key_Return);
    QVERIFY(window_->playList()->model()->rowCount() > 0);
    // Two Backspaces empty the rack, and with the extra blank gone the warning hides.
    QTest::keyClick(window_->rackEdit(), Qt::Key_Backspace);
    QTest::keyClick(window_->rackEdit(), Qt::Key_Backspace);
    QVERIFY(!window_->rackWarningLabel()->isVisible());
}

void FinderWindowTest::anEditOfTheListCountsAtTheNextSearch() {
    // Collects the main word of every line shown, for looking up a single word.
    const auto words = [this] {
        QStringList found;
        const QAbstractItemModel* model = window_->playList()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            found << model->index(row, kWordColumn).data().toString();
        }
        return found;
    };
    const auto search = [&](const QString& rack) {
        searchFor(*window_, rack);
        // Waits for any reload of the list that the search starts, so that the check below sees
        // the list as it is on disk.
        QVERIFY(window_->waitForWordList());
    };
    // On the empty board, BAUM cannot be found before the list holds it.
    search(QStringLiteral("BAUM"));
    QVERIFY(!words().contains(QStringLiteral("BAUM")));

    // The checker beside it adds BAUM, as its dialog does.
    const WordList list(*dir_ / "app");
    // Words are stored normalised and rotated, the same chain writeDataFolder uses, so appending
    // the raw word would not match.
    QVERIFY(list.append(Rot13(normalise("BAUM"))).ok());
    search(QStringLiteral("BAUM"));
    QVERIFY2(words().contains(QStringLiteral("BAUM")), qPrintable(words().join(' ')));

    // And removes it again, by hand this time.
    QVERIFY(list.remove(Rot13(normalise("BAUM"))).ok());
    search(QStringLiteral("BAUM"));
    QVERIFY(!words().contains(QStringLiteral("BAUM")));
}

void FinderWindowTest::savingABoardAddsTheEndingAndSaysWhere() {
    window_->session().setCursor({7, 7});
    typeOnBoard(*window_, QStringLiteral("haus"));
    // Each case gives the name typed in the save dialog and the file that must appear on disk.
    const struct {
        const char* name;
        std::string given;
        std::string written;
    } cases[] = {
        {"a name without an ending gets .txt", "partie1", "partie1.txt"},
        {"a name with an ending keeps it", "brett.txt", "brett.txt"},
        {"another ending is the player's choice", "brett.spiel", "brett.spiel"},
    };
    for (const auto& c : cases) {
        const fs::path given = *dir_ / c.given;
        const fs::path written = *dir_ / c.written;
        // saveBoardTo is called directly, skipping the file dialog; it returns whether the file
        // was written.
        QVERIFY2(window_->saveBoardTo(QString::fromStdString(given.string())), c.name);
        // The saved file holds exactly the board text that the session produces.
        QCOMPARE(test::readFile(written), window_->session().boardFileText());
        QVERIFY2(window_->noteLabel()->text().contains(QString::fromStdString(written.string())),
                 c.name);
        QVERIFY2(window_->windowTitle().startsWith(QString::fromStdString(c.written)), c.name);
    }
    // The bare name "partie1" was turned into "partie1.txt" and no file without an ending was
    // written.
    QVERIFY(!fs::exists(*dir_ / "partie1"));
}

void FinderWindowTest::theBoardIsDrawnForItsSize() {
    // The triple word in the corner A1, the double word on B2 and the centre's star, at two
    // sizes: drawn for the size, not a stretched picture.
    BoardView* board = window_->boardView();
    for (const int side : {330, 900}) {
        // A fixed size makes the view draw at exactly that side, so the image below can be
        // measured.
        board->setFixedSize(side, side);
        const QImage image = board->grab().toImage();
        // The square size is taken in image pixels, so the sample points hold at any device pixel
        // ratio.
        const double cell = image.width() / 16.2;
        const auto at = [&](double column, double row) {
            // Column c and row r, counted from 0, have their square's centre at c + 1.5 and r +
            // 1.5 squares.
            return image.pixelColor(int(cell * (column + 1.5)), int(cell * (row + 1.5)));
        };
        // On a display with ratio 2, a 330 px view grabs as a 660 px wide image.
        QCOMPARE(image.width(), side * int(image.devicePixelRatio()));
        // A corner of the square (the label sits in its middle).
        const QColor tripleWord = image.pixelColor(int(cell * 1.15), int(cell * 1.15));
        QVERIFY2(tripleWord.red() > 180 && tripleWord.green() < 80, qPrintable(tripleWord.name()));
        const QColor doubleWord = image.pixelColor(int(cell * 2.15), int(cell * 2.15));
        QVERIFY2(doubleWord.red() > 200 && doubleWord.blue() > 150, qPrintable(doubleWord.name()));
        // at(7, 7) is H8, the centre square, which must be dark there.
        QVERIFY2(at(7, 7).lightness() < 100, qPrintable(at(7, 7).name()));
    }
}

void FinderWindowTest::screenReadersGetNamesAndTheSquare() {
    // The log is created before anything is done, so it sees everything the window tells screen
    // readers during the test.
    const test::ToldLog log(window_.get());
    const QList<QWidget*> controls = {window_->boardView(), window_->rackEdit(),
                                      window_->patternEdit(), window_->playList()};
    // Each main control, button and check box must have a non-empty accessible name.
    for (QWidget* control : controls) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible != nullptr);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                 control->metaObject()->className());
    }
    for (QPushButton* button : window_->findChildren<QPushButton*>()) {
        QVERIFY(!QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).isEmpty());
    }
    for (QCheckBox* box : window_->findChildren<QCheckBox*>()) {
        QVERIFY(!QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name).isEmpty());
    }
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(window_->boardView());
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("Spielbrett"));
    // The cursor starts on H8, the centre. The description lists the square, its bonus, its
    // content and the typing direction.
    QCOMPARE(board->text(QAccessible::Description),
             QStringLiteral("H8, Mitte, 2× Wort, leer, Richtung waagerecht"));
    window_->boardView()->setFocus();
    // Shift+X lays a blank X and moves the cursor on; Left brings it back, so the description
    // reads the new tile at H8.
    QTest::keyClick(window_->boardView(), Qt::Key_X, Qt::ShiftModifier);
    QTest::keyClick(window_->boardView(), Qt::Key_Left);
    QCOMPARE(board->text(QAccessible::Description),
             QStringLiteral("H8, Mitte, 2× Wort, X (Blanko), Richtung waagerecht"));
    QTest::keyClick(window_->boardView(), Qt::Key_Up);
    // Up moves to H7, which has no bonus, so none is named. Space then switches the direction to
    // down.
    QTest::keyClick(window_->boardView(), Qt::Key_Space);
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("H7, leer, Richtung senkrecht"));
}

void FinderWindowTest::theNumberOfPlaysIsSpoken() {
    const test::ToldLog log(window_.get());
    window_->session().setCursor({7, 4});
    typeOnBoard(*window_, QStringLiteral("haus"));
    searchFor(*window_, QStringLiteral("e"));
    // Exactly one message per search: the count of plays with rack E, here three.
    QCOMPARE(log.notified(), QStringList{QStringLiteral("3 Züge gefunden.")});
    searchFor(*window_, QStringLiteral("q"));
    // An empty result is told in words, not as "0 Züge", and the count of two messages shows the
    // second search added only one.
    QCOMPARE(log.notified().last(), QStringLiteral("Kein Zug gefunden."));
    QCOMPARE(log.notified().size(), 2);
}

void FinderWindowTest::theListShowsEquityAndTheExchange() {
    FinderWindow& window = *window_;
    QTreeView* list = window.playList();
    const QAbstractItemModel* model = list->model();
    QStringList titles;
    for (int column = 0; column < model->columnCount(); ++column) {
        titles << model->headerData(column, Qt::Horizontal).toString();
    }
    // Six columns with German titles in this order; the kColumn constants index into it.
    QCOMPARE(titles, (QStringList{"Punkte", "Bewertung", "Feld", "Wort", "Rest", "Alle Wörter"}));
    // The list starts sorted by equity, best first.
    QCOMPARE(list->header()->sortIndicatorSection(), kEquityColumn);
    QCOMPARE(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);

    // Seven tiles that lay badly: the exchange is a line among the plays by its equity.
    window.session().setCursor({7, 4});
    typeOnBoard(window, QStringLiteral("haus"));
    // Seven letters that mostly cannot be laid on HAUS, so the exchange has an equity among the
    // plays'.
    searchFor(window, QStringLiteral("qxyjvwc"));
    const auto* plays = static_cast<const wertomatik::PlayListModel*>(model);
    const QModelIndex exchange = plays->exchangeIndex();
    QVERIFY(exchange.isValid());
    const QString text = model->index(exchange.row(), kAllWordsColumn).data().toString();
    QCOMPARE(text, QString::fromStdString(window.session().exchangeText()));
    // The exchange line names the tiles to give back and the ones to keep.
    QVERIFY2(text.startsWith(QStringLiteral("Tauschen: ")) &&
                 text.contains(QStringLiteral(", behalten: ")),
             qPrintable(text));
    // An exchange scores nothing, so the score column reads "0".
    QCOMPARE(model->index(exchange.row(), kScoreColumn).data().toString(), QStringLiteral("0"));
    for (int row = 1; row < model->rowCount(); ++row) {
        QVERIFY(equityOf(model, row - 1) >= equityOf(model, row));
    }
    // Chosen, it is told as a proposal: nothing laid, nothing for the checker, no tile shown.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    list->setFocus();
    list->setCurrentIndex(exchange);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
    QVERIFY2(window.noteLabel()->text().startsWith(text), qPrintable(window.noteLabel()->text()));
    QCOMPARE(window.session().selectedPlay(), nullptr);
    const Board before = window.session().board();
    // Neither Return in the list nor Ctrl+L lays anything when the exchange is chosen: the board
    // and the rack stay as they were.
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(window.session().board() == before);
    QCOMPARE(window.rackEdit()->text(), QStringLiteral("qxyjvwc"));
    // The screen reader reads the line as shown.
    QCOMPARE(model->index(exchange.row(), kAllWordsColumn).data(Qt::AccessibleTextRole).toString(),
             text);
}

void FinderWindowTest::headersSortAndKeepThePlayInView() {
    FinderWindow& window = *window_;
    window.session().setCursor({7, 4});
    typeOnBoard(window, QStringLiteral("haus"));
    searchFor(window, QStringLiteral("esohma"));
    QTreeView* list = window.playList();
    const auto* model = static_cast<const wertomatik::PlayListModel*>(list->model());
    QVERIFY(model->rowCount() > 10);
    // A play far down the list is the one looked at.
    list->setFocus();
    // The second-to-last line is far enough down that any sort is likely to move it.
    list->setCurrentIndex(model->index(model->rowCount() - 2, 0));
    // Compared by value after each sort, since the line's row number changes.
    const Play chosen = *window.session().selectedPlay();
    const QString chosenWord = list->currentIndex().siblingAtColumn(kWordColumn).data().toString();
    const auto scores = [&] {
        std::vector<int> values;
        for (int row = 0; row < model->rowCount(); ++row) {
            values.push_back(model->index(row, kScoreColumn).data().toInt());
        }
        return values;
    };
    // Each click's expected result. A first click on Score sorts descending, the second ascending;
    // Word starts ascending; Equity goes back to descending.
    const struct {
        int section;
        Qt::SortOrder order;
    } clicks[] = {{kScoreColumn, Qt::DescendingOrder},
                  {kScoreColumn, Qt::AscendingOrder},
                  {kWordColumn, Qt::AscendingOrder},
                  {kWordColumn, Qt::DescendingOrder},
                  {kEquityColumn, Qt::DescendingOrder}};
    for (const auto& click : clicks) {
        clickHeader(list, click.section);
        QCOMPARE(list->header()->sortIndicatorSection(), click.section);
        QCOMPARE(list->header()->sortIndicatorOrder(), click.order);
        // For Score the values are checked too: descending means the reversed sequence is sorted
        // ascending.
        if (click.section == kScoreColumn) {
            const std::vector<int> values = scores();
            QVERIFY(click.order == Qt::DescendingOrder
                        ? std::is_sorted(values.rbegin(), values.rend())
                        : std::is_sorted(values.begin(), values.end()));
        }
        // The same play stays current, selected, on the board and in view.
        QVERIFY(window.session().selectedPlay() != nullptr);
        // The play stays the same after every sort, and its line is current, selected and scrolled
        // into view.
        QVERIFY(*window.session().selectedPlay() == chosen);
        QCOMPARE(list->currentIndex().siblingAtColumn(kWordColumn).data().toString(), chosenWord);
        QVERIFY(list->selectionModel()->isRowSelected(list->currentIndex().row(),
                                                      list->currentIndex().parent()));
        QVERIFY2(inView(list, list->currentIndex()),
                 qPrintable(QStringLiteral("row %1").arg(list->currentIndex().row())));
    }
    // The words by the first letter, then back to equity.
    clickHeader(list, kWordColumn);
    QVERIFY(model->index(0, kWordColumn).data().toString() <=
            model->index(model->rowCount() - 1, kWordColumn).data().toString());
}

void FinderWindowTest::aFilterKeepsTheSelectedPlayInView() {
    FinderWindow& window = *window_;
    // A fixed size makes the list short enough that a line past row 10 can be out of view.
    window.resize(800, 600);
    window.session().setCursor({7, 4});
    typeOnBoard(window, QStringLiteral("haus"));
    searchFor(window, QStringLiteral("esohma"));
    QTreeView* list = window.playList();
    const auto* model = static_cast<const wertomatik::PlayListModel*>(list->model());
    // The last line whose word ends in S.
    int last = -1;
    // Keeps the last line whose main word ends in S, so it stays after the "*s" filter.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, kWordColumn).data().toString().endsWith(u'S')) {
            last = row;
        }
    }
    // A line past row 10 is far enough down that the filter has to scroll to keep it in view.
    QVERIFY(last > 10);
    list->setFocus();
    list->setCurrentIndex(model->index(last, 0));
    // The list is scrolled away from the chosen line on purpose; the filter must bring it back
    // into view.
    list->scrollToBottom();
    const Play chosen = *window.session().selectedPlay();
    QTest::keyClicks(window.patternEdit(), QStringLiteral("*s"));
    QTest::keyClick(window.patternEdit(), Qt::Key_Return);
    // The filter dropped lines, so the chosen one must have moved up.
    QVERIFY(model->rowCount() < last);
    QVERIFY(window.session().selectedPlay() != nullptr);
    QVERIFY(*window.session().selectedPlay() == chosen);
    // The current line and the session's selection name the same play, and the lay button stays
    // enabled for it.
    QCOMPARE(model->playAt(list->currentIndex()), window.session().selected());
    QVERIFY(inView(list, list->currentIndex()));
    QVERIFY(window.layButton()->isEnabled());
    // A filter that drops it: the best line in view, nothing chosen.
    window.patternEdit()->clear();
    QTest::keyClicks(window.patternEdit(), QStringLiteral("m*"));
    QTest::keyClick(window.patternEdit(), Qt::Key_Return);
    // Once the chosen play is filtered out, the session has no selection and the list shows its
    // top.
    QCOMPARE(window.session().selectedPlay(), nullptr);
    QVERIFY(inView(list, model->index(0, 0)));
}

void FinderWindowTest::blankVariantsFoldIntoOneLine() {
    FinderWindow& window = *window_;
    window.session().setCursor({7, 4});
    typeOnBoard(window, QStringLiteral("haus"));
    // A lone blank can go above the S of HAUS at H7 and form ES or US, two variants that share one
    // folded line.
    searchFor(window, QStringLiteral("?"));
    QTreeView* list = window.playList();
    const auto* model = static_cast<const wertomatik::PlayListModel*>(list->model());
    int folded = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, kWordColumn).data().toString() == QStringLiteral("?S (E/U)")) {
            folded = row;
        }
    }
    QVERIFY(folded >= 0);
    const QModelIndex line = model->index(folded, 0);
    // The folded line has one child line per variant, and it starts folded.
    QCOMPARE(model->rowCount(line), 2);
    QVERIFY(!list->isExpanded(line));
    // The line is its best variant; Right opens it, Down goes to the other.
    list->setFocus();
    list->setCurrentIndex(line);
    // Choosing the folded line copies its best variant, ES.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1 ES "));
    QTest::keyClick(list, Qt::Key_Right);
    QVERIFY(list->isExpanded(line));
    // The first Down enters the first variant; the second moves on to the other one, uS with the
    // blank in lower case.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex().parent(), line);
    QCOMPARE(list->currentIndex().siblingAtColumn(kWordColumn).data().toString(),
             QStringLiteral("uS"));
    // The feed line shows the word in capitals even though the blank shows as lower case in the
    // list.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1 US "));
    QVERIFY(window.noteLabel()->text().startsWith(QStringLiteral("Zur Prüfung kopiert.")));
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    // Laying the variant puts the blank u at H7, and the rack, which held only the blank, is
    // empty.
    QCOMPARE(shown(window.session().board(), "H7"), std::string("u"));
    QCOMPARE(window.rackEdit()->text(), QString());
}

void FinderWindowTest::theWindowFitsTheScreenAndKeepsItsPlace() {
    // The offscreen screen is small (800×800): a window opened at 1000×640 would hang off it.
    const QRect area = window_->screen()->availableGeometry();
    QVERIFY2(area.contains(window_->geometry()),
             qPrintable(QStringLiteral("%1×%2 at %3,%4 on %5×%6")
                            .arg(window_->width())
                            .arg(window_->height())
                            .arg(window_->x())
                            .arg(window_->y())
                            .arg(area.width())
                            .arg(area.height())));
    // Moved and made smaller, it opens there again.
    window_->move(20, 80);
    window_->resize(700, 480);
    const QPoint place = window_->pos();
    const QSize size = window_->size();
    window_->close();
    window_.reset();
    // Closing writes the place file in the config folder; the reopened window reads it back.
    QVERIFY(fs::exists(wertomatik::KeptGame::placeFile(*dir_ / "config")));
    openWindow();
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(window_->size(), size);
    QCOMPARE(window_->pos(), place);

    // A second window shows the game but keeps the first one's place.
    const std::string kept = test::readFile(wertomatik::KeptGame::placeFile(*dir_ / "config"));
    auto second = std::make_unique<FinderWindow>(*dir_ / "app", *dir_ / "config");
    second->load();
    second->show();
    QVERIFY(QTest::qWaitForWindowExposed(second.get()));
    second->resize(500, 420);
    second->close();
    second.reset();
    // The second, view-only window was resized and closed, yet the place file must be byte for
    // byte the same.
    QCOMPARE(test::readFile(wertomatik::KeptGame::placeFile(*dir_ / "config")), kept);

    // A place beyond the screen is brought back onto it.
    window_->close();
    window_.reset();
    // A place written straight into the file, lying beyond the screen, which the window must pull
    // back onto it.
    test::writeFile(wertomatik::KeptGame::placeFile(*dir_ / "config"),
                    "Fenster: 3000 2000 2000 1280\r\n");
    openWindow();
    if (QTest::currentTestFailed()) {
        return;
    }
    // area was taken from the first window; the offscreen screen stays the same across windows.
    QVERIFY(area.contains(window_->geometry()));
}

void FinderWindowTest::allWordsStayReadableInASmallWindow() {
    FinderWindow& window = *window_;
    QTreeView* list = window.playList();
    QHeaderView* header = list->header();
    window.resize(800, 600);
    window.session().setCursor({7, 4});
    typeOnBoard(window, QStringLiteral("haus"));
    searchFor(window, QStringLiteral("so"));
    // "Alle Wörter" starts within the list and keeps room for a few words.
    const int start = header->sectionViewportPosition(kAllWordsColumn);
    const int room = list->viewport()->width() - start;
    // The width of the three words that the rack SO gives on this board, used as the least room
    // that must stay.
    const int wanted = list->fontMetrics().horizontalAdvance(QStringLiteral("SO US SO"));
    QVERIFY2(room >= wanted, qPrintable(QStringLiteral("%1 px left of %2 for Alle Wörter")
                                            .arg(room)
                                            .arg(list->viewport()->width())));
    // The columns fit the list: no scrolling sideways.
    QVERIFY2(header->length() <= list->viewport()->width(),
             qPrintable(QStringLiteral("%1 px of columns in %2")
                            .arg(header->length())
                            .arg(list->viewport()->width())));
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    // The window can be as small as the screen of the tests.
    QVERIFY2(window.minimumSizeHint().width() <= 800,
             qPrintable(QString::number(window.minimumSizeHint().width())));
    QVERIFY2(window.minimumSizeHint().height() <= 600,
             qPrintable(QString::number(window.minimumSizeHint().height())));
    // A cut text is whole in its tooltip.
    const QModelIndex words = list->model()->index(0, kAllWordsColumn);
    // Row 0's tooltip equals its full text, so a cut-off cell can still be read whole.
    QCOMPARE(words.data(Qt::ToolTipRole), words.data(Qt::DisplayRole));
}

void FinderWindowTest::menusNameTheKeysWithoutClashes() {
    // Every key a menu binds is bound once; the Alt letters of the menus, labels and buttons
    // differ, so Alt+B reaches the rack and not a menu.
    QMap<QString, QString> bound;
    QMap<QChar, QString> alt;
    // Takes the letter after the first & as the Alt letter and fails on its second use, naming
    // both owners.
    const auto mnemonic = [&](const QString& text, const QString& owner) {
        const qsizetype at = text.indexOf(u'&');
        if (at >= 0 && at + 1 < text.size()) {
            const QChar letter = text.at(at + 1).toUpper();
            QVERIFY2(!alt.contains(letter), qPrintable(owner + " and " + alt.value(letter)));
            alt.insert(letter, owner);
        }
    };
    QStringList named;
    // Each menu's title gives an Alt letter; each shortcut of its actions must be bound only once.
    for (QAction* menu : window_->menuBar()->actions()) {
        mnemonic(menu->text(), menu->text());
        for (QAction* action : menu->menu()->actions()) {
            if (!action->shortcut().isEmpty()) {
                // QKeySequence::toString gives English names such as "Ctrl+N", the same form as
                // the list checked below.
                const QString key = action->shortcut().toString();
                QVERIFY2(!bound.contains(key), qPrintable(key));
                bound.insert(key, action->text());
                named << key;
            }
            // Text after a tab in an action's text names a key that the action does not bind
            // itself; it counts as named.
            const qsizetype tab = action->text().indexOf(u'\t');
            if (tab >= 0) {
                named << action->text().mid(tab + 1);
            }
        }
    }
    for (QLabel* label : window_->findChildren<QLabel*>()) {
        // Only labels with a buddy pass the focus on with their Alt letter, so only those count.
        if (label->buddy() != nullptr) {
            mnemonic(label->text(), label->text());
        }
    }
    for (QPushButton* button : window_->findChildren<QPushButton*>()) {
        mnemonic(button->text(), button->text());
    }
    // The keys of the board and the list, which no menu binds, are named too.
    for (const QString key :
         {"Ctrl+N", "Ctrl+O", "Ctrl+Shift+S", "Ctrl+Q", "Ctrl+F", "Ctrl+L", "Leertaste",
          "Rücktaste", "Entf", "Umschalt+Buchstabe", "Pfeiltasten", "Alt+B", "Alt+M"}) {
        QVERIFY2(named.contains(key), qPrintable(key));
    }
}

void FinderWindowTest::aShortGameAtTheTable() {
    FinderWindow& window = *window_;
    // My move: SO through the centre, the best play of the list, laid by keys.
    searchFor(window, QStringLiteral("so"));
    QTreeView* list = window.playList();
    QVERIFY(list->model()->rowCount() > 0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    // Row 0 of the session is the best play, the line that Home makes current.
    const Play so = window.session().row(0).play;
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    // SO as laid scores 6 for player 0, and the label names who moves next.
    QCOMPARE(window.session().game().score(0), 6);
    QCOMPARE(window.scoresLabel()->text(), QStringLiteral("Ich 6 : 0 Gegner – am Zug: Gegner"));
    QCOMPARE(window.scoresLabel()->accessibleName(), window.scoresLabel()->text());
    QCOMPARE(window.rackEdit()->text(), QString());

    // The opponent's move typed on the board: U before the S, down, forming US; Ctrl+Return.
    const Position s = so.tiles.front().position;
    // The S is the first tile of SO. U goes in the square just before it across SO's direction, so
    // U and S read US.
    const Position u = so.direction == Direction::Across ? Position{s.row - 1, s.column}
                                                         : Position{s.row, s.column - 1};
    window.session().setCursor(u);
    typeOnBoard(window, QStringLiteral("u"));
    Play us;
    us.tiles.push_back({u, static_cast<Letter>('U' - 'A'), false});
    us.direction = so.direction == Direction::Across ? Direction::Down : Direction::Across;
    // The expected score is computed from the game's own board with scorePlay, not from a fixed
    // number.
    const int usScore = scorePlay(window.session().game().board(), us);
    // Ctrl+Return enters the tiles typed on the board as the opponent's move.
    QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(window.session().game().score(1), usScore);
    QCOMPARE(window.scoresLabel()->text(),
             QStringLiteral("Ich 6 : %1 Gegner – am Zug: Ich").arg(usScore));
    QTreeWidget* moves = window.moveList();
    QCOMPARE(moves->accessibleName(), QStringLiteral("Partieverlauf"));
    // Tab from the board still goes to the rack; the move list comes after the plays.
    const auto nextByTab = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (next != from && !(next->focusPolicy() & Qt::TabFocus)) {
            next = next->nextInFocusChain();
        }
        return next;
    };
    QCOMPARE(nextByTab(window.boardView()), static_cast<QWidget*>(window.rackEdit()));
    QCOMPARE(nextByTab(window.playList()), static_cast<QWidget*>(moves));
    QCOMPARE(moves->topLevelItemCount(), 2);
    QCOMPARE(moves->topLevelItem(0)->text(0), QStringLiteral("Ich"));
    QCOMPARE(moves->topLevelItem(0)->text(2), QStringLiteral("SO"));
    QCOMPARE(moves->topLevelItem(1)->text(0), QStringLiteral("Gegner"));
    QCOMPARE(moves->topLevelItem(1)->text(2), QStringLiteral("US"));
    // Column 3 is the move's score and column 4 the running total. The opponent had 0 before, so
    // both equal usScore.
    QCOMPARE(moves->topLevelItem(1)->text(3), QString::number(usScore));
    QCOMPARE(moves->topLevelItem(1)->text(4), QString::number(usScore));

    // Undo and redo by keys.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.session().game().score(1), 0);
    QVERIFY(!window.session().board().at(u).occupied);
    // Undo takes the move off the board and the score but keeps its line in the list, so redo can
    // bring it back.
    QCOMPARE(moves->topLevelItemCount(), 2);  // kept for redo
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window.session().game().score(1), usScore);
    QVERIFY(window.session().board().at(u).occupied);

    // A click on the first move shows the board as it stood then.
    const QRect first = moves->visualItemRect(moves->topLevelItem(0));
    // Clicking a move shows the board as it was right after that move, without undoing anything.
    QTest::mouseClick(moves->viewport(), Qt::LeftButton, {}, first.center());
    QVERIFY(!window.session().board().at(u).occupied);
    QVERIFY(window.scoresLabel()->text().contains(QStringLiteral("Stellung nach Zug 1")));
    QTest::mouseClick(moves->viewport(), Qt::LeftButton, {},
                      moves->visualItemRect(moves->topLevelItem(1)).center());
    QVERIFY(window.session().board().at(u).occupied);

    // I pass holding ZU.
    QTest::keyClicks(window.rackEdit(), QStringLiteral("zu"));
    // Ctrl+P passes with the rack as it stands. The game now has three moves, and its position is
    // 3.
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(window.session().game().position(), 3);
    QCOMPARE(moves->topLevelItem(2)->text(2), QStringLiteral("Passen"));

    // Saved as GCG, with the ending added.
    QVERIFY(window.saveGameTo(QString::fromStdString((*dir_ / "partie1").string())));
    const std::string saved = test::readFile(*dir_ / "partie1.gcg");
    QVERIFY2(saved.find(">Ich: OS " + coordinate(so.start, so.direction) + " SO +6 6\r\n") !=
                 std::string::npos,
             saved.c_str());
    QVERIFY2(saved.find(">Ich: UZ - +0 6\r\n") != std::string::npos, saved.c_str());
    QVERIFY(window.noteLabel()->text().contains(QStringLiteral("partie1.gcg")));

    // Undone to the start, then opened again: the whole game is back.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    }
    QCOMPARE(window.session().game().position(), 0);
    // Opening the saved file replaces the game in the window with the one saved at position 3.
    QVERIFY(window.openGameFrom(QString::fromStdString((*dir_ / "partie1.gcg").string())));
    QCOMPARE(window.session().game().position(), 3);
    QCOMPARE(window.session().game().score(1), usScore);
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("partie1.gcg")));
    // The game it replaced is kept aside, undone moves and all.
    const fs::path previous = wertomatik::KeptGame::previousGameFile(*dir_ / "config");
    QVERIFY(window.noteLabel()->text().contains(QString::fromStdString(previous.string())));
    // The replaced game, undone to position 0, is kept with its three undone moves, marked by this
    // line.
    QVERIFY(test::readFile(previous).find("#legewort-zurueck 3") != std::string::npos);

    // The analysis: my moves valued, the opponent's unknown rack skipped.
    window.analyseGame(true);
    QTableWidget* table = window.analysisTable();
    QVERIFY(table != nullptr);
    QCOMPARE(table->accessibleName(), QStringLiteral("Auswertung"));
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(
        table->item(0, 2)->text(),
        QStringLiteral("%1 SO").arg(QString::fromStdString(coordinate(so.start, so.direction))));
    // Column 6 is how much the move lost against the best play; SO was the best, so it lost
    // nothing.
    QCOMPARE(table->item(0, 6)->text(), QStringLiteral("0,0"));  // SO was the best
    QCOMPARE(table->item(1, 4)->text(), QStringLiteral("übersprungen: Bänkchen unbekannt"));
    QCOMPARE(table->item(2, 2)->text(), QStringLiteral("Passen"));
    // Passing with ZU gave up the best play of ZU there (ZU itself scores).
    QVERIFY(table->item(2, 6)->text() != QStringLiteral("0,0"));
    QCOMPARE(table->item(2, 0)->toolTip(), QStringLiteral("verlor am meisten"));
    QVERIFY2(table->accessibleDescription().startsWith(QStringLiteral("Summe: Ich verlor ")),
             qPrintable(table->accessibleDescription()));

    // Kept between starts: the whole game.
    window_->close();
    window_.reset();
    openWindow();
    if (QTest::currentTestFailed()) {
        return;
    }
    // The kept record brings back all three moves after a restart.
    QCOMPARE(window_->session().game().moves().size(), std::size_t{3});
    QCOMPARE(window_->session().game().score(1), usScore);
    // The rack from the record: what the pass kept.
    QCOMPARE(window_->rackEdit()->text(), QStringLiteral("UZ"));
    QCOMPARE(window_->moveList()->topLevelItemCount(), 3);
}

void FinderWindowTest::aForeignGameIsRefusedAndNothingIsLost() {
    FinderWindow& window = *window_;
    // First SO is laid, so the game stands at position 1 and the board has tiles that must survive
    // the refused files.
    searchFor(window, QStringLiteral("so"));
    window.playList()->setFocus();
    QTest::keyClick(window.playList(), Qt::Key_Home);
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    const Board before = window.session().board();
    // English scores and a letter our tiles lack, each named with its line.
    const struct {
        const char* name;
        const char* text;
        const char* told;
    } cases[] = {
        {"English scores", "#player1 a A\n#player2 b B\n>a: HAUSXYZ 8E HAUS +14 14\n",
         "Zeile 3: der Zug zählt"},
        {"a letter our tiles lack", "#player1 a A\n#player2 b B\n>a: HAUSß 8E HAUS +14 14\n",
         "Zeile 3: „HAUSß“ ist kein Bänkchen"},
    };
    for (const auto& c : cases) {
        const fs::path file = *dir_ / (std::string(c.name) + ".gcg");
        test::writeFile(file, c.text);
        // openGameFrom returns false on refusal, and the game's position and the board stay as
        // they were.
        QVERIFY(!window.openGameFrom(QString::fromStdString(file.string())));
        QVERIFY2(window.resultLabel()->text().contains(QString::fromUtf8(c.told)),
                 qPrintable(window.resultLabel()->text()));
        QCOMPARE(window.session().game().position(), 1);
        QVERIFY(window.session().board() == before);
    }
}

void FinderWindowTest::anUnreadableKeptRecordIsMovedAsideAndTheBoardStays() {
    window_->session().setCursor({7, 4});
    typeOnBoard(*window_, QStringLiteral("haus"));
    const Board typed = window_->session().board();
    // Closing writes both the board file and the game record in the config folder.
    window_->close();
    window_.reset();
    const fs::path record = wertomatik::KeptGame::gameFile(*dir_ / "config");
    QVERIFY(fs::exists(record));
    test::writeFile(record, "#player1 a A\n#player2 b B\n>a: 8E HAUS +99 99\n");
    openWindow();
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(window_->resultLabel()->text(),
             QStringLiteral("Die gespeicherte Partie ist nicht lesbar."));
    const QString told = window_->noteLabel()->text();
    QVERIFY2(told.contains(QStringLiteral("Zeile 3")), qPrintable(told));
    QVERIFY2(told.contains(QString::fromStdString(record.string() + ".unlesbar")),
             qPrintable(told));
    // The unreadable record is moved aside under ".unlesbar", while the position file next to it
    // still loads.
    QVERIFY(fs::exists(record.string() + ".unlesbar"));
    // The board and rack kept beside it are still there.
    QVERIFY(window_->session().board() == typed);
}

}  // namespace legewort

// QTEST_MAIN creates the application object that the widgets need and runs the test slots; the moc
// include is needed because Q_OBJECT is used in this .cpp file.
QTEST_MAIN(legewort::FinderWindowTest)
#include "finder_window_test.moc"
