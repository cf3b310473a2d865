#include "platform/values.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace talvo {
namespace {

bool isSkipped(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// strtod in the C locale, whatever the process locale says.
double cStrtod(const std::string& s) {
  static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(s.c_str(), nullptr, c);
}

double radixValue(const QString& digits, int base) {
  // 16-bit when the digits fit in four hex (six octal) places, 32-bit above,
  // read as signed like the run time's &H and &O literals.
  quint64 v = 0;
  for (QChar c : digits) {
    v = v * base + QString(c).toUInt(nullptr, base);
    if (v > 0xFFFFFFFFull) return std::numeric_limits<double>::infinity();
  }
  if (v <= 0xFFFF) return double(int16_t(uint16_t(v)));
  return double(int32_t(uint32_t(v)));
}

template <typename T>
std::optional<T> fitRounded(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double r = std::nearbyint(v);  // default rounding: halves to even
  if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
    return std::nullopt;
  return static_cast<T>(r);
}

template <typename T>
T saturate(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  if (r <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (r >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}

QString basicForm(double v, int digits) {
  if (v == 0 || std::isnan(v)) return QStringLiteral(" 0");
  QString t = QString::number(v, 'G', digits);
  if (t.startsWith(u"0.")) t.remove(0, 1);
  else if (t.startsWith(u"-0.")) t.remove(1, 1);
  if (!t.startsWith(u'-')) t.prepend(u' ');
  return t;
}

// Fixed-point decimal text with `digits` significant digits, no exponent,
// trailing zeros dropped, at most 28 decimal places.
QString decimalForm(double v, int digits) {
  if (!std::isfinite(v) || std::fabs(v) >= 7.9228162514264337593543950335e28) return QString();
  if (v == 0) return QStringLiteral("0");
  const QString e = QString::number(std::fabs(v), 'e', digits - 1);  // d.ddddde+XX
  const qsizetype epos = e.indexOf(u'e');
  QString mant = e.left(epos);
  mant.remove(u'.');
  const int exp = e.mid(epos + 1).toInt();
  QString intPart, frac;
  if (exp >= 0) {
    if (mant.size() <= exp + 1) {
      intPart = mant + QString(exp + 1 - mant.size(), u'0');
    } else {
      intPart = mant.left(exp + 1);
      frac = mant.mid(exp + 1);
    }
  } else {
    intPart = QStringLiteral("0");
    frac = QString(-exp - 1, u'0') + mant;
  }
  if (frac.size() > 28) frac.truncate(28);
  while (frac.endsWith(u'0')) frac.chop(1);
  QString out = frac.isEmpty() ? intPart : intPart + u'.' + frac;
  if (out == u"0") return out;
  if (v < 0) out.prepend(u'-');
  return out;
}

}  // namespace

double Val(const QString& text) {
  QString s;
  s.reserve(text.size());
  for (QChar c : text)
    if (!isSkipped(c)) s.append(c);

  if (s.size() >= 2 && s[0] == u'&') {
    const QChar kind = s[1].toUpper();
    const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (base) {
      QString digits;
      for (qsizetype i = 2; i < s.size(); ++i) {
        bool ok = false;
        QString(s[i]).toUInt(&ok, base);
        if (!ok) break;
        digits.append(s[i]);
      }
      return digits.isEmpty() ? 0.0 : radixValue(digits, base);
    }
    return 0.0;
  }

  std::string num;
  qsizetype i = 0;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) num += char(s[i++].unicode());
  bool any = false;
  while (i < s.size() && isDigit(s[i])) { num += char(s[i++].unicode()); any = true; }
  if (i < s.size() && s[i] == u'.') {
    num += '.';
    ++i;
    while (i < s.size() && isDigit(s[i])) { num += char(s[i++].unicode()); any = true; }
  }
  if (!any) return 0.0;
  if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
    qsizetype j = i + 1;
    std::string ex = "e";
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) ex += char(s[j++].unicode());
    bool expDigits = false;
    while (j < s.size() && isDigit(s[j])) { ex += char(s[j++].unicode()); expDigits = true; }
    if (expDigits) num += ex;
  }
  return cStrtod(num);
}

