/*
 * Turns the unit's id reply into eight octets and an octet into the zero-padded text of a box,
 * keeping no state.
 */
#include "pages/bus/probe_id_link.h"

#include <QStringList>

namespace talvo {

std::optional<ProbeId> ParseProbeIdReply(const QString& reply) {
  if (!reply.startsWith(QLatin1String("#05"))) return std::nullopt;
  const QStringList fields = reply.mid(3).split(u',');
  if (fields.size() != int(ProbeId().size())) return std::nullopt;
  ProbeId id{};
  for (int i = 0; i < fields.size(); ++i) {
    const QString f = fields[i].trimmed();
    bool digits = !f.isEmpty();
    // Digits are tested by hand because toInt alone would also take a signed field such as "+5".
    for (QChar c : f) digits = digits && c >= u'0' && c <= u'9';
    bool ok = false;
    const int value = digits ? f.toInt(&ok) : -1;
    if (!ok || value > 255) return std::nullopt;
    id[size_t(i)] = uint8_t(value);
  }
  return id;
}

QString ProbeOctetText(uint8_t octet) {
  return QStringLiteral("%1").arg(octet, 3, 10, QLatin1Char('0'));
}

}  // namespace talvo
