/*
 * Presents the session's search result as a two-level Qt tree. Top rows are list lines, and a line
 * with more than one play shows its plays as child rows. Each index's internal id tells its level:
 * kLine for a line, or the parent line's row plus one for a variant, so parent() rebuilds the
 * parent from the id alone. lines_ caches the line count and is changed only inside the model
 * reset in reload(), so every bounds check compares against the count the views last saw. Texts
 * are fetched from the session per cell, and sort() lets the session reorder and then moves the
 * persistent indexes onto the rows their plays now occupy.
 */
#include "wertomatik/play_list_model.h"

#include <QFont>

namespace legewort::wertomatik {

namespace {

// Passes the length explicitly, so the whole std::string is converted, including any bytes after
// an embedded NUL.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A line's index carries 0, a variant's the row of its line plus one.
constexpr quintptr kLine = 0;

// These three columns sort descending on the first click; of them, data() right-aligns only score
// and equity.
bool numeric(PlayColumn column) {
    return column == PlayColumn::Score || column == PlayColumn::Equity ||
           column == PlayColumn::Leave;
}

}  // namespace

PlayListModel::PlayListModel(FinderSession& session, QObject* parent)
    : QAbstractItemModel(parent), session_(session) {}

void PlayListModel::reload() {
    beginResetModel();
    lines_ = session_.lineCount();
    endResetModel();
}

// A top-level index maps to its line's first play. A child index maps through its parent line
// (internal id minus one) to the play at its own row. An index of another model, or a row beyond
// lines_ or beyond the line's plays, gives -1.
int PlayListModel::playAt(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) {
        return -1;
    }
    if (index.internalId() == kLine) {
        if (index.row() >= lines_) {
            return -1;
        }
        const ListLine& line = session_.line(index.row());
        // The exchange line yields -1; otherwise the first play stands for the whole line, folded
        // or not.
        return line.isExchange() ? -1 : line.plays.front();
    }
    // For example, internal id 3 means the child hangs under line row 2.
    const int lineRow = static_cast<int>(index.internalId() - 1);
    if (lineRow >= lines_) {
        return -1;
    }
    const ListLine& line = session_.line(lineRow);
    return index.row() < static_cast<int>(line.plays.size())
               ? line.plays[static_cast<std::size_t>(index.row())]
               : -1;
}

// Only a top-level line can be the exchange; a variant's internal id is never kLine, so it answers
// false.
bool PlayListModel::isExchange(const QModelIndex& index) const {
    return index.isValid() && index.internalId() == kLine && index.row() < lines_ &&
           session_.line(index.row()).isExchange();
}

QModelIndex PlayListModel::indexOfPlay(int play) const {
    const int lineRow = session_.lineOfPlay(play);
    if (lineRow < 0 || lineRow >= lines_) {
        return {};
    }
    const ListLine& line = session_.line(lineRow);
    // Checked first, so a folded line's first play selects the line itself rather than its child
    // at row 0.
    if (line.plays.front() == play) {
        return index(lineRow, 0);
    }
    for (std::size_t i = 0; i < line.plays.size(); ++i) {
        if (line.plays[i] == play) {
            return index(static_cast<int>(i), 0, index(lineRow, 0));
        }
    }
    return {};
}

QModelIndex PlayListModel::exchangeIndex() const {
    const int row = session_.exchangeLine();
    return row >= 0 && row < lines_ ? index(row, 0) : QModelIndex();
}

// The parent must itself be a line, which keeps the tree two levels deep; the ids made here are
// what parent() and playAt() decode.
QModelIndex PlayListModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= kPlayColumnCount) {
        return {};
    }
    if (!parent.isValid()) {
        return row < lines_ ? createIndex(row, column, kLine) : QModelIndex();
    }
    if (parent.internalId() != kLine || parent.row() >= lines_ ||
        row >= static_cast<int>(session_.line(parent.row()).plays.size())) {
        return {};
    }
    return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex PlayListModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == kLine) {
        return {};
    }
    // The parent is always rebuilt in column 0, the only column under which rowCount() reports
    // children.
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kLine);
}

int PlayListModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return lines_;
    }
    if (parent.internalId() != kLine || parent.column() != 0 || parent.row() >= lines_) {
        return 0;
    }
    const std::size_t variants = session_.line(parent.row()).plays.size();
    // A fold appears only from two variants on: a line with 3 plays has 3 children, a line with 1
    // play has none.
    return variants > 1 ? static_cast<int>(variants) : 0;
}