std::optional<int16_t> toInt16(double v) { return fitRounded<int16_t>(v); }
std::optional<int32_t> toInt32(double v) { return fitRounded<int32_t>(v); }
std::optional<uint8_t> toByte(double v) { return fitRounded<uint8_t>(v); }
std::optional<float> toSingle(double v) {
  if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX)) return std::nullopt;
  return static_cast<float>(v);
}
int16_t toInt16Sat(double v) { return saturate<int16_t>(v); }
int32_t toInt32Sat(double v) { return saturate<int32_t>(v); }

QString numText(qint64 v) {
  return v >= 0 ? QStringLiteral(" ") + QString::number(v) : QString::number(v);
}
QString numTextSingle(float v) { return basicForm(double(v), 7); }
QString numTextDouble(double v) { return basicForm(v, 15); }
QString numTextSingleExact(float v) {
  for (int digits = 7; digits < 9; ++digits) {
    const QString t = basicForm(double(v), digits);
    if (float(Val(t)) == v) return t;
  }
  return basicForm(double(v), 9);
}

QTime SecondsToTime(int32_t& seconds) {
  if (seconds == 86400) seconds = 86399;
  int32_t s = seconds;
  if (s < 0) s = 0;
  if (s > 86399) s = 86399;
  return QTime(s / 3600, (s % 3600) / 60, s % 60);
}

QString WeekMaskText(uint8_t mask) {
  QString t;
  for (int bit = 0; bit < 7; ++bit) t.append((mask >> bit) & 1 ? u'1' : u'0');
  return t;
}

namespace {
bool isNumericText(const QString& text) {
  const QString s = text.trimmed();
  if (s.isEmpty()) return false;
  qsizetype i = 0;
  if (s[i] == u'+' || s[i] == u'-') ++i;
  while (i < s.size() && (s[i] == u' ')) ++i;
  if (i + 1 < s.size() && s[i] == u'&') {
    const QChar kind = s[i + 1].toUpper();
    const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (!base) return false;
    i += 2;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i) {
      bool ok = false;
      QString(s[i]).toUInt(&ok, base);
      if (!ok) return false;
    }
    return true;
  }
  bool digits = false;
  while (i < s.size() && isDigit(s[i])) { ++i; digits = true; }
  if (i < s.size() && s[i] == u'.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) { ++i; digits = true; }
  }
  if (!digits) return false;
  if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
    ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    bool exp = false;
    while (i < s.size() && isDigit(s[i])) { ++i; exp = true; }
    if (!exp) return false;
  }
  return i == s.size();
}
}  // namespace

bool IsFloatText(const QString& text) { return !text.contains(u',') && isNumericText(text); }
bool IsIntText(const QString& text) { return !text.contains(u'.') && IsFloatText(text); }

bool CheckNumberBox(QLineEdit* box, const QString& kind) {
  bool ok = false;
  if (kind == u"int") ok = IsIntText(box->text());
  else if (kind == u"float") ok = IsFloatText(box->text());
  QPalette p = box->palette();
  p.setColor(QPalette::Base, ok ? QApplication::palette().color(QPalette::Base) : QColor(255, 0, 0));
  box->setPalette(p);
  return ok;
}

QString DotDecimal(float v) { return decimalForm(double(v), 7); }
QString DotDecimal(double v) { return decimalForm(v, 15); }

uint16_t ShiftRight1(uint16_t v) { return uint16_t(v >> 1); }

void Crc16Update(uint16_t& crc, uint8_t byte) {
  crc ^= byte;
  for (int i = 0; i < 8; ++i) crc = (crc & 1) ? uint16_t(ShiftRight1(crc) ^ 0xA001) : ShiftRight1(crc);
}

}  // namespace talvo
