/*
 * Shows one pulse input's count and sends a new one through a queued link. Opening the dialog
 * starts a read of the counts; Actualizar checks the typed text, sets the count, then reads again
 * to show what the unit now holds. Each such sequence is bracketed by begin() and end(), which
 * drive the button and waiting(). Replies can arrive after the dialog has closed or been deleted,
 * so every callback tests a guarded pointer and closed_ before touching it.
 */
#include "pages/digital/set_total.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <utility>

#include "pages/digital/fixed_dialog.h"
#include "platform/dialogs.h"
#include "platform/values.h"
#include "shell/lang.h"

namespace talvo {

TotalInput readTotalInput(const QString& text) {
  // Tested before Val, which reads a text that does not begin with a number as 0; that 0 would
  // pass as a count.
  if (!IsIntText(text)) return {std::nullopt, T(QStringLiteral("Escriba un valor numerico valido"))};
  if (const auto count = toInt32(Val(text))) return {count, QString()};
  return {std::nullopt, T(QStringLiteral("El valor debe estar entre -2147483648 y 2147483647"))};
}

SetTotal::SetTotal(TotaliserLink& link, const QString& modelName, const QString& iconPath,
                   QWidget* parent)
    : QDialog(parent), link_(link), modelName_(modelName) {
  setObjectName(QStringLiteral("SetTotal"));
  auto* grid = new QGridLayout(this);
  preValue_ = plainLabel(QStringLiteral("LabelPreValue"), this, Qt::AlignLeft | Qt::AlignVCenter);
  textNew_ = new QLineEdit(this);
  textNew_->setObjectName(QStringLiteral("TextNew"));
  okButton_ = new QPushButton(this);
  okButton_->setObjectName(QStringLiteral("OKButton"));
  okButton_->setDefault(true);
  auto* cancel = new QPushButton(this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  cancel->setAutoDefault(false);
  estado_ = plainLabel(QStringLiteral("LabelEstado"), this, Qt::AlignLeft | Qt::AlignVCenter);

  grid->addWidget(plainLabel(QStringLiteral("LabelActual"), this), 0, 0);
  grid->addWidget(preValue_, 0, 1);
  grid->addWidget(okButton_, 0, 2);
  grid->addWidget(plainLabel(QStringLiteral("LabelNuevo"), this), 1, 0);
  grid->addWidget(textNew_, 1, 1);
  grid->addWidget(cancel, 1, 2);
  grid->addWidget(estado_, 2, 0, 1, 3);
  setTabOrder(textNew_, okButton_);
  setTabOrder(okButton_, cancel);
  textNew_->setFocus();

  connect(okButton_, &QPushButton::clicked, this, &SetTotal::Actualizar);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  LoadText();
  makeFixedDialog(*this, iconPath);

  if (!link_.linkOpen()) {
    estado_->setText(T(QStringLiteral("Sin comunicacion")));
    return;
  }
  estado_->setText(T(QStringLiteral("Actualizando...")));
  // Must precede the request: the link may answer before readTotals returns, and an end() run
  // first would leave the button disabled.
  begin();
  QPointer<SetTotal> self(this);
  link_.readTotals(
      [self](bool) {
        if (!self || self->closed_) return;
        self->estado_->setText(T(QStringLiteral("Preparado")));
        self->showCount();
        self->end();
      },
      wanted());
}

TotaliserLink::Wanted SetTotal::wanted() {
  QPointer<SetTotal> self(this);
  // Evaluated when the exchange's turn comes, so a dialog closed while queued sends nothing.
  return [self] { return self && !self->closed_; };
}

void SetTotal::LoadText() {
  setWindowTitle(T(QStringLiteral("Introduzca el nuevo valor")));
  okButton_->setText(T(QStringLiteral("Actualizar")));
  findChild<QPushButton*>(QStringLiteral("CancelButton"))->setText(T(QStringLiteral("Salir")));
  findChild<QLabel*>(QStringLiteral("LabelActual"))->setText(T(QStringLiteral("Valor actual:")));
  findChild<QLabel*>(QStringLiteral("LabelNuevo"))->setText(T(QStringLiteral("Nuevo valor:")));
}

SetTotal* SetTotal::create(TotaliserLink& link, int16_t index, const QString& modelName,
                           const QString& iconPath, QWidget* parent) {
  auto* dialog = new SetTotal(link, modelName, iconPath, parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // A read answered inside the constructor has shown input 0, the default index; this replaces it
  // with the requested input's count.
  dialog->SetIndex(index);
  return dialog;
}

SetTotal* SetTotal::open(TotaliserLink& link, int16_t index, const QString& modelName,
                         const QString& iconPath, QWidget* parent, std::function<void()> closed) {
  SetTotal* dialog = create(link, index, modelName, iconPath, parent);
  // The parent is the connection's context, so `closed` is not called once the parent is
  // destroyed.
  if (closed) connect(dialog, &QDialog::finished, parent ? parent : dialog, std::move(closed));
  QPointer<SetTotal> alive(dialog);
  dialogs().showModal(*dialog);
  // Deletion on close is deferred, so a closed dialog can still have a live pointer; closed_ tells
  // the two apart.
  return alive && !alive->closed_ ? alive.data() : nullptr;
}

void SetTotal::SetIndex(int16_t index) {
  channelIndex_ = index;
  showCount();
}

void SetTotal::showCount() { preValue_->setText(numText(link_.total(channelIndex_))); }

void SetTotal::Actualizar() {
  if (waiting()) return;
  const TotalInput input = readTotalInput(textNew_->text());
  if (!input.count) {
    messageOk(input.message, modelName_);
    return;
  }
  if (!link_.linkOpen()) {
    messageOk(T(QStringLiteral("No hay comunicacion con el dispositivo")), modelName_);
    return;
  }
  estado_->setText(T(QStringLiteral("Escribiendo...")));
  // One begin() covers both the set and the read that follows; its end() is in the inner callback,
  // so the button stays disabled between them.
  begin();
  QPointer<SetTotal> self(this);
  link_.setTotal(
      channelIndex_, *input.count,
      [self](bool ok) {
        if (!self || self->closed_) return;
        self->estado_->setText(ok ? T(QStringLiteral("Ok")) : T(QStringLiteral("Error!")));
        // The counts are read again whatever the set gave.
        self->link_.readTotals(
            [self](bool) {
              if (!self || self->closed_) return;
              self->showCount();
              self->end();
            },
            self->wanted());
      },
      wanted());
}

void SetTotal::begin() {
  ++pending_;
  okButton_->setEnabled(false);
}

void SetTotal::end() {
  // Only the last outstanding sequence enables the button again.
  if (--pending_ > 0) return;
  okButton_->setEnabled(true);
}

void SetTotal::done(int result) {
  // At once, whatever is queued or running: nothing of it touches the dialog
  // from now on.
  closed_ = true;
  // waiting() turns false at once; late callbacks stop at closed_, so none of them calls end() and
  // takes the count below 0.
  pending_ = 0;
  QDialog::done(result);
}

}  // namespace talvo
