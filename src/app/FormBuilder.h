#pragma once

#include <QWidget>
#include <span>

#include "app/Layout.h"

// Creates the controls of `rows` on `form`, each named after its row, puts
// the pictures on their buttons, gives the status bar its panels and chains
// the tab order: within a container by tab place, a container's controls at
// the container's own place.
void BuildControls(QWidget* form, std::span<const ControlRow> rows,
                   std::span<const ButtonPicture> pictures,
                   std::span<const StatusPanel> statusPanels);
