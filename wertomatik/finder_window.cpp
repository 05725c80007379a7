/*
 * Builds the Wertomatik window around one FinderSession and turns every player action into a call
 * on that session, followed by render(), which brings the score line, move list, rack, unseen
 * tiles, play list and board back in line with it. The constructor only builds widgets; load()
 * opens the kept game and then starts loading the word list on a background std::jthread. The
 * result is handed to the window's thread by a queued call, and a search asked for meanwhile is
 * remembered in searchWanted_ and run when the list arrives. Actions that change the game pass
 * through forward(), whose gameChanged() restarts a 500 ms single-shot timer that writes the game
 * through kept_; closeEvent writes it once more. The destructor joins the loader and tears the
 * widgets and model down while session_ still exists.
 */
#include "wertomatik/finder_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "finder/word_index.h"
#include "game/analysis.h"
#include "ui/verdict_label.h"
#include "ui/verdict_speech.h"
#include "wertomatik/board_view.h"
#include "wertomatik/play_list_model.h"
#include "wordlist/data_dir.h"
#include "wordlist/input_file.h"
#include "wordlist/text_file.h"

namespace legewort::wertomatik {

namespace fs = std::filesystem;
using namespace legewort::finder;

namespace {

// The explicit length converts exactly the string's bytes, so nothing depends on a terminator.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// fs::path::string() gives the native narrow form, which QString::fromStdString reads as UTF-8.
QString pathText(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// A board file the player opens: a regular file of at most a board's size, read without
// waiting on a FIFO or device; the German reason when it is refused.
std::optional<std::string> readBoardFile(const QString& path, QString& why) {
    // errno is cleared first so that a failure which sets no errno is reported as EIO, not as a
    // stale error left by an earlier call.
    errno = 0;
    auto bytes = readWholeFile(path.toStdString(), kMaxBoardFileBytes);
    if (!bytes) {
        why = fromUtf8(readFailureText(errno != 0 ? errno : EIO));
    }
    return bytes;
}

// Picks the German singular or plural: 0 gives "Kein Zug gefunden.", 1 gives "1 Zug gefunden.", 7
// gives "7 Züge gefunden.".
QString playsFoundText(std::size_t count) {
    if (count == 0) {
        return QStringLiteral("Kein Zug gefunden.");
    }
    if (count == 1) {
        return QStringLiteral("1 Zug gefunden.");
    }
    return QStringLiteral("%1 Züge gefunden.").arg(count);
}

}  // namespace

// kept_ is built from the member configFolder_, not the moved-from parameter, so configFolder_
// must be declared before kept_ for this to see the path.
FinderWindow::FinderWindow(fs::path appDir, fs::path configFolder)
    : appDir_(std::move(appDir)), configFolder_(std::move(configFolder)), kept_(configFolder_) {
    setWindowTitle(QStringLiteral("Wertomatik"));
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);

    auto* left = new QVBoxLayout();
    // The board side and the side panel share the width 3 to 2.
    layout->addLayout(left, 3);
    scores_ = new QLabel(central);
    QFont scoreFont = scores_->font();
    scoreFont.setBold(true);
    scores_->setFont(scoreFont);
    left->addWidget(scores_);
    board_ = new BoardView(session_, central);
    left->addWidget(board_, 1);
    moves_ = new QTreeWidget(central);
    moves_->setAccessibleName(QStringLiteral("Partieverlauf"));
    moves_->setHeaderLabels({QStringLiteral("Spieler"), QStringLiteral("Feld"),
                             QStringLiteral("Wort"), QStringLiteral("Punkte"),
                             QStringLiteral("Summe")});
    moves_->setRootIsDecorated(false);
    moves_->setUniformRowHeights(true);
    // At most eight text lines tall, so the board keeps most of the height.
    moves_->setMaximumHeight(8 * moves_->fontMetrics().lineSpacing());
    // The columns share the board's width, the word taking what is left: no sideways scrolling.
    moves_->header()->setStretchLastSection(false);
    moves_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 2 is the word column, the only one that stretches.
    moves_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    left->addWidget(moves_);

    auto* side = new QVBoxLayout();
    layout->addLayout(side, 2);

    auto* rackLabel = new QLabel(QStringLiteral("&Bänkchen (? für einen Blanko):"), central);
    rack_ = new QLineEdit(central);
    // The rack field never takes more characters than a rack holds tiles.
    rack_->setMaxLength(kRackSize);
    rack_->setAccessibleName(QStringLiteral("Bänkchen"));
    // With the buddy set, the label's &B mnemonic puts the focus into the rack.
    rackLabel->setBuddy(rack_);
    side->addWidget(rackLabel);
    side->addWidget(rack_);

    // Says which tiles the board and the rack hold more of than the set has; the search still
    // runs, as a tile on the board may be typed wrong.
    rackWarning_ = new QLabel(central);
    rackWarning_->setWordWrap(true);
    rackWarning_->setStyleSheet(QStringLiteral("color: #b00000;"));
    rackWarning_->hide();
    side->addWidget(rackWarning_);

