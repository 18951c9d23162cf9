// The installed program through a whole session under strace, on a desktop
// with no session bus and no runtime folder: started, typed into, pasted
// into, "+", "Acerca", every window closed. It writes no file, makes no
// folder, starts no program and leaves no process, and talks through no
// socket but the display's (and the accessibility bus's, where there is one).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "desktop.h"

namespace {

using namespace desktop;

constexpr char kNewTitle[] = "ZURUVAR | Nuevo";

// One system call of strace's log, joined again where strace split it
// ("<unfinished ...>" and "<... name resumed>").
struct Call {
  long pid = 0;
  std::string name;
  std::string text;  // the arguments and the result, as strace wrote them
  bool failed = false;
  long result = 0;  // what it returned, when a number
};

// strace ends a call with ") = RESULT", padding before the "=" as it likes.
void ReadResult(Call& call) {
  static const std::regex kResult(R"(\)\s+=\s+(-?\d+))");
  std::smatch match;
  std::string::const_iterator from = call.text.begin();
  while (std::regex_search(from, call.text.cend(), match, kResult)) {
    call.result = std::stol(match[1]);
    from = match[0].second;
  }
  call.failed = call.result < 0;
}

std::vector<Call> ReadCalls(const std::string& log) {
  static const std::regex kWhole(R"(^(\d+)\s+(\w+)\((.*)$)");
  static const std::regex kResumed(R"(^(\d+)\s+<\.\.\. (\w+) resumed>(.*)$)");
  std::vector<Call> calls;
  std::map<long, Call> pending;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    Call call;
    if (std::regex_match(line, match, kResumed)) {
      const long pid = std::stol(match[1]);
      call = pending[pid];
      call.text += match[3].str();
      pending.erase(pid);
    } else if (std::regex_match(line, match, kWhole)) {
      call = {std::stol(match[1]), match[2].str(), match[3].str()};
      if (line.ends_with("<unfinished ...>")) {
        pending[call.pid] = call;
        continue;
      }
    } else {
      continue;  // signals, exits
    }
    ReadResult(call);
    calls.push_back(call);
  }
  return calls;
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// What the session did that the program must not do, one line each.
std::vector<std::string> Findings(const std::vector<Call>& calls,
                                  const std::vector<std::string>& allowedSockets,
                                  std::vector<long>& processes) {
  static const char* const kCreating[] = {"mkdir",     "mkdirat",  "mknod",  "mknodat", "symlink",
                                          "symlinkat", "link",     "linkat", "rename",  "renameat",
                                          "renameat2", "truncate", "creat"};
  static const std::regex kPath(R"re(sun_path=@?"([^"]*)")re");
  std::vector<std::string> findings;
  bool programStarted = false;
  for (const Call& call : calls) {
    const std::string described = std::to_string(call.pid) + " " + call.name + "(" + call.text;
    if (call.name == "execve" || call.name == "execveat") {
      if (programStarted || call.failed) findings.push_back("started a program: " + described);
      programStarted = true;
    } else if (call.name == "clone" || call.name == "clone3" || call.name == "fork" ||
               call.name == "vfork") {
      if (!Contains(call.text, "CLONE_THREAD")) {
        findings.push_back("made a process: " + described);
        if (!call.failed) processes.push_back(call.result);
      }
    } else if (std::find(std::begin(kCreating), std::end(kCreating), call.name) !=
               std::end(kCreating)) {
      if (!call.failed) findings.push_back("created a file: " + described);
    } else if (call.name == "open" || call.name == "openat" || call.name == "openat2") {
      const bool writes = Contains(call.text, "O_WRONLY") || Contains(call.text, "O_RDWR") ||
                          Contains(call.text, "O_CREAT") || Contains(call.text, "O_TRUNC");
      if (writes && !call.failed) findings.push_back("opened for writing: " + described);
    } else if (call.name == "socket") {
      if (!Contains(call.text, "AF_UNIX")) findings.push_back("a socket: " + described);
    } else if (call.name == "connect" || call.name == "bind" || call.name == "sendto" ||
               call.name == "sendmsg") {
      std::smatch match;
      if (std::regex_search(call.text, match, kPath) &&
          std::find(allowedSockets.begin(), allowedSockets.end(), match[1].str()) ==
              allowedSockets.end()) {
        findings.push_back("talked to a socket: " + described);
      }
    }
  }
  return findings;
}

// The test itself is the client that connects here, so the X socket is the
// one its DISPLAY names.
std::string DisplaySocket() {
  const char* display = std::getenv("DISPLAY");
  std::string number = display ? display : "";
  number = number.substr(number.find(':') + 1);
  number = number.substr(0, number.find('.'));
  return "/tmp/.X11-unix/X" + number;
}

long FirstPid(const std::filesystem::path& log) {
  std::ifstream in(log);
  long pid = 0;
  in >> pid;
  return pid;
}

class NothingWrittenTest : public testing::Test {
 protected:
  Desktop desktop_{Desktop::Manager::kOpenbox};
  TemporaryFolder home_;
  TemporaryFolder logs_;
};

TEST_F(NothingWrittenTest, ASessionWritesNothingAndLeavesNothingBehind) {
  const auto log = logs_.path / "strace.log";
  auto environment = ProgramEnvironment();
  // In the sanitizer build, LeakSanitizer's check at the end runs in a
  // process of its own; the other end-to-end tests check the installed
  // program for leaks.
  environment.insert(environment.end(),
                     {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "HOME=" + home_.path.string(),
                      "ASAN_OPTIONS=detect_leaks=0"});
  Process traced("/usr/bin/strace", environment,
                 {"-f", "-qq", "-o", log.string(), "-e", "trace=%file,%process,%network", "--",
                  InstalledProgram().string()});
  ASSERT_TRUE(WaitFor([&] { return FirstPid(log) != 0; }, 10s)) << "strace wrote nothing";
  const pid_t program = static_cast<pid_t>(FirstPid(log));

  const WindowId first = WaitForWindowNamed(program, kNewTitle, 20s);
  ASSERT_NE(first, 0u) << "no window titled " << kNewTitle;
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == first; }, 5s));

