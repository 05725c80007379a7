// The finder's window driven with keys and clicks on a small Data folder: typing onto the board,
// the search and its list, the proposal on the clipboard as the CLI prints it, laying a play,
// the board and rack kept between runs, and what screen readers are told.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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

const char* const kWords[] = {"HAUS", "HAUSE", "MAUS", "SO", "US",  "AH",  "DA",   "ZU",
                              "ES",   "HE",    "SEE",  "ÖL", "AUS", "SAU", "ÄRGER"};

// The letter files as the list stores them: upper case, rotated by 13, Windows-1252, CR LF.
void writeDataFolder(const fs::path& data) {
    std::map<char, std::string> files;
    for (const char* word : kWords) {
        const std::string encoded = Rot13(normalise(utf8ToCp1252(word).value()));
        files[encoded[0]] += encoded + "\r\n";
    }
    for (const auto& [key, content] : files) {
        test::writeFile(data / (cp1252ToUtf8(std::string(1, key)) + ".txt"), content);
    }
}

// Types the characters as a keyboard with umlaut keys does: the key of the upper-case letter,
// the text as typed (QTest's own typing knows only ASCII).
void typeCharacters(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(character), Qt::NoModifier);
    }
}

std::string shown(const Board& board, const std::string& name) {
    const Square& s = board.at({std::stoi(name.substr(1)) - 1, name[0] - 'A'});
    return s.occupied ? utf8OfLetter(s.letter, s.blank) : ".";
}

}  // namespace

class FinderWindowTest : public QObject {
    Q_OBJECT

private slots:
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
    void aShortGameAtTheTable();
    void aForeignGameIsRefusedAndNothingIsLost();
    void anUnreadableKeptRecordIsMovedAsideAndTheBoardStays();

private:
    // Opens the window on the Data folder as window_; fails the test unless it shows with its
    // word list loaded.
    void openWindow();
    void typeOnBoard(FinderWindow& window, const QString& keys);
    void searchFor(FinderWindow& window, const QString& rack);

    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<FinderWindow> window_;
};

void FinderWindowTest::initTestCase() {
    QVERIFY2(installGermanDialogTexts(*QCoreApplication::instance()),
             "Qt's German translations (qt6-translations-l10n) are not installed");
}

void FinderWindowTest::init() {
    dir_ = std::make_unique<test::TempDir>();
    writeDataFolder(*dir_ / "app" / "Data");
    ::setenv("XDG_CACHE_HOME", (*dir_ / "cache").c_str(), 1);
    openWindow();
}

void FinderWindowTest::cleanup() {
    window_.reset();
    dir_.reset();
    ::unsetenv("XDG_CACHE_HOME");
}

void FinderWindowTest::openWindow() {
    window_ = std::make_unique<FinderWindow>(*dir_ / "app", *dir_ / "config");
    window_->load();
    window_->show();
    QVERIFY2(QTest::qWaitForWindowExposed(window_.get()), "the window did not show");
    QVERIFY2(window_->waitForWordList(), "the window did not load its word list");
}

void FinderWindowTest::typeOnBoard(FinderWindow& window, const QString& keys) {
    window.boardView()->setFocus();
    typeCharacters(window.boardView(), keys);
}

void FinderWindowTest::searchFor(FinderWindow& window, const QString& rack) {
    window.rackEdit()->clear();
    QTest::keyClicks(window.rackEdit(), rack);
    QTest::keyClick(window.rackEdit(), Qt::Key_Return);
}

void FinderWindowTest::typingOnTheBoard() {
    FinderWindow& window = *window_;
    // A click on E8 puts the cursor there; HAUS goes across.
    BoardView* board = window.boardView();
    const double cell = std::min(board->width(), board->height()) / 16.2;
    QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(int(cell * 5.5), int(cell * 8.5)));
    typeOnBoard(window, QStringLiteral("haus"));
    QCOMPARE(shown(window.session().board(), "E8"), std::string("H"));
    QCOMPARE(shown(window.session().board(), "H8"), std::string("S"));
    // Space switches to down; Shift+e a blank E; Ä typed directly.
    QTest::keyClick(board, Qt::Key_Left);
    QTest::keyClick(board, Qt::Key_Space);
    QTest::keyClick(board, Qt::Key_Down);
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
    QVERIFY2(grid.startsWith(QStringLiteral("A 4, B 2, C 2, D 4, E 15, ")), qPrintable(grid));
    QVERIFY2(grid.endsWith(QStringLiteral("Ö 1, Ü 1, ? 2")), qPrintable(grid));
}

