#pragma once

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace legewort {

// Sets one colour role of a widget's palette. The entries' text colours change on every check and
// on the first key after it; a palette for each colour is made once, since making one anew costs
// more than setting it.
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
            QPalette palette;
            palette.setColor(role_, colour);
            made = made_.insert(made_.end(), palette);
        }
        widget->setPalette(*made);
    }

private:
    QPalette::ColorRole role_;
    std::vector<QPalette> made_;
};

}  // namespace legewort
