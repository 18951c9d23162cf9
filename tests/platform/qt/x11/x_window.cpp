/*
 * Runs X command-line tools through the shell and parses what they print. A form is reduced to its
 * native window id, the id goes into an xprop command, and the printed line is cut into values,
 * kept as strings or converted to integers.
 */
#include "x_window.h"

#include <cstdio>
#include <sstream>

#include "qt/driver_qt.h"

namespace x_window {

// Reads to the end of the output and then waits in pclose, so the command has finished on return;
// its exit status is dropped, and a failed popen gives an empty string.
std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

std::string Id(const platform::Form& form) {
  return std::to_string(driver::qt::WidgetOf(form)->winId());
}

namespace {

// The value part of one xprop line ("NAME(TYPE) = a, b"), split at commas.
std::vector<std::string> Property(const std::string& id, const char* name) {
  const std::string line = Capture("xprop -id " + id + " " + name + " 2>/dev/null");
  // An unset property prints no " = " and gives an empty list; "= 1, 1, 20, 5" gives "1", "1",
  // "20" and "5".
  const auto equals = line.find(" = ");
  std::vector<std::string> values;
  if (equals == std::string::npos) return values;
  std::istringstream in(line.substr(equals + 3));
  for (std::string value; std::getline(in, value, ',');) {
    const auto first = value.find_first_not_of(" \n");
    const auto last = value.find_last_not_of(" \n");
    if (first != std::string::npos) values.push_back(value.substr(first, last - first + 1));
  }
  return values;
}

}  // namespace

std::vector<std::string> States(const platform::Form& form) {
  return Property(Id(form), "_NET_WM_STATE");
}

std::vector<long> FrameExtents(const platform::Form& form) {
  return FrameExtents(driver::qt::WidgetOf(form)->winId());
}

std::vector<long> FrameExtents(unsigned long window) {
  std::vector<long> extents;
  for (const std::string& value : Property(std::to_string(window), "_NET_FRAME_EXTENTS"))
    extents.push_back(std::stol(value));
  return extents;
}

}  // namespace x_window
