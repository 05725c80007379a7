/*
 * Maps each picture to an SVG resource and draws it with QSvgRenderer, either into a transparent
 * pixmap or, through an icon engine, at any size an icon is asked for. renderPicture serves both
 * the engine's pixmap and callers that need one fixed-size image.
 */
#include "pictures.h"

#include <QIconEngine>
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
    // Reached only for a value outside the enumerators.
    return {};
}

// Draws the picture at whatever size is asked for. Qt's own SVG icon engine would do the same,
// but it is a plugin that every start would have to find and load first.
class PictureIconEngine : public QIconEngine {
public:
    explicit PictureIconEngine(Picture picture) : picture_(picture) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        QSvgRenderer(resourceOf(picture_)).render(painter, QRectF(rect));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        // Pixmaps made for the icon use ratio 1, so the requested size is taken as device pixels.
        return renderPicture(picture_, size, 1.0);
    }

    QIconEngine* clone() const override { return new PictureIconEngine(picture_); }

private:
    Picture picture_;
};

}  // namespace

QPixmap renderPicture(Picture picture, QSize size, qreal devicePixelRatio) {
    // The backing store is in device pixels: a 32×32 picture at ratio 1.5 gets a 48×48 pixmap,
    // while the painter still draws into 32×32 logical units.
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
    return QIcon(new PictureIconEngine(picture));
}

}  // namespace legewort
