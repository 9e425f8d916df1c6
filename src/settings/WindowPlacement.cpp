#include "settings/WindowPlacement.h"

#include <algorithm>

#include "settings/IniFile.h"
#include "settings/NumberText.h"
#include "settings/SettingsValues.h"

namespace {

const QString kFlags = QStringLiteral("Flags");
const QString kShowCmd = QStringLiteral("ShowCmd");
const QString kPixelsPerInch = QStringLiteral("PixelsPerInch");
const QString kMinMaxPos = QStringLiteral("MinMaxPos");
const QString kNormPos = QStringLiteral("NormPos");
const QString kNoMinMaxPosition = QStringLiteral("-1,-1,-1,-1");

QString WithScreenSize(const QString& key, QSize screen) {
    return QStringLiteral("%1(%2x%3)").arg(key).arg(screen.width()).arg(screen.height());
}

// The key with the screen size, else the plain one; empty when neither holds
// a value.
QString ReadPosition(const IniFile& file, const QString& section, const QString& key,
                     QSize screen) {
    const QString value = file.ReadString(section, WithScreenSize(key, screen), QString());
    return value.isEmpty() ? file.ReadString(section, key, QString()) : value;
}

int IntegerOf(const QString& text) {
    return WholeNumberFromText(text.toStdString()).value_or(0);
}

ShowState ShowStateOf(int showCmd) {
    switch (showCmd) {
        case 2:
        case 6:
        case 7:
            return ShowState::Minimized;
        case 3:
            return ShowState::Maximized;
        default:
            return ShowState::Normal;
    }
}

int ShowCmdOf(ShowState show) {
    switch (show) {
        case ShowState::Minimized:
            return 2;
        case ShowState::Maximized:
            return 3;
        case ShowState::Normal:
            break;
    }
    return 1;
}

}  // namespace

StoredPlacement ReadPlacement(const IniFile& file, const QString& section,
                              const WindowPlacement& now) {
    StoredPlacement stored;
    const QString minMax = ReadPosition(file, section, kMinMaxPos, now.screen);
    const QString norm = ReadPosition(file, section, kNormPos, now.screen);
    // An empty value holds no number: it counts as missing.
    const QString resolution = file.ReadString(section, kPixelsPerInch, QString());
    const int pixelsPerInch = resolution.isEmpty() ? now.pixelsPerInch : IntegerOf(resolution);
    if ((!minMax.isEmpty() || !norm.isEmpty()) && pixelsPerInch == now.pixelsPerInch) {
        const QRect& f = now.frame;
        const auto frame =
            ReadFourInts(norm, {f.left(), f.top(), f.left() + f.width(), f.top() + f.height()});
        stored.position = QPoint(BoundedPlace(frame[0]), BoundedPlace(frame[1]));
    }
    stored.show = ShowStateOf(IntegerOf(file.ReadString(section, kShowCmd, QStringLiteral("0"))));
    return stored;
}

QPoint ReachablePosition(const QRect& frame, int titleBarHeight, const QList<QRect>& screens,
                         const QRect& fallback) {
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), std::max(titleBarHeight, 1)));
    const auto shows = [&](const QRect& screen) { return screen.intersects(titleBar); };
    if (std::any_of(screens.begin(), screens.end(), shows)) return frame.topLeft();
    const auto within = [](int at, int size, int from, int room) {
        return std::max(from, std::min(at, from + room - size));
    };
    return {within(frame.left(), frame.width(), fallback.left(), fallback.width()),
            within(frame.top(), frame.height(), fallback.top(), fallback.height())};
}

void WritePlacement(IniFile& file, const QString& section, const WindowPlacement& now) {
    const QRect& f = now.frame;
    const QString norm =
        FourIntsText({f.left(), f.top(), f.left() + f.width(), f.top() + f.height()});
    file.WriteString(section, kFlags, QStringLiteral("0"));
    file.WriteString(section, kShowCmd, QString::number(ShowCmdOf(now.show)));
    file.WriteString(section, kPixelsPerInch, QString::number(now.pixelsPerInch));
    file.WriteString(section, WithScreenSize(kMinMaxPos, now.screen), kNoMinMaxPosition);
    file.WriteString(section, kMinMaxPos, kNoMinMaxPosition);
    file.WriteString(section, WithScreenSize(kNormPos, now.screen), norm);
    file.WriteString(section, kNormPos, norm);
}

int BoundedPlace(int value) {
    return std::clamp(value, -kMaxStoredPlace, kMaxStoredPlace);
}

std::optional<QRect> BoundsOnScreens(const QRect& bounds, const QList<QRect>& screens) {
    const QPoint centre = bounds.center();
    const auto on = std::find_if(screens.begin(), screens.end(),
                                 [&](const QRect& screen) { return screen.contains(centre); });
    if (on == screens.end()) return std::nullopt;
    if (bounds.width() <= on->width() && bounds.height() <= on->height()) return bounds;
    QRect cut(QPoint(), bounds.size().boundedTo(on->size()));
    cut.moveCenter(centre);
    cut.moveTo(std::clamp(cut.left(), on->left(), on->left() + on->width() - cut.width()),
               std::clamp(cut.top(), on->top(), on->top() + on->height() - cut.height()));
    return cut;
}
