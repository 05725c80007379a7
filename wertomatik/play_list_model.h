#pragma once

#include <QAbstractTableModel>

#include "wertomatik/finder_session.h"

namespace legewort::wertomatik {

// The plays of the session's last search as a table: score, coordinate, main word, all words.
// The texts are made for the lines a view asks for, never for the whole list.
class PlayListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    PlayListModel(const FinderSession& session, QObject* parent);

    // The session's list was replaced.
    void reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const FinderSession& session_;
    int rows_ = 0;
};

}  // namespace legewort::wertomatik
