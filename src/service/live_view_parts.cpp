/*
 * Builds and refreshes the widgets that the real-time pages have in common. A page makes a frame
 * with LiveFrame, takes its grid through GridOf and hands that grid to AddDigitRow or AddLampRow,
 * which create the widgets and return plain pointers for later updates. On a refresh,
 * LiveRefreshDue decides whether values are copied, and ShowBits then sets the lamps from a bit
 * mask. No state is kept here: Qt's parent ownership deletes the widgets.
 */
#include "service/live_view_parts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "platform/controls.h"
#include "platform/digit_box.h"
#include "platform/elided_label.h"
#include "platform/indicator_lamp.h"
#include "platform/values.h"
#include "shell/app_context.h"
#include "shell/lang.h"

namespace talvo {
namespace {

constexpr int kDigitHeight = 21;

}  // namespace

QGroupBox* LiveFrame(QWidget* parent, const QString& name) {
  auto* frame = Named(new QGroupBox(parent), name);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(6, 2, 6, 4);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  return frame;
}

// The cast is unchecked, so this holds only for a frame whose layout is the QGridLayout that
// LiveFrame installed.
QGridLayout* GridOf(QGroupBox* frame) { return static_cast<QGridLayout*>(frame->layout()); }

DigitBox* LiveDigit(QWidget* parent, const QString& name, int places) {
  auto* digit = Named(new DigitBox(parent, places), name);
  digit->setFixedSize(digit->sizeHint().width(), kDigitHeight);
  return digit;
}

DigitRow AddDigitRow(QGridLayout* grid, int row, int column, const QString& nameName,
                     const QString& nameText, const QString& digitName, int places,
                     const QString& unitName, const QString& unitText, RowTexts texts) {
  // The new widgets become children of the grid's widget, so the grid must already be installed on
  // one.
  QWidget* parent = grid->parentWidget();
  auto label = [&](const QString& name) {
    return texts == RowTexts::FromUnit ? Named(new ElidedLabel(parent), name)
                                       : PlainLabel(parent, name);
  };
  DigitRow r;
  r.name = label(nameName);
  r.name->setText(nameText);
  r.name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  r.digit = LiveDigit(parent, digitName, places);
  r.name->setBuddy(r.digit);
  grid->addWidget(r.name, row, column);
  grid->addWidget(r.digit, row, column + 1);
  // Without a unit name r.unit stays null and column + 2 stays free.
  if (!unitName.isEmpty()) {
    r.unit = label(unitName);
    r.unit->setText(unitText);
    grid->addWidget(r.unit, row, column + 2);
  }
  return r;
}

LampRow AddLampRow(QGridLayout* grid, int row, int column, int count, const QString& lampName,
                   const QString& captionName, const QString& prefix) {
  QWidget* parent = grid->parentWidget();
  LampRow r;
  for (int i = 0; i < count; ++i) {
    auto* lamp = Named(new IndicatorLamp(parent), lampName + QString::number(i));
    QLabel* caption = PlainLabel(parent, captionName + QString::number(i));
    caption->setText(prefix + QString::number(i));
    caption->setAlignment(Qt::AlignCenter);
    caption->setBuddy(lamp);
    // Lamp 0 goes rightmost, like bit 0 of a written number: with column 0 and count 9 it lands in
    // column 8, and lamp 8 in column 0.
    const int at = column + count - 1 - i;
    grid->addWidget(lamp, row, at, Qt::AlignHCenter);
    grid->addWidget(caption, row + 1, at, Qt::AlignHCenter);
    r.lamps.push_back(lamp);
    r.captions.push_back(caption);
  }
  return r;
}

void ShowBits(std::span<IndicatorLamp* const> lamps, qint64 bits) {
  // The shift binds before the mask: bits = 5 lights lamps 0 and 2 and turns lamp 1 off.
  for (size_t i = 0; i < lamps.size() && i < 32; ++i) lamps[i]->setLit((bits >> i & 1) != 0);
}

void TranslateLampTexts(std::span<IndicatorLamp* const> lamps) {
  const QString on = T(QStringLiteral("Encendido"));
  const QString off = T(QStringLiteral("Apagado"));
  for (IndicatorLamp* lamp : lamps) lamp->setStateTexts(on, off);
}

QString RtcText(const AppContext& ctx) {
  return QStringLiteral("RTC: ") + GeneralDateText(ctx.model.Clock.Time);
}

bool LiveRefreshDue(const AppContext& ctx) {
  return ctx.state.CommsOpen && ctx.state.LiveViewActive;
}

}  // namespace talvo
