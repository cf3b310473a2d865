// The firmware update page against the simulated unit, through the general
// page's scheduler: the start button's refusals, the files checked before
// the unit is told anything, the image and the loader sent whole with the
// image's progress checks, every failing stage, and a request that a closed
// link drops.
#include "service/firmware_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <vector>

#include "app/page_table.h"
#include "link/general_page.h"
#include "link/link_fixtures.h"
#include "platform/clock.h"
#include "platform/pumped_wait.h"
#include "service/hex_image.h"
#include "service/intel_hex.h"
#include "support/file_bytes.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lang.h"

namespace talvo::test {
namespace {

constexpr char kNoLink[] = "Debe iniciar la comunicacion primero";
constexpr char kNoFiles[] = "Debe seleccionar la ruta de los dos archivos";
constexpr char kPowerWarning[] = "NO CORTE LA ALIMENTACION MIENTRAS DURE LA ACTUALIZACION";
constexpr char kWriting[] = "Escribiendo imagen en flash, espere a que el led parpadee de nuevo...";
const QString kError = QString::fromUtf8("¡Error!");


class FirmwareTest : public SimPort {
 protected:
  FirmwareTest() {
    ctx.comms = &comms;
    // The tree's state as it changes (disabling a disabled tree changes
    // nothing).
    ctx.setNavigationEnabled = [this](bool on) {
      if (on != treeEnabled) navigation.push_back(on);
      treeEnabled = on;
    };
    LinkTiming t = comms.timing();
    t.firmEraseReplyMs = 300;
    t.firmEraseDoneMs = 400;
    t.firmSettleMs = 300;
    t.firmLoaderReplyMs = 300;
    comms.setTiming(t);
    Clock::setFixed(sim.device().clock);
    dialogs.defaultMessageAnswer = MsgResult::Ok;
    pages_ = std::make_unique<Pages>(ctx, &clientArea_, StandardPages());
    ctx.pages = pages_.get();
    general = dynamic_cast<GeneralPage*>(pages_->page(PageId::General));
    general->TimerComms->stop();
    general->Puerto->setCurrentIndex(general->Puerto->findText(portItemText(kPort)));
    page = dynamic_cast<FirmwarePage*>(pages_->page(PageId::Firm));
    page->Timer1->stop();
  }
  ~FirmwareTest() override { Clock::setFixed(std::nullopt); }

  void tick() { general->TimerComms_Timer(); }
  // The unit's download as it is at the start, nothing received.
  void resetUnit() {
    unit = sim::SimFirmware();
    unit.install(sim);
  }
  void connectDirect() {
    general->IniCom->click();
    tick();
    ASSERT_TRUE(ctx.state.CommsOpen);
    sim.clearJournal();
    navigation.clear();
  }
  QString put(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(putFileBytes(path, bytes));
    return path;
  }
  // Names the files, presses "Iniciar" and lets the tick serve the request;
  // then lets the unit take what is still on its way.
  void download(const QString& image, const QString& loader) {
    page->FirmPath->setText(image);
    page->LoaderPath->setText(loader);
    page->StarBut->click();
    ASSERT_TRUE(ctx.state.SendFirmFlag);
    tick();
    pumpFor(50);
  }
  int count(const QByteArray& code) const {
    int n = 0;
    for (const auto& r : sim.journal()) n += r.code() == code;
    return n;
  }
  // Frames the unit received other than the scheduler's polling ("#44").
  int framesBesidesPolling() const { return int(sim.journal().size()) - count("44"); }
  QString lastMessage() const { return dialogs.messages.empty() ? QString() : dialogs.messages.back().text; }
  // The download failed: "¡Error!" shown and told, the link still open, the
  // scheduler's request and pointer undone.
  void expectFailedWithLinkOpen(const QString& message) {
    EXPECT_EQ(page->LabelInfo->text(), kError);
    EXPECT_EQ(lastMessage(), message);
    EXPECT_EQ(dialogs.messages.back().title, "KTV640");
    EXPECT_TRUE(ctx.state.CommsOpen);
    EXPECT_TRUE(comms.PortOpen());
    EXPECT_FALSE(general->StartStopRequest());
    EXPECT_FALSE(ctx.state.SendFirmFlag);
    EXPECT_FALSE(dialogs.busy());
    EXPECT_EQ(navigation, (std::vector<bool>{false, true}));
    EXPECT_FALSE(page->downloading());
  }

