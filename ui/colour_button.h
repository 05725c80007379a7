#pragma once

#include <QColor>
#include <QPushButton>

namespace legewort {

// A push button that draws its own face so that its background colour shows, whatever the style.
class ColourButton : public QPushButton {
    Q_OBJECT

public:
    ColourButton(const QString& caption, QWidget* parent);

    void setBackground(const QColor& colour);
    QColor background() const { return background_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_ = Qt::white;
};

}  // namespace legewort
