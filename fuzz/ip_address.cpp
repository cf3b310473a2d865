// The dotted address box, on any text set from code: the box gives the text
// back until a field is edited, and its fields stay within what it can show.
#include "fuzz/fuzz_support.h"
#include "platform/ip_box.h"

TALVO_FUZZ_WITH_APPLICATION()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvo;
  static IpBox box;
  const QString text = fuzz::textOf(data, size);
  box.setPadded(size % 2 == 0);
  box.setText(text);
  fuzz::require(box.text() == text && !box.isEdited());
  for (int i = -1; i <= 4; ++i) {
    const QString f = box.field(i);
    fuzz::require(f.size() <= 3);
  }
  box.setField(int(size % 4), text.left(8));
  (void)box.text();
  return 0;
}
