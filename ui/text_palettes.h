#pragma once

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace legewort {

// Sets one colour role of a widget's palette. The entries' text colours change on every check and
// on the first key after it, so a palette for each colour is made once. Each is whole, every
// role set from the application's palette: Qt takes such a palette as it is, where a palette of
// one role is first merged with the widget's own, at four times the cost of setting it.
class TextPalettes {
public:
    explicit TextPalettes(QPalette::ColorRole role) : role_(role) {}

    void apply(QWidget* widget, const QColor& colour) {
        if (widget->palette().color(role_) == colour) {
            return;
        }
        auto made = std::find_if(made_.begin(), made_.end(), [&](const QPalette& palette) {
            return palette.color(role_) == colour;
        });
        if (made == made_.end()) {
            QPalette palette = QApplication::palette(widget);
            palette.setColor(role_, colour);
            palette.setResolveMask(~QPalette::ResolveMask{0});
            made = made_.insert(made_.end(), palette);
        }
        widget->setPalette(*made);
    }

    // The application's palette has changed (a new desktop theme): the palettes made from the old
    // one are made again, and widget takes its colour on one of them.
    void renew(QWidget* widget, const QColor& colour) {
        made_.clear();
        widget->setPalette(QPalette());
        apply(widget, colour);
    }

private:
    QPalette::ColorRole role_;
    std::vector<QPalette> made_;
};

}  // namespace legewort
