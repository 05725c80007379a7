#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace legewort {

enum class Picture {
    TrafficLightAll,    // the program's icon
    TrafficLightGreen,  // allowed
    TrafficLightRed,    // not allowed
    Dictionary,         // the check button's cover
    QuestionMark,       // the add and delete dialogs
    Magician,           // the info dialog
};

// The picture drawn at size (logical pixels), sharp at the given device pixel ratio.
QPixmap renderPicture(Picture picture, QSize size, qreal devicePixelRatio);

// The picture as a window icon, sharp at any size a desktop asks for.
QIcon pictureIcon(Picture picture);

}  // namespace legewort
