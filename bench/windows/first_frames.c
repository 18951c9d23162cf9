// Watches a strip of the screen as fast as the X server answers, for the
// hand-over measure (bench/windows/hand_over_frames.sh): how many of its pictures hold pure
// black, the colour of a window that is on screen and not yet painted. The
// root window is painted teal first, so that an empty screen is not black.
//   first_frames X Y WIDTH HEIGHT    runs until SIGTERM, then prints
//                                    "pictures N black M" on standard output
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

static volatile sig_atomic_t stopped = 0;

static void Stop(int signal_number) {
  (void)signal_number;
  stopped = 1;
}

// Pure black pixels of the picture: no colour of either window has them in
// the strip (the splash's black outline and title lie outside it).
static long BlackPixels(XImage* picture, int width, int height) {
  long black = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((XGetPixel(picture, x, y) & 0xffffff) == 0) ++black;
  return black;
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: first_frames X Y WIDTH HEIGHT\n");
    return 2;
  }
  const int x = atoi(argv[1]), y = atoi(argv[2]), width = atoi(argv[3]), height = atoi(argv[4]);
  Display* display = XOpenDisplay(NULL);
  if (!display) return 2;
  const Window root = DefaultRootWindow(display);
  XSetWindowBackground(display, root, 0x008080);
  XClearWindow(display, root);
  XSync(display, False);
  signal(SIGTERM, Stop);
  long pictures = 0, black = 0;
  while (!stopped) {
    XImage* picture = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
    if (!picture) continue;
    ++pictures;
    if (BlackPixels(picture, width, height) > 0) ++black;
    XDestroyImage(picture);
  }
  printf("pictures %ld black %ld\n", pictures, black);
  return 0;
}
