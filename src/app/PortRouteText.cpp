#include "app/PortRouteText.h"

#include "texts/PortProblemText.h"
#include "texts/Texts.h"

QString RouteText(const std::optional<OutputTarget>& output,
                  const std::optional<PortRoute>& route) {
    if (!output || !route) return Texts::Shown(Texts::kInvalidAddress);
    switch (route->kind) {
        case PortRoute::Kind::Ppdev:
        case PortRoute::Kind::Usb:
        case PortRoute::Kind::Gpio:
            return QString::fromStdString(route->device);
        case PortRoute::Kind::Raw:
            return Texts::Shown(Texts::kRouteRaw);
        case PortRoute::Kind::Simulated:
            return Texts::Shown(Texts::kRouteSimulated);
        case PortRoute::Kind::Refused:
            break;
    }
    return Texts::Shown(Texts::kRouteRefused);
}

QString RouteDescription(const std::optional<OutputTarget>& output,
                         const std::optional<PortRoute>& route) {
    if (!output || !route) return Texts::Shown(Texts::kAboutInvalidAddress);
    const QString port = QString::fromStdString(OutputText(*output));
    switch (route->kind) {
        case PortRoute::Kind::Ppdev:
        case PortRoute::Kind::Usb:
        case PortRoute::Kind::Gpio:
            return Texts::Shown(Texts::kAboutPpdev)
                .arg(port, QString::fromStdString(route->device));
        case PortRoute::Kind::Raw:
            return Texts::Shown(Texts::kAboutRaw).arg(port);
        case PortRoute::Kind::Simulated:
            return Texts::Shown(Texts::kAboutSimulated);
        case PortRoute::Kind::Refused:
            break;
    }
    return Texts::Shown(Texts::kAboutRefused)
        .arg(port, route->problem ? PortProblemText(*route->problem)
                                  : QString::fromStdString(route->refusal));
}
