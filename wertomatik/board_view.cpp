/*
 * Draws a FinderSession's working board and turns keys and clicks into session edits. Every
 * drawing step takes its sizes from geometry, which fits the board and one cell of labels into the
 * widget's smaller side. A square shows the session's tile where one lies. Otherwise it shows a
 * tile of the selected play as a dashed proposal, and failing that its premium or the centre star.
 * Each handled key or click changes the session; refresh then updates the accessible description
 * and repaints, and boardEdited follows. Enter only asks for a search.
 */
#include "wertomatik/board_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace legewort::wertomatik {

using namespace legewort::finder;

namespace {

// The colours players know from the printed board.
QColor premiumColour(Premium premium) {
    // Premium::None, and any value not listed, falls through to the plain square colour after the
    // switch.
    switch (premium) {
        case Premium::TripleWord:
            return QColor(0xD7, 0x26, 0x2E);
        case Premium::DoubleWord:
            return QColor(0xF4, 0xAF, 0xC0);
        case Premium::TripleLetter:
            return QColor(0x1F, 0x5F, 0xB0);
        case Premium::DoubleLetter:
            return QColor(0xA6, 0xD8, 0xF2);
        case Premium::None:
            break;
    }
    return QColor(0xE8, 0xE4, 0xD6);
}

QString premiumShort(Premium premium) {
    switch (premium) {
        case Premium::TripleWord:
            return QStringLiteral("TW");
        case Premium::DoubleWord:
            return QStringLiteral("DW");
        case Premium::TripleLetter:
            return QStringLiteral("TB");
        case Premium::DoubleLetter:
            return QStringLiteral("DB");
        case Premium::None:
            break;
    }
    return {};
}

// Empty for None, which squareText takes as no premium part.
QString premiumSpoken(Premium premium) {
    switch (premium) {
        case Premium::TripleWord:
            return QStringLiteral("3× Wort");
        case Premium::DoubleWord:
            return QStringLiteral("2× Wort");
        case Premium::TripleLetter:
            return QStringLiteral("3× Buchstabe");
        case Premium::DoubleLetter:
            return QStringLiteral("2× Buchstabe");
        case Premium::None:
            break;
    }
    return {};
}

QString letterText(Letter letter) {
    return QString::fromUtf8(utf8OfLetter(letter));
}

// The letter of a typed character, in either case; empty for anything else.
std::optional<Letter> letterOfKey(const QString& text) {
    // Only a single UTF-16 unit counts. A key that produces several characters, or none, lays no
    // tile.
    if (text.size() != 1) {
        return std::nullopt;
    }
    const char16_t code = text.front().unicode();
    // Anything above 0xFF has no one-byte form, so it cannot be a letter here.
    if (code > 0xFF) {
        return std::nullopt;
    }
    // Latin-1 and Windows-1252 agree on A-Z, a-z and the umlauts.
    return letterOfCp1252AnyCase(static_cast<char>(code));
}

constexpr int kLabelCells = 1;  // room for the row numbers and column letters, in cells

}  // namespace

// Strong focus lets both Tab and a click bring the keys here. The description is set at once, so a
// screen reader finds the cursor square before any edit.
BoardView::BoardView(FinderSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Spielbrett"));
    describeCursor();
}

QSize BoardView::sizeHint() const {
    return {560, 560};
}

QSize BoardView::minimumSizeHint() const {
    return {320, 320};
}

void BoardView::refresh() {
    describeCursor();
    update();
}

BoardView::Geometry BoardView::geometry() const {
    // The cell is the smaller side divided by the board size plus one label cell plus a 0.2-cell
    // margin. With 15 squares, a side of 560 px gives 560 / 16.2 ≈ 34.6 px per cell, and the board
    // starts one cell from the left and top. The longer side's extra room stays empty.
    const double side = std::min(width(), height());
    Geometry g;
    g.cell = side / (kBoardSize + kLabelCells + 0.2);
    g.left = g.cell * kLabelCells;
    g.top = g.cell * kLabelCells;
    return g;
}

QString BoardView::squareText(Position position) const {
    // The parts are joined with commas in a fixed order: name, centre, premium, then content. An
    // occupied square gives its letter. An empty one gives the selected play's tile there as a
    // proposal, or else "leer". A blank adds "(Blanko)" in both cases.
    QString text = QString::fromStdString(squareName(position));
    const QString premium = premiumSpoken(premiumAt(position));
    if (position == Position{kCentre, kCentre}) {
        text += QStringLiteral(", Mitte");
    }
    if (!premium.isEmpty()) {
        text += QStringLiteral(", ") + premium;
    }
    const Square& square = session_.board().at(position);
    if (square.occupied) {
        text += QStringLiteral(", ") + letterText(square.letter);
        if (square.blank) {
            text += QStringLiteral(" (Blanko)");
        }
    } else if (const Play* play = session_.selectedPlay()) {
        const auto tile = std::find_if(play->tiles.begin(), play->tiles.end(),
                                       [&](const LaidTile& t) { return t.position == position; });
        if (tile != play->tiles.end()) {
            text += QStringLiteral(", vorgeschlagen ") + letterText(tile->letter);
            if (tile->blank) {
                text += QStringLiteral(" (Blanko)");
            }
        } else {
            text += QStringLiteral(", leer");
        }
    } else {
        text += QStringLiteral(", leer");
    }
    return text;
}

