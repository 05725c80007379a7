#pragma once

#include <string>
#include <vector>

namespace legewort {

// The main window's widgets that the layout places, by what they are for.
enum class Control {
    Window,            // the form `check` itself
    Verdict,           // Label1
    DataLine,          // Label2: the word list's date and size
    SourceLine,        // Label3: the program and its source
    Headline,          // Label4
    WordEntry,         // Text1(0) to Text1(4)
    AllowedSymbol,     // Picture1
    NotAllowedSymbol,  // Picture2
    ResetButton,       // neu
    CheckButton,       // Command1
};

enum class Property { Top, Left, Width, Height, FontSize };

// One value for one widget: positions and sizes in twips, font sizes in points. The form's
// height and width are its outer size, frame, title and menu bar included.
struct GeometryStep {
    Control control;
    int index = 0;  // the entry, for Control::WordEntry
    Property property;
    double value;

    bool operator==(const GeometryStep&) const = default;
};

enum class WindowId { check, add, del, info };

// What the checking logic asks of the window, carried out at once. Tests replace it with a
// plain fake.
class WindowRequests {
public:
    virtual ~WindowRequests() = default;

    // Applies the steps to the widgets in the order given.
    virtual void applyGeometry(const std::vector<GeometryStep>& steps) = 0;
    virtual void setTabPosition(int entry, int position) = 0;
    // Centres the window on the screen by its outer size, creating a dialog hidden first if it
    // does not exist yet.
    virtual void centreWindow(WindowId window) = 0;
    // Shows a dialog without blocking the main window.
    virtual void showDialog(WindowId dialog) = 0;
    // Ends the program at once: every window closes, no further event is handled.
    virtual void endProgram() = 0;
    // The clipboard's latest text as UTF-8; empty if it holds none, or none that can be read now.
    // Never an earlier text than the window has already handed over.
    virtual std::string clipboardText() = 0;
};

}  // namespace legewort
