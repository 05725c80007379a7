#include "picture_box.h"

#include <QMouseEvent>

#include "ui/twips.h"

namespace legewort {

PictureBox::PictureBox(Picture picture, int designPixels, const Twips& twips, QWidget* parent)
    : QLabel(parent) {
    const int side = twips.designPixels(designPixels);
    setPixmap(renderPicture(picture, QSize(side, side), devicePixelRatioF()));
    setFixedSize(side, side);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

}  // namespace legewort
