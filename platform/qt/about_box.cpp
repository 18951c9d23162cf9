// The About box on Qt: a window-modal QDialog, a child of the owner's window,
// run in its own loop. While it waits, the handler that opened it does not
// count as running (ModalScope, core/runtime_core.h), so other windows' events and timers go on.
#include "platform/about_box.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "platform/application.h"
#include "platform/core/peer_access.h"
#include "platform/qt/convert.h"
#include "platform/qt/form_peer.h"
#include "platform/qt/runtime.h"

namespace platform {

namespace {

constexpr int kIconPixels = 32;
// Room in the title bar besides the title: the window's icon, its three
// buttons and their gaps, as window managers draw them.
constexpr int kTitleBarRoom = 120;

// Wide enough for the title bar to show the whole title. The window manager
// draws it in a font of its own, seldom wider than the box's own in bold.
int WidthForTitle(const QWidget& box, const QString& title) {
  QFont bold = box.font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarRoom;
}

QWidget* WindowOf(WindowHandle handle) {
  for (Form* form : Forms())
    if (form->hWnd() == handle) return backend::PeerAccess::Of(*form).widget();
  return nullptr;
}

// CR LF, CR or LF each break a line.
QString AsLines(std::string_view ansi) {
  QString text = backend::ToQString(FromAnsi(ansi));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar(u'\r'), QChar(u'\n'));
  return text;
}

QLabel* PlainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

int ShellAbout(WindowHandle owner, std::string_view appText, std::string_view otherText,
               const IconSet& icon) {
  QWidget* ownerWindow = WindowOf(owner);
  QDialog box(ownerWindow);
  box.setObjectName(QStringLiteral("aboutBox"));
  const QString application = AsLines(appText);
  const QString title = QStringLiteral("Acerca de ") + application;
  box.setWindowTitle(title);
  box.setWindowModality(ownerWindow ? Qt::WindowModal : Qt::ApplicationModal);
  const QIcon qicon = backend::ToQIcon(icon);
  if (!qicon.isNull()) box.setWindowIcon(qicon);

  auto* texts = new QVBoxLayout;
  texts->addWidget(PlainLabel(application, &box));
  texts->addWidget(PlainLabel(AsLines(otherText), &box));
  auto* top = new QHBoxLayout;
  if (!qicon.isNull()) {
    QLabel* picture = PlainLabel(QString(), &box);
    picture->setPixmap(qicon.pixmap(kIconPixels, kIconPixels));
    top->addWidget(picture, 0, Qt::AlignTop);
  }
  top->addLayout(texts, 1);
  auto* accept = new QPushButton(QStringLiteral("Aceptar"), &box);
  accept->setDefault(true);
  QObject::connect(accept, &QPushButton::clicked, &box, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(accept);
  auto* layout = new QVBoxLayout(&box);
  layout->addLayout(top);
  layout->addLayout(buttons);
  layout->addItem(new QSpacerItem(WidthForTitle(box, title), 0, QSizePolicy::Fixed));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  backend::ModalScope modal;
  box.exec();
  return 1;
}

}  // namespace platform
