// A message box needs a display; without one the player still reads the text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace {

TEST(Sdl2ErrorBox, WithoutADisplayTheMessageGoesToStandardError) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    PlatformErrorBox("Chybné parametry programu - spusťte KDSetup.exe", "Chyba");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Chyba: Chybné parametry programu - spusťte KDSetup.exe\n");
}

}  // namespace
