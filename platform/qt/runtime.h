// The program's one set of shared state on the Qt side: the QApplication and
// what it keeps, on top of the toolkit-free state and handler bookkeeping of
// platform/core/runtime_core.h (Raise(), HandlerScope, ModalScope, the form
// lists). Here, only what Qt decides: the deferred destruction of unloaded
// forms is a queued call on the QApplication, the loop ends with
// QCoreApplication::exit, and a flush delivers Qt's waiting events and paints.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QTranslator>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/runtime_core.h"

namespace platform::backend {

struct Runtime {
  // The program's path as started, and the platform chosen for Qt
  // (EnsureDisplay, application.cpp).
  std::string program;
  std::string qtPlatform;
  // What Qt gets as its command line: the program's name, and the platform
  // chosen for it; QApplication keeps pointers into it while it lives.
  std::vector<std::string> qtWords;
  std::vector<char*> qtArgv;
  int qtArgc = 0;
  std::unique_ptr<QApplication> app;
  std::unique_ptr<QTranslator> toolkitTexts;
  std::unique_ptr<QAbstractNativeEventFilter> destroyWatch;
  // Every icon made from a set of images, by the images' places: a window
  // opened with the same icon shares it (a new QIcon per window would decode
  // its images again and fill Qt's pixmap cache with copies no one reads).
  std::map<std::vector<std::pair<const std::uint8_t*, std::size_t>>, QIcon> icons;
  std::unique_ptr<QStyle> scrollBarStyle;  // scroll_bar_style.h
};

Runtime& TheRuntime();

}  // namespace platform::backend
