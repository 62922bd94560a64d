// A key press to the answer painted, in two programs on one X display at
// once: each is started, given A = 3 and B = 2 and the focus on its first
// formula button by the keyboard (XTest), and then pressed with the space
// bar, turn about. Before each press B is typed again, 2 and 3 in turn, so
// that every press has a new answer to paint (25, 36). A press is timed
// from the key's release (when a button clicks) to the server's first
// damage of the answer field, which both windows have at the same place:
// the button's own repaint is not the answer (Qt flushes it before it
// emits clicked(), where the minimal window sets its answer; formulas
// paints its answer before that repaint). The pointer is parked outside
// both windows, or over the middle of each window, as asked.
//   press_bench PRESSES outside|over PROGRAM_A PROGRAM_B

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
  pid_t pid = 0;
  Window window = 0;
  Damage damage = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

int damage_event_base = 0;

// The answer field, in window coordinates, in both windows.
constexpr int kAnswerX = 216, kAnswerY = 256, kAnswerWidth = 161, kAnswerHeight = 26;

bool ReachesAnswer(const XRectangle& area) {
  return area.x < kAnswerX + kAnswerWidth && kAnswerX < area.x + area.width && area.y < kAnswerY + kAnswerHeight &&
         kAnswerY < area.y + area.height;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "press_bench: %s\n", what);
  std::exit(1);
}

Display* Open() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) Fail("cannot open the display");
  int error_base = 0, major = 0, minor = 0, event_base = 0;
  if (!XDamageQueryExtension(display, &damage_event_base, &error_base)) Fail("no DAMAGE extension");
  if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) Fail("no XTEST extension");
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  return display;
}

void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Starts PATH and waits for its top-level window to map.
Program Start(Display* display, const char* path) {
  Program program;
  program.pid = fork();
  if (program.pid == 0) {
    execl(path, path, static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (!program.window) {
    while (!program.window && XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) program.window = event.xmap.window;
    }
    if (Clock::now() > deadline) Fail("a program showed no window in 20 s");
    if (!program.window) Pause(1);
  }
  Pause(500);  // its first paint and its idle start
  XWindowAttributes attributes;
  XGetWindowAttributes(display, program.window, &attributes);
  Window child = 0;
  XTranslateCoordinates(display, program.window, DefaultRootWindow(display), 0, 0, &program.x, &program.y, &child);
  program.width = attributes.width;
  program.height = attributes.height;
  return program;
}

void Key(Display* display, KeySym symbol, bool down) {
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), down ? True : False, CurrentTime);
  XFlush(display);
}

void Tap(Display* display, KeySym symbol) {
  Key(display, symbol, true);
  Key(display, symbol, false);
  XSync(display, False);
  Pause(30);
}

// The window raised and focused: the windows may overlap (with no window
// manager each stands where it asks to), and a covered part gets no damage.
void Focus(Display* display, const Program& program) {
  XRaiseWindow(display, program.window);
  XSetInputFocus(display, program.window, RevertToParent, CurrentTime);
  XSync(display, False);
  Pause(100);
}

// A = 3, B = 2 and the focus on the first formula button.
void Prepare(Display* display, Program& program) {
  Focus(display, program);
  Tap(display, XK_3);
  Tap(display, XK_Tab);
  Tap(display, XK_2);
  Tap(display, XK_Tab);
  program.damage = XDamageCreate(display, program.window, XDamageReportRawRectangles);
}

// B typed again from the focused button: back to the field, its last digit
// replaced, and forward to the button.
void TypeB(Display* display, char digit) {
  Key(display, XK_Shift_L, true);
  Tap(display, XK_Tab);
  Key(display, XK_Shift_L, false);
  Tap(display, XK_End);
  Tap(display, XK_BackSpace);
  Tap(display, digit == '2' ? XK_2 : XK_3);
  Tap(display, XK_Tab);
}

void Drain(Display* display, Program& program) {
  XSync(display, False);
  while (XPending(display)) {
    XEvent event;
    XNextEvent(display, &event);
  }
  XDamageSubtract(display, program.damage, None, None);
  XSync(display, False);
}

// Waits for damage of the window, of the answer field when `answer`.
bool WaitForDamage(Display* display, const Program& program, bool answer, Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != damage_event_base + XDamageNotify) continue;
      const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
      if (damage->drawable == program.window && (!answer || ReachesAnswer(damage->area))) return true;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  return false;
}

void Park(Display* display, const Program& program, bool over) {
  const Screen* screen = DefaultScreenOfDisplay(display);
  const int x = over ? program.x + program.width / 2 : WidthOfScreen(screen) - 1;
  const int y = over ? program.y + program.height / 2 : HeightOfScreen(screen) - 1;
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
  XSync(display, False);
}

// One press of the focused button with B = `b`: milliseconds from the
// release to the answer field's next damage.
double Press(Display* display, Program& program, bool over, char b) {
  Focus(display, program);
  TypeB(display, b);
  Park(display, program, over);
  Pause(50);
  Key(display, XK_space, true);
  WaitForDamage(display, program, false, Clock::now() + std::chrono::seconds(2));  // the button drawn down
  Pause(20);
  Drain(display, program);
  const auto start = Clock::now();
  Key(display, XK_space, false);
  if (!WaitForDamage(display, program, true, start + std::chrono::seconds(5))) Fail("no answer painted after a press");
  const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  Pause(50);
  Drain(display, program);
  return milliseconds;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || (std::strcmp(argv[2], "outside") != 0 && std::strcmp(argv[2], "over") != 0)) {
    std::fputs("usage: press_bench PRESSES outside|over PROGRAM_A PROGRAM_B\n", stderr);
    return 2;
  }
  const int presses = std::atoi(argv[1]);
  const bool over = std::strcmp(argv[2], "over") == 0;
  Display* display = Open();
  Program a = Start(display, argv[3]);
  Program b = Start(display, argv[4]);
  Prepare(display, a);
  Prepare(display, b);
  // B is 2 after Prepare; each press types the other digit first.
  char next_b = '3';
  for (int i = 0; i < 6; ++i) {  // warm both
    Press(display, a, over, next_b);
    Press(display, b, over, next_b);
    next_b = next_b == '2' ? '3' : '2';
  }
  std::vector<double> time_a, time_b, ratio;
  for (int i = 0; i < presses; ++i) {
    double x, y;
    if (i % 2 == 0) {
      x = Press(display, a, over, next_b);
      y = Press(display, b, over, next_b);
    } else {
      y = Press(display, b, over, next_b);
      x = Press(display, a, over, next_b);
    }
    next_b = next_b == '2' ? '3' : '2';
    time_a.push_back(x);
    time_b.push_back(y);
    ratio.push_back(x / y);
  }
  kill(a.pid, SIGTERM);
  kill(b.pid, SIGTERM);
  waitpid(a.pid, nullptr, 0);
  waitpid(b.pid, nullptr, 0);
  std::printf("key release to the answer painted, pointer %s, median of %d pairs:\n", argv[2], presses);
  std::printf("  %-40s %7.3f ms\n", argv[3], Median(time_a));
  std::printf("  %-40s %7.3f ms\n", argv[4], Median(time_b));
  std::printf("  ratio (median of pair ratios): %.3fx\n", Median(ratio));
  return 0;
}
