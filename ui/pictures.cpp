#include "pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace legewort {

namespace {

QString resourceOf(Picture picture) {
    switch (picture) {
        case Picture::TrafficLightAll:
            return QStringLiteral(":/pictures/traffic_light_all.svg");
        case Picture::TrafficLightGreen:
            return QStringLiteral(":/pictures/traffic_light_green.svg");
        case Picture::TrafficLightRed:
            return QStringLiteral(":/pictures/traffic_light_red.svg");
        case Picture::Dictionary:
            return QStringLiteral(":/pictures/dictionary.svg");
        case Picture::QuestionMark:
            return QStringLiteral(":/pictures/question_mark.svg");
        case Picture::Magician:
            return QStringLiteral(":/pictures/magician.svg");
    }
    return {};
}

}  // namespace

QPixmap renderPicture(Picture picture, QSize size, qreal devicePixelRatio) {
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resourceOf(picture));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QIcon pictureIcon(Picture picture) {
    // Qt's SVG icon engine draws each size when it is first asked for.
    return QIcon(resourceOf(picture));
}

}  // namespace legewort
