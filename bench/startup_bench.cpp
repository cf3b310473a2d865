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
//
// Then the start-up with a translation table at its cap (1 MB) that lacks
// every text the start-up learns, in English, so that each of those texts is
// learned and rewrites the whole table: the tool first starts once on a
// table of only the language names, to count the texts it learns; the table
// at the cap leaves exactly that many slots free.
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

bool runChild(const QString& program, const QString& mode, const QString& configHome, Run& run,
              const QString& folder = QString()) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(env);
  child.setWorkingDirectory(folder.isEmpty() ? QFileInfo(program).absolutePath() : folder);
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

bool writeSettings(const QString& home, const char* language) {
  QDir(home).mkpath(QStringLiteral("Vardelc"));
  QFile settings(home + QStringLiteral("/Vardelc/settings.ini"));
  if (!settings.open(QIODevice::WriteOnly)) return false;
  const QByteArray model = talvo::EditionProfile::ThisEdition().ModelName.toUtf8();
  settings.write("[" + model + "]\nComPort=1\nIdioma=" + language + "\n");
  return true;
}

QList<QByteArray> tableLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> lines = f.readAll().split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// The start-up on a table of 1 MB that holds none of the texts it learns.
int benchTableAtCap(const QString& program, int runs) {
  QTemporaryDir home, folder;
  if (!writeSettings(home.path(), "2")) return 1;
  const QString table = folder.filePath(QStringLiteral("Lang.txt"));
  const QByteArray names = "{Espa\xf1ol}{English}\r\n";
  QFile::copy(QFileInfo(program).absolutePath() + QStringLiteral("/velmo.ico"),
              folder.filePath(QStringLiteral("velmo.ico")));
  const auto writeTable = [&](const QByteArray& bytes) {
    QFile f(table);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
  };
  Run run;
  if (!writeTable(names) || !runChild(program, QStringLiteral("tool"), home.path(), run, folder.path()))
    return 1;
  const int learned = int(tableLines(table).size()) - 1;
  // Lines of equal length that fill the table to 1 MB, each a key of its
  // own in one long field (the look-up reads every field to its end).
  const int fillers = 400 - learned;
  const qsizetype cap = 1024 * 1024;
  QByteArray bytes = names;
  for (int i = 0; i < fillers; ++i) {
    const qsizetype room = (cap - bytes.size()) / (fillers - i);
    QByteArray line = "{relleno " + QByteArray::number(i) + ' ';
    line += QByteArray(room - line.size() - 3, 'x') + "}\r\n";
    bytes += line;
  }
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    if (!writeTable(bytes) || !runChild(program, QStringLiteral("tool"), home.path(), run, folder.path()))
      return 1;
    ms.push_back(run.ms);
  }
  const int after = int(tableLines(table).size());
  std::printf("  table at its cap (%lld bytes, %d lines), in English: %d texts learned, "
              "%d lines after\n",
              qlonglong(bytes.size()), fillers + 1, learned, after);
  std::printf("  %-38s %8.1f ms (goal: under 1000 ms)\n", "the tool, table at its cap", median(ms));
  return 0;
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
  if (!writeSettings(config.path(), "1")) return 1;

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
  return benchTableAtCap(program, runs);
}
