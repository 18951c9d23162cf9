// Another X client that owns the CLIPBOARD selection, on a thread of its own
// (so the program under test may wait on it): it answers TARGETS and
// UTF8_STRING / text/plain;charset=utf-8 with the bytes it was given, or,
// made hostile, never answers anything. Either way it counts the requests it
// is sent, which is how a test sees how often the program asked.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace driver {

class XClipboardOwner {
 public:
  enum class Answers { Always, Never };
  // Takes the CLIPBOARD of the display in DISPLAY; throws std::runtime_error
  // when it cannot.
  XClipboardOwner(std::string bytes, Answers answers);
  XClipboardOwner(const XClipboardOwner&) = delete;
  XClipboardOwner& operator=(const XClipboardOwner&) = delete;
  ~XClipboardOwner();

  int requests() const { return requests_; }

 private:
  void serve();

  struct Connection;
  Connection* x_;
  std::string bytes_;
  Answers answers_;
  std::atomic<int> requests_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

}  // namespace driver
