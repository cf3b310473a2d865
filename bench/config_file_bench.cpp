// Times the whole-file save and open of a fully populated configuration
// (about 5,000 keys in the sections of the fifteen filed pages) through the
// batch, beside the same work done key by key, each key reading and
// rewriting the file as the profile-string calls do.
//
// First it opens a 16 MB file of blank lines (line feeds only) and a file of
// a million blank lines, the most lines an open reads, and prints the peak
// memory each adds.
//
// Usage: bench_config_file_bench [folder] [per-key sample]
// The per-key runs time every key unless a sample size is given; a sample is
// scaled up to the whole set (each per-key write costs about the same once
// the file holds every key).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "app/page_table.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/ini.h"
#include "platform/values.h"
#include "shell/config_file.h"
#include "shell/main_window.h"

using namespace talvo;

namespace {

struct Key {
  QString section, key, value;
};

// The sections of this edition's filed pages with keys of the shape and
// number the pages write: channel sections carry the alarm keys of their
// configurations, timers their time window and action slots.
std::map<PageId, std::vector<Key>> generateKeys() {
  std::map<PageId, std::vector<Key>> pages;
  auto channel = [&](PageId id, const char* prefix, int count, int configs) {
    for (int n = 0; n < count; ++n) {
      const QString s = QString::fromLatin1(prefix) + numText(n);
      auto& keys = pages[id];
      keys.push_back({s, "NOMBRE", QStringLiteral("Canal %1 de la estacion").arg(n)});
      keys.push_back({s, "UNIDAD", "m3/h"});
      keys.push_back({s, "HABIL", BoolToText(-1)});
      for (int c = 0; c < configs; ++c) {
        const QString i = u'(' + numText(c);
        for (const char* k :
             {"HABIL", "RESTMSG", "REENVIO", "SMS", "VOZ", "GPRS", "TEXTO", "BAJO", "ALTO", "HIST",
              "PERSIST", "REARME", "SIEMPRE", "INICIO", "FINAL", "SEMANA", "FLAG"})
          keys.push_back({s, QString::fromLatin1(k) + i + u')',
                          k == std::string("TEXTO") ? QStringLiteral("Alarma de nivel alto")
                                                    : numTextSingle(float(c) * 1.5f)});
        for (const char* list : {"ACTHI", "ACTLO", "ACTNOM"})
          for (int slot = 0; slot < 9; ++slot)
            keys.push_back(
                {s, QString::fromLatin1(list) + i + numText(slot) + u')', numText(slot * 3)});
      }
    }
  };
  channel(PageId::Caudal, "CAUDAL", 8, 3);
  channel(PageId::E_Digital, "DIGITAL", 9, 3);
  channel(PageId::Flags, "FLAG", 16, 1);
  channel(PageId::E_Math, "MATH", 4, 1);
  channel(PageId::E_OneWire, "1WIRE", 4, 2);
  for (const auto& [id, prefix] : {std::pair{PageId::CTimer, "CTIMER"},
                                   {PageId::WTimer, "WTIMER"},
                                   {PageId::MTimer, "MTIMER"},
                                   {PageId::LTimer, "LTIMER"}})
    for (int n = 0; n < 16; ++n) {
      const QString s = QString::fromLatin1(prefix) + numText(n);
      for (const char* k : {"HABIL", "PERIODO", "HORA", "SEMANA", "INICIO", "FINAL", "FLAG"})
        pages[id].push_back({s, k, numText(n * 60)});
      for (int slot = 0; slot < 9; ++slot)
        pages[id].push_back({s, "ACT(" + numText(slot) + u')', numText(slot)});
    }
  for (int n = 0; n < 10; ++n)
    pages[PageId::General].push_back({"GENERAL", "TLF" + numText(n), "+34600000000"});
  for (const char* k : {"NOMBRE", "CSM", "REENVIO", "NREENVIO", "PROPIO", "RESTMSG"})
    pages[PageId::General].push_back({"GENERAL", k, "valor"});
  for (int n = 0; n < 150; ++n)
    pages[PageId::Macros].push_back({"MACROS", "LINE(" + numText(n) + u')', "F1=F2&F3"});
  for (int n = 0; n < 30; ++n)
    pages[PageId::GPRS].push_back({"GPRS", "CLAVE" + numText(n), "servidor.example"});
  for (int n = 0; n < 100; ++n)
    pages[PageId::Aut_Voz].push_back({"AUT_VOZ", "TLF" + numText(n), "+34611111111"});
  return pages;
}

class BenchPage : public ConfigPage {
 public:
  explicit BenchPage(std::vector<Key> keys) : keys_(std::move(keys)) {}
  void LoadText() override {}
  void Clear() override {}
  void LoadData() override {}
  void SaveConf() override {
    for (const Key& k : keys_) WriteIni(k.section, k.key, k.value);
  }
  void RestoreConf() override {
    int16_t field = 0;
    for (const Key& k : keys_) {
      if (k.value.startsWith(u' '))
        readInt16(k.section, k.key, field);
      else
        sink += ReadIni(k.section, k.key).size();
    }
  }
  size_t size() const { return keys_.size(); }
  qint64 sink = 0;

