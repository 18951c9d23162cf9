// A screen reader's view of the installed program: with the accessibility bus
// running, the count bar's values and captions and the three toolbar buttons
// are in the AT-SPI tree, and the counts read there follow what was typed; and
// a listener on the bus hears the text box's edits, caret moves and selection
// as the user types, selects and deletes.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "desktop.h"

namespace {

using namespace desktop;

// Prints the program's accessibility tree, one node a line: depth, role and
// name, separated by tabs. It reads the tree as a screen reader does, through
// the registry of the accessibility bus.
constexpr char kTreeScript[] = R"(
import sys
import pyatspi

def walk(node, depth):
    try:
        role, name, count = node.getRoleName(), node.name or "", node.childCount
    except Exception:
        return
    print("%d\t%s\t%s" % (depth, role, name.replace("\n", " ")))
    for i in range(count):
        walk(node.getChildAtIndex(i), depth + 1)

pid = int(sys.argv[1])
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.get_process_id() == pid:
        walk(app, 0)
)";

// Listens as a screen reader does, through the registry, to the text events
// of every application and writes one line for each to the file argv[1]:
// the sender's process id, the event's type, its two details and what it
// carries (the inserted or removed text; for a selection change, the
// selection read back from the sender). "listening" first, once subscribed.
constexpr char kListenerScript[] = R"(
import sys
import pyatspi

out = open(sys.argv[1], "w", buffering=1)

def heard(event):
    try:
        source = event.source
        said = event.any_data if event.type.startswith("object:text-changed") else ""
        if event.type == "object:text-selection-changed":
            text = source.queryText()
            said = " ".join("%d-%d" % text.getSelection(i) for i in range(text.getNSelections()))
        out.write("%d\t%s\t%d\t%d\t%s\n" % (source.get_application().get_process_id(),
                  event.type, event.detail1, event.detail2, said))
    except Exception as error:
        out.write("error\t%s\n" % error)

for kind in ("object:text-changed:insert", "object:text-changed:delete",
             "object:text-caret-moved", "object:text-selection-changed"):
    pyatspi.Registry.registerEventListener(heard, kind)
out.write("listening\n")
pyatspi.Registry.start()
)";

struct Node {
  int depth = 0;
  std::string role;
  std::string name;
};

// A private session bus for this test, where the accessibility bus starts on
// demand; it goes when the test ends.
class SessionBus {
 public:
  SessionBus() {
    std::istringstream in(Capture("dbus-launch --sh-syntax"));
    for (std::string line; std::getline(in, line);) {
      const auto equals = line.find('=');
      if (equals == std::string::npos || line.starts_with("export")) continue;
      std::string value = line.substr(equals + 1);
      if (!value.empty() && value.back() == ';') value.pop_back();
      if (value.size() >= 2 && value.front() == '\'') value = value.substr(1, value.size() - 2);
      const std::string name = line.substr(0, equals);
      if (name == "DBUS_SESSION_BUS_ADDRESS") setenv(name.c_str(), value.c_str(), 1);
      if (name == "DBUS_SESSION_BUS_PID") pid_ = std::stoi(value);
    }
  }
  ~SessionBus() {
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  bool running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

std::vector<Node> AccessibilityTree(pid_t pid) {
  static const TemporaryFile script("zuruvar-tree.py", kTreeScript);
  std::vector<Node> tree;
  std::istringstream in(Capture("/usr/bin/python3 " + Quote(script.path.string()) + " " +
                                std::to_string(pid) + " 2>/dev/null"));
  for (std::string line; std::getline(in, line);) {
    Node node;
    std::istringstream fields(line);
    std::string depth;
    std::getline(fields, depth, '\t');
    std::getline(fields, node.role, '\t');
    std::getline(fields, node.name);
    node.depth = std::atoi(depth.c_str());
    tree.push_back(node);
  }
  return tree;
}

// The names of the direct children of the first node that has a child named
// `childName`, in the tree's order.
std::vector<std::string> SiblingsOf(const std::vector<Node>& tree, const std::string& childName) {
  for (std::size_t i = 0; i < tree.size(); ++i) {
    if (tree[i].name != childName) continue;
    const int depth = tree[i].depth;
    std::size_t parent = i;
    while (parent > 0 && tree[parent].depth >= depth) --parent;
    std::vector<std::string> names;
    for (std::size_t j = parent + 1; j < tree.size() && tree[j].depth >= depth; ++j)
      if (tree[j].depth == depth) names.push_back(tree[j].name);
    return names;
  }
  return {};
}

bool HasNode(const std::vector<Node>& tree, const std::string& name) {
  for (const auto& node : tree)
    if (node.name == name) return true;
  return false;
}

TEST(ScreenReader, ReadsTheSixCountsAndFindsTheButtons) {
  Desktop desktop(Desktop::Manager::kOpenbox);
  SessionBus bus;
  ASSERT_TRUE(bus.running()) << "dbus-launch gave no session bus";
  auto environment = ProgramEnvironment();
  environment.emplace_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
  Process program(InstalledProgram(), environment);

  const WindowId main = WaitForWindowNamed(program.pid(), "ZURUVAR | Nuevo", 15s);
  ASSERT_NE(main, 0u) << "no main window";
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == main; }, 5s));
  TypeLines({"Hola mundo 2012", "Sigue"});

  const std::vector<std::string> expected = {"22",      "14",       "4",          "2",
                                             "4",       "2",        "CARACTERES", "LETRAS",
                                             "NÚMEROS", "ESPACIOS", "PALABRAS",   "RENGLONES"};
  std::vector<Node> tree;
  std::vector<std::string> bar;
  WaitFor(
      [&] {
        tree = AccessibilityTree(program.pid());
        bar = SiblingsOf(tree, "CARACTERES");
        return bar == expected;
      },
      15s);
  EXPECT_EQ(bar, expected) << "the tree has " << tree.size() << " nodes";
  for (const char* button : {"+", "Limpiar", "Acerca"})
    EXPECT_TRUE(HasNode(tree, button)) << "no \"" << button << "\" in the tree";
}

