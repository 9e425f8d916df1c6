#include "control/ControlActions.h"

#include <utility>

ControlAnswer ControlAnswer::Ok(QJsonObject members) {
    return ControlAnswer{std::move(members), {}};
}

ControlAnswer ControlAnswer::Refused(QString why) {
    return ControlAnswer{{}, std::move(why)};
}
