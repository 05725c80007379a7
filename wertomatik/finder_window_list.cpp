// The finder window's list of plays, its place on the screen and the menus that name its keys.

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QWindow>
#include <algorithm>

#include "wertomatik/board_view.h"
#include "wertomatik/finder_window.h"
#include "wertomatik/play_list_model.h"

namespace legewort::wertomatik {

using namespace legewort::finder;

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The size the window opens at the first time, before it fits the screen.
constexpr int kFirstWidth = 1000;
constexpr int kFirstHeight = 640;

ScreenRect screenRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

void FinderWindow::setUpPlayList() {
    // Folded lines open with the arrow, or with the Right key.
    plays_->setRootIsDecorated(true);
    plays_->setItemsExpandable(true);
    plays_->setTextElideMode(Qt::ElideRight);
    QHeaderView* header = plays_->header();
    header->setSectionsMovable(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Best equity first until the player clicks a header; each click on it turns the order.
    header->setSortIndicator(static_cast<int>(session_.sortColumn()),
                             session_.sortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    plays_->setSortingEnabled(true);
    // Widths from the font, not from the rows: a list of tens of thousands is never measured.
    // Narrow enough that "Alle Wörter" keeps room in a small window; a cut word ends in "…" and
    // shows whole as a tooltip, and every column can be widened by its edge.
    const QFontMetrics metrics(header->font());
    const int padding = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin) + 4;
    const int arrow = header->style()->pixelMetric(QStyle::PM_HeaderMarkSize) +
                      header->style()->pixelMetric(QStyle::PM_HeaderMargin);
    const auto labelWidth = [this, metrics, padding](int section) {
        return metrics.horizontalAdvance(
                   model_->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString()) +
               padding + (section == 0 ? plays_->indentation() : 0);
    };
    const auto fit = [&](PlayColumn column, const QString& widest) {
        const int section = static_cast<int>(column);
        plays_->setColumnWidth(
            section, std::max(labelWidth(section), metrics.horizontalAdvance(widest) + padding));
    };
    // "Alle Wörter" takes the rest of the width: room for a few words, which the list's minimum
    // width keeps. Where the window is too small even for that, it shrinks rather than scroll
    // sideways: a stretched last section never gets narrower than it was before it stretched.
    const int allWordsRoom = metrics.horizontalAdvance(QStringLiteral("HAUSE SO US")) + padding;
    const int narrowest = metrics.horizontalAdvance(QStringLiteral("WW"));
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(narrowest);
    plays_->setColumnWidth(static_cast<int>(PlayColumn::AllWords), narrowest);
    header->setStretchLastSection(true);
    // The first column also holds the fold's arrow.
    fit(PlayColumn::Score, QStringLiteral("100"));
    fit(PlayColumn::Equity, QStringLiteral("100,0"));
    fit(PlayColumn::Coordinate, QStringLiteral("15O"));
    fit(PlayColumn::Word, QStringLiteral("HAUSE"));
    fit(PlayColumn::Leave, QStringLiteral("ENRST?"));
    // The sorted column's title keeps room beside its arrow; the others stay narrow.
    const auto roomForArrow = [this, header, labelWidth, arrow](int section) {
        if (section >= 0 && section + 1 < header->count()) {
            plays_->setColumnWidth(
                section, std::max(plays_->columnWidth(section), labelWidth(section) + arrow));
        }
    };
    roomForArrow(header->sortIndicatorSection());
    // The side gives the board only what leaves the list its columns and a few words of "Alle
    // Wörter" (the board, which is square, shrinks first in a small window).
    int fixed = 0;
    for (int section = 0; section + 1 < header->count(); ++section) {
        fixed += plays_->columnWidth(section);
    }
    plays_->setMinimumWidth(fixed + allWordsRoom + plays_->verticalScrollBar()->sizeHint().width() +
                            2 * plays_->frameWidth());
    connect(header, &QHeaderView::sortIndicatorChanged, this,
            [roomForArrow](int section, Qt::SortOrder) { roomForArrow(section); });
    // The play looked at stays in view when the order changes.
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] {
        if (plays_->currentIndex().isValid()) {
            plays_->scrollTo(plays_->currentIndex());
        }
    });
}

void FinderWindow::showSelectedPlay() {
    const QModelIndex shown = model_->indexOfPlay(session_.selected());
    if (!shown.isValid()) {
        // The best line first in view, wherever the list stood before.
        plays_->scrollToTop();
        return;
    }
    plays_->setCurrentIndex(shown);  // selects it, shows it on the board and copies it
    plays_->scrollTo(shown);
}