int PlayListModel::columnCount(const QModelIndex&) const {
    return kPlayColumnCount;
}

// Alignment and font are answered for every cell. Text roles fetch the texts of just this line or
// play from the session, so rows a view never asks for cost nothing.
QVariant PlayListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.model() != this) {
        return {};
    }
    const auto column = static_cast<PlayColumn>(index.column());
    if (role == Qt::TextAlignmentRole) {
        // Leave counts as numeric for the sort order but holds tiles, so it stays left-aligned.
        return numeric(column) && column != PlayColumn::Leave
                   ? QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    }
    if (role == Qt::FontRole && isExchange(index)) {
        QFont italic;
        italic.setItalic(true);
        return italic;
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) {
        return {};
    }
    // Only the word and all-words columns give a tooltip; it repeats the cell's text.
    if (role == Qt::ToolTipRole && column != PlayColumn::Word && column != PlayColumn::AllWords) {
        return {};
    }
    LineTexts texts;
    if (index.internalId() == kLine) {
        if (index.row() >= lines_) {
            return {};
        }
        texts = session_.lineTexts(index.row());
    } else {
        // A variant takes the texts of its own play, so each child row shows that play rather than
        // the line's.
        texts = session_.playTexts(playAt(index));
    }
    return fromUtf8(texts.column(column));
}

QVariant PlayListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kPlayColumnCount) {
        return {};
    }
    const auto column = static_cast<PlayColumn>(section);
    if (role == Qt::InitialSortOrderRole) {
        // The best first on the first click of a number, A first of a word.
        return numeric(column) ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    if (role == Qt::ToolTipRole) {
        // Indexed by section, so both arrays must list the columns in PlayColumn order with
        // kPlayColumnCount entries; the range check above keeps section within them.
        static const char* const kTips[] = {
            "Punkte des Zugs",
            "Punkte und der Wert der Steine, die auf dem Bänkchen bleiben",
            "Feld des ersten Buchstabens: Zeile vor Spalte waagerecht, Spalte vor Zeile "
            "senkrecht",
            "Das Hauptwort; Blankos klein",
            "Die Steine, die auf dem Bänkchen bleiben; sortiert nach ihrem Wert",
            "Alle Wörter, die der Zug bildet"};
        return QString::fromUtf8(kTips[section]);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    static const char* const kTitles[] = {"Punkte", "Bewertung", "Feld",
                                          "Wort",   "Rest",      "Alle Wörter"};
    return QString::fromUtf8(kTitles[section]);
}

// Returns early when the session already sorts this way, sparing the views a layout change.
// Otherwise each persistent index is first recorded by what it stands for: the exchange, a play,
// and whether it is a variant. The session then reorders, and each index is rebuilt from that
// record, keeping its column. The exchange goes to its new line, a line goes to its play's new
// row, and a variant keeps its child row under the play's new line. An index that no longer
// resolves becomes invalid and drops out of the view's selection.
void PlayListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= kPlayColumnCount) {
        return;
    }
    const bool descending = order == Qt::DescendingOrder;
    const auto by = static_cast<PlayColumn>(column);
    if (by == session_.sortColumn() && descending == session_.sortDescending()) {
        return;
    }
    // Views must be told before the session reorders, while the old persistent indexes still mean
    // what they meant.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // What each persistent index (the view's current and selected lines) stands for.
    const QModelIndexList before = persistentIndexList();
    struct Held {
        bool exchange = false;
        int play = -1;
        bool variant = false;
    };
    std::vector<Held> held;
    held.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before) {
        held.push_back({isExchange(index), playAt(index), index.internalId() != kLine});
    }
    session_.sortBy(by, descending);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const Held& h = held[static_cast<std::size_t>(i)];
        const int column = before[i].column();
        QModelIndex moved;
        if (h.exchange) {
            moved = exchangeIndex();
        } else if (h.play >= 0) {
            const int lineRow = session_.lineOfPlay(h.play);
            const QModelIndex line = index(lineRow, 0);
            if (!h.variant) {
                moved = line;
            } else {
                // A variant row that is not among the new line's children becomes invalid instead
                // of pointing past them.
                moved = before[i].row() < rowCount(line) ? index(before[i].row(), 0, line)
                                                         : QModelIndex();
            }
        }
        after.push_back(moved.isValid() ? moved.siblingAtColumn(column) : QModelIndex());
    }
    // Comes before layoutChanged, so the views find the moved indexes when they lay out again.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace legewort::wertomatik
