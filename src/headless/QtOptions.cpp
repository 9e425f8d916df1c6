/*
 * Walks the argument list once and drops what Qt consumes. OptionName strips the dashes, and the
 * bare name is looked up in three tables: names that swallow the next argument, names that stand
 * alone, and names joined to their value by '='. What matches no table is kept in its order.
 */
#include "headless/QtOptions.h"

#include <QLatin1StringView>
#include <algorithm>
#include <array>

namespace {

using namespace Qt::StringLiterals;

// Each takes the next argument as its value.
constexpr std::array kWithValue = {
    "platform"_L1,
    "platformpluginpath"_L1,
    "platformtheme"_L1,
    "plugin"_L1,
    "qwindowgeometry"_L1,
    "qwindowicon"_L1,
    "qwindowtitle"_L1,
    "session"_L1,
    "style"_L1,
    "stylesheet"_L1,
    "fontengine"_L1,
    "display"_L1,
    "geometry"_L1,
    "title"_L1,
    "icon"_L1,
    "name"_L1,
    "visual"_L1,
    "ncols"_L1,
    "cmap"_L1,
    "im"_L1,
    "inputstyle"_L1,
};
constexpr std::array kAlone = {
    "reverse"_L1, "nograb"_L1, "dograb"_L1, "sync"_L1, "widgetcount"_L1, "testability"_L1,
};
// Each also takes its value after '=' in the same argument.
constexpr std::array kWithValueAfterEquals = {
    "style"_L1,
    "stylesheet"_L1,
    "qmljsdebugger"_L1,
};

template <size_t N>
bool Among(const std::array<QLatin1StringView, N>& names, QStringView name) {
    return std::any_of(names.begin(), names.end(),
                       [name](QLatin1StringView known) { return name == known; });
}

// The name after one dash or two; empty for anything else.
QStringView OptionName(const QString& argument) {
    // An empty name is in no table, so plain arguments such as file names are kept.
    if (!argument.startsWith(u'-')) return {};
    return QStringView(argument).mid(argument.startsWith("--"_L1) ? 2 : 1);
}

}  // namespace

QStringList WithoutQtOptions(const QStringList& arguments) {
    QStringList kept = arguments.mid(0, 1);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QStringView name = OptionName(arguments[i]);
        // As the last argument, such a name has no value to skip; it matches neither check below
        // and is kept.
        if (Among(kWithValue, name) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        // For "-style=fusion" the name is "style=fusion", equals is 5 and first(5) gives "style".
        // Without '=' it is -1, which must not reach first().
        const qsizetype equals = name.indexOf(u'=');
        if (Among(kAlone, name) || (equals > 0 && Among(kWithValueAfterEquals, name.first(equals))))
            continue;
        kept << arguments[i];
    }
    return kept;
}
