#include "platform/values.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <algorithm>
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

// The value of one digit in `base` (2..16), or -1.
int digitValue(QChar c, int base) {
  int d = -1;
  if (isDigit(c)) d = c.unicode() - u'0';
  else if (c >= u'a' && c <= u'f') d = c.unicode() - u'a' + 10;
  else if (c >= u'A' && c <= u'F') d = c.unicode() - u'A' + 10;
  return d < base ? d : -1;
}

// strtod in the C locale, whatever the process locale says.
double cStrtod(const std::string& s) {
  static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(s.c_str(), nullptr, c);
}

double radixValue(QStringView digits, int base) {
  // 16-bit when the digits fit in four hex (six octal) places, 32-bit above,
  // read as signed like the run time's &H and &O literals.
  quint64 v = 0;
  for (QChar c : digits) {
    v = v * base + quint64(digitValue(c, base));
    if (v > 0xFFFFFFFFull) return std::numeric_limits<double>::infinity();
  }
  if (v <= 0xFFFF) return double(int16_t(uint16_t(v)));
  return double(int32_t(uint32_t(v)));
}

// The number that `s` begins with: "&H"/"&O" digits, or a sign, digits with
// "." and an exponent (E or D) that counts only with digits of its own.
// `length` is how many characters the number took (0: no number).
struct Scanned {
  double value = 0;
  qsizetype length = 0;
};

Scanned scanNumber(QStringView s) {
  if (s.size() >= 2 && s[0] == u'&') {
    const QChar kind = s[1].toUpper();
    const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (!base) return {};
    qsizetype i = 2;
    while (i < s.size() && digitValue(s[i], base) >= 0) ++i;
    if (i == 2) return {};
    return {radixValue(s.sliced(2, i - 2), base), i};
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
  if (!any) return {};
  if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
    qsizetype j = i + 1;
    std::string ex = "e";
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) ex += char(s[j++].unicode());
    bool expDigits = false;
    while (j < s.size() && isDigit(s[j])) { ex += char(s[j++].unicode()); expDigits = true; }
    if (expDigits) {
      num += ex;
      i = j;
    }
  }
  return {cStrtod(num), i};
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

bool hasNonZeroDigit(QStringView digits) {
  return std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != u'0'; });
}

// Rounds the decimal digits `mant` (a digit string without point) to `keep`
// digits, halves to even; true when the carry added a digit in front.
bool roundDigits(QString& mant, qsizetype keep) {
  if (keep >= mant.size()) return false;
  const QStringView rest = QStringView(mant).sliced(keep);
  bool up = rest[0] > u'5';
  if (rest[0] == u'5') {
    const bool beyondHalf = hasNonZeroDigit(rest.sliced(1));
    const bool odd = keep > 0 && (mant[keep - 1].unicode() - u'0') % 2 == 1;
    up = beyondHalf || odd;
  }
  mant.truncate(keep);
  if (!up) return false;
  for (qsizetype i = mant.size() - 1; i >= 0; --i) {
    if (mant[i] != u'9') {
      mant[i] = QChar(mant[i].unicode() + 1);
      return false;
    }
    mant[i] = u'0';
  }
  mant.prepend(u'1');
  return true;
}

// Fixed-point decimal text with `digits` significant digits, no exponent,
// trailing zeros dropped, rounded to at most 28 decimal places (the range
// and scale of the exact decimal type).
QString decimalForm(double v, int digits) {
  constexpr int kMaxScale = 28;
  if (!std::isfinite(v) || std::fabs(v) >= 7.9228162514264337593543950335e28) return QString();
  const QString e = QString::number(std::fabs(v), 'e', digits - 1);  // d.ddddde+XX
  const qsizetype epos = e.indexOf(u'e');
  QString mant = e.left(epos);
  mant.remove(u'.');
  int exp = e.mid(epos + 1).toInt();  // the place of mant's first digit
  // Digits below the 28th decimal place go, rounding what stays.
  // (Below half of the last place the value is 0.)
  const qsizetype keep = exp + kMaxScale + 1;
  if (keep < 0) return QStringLiteral("0");
  if (roundDigits(mant, keep)) ++exp;
  if (!hasNonZeroDigit(mant)) return QStringLiteral("0");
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
  while (frac.endsWith(u'0')) frac.chop(1);
  QString out = frac.isEmpty() ? intPart : intPart + u'.' + frac;
  if (v < 0) out.prepend(u'-');
  return out;
}

}  // namespace

double Val(const QString& text) {
  QString s;
  s.reserve(text.size());
  for (QChar c : text)
    if (!isSkipped(c)) s.append(c);
  return scanNumber(s).value;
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
  // Beyond seven digits before the point the form is the exponent form,
  // whatever the number of significant digits kept.
  const auto form = [v](int digits) {
    QString t = basicForm(double(v), digits);
    if (digits > 7 && !t.contains(u'E') && std::fabs(Val(t)) >= 1e7) {
      QString e = QString::number(double(v), 'E', digits - 1);  // d.dddddddE+XX
      const qsizetype at = e.indexOf(u'E');
      QString mant = e.left(at);
      if (mant.contains(u'.')) {
        while (mant.endsWith(u'0')) mant.chop(1);
        if (mant.endsWith(u'.')) mant.chop(1);
      }
      t = mant + e.mid(at);
      if (!t.startsWith(u'-')) t.prepend(u' ');
    }
    return t;
  };
  for (int digits = 7; digits < 9; ++digits) {
    const QString t = form(digits);
    if (float(Val(t)) == v) return t;
  }
  return form(9);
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
// Numeric text: blanks around the number and between a sign and its digits,
// the whole rest one number of the numeric reading, and a value that a double
// holds (no exponent overflow, no &H beyond 32 bits). The sign goes only with
// decimal numbers, as the reading takes "&H" only at the start.
bool isNumericText(const QString& text) {
  QString s = text.trimmed();
  if (!s.isEmpty() && (s[0] == u'+' || s[0] == u'-')) {
    qsizetype i = 1;
    while (i < s.size() && s[i].isSpace()) ++i;
    s.remove(1, i - 1);
  }
  const Scanned n = scanNumber(s);
  return n.length > 0 && n.length == s.size() && std::isfinite(n.value);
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

QString GeneralDateText(const QDateTime& time, const QLocale& locale) {
  QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
  // Two-digit years are ambiguous on a unit's clock: always the full year.
  if (!dateFormat.contains(QLatin1String("yyyy")))
    dateFormat.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
  if (!timeFormat.contains(u's')) {
    const qsizetype minutes = timeFormat.indexOf(QLatin1String("mm"));
    if (minutes >= 0) timeFormat.insert(minutes + 2, QLatin1String(":ss"));
  }
  const QString date = locale.toString(time.date(), dateFormat);
  const QString clock = locale.toString(time.time(), timeFormat);
  if (time.date() == QDate(1899, 12, 30)) return clock;
  if (time.time() == QTime(0, 0)) return date;
  return date + u' ' + clock;
}

QString GeneralDateText(const QDateTime& time) { return GeneralDateText(time, QLocale()); }

}  // namespace talvo
