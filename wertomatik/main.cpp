#include <QApplication>
#include <filesystem>

#include "ui/german_dialogs.h"
#include "ui/platform_choice.h"
#include "wertomatik/finder_window.h"
#include "wordlist/text_file.h"

int main(int argc, char* argv[]) {
    legewort::reportOversizeWritesAsErrors();
    // The same platform choice as the checker: on GNOME both then see the same clipboard.
    legewort::QtArguments arguments(argc, argv);
    QApplication app(arguments.argc(), arguments.argv());
    legewort::installGermanDialogTexts(app);
    QApplication::setApplicationName(QStringLiteral("Wertomatik"));
    QApplication::setDesktopFileName(QStringLiteral("wertomatik"));
    // The word list lives beside the program, as for the checker.
    const std::filesystem::path appDir = QCoreApplication::applicationDirPath().toStdString();
    legewort::wertomatik::FinderWindow window(
        appDir, legewort::wertomatik::FinderWindow::defaultConfigFolder());
    window.load();
    window.show();
    return QApplication::exec();
}
