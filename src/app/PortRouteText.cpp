#include "app/PortRouteText.h"

QString RouteText(const PortIo& port, std::optional<uint16_t> address) {
    if (!address) return QStringLiteral("Неверный адрес порта");
    const PortRoute route = port.RouteOf(*address);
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

QString RouteDescription(const PortIo& port, std::optional<uint16_t> address) {
    if (!address) return QStringLiteral("неверный адрес порта: порты не используются");
    const PortRoute route = port.RouteOf(*address);
    const QString hex = QString::fromStdString(HexAddress(*address));
    switch (route.kind) {
        case PortRoute::Kind::Ppdev:
            return QStringLiteral("порт %1 через %2")
                .arg(hex, QString::fromStdString(route.device));
        case PortRoute::Kind::Raw:
            return QStringLiteral("порт %1: прямой ввод-вывод").arg(hex);
        case PortRoute::Kind::Simulated:
            return QStringLiteral("порты имитируются: нет доступа к портам ввода-вывода");
        case PortRoute::Kind::Refused:
            break;
    }
    return QStringLiteral("нет доступа к порту %1: %2")
        .arg(hex, QString::fromStdString(route.refusal));
}
