#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class IniFile;

// The window's placement under the keys of the Windows placement functions:
// Flags, ShowCmd, PixelsPerInch, MinMaxPos and NormPos, the two positions
// each also under a key with the screen size appended.
//
// X11 has no placement flags and no minimized or maximized positions: Flags
// is written 0 and never applied, and MinMaxPos is written "-1,-1,-1,-1",
// the value Windows reports for a window that never had one; on reading
// only its presence counts.

enum class ShowState { Normal, Minimized, Maximized };

struct WindowPlacement {
    ShowState show = ShowState::Normal;
    int pixelsPerInch = 96;
    QRect frame;  // the outer frame in the normal state, in screen pixels
    QSize screen;
};

// What the file asks for, read against the placement the window has now.
struct StoredPlacement {
    // The frame's new top-left, when a position was stored at the screen's
    // current resolution. A fixed border keeps its size, so only the left
    // and top of NormPos count.
    std::optional<QPoint> position;
    ShowState show = ShowState::Normal;
};

StoredPlacement ReadPlacement(const IniFile& file, const QString& section,
                              const WindowPlacement& now);
// Where a window whose frame a stored placement puts at `frame` goes: there,
// when its title bar (at least its top row of pixels) shows on one of the
// `screens`; otherwise, as when the screen it was on is gone, as near to
// there as it lies whole within `fallback`, its top-left corner first.
QPoint ReachablePosition(const QRect& frame, int titleBarHeight, const QList<QRect>& screens,
                         const QRect& fallback);

void WritePlacement(IniFile& file, const QString& section, const WindowPlacement& now);

// The farthest a stored place reaches from the screens' origin either way,
// and the largest size it keeps: Qt's own bound on a window's size
// (QWIDGETSIZE_MAX). Every number read for a place is brought within it
// before any sum, so that a position plus a size always fits in an int.
inline constexpr int kMaxStoredPlace = (1 << 24) - 1;
int BoundedPlace(int value);

// Where a window of its own whose stored place is `bounds` opens: none when
// their centre lies on none of the `screens`; otherwise there, but cut to
// the size of the screen the centre is on, and then whole on that screen,
// when it is larger.
std::optional<QRect> BoundsOnScreens(const QRect& bounds, const QList<QRect>& screens);
