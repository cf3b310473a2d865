#pragma once
// A configuration model with every field the write carries set to a value
// of its own, for the tests and benchmarks of the transfer.
#include "model/model.h"
#include "shell/edition_profile.h"

namespace talvo::sim {

// Fills the records of `model` that the write sends for `profile`.
void FillSampleConfig(ConfigModel& model, const EditionProfile& profile);

}  // namespace talvo::sim
