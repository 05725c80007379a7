/*
 * Fixes the label to a square side scaled from design pixels, renders its picture on first show at
 * the widget's device pixel ratio, and emits clicked on a left-button release.
 */
#include "picture_box.h"

#include <QMouseEvent>

#include "ui/twips.h"

namespace legewort {

PictureBox::PictureBox(Picture picture, int designPixels, const Twips& twips, QWidget* parent)
    : QLabel(parent), picture_(picture) {
    const int side = twips.designPixels(designPixels);
    setFixedSize(side, side);
}

void PictureBox::showEvent(QShowEvent* event) {
    if (pixmap().isNull()) {
        setPixmap(renderPicture(picture_, size(), devicePixelRatioF()));
    }
    QLabel::showEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the box means the press was dragged away, so it is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

}  // namespace legewort
