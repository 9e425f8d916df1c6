#include "app/settings/FormStorage.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <utility>

#include "app/settings/Screens.h"
#include "settings/IniFile.h"
#include "settings/SettingsValues.h"

namespace {

const QString kVisible = QStringLiteral("Visible");
const QString kCount = QStringLiteral("Count");

QString ListSection(const StoredProp& prop) {
    return prop.section + u'.' + prop.key;
}

QString ItemKey(int index) {
    return QStringLiteral("Item%1").arg(index);
}

QString CountText(const QStringList& names) {
    return QString::number(names.size());
}

}  // namespace

TFormStorage::TFormStorage(QWidget& form, QString fileName)
    : form_(form), fileName_(std::move(fileName)) {}

TFormStorage::~TFormStorage() = default;

// Read at the start, when the window shows and before each save: a file left
// alone is reported once, and again only when the reason changes.
IniFile TFormStorage::ReadFile() {
    return IniFile(fileName_, [this](const QString& line) {
        if (std::exchange(reported_, line) != line) IniFile::ReportOnStandardError(line);
    });
}

void TFormStorage::RestoreSettings() {
    known_ = std::make_unique<IniFile>(ReadFile());
    const IniFile& file = *known_;
    ApplyPlacement(ReadPlacement(file, Section(), Placement()));
    for (const StoredProp& prop : StoredProps) {
        try {
            Restore(file, prop);
        } catch (...) {
            // Dropped on purpose: a stored value never stops the window.
        }
    }
    for (const OwnSection& section : OwnSections) section.restore(file);
}

void TFormStorage::SaveSettings(bool visible) {
    if (!known_) return;
    auto written = std::make_unique<IniFile>(*known_);
    WritePlacement(*written, Section(), Placement());
    written->WriteString(Section(), kVisible, visible ? QStringLiteral("1") : QStringLiteral("0"));
    for (const StoredProp& prop : StoredProps) Save(*written, prop);
    for (const OwnSection& section : OwnSections) section.save(*written);
    IniFile file = ReadFile();
    file.TakeChanges(*known_, *written, ListSections());
    file.Save();
    known_ = std::move(written);
    saved_ = true;
}

QString TFormStorage::Section() const {
    return QString::fromLatin1(form_.metaObject()->className());
}

// Screen pixels per inch as Windows counts them: Qt's logical resolution
// stays at 96 when it scales a window for a high-resolution screen, so the
// scale factor has to be put back in.
WindowPlacement TFormStorage::Placement() const {
    const QScreen* screen = form_.screen();
    WindowPlacement now;
    now.show = form_.isMinimized()   ? ShowState::Minimized
               : form_.isMaximized() ? ShowState::Maximized
                                     : ShowState::Normal;
    now.pixelsPerInch = qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio());
    // pos() rather than the frame's corner: until the window system has
    // placed a window that was moved before it showed, only pos() knows
    // where its frame goes.
    now.frame = QRect(form_.pos(), form_.frameGeometry().size());
    now.screen = screen->size();
    return now;
}

// Minimized is the one state that applies: the window's frame is fixed, so
// it has nothing to maximize to, and normal is the state it is in. A window
// not yet shown keeps the state and opens minimized.
void TFormStorage::ApplyPlacement(const StoredPlacement& stored) {
    if (stored.position) form_.move(Reachable(*stored.position));
    if (stored.show != ShowState::Minimized) return;
    if (form_.isVisible())
        form_.showMinimized();
    else
        form_.setWindowState(form_.windowState() | Qt::WindowMinimized);
}

QPoint TFormStorage::Reachable(QPoint position) const {
    const QRect frame(position, form_.frameGeometry().size());
    const int titleBarHeight = form_.geometry().top() - form_.frameGeometry().top();
    return ReachablePosition(frame, titleBarHeight, ScreenGeometries(),
                             QGuiApplication::primaryScreen()->availableGeometry());
}

void TFormStorage::Restore(const IniFile& file, const StoredProp& prop) const {
    if (const auto* text = std::get_if<StoredText>(&prop.access)) {
        text->apply(file.ReadString(prop.section, prop.key, text->value()));
        return;
    }
    if (const auto names = ReadList(file, ListSection(prop)))
        std::get<StoredList>(prop.access).apply(*names);
}

void TFormStorage::Save(IniFile& file, const StoredProp& prop) const {
    if (const auto* text = std::get_if<StoredText>(&prop.access)) {
        file.WriteString(prop.section, prop.key, text->value());
        return;
    }
    const QString section = ListSection(prop);
    const QStringList names = std::get<StoredList>(prop.access).value();
    if (names.isEmpty()) {
        file.EraseSection(section);
        return;
    }
    // Written where they stand, and only where they read otherwise: a line
    // that already reads as its name keeps its spelling and its bytes, a
    // Windows-1251 name or one cut on reading included.
    file.WriteString(section, kCount, CountText(names));
    for (int i = 0; i < names.size(); ++i) {
        if (file.ReadString(section, ItemKey(i), QString()) != names[i])
            file.WriteString(section, ItemKey(i), names[i]);
    }
}

std::optional<QStringList> TFormStorage::ReadList(const IniFile& file,
                                                  const QString& section) const {
    const auto count = HistoryCountFromText(file.ReadString(section, kCount, QString()));
    if (!count) return std::nullopt;
    QStringList names;
    const int length = HistoryLength(*count, file.Keys(section));
    names.reserve(length);
    for (int i = 0; i < length; ++i) names << file.ReadString(section, ItemKey(i), QString());
    return names;
}

QStringList TFormStorage::ListSections() const {
    QStringList sections;
    for (const StoredProp& prop : StoredProps) {
        if (std::holds_alternative<StoredList>(prop.access)) sections << ListSection(prop);
    }
    return sections;
}
