#pragma once

#include <vector>

// Whether the kernel started the program in secure-execution mode: with a
// file capability or set-user-ID, rights that its user does not have.
bool InSecureExecution();

// In secure-execution mode the loader ignores LD_LIBRARY_PATH and
// LD_PRELOAD; this does the same for the ways that Qt loads code its user
// names: it removes QT_PLUGIN_PATH, QT_QPA_PLATFORM_PLUGIN_PATH,
// QT_QPA_PLATFORMTHEME, QT_STYLE_OVERRIDE and QT_QPA_GENERIC_PLUGINS from the
// environment and returns the arguments without -platformpluginpath,
// -platformtheme, -style and -plugin (one dash or two) and their values.
// Outside that mode it returns the arguments as they are. Either way the
// result ends in a null pointer, as argv does.
std::vector<char*> ShutOutOutsideCode(int argc, char* argv[], bool secureExecution);
