/*
 * Takes a screen's logical DPI, falling back to the primary screen, then to 96.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace legewort {

Twips Twips::forScreen(const QScreen* screen) {
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return Twips(screen != nullptr ? screen->logicalDotsPerInch() : 96.0);
}

}  // namespace legewort