void BoardView::describeCursor() {
    // Setting the description only when it changes keeps Qt from sending a description change when
    // the cursor's text is the same, as after an edit elsewhere on the board.
    const QString direction = session_.direction() == Direction::Across
                                  ? QStringLiteral("Richtung waagerecht")
                                  : QStringLiteral("Richtung senkrecht");
    const QString description = squareText(session_.cursor()) + QStringLiteral(", ") + direction;
    if (accessibleDescription() != description) {
        setAccessibleDescription(description);
    }
}

void BoardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Geometry g = geometry();
    const QRectF boardRect(g.left, g.top, g.cell * kBoardSize, g.cell * kBoardSize);
    painter.fillRect(rect(), palette().window());

    QFont labelFont = font();
    // Font sizes scale with the cell but have a pixel floor, so labels stay legible on a small
    // widget: 0.4 of a 15 px cell would be 6, which is raised to 7.
    labelFont.setPixelSize(std::max(7, static_cast<int>(g.cell * 0.4)));
    painter.setFont(labelFont);
    painter.setPen(palette().windowText().color());
    for (int i = 0; i < kBoardSize; ++i) {
        const QRectF columnLabel(g.left + i * g.cell, 0, g.cell, g.top);
        // Letters run from A and numbers from 1, as squareName names squares. A row label ends 0.1
        // of a cell before the board.
        painter.drawText(columnLabel, Qt::AlignCenter, QString(QChar(u'A' + i)));
        const QRectF rowLabel(0, g.top + i * g.cell, g.left - g.cell * 0.1, g.cell);
        painter.drawText(rowLabel, Qt::AlignRight | Qt::AlignVCenter, QString::number(i + 1));
    }

    const Play* preview = session_.selectedPlay();
    QFont premiumFont = font();
    premiumFont.setPixelSize(std::max(6, static_cast<int>(g.cell * 0.3)));
    premiumFont.setBold(true);
    QFont tileFont = font();
    tileFont.setPixelSize(std::max(8, static_cast<int>(g.cell * 0.6)));
    tileFont.setBold(true);
    QFont pointsFont = font();
    pointsFont.setPixelSize(std::max(5, static_cast<int>(g.cell * 0.25)));

    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const Position position{row, column};
            const QRectF cell(g.left + column * g.cell, g.top + row * g.cell, g.cell, g.cell);
            const Premium premium = premiumAt(position);
            painter.fillRect(cell, premiumColour(premium));

            // A copy, so that a tile of the selected play can replace it for drawing without
            // touching the session's board.
            Square shown = session_.board().at(position);
            bool proposed = false;
            if (!shown.occupied && preview != nullptr) {
                for (const LaidTile& tile : preview->tiles) {
                    if (tile.position == position) {
                        shown = Square{true, tile.blank, tile.letter};
                        proposed = true;
                    }
                }
            }
            if (shown.occupied) {
                const QRectF tileRect =
                    cell.adjusted(g.cell * 0.06, g.cell * 0.06, -g.cell * 0.06, -g.cell * 0.06);
                // A proposed tile stands out and is dashed: it is not laid yet.
                painter.setPen(proposed
                                   ? QPen(QColor(0x1B, 0x5E, 0x20), g.cell * 0.08, Qt::DashLine)
                                   : QPen(QColor(0x8D, 0x6E, 0x3F), g.cell * 0.03));
                painter.setBrush(proposed ? QColor(0xC8, 0xF0, 0xB0) : QColor(0xF6, 0xE3, 0xB4));
                painter.drawRoundedRect(tileRect, g.cell * 0.1, g.cell * 0.1);
                painter.setFont(tileFont);
                painter.setPen(shown.blank ? QColor(0xB0, 0x30, 0x30) : QColor(0x20, 0x20, 0x20));
                painter.drawText(tileRect, Qt::AlignCenter, letterText(shown.letter));
                painter.setFont(pointsFont);
                painter.setPen(QColor(0x20, 0x20, 0x20));
                const int points = shown.blank ? 0 : letterPoints(shown.letter);
                painter.drawText(tileRect.adjusted(0, 0, -g.cell * 0.06, -g.cell * 0.02),
                                 Qt::AlignRight | Qt::AlignBottom, QString::number(points));
            } else if (position == Position{kCentre, kCentre}) {
                // The star of the centre square.
                QPainterPath star;
                const QPointF centre = cell.center();
                // Ten points alternate between 0.36 and 0.15 of a cell, one every π/5 (36°)
                // starting straight up, so the five outer points form the star. It is drawn only
                // while the centre is empty.
                for (int i = 0; i < 10; ++i) {
                    const double radius = (i % 2 == 0 ? 0.36 : 0.15) * g.cell;
                    const double angle = -M_PI / 2 + i * M_PI / 5;
                    const QPointF point(centre.x() + radius * std::cos(angle),
                                        centre.y() + radius * std::sin(angle));
                    i == 0 ? star.moveTo(point) : star.lineTo(point);
                }
                star.closeSubpath();
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(0x30, 0x30, 0x30));
                painter.drawPath(star);
            } else if (premium != Premium::None) {
                painter.setFont(premiumFont);
                // Light text goes on the two triple premiums, dark text on the doubles.
                painter.setPen(premium == Premium::TripleWord || premium == Premium::TripleLetter
                                   ? Qt::white
                                   : QColor(0x20, 0x20, 0x20));
                painter.drawText(cell, Qt::AlignCenter, premiumShort(premium));
            }
        }
    }

    // The grid is drawn over the cells after they are filled; kBoardSize + 1 lines each way close
    // the outer edge.
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i <= kBoardSize; ++i) {
        painter.drawLine(QPointF(g.left + i * g.cell, g.top),
                         QPointF(g.left + i * g.cell, boardRect.bottom()));
        painter.drawLine(QPointF(g.left, g.top + i * g.cell),
                         QPointF(boardRect.right(), g.top + i * g.cell));
    }

    // The cursor, with an arrow for the direction the next letter goes.
    const Position cursor = session_.cursor();
    const QRectF cell(g.left + cursor.column * g.cell, g.top + cursor.row * g.cell, g.cell, g.cell);
    // The cursor takes a second colour while the board lacks focus, so it stays visible while the
    // player types elsewhere.
    const QColor cursorColour = hasFocus() ? QColor(0xFF, 0x8F, 0x00) : QColor(0x90, 0x90, 0x90);
    painter.setPen(QPen(cursorColour, std::max(2.0, g.cell * 0.1)));
    painter.drawRect(cell.adjusted(1, 1, -1, -1));
    QPainterPath arrow;
    const double a = g.cell * 0.22;
    // The arrow's tip sits just inside the cell's right edge for across and its bottom edge for
    // down, pointing the way step moves the cursor after a letter.
    if (session_.direction() == Direction::Across) {
        const QPointF tip(cell.right() - g.cell * 0.04, cell.center().y());
        arrow.moveTo(tip);
        arrow.lineTo(tip + QPointF(-a, -a * 0.7));
        arrow.lineTo(tip + QPointF(-a, a * 0.7));
    } else {
        const QPointF tip(cell.center().x(), cell.bottom() - g.cell * 0.04);
        arrow.moveTo(tip);
        arrow.lineTo(tip + QPointF(-a * 0.7, -a));
        arrow.lineTo(tip + QPointF(a * 0.7, -a));
    }
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(cursorColour);
    painter.drawPath(arrow);
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            session_.moveCursor(0, -1);
            break;
        case Qt::Key_Right:
            session_.moveCursor(0, 1);
            break;
        case Qt::Key_Up:
            session_.moveCursor(-1, 0);
            break;
        case Qt::Key_Down:
            session_.moveCursor(1, 0);
            break;
        case Qt::Key_Space:
            session_.toggleDirection();
            break;
        case Qt::Key_Backspace:
            session_.backspace();
            break;
        case Qt::Key_Delete:
            session_.deleteAtCursor();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter changes nothing here, so it returns before refresh and boardEdited.
            emit searchRequested();
            return;
        default: {
            const auto letter = letterOfKey(event->text());
            // Shift and the keypad flag are allowed. A letter with Ctrl, Alt or another modifier
            // goes to QWidget, which ignores it, so the parent may take it as a shortcut.
            const Qt::KeyboardModifiers others =
                event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
            if (!letter || others != Qt::NoModifier) {
                QWidget::keyPressEvent(event);
                return;
            }
            session_.typeLetter(*letter, event->modifiers().testFlag(Qt::ShiftModifier));
            break;
        }
    }
    refresh();
    emit boardEdited();
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    // Focus is taken even when the click misses the board.
    setFocus(Qt::MouseFocusReason);
    const Geometry g = geometry();
    const QPointF point = event->position();
    // floor, not truncation, turns a click on the labels into -1, which Board::inside rejects. For
    // example, x = g.left + 2.5 cells and y = g.top + 0.3 cells give row 0, column 2.
    const Position position{static_cast<int>(std::floor((point.y() - g.top) / g.cell)),
                            static_cast<int>(std::floor((point.x() - g.left) / g.cell))};
    if (!Board::inside(position)) {
        return;
    }
    if (position == session_.cursor()) {
        session_.toggleDirection();
    } else {
        session_.setCursor(position);
    }
    refresh();
    emit boardEdited();
}

}  // namespace legewort::wertomatik