void FinderWindowTest::searchListsEveryPlayBestFirst() {
    FinderWindow& window = *window_;
    window.session().setCursor({7, 4});
    typeOnBoard(window, QStringLiteral("haus"));
    searchFor(window, QStringLiteral("esoh?m"));
    const QAbstractItemModel* model = window.playList()->model();
    QVERIFY(model->rowCount() > 10);
    QCOMPARE(static_cast<std::size_t>(model->rowCount()), window.session().plays().size());
    for (int row = 1; row < model->rowCount(); ++row) {
        QVERIFY(model->index(row - 1, 0).data().toInt() >= model->index(row, 0).data().toInt());
    }
    QCOMPARE(window.resultLabel()->text(),
             QStringLiteral("%1 Züge gefunden.").arg(model->rowCount()));
    // The pattern keeps the plays whose main word fits it.
    QTest::keyClicks(window.patternEdit(), QStringLiteral("m*"));
    QTest::keyClick(window.patternEdit(), Qt::Key_Return);
    QVERIFY(model->rowCount() > 0);
    for (int row = 0; row < model->rowCount(); ++row) {
        QVERIFY(model->index(row, 2).data().toString().startsWith(u'M', Qt::CaseInsensitive));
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
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);  // the best play becomes current
    QCOMPARE(list->currentIndex().row(), 0);
    QVERIFY(window.session().selectedPlay() != nullptr);

    // The same line the CLI prints for the best play on this board.
    test::writeFile(*dir_ / "board.txt", window.session().boardFileText());
    const auto cli =
        test::runProcess({LEGEWORT_CLI, "--data", (*dir_ / "app" / "Data").string(), "find",
                          "--board", (*dir_ / "board.txt").string(), "--feed", "so"});
    QCOMPARE(cli.exitCode, 0);
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), cli.out);
    // SO on G9-H9: SO, and the cross words US and SO.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3 SO US SO "));

    // Another play, its own words: the next one forms US alone.
    QTest::keyClick(list, Qt::Key_Down);
    const auto row = window.session().row(1);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1 US "));
    QCOMPARE(row.feedWords.size(), std::size_t{1});
    // Shown on the board only: nothing is laid yet.
    QCOMPARE(window.session().board().at(row.play.tiles.front().position).occupied, false);
    QVERIFY(window.boardView()
                ->squareText(row.play.tiles.front().position)
                .contains(QStringLiteral("vorgeschlagen")));
}

void FinderWindowTest::layingAPlay() {
    FinderWindow& window = *window_;
    window.session().setCursor({7, 4});
    typeOnBoard(window, QStringLiteral("haus"));
    searchFor(window, QStringLiteral("xe"));
    QTreeView* list = window.playList();
    int hause = -1;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (list->model()->index(row, 2).data().toString() == QStringLiteral("HAUSE")) {
            hause = row;
        }
    }
    QVERIFY(hause >= 0);
    list->setCurrentIndex(list->model()->index(hause, 0));
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(shown(window.session().board(), "I8"), std::string("E"));
    QCOMPARE(window.rackEdit()->text(), QStringLiteral("x"));
    QCOMPARE(list->model()->rowCount(), 0);
    QCOMPARE(window.resultLabel()->text(), QStringLiteral("Zug gelegt."));
}