  TempLang lang;  // no table: every text as written
  ScriptedDialogs dialogs;
  QTemporaryDir dir;
  std::vector<bool> navigation;
  bool treeEnabled = true;
  GeneralPage* general = nullptr;
  FirmwarePage* page = nullptr;
  sim::SimFirmware& unit = sim.firmware();

 private:
  QWidget clientArea_;
  std::unique_ptr<Pages> pages_;
};

TEST(FirmwareHexOfSize, MakesWellFormedFilesOfTheSizeAsked) {
  for (qsizetype size : {13, 14, 57, 58, 59, 1500, 8192, 8193, 8194, 20000}) {
    const QByteArray hex = hexOfSize(size);
    EXPECT_EQ(hex.size(), size);
    EXPECT_TRUE(CheckIntelHex(hex).ok()) << size;
  }
}

TEST_F(FirmwareTest, ThePageShowsItsTextsAndReady) {
  EXPECT_EQ(page->LabelInfo->text(), "Preparado");
  EXPECT_EQ(page->LabelFirm->text(), "Ruta del archivo de firmware:");
  EXPECT_EQ(page->LabelLoader->text(), "Ruta del archivo Lodrix:");
  EXPECT_EQ(page->FirmBut->text(), "Buscar");
  EXPECT_EQ(page->LoaderBut->text(), "Buscar");
  EXPECT_EQ(page->StarBut->text(), "Iniciar");
  EXPECT_EQ(page->Timer1->interval(), 500);
}

TEST_F(FirmwareTest, BuscarPutsTheWholePathInItsBox) {
  const QString image = put("new.hex", hexOfSize(100));
  dialogs.fileAnswers = {image, QString()};
  page->FirmBut->click();
  EXPECT_EQ(page->FirmPath->text(), image);
  ASSERT_EQ(dialogs.files.size(), 1u);
  EXPECT_FALSE(dialogs.files[0].save);
  EXPECT_EQ(dialogs.files[0].filter, "Intel hex file (*.hex)|*.hex|Todos los ficheros (*.*)|*.*");
  // Cancelled: the box keeps its text.
  page->LoaderPath->setText(QStringLiteral("typed_Lodrix.hex"));
  page->LoaderBut->click();
  EXPECT_EQ(page->LoaderPath->text(), "typed_Lodrix.hex");
}

TEST_F(FirmwareTest, TheStartButtonRefusesWithoutALinkOrBothFiles) {
  struct Case {
    bool open;
    const char* image;
    const char* loader;
    const char* refusal;  // nullptr: accepted
  };
  const Case cases[] = {
      {false, "a.hex", "Lodrix.hex", kNoLink},
      {true, "", "Lodrix.hex", kNoFiles},
      {true, "a.hex", "", kNoFiles},
      {true, "a.hex", "lodrix.hex", kNoFiles},  // the word in exact case only
      {true, "a.hex", "/tmp/LODRIX.hex", kNoFiles},
      {true, "a.hex", "/opt/unit/my_Lodrix_v2.hex", nullptr},  // anywhere in the text
  };
  for (const Case& c : cases) {
    ctx.state.CommsOpen = c.open;
    ctx.state.SendFirmFlag = false;
    dialogs.setBusy(false);
    dialogs.messages.clear();
    page->FirmPath->setText(QString::fromUtf8(c.image));
    page->LoaderPath->setText(QString::fromUtf8(c.loader));
    page->StarBut->click();
    SCOPED_TRACE(std::string(c.image) + " / " + c.loader);
    if (c.refusal) {
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].text, c.refusal);
      EXPECT_EQ(dialogs.messages[0].title, "KTV640");
      EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
      EXPECT_FALSE(ctx.state.SendFirmFlag);
      EXPECT_FALSE(dialogs.busy());
    } else {
      EXPECT_TRUE(dialogs.messages.empty());
      EXPECT_TRUE(ctx.state.SendFirmFlag);
      EXPECT_TRUE(dialogs.busy());
    }
  }
  // Only the accepted click disabled the tree, until the download ends.
  EXPECT_EQ(navigation, (std::vector<bool>{false}));
  ctx.state.CommsOpen = false;
  ctx.state.SendFirmFlag = false;
}