    unseen_ = new QLabel(central);
    side->addWidget(unseen_);
    // The unseen tiles as a grid, letter over count, zeros included: it never breaks between a
    // letter and its count, and a tile that is gone is plain to see.
    unseenGrid_ = new QWidget(central);
    auto* grid = new QGridLayout(unseenGrid_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    // Tiles are laid out in bands of 15 columns, each band taking two grid rows: the letter, then
    // its count. Tile 17 lands in band 1, on grid rows 2 and 3, column 2.
    constexpr int kColumns = 15;
    for (int tile = 0; tile <= kLetterCount; ++tile) {  // the letters, then the blank
        auto* letter = new QLabel(
            tile < kLetterCount ? fromUtf8(utf8OfLetter(Letter(tile))) : QStringLiteral("?"),
            unseenGrid_);
        auto* count = new QLabel(unseenGrid_);
        QFont bold = letter->font();
        bold.setBold(true);
        letter->setFont(bold);
        letter->setAlignment(Qt::AlignCenter);
        count->setAlignment(Qt::AlignCenter);
        const int band = tile / kColumns;
        grid->addWidget(letter, band * 2, tile % kColumns);
        grid->addWidget(count, band * 2 + 1, tile % kColumns);
        // unseenCounts_ is indexed by tile, letters first and the blank last at kLetterCount, the
        // same order showUnseen fills it in.
        unseenCounts_.push_back(count);
    }
    side->addWidget(unseenGrid_);

    auto* patternLabel =
        new QLabel(QStringLiteral("&Muster für das Hauptwort (z. B. *EN):"), central);
    pattern_ = new QLineEdit(central);
    pattern_->setAccessibleName(QStringLiteral("Muster"));
    patternLabel->setBuddy(pattern_);
    side->addWidget(patternLabel);
    side->addWidget(pattern_);
    rackWordsOnly_ = new QCheckBox(QStringLiteral("Nur Wörter ganz aus dem Bänkchen"), central);
    side->addWidget(rackWordsOnly_);

    auto* buttons = new QHBoxLayout();
    searchButton_ = new QPushButton(QStringLiteral("&Suchen"), central);
    layButton_ = new QPushButton(QStringLiteral("Zug &legen"), central);
    // Disabled until a play is selected; render() sets it from selected() on every pass.
    layButton_->setEnabled(false);
    buttons->addWidget(searchButton_);
    buttons->addWidget(layButton_);
    side->addLayout(buttons);

    result_ = new VerdictLabel(central);
    resultSpeech_ = new VerdictSpeech(this, result_);
    result_->setAccessibleName(QStringLiteral("Ergebnis"));
    side->addWidget(result_);
    feedNote_ = new QLabel(central);
    feedNote_->setWordWrap(true);
    // Two lines kept free, so that a note appearing after a click never moves the list under
    // the pointer.
    feedNote_->setMinimumHeight(2 * feedNote_->fontMetrics().lineSpacing());
    feedNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    side->addWidget(feedNote_);

    plays_ = new QTreeView(central);
    // The model reads session_ directly, so the view shows whatever the session holds when
    // reload() is called.
    model_ = new PlayListModel(session_, this);
    plays_->setModel(model_);
    plays_->setAccessibleName(QStringLiteral("Züge"));
    plays_->setUniformRowHeights(true);
    plays_->setAllColumnsShowFocus(true);
    plays_->setSelectionMode(QAbstractItemView::SingleSelection);
    plays_->setSelectionBehavior(QAbstractItemView::SelectRows);
    setUpPlayList();
    side->addWidget(plays_, 1);

    // The move list, made beside the board, comes last by Tab: from the board Tab goes to the
    // rack as before.
    QWidget::setTabOrder(plays_, moves_);

    setCentralWidget(central);
    // buildMenu creates opponentBegins_, which render() dereferences, so the menu must exist
    // before the first render below.
    buildMenu();

    keepTimer_ = new QTimer(this);
    keepTimer_->setSingleShot(true);
    keepTimer_->setInterval(500);
    // Each gameChanged() restarts this timer, so a burst of edits is written once, 500 ms after
    // the last.
    connect(keepTimer_, &QTimer::timeout, this, [this] { keep(); });

    connect(board_, &BoardView::boardEdited, this, &FinderWindow::boardChanged);
    connect(board_, &BoardView::searchRequested, this, &FinderWindow::search);
    connect(rack_, &QLineEdit::textEdited, this, &FinderWindow::rackChanged);
    // Enter in the rack or the pattern field searches, like the button and Ctrl+F.
    connect(rack_, &QLineEdit::returnPressed, this, &FinderWindow::search);
    connect(pattern_, &QLineEdit::returnPressed, this, &FinderWindow::search);
    connect(searchButton_, &QPushButton::clicked, this, &FinderWindow::search);
    connect(layButton_, &QPushButton::clicked, this, &FinderWindow::layPlay);
    // The selected row is the proposal, however it was chosen (keys, mouse, a screen reader); the
    // current row moved by the keys is selected with it.
    connect(plays_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FinderWindow::playSelected);
    // Moving the current row with the keys alone does not select it. ClearAndSelect with Rows
    // makes it the single selected row, and selectionChanged then runs playSelected.
    connect(plays_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    plays_->selectionModel()->select(
                        current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                }
            });
    // activated (Enter or a double click on a row) lays the play at once.
    connect(plays_, &QTreeView::activated, this, &FinderWindow::layPlay);
    // A move clicked shows the board as it stood after it.
    connect(moves_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // Item i is move i, and step s is the board after s moves, hence the +1. Clicking the item
        // of the game's position returns to the present: with position 5, the fifth item (index 4)
        // gives step 5, so -1 is viewed.
        const int step = moves_->indexOfTopLevelItem(item) + 1;
        session_.viewStep(step == session_.game().position() ? -1 : step);
        render();
    });

    // Fills the score line, move list and unseen tiles before the window first shows.
    render();
    placeOnScreen();
}

// QObject children are deleted in ~QObject, which runs after session_ and the other members are
// destroyed. The loader is therefore joined, the view is detached from the model, and the widgets
// and model are deleted here, while the session they read still exists.
FinderWindow::~FinderWindow() {
    // The widgets read the session until they are gone; they go first.
    if (loader_.joinable()) {
        loader_.join();
    }
    plays_->setModel(nullptr);
    delete takeCentralWidget();
    delete model_;
}

// An empty variable counts as unset. XDG_CONFIG_HOME=/x gives /x/legewort, else HOME=/h gives
// /h/.config/legewort, else .config/legewort relative to the working directory.
fs::path FinderWindow::defaultConfigFolder() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != 0) {
        return fs::path(config) / "legewort";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0) {
        return fs::path(home) / ".config" / "legewort";
    }
    return fs::path(".config") / "legewort";
}

