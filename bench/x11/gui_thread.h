// Runs a function on the toolkit's thread, where every window lives, and
// waits for its result. Call it from another thread only: on the toolkit's
// own thread it would wait for itself.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <optional>
#include <type_traits>
#include <utility>

namespace xbench {

template <class F>
auto OnGui(F&& function) -> decltype(function()) {
  using Result = decltype(function());
  if constexpr (std::is_void_v<Result>) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(function),
                              Qt::BlockingQueuedConnection);
  } else {
    std::optional<Result> result;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { result.emplace(function()); },
        Qt::BlockingQueuedConnection);
    return std::move(*result);
  }
}

}  // namespace xbench