TEST_F(FirmwareTest, TheImageAndTheLoaderGoWholeAndTheLinkClosesOnTheNextTick) {
  const QByteArray loaderBytes = hexOfSize(1500);
  const QString loader = put("boot_Lodrix.hex", loaderBytes);
  for (qsizetype size : {20000, 8194, 8193, 8192}) {
    SCOPED_TRACE(size);
    connectDirect();
    dialogs.messages.clear();
    resetUnit();
    const QByteArray imageBytes = hexOfSize(size);
    const QString image = put(QStringLiteral("fw%1.hex").arg(size), imageBytes);
    std::vector<int> values;
    QString imageStatus;
    const auto bar = QObject::connect(page->PBar, &QProgressBar::valueChanged, [&](int v) {
      if (values.empty()) imageStatus = page->LabelInfo->text();
      values.push_back(v);
    });
    std::vector<QString> statusAt;
    const auto frames = QObject::connect(&sim, &sim::SimUnit::frameReceived,
                                         [&](const sim::Received& r) {
                                           if (r.code() != "44")
                                             statusAt.push_back(page->LabelInfo->text());
                                         });
    download(image, loader);
    QObject::disconnect(bar);
    QObject::disconnect(frames);

    EXPECT_TRUE(unit.image == imageBytes) << unit.image.size() << " bytes of the image came";
    EXPECT_TRUE(unit.loader == loaderBytes) << unit.loader.size() << " bytes of the loader came";
    EXPECT_EQ(unit.erases, 1);
    EXPECT_EQ(unit.loaderCalls, 1);
    EXPECT_EQ(statusAt, (std::vector<QString>{"Borrando flash...", "Cargando Lodrix en RAM..."}));
    EXPECT_EQ(imageStatus, "Cargando imagen...");
    EXPECT_EQ(page->PBar->maximum(), size);
    EXPECT_EQ(page->PBar->value(), size);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), size);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(page->LabelInfo->text(), kWriting);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kPowerWarning);
    EXPECT_EQ(dialogs.messages[0].title, "KTV640");
    EXPECT_EQ(navigation, (std::vector<bool>{false, true}));
    EXPECT_FALSE(ctx.state.SendFirmFlag);
    // The download asked for the close: the next tick closes the link.
    EXPECT_TRUE(ctx.state.CommsOpen);
    EXPECT_TRUE(general->StartStopRequest());
    tick();
    EXPECT_FALSE(ctx.state.CommsOpen);
    EXPECT_FALSE(comms.PortOpen());
    EXPECT_FALSE(dialogs.busy());
  }
}

