#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;

namespace legewort {

// Converts the design's twips (1440 to the inch) and design pixels (at 96 dots per inch) to the
// toolkit's logical pixels through the screen's logical DPI, so the layout keeps its proportions
// on any screen.
class Twips {
public:
    explicit Twips(double dotsPerInch = 96.0) : dotsPerInch_(dotsPerInch) {}
    static Twips forScreen(const QScreen* screen);

    int pixels(double twips) const { return qRound(twips * dotsPerInch_ / 1440.0); }
    int designPixels(int pixelsAt96) const { return qRound(pixelsAt96 * dotsPerInch_ / 96.0); }
    QPoint point(double left, double top) const { return {pixels(left), pixels(top)}; }
    QSize size(double width, double height) const { return {pixels(width), pixels(height)}; }
    QRect rect(double left, double top, double width, double height) const {
        return {point(left, top), size(width, height)};
    }

private:
    double dotsPerInch_;
};

}  // namespace legewort
