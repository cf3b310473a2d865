#pragma once
// What the displays, labels and lamps of a live view show, as lists.
#include <QStringList>
#include <array>
#include <vector>

#include "platform/indicator_lamp.h"

namespace talvo::test {

template <size_t N, typename W>
QStringList textsOf(const std::array<W*, N>& widgets) {
  QStringList t;
  for (W* w : widgets) t << w->text();
  return t;
}

template <size_t N>
std::vector<int> statesOf(const std::array<IndicatorLamp*, N>& lamps) {
  std::vector<int> s;
  for (IndicatorLamp* l : lamps) s.push_back(l->state());
  return s;
}

}  // namespace talvo::test