void FinderWindow::buildMenu() {
    // The same keys on every desktop, as the README lists them: the platform's standard keys
    // differ (a desktop without a theme has no Ctrl+Q).
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    file->addAction(QStringLiteral("&Neues Spiel"), QKeySequence(Qt::CTRL | Qt::Key_N), this,
                    &FinderWindow::newGame);
    file->addAction(QStringLiteral("Spielbrett ö&ffnen …"), QKeySequence(Qt::CTRL | Qt::Key_O),
                    this, &FinderWindow::openBoard);
    file->addAction(QStringLiteral("Spielbrett &speichern unter …"),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                    &FinderWindow::saveBoardAs);
    file->addSeparator();
    file->addAction(QStringLiteral("&Beenden"), QKeySequence(Qt::CTRL | Qt::Key_Q), this,
                    &QWidget::close);
    QMenu* play = menuBar()->addMenu(QStringLiteral("&Zug"));
    play->addAction(QStringLiteral("&Suchen"), QKeySequence(Qt::CTRL | Qt::Key_F), this,
                    &FinderWindow::search);
    play->addAction(QStringLiteral("Zug &legen"), QKeySequence(Qt::CTRL | Qt::Key_L), this,
                    &FinderWindow::layPlay);
    QMenu* game = menuBar()->addMenu(QStringLiteral("&Partie"));
    game->addAction(QStringLiteral("Zug des &Gegners bestätigen"),
                    QKeySequence(Qt::CTRL | Qt::Key_Return), this,
                    &FinderWindow::confirmOpponentMove);
    game->addAction(QStringLiteral("&Tauschen …"), QKeySequence(Qt::CTRL | Qt::Key_T), this,
                    &FinderWindow::exchangeTiles);
    game->addAction(QStringLiteral("&Passen"), QKeySequence(Qt::CTRL | Qt::Key_P), this,
                    &FinderWindow::passMove);
    // Ending the game has no shortcut, so it is only reached through the menu.
    game->addAction(QStringLiteral("Spiel &beenden"), this, &FinderWindow::endGame);
    game->addSeparator();
    game->addAction(QStringLiteral("Spieler be&nennen …"), this, &FinderWindow::nameThePlayers);
    opponentBegins_ = game->addAction(QStringLiteral("Gegner beg&innt"));
    opponentBegins_->setCheckable(true);
    // Only the player's toggles reach setOpponentBegins: render() blocks the action's signals
    // while it mirrors the game.
    connect(opponentBegins_, &QAction::toggled, this, &FinderWindow::setOpponentBegins);
    game->addSeparator();
    game->addAction(QStringLiteral("&Rückgängig"), QKeySequence(Qt::CTRL | Qt::Key_Z), this,
                    &FinderWindow::undo);
    game->addAction(QStringLiteral("&Wiederholen"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                    this, &FinderWindow::redo);
    game->addSeparator();
    game->addAction(QStringLiteral("Partie ö&ffnen …"),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), this, &FinderWindow::openGame);
    game->addAction(QStringLiteral("Partie &speichern unter …"), QKeySequence(Qt::CTRL | Qt::Key_S),
                    this, &FinderWindow::saveGameAs);
    // The evaluation first opens with the player's own moves only; the dialog's checkbox adds the
    // opponent's.
    game->addAction(QStringLiteral("Partie &auswerten"), QKeySequence(Qt::CTRL | Qt::Key_E), this,
                    [this] { analyseGame(false); });
    addKeyMenus();
}

// The kept board and rack go into the session before the kept game record is read. The rack field
// is filled from the session only after both, so it shows what the session ended up with.
void FinderWindow::load() {
    const KeptGame::Opened opened = kept_.open();
    if (opened.position) {
        session_.setBoard(opened.position->board);
        session_.setRackText(opened.position->rack);
    }
    QString gameMessage;
    if (opened.gameRecord) {
        if (const std::string error = session_.loadGameRecord(*opened.gameRecord); !error.empty()) {
            // The text kept_ returns for the refused record becomes the note below the result
            // line.
            gameMessage = fromUtf8(kept_.refuseGameRecord(error));
        }
    }
    rack_->setText(fromUtf8(session_.rackText()));
    if (opened.readOnly) {
        setWindowTitle(QStringLiteral("Wertomatik (nur ansehen)"));
    }
    if (!opened.message.empty()) {
        // The headline in the result line; the whole story, with the path where the unreadable
        // file went, in the note below it, which wraps.
        showResult(opened.readOnly ? QStringLiteral("Nur ansehen: das Spiel ist in einem anderen "
                                                    "Wertomatik-Fenster offen.")
                                   : QStringLiteral("Das gespeicherte Spiel ist nicht lesbar."));
        feedNote_->setText(fromUtf8(opened.message));
    }
    // Shown after the opened game's message, so when both fail this headline and note are the ones
    // left.
    if (!gameMessage.isEmpty()) {
        showResult(QStringLiteral("Die gespeicherte Partie ist nicht lesbar."));
        feedNote_->setText(gameMessage);
    }
    render();

    // Started last, so the kept game is already on screen while the word list loads.
    startLoading();
}

