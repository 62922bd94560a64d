#include "ui/screen_pixels.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace {

// The connection to the X server when the window is on one.
xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// Farther than any widget's coordinates reach.
constexpr double kFar = 1 << 24;

int Scaled(int value, qreal ratio) { return static_cast<int>(std::lround(value * ratio)); }

// The origin of the window's client area on the screen, in screen pixels:
// asked of the X server where there is one, as a window manager's frame and
// a place in screen pixels are known only there.
QPoint ScreenOrigin(const QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  const auto id = static_cast<xcb_window_t>(window->internalWinId());
  if (connection && id) {
    Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (geometry) {
      Owned<xcb_translate_coordinates_reply_t> origin(
          xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0),
                                          nullptr),
          &std::free);
      if (origin && origin->same_screen) return QPoint(origin->dst_x, origin->dst_y);
    }
  }
  const qreal ratio = window->devicePixelRatioF();
  const QPoint logical = window->mapToGlobal(QPoint(0, 0));
  return QPoint(Scaled(logical.x(), ratio), Scaled(logical.y(), ratio));
}

}  // namespace

void PlaceInScreenPixels(QWidget* window, QPoint at) {
  const qreal ratio = window->devicePixelRatioF();
  window->move(QPoint(static_cast<int>(std::lround(at.x() / ratio)), static_cast<int>(std::lround(at.y() / ratio))));
  xcb_connection_t* connection = X11Connection();
  const auto id = static_cast<xcb_window_t>(window->internalWinId());
  if (!connection || !id) return;
  const std::uint32_t place[] = {static_cast<std::uint32_t>(at.x()), static_cast<std::uint32_t>(at.y())};
  xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
  xcb_flush(connection);
}

QRect ScreenRect(const QWidget* widget, const QRect& local) {
  if (local.isEmpty()) return {};
  const QWidget* window = widget->window();
  const qreal ratio = widget->devicePixelRatioF();
  const QPoint at = widget->mapTo(window, local.topLeft());
  const int left = Scaled(at.x(), ratio);
  const int top = Scaled(at.y(), ratio);
  const int right = Scaled(at.x() + local.width(), ratio);
  const int bottom = Scaled(at.y() + local.height(), ratio);
  return QRect(ScreenOrigin(window) + QPoint(left, top), QSize(right - left, bottom - top));
}

// A point a client gave may be anywhere in int's range: it is worked out in
// floating point and kept within a range no widget's coordinates reach, so
// that nothing overflows on the way.
QPoint FromScreenPixels(const QWidget* widget, QPoint on_screen) {
  const QWidget* window = widget->window();
  const qreal ratio = widget->devicePixelRatioF();
  const QPoint origin = ScreenOrigin(window);
  auto logical = [ratio](int at, int from) {
    return static_cast<int>(std::clamp(std::floor((static_cast<double>(at) - from) / ratio), -kFar, kFar));
  };
  return widget->mapFrom(window, QPoint(logical(on_screen.x(), origin.x()), logical(on_screen.y(), origin.y())));
}
