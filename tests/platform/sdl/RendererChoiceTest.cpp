#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/RendererChoice.h"
#include "support/RunProgram.h"

namespace fz {
namespace {

using testing_support::TempDir;

TEST(RendererChoice, TellsProcessorRasterisersFromGpus) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"GDI Generic", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"virgl (Mesa)", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RendererChoice::namesSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RendererChoice, RemembersAFindingForADayAndTheSameSettings) {
  TempDir dir("fizzy-renderer");
  const std::string memory = dir.file("cache/renderer");  // its folder is made when it is kept
  RendererChoice choice(memory);
  const std::int64_t now = 1'800'000'000;
  const std::uint64_t settings = 0x1234abcd5678ef00ull;
  EXPECT_FALSE(choice.remembersSoftwareGl(now, settings));  // nothing kept yet

  choice.rememberSoftwareGl(now, settings, "llvmpipe (LLVM 15.0.6,\n256 bits)");
  EXPECT_TRUE(choice.remembersSoftwareGl(now, settings));
  EXPECT_TRUE(choice.remembersSoftwareGl(now + RendererChoice::kRememberedSeconds - 1, settings));
  EXPECT_FALSE(choice.remembersSoftwareGl(now + RendererChoice::kRememberedSeconds, settings));
  EXPECT_FALSE(choice.remembersSoftwareGl(now - 60, settings));  // a clock set back
  EXPECT_FALSE(choice.remembersSoftwareGl(now, settings + 1));   // another display or driver
  EXPECT_TRUE(RendererChoice(memory).remembersSoftwareGl(now, settings));  // a next start
  EXPECT_FALSE(std::filesystem::exists(memory + ".part"));

  choice.forget();
  EXPECT_FALSE(choice.remembersSoftwareGl(now, settings));
  choice.forget();  // nothing to forget is no fault
}

TEST(RendererChoice, AnUnreadableOrDamagedMemoryIsNoFinding) {
  TempDir dir("fizzy-renderer");
  const std::int64_t now = 1'800'000'000;
  for (const char* text : {"", "software-gl", "software-gl 2 1800000000 1 llvmpipe\n",
                           "software-gl 1 many 1 llvmpipe\n", "hardware-gl 1 1800000000 1 x\n",
                           "\x7f\x45\x4c\x46\x02\x01\x01"}) {
    dir.write("renderer", text);
    EXPECT_FALSE(RendererChoice(dir.file("renderer")).remembersSoftwareGl(now, 1)) << text;
  }
  // Where nothing can be kept, nothing is, and nothing fails.
  RendererChoice nowhere("");
  nowhere.rememberSoftwareGl(now, 1, "llvmpipe");
  EXPECT_FALSE(nowhere.remembersSoftwareGl(now, 1));
  RendererChoice blocked(dir.file("renderer/inside-a-file"));
  blocked.rememberSoftwareGl(now, 1, "llvmpipe");
  EXPECT_FALSE(blocked.remembersSoftwareGl(now, 1));
}

TEST(RendererChoice, DisplaySettingsFollowTheGlDriverVariables) {
  const char* before = std::getenv("GALLIUM_DRIVER");
  const std::string kept = before ? before : "";
  const std::uint64_t now = RendererChoice::displaySettings();
  EXPECT_EQ(RendererChoice::displaySettings(), now);
  ::setenv("GALLIUM_DRIVER", "softpipe-for-a-test", 1);
  EXPECT_NE(RendererChoice::displaySettings(), now);
  if (before)
    ::setenv("GALLIUM_DRIVER", kept.c_str(), 1);
  else
    ::unsetenv("GALLIUM_DRIVER");
  EXPECT_EQ(RendererChoice::displaySettings(), now);
}

}  // namespace
}  // namespace fz