// Any earlier loader is joined first, so at most one thread loads at a time. The search button
// stays off until wordListArrived turns it back on.
void FinderWindow::startLoading() {
    if (loader_.joinable()) {
        loader_.join();
    }
    loading_ = true;
    searchButton_->setEnabled(false);
    // A copy is taken so the thread reads no member of the window; it uses this only to post its
    // result back.
    const fs::path appDir = appDir_;
    loader_ = std::jthread([this, appDir] {
        std::optional<Lexicon> lexicon;
        // Stays 0 when loading fails, and is then unused, since wordListArrived keeps lexiconKey_
        // only with a lexicon.
        std::uint64_t key = 0;
        QString error;
        const auto dataDir = DataDir::locate(appDir);
        if (!dataDir) {
            error = QStringLiteral("Datenordner nicht gefunden.");
        } else {
            IndexLoad index = loadIndex(*dataDir, IndexOptions{defaultCacheFolder()});
            if (index.status != IndexStatus::Ok) {
                error = QStringLiteral("Die Buchstabendatei %1 ist nicht lesbar.")
                            .arg(pathText(index.failedFile));
            } else {
                lexicon = std::move(index.lexicon);
                key = index.contentKey;
            }
        }
        // Handed over in the window's thread; dropped if the window is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, lexicon = std::move(lexicon), key, error]() mutable {
                wordListArrived(std::move(lexicon), key, error);
            },
            Qt::QueuedConnection);
    });
}

// A missing data folder or an unreadable key counts as a change, so the next search starts a
// reload, whose failure is then shown.
bool FinderWindow::listChanged() const {
    // Read and hashed as find does, about 10 ms for the default list: an edit by the checker,
    // by legewort-cli or by hand counts at the next search.
    const auto dataDir = DataDir::locate(appDir_);
    const auto key = dataDir ? letterFilesKey(*dataDir) : std::nullopt;
    return !key || *key != lexiconKey_;
}

// Joining finishes the loader; sendPostedEvents then delivers its queued wordListArrived now
// instead of at the next turn of the event loop, so hasLexicon() already reflects the load.
bool FinderWindow::waitForWordList() {
    if (loader_.joinable()) {
        loader_.join();
    }
    QCoreApplication::sendPostedEvents(this);
    return session_.hasLexicon();
}

void FinderWindow::wordListArrived(std::optional<Lexicon> lexicon, std::uint64_t key,
                                   QString error) {
    loading_ = false;
    searchButton_->setEnabled(true);
    // On failure a waiting search is dropped so it cannot run after some later load, and
    // lexiconKey_ keeps its previous value.
    if (!lexicon) {
        searchWanted_ = false;
        showResult(error);
        emit wordListLoaded(false);
        return;
    }
    session_.setLexicon(std::move(*lexicon));
    lexiconKey_ = key;
    render();  // the rows were of the list before
    emit wordListLoaded(true);
    // A search asked for while loading runs now, with the rack and pattern as they stand at this
    // moment.
    if (searchWanted_) {
        searchWanted_ = false;
        search();
    }
}

// Checked in order: a list still loading (the search is remembered), a list changed on disk
// (reloaded, then searched), and only then the search. The rack is taken from the field again
// before the session parses it.
void FinderWindow::search() {
    if (loading_ || !session_.hasLexicon()) {
        searchWanted_ = true;
        showResult(QStringLiteral("Die Wortliste wird geladen …"));
        return;
    }
    if (listChanged()) {
        searchWanted_ = true;
        showResult(QStringLiteral("Die Wortliste hat sich geändert und wird neu geladen …"));
        startLoading();
        return;
    }
    session_.setRackText(rack_->text().toStdString());
    const SearchOutcome outcome =
        session_.search(pattern_->text().trimmed().toStdString(), rackWordsOnly_->isChecked());
    // Rendered before the message, so the list already shows the new plays when the count is
    // announced.
    render();
    if (!outcome.searched) {
        showResult(fromUtf8(outcome.error));
        return;
    }
    showResult(playsFoundText(outcome.found));
}

// With the selection model's signals blocked, reloading the rows does not run playSelected for
// each passing selection. The lay button and note are reset, and the selection is then shown once
// after the block ends.
void FinderWindow::showPlays() {
    {
        const QSignalBlocker blocker(plays_->selectionModel());
        model_->reload();
        layButton_->setEnabled(false);
        feedNote_->clear();
    }
    showSelectedPlay();
}

// The list allows one selected row, so the first selected row is the only one; with none, the
// chosen index is invalid.
void FinderWindow::playSelected() {
    const QModelIndexList rows = plays_->selectionModel()->selectedRows();
    const QModelIndex chosen = rows.isEmpty() ? QModelIndex() : rows.front();
    session_.select(model_->playAt(chosen));
    // Checked before selected(), so the exchange line always shows its text even though it names
    // no play.
    if (model_->isExchange(chosen)) {
        // A proposal to think about: nothing is laid, nothing goes to the checker.
        feedNote_->setText(fromUtf8(session_.exchangeText()) +
                           QStringLiteral(" – nichts zur Prüfung kopiert."));
    } else if (session_.selected() < 0) {
        feedNote_->clear();
    } else {
        // A play's feed line goes to the clipboard, and the note says what was copied.
        const FeedLine feed = session_.feedFor(session_.selected());
        QGuiApplication::clipboard()->setText(fromUtf8(feed.text));
        feedNote_->setText(feedNoteText(feed));
    }
    render();
}

void FinderWindow::layPlay() {
    // Reached from the button, the menu key and an activated row; with nothing selected it does
    // nothing and shows nothing.
    if (session_.selected() < 0) {
        return;
    }
    if (session_.laySelected()) {
        // The tiles drawn from the real bag are typed next.
        rack_->setFocus();
        rack_->end(false);
    }
    // An empty lastError() means the play was laid, and forward then shows "Zug gelegt." and keeps
    // the game.
    forward(session_.lastError(), QStringLiteral("Zug gelegt."));
}

// A refused action is shown and rendered but does not call gameChanged, so no write is scheduled
// for it.
void FinderWindow::forward(const std::string& error, const QString& done) {
    if (!error.empty()) {
        showResult(fromUtf8(error));
        render();
        return;
    }
    showResult(done);
    render();
    gameChanged();
}

