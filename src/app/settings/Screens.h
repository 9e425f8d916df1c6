#pragma once

#include <QList>
#include <QRect>

// Where each screen lies on the desktop, for the placement rules below the
// widgets.
QList<QRect> ScreenGeometries();
