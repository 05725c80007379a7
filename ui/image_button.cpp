#include "image_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace legewort {

ImageButton::ImageButton(QPixmap image, int pressedShift, QWidget* parent)
    : QPushButton(parent), image_(std::move(image)), pressedShift_(pressedShift) {}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor base = palette().color(QPalette::Button);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(isDown() ? base.darker(112) : base);
    painter.drawRoundedRect(face, 4, 4);

    const QSizeF imageSize = image_.deviceIndependentSize();
    QPointF topLeft((width() - imageSize.width()) / 2.0, (height() - imageSize.height()) / 2.0);
    if (isDown()) {
        topLeft += QPointF(pressedShift_, pressedShift_);
    }
    painter.drawPixmap(topLeft, image_);

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

}  // namespace legewort
