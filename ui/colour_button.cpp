#include "colour_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace legewort {

ColourButton::ColourButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void ColourButton::setBackground(const QColor& colour) {
    if (colour != background_) {
        background_ = colour;
        update();
    }
}

void ColourButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(background_.darker(160));
    painter.setBrush(isDown() ? background_.darker(115) : background_);
    painter.drawRoundedRect(face, 3, 3);

    // The colour is light, so the caption stays dark on any desktop theme.
    painter.setPen(QColor(20, 20, 20));
    painter.setFont(font());
    painter.drawText(rect().translated(isDown() ? QPoint(1, 1) : QPoint()), Qt::AlignCenter,
                     text());

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        option.backgroundColor = background_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

}  // namespace legewort
