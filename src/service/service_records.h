#pragma once
// The cathodic-protection measurement settings; read from the unit, never
// sent.
namespace talvo {

struct CathodicSettings {};

}  // namespace talvo
