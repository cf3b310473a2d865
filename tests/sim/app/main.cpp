// talvo-sim: a simulated unit on a pseudo-terminal, for running the tool
// without hardware. Prints the device path it serves and runs until stopped.
//
//   talvo-sim [--modem] [--password PW] [--pace] [--verbose]
//
// Map a COM number to the printed path (TALVO_PORTS="1=/dev/pts/N") and
// choose that port in the tool.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "sim/sim_unit.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("talvo-sim"));
  QCommandLineParser cli;
  cli.setApplicationDescription(QStringLiteral("A simulated Talvo unit on a pseudo-terminal."));
  cli.addHelpOption();
  const QCommandLineOption modem(QStringLiteral("modem"),
                                 QStringLiteral("Put a GSM modem in front (AT dialogue, ATD, +++, ATH)."));
  const QCommandLineOption password(QStringLiteral("password"),
                                    QStringLiteral("The device password (default 1234)."),
                                    QStringLiteral("PW"), QStringLiteral("1234"));
  const QCommandLineOption pace(QStringLiteral("pace"), QStringLiteral("Pace replies and the handling of requests to 9600 baud."));
  const QCommandLineOption verbose(QStringLiteral("verbose"),
                                   QStringLiteral("Print every frame received."));
  cli.addOptions({modem, password, pace, verbose});
  cli.process(app);

  talvo::sim::SimUnit unit;
  if (!unit.start()) {
    std::fprintf(stderr, "talvo-sim: cannot open a pseudo-terminal: %s\n", qPrintable(unit.error()));
    return 1;
  }
  talvo::sim::ModemSettings m;
  m.enabled = cli.isSet(modem);
  unit.setModem(m);
  unit.setPassword(cli.value(password).toLatin1());
  unit.setPacing(cli.isSet(pace));
  unit.setIntakePacing(cli.isSet(pace));
  if (cli.isSet(verbose)) {
    QObject::connect(&unit, &talvo::sim::SimUnit::frameReceived, [](const talvo::sim::Received& r) {
      std::fprintf(stderr, "%s %s\n", r.checksumOk ? "<-" : "<- (bad checksum)", r.frame.constData());
    });
  }
  std::printf("%s\n", qPrintable(unit.path()));
  std::fflush(stdout);
  std::fprintf(stderr, "talvo-sim: serving %s; start the tool with TALVO_PORTS=\"1=%s\"; Ctrl-C stops\n",
               qPrintable(unit.path()), qPrintable(unit.path()));
  return app.exec();
}
