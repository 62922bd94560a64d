/*
 * Works out from environment variables whether Qt will start on X11 with its own plugins, and if
 * so loads that plugin's file early. The lookup is passed in, so the decision can be run without
 * the process's real environment.
 */
#include "app/platform_preload.h"

#include <QLibrary>
#include <QLibraryInfo>
#include <cstdlib>
#include <cstring>

namespace {

bool IsSet(const char* value) { return value && *value; }

// QT_QPA_PLATFORM names the platform, with its arguments after a colon.
bool NamesXcb(const char* platform) {
  return std::strcmp(platform, "xcb") == 0 || std::strncmp(platform, "xcb:", 4) == 0;
}

bool QtChoosesXcb(const EnvironmentLookup& variable) {
  const char* platform = variable("QT_QPA_PLATFORM");
  // A platform named outright decides alone: with "offscreen" set, the display and session
  // variables are not read.
  if (IsSet(platform)) return NamesXcb(platform);
  const char* session = variable("XDG_SESSION_TYPE");
  const bool wayland_session = IsSet(session) && std::strcmp(session, "wayland") == 0;
  // DISPLAY=":0" alone gives true; adding WAYLAND_DISPLAY or a "wayland" session type gives false.
  return IsSet(variable("DISPLAY")) && !IsSet(variable("WAYLAND_DISPLAY")) && !wayland_session;
}

bool QtLooksElsewhereForPlugins(const EnvironmentLookup& variable) {
  return IsSet(variable("QT_PLUGIN_PATH")) || IsSet(variable("QT_QPA_PLATFORM_PLUGIN_PATH"));
}

}  // namespace

QString PlatformPluginToPreload(const EnvironmentLookup& variable, const QString& plugins_directory) {
  if (!QtChoosesXcb(variable) || QtLooksElsewhereForPlugins(variable)) return QString();
  return plugins_directory + QStringLiteral("/platforms/libqxcb.so");
}

void PreloadPlatformPlugin() {
  const QString plugin =
      PlatformPluginToPreload([](const char* name) { return std::getenv(name); },
                              QLibraryInfo::path(QLibraryInfo::PluginsPath));
  // The library stays loaded when the QLibrary is gone.
  if (!plugin.isEmpty()) QLibrary(plugin).load();
}