  TypeLines({"Hola "});
  const TemporaryFile pasted("pasted.txt", "mundo");
  Process clipboard("/usr/bin/xclip", {},
                    {"-quiet", "-selection", "clipboard", pasted.path.string()});
  ASSERT_TRUE(WaitFor([] { return Capture("xclip -o -selection clipboard") == "mundo"; }, 5s));
  Capture("xdotool key ctrl+v");
  EXPECT_TRUE(WaitFor([&] { return WindowName(first) == "ZURUVAR | Hola mundo"; }, 5s))
      << "title is \"" << WindowName(first) << "\"";

  const auto buttons = ToolbarButtonsOf(first);
  ASSERT_EQ(buttons.size(), 3u) << "the toolbar's three buttons were not found";
  Click(buttons[0]);
  std::vector<WindowId> windows;
  ASSERT_TRUE(WaitFor([&] { return (windows = VisibleWindowsOf(program)).size() == 2; }, 5s))
      << "\"+\" opened no second window";
  Click(buttons[2]);
  const WindowId about = WaitForWindowNamed(program, "Acerca de Zuruvar", 5s);
  ASSERT_NE(about, 0u) << "\"Acerca\" opened no About box";
  Capture("xdotool windowactivate --sync " + std::to_string(about) + " key Return");
  ASSERT_TRUE(WaitFor([&] { return VisibleWindowsOf(program).size() == 2; }, 5s))
      << "the About box did not close";

  for (WindowId window : VisibleWindowsOf(program)) {
    Capture("xdotool windowactivate --sync " + std::to_string(window) + " key alt+F4");
  }
  ASSERT_TRUE(
      WaitFor([&] { return !std::filesystem::exists("/proc/" + std::to_string(program)); }, 20s))
      << "the program did not end with its windows";
  // strace ends once every process it traces has: a process the program
  // started and left running keeps it waiting.
  EXPECT_TRUE(traced.WaitExit(5s)) << "a process of the program's is left running";

  std::vector<long> processes;
  const auto findings = Findings(ReadCalls(FileText(log)), {DisplaySocket()}, processes);
  for (const std::string& finding : findings) ADD_FAILURE() << finding;
  for (const long pid : processes) {
    EXPECT_NE(kill(static_cast<pid_t>(pid), 0), 0) << "process " << pid << " is left behind";
  }
  EXPECT_TRUE(std::filesystem::is_empty(home_.path)) << "the program wrote into its home";
}

// The checks above must see what they look for: a log of a program that
// does each thing once, in strace's words.
TEST(StraceLogTest, EveryKindOfFindingIsSeen) {
  const std::string log =
      "10 execve(\"/usr/bin/zuruvar\", [\"zuruvar\"], 0x1 /* 5 vars */) = 0\n"
      "10 openat(AT_FDCWD, \"/usr/share/a\", O_RDONLY|O_CLOEXEC) = 3\n"
      "10 openat(AT_FDCWD, \"/root/.cache/x\", O_WRONLY|O_CREAT|O_TRUNC, 0644) = 4\n"
      "10 mkdir(\"/root\", 0700) = -1 EEXIST (File exists)\n"
      "10 mkdir(\"/tmp/runtime-root\", 0700) = 0\n"
      "10 socket(AF_UNIX, SOCK_STREAM|SOCK_CLOEXEC, 0) = 5\n"
      "10 connect(5, {sa_family=AF_UNIX, sun_path=@\"/tmp/.X11-unix/X9\"}, 21) = 0\n"
      "10 connect(6, {sa_family=AF_UNIX, sun_path=\"/var/run/nscd/socket\"}, 110) = -1 ENOENT "
      "(No such file or directory)\n"
      "10 socket(AF_INET, SOCK_STREAM, IPPROTO_IP) = 7\n"
      "10 clone(child_stack=0x1, flags=CLONE_VM|CLONE_FS|CLONE_THREAD|CLONE_SYSVSEM) = 11\n"
      "10 clone(child_stack=NULL, flags=CLONE_CHILD_CLEARTID|SIGCHLD <unfinished ...>\n"
      "11 openat(AT_FDCWD, \"/dev/null\", O_RDONLY) = 3\n"
      "10 <... clone resumed>, child_tidptr=0x2) = 12\n"
      "12 execve(\"/usr/bin/dbus-launch\", [\"dbus-launch\"], 0x3 /* 5 vars */) = 0\n";
  std::vector<long> processes;
  const auto findings = Findings(ReadCalls(log), {"/tmp/.X11-unix/X9"}, processes);
  const auto seen = [&](const char* what, const char* detail) {
    return std::any_of(findings.begin(), findings.end(), [&](const std::string& finding) {
      return finding.starts_with(what) && Contains(finding, detail);
    });
  };
  EXPECT_TRUE(seen("opened for writing", "/root/.cache/x"));
  EXPECT_TRUE(seen("created a file", "/tmp/runtime-root"));
  EXPECT_TRUE(seen("talked to a socket", "nscd"));
  EXPECT_TRUE(seen("a socket", "AF_INET"));
  EXPECT_TRUE(seen("made a process", "SIGCHLD"));
  EXPECT_TRUE(seen("started a program", "dbus-launch"));
  EXPECT_EQ(findings.size(), 6u) << testing::PrintToString(findings);
  EXPECT_EQ(processes, std::vector<long>{12});
}

}  // namespace
