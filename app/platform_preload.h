#pragma once
// Qt's X11 platform plugin, loaded before the program starts its second
// thread (the font warm-up). While another thread of the process runs on
// another processor, each change to the process's memory map (a loaded
// library's relocated pages made read-only, an unmapping) has to interrupt
// that processor to flush its TLB, and in a VM such an interrupt is dear.
// The plugin brings some twenty libraries with it; loaded while the process
// has one thread, the start measured 1-2% faster. The application object
// loads the same file later, finds it loaded, and chooses its platform as
// it always does.
//
// Only where Qt's choice is plainly X11 and its plugins are its own:
//   {DISPLAY=":0"}                                -> <plugins>/platforms/libqxcb.so
//   {DISPLAY=":0", QT_QPA_PLATFORM="xcb"}         -> <plugins>/platforms/libqxcb.so
//   {QT_QPA_PLATFORM="xcb:nograb", DISPLAY=":0"}  -> <plugins>/platforms/libqxcb.so
//   {DISPLAY=":0", QT_QPA_PLATFORM="offscreen"}   -> none
//   {DISPLAY=":0", WAYLAND_DISPLAY="wayland-0"}   -> none
//   {DISPLAY=":0", XDG_SESSION_TYPE="wayland"}    -> none
//   {DISPLAY=":0", QT_PLUGIN_PATH="/opt/plugins"} -> none
//   {}                                            -> none

#include <QString>
#include <functional>

// An environment variable's value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The platform plugin to load now, or an empty string for none.
QString PlatformPluginToPreload(const EnvironmentLookup& variable, const QString& plugins_directory);

// Loads it, as the process's environment gives it. A plugin that will not
// load is left for the application object to report as it would.
void PreloadPlatformPlugin();
