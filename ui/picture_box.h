#pragma once

#include <QLabel>

#include "ui/pictures.h"

namespace legewort {

class Twips;

// A picture that sizes itself to its image (given in design pixels) and reports clicks.
class PictureBox : public QLabel {
    Q_OBJECT

public:
    PictureBox(Picture picture, int designPixels, const Twips& twips, QWidget* parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace legewort