void FinderWindow::render() {
    // Marked shown first: reloading selects a play, which renders again.
    if (listShown_ != session_.listVersion()) {
        listShown_ = session_.listVersion();
        if (model_->rowCount() > 0 || session_.lineCount() > 0) {
            showPlays();
        }
    }
    layButton_->setEnabled(session_.selected() >= 0);
    const game::TableGame& game = session_.game();
    const auto& names = game.names();
    // Reads as, for example, "A 120 : 95 B – am Zug: B", or ends with "Spiel zu Ende" once the
    // game is over.
    const QString scores =
        QStringLiteral("%1 %2 : %3 %4 – %5")
            .arg(fromUtf8(names[0]))
            .arg(game.score(0))
            .arg(game.score(1))
            .arg(fromUtf8(names[1]))
            .arg(game.over() ? QStringLiteral("Spiel zu Ende")
                             : QStringLiteral("am Zug: %1")
                                   .arg(fromUtf8(names[static_cast<std::size_t>(game.toMove())])));
    const QString shown = session_.viewedStep() >= 0
                              ? QStringLiteral(" (Stellung nach Zug %1)").arg(session_.viewedStep())
                              : QString();
    // A label given a new text is told to screen readers: only when it changed.
    if (scores_->text() != scores + shown) {
        scores_->setText(scores + shown);
        scores_->setAccessibleName(scores + shown);
    }
    {
        // With the signals blocked, setting the check state does not call setOpponentBegins. The
        // action is only enabled before the first move and shows who is to move, or who made the
        // first move.
        const QSignalBlocker blocker(opponentBegins_);
        opponentBegins_->setEnabled(game.moves().empty());
        opponentBegins_->setChecked(game.moves().empty() ? game.toMove() == 1
                                                         : game.moves().front().player == 1);
    }
    // The move list and the rack follow the game's moves; a key typed on the board or in the
    // rack changes neither.
    const Rendered now{game.moves().size(), game.position(), session_.viewedStep(), names};
    if (!rendered_ || !(*rendered_ == now)) {
        // A change of the viewed step alone does not rebuild the list; only the current item moves
        // below.
        const bool movesChanged = !rendered_ || rendered_->moves != now.moves ||
                                  rendered_->position != now.position ||
                                  rendered_->names != now.names;
        if (movesChanged) {
            renderMoves();
            // Set only when it differs, so the field's cursor is not reset needlessly.
            if (rack_->text() != fromUtf8(session_.rackText())) {
                rack_->setText(fromUtf8(session_.rackText()));
            }
        }
        // Item s-1 shows the move that led to step s: viewing step 3 makes item 2 current, and
        // step 0 (the empty board) makes none current.
        const int current = session_.viewedStep() >= 0 ? session_.viewedStep() : game.position();
        const QSignalBlocker blocker(moves_);
        if (current > 0) {
            moves_->setCurrentItem(moves_->topLevelItem(current - 1));
            moves_->scrollToItem(moves_->topLevelItem(current - 1));
        } else {
            moves_->setCurrentItem(nullptr);
        }
        rendered_ = now;
    }
    // The board and the unseen tiles are redrawn on every pass, since typing changes them without
    // changing the game's moves.
    board_->refresh();
    showUnseen();
}

void FinderWindow::renderMoves() {
    const game::TableGame& game = session_.game();
    const auto& names = game.names();
    const QSignalBlocker blocker(moves_);
    moves_->clear();
    for (int i = 0; i < static_cast<int>(game.moves().size()); ++i) {
        const game::TableMove& move = game.moves()[static_cast<std::size_t>(i)];
        // For a placement, moveText is split at its first space into the square and the word: "8H
        // WORT" gives "8H" and "WORT". Other kinds keep the whole text in the word column and
        // leave the square empty.
        const std::string text = game::moveText(move, game.boardAt(i));
        const std::size_t space = text.find(' ');
        const bool placed = move.kind == game::TableMove::Kind::Place;
        QString word = fromUtf8(placed ? text.substr(space + 1) : text);
        if (!move.unknown.empty()) {
            word += QStringLiteral(" (nicht in der Liste)");
        }
        auto* item = new QTreeWidgetItem({fromUtf8(names[static_cast<std::size_t>(move.player)]),
                                          placed ? fromUtf8(text.substr(0, space)) : QString(),
                                          word, QString::number(game.points(i)),
                                          QString::number(game.totalAfter(i))});
        // Moves at or beyond the position are undone: with 6 moves and position 4, items 4 and 5
        // are grey.
        if (i >= game.position()) {
            // Undone: still there for redo.
            for (int column = 0; column < 5; ++column) {
                item->setForeground(column, QBrush(Qt::gray));
            }
            item->setToolTip(2, QStringLiteral("zurückgenommen"));
        }
        moves_->addTopLevelItem(item);
    }
    moves_->setAccessibleDescription(
        QStringLiteral("%1 Züge, %2 gemacht").arg(game.moves().size()).arg(game.position()));
}

void FinderWindow::nameThePlayers() {
    // Asks for player 0, then player 1. Cancelling either dialog stops there, but a name already
    // given in the first dialog has been set.
    for (int player = 0; player < game::kPlayers; ++player) {
        bool ok = false;
        const QString name = QInputDialog::getText(
            this, QStringLiteral("Spieler benennen"),
            player == 0 ? QStringLiteral("Name des Spielers am Bildschirm:")
                        : QStringLiteral("Name des Gegners:"),
            QLineEdit::Normal, fromUtf8(session_.game().names()[static_cast<std::size_t>(player)]),
            &ok);
        if (!ok) {
            return;
        }
        // simplified() trims the name and folds inner runs of white space into single blanks.
        session_.setName(player, name.simplified().toStdString());
    }
    forward({}, QStringLiteral("Spieler benannt."));
}

void FinderWindow::setOpponentBegins(bool opponent) {
    // Nothing happens when the wanted player is already to move, which is also the case when
    // render() syncs the action, or once a move has been made.
    if (session_.game().toMove() == (opponent ? 1 : 0) || !session_.game().moves().empty()) {
        return;
    }
    session_.setFirst(opponent ? 1 : 0);
    forward({}, opponent ? QStringLiteral("Der Gegner beginnt.") : QStringLiteral("Ich beginne."));
}

