#include "process/SecureExecution.h"

#include <sys/auxv.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::array<const char*, 5> kPluginVariables = {
    "QT_PLUGIN_PATH",    "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_QPA_PLATFORMTHEME",
    "QT_STYLE_OVERRIDE", "QT_QPA_GENERIC_PLUGINS",
};
// Each takes the next argument as its value; -style also takes it after '='.
constexpr std::array<std::string_view, 4> kPluginOptions = {"platformpluginpath", "platformtheme",
                                                            "style", "plugin"};

std::string_view OptionName(std::string_view argument) {
    if (!argument.starts_with('-')) return {};
    return argument.substr(argument.starts_with("--") ? 2 : 1);
}

bool IsPluginOption(std::string_view name) {
    for (const std::string_view option : kPluginOptions)
        if (name == option) return true;
    return false;
}

}  // namespace

bool InSecureExecution() {
    return getauxval(AT_SECURE) != 0;
}

std::vector<char*> ShutOutOutsideCode(int argc, char* argv[], bool secureExecution) {
    std::vector<char*> kept;
    kept.reserve(size_t(argc) + 1);
    for (int i = 0; i < argc; ++i) {
        const std::string_view name = i == 0 ? std::string_view() : OptionName(argv[i]);
        if (secureExecution && IsPluginOption(name)) {
            ++i;  // and its value
            continue;
        }
        if (!(secureExecution && name.starts_with("style="))) kept.push_back(argv[i]);
    }
    kept.push_back(nullptr);
    if (secureExecution)
        for (const char* variable : kPluginVariables) unsetenv(variable);
    return kept;
}
