// Watches a strip of the screen as fast as the X server answers, for the
// splash's hand-over and a window that grows (tests/windows/hand_over.sh and
// window_grows.sh, bench/windows/hand_over_frames.sh): how many of its
// pictures hold pure black, the colour of a window that is on screen before
// it is painted. The root window is painted teal first, so that an empty
// screen is not black.
//   first_frames X Y WIDTH HEIGHT [SETTLED_MS]
// prints "watching" once it watches, then runs until SIGTERM or, given
// SETTLED_MS, until the strip has shown a window painted over all of it for
// that long; then prints "pictures N root R black K painted P": of N
// pictures, R showed only the root (no window there yet), K held black, and
// P neither the root nor black (a window painted over the whole strip).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static volatile sig_atomic_t stopped = 0;

static void Stop(int signal_number) {
  (void)signal_number;
  stopped = 1;
}

static double Milliseconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

static const unsigned long kRoot = 0x008080;

enum Picture { kRootOnly, kBlack, kPainted, kOther };

// Pure black pixels: no colour of either window has them in the strip (the
// splash's black outline and title lie outside it).
static enum Picture Classify(XImage* picture, int width, int height) {
  long black = 0, root = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(picture, x, y) & 0xffffff;
      if (pixel == 0) ++black;
      if (pixel == kRoot) ++root;
    }
  if (black > 0) return kBlack;
  if (root == (long)width * height) return kRootOnly;
  return root == 0 ? kPainted : kOther;
}

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    fprintf(stderr, "usage: first_frames X Y WIDTH HEIGHT [SETTLED_MS]\n");
    return 2;
  }
  const int x = atoi(argv[1]), y = atoi(argv[2]), width = atoi(argv[3]), height = atoi(argv[4]);
  const double settled = argc == 6 ? atof(argv[5]) : -1;
  Display* display = XOpenDisplay(NULL);
  if (!display) return 2;
  const Window root = DefaultRootWindow(display);
  XSetWindowBackground(display, root, kRoot);
  XClearWindow(display, root);
  XSync(display, False);
  signal(SIGTERM, Stop);
  puts("watching");
  fflush(stdout);
  long pictures = 0, counts[4] = {0, 0, 0, 0};
  double paintedSince = -1;  // the start of the run of painted pictures going on
  while (!stopped) {
    XImage* picture = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
    if (!picture) continue;
    ++pictures;
    const enum Picture seen = Classify(picture, width, height);
    ++counts[seen];
    XDestroyImage(picture);
    if (seen != kPainted) {
      paintedSince = -1;
    } else if (paintedSince < 0) {
      paintedSince = Milliseconds();
    } else if (settled >= 0 && Milliseconds() - paintedSince >= settled) {
      break;
    }
  }
  printf("pictures %ld root %ld black %ld painted %ld\n", pictures, counts[kRootOnly],
         counts[kBlack], counts[kPainted]);
  return 0;
}