void FinderWindow::confirmOpponentMove() {
    const FinderSession::TypedMove typed = session_.checkTyped();
    bool accept = false;
    // The question is asked only when the tiles form a play and some word is missing from the
    // list. When there is an error, confirmTyped(false) below returns it and forward shows it.
    if (typed.error.empty() && !typed.unknown.empty()) {
        QString words;
        for (const std::string& word : typed.unknown) {
            words += (words.isEmpty() ? QString() : QStringLiteral(", ")) + fromUtf8(word);
        }
        accept = QMessageBox::question(
                     this, QStringLiteral("Wertomatik"),
                     QStringLiteral("Nicht in der Liste: %1. Trotzdem werten (nicht angezweifelt)?")
                         .arg(words),
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
        // No is the default answer; declining leaves the typed tiles on the board unconfirmed.
        if (!accept) {
            showResult(QStringLiteral("Nicht in der Liste: %1.").arg(words));
            return;
        }
    }
    forward(session_.confirmTyped(accept), QStringLiteral("Zug gewertet."));
}

void FinderWindow::exchangeTiles() {
    bool ok = false;
    // Player 0 may name the tiles or give a count; player 1's tiles are unknown, so only a count
    // is asked for.
    const QString tiles = QInputDialog::getText(
        this, QStringLiteral("Tauschen"),
        session_.game().toMove() == 0 ? QStringLiteral("Getauschte Steine (oder ihre Zahl):")
                                      : QStringLiteral("Wie viele Steine tauscht %1?")
                                            .arg(fromUtf8(session_.game().names()[1])),
        QLineEdit::Normal, QString(), &ok);
    // Cancelling the dialog changes nothing.
    if (ok) {
        forward(session_.exchange(tiles.trimmed().toStdString()), QStringLiteral("Getauscht."));
    }
}

void FinderWindow::passMove() {
    forward(session_.pass(), QStringLiteral("Gepasst."));
}

void FinderWindow::endGame() {
    forward(session_.endGame(), QStringLiteral("Spiel beendet, Reststeine verrechnet."));
}

void FinderWindow::undo() {
    if (session_.undo()) {
        forward({}, QStringLiteral("Rückgängig gemacht."));
    }
}

void FinderWindow::redo() {
    if (session_.redo()) {
        forward({}, QStringLiteral("Wiederholt."));
    }
}

void FinderWindow::openGame() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Partie öffnen"), pathText(configFolder_),
                                     QStringLiteral("Partien (*.gcg);;Alle Dateien (*)"));
    if (!path.isEmpty()) {
        openGameFrom(path);
    }
}

bool FinderWindow::openGameFrom(const QString& path) {
    QString why;
    // A game file is read under the same size limit and checks as a board file.
    const auto bytes = readBoardFile(path, why);
    if (!bytes) {
        QMessageBox::warning(this, QStringLiteral("Wertomatik"),
                             QStringLiteral("Die Datei %1 %2.").arg(path, why));
        return false;
    }
    // Read aside first: a refused record leaves the open game as it was.
    const std::string record = session_.gameRecord(true);
    const bool hadMoves = !session_.game().moves().empty();
    if (const std::string error = session_.loadGameRecord(*bytes); !error.empty()) {
        showResult(QStringLiteral("Partie %1 nicht geöffnet: %2")
                       .arg(QFileInfo(path).fileName(), fromUtf8(error)));
        return false;
    }
    showBoardFileInTitle(path);
    forward({}, QStringLiteral("Partie geöffnet."));
    // Only a game that had moves is set aside; if setting it aside fails, nothing is said.
    if (hadMoves) {
        const KeptGame::Previous previous = kept_.keepPrevious(record);
        if (previous.file) {
            feedNote_->setText(
                QStringLiteral("Die vorige Partie liegt unter %1.").arg(pathText(*previous.file)));
        }
    }
    return true;
}

void FinderWindow::saveGameAs() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Partie speichern unter"),
                                     pathText(configFolder_), QStringLiteral("Partien (*.gcg)"));
    if (!path.isEmpty()) {
        saveGameTo(path);
    }
}

bool FinderWindow::saveGameTo(QString path) {
    // A name without an ending gets ".gcg"; a name with any ending, such as "partie.txt", is kept
    // as given.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".gcg");
    }
    // The record for others, without the typed racks, undone moves or unconfirmed tiles. errno
    // below still holds the failure of this write.
    if (!writeFileAtomically(path.toStdString(), session_.gameRecord(false))) {
        QMessageBox::warning(this, QStringLiteral("Wertomatik"),
                             QStringLiteral("Die Datei %1 konnte nicht gespeichert werden: %2.")
                                 .arg(path, fromUtf8(writeFailureText(errno))));
        return false;
    }
    feedNote_->setText(QStringLiteral("Partie gespeichert unter %1.").arg(path));
    showBoardFileInTitle(path);
    return true;
}

