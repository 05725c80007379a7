#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <string>

#include "panel/colour.h"

namespace legewort {

// The checking logic speaks UTF-8; the widgets speak QString.
inline QString toQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string toUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A window title shown exactly as given: Qt would take "[*]" for the mark of unsaved changes.
inline QString plainWindowTitle(QString title) {
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

// The fixed colours as given; the desktop's own from the palette. A label drawn in the button
// face colour stands on the window's background and so is not seen.
inline QColor toQColor(Colour colour, const QPalette& palette) {
    if (const auto rgb = fixedRgb(colour)) {
        return QColor(rgb->red, rgb->green, rgb->blue);
    }
    return colour == Colour::WindowText ? palette.color(QPalette::Text)
                                        : palette.color(QPalette::Window);
}

}  // namespace legewort
