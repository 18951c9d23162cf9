#include "platform/qt/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/text/utf8.h"

namespace platform::backend {

namespace {

// What the latest read found, until the clipboard changes hands.
enum class LastRead { Unknown, NoText };

LastRead& Known() {
  static LastRead known = [] {
    QClipboard* clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::changed, clipboard, [](QClipboard::Mode mode) {
      if (mode == QClipboard::Clipboard) Known() = LastRead::Unknown;
    });
    return LastRead::Unknown;
  }();
  return known;
}

std::u16string UnitsOf(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Another program's text, one question for its formats, one for the text.
std::u16string ReadOthersText(const QMimeData& data) {
  const QStringList formats = data.formats();
  for (const char* format : {"text/plain;charset=utf-8", "text/plain"}) {
    if (!formats.contains(QLatin1String(format))) continue;
    const QByteArray bytes = data.data(QLatin1String(format));
    return text::DecodeUtf8(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  return {};
}

// Whether the data is another program's, which asking waits on: on X11 when
// we do not own it. Elsewhere (the offscreen platform of the tests) it is in
// this process, as it was put.
bool HeldElsewhere(const QClipboard& clipboard, QClipboard::Mode mode) {
  const bool ours =
      mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();
  return QGuiApplication::platformName() == QLatin1String("xcb") && !ours;
}

}  // namespace

std::u16string ReadClipboardText(QClipboard::Mode mode) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  Known();  // listening from now on
  const QMimeData* data = clipboard->mimeData(mode);
  if (!data) return {};
  if (!HeldElsewhere(*clipboard, mode)) return UnitsOf(data->text());
  std::u16string text = ReadOthersText(*data);
  if (text.empty() && mode == QClipboard::Clipboard) Known() = LastRead::NoText;
  return text;
}

bool ClipboardMayHoldText() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!HeldElsewhere(*clipboard, QClipboard::Clipboard)) {
    const QMimeData* data = clipboard->mimeData();
    return data && data->hasText();
  }
  return Known() != LastRead::NoText;
}

void PutTextOnClipboard(std::u16string_view text) {
  auto* data = new QMimeData;
  data->setText(
      QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace platform::backend
