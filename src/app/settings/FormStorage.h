#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "app/settings/StoredProps.h"
#include "settings/WindowPlacement.h"

class IniFile;
class QWidget;

// Keeps a window's placement, in the section named after the window's class,
// and its stored properties, each in its own section, in the settings file.
class TFormStorage {
public:
    TFormStorage(QWidget& form, QString fileName);

    // In the order they are read and written.
    std::vector<StoredProp> StoredProps;
    // Read and written after the properties, with the same file.
    struct OwnSection {
        std::function<void(const IniFile&)> restore;
        std::function<void(IniFile&)> save;
    };
    std::vector<OwnSection> OwnSections;

    // Applies the placement, then each property; a property that fails to
    // apply keeps its value and the others still apply.
    void RestoreSettings();
    // Does nothing before the first RestoreSettings(), nor to a file that
    // IniFile leaves alone. `visible` is the value written under Visible.
    // Throws std::runtime_error("Unable to write to ...") when the file
    // cannot be written, and the file stays as it was.
    void SaveSettings(bool visible);
    // A SaveSettings() has completed.
    bool Saved() const { return saved_; }

private:
    IniFile ReadFile();
    QString Section() const;
    WindowPlacement Placement() const;
    void ApplyPlacement(const StoredPlacement& stored);
    QPoint Reachable(QPoint position) const;
    void Restore(const IniFile& file, const StoredProp& prop) const;
    void Save(IniFile& file, const StoredProp& prop) const;
    // The names of a list's section; none when its Count is not a positive
    // number.
    std::optional<QStringList> ReadList(const IniFile& file, const QString& section) const;

    QWidget& form_;
    const QString fileName_;
    bool restored_ = false;
    bool saved_ = false;
    QString reported_;
};
