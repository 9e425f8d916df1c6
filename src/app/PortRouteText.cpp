#include "app/PortRouteText.h"

QString RouteText(const PortRoute& route) {
    switch (route.kind) {
        case PortRoute::Kind::Ppdev:
            return QString::fromStdString(route.device);
        case PortRoute::Kind::Raw:
            return QStringLiteral("прямой ввод-вывод");
        case PortRoute::Kind::Simulated:
            return QStringLiteral("имитация");
        case PortRoute::Kind::Refused:
            break;
    }
    return QStringLiteral("нет доступа");
}

QString RouteDescription(uint16_t address, const PortRoute& route) {
    const QString port = QString::fromStdString(HexAddress(address));
    switch (route.kind) {
        case PortRoute::Kind::Ppdev:
            return QStringLiteral("порт %1 через %2")
                .arg(port, QString::fromStdString(route.device));
        case PortRoute::Kind::Raw:
            return QStringLiteral("порт %1: прямой ввод-вывод").arg(port);
        case PortRoute::Kind::Simulated:
            return QStringLiteral("порты имитируются: нет доступа к портам ввода-вывода");
        case PortRoute::Kind::Refused:
            break;
    }
    return QStringLiteral("нет доступа к порту %1: %2")
        .arg(port, QString::fromStdString(route.refusal));
}
