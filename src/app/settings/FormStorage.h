#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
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
    ~TFormStorage();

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
    // Writes only the values that changed since the file was read or last
    // saved here, over the file as it stands now, so that another window on
    // the same file keeps its changes (IniFile::TakeChanges); a file-name
    // history counts as one value.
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
    QStringList ListSections() const;

    QWidget& form_;
    const QString fileName_;
    // The file as last read, with what the window last saved written onto
    // it: what its values are compared to. None before the first read.
    std::unique_ptr<IniFile> known_;
    bool saved_ = false;
    QString reported_;
};
