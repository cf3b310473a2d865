/*
 * Returns a fixed time while one is set, otherwise the current local time.
 */
#include "platform/clock.h"

namespace talvo {
namespace {
std::optional<QDateTime> g_fixed;
}

QDateTime Clock::now() { return g_fixed ? *g_fixed : QDateTime::currentDateTime(); }
void Clock::setFixed(std::optional<QDateTime> fixed) { g_fixed = fixed; }

}  // namespace talvo