// What the listener heard from the process `pid`, one event a line, without
// the process id.
std::vector<std::string> EventsHeardFrom(const std::filesystem::path& log, pid_t pid) {
  std::vector<std::string> events;
  std::istringstream in(FileText(log));
  const std::string sender = std::to_string(pid) + "\t";
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(sender)) events.push_back(line.substr(sender.size()));
  return events;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += "  " + line + "\n";
  return text;
}

// Each step is what the user does and the events a screen reader must hear
// from the text box after it, in order and no more: where text went in or out and what it
// was, where the caret went, and which selection there is then.
TEST(ScreenReader, HearsTheBoxsEditsCaretAndSelection) {
  Desktop desktop(Desktop::Manager::kOpenbox);
  SessionBus bus;
  ASSERT_TRUE(bus.running()) << "dbus-launch gave no session bus";
  const TemporaryFile script("zuruvar-listener.py", kListenerScript);
  const TemporaryFile log("zuruvar-heard.txt", "");
  driver::ChildProcess listener({"/usr/bin/python3", script.path.string(), log.path.string()});
  ASSERT_TRUE(WaitFor([&] { return FileText(log.path).starts_with("listening\n"); }, 15s))
      << "the listener did not subscribe: " << FileText(log.path);

  auto environment = ProgramEnvironment();
  environment.emplace_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
  Process program(InstalledProgram(), environment);
  const WindowId main = WaitForWindowNamed(program.pid(), "ZURUVAR | Nuevo", 15s);
  ASSERT_NE(main, 0u) << "no main window";
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == main; }, 5s));

  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> heard;
  };
  const auto keys = [](const char* names) {
    return [names] { Capture(std::string("xdotool key --delay 30 ") + names); };
  };
  const Step steps[] = {
      {"typing \"Ha\"",
       [] { TypeLines({"Ha"}); },
       {"object:text-changed:insert\t0\t1\tH", "object:text-caret-moved\t1\t0\t",
        "object:text-changed:insert\t1\t1\ta", "object:text-caret-moved\t2\t0\t"}},
      {"Home", keys("Home"), {"object:text-caret-moved\t0\t0\t"}},
      {"Shift+Right twice",
       keys("shift+Right shift+Right"),
       {"object:text-caret-moved\t1\t0\t", "object:text-selection-changed\t0\t0\t0-1",
        "object:text-caret-moved\t2\t0\t", "object:text-selection-changed\t0\t0\t0-2"}},
      {"Delete of the selection",
       keys("Delete"),
       {"object:text-changed:delete\t0\t2\tHa", "object:text-caret-moved\t0\t0\t",
        "object:text-selection-changed\t0\t0\t"}},
      // Its events come after the last step's, so anything that step sent too
      // many shows before them.
      {"typing \"z\"",
       [] { TypeLines({"z"}); },
       {"object:text-changed:insert\t0\t1\tz", "object:text-caret-moved\t1\t0\t"}},
  };
  std::vector<std::string> expected;
  for (const Step& step : steps) {
    step.act();
    expected.insert(expected.end(), step.heard.begin(), step.heard.end());
    std::vector<std::string> heard;
    WaitFor(
        [&] {
          heard = EventsHeardFrom(log.path, program.pid());
          return heard.size() >= expected.size();
        },
        10s);
    ASSERT_EQ(heard, expected) << "after " << step.what << ", heard:\n"
                               << Lines(heard) << "listener's log:\n"
                               << FileText(log.path);
  }
}

}  // namespace
