// The About box on Qt: a window-modal QDialog, a child of the owner's window,
// run in its own loop. While it waits, the handler that opened it does not
// count as running (runtime.h), so other windows' events and timers go on.
#include "platform/about_box.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/application.h"
#include "platform/qt/convert.h"
#include "platform/qt/form_peer.h"
#include "platform/qt/runtime.h"

namespace platform {

namespace {

constexpr int kIconPixels = 32;

QWidget* WindowOf(WindowHandle handle) {
  for (Form* form : Forms())
    if (form->hWnd() == handle) return form->peer().widget();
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
  box.setWindowTitle(QStringLiteral("Acerca de ") + application);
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
  layout->setSizeConstraint(QLayout::SetFixedSize);

  backend::ModalScope modal;
  box.exec();
  return 1;
}

}  // namespace platform
