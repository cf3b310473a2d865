#pragma once
// The configuration transfer of the run: the read, the write and the
// voice-call list upload over the open link, on the records of the model.
#include "link/scheduler_services.h"

namespace talvo {

struct AppContext;

// The unit's whole configuration into the model (config_read.cpp).
bool ReadConfiguration(AppContext& ctx, QProgressBar* bar);
// The model's configuration to the unit (config_write.cpp).
bool WriteConfiguration(AppContext& ctx, QProgressBar* bar);
// The voice-call list to the unit (voice_upload.cpp).
bool UploadVoiceCallList(AppContext& ctx, QProgressBar* bar);

class UnitTransfer : public ConfigTransfer {
 public:
  explicit UnitTransfer(AppContext& ctx) : ctx_(ctx) {}
  bool ReadConf(QProgressBar* bar) override { return ReadConfiguration(ctx_, bar); }
  bool WriteConf(QProgressBar* bar) override { return WriteConfiguration(ctx_, bar); }
  bool WriteAutVoz(QProgressBar* bar) override { return UploadVoiceCallList(ctx_, bar); }

 private:
  AppContext& ctx_;
};

}  // namespace talvo