QString FinderWindow::feedNoteText(const FeedLine& feed) {
    const std::string note = feedNote(feed);
    return note.empty() ? QStringLiteral("Zur Prüfung kopiert.")
                        : QStringLiteral("Zur Prüfung kopiert. Hinweis: ") + fromUtf8(note);
}

void FinderWindow::placeOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    std::optional<WindowPlace> place = kept_.place();
    if (place) {
        // The screen the window stood on, if it is still there.
        const QRect kept(place->rect.x, place->rect.y, place->rect.width, place->rect.height);
        if (QScreen* at = QGuiApplication::screenAt(kept.center())) {
            screen = at;
        }
    }
    if (screen == nullptr) {
        resize(kFirstWidth, kFirstHeight);
        return;
    }
    const ScreenRect area = screenRect(screen->availableGeometry());
    // The frame is not known before the window is shown; room for a title bar and borders.
    const int title = 2 * fontMetrics().height();
    const FrameMargins frame{4, title, 4, 4};
    const WindowPlace fitted = place ? fitToScreen(*place, area, frame)
                                     : centredPlace(kFirstWidth, kFirstHeight, area, frame);
    if (place) {
        // The inside where it was (the desktop draws the frame around it), where the desktop
        // lets a program place its windows; elsewhere it chooses.
        setGeometry(fitted.rect.x, fitted.rect.y, fitted.rect.width, fitted.rect.height);
    } else {
        resize(fitted.rect.width, fitted.rect.height);
    }
    if (fitted.maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void FinderWindow::keepPlace() {
    if (kept_.readOnly()) {
        return;
    }
    const QRect inside = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    if (!inside.isValid()) {
        return;
    }
    kept_.savePlace({screenRect(inside), isMaximized()});
}

void FinderWindow::addKeyMenus() {
    // Keys that work where the focus is: the menu names them (the text after the tab, which
    // binds nothing, so the board and the fields keep their keys), and a click does the same.
    // Alt+D, Z, T open the menus; Alt+B, M, S, L belong to the rack, the pattern and the buttons.
    QMenu* keys = menuBar()->addMenu(QStringLiteral("&Tasten"));
    const auto named = [keys](const QString& text, const QString& key) {
        return keys->addAction(text + QLatin1Char('\t') + key);
    };
    const auto told = [&](const QString& text, const QString& key) {
        named(text, key)->setEnabled(false);
    };
    keys->addSection(QStringLiteral("Fenster"));
    connect(keys->addAction(QStringLiteral("Zum Spielbrett"), QKeySequence(Qt::ALT | Qt::Key_1)),
            &QAction::triggered, this, [this] { board_->setFocus(); });
    connect(keys->addAction(QStringLiteral("Zur Zugliste"), QKeySequence(Qt::ALT | Qt::Key_2)),
            &QAction::triggered, this, [this] { plays_->setFocus(); });
    connect(named(QStringLiteral("Zum Bänkchen"), QStringLiteral("Alt+B")), &QAction::triggered,
            this, [this] { rack_->setFocus(); });
    connect(named(QStringLiteral("Zum Muster"), QStringLiteral("Alt+M")), &QAction::triggered, this,
            [this] { pattern_->setFocus(); });
    told(QStringLiteral("Suchen (im Bänkchen, im Muster, auf dem Brett)"),
         QStringLiteral("Eingabe"));
    keys->addSection(QStringLiteral("Spielbrett"));
    told(QStringLiteral("Stein legen"), QStringLiteral("Buchstabe, Ä, Ö, Ü"));
    told(QStringLiteral("Blanko legen"), QStringLiteral("Umschalt+Buchstabe"));
    connect(named(QStringLiteral("Richtung wechseln"), QStringLiteral("Leertaste")),
            &QAction::triggered, this, [this] {
                session_.toggleDirection();
                render();
            });
    told(QStringLiteral("Letzten Stein zurücknehmen"), QStringLiteral("Rücktaste"));
    told(QStringLiteral("Stein unter dem Cursor entfernen"), QStringLiteral("Entf"));
    told(QStringLiteral("Cursor bewegen"), QStringLiteral("Pfeiltasten"));
    keys->addSection(QStringLiteral("Zugliste"));
    told(QStringLiteral("Zug wählen (zur Prüfung kopiert)"), QStringLiteral("Pfeil auf/ab"));
    told(QStringLiteral("Zug legen"), QStringLiteral("Eingabe"));
    told(QStringLiteral("Blanko-Varianten aufklappen, zuklappen"),
         QStringLiteral("Pfeil rechts, Pfeil links"));
    told(QStringLiteral("Sortieren, Richtung umkehren"),
         QStringLiteral("Klick auf die Spaltenüberschrift"));
}

}  // namespace legewort::wertomatik
