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

// A finding holds for the display settings it was made under and while every driver file it
// names is as it was: a driver updated (or removed) since is found out anew. There is no age.
TEST(RendererChoice, RemembersAFindingWhileTheSettingsAndDriverFilesStay) {
  TempDir dir("fizzy-renderer");
  dir.write("swrast_dri.so", "a driver");
  dir.write("libGL.so.1", "the GL");
  const std::string memory = dir.file("cache/renderer");  // its folder is made when it is kept
  RendererChoice choice(memory);
  const std::uint64_t settings = 0x1234abcd5678ef00ull;
  EXPECT_FALSE(choice.remembered(settings));  // nothing kept yet

  RendererChoice::Finding found;
  found.glRenderer = "llvmpipe (LLVM 15.0.6,\n256 bits)";
  for (const char* name : {"swrast_dri.so", "libGL.so.1"})
    found.driverFiles.push_back(*RendererChoice::driverFile(dir.file(name)));
  choice.remember(settings, found);
  const auto again = RendererChoice(memory).remembered(settings);  // a next start
  ASSERT_TRUE(again);
  EXPECT_EQ(again->glRenderer, "llvmpipe (LLVM 15.0.6, 256 bits)");
  EXPECT_EQ(again->driverFiles, found.driverFiles);
  EXPECT_TRUE(again->software());
  EXPECT_FALSE(choice.remembered(settings + 1));  // another display or GL variable
  EXPECT_FALSE(std::filesystem::exists(memory + ".part"));

  dir.write("swrast_dri.so", "a driver, updated");
  EXPECT_FALSE(choice.remembered(settings));
  found.driverFiles[0] = *RendererChoice::driverFile(dir.file("swrast_dri.so"));
  choice.remember(settings, found);
  EXPECT_TRUE(choice.remembered(settings));
  std::filesystem::remove(dir.file("libGL.so.1"));
  EXPECT_FALSE(choice.remembered(settings));

  // A GPU's finding is kept too, so that later starts need no probe either.
  choice.remember(settings, RendererChoice::Finding{"NVIDIA GeForce RTX 3060/PCIe/SSE2", {}});
  ASSERT_TRUE(choice.remembered(settings));
  EXPECT_FALSE(choice.remembered(settings)->software());
  choice.forget();
  EXPECT_FALSE(choice.remembered(settings));
  choice.forget();  // nothing to forget is no fault
}

TEST(RendererChoice, AnUnreadableOrDamagedMemoryIsNoFinding) {
  TempDir dir("fizzy-renderer");
  for (const char* text :
       {"", "renderer-finding", "renderer-finding 1\nsettings 1\ngl llvmpipe\n",
        "renderer-finding 2\nsettings 2\ngl llvmpipe\n", "renderer-finding 2\nsettings 1\n",
        "renderer-finding 2\nsettings 1\ngl x\nfile many 1 /lib/x.so\n",
        "software-gl 1 1800000000 1 llvmpipe\n", "\x7f\x45\x4c\x46\x02\x01\x01"}) {
    dir.write("renderer", text);
    EXPECT_FALSE(RendererChoice(dir.file("renderer")).remembered(1)) << text;
  }
  // Where nothing can be kept, nothing is, and nothing fails.
  RendererChoice nowhere("");
  nowhere.remember(1, RendererChoice::Finding{"llvmpipe", {}});
  EXPECT_FALSE(nowhere.remembered(1));
  RendererChoice blocked(dir.file("renderer/inside-a-file"));
  blocked.remember(1, RendererChoice::Finding{"llvmpipe", {}});
  EXPECT_FALSE(blocked.remembered(1));
}

// The probe is a process of its own: what it prints is read back (driver files that cannot be
// read are left out); one that fails, prints no finding or outlasts its time gives no finding.
TEST(RendererChoice, TheProbeProcessTellsTheRendererAndItsDriverFiles) {
  TempDir dir("fizzy-renderer");
  dir.write("libGLX_mesa.so.0", "a driver");
  const auto run = [&](const std::string& script, int timeoutMs = 5000) {
    return RendererChoice::runProbe({"/bin/sh", "-c", script}, timeoutMs);
  };
  const auto found =
      run("echo 'gl llvmpipe (LLVM 15)'; echo 'file " + dir.file("libGLX_mesa.so.0") +
          "'; echo 'file /no/such.so'; echo noise >&2");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->glRenderer, "llvmpipe (LLVM 15)");
  ASSERT_EQ(found->driverFiles.size(), 1u);
  EXPECT_EQ(found->driverFiles[0].path, dir.file("libGLX_mesa.so.0"));
  EXPECT_EQ(found->driverFiles[0].size, 8u);

  const auto none = run("echo gl");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->software()) << "no GL at all draws in software";
  EXPECT_FALSE(run("echo 'gl llvmpipe'; exit 3"));
  EXPECT_FALSE(run("echo hello"));
  EXPECT_FALSE(RendererChoice::runProbe({"/no/such/program"}, 5000));
  EXPECT_FALSE(RendererChoice::runProbe({}, 5000));
  EXPECT_FALSE(run("echo 'gl llvmpipe'; exec sleep 30", 200));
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
