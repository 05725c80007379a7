#include <QApplication>
#include <filesystem>

#include "ui/check_window.h"
#include "ui/german_dialogs.h"
#include "ui/platform_choice.h"
#include "wordlist/text_file.h"

int main(int argc, char* argv[]) {
    legewort::reportOversizeWritesAsErrors();
    // Qt keeps a reference to the argument count: the arguments live as long as the application.
    legewort::QtArguments arguments(argc, argv);
    QApplication app(arguments.argc(), arguments.argv());
    legewort::installGermanDialogTexts(app);
    QApplication::setApplicationName(QStringLiteral("Legewort-Check"));
    QApplication::setDesktopFileName(QStringLiteral("legewort-check"));
    // The word list and settings live beside the program, never in the current folder.
    const std::filesystem::path appDir = QCoreApplication::applicationDirPath().toStdString();
    legewort::CheckWindow window(appDir);
    QObject::connect(&window, &legewort::CheckWindow::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.load();
    window.show();
    return QApplication::exec();
}
