#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "ui/check_window.h"
#include "ui/colour_button.h"
#include "ui/picture_box.h"
#include "ui/qt_bridge.h"
#include "ui/verdict_label.h"
#include "ui/verdict_speech.h"

namespace legewort {

namespace {

// Sets the text only when it changes: every setText tells screen readers of a change, and the
// window is redrawn on every timer tick.
bool setChangedText(QLineEdit* box, const QString& text) {
    if (box->text() == text) {
        return false;
    }
    box->setText(text);
    return true;
}

}  // namespace

// Carries over what changed since the state last shown: every widget touched costs time on every
// check, and a label given a new text is measured again.
void CheckWindow::render(const std::optional<QString>& spoken) {
    const CheckPanelState& s = panel_.state();
    const CheckPanelState* was = rendered_ ? &*rendered_ : nullptr;
    const auto changed = [was, &s](auto member) {
        return was == nullptr || !(was->*member == s.*member);
    };
    const QPalette& palette = QApplication::palette();
    if (changed(&CheckPanelState::title)) {
        setWindowTitle(plainWindowTitle(toQString(s.title)));
    }
    for (int i = 0; i < kEntryCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const Entry& entry = s.entries[index];
        if (was != nullptr && was->entries[index] == entry) {
            continue;
        }
        setChangedText(Text1_[i], toQString(entry.text));
        Text1_[i]->setVisible(entry.visible);
        entryColours_.apply(Text1_[i], toQColor(entry.colour, palette));
    }
    if (changed(&CheckPanelState::allowedSymbolVisible) ||
        changed(&CheckPanelState::notAllowedSymbolVisible) || changed(&CheckPanelState::verdict)) {
        Picture1_->setVisible(s.allowedSymbolVisible);
        Picture2_->setVisible(s.notAllowedSymbolVisible);
        // Both symbols share one place; the one of the latest verdict lies on top.
        if (PictureBox* latest = s.verdict.colour == Colour::Red ? Picture2_ : Picture1_;
            latest != topSymbol_) {
            latest->raise();
            topSymbol_ = latest;
        }
    }
    if (changed(&CheckPanelState::verdict)) {
        // In the button face colour the verdict stands on the window's background, unseen.
        const QString verdict = toQString(s.verdict.text);
        Label1_->setVerdict(verdict, s.verdict.colour != Colour::ButtonFace);
        if (was == nullptr || was->verdict.text != s.verdict.text) {
            verdictLine_->setText(verdict);
            fitVerdict();
        }
        verdictColours_.apply(Label1_, toQColor(s.verdict.colour, palette));
    }
    if (changed(&CheckPanelState::dataLine)) {
        dataLine_->setText(toQString(s.dataLine));
        dataLine_->apply();
    }
    if (changed(&CheckPanelState::dateText)) {
        setChangedText(datum_1_, toQString(s.dateText));
    }
    if (changed(&CheckPanelState::countText)) {
        setChangedText(AZW_1_, toQString(s.countText));
    }
    if (changed(&CheckPanelState::resetButton)) {
        neu_->setVisible(s.resetButton.visible);
        neu_->setBackground(toQColor(s.resetButton.background, palette));
    }
    if (changed(&CheckPanelState::viewSize)) {
        mnu_normal_->setChecked(s.viewSize == ViewSize::Normal);
        mnu_gross_->setChecked(s.viewSize == ViewSize::Enlarged);
    }
    if (changed(&CheckPanelState::wordCountMarks)) {
        for (int i = 0; i < kEntryCount; ++i) {
            mnu_wahl_[i]->setChecked(s.wordCountMarks[static_cast<std::size_t>(i)]);
        }
    }
    if (changed(&CheckPanelState::feedOn)) {
        mnu_calc_->setChecked(s.feedOn);
        followClipboard(s.feedOn);
    }
    if (changed(&CheckPanelState::mirrorText) && setChangedText(Text3_, toQString(s.mirrorText))) {
        Text3_->repaint();
    }
    if (s.timerEnabled != Timer1_->isActive()) {
        s.timerEnabled ? Timer1_->start() : Timer1_->stop();
    }

    QWidget* focusTarget = nullptr;
    if (const auto focus = panel_.takeFocusRequest()) {
        QWidget* target =
            focus->target == Focus::Target::Entry
                ? static_cast<QWidget*>(Text1_.at(static_cast<std::size_t>(focus->entry)))
                : neu_;
        // Focusing a hidden box fails and is ignored, as the logic expects.
        if (!target->isHidden()) {
            focusTarget = target;
        }
    }
    // The verdict before the focus moves, so that the widget taking the focus carries it; where it
    // cannot, last of all, as a notification that no focus change can cut off.
    const bool told = spoken && s.verdict.visible &&
                      verdictSpeech_->tellWithFocus(
                          *spoken, focusTarget != nullptr ? focusTarget : focusWidget());
    if (focusTarget != nullptr) {
        focusTarget->setFocus();
    }
    if (spoken || was == nullptr || was->verdict.visible != s.verdict.visible) {
        Label1_->present(s.verdict.visible, spoken);
    }
    if (!s.verdict.visible) {
        verdictSpeech_->withdraw();
    } else if (spoken && !told) {
        verdictSpeech_->notify(*spoken);
    }
    rendered_ = s;
}

}  // namespace legewort
