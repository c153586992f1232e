#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/sdl/render/PictureCache.h"
#include "platform/sdl/render/PictureDiskCache.h"
#include "platform/sdl/render/Renderer.h"
#include "platform/sdl/render/SoftwareFrame.h"

namespace fz {
namespace {

namespace fs = std::filesystem;

const std::string kText = "<svg width=\"40\" height=\"30\">a picture</svg>";

fs::path freshFolder(const std::string& name) {
  static int counter = 0;
  const fs::path dir =
      fs::temp_directory_path() /
      ("fizzy-kept-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A 40 x 30 surface of a pattern that no two pixels share.
SDL_Surface* pattern(int w = 40, int h = 30) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
          0xff000000u | static_cast<Uint32>(y * 977 + x * 131);
  return s;
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format)
    return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch,
                    static_cast<char*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
      return false;
  return true;
}

// The one file the cache holds.
fs::path onlyFile(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  return files.size() == 1 ? files.front() : fs::path();
}

TEST(PictureDiskCache, GivesBackExactlyWhatWasKeptForTheSameTextAndSize) {
  const fs::path folder = freshFolder("same");
  SDL_Surface* picture = pattern();
  ASSERT_TRUE(PictureDiskCache(folder).store(kText, picture));

  PictureDiskCache later(folder);  // another run
  SDL_Surface* back = later.load(kText, 40, 30);
  EXPECT_TRUE(samePixels(back, picture));
  SDL_FreeSurface(back);
  EXPECT_EQ(later.load(kText + " ", 40, 30), nullptr) << "an edited picture";
  EXPECT_EQ(later.load(kText, 41, 30), nullptr) << "another size";
  EXPECT_EQ(PictureDiskCache().load(kText, 40, 30), nullptr) << "no folder";
  SDL_FreeSurface(picture);
  fs::remove_all(folder);
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path& file)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

void rewrite(const fs::path& file, const std::function<void(std::string&)>& change) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  in.close();
  change(bytes);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class DamagedKeptPicture : public testing::TestWithParam<DamageCase> {};

// A file that is not what was written is never trusted, and the next store puts it right.
TEST_P(DamagedKeptPicture, IsIgnoredAndWrittenAnew) {
  const fs::path folder = freshFolder("damaged");
  SDL_Surface* picture = pattern();
  PictureDiskCache cache(folder);
  ASSERT_TRUE(cache.store(kText, picture));
  const fs::path file = onlyFile(folder);
  ASSERT_FALSE(file.empty());
  GetParam().damage(file);

  EXPECT_EQ(cache.load(kText, 40, 30), nullptr);
  ASSERT_TRUE(cache.store(kText, picture));
  SDL_Surface* back = cache.load(kText, 40, 30);
  EXPECT_TRUE(samePixels(back, picture));
  SDL_FreeSurface(back);
  SDL_FreeSurface(picture);
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    PictureDiskCache, DamagedKeptPicture,
    testing::Values(
        DamageCase{"CutShort", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }},
        DamageCase{"CutInsideTheHeader", [](const fs::path& f) { fs::resize_file(f, 20); }},
        DamageCase{"Empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
        DamageCase{"LongerThanItsPixels",
                   [](const fs::path& f) { rewrite(f, [](std::string& b) { b += "x"; }); }},
        DamageCase{"APixelChanged",
                   [](const fs::path& f) {
                     rewrite(f, [](std::string& b) { b[b.size() - 77] ^= 0x10; });
                   }},
        DamageCase{"AnotherFormatVersion",
                   [](const fs::path& f) { rewrite(f, [](std::string& b) { b[8] ^= 1; }); }},
        DamageCase{"AHugeSizeInTheHeader",
                   [](const fs::path& f) {
                     rewrite(f, [](std::string& b) { std::memset(&b[12], 0x7f, 8); });
                   }},
        DamageCase{"AForeignFile",
                   [](const fs::path& f) {
                     std::ofstream(f, std::ios::binary | std::ios::trunc)
                         << "\x89PNG\r\n\x1a\n not a kept picture at all";
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the file should be there is a folder: nothing is read from it, nothing crashes.
TEST(PictureDiskCache, AFolderInPlaceOfAFileIsLeftAlone) {
  const fs::path folder = freshFolder("folder-in-place");
  SDL_Surface* picture = pattern();
  PictureDiskCache cache(folder);
  ASSERT_TRUE(cache.store(kText, picture));
  const fs::path file = onlyFile(folder);
  fs::remove(file);
  fs::create_directories(file / "inside");
  EXPECT_EQ(cache.load(kText, 40, 30), nullptr);
  EXPECT_FALSE(cache.store(kText, picture));
  EXPECT_TRUE(fs::is_directory(file / "inside"));
  SDL_FreeSurface(picture);
  fs::remove_all(folder);
}

// The folder is measured at the first store of a run: the least recently used pictures go until
// it is well under its budget, with the leftovers of a run that stopped and the raw pictures an
// older game kept.
TEST(PictureDiskCache, KeepsTheFolderUnderItsBudgetDroppingTheLeastRecentlyUsed) {
  const fs::path folder = freshFolder("budget");
  const auto now = fs::file_time_type::clock::now();
  std::vector<fs::path> old;
  for (int i = 0; i < 5; ++i) {  // 5 x a third of the budget, sparse, used an hour apart
    old.push_back(folder / ("00000000000000a" + std::to_string(i) + ".pic"));
    std::ofstream(old.back()).close();
    fs::resize_file(old.back(), PictureDiskCache::kBudgetBytes / 3);
    fs::last_write_time(old.back(), now - std::chrono::hours(10 - i));
  }
  const fs::path leftover = folder / "0000000000000001.123-0.tmp";
  std::ofstream(leftover) << "half";
  fs::last_write_time(leftover, now - std::chrono::hours(2));
  const fs::path raw = folder / "0000000000000002.px";
  std::ofstream(raw) << "raw pixels of before";
  SDL_Surface* picture = pattern();
  ASSERT_TRUE(PictureDiskCache(folder).store(kText, picture));
  std::uintmax_t total = 0;
  for (const auto& entry : fs::directory_iterator(folder)) total += entry.file_size();
  EXPECT_LE(total, PictureDiskCache::kBudgetBytes);
  EXPECT_FALSE(fs::exists(old[0]));
  EXPECT_FALSE(fs::exists(old[1]));
  EXPECT_FALSE(fs::exists(old[2]));
  EXPECT_TRUE(fs::exists(old[4])) << "the most recently used stays";
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_FALSE(fs::exists(raw));
  SDL_FreeSurface(picture);
  fs::remove_all(folder);
}

// A run that draws more than the budget holds keeps the folder under it as it goes, the pictures
// it drew first going first.
TEST(PictureDiskCache, ARunStaysWithinTheBudgetAsItWrites) {
  const fs::path folder = freshFolder("budget-run");
  SDL_Surface* picture = pattern();
  ASSERT_TRUE(PictureDiskCache(folder).store(kText, picture));
  const std::uintmax_t onePicture = fs::file_size(onlyFile(folder));
  fs::remove_all(folder);
  PictureDiskCache cache(folder, nullptr, onePicture * 4);
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(cache.store(kText + std::to_string(i), picture));
    for (const auto& entry : fs::directory_iterator(folder))  // drawn a second apart
      if (entry.path().extension() == ".pic" && entry.last_write_time() > now)
        fs::last_write_time(entry.path(), now - std::chrono::seconds(100 - i));
  }
  std::uintmax_t total = 0;
  for (const auto& entry : fs::directory_iterator(folder)) total += entry.file_size();
  EXPECT_LE(total, onePicture * 4);
  SDL_Surface* last = cache.load(kText + "11", 40, 30);
  EXPECT_TRUE(samePixels(last, picture)) << "the last drawn is kept";
  EXPECT_EQ(cache.load(kText + "0", 40, 30), nullptr) << "the first drawn has gone";
  SDL_FreeSurface(last);
  SDL_FreeSurface(picture);
  fs::remove_all(folder);
}

// ---- the picture cache keeping its rasters between runs --------------------------------------

class KeptPictures : public testing::Test {
 protected:
  void SetUp() override {
    art_ = freshFolder("art");
    std::ofstream(art_ / "sun.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
           "<circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"#F4A261\"/></svg>";
  }
  void TearDown() override { fs::remove_all(art_); }

  // One run of the game drawing the picture at these sizes, one frame each; what it rasterised
  // and what it found kept.
  std::pair<long, long> run(const fs::path& folder, const std::vector<float>& widths = {120, 120}) {
    SoftwareFrame frame(64, 64, &log_);
    PictureCache& pictures = frame.renderer().pictures();
    pictures.keepBetweenRuns(folder);
    for (const float width : widths) {
      EXPECT_NE(pictures.texture(art_ / "sun.svg", width, 80), nullptr);
      pictures.endFrame();
    }
    return {pictures.rasterizations(), pictures.keptPicturesUsed()};
  }

  static std::size_t filesIn(const fs::path& folder) {
    std::error_code ec;
    std::size_t n = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) ++n;
    return n;
  }

  fs::path art_;
  Trace trace_;
  Log log_{trace_};
};

TEST_F(KeptPictures, ALaterRunFindsThePictureAndAnEditedOneIsRasterisedAgain) {
  const fs::path folder = freshFolder("runs") / "pictures";  // made when first needed
  EXPECT_EQ(run(folder), (std::pair{1L, 0L}));
  EXPECT_EQ(run(folder), (std::pair{0L, 1L}));
  std::ofstream(art_ / "sun.svg", std::ios::app) << "\n<!-- redrawn -->";
  EXPECT_EQ(run(folder), (std::pair{1L, 0L}));
  EXPECT_EQ(run(folder), (std::pair{0L, 1L}));
  fs::remove_all(folder.parent_path());
}

// Only a picture at rest is kept: the sizes a panel passes through as it grows in are not, nor
// a first sight that the next frame changes, so a later start finds the picture as it rests.
TEST_F(KeptPictures, OnlyThePictureAtRestIsKeptNotTheSizesOfItsAnimation) {
  const fs::path folder = freshFolder("animated");
  std::vector<float> growing;
  for (float width = 12; width < 120; width *= 1.12f) growing.push_back(width);
  run(folder, growing);
  EXPECT_EQ(filesIn(folder), 0u) << "a size held for one frame only";
  growing.insert(growing.end(), {120, 120, 120});
  run(folder, growing);
  EXPECT_EQ(filesIn(folder), 1u);
  EXPECT_EQ(run(folder, {120, 120}).second, 1L) << "the next start finds it";
  fs::remove_all(folder);
}

// A cache folder that cannot be made (a file is in the way): the game draws as before, says so
// once, and rasterises again in the next run.
TEST_F(KeptPictures, AFolderThatCannotBeWrittenLeavesTheGameWorking) {
  const fs::path base = freshFolder("blocked");
  std::ofstream(base / "file") << "in the way";
  const fs::path folder = base / "file" / "pictures";
  EXPECT_EQ(run(folder), (std::pair{1L, 0L}));
  EXPECT_EQ(run(folder), (std::pair{1L, 0L}));
  int said = 0;
  for (const std::string& line : trace_.events())
    said += line.find("Pictures are not kept between runs") != std::string::npos;
  EXPECT_EQ(said, 2) << "once in each run";
  fs::remove_all(base);
}

}  // namespace
}  // namespace fz
