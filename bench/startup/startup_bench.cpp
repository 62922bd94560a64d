// Start-up of two programs under the same X display, pair by pair: the time
// from exec to the first top-level window being mapped and painted (a pixel
// at its centre no longer the unpainted black), and the peak resident
// memory up to then. The pointer is parked outside every window measured,
// or at the screen's centre, as asked.
//   startup_bench RUNS outside|over PROGRAM_A PROGRAM_B

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct Sample {
  double milliseconds;
  long peak_kilobytes;
};

bool Painted(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes,
                            ZPixmap);
  if (!image) return false;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel != 0;
}

bool pointer_over = false;  // at the screen's centre rather than parked outside

// One connection for the whole run: Xvfb resets itself whenever its last
// client leaves, and would refuse the next one for a moment.
Display* TheDisplay() {
  static Display* display = [] {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
      std::fputs("startup_bench: cannot open the display\n", stderr);
      std::exit(1);
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    // Parked outside, the pointer is in the screen's last corner. At the
    // centre it lies over whatever widget a window has there, and the start
    // may pay for that widget's cursor (a text field's I-beam is read from
    // the cursor theme) while another's plain label costs nothing.
    const Screen* screen = DefaultScreenOfDisplay(d);
    const int x = pointer_over ? WidthOfScreen(screen) / 2 : WidthOfScreen(screen) - 1;
    const int y = pointer_over ? HeightOfScreen(screen) / 2 : HeightOfScreen(screen) - 1;
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
    XSync(d, False);
    return d;
  }();
  return display;
}

Sample Measure(const char* program) {
  Display* display = TheDisplay();
  XSync(display, True);  // drop events of earlier runs
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  Window mapped = 0;
  while (!mapped) {
    while (!mapped && XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) mapped = event.xmap.window;
    }
    int status = 0;
    if (!mapped && waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "startup_bench: %s ended before showing a window\n", program);
      std::exit(1);
    }
    if (!mapped) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  while (!Painted(display, mapped)) std::this_thread::sleep_for(std::chrono::microseconds(200));
  const auto end = std::chrono::steady_clock::now();
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

template <class T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || (std::strcmp(argv[2], "outside") != 0 && std::strcmp(argv[2], "over") != 0)) {
    std::fputs("usage: startup_bench RUNS outside|over PROGRAM_A PROGRAM_B\n", stderr);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  pointer_over = std::strcmp(argv[2], "over") == 0;
  const char* const program_a = argv[3];
  const char* const program_b = argv[4];
  Measure(program_a);  // warm the file cache for both
  Measure(program_b);
  std::vector<double> time_a, time_b, time_ratio;
  std::vector<long> memory_a, memory_b;
  std::vector<double> memory_ratio;
  for (int i = 0; i < runs; ++i) {
    // Alternate which goes first, so neither always starts warmer.
    Sample a, b;
    if (i % 2 == 0) {
      a = Measure(program_a);
      b = Measure(program_b);
    } else {
      b = Measure(program_b);
      a = Measure(program_a);
    }
    time_a.push_back(a.milliseconds);
    time_b.push_back(b.milliseconds);
    time_ratio.push_back(a.milliseconds / b.milliseconds);
    memory_a.push_back(a.peak_kilobytes);
    memory_b.push_back(b.peak_kilobytes);
    memory_ratio.push_back(static_cast<double>(a.peak_kilobytes) / b.peak_kilobytes);
  }
  std::printf("start-up to mapped and painted, pointer %s, median of %d pairs:\n", pointer_over ? "over" : "outside",
              runs);
  std::printf("  %-40s %7.1f ms  %7ld KiB peak resident\n", program_a, Median(time_a), Median(memory_a));
  std::printf("  %-40s %7.1f ms  %7ld KiB peak resident\n", program_b, Median(time_b), Median(memory_b));
  std::printf("  ratio (median of pair ratios): start-up %.3fx, peak memory %.3fx\n", Median(time_ratio),
              Median(memory_ratio));
  return 0;
}
