#include "app/settings/Screens.h"

#include <QGuiApplication>
#include <QScreen>

QList<QRect> ScreenGeometries() {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens << screen->geometry();
    return screens;
}
