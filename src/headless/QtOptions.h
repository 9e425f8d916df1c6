#pragma once

#include <QStringList>

// `arguments` (the program's name first) without the options that Qt's
// application objects take for themselves, with their values: -platform,
// -style, -display, -reverse and the rest of those QGuiApplication,
// QApplication and the X11 platform document, after one dash or two.
QStringList WithoutQtOptions(const QStringList& arguments);
