#pragma once

#include <QSize>
#include <QString>

class QDialog;
class QWidget;

namespace legewort {

// Gives a dialog the design's frame: a menu bar whose one item (caption, objectName) hides the
// dialog, above a client area of fixed size. Returns the client area, where the widgets go.
QWidget* frameDialog(QDialog& dialog, QSize clientSize, const QString& menuCaption,
                     const char* menuName);

}  // namespace legewort
