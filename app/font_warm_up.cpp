#include "app/font_warm_up.h"

#include <fontconfig/fontconfig.h>

// FcInit loads the configuration as fontconfig's current one, the one Qt
// asks for later. Fontconfig is thread-safe: had anything on the main thread
// asked for it meanwhile, the two loads would race to become the current
// configuration, and the loser would be freed.
FontWarmUp::FontWarmUp() : reading_([] { FcInit(); }) {}

void FontWarmUp::Wait() {
  if (reading_.joinable()) reading_.join();
}
