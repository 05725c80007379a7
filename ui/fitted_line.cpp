#include "ui/fitted_line.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace legewort {

namespace {

constexpr double kSmallestPoints = 6.0;

int lineWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).size(Qt::TextSingleLine, text).width();
}

}  // namespace

FittedLine::FittedLine(QLabel* label) : label_(label), font_(label->font()), text_(label->text()) {}

void FittedLine::setText(const QString& text) {
    if (text != text_) {
        text_ = text;
        changed_ = true;
    }
}

void FittedLine::setLayoutSize(double points) {
    if (points != font_.pointSizeF()) {
        font_.setPointSizeF(points);
        changed_ = true;
    }
}

void FittedLine::setRoom(int pixels) {
    if (pixels != room_) {
        room_ = pixels;
        changed_ = true;
    }
}

void FittedLine::apply() {
    if (!changed_) {
        return;
    }
    changed_ = false;
    QFont font = font_;
    QString shown = text_;
    if (room_ > 0) {
        int width = lineWidth(font, text_);
        // The width grows about in step with the size: one guess, then half points down.
        while (width > room_ && font.pointSizeF() > kSmallestPoints) {
            const double guess = std::floor(font.pointSizeF() * room_ / width * 2.0) / 2.0;
            font.setPointSizeF(std::max(kSmallestPoints, std::min(guess, font.pointSizeF() - 0.5)));
            width = lineWidth(font, text_);
        }
        if (width > room_) {
            shown = QFontMetrics(font).elidedText(text_, Qt::ElideMiddle, room_);
        }
    }
    if (label_->font() != font) {
        label_->setFont(font);
    }
    if (label_->text() != shown) {
        label_->setText(shown);
    }
    label_->adjustSize();
}

}  // namespace legewort
