#pragma once

#include <QKeyCombination>
#include <QRect>
#include <QStyle>
#include <span>

// The main window as a table: one row per control, in creation order (a row
// lies above the rows before it). Positions are relative to the parent and
// given at 96 dpi.
enum class ControlKind {
    GroupBox,   // framed group with a title
    Panel,      // raised plain rectangle
    FlatPanel,  // plain rectangle without a bevel
    Label,
    BoldLabel,
    CentredBoldLabel,
    Edit,
    SpinEdit,
    CheckBox,
    PictureButton,  // push button with a small picture left of its caption
    PushButton,
    SpeedButton,  // square picture-only button, never focused
    ListBox,
    RadioGroup,  // items in the text, one per line
    PaintBox,
    FileNameEdit,
    StatusBar,  // its panels from MainWindowStatusPanels()
};

// The picture of a button, from the desktop's icon theme or else from the
// style's own icons.
struct ButtonPicture {
    const char* control;
    const char* themeName;
    QStyle::StandardPixmap fallback;
    int size = 16;
};

struct SpinRange {
    int minimum = 0;
    int maximum = 0;
    int step = 1;
};

struct ControlRow {
    const char* name;
    ControlKind kind;
    const char* parent;  // nullptr: the window itself
    QRect rect;
    const char* text = "";
    const char* toolTip = "";
    int tab = -1;   // place in the parent's tab order; -1: not in it
    int value = 0;  // check boxes: 1 = checked; spin fields: the value
    SpinRange range = {};
};

enum class Bevel { Raised, Sunken };

// A panel of the status bar, from the left, with its text at start; only the
// last one changes, to show how the current address is reached, or that the
// Port text is no address.
struct StatusPanel {
    const char* text;
    int width;  // 0: to the bar's right edge
    Bevel bevel;
};

// The key that clicks a button from wherever the focus stands in the window.
struct ButtonShortcut {
    const char* control;
    QKeyCombination key;
    // Held down, the key clicks again and again; a play would nest a loop
    // in the one before at each repeat.
    bool repeats = false;
};

// The context that the texts of these tables are translated in: the main
// window's, as its other texts (texts/Texts.h).
inline constexpr char kLayoutContext[] = "TForm1";

std::span<const ControlRow> MainWindowLayout();
std::span<const ButtonPicture> MainWindowPictures();
std::span<const StatusPanel> MainWindowStatusPanels();
std::span<const ButtonShortcut> MainWindowShortcuts();
