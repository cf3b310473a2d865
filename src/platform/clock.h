#pragma once
// "Now" for everything that compares with or sets the unit's clock. Tests fix
// it; otherwise it is the local date and time.
#include <QDateTime>
#include <optional>

namespace talvo {

class Clock {
 public:
  static QDateTime now();
  static void setFixed(std::optional<QDateTime> fixed);
};

}  // namespace talvo
