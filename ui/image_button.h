#pragma once

#include <QPixmap>
#include <QPushButton>

namespace legewort {

// A push button that draws its own face: a flat face with the image in the middle, shifted two
// pixels right and down while it is pressed.
class ImageButton : public QPushButton {
    Q_OBJECT

public:
    ImageButton(QPixmap image, int pressedShift, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap image_;
    int pressedShift_;
};

}  // namespace legewort