void FinderWindow::analyseGame(bool opponentToo) {
    // The analysis searches every move with the lexicon, so it waits until one is loaded.
    if (!session_.hasLexicon()) {
        showResult(QStringLiteral("Die Wortliste wird geladen …"));
        return;
    }
    const game::GameCost cost = game::analyseGame(session_.game(), session_.lexicon(),
                                                  game::trainedLeaves(), {true, opponentToo});
    auto* dialog = new QDialog(this);
    // Closing the dialog deletes it; the checkbox below closes it and opens a fresh one with the
    // other setting.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Partie auswerten"));
    auto* layout = new QVBoxLayout(dialog);
    auto* both = new QCheckBox(QStringLiteral("Auch die Züge des &Gegners"), dialog);
    both->setChecked(opponentToo);
    layout->addWidget(both);
    // Seven columns, one for each header label below.
    auto* table = new QTableWidget(static_cast<int>(cost.moves.size()), 7, dialog);
    table->setAccessibleName(QStringLiteral("Auswertung"));
    table->setHorizontalHeaderLabels({QStringLiteral("Zug"), QStringLiteral("Spieler"),
                                      QStringLiteral("Gespielt"), QStringLiteral("Bewertung"),
                                      QStringLiteral("Bester Zug"), QStringLiteral("Bewertung"),
                                      QStringLiteral("Verlust")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();  // the move's number is a column of its own
    // One decimal with a German comma: 12.5 becomes "12,5".
    const auto number = [](double value) {
        return QLocale(QLocale::German).toString(value, 'f', 1);
    };
    for (int row = 0; row < static_cast<int>(cost.moves.size()); ++row) {
        const game::MoveCost& move = cost.moves[static_cast<std::size_t>(row)];
        // cost.worst holds row indexes into cost.moves.
        const bool worst = std::find(cost.worst.begin(), cost.worst.end(), row) != cost.worst.end();
        // A skipped move shows the reason in the best-move column and leaves its three numbers
        // empty.
        const QStringList cells = {
            QString::number(move.move + 1),
            fromUtf8(session_.game().names()[static_cast<std::size_t>(move.player)]),
            fromUtf8(move.played),
            move.skipped.empty() ? number(move.equity) : QString(),
            move.skipped.empty() ? fromUtf8(move.best)
                                 : QStringLiteral("übersprungen: ") + fromUtf8(move.skipped),
            move.skipped.empty() ? number(move.bestEquity) : QString(),
            move.skipped.empty() ? number(move.loss) : QString()};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (worst) {
                // The moves that lost most stand out, in colour and for a screen reader.
                item->setBackground(QColor(255, 220, 200));
                item->setToolTip(QStringLiteral("verlor am meisten"));
            }
            table->setItem(row, column, item);
        }
    }
    table->resizeColumnsToContents();
    layout->addWidget(table, 1);
    QString sums;
    // The opponent's loss is summed only when their moves were evaluated: "A verlor 12,5, B verlor
    // 3,0".
    for (int player = 0; player < game::kPlayers; ++player) {
        if (player == 0 || opponentToo) {
            sums += (sums.isEmpty() ? QString() : QStringLiteral(", ")) +
                    QStringLiteral("%1 verlor %2")
                        .arg(fromUtf8(session_.game().names()[static_cast<std::size_t>(player)]),
                             number(cost.lost[static_cast<std::size_t>(player)]));
        }
    }
    auto* sum = new QLabel(QStringLiteral("Summe: ") + sums, dialog);
    sum->setAccessibleName(sum->text());
    table->setAccessibleDescription(sum->text());
    layout->addWidget(sum);
    connect(both, &QCheckBox::toggled, this, [this, dialog](bool checked) {
        dialog->close();
        analyseGame(checked);
    });
    // Points at the table of the latest dialog shown.
    analysis_ = table;
    dialog->resize(760, 480);
    dialog->show();
}

// The result is hidden before render(): the edit has cleared the plays, but the model still shows
// them. After render() reloads it, rowCount() would already be 0 and the old count would stay on
// screen.
void FinderWindow::boardChanged() {
    // An edit clears the plays, which were for the board before; their count goes with them.
    if (listShown_ != session_.listVersion() && model_->rowCount() > 0) {
        hideResult();
    }
    render();
    gameChanged();
}

void FinderWindow::rackChanged() {
    // The session gets the text first, so the check below sees whether the edit cleared the list.
    session_.setRackText(rack_->text().toStdString());
    if (listShown_ != session_.listVersion() && model_->rowCount() > 0) {
        hideResult();
    }
    render();
    gameChanged();
}

void FinderWindow::showUnseen() {
    const FinderSession::Unseen unseen = session_.unseen();
    const QString headline = QStringLiteral("Noch nicht gesehen: %1 Steine").arg(unseen.total);
    QStringList parts;
    // Fills the grid and a spoken text such as "A 5, B 2, …, ? 1", so a screen reader reads the
    // grid as one line.
    for (int tile = 0; tile <= kLetterCount; ++tile) {
        // Below zero only when a tile is typed wrong; the warning at the rack says which.
        const int count =
            std::max(0, tile < kLetterCount ? unseen.letters[static_cast<std::size_t>(tile)]
                                            : unseen.blanks);
        unseenCounts_[static_cast<std::size_t>(tile)]->setText(QString::number(count));
        parts << QStringLiteral("%1 %2")
                     .arg(tile < kLetterCount ? fromUtf8(utf8OfLetter(Letter(tile)))
                                              : QStringLiteral("?"))
                     .arg(count);
    }
    unseen_->setText(headline);
    unseen_->setAccessibleName(headline);
    unseenGrid_->setAccessibleName(parts.join(QStringLiteral(", ")));
    const std::string overdrawn = session_.overdrawn();
    const QString warning = overdrawn.empty()
                                ? QString()
                                : QStringLiteral(
                                      "Mehr Steine, als das Spiel hat: %1. Liegt ein Stein "
                                      "falsch auf dem Brett?")
                                      .arg(fromUtf8(overdrawn));
    rackWarning_->setText(warning);
    rackWarning_->setAccessibleName(warning);
    // The warning takes room only while some tile is overdrawn.
    rackWarning_->setVisible(!warning.isEmpty());
}

void FinderWindow::hideResult() {
    // Besides hiding the line, withdraws whatever VerdictSpeech announced for it.
    result_->present(false, std::nullopt);
    resultSpeech_->withdraw();
}

void FinderWindow::showResult(const QString& text) {
    result_->setText(text);
    result_->setVerdict(text, true);
    result_->present(true, text);
    // Told while the focus stays where it is, so as a notification.
    resultSpeech_->notify(text);
}

void FinderWindow::gameChanged() {
    // Marks the game as changed and restarts the timer; keep() writes on its timeout or at close.
    changedSinceKept_ = true;
    keepTimer_->start();
}

std::optional<std::string> FinderWindow::keep() {
    // Only what the player changed is written: a kept file that could not be read stays where
    // it was moved, and an unchanged game costs no write.
    if (!changedSinceKept_ || kept_.readOnly()) {
        return std::nullopt;
    }
    auto error = kept_.save({session_.board(), session_.rackText()}, session_.gameRecord(true));
    if (error) {
        feedNote_->setText(QStringLiteral("Das Spiel konnte nicht in %1 gespeichert werden: %2.")
                               .arg(pathText(configFolder_), fromUtf8(*error)));
        return error;
    }
    // Cleared only after a successful write, so a failed write is tried again at the next timeout
    // or at close.
    changedSinceKept_ = false;
    return std::nullopt;
}

int FinderWindow::tilesOnBoard() const {
    int tiles = 0;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            tiles += session_.board().at({row, column}).occupied ? 1 : 0;
        }
    }
    return tiles;
}

