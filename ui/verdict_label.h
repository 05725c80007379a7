#pragma once

#include <QLabel>
#include <optional>

namespace legewort {

// The verdict line `Label1`. Screen readers learn of it only while it can be seen: until a check
// run colours it, it is drawn in the background colour and tells them nothing. A plain label, it
// is quiet when it shows or changes; the verdict of a check run is told to screen readers by
// VerdictSpeech.
class VerdictLabel : public QLabel {
    Q_OBJECT

public:
    explicit VerdictLabel(QWidget* parent);

    // The verdict in full; seen is false while it stands in the background colour. The line
    // shows it as it fits (the window sets the label's text).
    void setVerdict(const QString& text, bool seen);
    // Shows or hides the line. With spoken, the verdict of the check run just made in the words a
    // screen reader is to say, which becomes the line's name.
    void present(bool visible, const std::optional<QString>& spoken);

    bool isSeen() const { return seen_; }
    // What screen readers get as the line's name: empty while it is unseen.
    QString spokenText() const;

private:
    bool seen_ = false;
    QString verdict_;
    QString spoken_;
    QString spokenFor_;  // the shown text that spoken_ was given for
};

}  // namespace legewort