void FinderWindowTest::boardAndRackAreKeptBetweenRuns() {
    window_->session().setCursor({0, 0});
    typeOnBoard(*window_, QStringLiteral("öl"));
    QTest::keyClick(window_->boardView(), Qt::Key_E, Qt::ShiftModifier);
    QTest::keyClicks(window_->rackEdit(), QStringLiteral("ab?"));
    const Board typed = window_->session().board();
    window_->close();
    const std::string kept = test::readFile(wertomatik::KeptGame::positionFile(*dir_ / "config"));
    QVERIFY2(kept.starts_with("ÖLe............\r\n"), kept.c_str());
    QVERIFY2(kept.ends_with("...............\r\nBänkchen: ab?\r\n"), kept.c_str());
    window_.reset();

    openWindow();
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(window_->session().board() == typed);
    QCOMPARE(window_->rackEdit()->text(), QStringLiteral("ab?"));
    QCOMPARE(window_->session().rackText(), std::string("ab?"));
}

void FinderWindowTest::anUnreadableKeptGameIsNeverOverwritten() {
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
    QVERIFY2(told.contains(QString::fromStdString(kept.string() + ".unlesbar")), qPrintable(told));
    QVERIFY(window_->session().board().empty());
    // A plain quit writes nothing over it, and the player's file is kept as it was.
    window_->close();
    window_.reset();
    QVERIFY(!fs::exists(kept));
    QCOMPARE(test::readFile(kept.string() + ".unlesbar"), bad);
}

void FinderWindowTest::aSecondWindowShowsTheGameButNeverWritesIt() {
    window_->session().setCursor({7, 7});
    typeOnBoard(*window_, QStringLiteral("haus"));
    QTest::keyClicks(window_->rackEdit(), QStringLiteral("ab"));
    const fs::path kept = wertomatik::KeptGame::positionFile(*dir_ / "config");
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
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
    QCOMPARE(shown(second->session().board(), "H8"), std::string("H"));
    second->session().setCursor({9, 0});
    typeOnBoard(*second, QStringLiteral("baum"));
    QTest::keyClicks(second->rackEdit(), QStringLiteral("xy"));
    second->close();
    second.reset();
    const std::string text = test::readFile(kept);
    QVERIFY2(text.find("BAUM") == std::string::npos, text.c_str());
    QVERIFY2(text.ends_with("Bänkchen: ab\r\n"), text.c_str());
}

void FinderWindowTest::aNewGameAsksBeforeClearingTiles() {
    window_->session().setCursor({7, 7});
    typeOnBoard(*window_, QStringLiteral("haus"));
    const Board typed = window_->session().board();
    for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
        // Active again after the question of the round before.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QString asked;
        QTimer::singleShot(0, this, [&asked, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr) {
                asked = box->text() + " [" + box->button(button)->text() + "]";
                box->button(button)->click();
            }
        });
        QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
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
    QTest::keyClick(window_->boardView(), Qt::Key_H, Qt::ShiftModifier);
    QTest::keyClick(window_->boardView(), Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClicks(window_->rackEdit(), QStringLiteral("?s"));
    QVERIFY(window_->rackWarningLabel()->isVisible());
    QVERIFY2(window_->rackWarningLabel()->text().contains(QStringLiteral("?: 1 zu viel")),
             qPrintable(window_->rackWarningLabel()->text()));
    QVERIFY2(window_->unseenGrid()->accessibleName().endsWith(QStringLiteral("? 0")),
             qPrintable(window_->unseenGrid()->accessibleName()));
    // The search still runs: the tile on the board may be the one typed wrong.
    QTest::keyClick(window_->rackEdit(), Qt::Key_Return);
    QVERIFY(window_->playList()->model()->rowCount() > 0);
    QTest::keyClick(window_->rackEdit(), Qt::Key_Backspace);
    QTest::keyClick(window_->rackEdit(), Qt::Key_Backspace);
    QVERIFY(!window_->rackWarningLabel()->isVisible());
}