// Returns a sentence with a leading blank, to be appended after other text; empty when the game
// has no moves and so nothing is set aside.
QString FinderWindow::keepPreviousGame(const std::string& record) {
    if (session_.game().moves().empty()) {
        return {};
    }
    const KeptGame::Previous previous = kept_.keepPrevious(record);
    return previous.file
               ? QStringLiteral(" Die vorige Partie liegt unter %1.").arg(pathText(*previous.file))
               : QStringLiteral(" Die vorige Partie konnte nicht beiseitegelegt werden: %1.")
                     .arg(fromUtf8(previous.error));
}

void FinderWindow::newGame() {
    // The question is asked only when tiles lie on the board; an empty board starts over at once.
    if (const int tiles = tilesOnBoard(); tiles > 0) {
        const auto answer = QMessageBox::question(
            this, QStringLiteral("Neues Spiel"),
            QStringLiteral("Auf dem Brett liegen %1 Steine. Neues Spiel beginnen und das Brett "
                           "abräumen?")
                .arg(tiles),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            return;
        }
    }
    // The record is taken before the board is cleared, so the game set aside still holds its
    // tiles.
    const QString previous = keepPreviousGame(session_.gameRecord(true));
    session_.setBoard(Board());
    session_.setCursor({kCentre, kCentre});
    // The field and the session are both cleared, since render() rewrites the field only when the
    // game's moves change.
    rack_->clear();
    session_.setRackText({});
    render();
    hideResult();
    // trimmed() drops the leading blank keepPreviousGame adds for appending.
    feedNote_->setText(previous.trimmed());
    gameChanged();
}

void FinderWindow::openBoard() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Spielbrett öffnen"), pathText(configFolder_),
        QStringLiteral("Spielbretter (*.txt);;Alle Dateien (*)"));
    if (path.isEmpty()) {
        return;
    }
    QString why;
    const auto bytes = readBoardFile(path, why);
    if (!bytes) {
        QMessageBox::warning(this, QStringLiteral("Wertomatik"),
                             QStringLiteral("Die Datei %1 %2.").arg(path, why));
        return;
    }
    // As in openGameFrom, the full record is taken before the board file replaces anything, and it
    // is set aside only once the file was accepted.
    const std::string record = session_.gameRecord(true);
    const bool hadMoves = !session_.game().moves().empty();
    if (const auto error = session_.loadBoardFile(*bytes)) {
        QMessageBox::warning(this, QStringLiteral("Wertomatik"),
                             QStringLiteral("Spielbrett %1: %2").arg(path, fromUtf8(*error)));
        return;
    }
    showBoardFileInTitle(path);
    render();
    hideResult();
    if (hadMoves) {
        const KeptGame::Previous previous = kept_.keepPrevious(record);
        if (previous.file) {
            feedNote_->setText(
                QStringLiteral("Die vorige Partie liegt unter %1.").arg(pathText(*previous.file)));
        }
    }
    gameChanged();
}

void FinderWindow::saveBoardAs() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Spielbrett speichern unter"), pathText(configFolder_),
        QStringLiteral("Spielbretter (*.txt)"));
    if (!path.isEmpty()) {
        saveBoardTo(path);
    }
}

bool FinderWindow::saveBoardTo(QString path) {
    // A name without an ending gets the one the open dialog's filter shows.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".txt");
    }
    // The board in its file format; errno below still holds the failure of this write.
    if (!writeFileAtomically(path.toStdString(), session_.boardFileText())) {
        QMessageBox::warning(this, QStringLiteral("Wertomatik"),
                             QStringLiteral("Die Datei %1 konnte nicht gespeichert werden: %2.")
                                 .arg(path, fromUtf8(writeFailureText(errno))));
        return false;
    }
    feedNote_->setText(QStringLiteral("Spielbrett gespeichert unter %1.").arg(path));
    showBoardFileInTitle(path);
    return true;
}

void FinderWindow::showBoardFileInTitle(const QString& path) {
    // "name.txt – Wertomatik", with " (nur ansehen)" added while the game is open in another
    // window.
    setWindowTitle(QStringLiteral("%1 – Wertomatik%2")
                       .arg(QFileInfo(path).fileName(),
                            kept_.readOnly() ? QStringLiteral(" (nur ansehen)") : QString()));
}

void FinderWindow::closeEvent(QCloseEvent* event) {
    // Stopped so the timer cannot write again after the write below.
    keepTimer_->stop();
    keepPlace();
    // Pending changes are written now instead of waiting for the timer; keep() returns the error
    // when the write fails.
    if (const auto error = keep()) {
        const auto answer = QMessageBox::warning(
            this, QStringLiteral("Wertomatik"),
            QStringLiteral("Das Spiel konnte nicht gespeichert werden: %1. Trotzdem beenden?")
                .arg(fromUtf8(*error)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            // Declining keeps the window open, and the game stays marked changed, so the next
            // timeout or close tries the write again.
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace legewort::wertomatik
