#include "app/PortRouteText.h"

#include "texts/PortProblemText.h"
#include "texts/Texts.h"

QString RouteText(std::optional<uint16_t> address, const std::optional<PortRoute>& route) {
    if (!address || !route) return QString::fromUtf8(Texts::kInvalidAddress);
    switch (route->kind) {
        case PortRoute::Kind::Ppdev:
            return QString::fromStdString(route->device);
        case PortRoute::Kind::Raw:
            return QString::fromUtf8(Texts::kRouteRaw);
        case PortRoute::Kind::Simulated:
            return QString::fromUtf8(Texts::kRouteSimulated);
        case PortRoute::Kind::Refused:
            break;
    }
    return QString::fromUtf8(Texts::kRouteRefused);
}

QString RouteDescription(std::optional<uint16_t> address, const std::optional<PortRoute>& route) {
    if (!address || !route) return QString::fromUtf8(Texts::kAboutInvalidAddress);
    const QString hex = QString::fromStdString(HexAddress(*address));
    switch (route->kind) {
        case PortRoute::Kind::Ppdev:
            return QString::fromUtf8(Texts::kAboutPpdev)
                .arg(hex, QString::fromStdString(route->device));
        case PortRoute::Kind::Raw:
            return QString::fromUtf8(Texts::kAboutRaw).arg(hex);
        case PortRoute::Kind::Simulated:
            return QString::fromUtf8(Texts::kAboutSimulated);
        case PortRoute::Kind::Refused:
            break;
    }
    return QString::fromUtf8(Texts::kAboutRefused)
        .arg(hex, route->problem ? PortProblemText(*route->problem)
                                 : QString::fromStdString(route->refusal));
}