TEST_F(FirmwareTest, TheImageIsCheckedAfterEvery8193BytesButNotInAShorterLastStretch) {
  // Where the unit falls silent tells which checks there are: a stretch
  // without "..." fails at its check, a last stretch that is not checked
  // does not fail.
  struct Case {
    qsizetype size;
    qint64 quietFrom;    // no dots from this image byte on
    qsizetype sentBytes;  // bytes of the image that went out
    bool done;
  };
  const Case cases[] = {
      {20000, 1, 8193, false},       // the first check, after byte 8193
      {20000, 8001, 16386, false},   // the second, after byte 16386
      {20000, 16001, 20000, true},   // the last 3614 bytes are not checked
      {8194, 1, 8193, false},        // one check: the last byte never went
      {8193, 1, 8193, false},        // one check, after the last byte
      {8192, 1, 8192, true},         // no check
  };
  const QString loader = put("Lodrix.hex", hexOfSize(200));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    SCOPED_TRACE(c.quietFrom);
    connectDirect();
    dialogs.messages.clear();
    resetUnit();
    unit.quietFromByte(c.quietFrom);
    download(put(QStringLiteral("fw.hex"), hexOfSize(c.size)), loader);
    EXPECT_EQ(unit.image.size(), c.sentBytes);
    EXPECT_EQ(unit.loaderCalls, c.done ? 1 : 0);
    if (c.done) {
      EXPECT_EQ(lastMessage(), kPowerWarning);
      tick();  // the close the download asked for
    } else {
      EXPECT_EQ(count("F1"), 0);
      EXPECT_TRUE(unit.loader.isEmpty());
      expectFailedWithLinkOpen(kError);
      general->IniCom->click();
      tick();
    }
    ASSERT_FALSE(ctx.state.CommsOpen);
  }
}

TEST_F(FirmwareTest, EveryFailingStageEndsTheDownloadWithTheLinkOpen) {
  struct Case {
    const char* name;
    std::function<void(sim::SimFirmware&)> fault;
    qsizetype imageBytes;  // of the image that went out
    int loaderCommands;    // "#F1" sent
  };
  const Case cases[] = {
      {"the erase answered with the end of the erase",
       [](sim::SimFirmware& f) {
         f.eraseReply = "DWLD_READY";
         f.eraseDone.clear();
       },
       0, 0},
      {"the erase never ends", [](sim::SimFirmware& f) { f.eraseDone.clear(); }, 0, 0},
      {"no dots in a stretch", [](sim::SimFirmware& f) { f.quietFromByte(1); }, 8193, 0},
      {"the dots not together", [](sim::SimFirmware& f) { f.dots = ". .x."; }, 8193, 0},
      {"the loader command unanswered", [](sim::SimFirmware& f) { f.loaderReply.clear(); },
       9000, Comms::kSends},
  };
  const QString image = put("fw.hex", hexOfSize(9000));
  const QString loader = put("Lodrix.hex", hexOfSize(300));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetUnit();
    c.fault(unit);
    connectDirect();
    dialogs.messages.clear();
    download(image, loader);
    EXPECT_EQ(count("F0"), 1);
    EXPECT_EQ(unit.image.size(), c.imageBytes);
    EXPECT_EQ(count("F1"), c.loaderCommands);
    EXPECT_TRUE(unit.loader.isEmpty());
    // Nothing else went to the unit.
    EXPECT_EQ(framesBesidesPolling(), 1 + c.loaderCommands);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    expectFailedWithLinkOpen(kError);
    general->IniCom->click();
    tick();
    ASSERT_FALSE(ctx.state.CommsOpen);
  }
}

