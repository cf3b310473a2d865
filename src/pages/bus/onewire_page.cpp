#include "pages/bus/onewire_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pages/bus/bus_frames.h"
#include "pages/digital/own_controls.h"
#include "platform/dialogs.h"
#include "platform/ip_box.h"
#include "shell/lang.h"

namespace talvo {
namespace {

// The link while none is set: closed, nothing ever read.
class ClosedProbeIdLink : public ProbeIdLink {
 public:
  bool linkOpen() const override { return false; }
  void readProbeId(Done done) override { done(std::nullopt); }
};

IpBox* idBox(const char* name) {
  auto* box = Named(new IpBox, QString::fromLatin1(name));  // bold of its own
  box->setPadded(true);
  box->setText(QStringLiteral("000.000.000.000"));
  return box;
}

}  // namespace

AlarmFrameSpec OneWirePage::frameSpec() { return translatedThresholdsSpec(kOneWireAlarms); }

OneWirePage::OneWirePage(AppContext& ctx, QWidget* parent)
    : ChannelPage(ctx, PageId::E_OneWire, frameSpec(), parent) {
  setObjectName(QStringLiteral("E_OneWire"));

  Int_NoHabil = Named(new QRadioButton(QStringLiteral("No habil.")), "Int_NoHabil");
  Int_1WTemp = Named(new QRadioButton(QStringLiteral("Temperatura")), "Int_1WTemp");
  Int_1WHum = Named(new QRadioButton(QStringLiteral("Humedad")), "Int_1WHum");
  FrameInterface = frameWith("FrameInterface", "Interfaz", this,
                             {Int_NoHabil, Int_1WTemp, Int_1WHum}, true);
  for (QRadioButton* r : {Int_NoHabil, Int_1WTemp, Int_1WHum})
    r->setToolTip(QStringLiteral("Seleccione la interfaz electrica"));
  Int_NoHabil->setChecked(true);
  followInterfaceOptions(
      {{kNotEnabled, Int_NoHabil}, {kTemperature, Int_1WTemp}, {kHumidity, Int_1WHum}});

  Nombre = nameBox(kNameLimit);
  FrameNombre = frameWith("FrameNombre", "Nombre", this, {Nombre});
  Unidad = unitBox(kUnitLimit);
  FrameUnidad = frameWith("FrameUnidad", "Unidad", this, {Unidad});

  FrameID = Named(new QGroupBox(QStringLiteral("Direccion"), this), "FrameID");
  OptionNoId = Named(new QRadioButton(QStringLiteral("Modo sonda unica"), FrameID), "OptionNoId");
  OptionId = Named(new QRadioButton(QStringLiteral("ID de la sonda:"), FrameID), "OptionId");
  ID0 = idBox("ID0");
  ID1 = idBox("ID1");
  BotonLeerId = Named(new QPushButton(QStringLiteral("Leer ID"), FrameID), "BotonLeerId");
  auto* id = new QGridLayout(FrameID);
  // "Leer ID" above the second box: beside it the row would not fit the page.
  id->addWidget(OptionNoId, 0, 0, 1, 2);
  id->addWidget(BotonLeerId, 0, 2, Qt::AlignRight);
  id->addWidget(OptionId, 1, 0);
  id->addWidget(ID0, 1, 1);
  id->addWidget(ID1, 1, 2);
  id->setColumnStretch(3, 1);
  id->setContentsMargins(4, 2, 4, 2);
  id->setHorizontalSpacing(3);
  // The options' rules follow their state, whether a click or LoadData set it.
  connect(OptionId, &QRadioButton::toggled, this, [this](bool on) {
    if (on) applyIdMode(true);
  });
  connect(OptionNoId, &QRadioButton::toggled, this, [this](bool on) {
    if (on) applyIdMode(false);
  });
  OptionNoId->setChecked(true);
  connect(BotonLeerId, &QPushButton::clicked, this, &OneWirePage::LeerId);

  // The interface frame on the left; right of it the name and unit, with
  // the address frame under them.
  auto* grid = new QGridLayout;
  grid->addWidget(FrameInterface, 0, 0, 2, 1);
  grid->addWidget(FrameNombre, 0, 1);
  grid->addWidget(FrameUnidad, 0, 2);
  grid->addWidget(FrameID, 1, 1, 1, 2);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(2, 1);
  grid->setSpacing(3);
  ownRow->addLayout(grid);
}

void OneWirePage::loadOwnText() {
  setNumberedTitle("Configuracion sonda 1Wire ");
  setWindowTitle(T("Configuracion sondas 1Wire"));
  FrameID->setTitle(T("Direccion"));
  BotonLeerId->setText(T("Leer ID"));
  FrameInterface->setTitle(T("Interfaz"));
  Int_NoHabil->setText(T("No habil."));
  Int_1WTemp->setText(T("Temperatura"));
  Int_1WHum->setText(T("Humedad"));
  FrameNombre->setTitle(T("Nombre"));
  FrameUnidad->setTitle(T("Unidad"));
  // "ID de la sonda:", "Modo sonda unica" and the tool tips keep their text.
}

void OneWirePage::applyIdMode(bool useId) {
  ID0->setReadOnly(!useId);
  ID1->setReadOnly(!useId);
  BotonLeerId->setEnabled(useId);
  if (!useId) {
    ID0->setText(QString::fromLatin1(kNoId));
    ID1->setText(QString::fromLatin1(kNoId));
  }
}

void OneWirePage::loadOwn() {
  const OneWireProbe& p = probes()[ChannelIndex()];
  Nombre->setText(p.Name);
  Unidad->setText(p.Unit);
  interfaceToOptions(p.Interface);
  const bool useId = p.UseId == -1;
  (useId ? OptionId : OptionNoId)->setChecked(true);
  applyIdMode(useId);  // also when the option was selected already
  // A stored id shows, read-only, in single-probe mode too.
  ID0->setText(p.Address1);
  ID1->setText(p.Address2);
}

void OneWirePage::storeOwn() {
  OneWireProbe& p = probes()[ChannelIndex()];
  p.Name = Nombre->text();
  p.Unit = Unidad->text();
  p.Interface = InterfaceCode;
  p.UseId = OptionId->isChecked() ? -1 : 0;
  p.Address1 = ID0->text();
  p.Address2 = ID1->text();
}

ProbeIdLink& OneWirePage::link() const {
  static ClosedProbeIdLink closed;
  return ctx().probeId ? *ctx().probeId : closed;
}

void OneWirePage::LeerId() {
  messageOk(T("Recuerde que solo debe haber una sonda conectada"), profile().ModelName);
  if (!link().linkOpen()) return;
  // The read runs when the link is free; only the probe asked for, still
  // on show in id mode, takes the answer.
  const int16_t probe = ChannelIndex();
  QPointer<OneWirePage> self(this);
  ++pending_;
  link().readProbeId([self, probe](std::optional<ProbeId> id) {
    if (!self) return;
    --self->pending_;
    if (id && self->ChannelIndex() == probe && self->OptionId->isChecked()) self->showId(*id);
  });
}

void OneWirePage::showId(const ProbeId& id) {
  for (int f = 0; f < 4; ++f) {
    ID0->setField(f, ProbeOctetText(id[size_t(f)]));
    ID1->setField(f, ProbeOctetText(id[size_t(f + 4)]));
  }
}

}  // namespace talvo
