#include "shell/lang.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QPushButton>
#include <QSaveFile>
#include <QStringList>
#include <QVBoxLayout>
#include <vector>

#include "platform/codec.h"
#include "platform/dialogs.h"
#include "platform/plain_file.h"
#include "platform/values.h"

namespace talvo {
namespace {

// Field `pos` (from 1) of `line` by the field rule.
QStringView field(QStringView line, int pos) {
  if (pos <= 0) return {};
  qsizetype from = 0;
  for (int n = 1;; ++n) {
    const qsizetype open = line.indexOf(u'{', from);
    if (open < 0) return {};
    const qsizetype close = line.indexOf(u'}', open + 1);
    if (n == pos) return close < 0 ? line.sliced(open + 1) : line.sliced(open + 1, close - open - 1);
    if (close < 0) return {};
    from = close + 1;
  }
}

// A text is learned only when its learned line "{text}" reads back, here and
// after the next start, as the same text: field 1 ends at a "}", a line break
// would split the line in the file, and the file holds only the code page.
bool learnable(const QString& text) {
  if (text.contains(u'}') || text.contains(u'\r') || text.contains(u'\n')) return false;
  return fromAnsi(toAnsi(text)) == text;
}

// The lines of the file's text: CR LF ends a line, and so do CR or LF alone;
// a last line without an end still counts, an end at the very end adds none.
QStringList splitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines << text.sliced(start, i - start);
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines << text.sliced(start);
  return lines;
}

// The entry the user chose: the selected one, or the one whose text the box
// holds when it was edited; -1 for a text that is not in the list.
int chosenEntry(const QComboBox& combo) {
  const int index = combo.currentIndex();
  if (index >= 0 && combo.itemText(index) == combo.currentText()) return index;
  return combo.findText(combo.currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// Whether field 1 of `line` is `text`, without scanning the rest of a long
// line for its "}": field 1 never holds a "}", and it ends at the first one
// after the "{" or, with none, at the line's end.
bool firstFieldIs(QStringView line, QStringView text) {
  const qsizetype open = line.indexOf(u'{');
  if (open < 0 || text.contains(u'}')) return false;
  const QStringView rest = line.sliced(open + 1);
  if (!rest.startsWith(text)) return false;
  return rest.size() == text.size() || rest[text.size()] == u'}';
}

}  // namespace

Lang& Lang::instance() {
  static Lang lang;
  return lang;
}

QString Lang::iconPath() const {
  if (!iconPath_.isEmpty()) return iconPath_;
  return QCoreApplication::applicationDirPath() + QStringLiteral("/velmo.ico");
}

void Lang::Reset() {
  for (QString& line : lines_) line.clear();
  lineCount_ = 0;
  loaded_ = false;
  fileBytes_.clear();
  LangSel = 0;
  filePath_ = QStringLiteral("Lang.txt");
  iconPath_.clear();
  iconFile_.clear();
}

bool Lang::Init() {
  // Without a readable icon the dialog keeps the default one; the table
  // loads all the same.
  const QString icon = iconPath();
  iconFile_ = QImageReader(icon).canRead() ? icon : QString();

  for (QString& line : lines_) line.clear();
  lineCount_ = 0;
  loaded_ = false;
  fileBytes_.clear();

  // Only a plain file within the cap: a pipe or a device of that name must
  // not stop the start-up.
  QByteArray bytes;
  if (readPlainFile(filePath_, kMaxFileBytes, bytes) != PlainRead::Ok) return false;
  return LoadBytes(bytes);
}

bool Lang::LoadBytes(const QByteArray& bytes) {
  for (QString& line : lines_) line.clear();
  lineCount_ = 0;
  loaded_ = false;
  fileBytes_.clear();
  const QStringList lines = splitLines(fromAnsi(bytes));
  for (const QString& line : lines) {
    if (lineCount_ == kSlots) return false;  // no slot left: the table stays off
    lines_[lineCount_++] = line;
    fileBytes_ += toAnsi(line) + "\r\n";
  }
  loaded_ = true;
  return true;
}

QString Lang::GetString(int pos, int index) const {
  if (index < 0 || index >= kSlots) return QString();
  return field(lines_[index], pos).toString();
}

QString Lang::GetLangName(int langIndex) const { return GetString(langIndex, 0); }

const QString& Lang::Lines(int index) const {
  static const QString none;
  return index >= 0 && index < kSlots ? lines_[index] : none;
}

QString Lang::Translate(const QString& text) {
  if (!loaded_ || LangSel == 1 || text.isEmpty()) return text;
  for (int i = 0; i < lineCount_; ++i) {
    if (!firstFieldIs(lines_[i], text)) continue;
    const QStringView answer = field(lines_[i], LangSel);
    return answer.isEmpty() ? text : answer.toString();
  }
  if (learnable(text)) AddNewEntry(text);
  return text;
}

bool Lang::AddNewEntry(const QString& text) {
  if (!loaded_ || lineCount_ >= kSlots) return false;
  lines_[lineCount_++] = u'{' + text + u'}';
  fileBytes_ += toAnsi(lines_[lineCount_ - 1]) + "\r\n";
  return SaveLang();
}

bool Lang::SaveLang() {
  if (!loaded_) return false;
  // The whole table, as it stands encoded (lines are only ever appended).
  const QByteArray& out = fileBytes_;
  QSaveFile file(filePath_);
  file.setDirectWriteFallback(true);  // a folder we may not create files in
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(out) != out.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool Lang::AskUser() {
  QStringList names;
  std::vector<int16_t> numbers;  // the language number of each entry
  for (int16_t k = 1; k <= 5; ++k) {
    const QString name = GetLangName(k);
    if (name.isEmpty()) continue;
    names << name;
    numbers.push_back(k);
  }
  if (names.isEmpty()) return false;

  // The dialog's own captions are never translated.
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("Lang"));
  dialog.setWindowTitle(QStringLiteral("Select Language"));
  if (!iconFile_.isEmpty()) dialog.setWindowIcon(QIcon(iconFile_));
  auto* combo = new QComboBox(&dialog);
  combo->setObjectName(QStringLiteral("ComboLang"));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(names);
  combo->setCurrentIndex(0);
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setObjectName(QStringLiteral("CommandOk"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
  cancel->setObjectName(QStringLiteral("CommandCancel"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(combo);
  layout->addLayout(buttons);

  QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
    const int entry = chosenEntry(*combo);
    LangSel = entry < 0 ? int16_t(0) : numbers[size_t(entry)];
    dialog.accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  dialogs().exec(dialog);
  return true;
}

int16_t languageFromSetting(const QString& stored) { return toInt16(Val(stored)).value_or(0); }

}  // namespace talvo
