#include "settings/GridFormSettings.h"

#include "settings/IniFile.h"
#include "settings/SettingsValues.h"
#include "settings/ViewSettings.h"
#include "settings/WindowPlacement.h"

namespace {
const QString kSection = QStringLiteral("TGridForm");
const QString kBounds = QStringLiteral("Bounds");
}  // namespace

GridFormState ReadGridFormState(const IniFile& file) {
    GridFormState state{ReadViewOpen(file, kSection), std::nullopt};
    const auto [left, top, width, height] =
        ReadFourInts(file.ReadString(kSection, kBounds, QString()), {0, 0, 0, 0});
    if (width > 0 && height > 0) {
        state.bounds =
            QRect(BoundedPlace(left), BoundedPlace(top), BoundedPlace(width), BoundedPlace(height));
    }
    return state;
}

void WriteGridFormState(IniFile& file, std::optional<GridFormState> state) {
    const bool wrote =
        WriteViewOpen(file, kSection, state ? std::optional(state->open) : std::nullopt);
    if (!wrote || !state || !state->bounds) return;
    const QRect& bounds = *state->bounds;
    file.WriteString(kSection, kBounds,
                     FourIntsText({bounds.left(), bounds.top(), bounds.width(), bounds.height()}));
}
