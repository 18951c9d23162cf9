// The installed program under an address-space limit a little above what it
// has mapped, pasting a clipboard far bigger than what the limit leaves: the
// paste is refused, the program goes on, and its text is as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "desktop.h"

namespace {

using namespace desktop;

// What the sanitizers map for themselves leaves no meaning to such a limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The bytes the process has mapped (VmSize), or 0.
long long MappedBytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmSize:", 0) != 0) continue;
    long long kilobytes = 0;
    std::istringstream(line.substr(7)) >> kilobytes;
    return kilobytes * 1024;
  }
  return 0;
}

TEST(MemoryLimitTest, APasteBiggerThanTheMemoryLeftIsRefusedAndTheTextStays) {
  if (kSanitized) GTEST_SKIP() << "an address-space limit means nothing under AddressSanitizer";
  Desktop desktop(Desktop::Manager::kOpenbox);
  Process program(InstalledProgram(), ProgramEnvironment());
  const WindowId window = WaitForWindowNamed(program.pid(), "ZURUVAR | Nuevo", 10s);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == window; }, 5s));
  TypeLines({"hola"});
  ASSERT_TRUE(WaitFor([&] { return WindowName(window) == "ZURUVAR | hola"; }, 5s));

  // 40 MB on the clipboard, from another program; then what the program
  // has mapped and 64 MiB more is all it may map.
  const TemporaryFile pasted("pasted.txt", std::string(40 << 20, 'x'));
  Process owner("xclip", {}, {"-quiet", "-selection", "clipboard", "-i", pasted.path.string()});
  ASSERT_TRUE(WaitFor(
      [] {
        return Capture("xclip -o -selection clipboard -t TARGETS 2>/dev/null")
                   .find("UTF8_STRING") != std::string::npos;
      },
      10s));
  const long long mapped = MappedBytes(program.pid());
  ASSERT_GT(mapped, 0);
  int status = -1;
  Capture("prlimit --pid " + std::to_string(program.pid()) +
              " --as=" + std::to_string(mapped + (64LL << 20)),
          &status);
  ASSERT_EQ(status, 0);

  Capture("xdotool key ctrl+v");
  // Had the paste come in, "!" would end its first line, not "hola".
  TypeLines({"!"});
  EXPECT_TRUE(WaitFor([&] { return WindowName(window) == "ZURUVAR | hola!"; }, 60s))
      << "title is \"" << WindowName(window).substr(0, 40) << "\"";
  EXPECT_TRUE(program.Running()) << "the program ended";
}

}  // namespace
