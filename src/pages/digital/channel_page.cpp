/*
 * Runs the cycle shared by the channel pages: one record's own fields and one of its alarm
 * configurations are loaded into the controls, edited, and stored back. ChannelIndex and
 * ConfigIndex say where the controls belong, so a store must come before either changes and a load
 * after. The page's own hooks run ahead of the alarm frame in both directions, because a frame may
 * convert its values with a field of the record. Saving and restoring go through the filed
 * records, whatever channel is on show.
 */
#include "pages/digital/channel_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/controls.h"
#include "platform/values.h"
#include "shell/act_edit.h"
#include "shell/config_file.h"
#include "shell/lang.h"

namespace talvo {

ChannelPage::ChannelPage(AppContext& ctx, PageId id, AlarmFrameSpec desc, QWidget* parent)
    : ConfigPageBase(ctx, id, IndexKind::Channel, parent) {
  setFixedSize(kPageArea);
  Titulo = MakePageTitle(this);
  frame_ = new AlarmFrame(std::move(desc), this);
  auto* layout = new QVBoxLayout(this);
  // Narrow side margins: the alarm frame, with the enabling flag on its
  // right, takes nearly the page's whole width.
  const QMargins m = layout->contentsMargins();
  layout->setContentsMargins(6, m.top(), 6, m.bottom());
  layout->addWidget(Titulo, 0, Qt::AlignHCenter);
  // Left empty here: the derived constructor fills it after this one ends, and it keeps its place
  // above the alarm frame.
  ownRow = new QHBoxLayout;
  layout->addLayout(ownRow);
  layout->addWidget(frame_);
  layout->addStretch();
  connect(frame_, &AlarmFrame::configChosen, this, &ChannelPage::chooseConfig);
  connect(frame_, &AlarmFrame::actionsClicked, this, &ChannelPage::editActions);
  // Checks the boxes from the page's creation to the end, shown or hidden.
  timer_ = new QTimer(this);
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &ChannelPage::tick);
  // The first tick comes from the event loop, when the derived page's boxes exist. Calling tick()
  // here would not reach the derived tickOwn.
  timer_->start();
}

ChannelPage::~ChannelPage() = default;

// LoadData must come before selectConfig. Going from channel 2 to 5 with configuration 3 shown, it
// first shows record 5, configuration 3; the switch to 0 then stores the controls there before
// loading. Without that load, channel 2's values would land in record 5.
void ChannelPage::loadStep() {
  fillOwnLists();
  frame_->fillFlagList();
  LoadText();
  LoadData();
  frame_->applyEnablingRule();
  frame_->selectConfig(0);  // switches when another configuration was shown
}

void ChannelPage::LoadText() {
  loadOwnText();
  frame_->loadText();
}

// The frame becomes the parent of the widgets, so they may be created without one. `title` is read
// as Latin-1, unlike the UTF-8 text of setNumberedTitle.
QGroupBox* ChannelPage::frameWith(const char* name, const char* title, QWidget* parent,
                                  std::initializer_list<QWidget*> widgets, bool vertical) {
  auto* frame = Named(new QGroupBox(QString::fromLatin1(title), parent), name);
  QBoxLayout* row = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(frame))
                             : static_cast<QBoxLayout*>(new QHBoxLayout(frame));
  for (QWidget* w : widgets) {
    w->setParent(frame);
    row->addWidget(w);
  }
  return frame;
}

void ChannelPage::setNumberedTitle(const char* text) {
  Titulo->setText(T(QString::fromUtf8(text)) + numText(ChannelIndex()));
}

void ChannelPage::Clear() {
  const AlarmLayout& layout = *frame_->desc().layout;
  for (int n = 0; n < filedRecords(); ++n) {
    clearOwn(n);
    clearAlarms(alarmsOf(n), layout);
  }
  // Loads without storing first; a store here would put the old control values back into the
  // cleared record.
  LoadData();
}

void ChannelPage::LoadData() {
  if (!validChannel()) return;
  loadOwn();
  frame_->load(alarmsOf(ChannelIndex())[ConfigIndex]);
  loadOwnAfter();
}

void ChannelPage::StoreData() {
  if (!validChannel()) return;
  storeOwn();
  frame_->store(alarmsOf(ChannelIndex())[ConfigIndex]);
  storeOwnAfter();
}

void ChannelPage::tick() {
  tickOwn();
  frame_->checkBoxes();
}

void ChannelPage::SaveConf() {
  // Edits still in the controls reach the record first, or the file would get the values of the
  // last store.
  StoreData();
  IniBatch batch(ConfigFilePath());  // joins the whole-file save's batch
  const AlarmLayout& layout = *frame_->desc().layout;
  for (int n = 0; n < filedRecords(); ++n) {
    IniSection section(sectionName(n));
    writeOwnKeys(section, n);
    writeAlarmSection(section, layout, alarmsOf(n));
  }
}

void ChannelPage::RestoreConf() {
  IniBatch batch(ConfigFilePath());
  // Gives the defaults that stay where a page's reader rejects a value. Nothing is stored before,
  // so edits still in the controls are dropped.
  Clear();
  const AlarmLayout& layout = *frame_->desc().layout;
  for (int n = 0; n < filedRecords(); ++n) {
    IniSection section(sectionName(n));
    readOwnKeys(section, n);
    readAlarmSection(section, layout, alarmsOf(n));
  }
  LoadData();
}

void ChannelPage::followInterfaceOptions(std::initializer_list<InterfaceOption> options) {
  for (const InterfaceOption& o : options) followInterfaceOption(o.code, o.option);
}

void ChannelPage::followInterfaceOption(int16_t code, QRadioButton* option) {
  interfaceOptions_.push_back({code, option});
  // Changing the selection toggles two buttons, one off and one on; the one going off is ignored.
  connect(option, &QRadioButton::toggled, this, [this, code](bool on) {
    if (on) chooseInterface(code);
  });
}

void ChannelPage::interfaceToOptions(int16_t code) {
  for (const InterfaceOption& o : interfaceOptions_)
    if (o.code == code) {
      // setChecked on a button already checked emits no toggled signal, so the rule has to be run
      // by hand.
      if (o.option->isChecked())
        chooseInterface(code);  // as the option's click
      else
        o.option->setChecked(true);  // its rule follows
      return;
    }
  // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
  // lifted for the moment. The toggles to off change no code; with options 0 and 6, a record's 3
  // is set by the call after the loop.
  for (const InterfaceOption& o : interfaceOptions_) {
    o.option->setAutoExclusive(false);
    o.option->setChecked(false);
    o.option->setAutoExclusive(true);
  }
  chooseInterface(code);
}

void ChannelPage::chooseInterface(int16_t code) {
  InterfaceCode = code;
  interfaceChosen(code);
}

void ChannelPage::chooseConfig(int k) {
  // Must run while ConfigIndex still names the configuration whose values are in the controls.
  StoreData();
  ConfigIndex = int16_t(k);
  LoadData();
}

void ChannelPage::editActions(AlarmField which) {
  if (!validChannel()) return;
  // The list changes in the record at once, without a store.
  EditActionList(actionList(alarmsOf(ChannelIndex())[ConfigIndex], which), ctx(), this);
}

}  // namespace talvo