void FinderWindowTest::anEditOfTheListCountsAtTheNextSearch() {
    const auto words = [this] {
        QStringList found;
        const QAbstractItemModel* model = window_->playList()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            found << model->index(row, 2).data().toString();
        }
        return found;
    };
    const auto search = [&](const QString& rack) {
        searchFor(*window_, rack);
        QVERIFY(window_->waitForWordList());
    };
    search(QStringLiteral("BAUM"));
    QVERIFY(!words().contains(QStringLiteral("BAUM")));

    // The checker beside it adds BAUM, as its dialog does.
    const WordList list(*dir_ / "app");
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
        QVERIFY2(window_->saveBoardTo(QString::fromStdString(given.string())), c.name);
        QCOMPARE(test::readFile(written), window_->session().boardFileText());
        QVERIFY2(window_->noteLabel()->text().contains(QString::fromStdString(written.string())),
                 c.name);
        QVERIFY2(window_->windowTitle().startsWith(QString::fromStdString(c.written)), c.name);
    }
    QVERIFY(!fs::exists(*dir_ / "partie1"));
}

void FinderWindowTest::theBoardIsDrawnForItsSize() {
    // The triple word in the corner A1, the double word on B2 and the centre's star, at two
    // sizes: drawn for the size, not a stretched picture.
    BoardView* board = window_->boardView();
    for (const int side : {330, 900}) {
        board->setFixedSize(side, side);
        const QImage image = board->grab().toImage();
        const double cell = image.width() / 16.2;
        const auto at = [&](double column, double row) {
            return image.pixelColor(int(cell * (column + 1.5)), int(cell * (row + 1.5)));
        };
        QCOMPARE(image.width(), side * int(image.devicePixelRatio()));
        // A corner of the square (the label sits in its middle).
        const QColor tripleWord = image.pixelColor(int(cell * 1.15), int(cell * 1.15));
        QVERIFY2(tripleWord.red() > 180 && tripleWord.green() < 80, qPrintable(tripleWord.name()));
        const QColor doubleWord = image.pixelColor(int(cell * 2.15), int(cell * 2.15));
        QVERIFY2(doubleWord.red() > 200 && doubleWord.blue() > 150, qPrintable(doubleWord.name()));
        QVERIFY2(at(7, 7).lightness() < 100, qPrintable(at(7, 7).name()));
    }
}

void FinderWindowTest::screenReadersGetNamesAndTheSquare() {
    const test::ToldLog log(window_.get());
    const QList<QWidget*> controls = {window_->boardView(), window_->rackEdit(),
                                      window_->patternEdit(), window_->playList()};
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
    QCOMPARE(board->text(QAccessible::Description),
             QStringLiteral("H8, Mitte, 2× Wort, leer, Richtung waagerecht"));
    window_->boardView()->setFocus();
    QTest::keyClick(window_->boardView(), Qt::Key_X, Qt::ShiftModifier);
    QTest::keyClick(window_->boardView(), Qt::Key_Left);
    QCOMPARE(board->text(QAccessible::Description),
             QStringLiteral("H8, Mitte, 2× Wort, X (Blanko), Richtung waagerecht"));
    QTest::keyClick(window_->boardView(), Qt::Key_Up);
    QTest::keyClick(window_->boardView(), Qt::Key_Space);
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("H7, leer, Richtung senkrecht"));
}

void FinderWindowTest::theNumberOfPlaysIsSpoken() {
    const test::ToldLog log(window_.get());
    window_->session().setCursor({7, 4});
    typeOnBoard(*window_, QStringLiteral("haus"));
    searchFor(*window_, QStringLiteral("e"));
    QCOMPARE(log.notified(), QStringList{QStringLiteral("3 Züge gefunden.")});
    searchFor(*window_, QStringLiteral("q"));
    QCOMPARE(log.notified().last(), QStringLiteral("Kein Zug gefunden."));
    QCOMPARE(log.notified().size(), 2);
}

