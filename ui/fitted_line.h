#pragma once

#include <QFont>
#include <QString>

class QLabel;

namespace legewort {

// One line of text in a label that has a given room to its right. The layout's font size holds
// while the text fits; a typeface wider than the one the layout was made for draws the line
// smaller, down to a floor, and a text too long even then is shortened in the middle.
class FittedLine {
public:
    explicit FittedLine(QLabel* label);

    void setText(const QString& text);
    void setLayoutSize(double points);
    void setRoom(int pixels);

    // Carries a change of text, size or room over to the label.
    void apply();

private:
    QLabel* label_;
    QFont font_;
    QString text_;
    int room_ = 0;  // none known yet: the line keeps the layout's size
    bool changed_ = true;
};

}  // namespace legewort
