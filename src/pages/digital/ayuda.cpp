/*
 * A calculator dialog that works out how much flow one pulse per time base stands for. Calcular()
 * checks the two typed numbers and passes them, with the positions of the two unit lists, to
 * pulseRatio(), which knows nothing of the controls and reports trouble as a fault code. The ratio
 * is then kept and shown, or both are cleared and a warning appears. Only list positions are
 * passed on, so the unit lists must keep the order of the factor tables.
 */
#include "pages/digital/ayuda.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cmath>

#include "pages/digital/fixed_dialog.h"
#include "platform/dialogs.h"
#include "platform/values.h"
#include "shell/lang.h"

namespace talvo {
namespace {

// The factor on the quantity per pulse, by pulse unit: m3 become litres.
constexpr std::array<float, 3> kPulseFactor = {1, 1000, 1};
// The divisors of the quantity and of the time base, by flow unit.
struct FlowDivisors {
  float quantity;
  double time;
};
// Only "m3 / hora" changes both parts: litres become m3 by 1000 and seconds become hours by 3600.
// The "Otra unidad" entries leave the quantity alone.
constexpr std::array<FlowDivisors, 4> kFlowDivisors = {{{1, 1}, {1000, 3600}, {1, 1}, {1, 3600}}};

template <typename Table>
const auto& entry(const Table& table, int index) {
  // An index of -1, which a combo box without a selection gives, or one past the end falls back to
  // entry 0. The table must not be empty.
  return table[index >= 0 && size_t(index) < table.size() ? size_t(index) : 0];
}

QString faultText(RatioFault fault) {
  switch (fault) {
    case RatioFault::TimeBaseZero:
      return T(QStringLiteral("La base de tiempos no puede ser 0"));
    case RatioFault::TimeBaseRange:
      return T(QStringLiteral("La base de tiempos debe estar entre -32768 y 32767"));
    case RatioFault::QuantityRange:
      return T(QStringLiteral("La cantidad por pulso esta fuera del rango admitido"));
    case RatioFault::ResultZero:
      return T(QStringLiteral("La equivalencia resultante es 0: revise la cantidad por pulso"));
    case RatioFault::ResultRange:
      return T(QStringLiteral("La equivalencia resultante esta fuera del rango admitido"));
    case RatioFault::None:
      break;
  }
  return QString();
}

}  // namespace

// Ten litres per pulse, a time base of 60 s and "m3 / hora" give 10 / 1000 = 0.01 m3 per pulse and
// 60 / 3600 of an hour, so the ratio is 0.6.
RatioResult pulseRatio(double timeBase, double quantity, int pulseUnit, int flowUnit) {
  const auto t = toInt16(timeBase);
  if (!t) return {0, RatioFault::TimeBaseRange};
  // Zero is tested after the conversion and before the division below. A negative time base is let
  // through and gives a ratio of the opposite sign.
  if (*t == 0) return {0, RatioFault::TimeBaseZero};
  const auto v = toSingle(quantity);
  // The range is tested again after the factor: 1e36 m3 fits a single, but the 1e39 litres it
  // makes do not, which is a QuantityRange fault.
  const auto litres = v ? toSingle(double(*v) * entry(kPulseFactor, pulseUnit)) : std::nullopt;
  if (!litres) return {0, RatioFault::QuantityRange};
  const FlowDivisors& div = entry(kFlowDivisors, flowUnit);
  const float perPulse = *litres / div.quantity;
  const auto r = toSingle(double(perPulse) / (double(*t) / div.time));
  if (!r) return {0, RatioFault::ResultRange};
  // A quantity of 0 passes all the earlier tests and is refused here.
  if (*r == 0) return {0, RatioFault::ResultZero};
  return {*r, RatioFault::None};
}

Ayuda::Ayuda(const QString& modelName, const QString& iconPath, QWidget* parent)
    : QDialog(parent), modelName_(modelName) {
  setObjectName(QStringLiteral("Ayuda"));
  auto* grid = new QGridLayout(this);
  textTimeBase_ = new QLineEdit(this);
  textTimeBase_->setObjectName(QStringLiteral("TextTimeBase"));
  textPulsos_ = new QLineEdit(this);
  textPulsos_->setObjectName(QStringLiteral("TextPulsos"));
  comboPulso_ = new QComboBox(this);
  comboPulso_->setObjectName(QStringLiteral("ComboPulso"));
  comboEq_ = new QComboBox(this);
  comboEq_->setObjectName(QStringLiteral("ComboEq"));
  textEqUn_ = new QLineEdit(this);
  textEqUn_->setObjectName(QStringLiteral("TextEqUn"));
  textEqUn_->setReadOnly(true);  // the result is copied, not edited

  grid->addWidget(plainLabel(QStringLiteral("LabelTimeBase"), this), 0, 0);
  grid->addWidget(textTimeBase_, 0, 1);
  grid->addWidget(plainLabel(QStringLiteral("LabelSegundos"), this, Qt::AlignLeft | Qt::AlignVCenter),
                  0, 2);
  grid->addWidget(plainLabel(QStringLiteral("LabelPulsoPasan"), this), 1, 0);
  grid->addWidget(textPulsos_, 1, 1);
  grid->addWidget(comboPulso_, 1, 2);
  grid->addWidget(plainLabel(QStringLiteral("LabelCaudalEn"), this), 2, 0);
  grid->addWidget(comboEq_, 2, 1, 1, 2);
  grid->addWidget(plainLabel(QStringLiteral("LabelEqUnidad"), this), 3, 0);
  grid->addWidget(textEqUn_, 3, 1, 1, 2);

  auto* buttons = new QHBoxLayout;
  auto* calc = new QPushButton(this);
  calc->setObjectName(QStringLiteral("CalcButton"));
  // Enter calculates. With auto-default off, "Salir" does not take over as the default button when
  // it gets the focus.
  calc->setDefault(true);
  auto* cancel = new QPushButton(this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  cancel->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(calc);
  buttons->addWidget(cancel);
  buttons->addStretch();
  grid->addLayout(buttons, 4, 0, 1, 3);

  connect(calc, &QPushButton::clicked, this, &Ayuda::Calcular);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // The captions are set by looking controls up by object name, so this has to follow their
  // creation.
  LoadText();
  makeFixedDialog(*this, iconPath);
}

void Ayuda::LoadText() {
  setWindowTitle(T(QStringLiteral("Ayuda")));
  const auto caption = [this](const char* name, const char* text) {
    // A name that matches no child is skipped silently, so a renamed control would stay without
    // its text.
    if (auto* label = findChild<QLabel*>(QLatin1String(name))) label->setText(T(QLatin1String(text)));
    if (auto* button = findChild<QPushButton*>(QLatin1String(name)))
      button->setText(T(QLatin1String(text)));
  };
  caption("LabelTimeBase", "Base de tiempos:");
  caption("LabelSegundos", "Segundos");
  caption("LabelPulsoPasan", "Por cada pulso pasan:");
  caption("LabelCaudalEn", "El caudal se debe expresar en:");
  caption("LabelEqUnidad", "Equivalencia pulsos - unidad de ingenieria:");
  caption("CalcButton", "Calcular");
  caption("CancelButton", "Salir");
  // Items are appended, in the order of kPulseFactor here and of kFlowDivisors below; a second
  // call would add them all again.
  for (const char* item : {"Litros", "m3", "Otra unidad"}) comboPulso_->addItem(T(QLatin1String(item)));
  for (const char* item :
       {"Litros / segundo", "m3 / hora", "Otra unidad / segundo", "Otra unidad / hora"})
    comboEq_->addItem(T(QLatin1String(item)));
  comboPulso_->setCurrentIndex(0);
  comboEq_->setCurrentIndex(0);
}

int Ayuda::open(const QString& modelName, const QString& iconPath, QWidget* parent) {
  Ayuda dialog(modelName, iconPath, parent);
  // Only the dialog's result code is returned; the ratio goes away with the dialog, so the user
  // copies it from the box first.
  return dialogs().exec(dialog);
}

void Ayuda::Calcular() {
  // A failed check leaves the last result on show, whereas a fault from pulseRatio() below clears
  // it.
  if (!CheckNumberBox(textTimeBase_, QStringLiteral("int"))) return;
  if (!CheckNumberBox(textPulsos_, QStringLiteral("float"))) return;
  const RatioResult r = pulseRatio(Val(textTimeBase_->text()), Val(textPulsos_->text()),
                                   comboPulso_->currentIndex(), comboEq_->currentIndex());
  if (r.fault != RatioFault::None) {
    result_.reset();
    textEqUn_->clear();
    messageOk(faultText(r.fault), modelName_, MsgIcon::Warning);
    return;
  }
  result_ = r.ratio;
  textEqUn_->setText(numTextSingle(r.ratio));
}

}  // namespace talvo
