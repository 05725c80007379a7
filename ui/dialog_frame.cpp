#include "dialog_frame.h"

#include <QDialog>
#include <QMenuBar>
#include <QVBoxLayout>

namespace legewort {

QWidget* frameDialog(QDialog& dialog, QSize clientSize, const QString& menuCaption,
                     const char* menuName) {
    auto* menuBar = new QMenuBar(&dialog);
    QAction* item = menuBar->addAction(menuCaption);
    item->setObjectName(menuName);
    QObject::connect(item, &QAction::triggered, &dialog, &QDialog::hide);

    auto* client = new QWidget(&dialog);
    client->setFixedSize(clientSize);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(client);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return client;
}

}  // namespace legewort
