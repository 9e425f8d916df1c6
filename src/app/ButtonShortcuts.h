#pragma once

#include <QList>
#include <span>

#include "app/Layout.h"

class QAction;
class QWidget;

// Gives each button of `shortcuts` its key: an action of `form` that clicks
// the button, so that a disabled button stays as still as under the mouse,
// and a tooltip that names the key after what the button does. The buttons
// keep taking no focus. The actions serve another window when added to it.
QList<QAction*> AddButtonShortcuts(QWidget& form, std::span<const ButtonShortcut> shortcuts);