 private:
  std::vector<Key> keys_;
};

class BenchRegistry : public PageRegistry {
 public:
  BenchRegistry() {
    for (auto& [id, keys] : generateKeys()) pages_[id] = std::make_unique<BenchPage>(keys);
  }
  ConfigPage* configPage(PageId id) override {
    const auto it = pages_.find(id);
    return it == pages_.end() ? nullptr : it->second.get();
  }
  QWidget* widget(PageId) override { return nullptr; }
  bool exists(PageId) const override { return true; }
  size_t keyCount() const {
    size_t n = 0;
    for (const auto& [id, page] : pages_) n += page->size();
    return n;
  }
  // The pages' keys one by one, as an open or save outside a batch does them.
  std::vector<Key> allKeys() const {
    std::vector<Key> out;
    const auto keys = generateKeys();
    for (PageId id : ConfigFileCommands::kFileOrder) {
      const auto it = keys.find(id);
      if (it != keys.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
    return out;
  }

 private:
  std::map<PageId, std::unique_ptr<BenchPage>> pages_;
};

// No windows: the busy pointer and any message only go to the console.
class QuietDialogs : public Dialogs {
 public:
  MsgResult message(const QString& text, const QString&, MsgIcon, MsgButtons) override {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return MsgResult::Ok;
  }
  QString openFile(const QString&, const QString&, const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
  int exec(QDialog&) override { return 0; }
  void setBusy(bool on) override { busy_ = on; }
  bool busy() const override { return busy_; }

 private:
  bool busy_ = false;
};

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

template <typename F>
double median(int runs, F f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    f();
    times.push_back(msSince(t));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

long peakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Opens a file of `lines` line feeds after the header; prints the time and
// the growth of the process's peak memory (so the smaller file goes first).
void benchBlankLines(ConfigFileCommands& commands, const QString& file, qint64 lines,
                     const char* what) {
  {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write("[General]\r\nVERSION=KTV640\r\n");
    // In pieces, so that writing the file adds nothing to the peak.
    const QByteArray piece(64 * 1024, '\n');
    for (qint64 left = lines; left > 0; left -= piece.size())
      f.write(piece.constData(), std::min<qint64>(left, piece.size()));
  }
  const qint64 bytes = QFileInfo(file).size();
  SetConfigFilePath(file);
  const long before = peakKb();
  QElapsedTimer t;
  t.start();
  const bool opened = commands.RestoreConf();
  const double ms = msSince(t);
  std::printf("%s: %lld bytes, %s in %.1f ms, peak memory +%ld KB (process peak %ld KB)\n", what,
              bytes, opened ? "opened" : "refused", ms, peakKb() - before, peakKb());
  QFile::remove(file);
}

}  // namespace

// The whole-file save and open of the tool itself: the main window's pages
// as they stand, into a file of their own in `folder`.
void benchToolPages(const QString& folder) {
  SettingsStore::setFolder(folder);
  SettingsStore::set(QStringLiteral("KTV640"), QStringLiteral("Idioma"), QStringLiteral("2"));
  SettingsStore::set(QStringLiteral("KTV640"), QStringLiteral("ComPort"), QStringLiteral("1"));
  AppContext ctx;
  MainOptions options;
  options.pages = StandardPages();
  Main window(ctx, std::move(options));
  const QString file = QDir(folder).filePath(QStringLiteral("tool.zkr"));
  SetConfigFilePath(file);
  if (!window.SaveConf()) return;
  int keys = 0;
  QFile f(file);
  if (f.open(QIODevice::ReadOnly))
    for (const QByteArray& line : f.readAll().split('\n')) keys += line.contains('=') ? 1 : 0;
  const double save = median(11, [&] { window.SaveConf(); });
  const double open = median(11, [&] { window.RestoreConf(); });
  std::printf("tool's pages:  %d keys, %lld bytes: save %.2f ms, open %.2f ms (median of 11)\n",
              keys, QFileInfo(file).size(), save, open);
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QuietDialogs quiet;
  setDialogs(&quiet);
  QTemporaryDir temp;
  const QString folder = argc > 1 && argv[1][0] ? QString::fromLocal8Bit(argv[1]) : temp.path();
  const long sample = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
  const QString file = QDir(folder).filePath(QStringLiteral("bench.zkr"));
  QFile::remove(file);

  BenchRegistry pages;
  ConfigFileCommands commands(pages, QStringLiteral("Talvo KTV640"), QStringLiteral("KTV640"));
  SetConfigFilePath(file);
  benchBlankLines(commands, file, 16 * 1024 * 1024 - 29, "16 MB of blank lines");
  benchBlankLines(commands, file, 1'000'000 - 2, "a million blank lines");
  const std::vector<Key> keys = pages.allKeys();
  const size_t n = keys.size() + 1;  // and the header

  QElapsedTimer t;
  t.start();
  if (!commands.SaveConf()) return 1;
  const double firstSave = msSince(t);
  const qint64 bytes = QFileInfo(file).size();
  const double save = median(11, [&] { commands.SaveConf(); });
  const double open = median(11, [&] { commands.RestoreConf(); });

  // Key by key on the same full file: every write reads, parses and
  // rewrites it, every read reads and parses it.
  const size_t perKeyCount =
      sample > 0 ? std::min<size_t>(size_t(sample), keys.size()) : keys.size();
  t.restart();
  IniWriteString("General", "VERSION", "KTV640", file);
  for (size_t i = 0; i < perKeyCount; ++i)
    IniWriteString(keys[i].section, keys[i].key, keys[i].value, file);
  const double perKeySave = msSince(t) * double(n) / double(perKeyCount + 1);
  t.restart();
  qint64 sink = 0;
  sink += IniReadString("General", "VERSION", file).size();
  for (size_t i = 0; i < perKeyCount; ++i)
    sink += IniReadString(keys[i].section, keys[i].key, file).size();
  const double perKeyOpen = msSince(t) * double(n) / double(perKeyCount + 1);

  std::printf("configuration: %zu keys, %lld bytes, in %s\n", n, bytes, qPrintable(folder));
  std::printf("save, batched:   %8.2f ms (first save into a new file %.2f ms; median of 11)\n",
              save, firstSave);
  std::printf("open, batched:   %8.2f ms (median of 11)\n", open);
  std::printf("save, per key:   %8.1f ms%s\n", perKeySave,
              perKeyCount < keys.size() ? " (scaled from a sample)" : "");
  std::printf("open, per key:   %8.1f ms%s\n", perKeyOpen,
              perKeyCount < keys.size() ? " (scaled from a sample)" : "");
  std::printf("speed-up:        save x%.0f, open x%.0f\n", perKeySave / save, perKeyOpen / open);
  std::printf("goal:            each command under 20 ms and at least x50: %s\n",
              save < 20 && open < 20 && perKeySave / save >= 50 && perKeyOpen / open >= 50
                  ? "met"
                  : "NOT met");
  benchToolPages(folder);
  return sink < 0 ? 1 : 0;
}
