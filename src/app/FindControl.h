#pragma once

#include <QString>
#include <QWidget>

// The control of that name among `owner`'s descendants. A missing one is a
// mistake in the layout or in the caller, so it stops the program at once.
template <class Control>
Control* FindControl(const QWidget& owner, const QString& name) {
    auto* control = owner.findChild<Control*>(name);
    if (!control) qFatal("The window has no control %s", qPrintable(name));
    return control;
}
