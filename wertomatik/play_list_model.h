#pragma once

#include <QAbstractItemModel>

#include "wertomatik/finder_session.h"

namespace legewort::wertomatik {

// The lines of the session's last search as a table: score, equity, coordinate, main word, the
// tiles kept, all words. A line whose plays differ only in what a blank stands for folds them as
// its children. The texts are made for the lines a view asks for, never for the whole list.
// Sorting by a column keeps the current and selected lines (the view's persistent indexes) on
// their plays.
class PlayListModel : public QAbstractItemModel {
    Q_OBJECT

public:
    PlayListModel(FinderSession& session, QObject* parent);

    // The session's list was replaced.
    void reload();

    // The play an index stands for (a folded line: its first variant); -1 for the exchange or
    // none.
    int playAt(const QModelIndex& index) const;
    bool isExchange(const QModelIndex& index) const;
    // The index that shows the play: its line, or the variant under it when the play is not the
    // line's first.
    QModelIndex indexOfPlay(int play) const;
    QModelIndex exchangeIndex() const;

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    FinderSession& session_;
    int lines_ = 0;
};

}  // namespace legewort::wertomatik
