#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>
#include <algorithm>

#include "ui/check_window.h"
#include "ui/colour_button.h"
#include "ui/image_button.h"
#include "ui/picture_box.h"
#include "ui/verdict_label.h"

namespace legewort {

namespace {

// The room a line of text leaves to the window's right edge and to a button beside it.
constexpr int kEdgeTwips = 120;

}  // namespace

QWidget* CheckWindow::controlWidget(Control control, int index) const {
    switch (control) {
        case Control::Verdict:
            return Label1_;
        case Control::DataLine:
            return Label2_;
        case Control::SourceLine:
            return Label3_;
        case Control::Headline:
            return Label4_;
        case Control::WordEntry:
            return Text1_.at(static_cast<std::size_t>(index));
        case Control::AllowedSymbol:
            return Picture1_;
        case Control::NotAllowedSymbol:
            return Picture2_;
        case Control::ResetButton:
            return neu_;
        case Control::CheckButton:
            return Command1_;
        case Control::Window:
            break;
    }
    return nullptr;
}

void CheckWindow::applyGeometry(const std::vector<GeometryStep>& steps) {
    for (const GeometryStep& step : steps) {
        if (step.control == Control::Window) {
            if (step.property == Property::Height) {
                outerSizeTwips_.setHeight(static_cast<int>(step.value));
            } else if (step.property == Property::Width) {
                outerSizeTwips_.setWidth(static_cast<int>(step.value));
                applyOuterSize();
            }
            continue;
        }
        QWidget* widget = controlWidget(step.control, step.index);
        const int pixels = twips_.pixels(step.value);
        switch (step.property) {
            case Property::Top:
                widget->move(widget->x(), pixels);
                break;
            case Property::Left:
                widget->move(pixels, widget->y());
                break;
            case Property::Width:
                widget->resize(pixels, widget->height());
                break;
            case Property::Height:
                widget->resize(widget->width(), pixels);
                break;
            case Property::FontSize:
                if (FittedLine* line = fittedLine(step.control)) {
                    line->setLayoutSize(step.value);
                } else {
                    QFont font = widget->font();
                    font.setPointSizeF(step.value);
                    widget->setFont(font);
                }
                break;
        }
    }
    fitLines();
}

FittedLine* CheckWindow::fittedLine(Control control) {
    switch (control) {
        case Control::Verdict:
            return &*verdictLine_;
        case Control::DataLine:
            return &*dataLine_;
        case Control::SourceLine:
            return &*sourceLine_;
        case Control::Headline:
            return &*headline_;
        default:
            return nullptr;
    }
}

// The layout's numbers were made for a narrower typeface than a desktop has: each line of text
// gets the room its place leaves, up to the window's edge or the button beside it.
void CheckWindow::fitLines() {
    const int edge = twips_.pixels(kEdgeTwips);
    const int right = clientWidth() - edge;
    headline_->setRoom(right - Label4_->x());
    dataLine_->setRoom(right - Label2_->x());
    sourceLine_->setRoom(std::min(right, neu_->x() - edge) - Label3_->x());
    for (FittedLine* line : {&*headline_, &*dataLine_, &*sourceLine_}) {
        line->apply();
    }
    fitVerdict();
}

// The verdict has the room up to the window's edge unless its ink reaches up beside the check
// button, as a line drawn smaller does in the rows just below the button: then it stops before it.
void CheckWindow::fitVerdict() {
    const int edge = twips_.pixels(kEdgeTwips);
    verdictLine_->setRoom(clientWidth() - edge - Label1_->x());
    verdictLine_->apply();
    const QFontMetrics metrics(Label1_->font());
    const int inkTop =
        Label1_->y() + metrics.ascent() + metrics.tightBoundingRect(Label1_->text()).top();
    const QRect button = Command1_->geometry();
    if (inkTop <= button.bottom() && Label1_->geometry().right() >= button.left()) {
        verdictLine_->setRoom(button.left() - edge - Label1_->x());
        verdictLine_->apply();
    }
}

int CheckWindow::clientWidth() const {
    if (outerSizeTwips_.isEmpty()) {
        return width();
    }
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return twips_.pixels(outerSizeTwips_.width()) - frame.left() - frame.right();
}

// The layout gives the outer size, frame and title bar included; the window manager's frame
// is taken off once it is known.
void CheckWindow::applyOuterSize() {
    if (outerSizeTwips_.isEmpty()) {
        return;
    }
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize outer = twips_.size(outerSizeTwips_.width(), outerSizeTwips_.height());
    resize(outer.shrunkBy(frame));
    fitLines();
}

void CheckWindow::setTabPosition(int entry, int position) {
    // Entries lead the tab order in their own order; position n follows position n - 1.
    if (position > 0) {
        setTabOrder(Text1_.at(static_cast<std::size_t>(position - 1)),
                    Text1_.at(static_cast<std::size_t>(entry)));
    }
}

}  // namespace legewort
