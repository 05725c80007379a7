#include "wertomatik/play_list_model.h"

namespace legewort::wertomatik {

PlayListModel::PlayListModel(const FinderSession& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session) {}

void PlayListModel::reload() {
    beginResetModel();
    rows_ = static_cast<int>(session_.plays().size());
    endResetModel();
}

int PlayListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int PlayListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant PlayListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) {
        return {};
    }
    if (role == Qt::TextAlignmentRole && index.column() == 0) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    const PlayRow row = session_.row(index.row());
    switch (index.column()) {
        case 0:
            return row.play.score;
        case 1:
            return QString::fromStdString(row.coordinate);
        case 2:
            return QString::fromUtf8(row.mainWord.data(),
                                     static_cast<qsizetype>(row.mainWord.size()));
        default:
            return QString::fromUtf8(row.allWords.data(),
                                     static_cast<qsizetype>(row.allWords.size()));
    }
}

QVariant PlayListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    static const char* const kTitles[] = {"Punkte", "Feld", "Wort", "Alle Wörter"};
    return section >= 0 && section < 4 ? QString::fromUtf8(kTitles[section]) : QVariant();
}

}  // namespace legewort::wertomatik
