// Start-up of the tool to an idle shown main window, and its peak memory,
// beside a bare Qt window of the same size with an 80-node tree, in one run.
//
//   bench_startup_bench [runs]      (default 7 runs of each, medians printed)
//
// Each run is a fresh process (this program again, with --child tool|bare),
// timed from its start until it says that its shown window is idle; the
// child gives its own peak resident size. The tool's children run in the
// build folder (for its Lang.txt) with a settings store of their own, so no
// question is asked at start-up and the user's settings are never touched.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <vector>

#include "app/tool.h"
#include "shell/edition_profile.h"

namespace {

long peakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Prints the peak memory once the shown window is idle, and ends.
int runUntilIdle(QApplication& app) {
  QTimer::singleShot(0, &app, [&app] {
    std::printf("idle %ld\n", peakKb());
    std::fflush(stdout);
    app.quit();
  });
  return app.exec();
}

int bareChild(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setFixedSize(792, 566);
  auto* tree = new QTreeWidget(&window);
  tree->setHeaderHidden(true);
  for (int group = 0; group < 10; ++group) {
    auto* node = new QTreeWidgetItem(tree, QStringList{QStringLiteral("Grupo %1").arg(group)});
    for (int leaf = 0; leaf < 7; ++leaf)
      new QTreeWidgetItem(node, QStringList{QStringLiteral("Nodo %1").arg(leaf)});
  }
  tree->expandAll();
  window.setCentralWidget(tree);
  window.show();
  return runUntilIdle(app);
}

int toolChild(int argc, char** argv) {
  QApplication app(argc, argv);
  talvo::Tool tool;
  tool.window().show();
  return runUntilIdle(app);
}

struct Run {
  double ms = 0;
  long kb = 0;
};

bool runChild(const QString& program, const QString& mode, const QString& configHome, Run& run) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(env);
  child.setWorkingDirectory(QFileInfo(program).absolutePath());
  QElapsedTimer t;
  t.start();
  child.start(program, {QStringLiteral("--child"), mode});
  QByteArray out;
  while (!out.contains('\n')) {
    if (!child.waitForReadyRead(10000)) return false;
    out += child.readAllStandardOutput();
  }
  run.ms = double(t.nsecsElapsed()) / 1e6;
  child.waitForFinished(10000);
  const QList<QByteArray> words = out.trimmed().split(' ');
  run.kb = words.size() == 2 && words[0] == "idle" ? words[1].toLong() : 0;
  return run.kb > 0;
}

template <typename T>
T median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--child") == 0)
    return std::strcmp(argv[2], "tool") == 0 ? toolChild(argc, argv) : bareChild(argc, argv);

  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const QString program = QCoreApplication::applicationFilePath();
  QTemporaryDir config;
  // A settings store that has been through a first start: port and language
  // chosen, so the tool asks nothing.
  QDir(config.path()).mkpath(QStringLiteral("Vardelc"));
  QFile settings(config.filePath(QStringLiteral("Vardelc/settings.ini")));
  if (!settings.open(QIODevice::WriteOnly)) return 1;
  const QByteArray model = talvo::EditionProfile::ThisEdition().ModelName.toUtf8();
  settings.write("[" + model + "]\nComPort=1\nIdioma=1\n");
  settings.close();

  std::printf("start-up to an idle shown window, median of %d runs\n", runs);
  Run figures[2];
  const char* modes[2] = {"bare", "tool"};
  for (int m = 0; m < 2; ++m) {
    std::vector<double> ms;
    std::vector<long> kb;
    for (int i = 0; i < runs; ++i) {
      Run run;
      if (!runChild(program, QString::fromLatin1(modes[m]), config.path(), run)) {
        std::fprintf(stderr, "the %s child did not come up\n", modes[m]);
        return 1;
      }
      ms.push_back(run.ms);
      kb.push_back(run.kb);
    }
    figures[m] = {median(ms), median(kb)};
    std::printf("  %-38s %8.1f ms %8ld KB peak\n",
                m == 0 ? "bare Qt window, 80-node tree" : "the tool", figures[m].ms,
                figures[m].kb);
  }
  std::printf("  ratio tool / bare: time x%.2f, peak memory x%.2f (goal: within x2 on both)\n",
              figures[1].ms / figures[0].ms, double(figures[1].kb) / double(figures[0].kb));
  return 0;
}
