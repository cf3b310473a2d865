// talvo-live-view-probe: the tool as main() builds it, linked to the
// simulated unit on a pseudo-terminal, for the test that reads the live view
// over the desktop's accessibility bus (live_view_on_the_bus.py).
//
// It starts the tool with settings of its own (a temporary folder, so no
// language question), maps COM 1 to the simulated unit, opens the link with
// the general page's button, shows "T.Real" through the navigation tree and,
// once the live view shows every value the bus test reads, prints "ready".
// Each line "count N" read from standard input then sets counter 0 of the
// unit to N and is answered "count N"; the end of standard input ends the
// program.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <unistd.h>

#include "app/tool.h"
#include "link/general_page.h"
#include "platform/digit_box.h"
#include "platform/indicator_lamp.h"
#include "platform/serial_port.h"
#include "platform/settings.h"
#include "service/realtime_page.h"
#include "sim/sim_unit.h"

namespace {

void say(const QByteArray& line) {
  std::fputs((line + '\n').constData(), stdout);
  std::fflush(stdout);
}

// The tree node of `key`, nullptr when the tree has none.
QTreeWidgetItem* nodeOf(QTreeWidget* tree, const QString& key) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("talvo"));

  QTemporaryDir settings;
  talvo::SettingsStore::setFolder(settings.path());
  talvo::SettingsStore::set(QStringLiteral("KTV640"), QStringLiteral("Idioma"), QStringLiteral("0"));
  talvo::SettingsStore::set(QStringLiteral("KTV640"), QStringLiteral("ComPort"), QStringLiteral("1"));

  talvo::sim::SimUnit sim;
  if (!sim.start()) {
    std::fprintf(stderr, "live-view-probe: no pseudo-terminal: %s\n", qPrintable(sim.error()));
    return 1;
  }
  talvo::sim::SimDevice& unit = sim.device();
  unit.clock = QDateTime::currentDateTime();  // no clock question
  unit.counterNames[0] = "Agua";
  unit.counts[0] = "7";
  unit.flowNames[0] = "Caudal A";
  unit.flowRates[0] = "1.5";
  unit.inputs = 0x105;  // I0, I2 and the mains input
  qputenv(talvo::kPortMapVariable, "1=" + sim.path().toLocal8Bit());

  talvo::Tool tool;
  talvo::Main& window = tool.window();
  window.show();
  auto* general = dynamic_cast<talvo::GeneralPage*>(window.pages().widget(talvo::PageId::General));
  auto* live = dynamic_cast<talvo::RealTimePage*>(window.pages().widget(talvo::PageId::T_Real_Talvo));
  if (!general || !live) return 1;

  // Step by step as a user goes, each step once the one before has shown.
  int step = 0;
  QTimer steps;
  steps.setInterval(100);
  QObject::connect(&steps, &QTimer::timeout, [&] {
    switch (step) {
      case 0:
        general->Puerto->setCurrentIndex(general->Puerto->findText(QStringLiteral("COM 1")));
        general->IniCom->click();
        step = 1;
        break;
      case 1:
        if (!general->Leer->isEnabled()) return;  // enabled once the link is open
        if (QTreeWidgetItem* node = nodeOf(window.Tree, QStringLiteral("T_Real")))
          window.Tree->setCurrentItem(node);
        window.NodeClick(QStringLiteral("T_Real"));
        step = 2;
        break;
      case 2:
        // The names, counts, flows and inputs come in exchanges of their own:
        // ready once the view shows every one the bus test reads.
        if (live->Label_CNT_Name[0]->text() != QLatin1String("Agua") ||
            live->Label_FL_Name[0]->text() != QLatin1String("Caudal A") ||
            live->Digit_CNT[0]->text() != QLatin1String(" 7") ||
            live->Digit_FL[0]->text() != QLatin1String(" 1.5") || !live->Led_D[0]->isLit() ||
            live->Led_D[1]->isLit() || !live->Led_D[2]->isLit() || !live->Led_D[8]->isLit())
          return;
        steps.stop();
        say("ready");
        break;
    }
  });
  steps.start();

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QByteArray pending;
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[256];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      input.setEnabled(false);
      QCoreApplication::quit();
      return;
    }
    pending.append(buffer, n);
    for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
      const QByteArray line = pending.left(end).trimmed();
      pending.remove(0, end + 1);
      if (line.startsWith("count ")) {
        unit.counts[0] = line.mid(6);
        say(line);
      }
    }
  });
  const int status = app.exec();
  // The end of the run without the exit's own questions and settings.
  std::_Exit(status);
}