TEST_F(FirmwareTest, ABadFileIsRefusedBeforeTheUnitIsToldAnything) {
  const QString goodImage = put("fw.hex", hexOfSize(500));
  const QString goodLoader = put("Lodrix.hex", hexOfSize(300));
  const QString missing = dir.filePath(QStringLiteral("gone_Lodrix.hex"));
  // Beyond any flash (a sparse file: it takes no room).
  const QString huge = dir.filePath(QStringLiteral("huge.hex"));
  {
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(qint64(33) << 20));
  }
  struct Case {
    QString image;
    QString loader;
    QString named;     // the file the message names
    const char* what;  // how the message begins
    const char* detail;
  };
  const Case cases[] = {
      {dir.filePath(QStringLiteral("gone.hex")), goodLoader, dir.filePath(QStringLiteral("gone.hex")),
       "No se puede leer el archivo:", ""},
      {goodImage, missing, missing, "No se puede leer el archivo:", ""},
      {dir.path(), goodLoader, dir.path(), "No se puede leer el archivo:", ""},
      {"/dev/zero", goodLoader, "/dev/zero", "No se puede leer el archivo:", ""},
      {huge, goodLoader, huge, "El archivo es demasiado grande:", ""},
      {put("empty.hex", {}), goodLoader, dir.filePath(QStringLiteral("empty.hex")),
       "El archivo esta vacio:", ""},
      {put("bin.hex", QByteArray("\x7f" "ELF\x01\x02", 6)), goodLoader,
       dir.filePath(QStringLiteral("bin.hex")), "El archivo no es un archivo Intel hex valido:",
       "Linea 1: la linea no empieza por ':'"},
      {put("sum.hex", ":0400000001020304F2\n:0400000001020304F3\n:00000001FF\n"), goodLoader,
       dir.filePath(QStringLiteral("sum.hex")), "El archivo no es un archivo Intel hex valido:",
       "Linea 2: la suma de control del registro no es correcta"},
      {put("cut.hex", hexOfSize(500).left(300)), goodLoader, dir.filePath(QStringLiteral("cut.hex")),
       "El archivo no es un archivo Intel hex valido:", ""},
      {goodImage, put("bad_Lodrix.hex", ":0400000001020304F2\n"),
       dir.filePath(QStringLiteral("bad_Lodrix.hex")),
       "El archivo no es un archivo Intel hex valido:", "falta el registro de fin"},
  };
  connectDirect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named.toStdString());
    dialogs.messages.clear();
    navigation.clear();
    download(c.image, c.loader);
    EXPECT_EQ(framesBesidesPolling(), 0);
    EXPECT_EQ(unit.erases, 0);
    EXPECT_TRUE(unit.image.isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString text = dialogs.messages[0].text;
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.what) + u'\n' + c.named)) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.detail))) << text.toStdString();
    EXPECT_EQ(page->LabelInfo->text(), kError);
    EXPECT_TRUE(ctx.state.CommsOpen);
    EXPECT_FALSE(ctx.state.SendFirmFlag);
    EXPECT_FALSE(dialogs.busy());
  }
  // Opening a missing file never made it.
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("gone.hex"))));
}

TEST_F(FirmwareTest, ARequestPendingWhenTheLinkClosesIsDropped) {
  connectDirect();
  page->FirmPath->setText(put("fw.hex", hexOfSize(500)));
  page->LoaderPath->setText(put("Lodrix.hex", hexOfSize(300)));
  page->StarBut->click();
  ASSERT_TRUE(ctx.state.SendFirmFlag);
  // Closed in the same second: the tick closes the link and drops the request.
  general->IniCom->click();
  tick();
  EXPECT_FALSE(ctx.state.CommsOpen);
  EXPECT_FALSE(ctx.state.SendFirmFlag);
  EXPECT_FALSE(dialogs.busy());
  EXPECT_EQ(page->LabelInfo->text(), "Comunicacion cerrada: la actualizacion no se ha iniciado");
  // Disabled from the click on, enabled again when the request was dropped.
  EXPECT_EQ(navigation, (std::vector<bool>{false, true}));
  navigation.clear();
  // A later link never serves it.
  general->IniCom->click();
  tick();
  ASSERT_TRUE(ctx.state.CommsOpen);
  tick();
  EXPECT_EQ(count("F0"), 0);
  EXPECT_EQ(unit.erases, 0);
  EXPECT_TRUE(navigation.empty());
}

TEST_F(FirmwareTest, ThePagesButtonsDoNothingWhileADownloadRuns) {
  connectDirect();
  bool clicked = false;
  QObject::connect(&sim, &sim::SimUnit::frameReceived, [&](const sim::Received& r) {
    if (r.code() != "F0" || clicked) return;
    clicked = true;
    ctx.state.SendFirmFlag = false;
    page->FirmBut->click();
    page->LoaderBut->click();
    page->StarBut->click();
    EXPECT_FALSE(ctx.state.SendFirmFlag);
  });
  download(put("fw.hex", hexOfSize(500)), put("Lodrix.hex", hexOfSize(300)));
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(dialogs.files.empty());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, kPowerWarning);
}

}  // namespace
}  // namespace talvo::test
