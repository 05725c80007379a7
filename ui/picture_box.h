#pragma once

#include <QLabel>

#include "ui/pictures.h"

namespace legewort {

class Twips;

// A picture that sizes itself to its image (given in design pixels) and reports clicks. The image
// is drawn when the box first shows, so hidden pictures cost nothing at start-up.
class PictureBox : public QLabel {
    Q_OBJECT

public:
    PictureBox(Picture picture, int designPixels, const Twips& twips, QWidget* parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Picture picture_;
};

}  // namespace legewort
