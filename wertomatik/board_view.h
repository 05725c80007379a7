#pragma once

#include <QWidget>

#include "wertomatik/finder_session.h"

namespace legewort::wertomatik {

// The board, drawn for its size: premium squares, tiles, the play selected (not yet laid), and
// the cursor with its typing direction. Keys: arrows move, a letter lays a tile and moves on,
// Shift+letter lays a blank as that letter, Space switches across/down, Backspace and Delete take
// a tile off. A click puts the cursor on a square; a click on the cursor's square switches the
// direction.
class BoardView : public QWidget {
    Q_OBJECT

public:
    BoardView(FinderSession& session, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

    // The session changed from outside (a search, a play laid, a board loaded).
    void refresh();

    // What the square shows, for screen readers: "H8, 2× Wort, leer".
    QString squareText(finder::Position position) const;

signals:
    // The board or the cursor changed by the player's hand.
    void boardEdited();
    // Enter on the board.
    void searchRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Geometry {
        double cell = 0;
        double left = 0;  // the board's top left, after the row numbers and column letters
        double top = 0;
    };
    Geometry geometry() const;
    void describeCursor();

    FinderSession& session_;
};

}  // namespace legewort::wertomatik