void FinderWindowTest::aShortGameAtTheTable() {
    FinderWindow& window = *window_;
    // My move: SO through the centre, the best play of the list, laid by keys.
    searchFor(window, QStringLiteral("so"));
    QTreeView* list = window.playList();
    QVERIFY(list->model()->rowCount() > 0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    const Play so = window.session().row(0).play;
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(window.session().game().score(0), 6);
    QCOMPARE(window.scoresLabel()->text(), QStringLiteral("Ich 6 : 0 Gegner – am Zug: Gegner"));
    QCOMPARE(window.scoresLabel()->accessibleName(), window.scoresLabel()->text());
    QCOMPARE(window.rackEdit()->text(), QString());

    // The opponent's move typed on the board: U before the S, down, forming US; Ctrl+Return.
    const Position s = so.tiles.front().position;
    const Position u = so.direction == Direction::Across ? Position{s.row - 1, s.column}
                                                         : Position{s.row, s.column - 1};
    window.session().setCursor(u);
    typeOnBoard(window, QStringLiteral("u"));
    Play us;
    us.tiles.push_back({u, static_cast<Letter>('U' - 'A'), false});
    us.direction = so.direction == Direction::Across ? Direction::Down : Direction::Across;
    const int usScore = scorePlay(window.session().game().board(), us);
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
    QCOMPARE(moves->topLevelItem(1)->text(3), QString::number(usScore));
    QCOMPARE(moves->topLevelItem(1)->text(4), QString::number(usScore));

    // Undo and redo by keys.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.session().game().score(1), 0);
    QVERIFY(!window.session().board().at(u).occupied);
    QCOMPARE(moves->topLevelItemCount(), 2);  // kept for redo
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window.session().game().score(1), usScore);
    QVERIFY(window.session().board().at(u).occupied);

    // A click on the first move shows the board as it stood then.
    const QRect first = moves->visualItemRect(moves->topLevelItem(0));
    QTest::mouseClick(moves->viewport(), Qt::LeftButton, {}, first.center());
    QVERIFY(!window.session().board().at(u).occupied);
    QVERIFY(window.scoresLabel()->text().contains(QStringLiteral("Stellung nach Zug 1")));
    QTest::mouseClick(moves->viewport(), Qt::LeftButton, {},
                      moves->visualItemRect(moves->topLevelItem(1)).center());
    QVERIFY(window.session().board().at(u).occupied);

    // I pass holding ZU.
    QTest::keyClicks(window.rackEdit(), QStringLiteral("zu"));
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(window.session().game().position(), 3);
    QCOMPARE(moves->topLevelItem(2)->text(2), QStringLiteral("Passen"));

    // Saved as GCG, with the ending added.
    QVERIFY(window.saveGameTo(QString::fromStdString((*dir_ / "partie1").string())));
    const std::string saved = test::readFile(*dir_ / "partie1.gcg");
    QVERIFY2(saved.find(">Ich: OS " + coordinate(so.start, so.direction) + " SO +6 6\n") !=
                 std::string::npos,
             saved.c_str());
    QVERIFY2(saved.find(">Ich: UZ - +0 6\n") != std::string::npos, saved.c_str());
    QVERIFY(window.noteLabel()->text().contains(QStringLiteral("partie1.gcg")));

    // Undone to the start, then opened again: the whole game is back.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    }
    QCOMPARE(window.session().game().position(), 0);
    QVERIFY(window.openGameFrom(QString::fromStdString((*dir_ / "partie1.gcg").string())));
    QCOMPARE(window.session().game().position(), 3);
    QCOMPARE(window.session().game().score(1), usScore);
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("partie1.gcg")));
    // The game it replaced is kept aside, undone moves and all.
    const fs::path previous = wertomatik::KeptGame::previousGameFile(*dir_ / "config");
    QVERIFY(window.noteLabel()->text().contains(QString::fromStdString(previous.string())));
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
    QCOMPARE(window_->session().game().moves().size(), std::size_t{3});
    QCOMPARE(window_->session().game().score(1), usScore);
    // The rack from the record: what the pass kept.
    QCOMPARE(window_->rackEdit()->text(), QStringLiteral("UZ"));
    QCOMPARE(window_->moveList()->topLevelItemCount(), 3);
}

void FinderWindowTest::aForeignGameIsRefusedAndNothingIsLost() {
    FinderWindow& window = *window_;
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
    QVERIFY(fs::exists(record.string() + ".unlesbar"));
    // The board and rack kept beside it are still there.
    QVERIFY(window_->session().board() == typed);
}

}  // namespace legewort

QTEST_MAIN(legewort::FinderWindowTest)
#include "finder_window_test.moc"
