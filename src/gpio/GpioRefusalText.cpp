#include "gpio/GpioRefusalText.h"

std::string GpioRefusalText(const std::string& chip, const GpioRefusal& refusal) {
    using Cause = GpioRefusal::Cause;
    const std::string node = "/dev/" + chip;
    switch (refusal.cause) {
        case Cause::NoPermission:
            // Raspberry Pi OS gives the chips to group gpio; Debian to root
            // alone, where the package's rule gives them to the seated user.
            if (!refusal.group.empty())
                return "no permission to open " + node + ", which is group " + refusal.group +
                       "'s: add the user to it with 'sudo usermod -aG " + refusal.group +
                       " USER', then log in again";
            return "no permission to open " + node +
                   ", which is root's alone; the package's udev rule 60-velmara-gpio.rules "
                   "gives the user at the seat access to GPIO chips: install it, then run "
                   "'sudo udevadm trigger'";
        case Cause::Held:
            return "line " + std::to_string(refusal.line) + " of " + chip + " is held by " +
                   (refusal.consumer.empty() ? "another consumer" : refusal.consumer) +
                   "; free it from that consumer or name other lines";
        case Cause::Gone:
            return kGpioGone;
        case Cause::Other:
            break;
    }
    return refusal.text;
}
