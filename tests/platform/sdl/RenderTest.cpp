#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Canvas.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/nodes/Text.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/render/PictureCache.h"
#include "platform/sdl/render/PictureCheck.h"
#include "platform/sdl/render/Renderer.h"
#include "platform/sdl/render/SoftwareFrame.h"
#include "platform/systems/Camera.h"
#include "support/TestScene.h"

namespace fz {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

std::ostream& operator<<(std::ostream& out, Rgb c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb pixelAt(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
  return {r, g, b};
}

// Channels within a small tolerance: blending and sampling round.
bool near(Rgb a, Rgb b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

Rgb rgbOf(Color c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

const Rgb kRed{0xE6, 0x39, 0x46};
const Rgb kBlue{0x4C, 0xC9, 0xF0};
const Rgb kGreen{0x2A, 0x9D, 0x8F};
const Rgb kBackground = rgbOf(Renderer::kBackground);
const Rgb kBlack{0, 0, 0};

// A content folder of its own with flat one-colour pictures, for pixel checks.
class PictureContent {
 public:
  PictureContent() {
    dir_ = fs::temp_directory_path() /
           ("fizzy-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::create_directories(dir_ / "art");
    fs::create_directories(dir_ / "scenes");
    writeSolid("red.svg", "#E63946");
    writeSolid("blue.svg", "#4CC9F0");
    writeSolid("green.svg", "#2A9D8F");
  }
  ~PictureContent() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }

  void write(const std::string& relative, const std::string& text) const {
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }

 private:
  void writeSolid(const std::string& name, const std::string& colour) const {
    write("art/" + name,
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
          "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"" +
              colour + "\"/></svg>");
  }

  static inline int counter_ = 0;
  fs::path dir_;
};

// An engine with test objects, drawn by the software renderer at any output size.
struct Stage {
  PictureContent content;
  TestEngine t;
  Stage() { t.engine.setContentDir(content.dir()); }

  GameObject& sprite(const std::string& name, const std::string& picture, Vec3 position, Vec2 size,
                     GameObject* parent = nullptr) {
    GameObject& o = t.make(name, parent);
    o.transform().setLocalPosition(position);
    auto& s = o.addComponent<SpriteRenderer>();
    s.sprite.file = picture;
    s.size = size;
    return o;
  }
  GameObject& canvas() {
    GameObject& c = t.make("Canvas");
    c.transform().setLocalScale({0.01f, 0.01f, 1});
    c.addComponent<Canvas>();
    return c;
  }
};

struct Picture {
  std::unique_ptr<SoftwareFrame> frame;
  Camera camera;
  Picture(Engine& engine, int width, int height)
      : frame(std::make_unique<SoftwareFrame>(width, height, &engine.log())), camera(engine) {
    camera.setOutputSize(width, height);
    frame->draw(engine);
  }
  SDL_Surface* surface() const { return frame->surface(); }
  // The pixel where a world point lands.
  Rgb atWorld(Vec2 world) const {
    const Vec2 p = camera.worldToScreen(world);
    return pixelAt(surface(), static_cast<int>(p.x), static_cast<int>(p.y));
  }
  Rgb atScreen(int x, int y) const { return pixelAt(surface(), x, y); }
};

// ---- the main menu, as a player first sees it -------------------------------------------------

// The drawing test scene (tests/data/render-scene/0-menu.json, the first menu drawing) on the
// build's art, with the picture check a real run installs, drawn headless after a second of
// play. Kept in /tmp/fizzylab-menu.png to be looked at.
TEST(MenuPicture, SceneZeroDrawsBackgroundTitleShapesEffectsAndButton) {
  Engine engine;
  engine.setHeadless(true);
  engine.setContentDir(FIZZY_BUILD_CONTENT_DIR);
  SceneLoader loader(FIZZY_BUILD_CONTENT_DIR);
  loader.setAssetCheck("art", checkPicture);
  engine.setSceneSource([&loader](Engine& e, int index) {
    return loader.loadFile(e, FIZZY_TEST_DATA_DIR "/render-scene/0-menu.json", index);
  });
  engine.loadScene(0);
  ASSERT_TRUE(engine.fatalErrors().empty()) << engine.fatalErrors().front();
  for (int i = 0; i < 40; ++i) engine.runFrame(1.0f / 60);

  HeadlessBackend backend(engine);
  const fs::path png = fs::temp_directory_path() / "fizzylab-menu.png";
  std::string error;
  ASSERT_TRUE(backend.savePicture(engine, png, error)) << error;

  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 1920);
  EXPECT_EQ(s->h, 1080);

  Camera camera(engine);
  auto at = [&](Vec2 world) {
    const Vec2 p = camera.worldToScreen(world);
    return pixelAt(s, static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // The pastel wall at the top left corner, the green button's face below its label.
  EXPECT_TRUE(near(at({-9.5f, 5.3f}), {0xDF, 0xF3, 0xFB})) << at({-9.5f, 5.3f});
  EXPECT_TRUE(near(at({1.9f, -3.0f}), kGreen, 20)) << at({1.9f, -3.0f});
  // The flask's purple potion.
  EXPECT_TRUE(near(at({-6.3f, -2.9f}), {0x7B, 0x2C, 0xBF}, 20)) << at({-6.3f, -2.9f});

  // The title's yellow fill and dark outline both show across its box.
  int yellow = 0, outline = 0;
  for (int y = 170; y < 320; y += 2) {
    for (int x = 500; x < 1420; x += 2) {
      const Rgb c = pixelAt(s, x, y);
      if (near(c, {0xFF, 0xD6, 0x0A}, 30)) ++yellow;
      if (near(c, {0x2B, 0x2D, 0x42}, 30)) ++outline;
    }
  }
  EXPECT_GT(yellow, 2000);
  EXPECT_GT(outline, 1000);
  SDL_FreeSurface(s);

  // No picture or font went missing on the way.
  for (const auto& line : engine.trace().events())
    EXPECT_EQ(line.rfind("log error", 0), std::string::npos) << line;
}

// ---- transforms ---------------------------------------------------------------------------

struct TransformCase {
  const char* name;
  float rotation;        // of the sprite
  float parentRotation;  // of a parent it sits under
  Vec3 scale;            // of the sprite
  // A tall 1 x 4 sprite at the origin: where it must cover and where it must not.
  std::vector<Vec2> covered, uncovered;
};

class SpriteTransforms : public testing::TestWithParam<TransformCase> {};

TEST_P(SpriteTransforms, CoverExactlyTheirTransformedRectangle) {
  const TransformCase& c = GetParam();
  Stage stage;
  GameObject& parent = stage.t.make("Parent");
  parent.transform().setLocalEulerAngles({0, 0, c.parentRotation});
  GameObject& tall = stage.sprite("Tall", "red.svg", {0, 0, 0}, {1, 4}, &parent);
  tall.transform().setLocalEulerAngles({0, 0, c.rotation});
  tall.transform().setLocalScale(c.scale);
  stage.t.frames(1);

  const Picture picture(stage.t.engine, 1920, 1080);
  for (Vec2 p : c.covered) EXPECT_EQ(picture.atWorld(p), kRed) << "at " << p.x << ", " << p.y;
  for (Vec2 p : c.uncovered)
    EXPECT_EQ(picture.atWorld(p), kBackground) << "at " << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Render, SpriteTransforms,
                         testing::Values(TransformCase{"Upright",
                                                       0,
                                                       0,
                                                       {1, 1, 1},
                                                       {{0, 1.8f}, {0, -1.8f}, {0.4f, 0}},
                                                       {{1.8f, 0}, {-1.8f, 0}, {0.7f, 0}}},
                                         TransformCase{"TurnedQuarter",
                                                       90,
                                                       0,
                                                       {1, 1, 1},
                                                       {{1.8f, 0}, {-1.8f, 0}, {0, 0.4f}},
                                                       {{0, 1.8f}, {0, -1.8f}, {0, 0.7f}}},
                                         TransformCase{"TurnedByItsParent",
                                                       0,
                                                       90,
                                                       {1, 1, 1},
                                                       {{1.8f, 0}, {-1.8f, 0}},
                                                       {{0, 1.8f}, {0, -1.8f}}},
                                         TransformCase{"Turned45",
                                                       45,
                                                       0,
                                                       {1, 1, 1},
                                                       {{-1.2f, 1.2f}, {1.2f, -1.2f}},
                                                       {{1.2f, 1.2f}, {-1.2f, -1.2f}, {0, 1.8f}}},
                                         TransformCase{"StretchedSideways",
                                                       0,
                                                       0,
                                                       {3, 0.5f, 1},
                                                       {{1.4f, 0}, {0, 0.9f}},
                                                       {{1.7f, 0}, {0, 1.2f}}},
                                         TransformCase{"StretchedThenTurned",
                                                       90,
                                                       0,
                                                       {3, 0.5f, 1},
                                                       {{0, 1.4f}, {0.9f, 0}},
                                                       {{0, 1.7f}, {1.2f, 0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- UI image fills -----------------------------------------------------------------------

struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  float amount;
  // Points in the 400 x 400 image's own design pixels (centre 0, 0; y up).
  std::vector<Vec2> filled, empty;
};

class ImageFills : public testing::TestWithParam<FillCase> {};

TEST_P(ImageFills, ShowOnlyTheirShareFromTheirOrigin) {
  const FillCase& c = GetParam();
  Stage stage;
  GameObject& canvas = stage.canvas();
  GameObject& bar = stage.t.make("Bar", &canvas);
  auto& image = bar.addComponent<Image>();
  image.sprite.file = "blue.svg";
  image.size = {400, 400};
  image.filled = true;
  image.fillMethod = c.method;
  image.fillOrigin = c.origin;
  image.fillAmount = c.amount;
  stage.t.frames(1);

  const Picture picture(stage.t.engine, 1920, 1080);
  for (Vec2 p : c.filled)
    EXPECT_EQ(picture.atWorld(p * 0.01f), kBlue) << "at " << p.x << ", " << p.y;
  for (Vec2 p : c.empty)
    EXPECT_EQ(picture.atWorld(p * 0.01f), kBackground) << "at " << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Render, ImageFills,
    testing::Values(FillCase{"HalfFromTheLeft",
                             FillMethod::Horizontal,
                             0,
                             0.5f,
                             {{-190, 0}, {-10, 150}},
                             {{10, 0}, {190, -150}}},
                    FillCase{"QuarterFromTheRight",
                             FillMethod::Horizontal,
                             1,
                             0.25f,
                             {{110, 0}, {190, 190}},
                             {{90, 0}, {-100, 0}}},
                    FillCase{"HalfFromTheBottom",
                             FillMethod::Vertical,
                             0,
                             0.5f,
                             {{0, -190}, {150, -10}},
                             {{0, 10}, {-150, 190}}},
                    FillCase{"HalfFromTheTop",
                             FillMethod::Vertical,
                             1,
                             0.5f,
                             {{0, 190}, {150, 10}},
                             {{0, -10}, {-150, -190}}},
                    FillCase{
                        "Nothing", FillMethod::Horizontal, 0, 0, {}, {{-190, 0}, {0, 0}, {190, 0}}},
                    // Clockwise from the bottom: a quarter is the bottom-left square.
                    FillCase{"RadialQuarterFromTheBottom",
                             FillMethod::Radial360,
                             0,
                             0.25f,
                             {{-100, -100}, {-190, -20}, {-20, -190}},
                             {{100, -100}, {-100, 100}, {100, 100}}},
                    FillCase{"RadialHalfFromTheTop",
                             FillMethod::Radial360,
                             2,
                             0.5f,
                             {{100, 100}, {100, -100}},
                             {{-100, 100}, {-100, -100}}},
                    FillCase{"RadialThreeQuartersFromTheLeft",
                             FillMethod::Radial360,
                             3,
                             0.75f,
                             {{-100, 100}, {100, 100}, {100, -100}},
                             {{-100, -100}}},
                    FillCase{"RadialEighthFromTheRight",
                             FillMethod::Radial360,
                             1,
                             0.125f,
                             {{190, -60}},
                             {{190, 60}, {60, -190}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- draw order ---------------------------------------------------------------------------

struct OrderCase {
  const char* name;
  // Two overlapping sprites, red made first (earlier sibling), then blue.
  std::string redLayer;
  int redOrder;
  std::string blueLayer;
  int blueOrder;
  Rgb onTop;
};

class DrawOrders : public testing::TestWithParam<OrderCase> {};

TEST_P(DrawOrders, PutTheRightPictureOnTop) {
  const OrderCase& c = GetParam();
  Stage stage;
  auto& red = *stage.sprite("Red", "red.svg", {0, 0, 0}, {2, 2}).getComponent<SpriteRenderer>();
  auto& blue =
      *stage.sprite("Blue", "blue.svg", {0.5f, 0, 0}, {2, 2}).getComponent<SpriteRenderer>();
  red.sortingLayerName = c.redLayer;
  red.sortingOrder = c.redOrder;
  blue.sortingLayerName = c.blueLayer;
  blue.sortingOrder = c.blueOrder;
  stage.t.frames(1);
  const Picture picture(stage.t.engine, 1920, 1080);
  EXPECT_EQ(picture.atWorld({0.25f, 0}), c.onTop);
  EXPECT_EQ(picture.atWorld({-0.8f, 0}), kRed);  // only red there
}

INSTANTIATE_TEST_SUITE_P(
    Render, DrawOrders,
    testing::Values(OrderCase{"LaterSiblingOnTop", "Default", 0, "Default", 0, kBlue},
                    OrderCase{"HigherOrderOnTop", "Default", 3, "Default", 0, kRed},
                    OrderCase{"DragAboveDefault", "Drag", -10, "Default", 50, kRed},
                    OrderCase{"DragAboveDefaultTheOtherWay", "Default", 50, "Drag", -10, kBlue}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- letterboxing ---------------------------------------------------------------------------

struct OutputCase {
  const char* name;
  int width, height;
};

class Letterboxing : public testing::TestWithParam<OutputCase> {};

// A green wall far larger than the view, a red square at the view's top-right corner: the
// picture keeps its proportions, nothing spills into the black bars, and the square is square.
TEST_P(Letterboxing, KeepsTheDesignProportionsBetweenBlackBars) {
  const OutputCase& c = GetParam();
  Stage stage;
  stage.sprite("Wall", "green.svg", {0, 0, 0}, {24, 14});
  stage.sprite("Corner", "red.svg", {8.6f, 4.4f, 0}, {2, 2});
  stage.t.frames(1);
  const Picture picture(stage.t.engine, c.width, c.height);

  const Rect v = picture.camera.viewport();
  EXPECT_NEAR(v.w / v.h, 16.0f / 9.0f, 0.01f);
  const int left = static_cast<int>(v.x), top = static_cast<int>(v.y);
  const int right = static_cast<int>(v.x + v.w) - 1, bottom = static_cast<int>(v.y + v.h) - 1;
  EXPECT_EQ(picture.atScreen(left + 2, bottom - 2), kGreen);
  EXPECT_EQ(picture.atScreen(right - 2, top + 2), kRed);
  // Bars, where there are any, are black.
  if (left > 2) {
    EXPECT_EQ(picture.atScreen(left - 2, c.height / 2), kBlack);
  }
  if (top > 2) {
    EXPECT_EQ(picture.atScreen(c.width / 2, top - 2), kBlack);
    EXPECT_EQ(picture.atScreen(c.width / 2, bottom + 3), kBlack);
  }

  // The red square measures the same across as down.
  auto runOfRed = [&](int x, int y, int dx, int dy) {
    int n = 0;
    while (x >= 0 && y >= 0 && x < c.width && y < c.height && picture.atScreen(x, y) == kRed) {
      ++n;
      x += dx;
      y += dy;
    }
    return n;
  };
  const Vec2 centre = picture.camera.worldToScreen({8.6f, 4.4f});
  const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
  const int across = runOfRed(cx, cy, 1, 0) + runOfRed(cx - 1, cy, -1, 0);
  const int down = runOfRed(cx, cy, 0, 1) + runOfRed(cx, cy - 1, 0, -1);
  EXPECT_NEAR(across, down, 2);
  EXPECT_NEAR(across, 2 * picture.camera.pixelsPerWorldUnit(), 2);
}

INSTANTIATE_TEST_SUITE_P(Render, Letterboxing,
                         testing::Values(OutputCase{"Design", 1920, 1080},
                                         OutputCase{"Square", 900, 900},
                                         OutputCase{"Tall", 600, 1200},
                                         OutputCase{"VeryWide", 2400, 600},
                                         OutputCase{"Small", 320, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- fills a backdrop makes needless ----------------------------------------------------------

struct BackdropCase {
  const char* name;
  const char* picture;
  Vec2 size;    // of the backdrop, centred on the view
  float alpha;  // its tint's
  int width, height;
  bool skipsFill;
};

class CoveredFills : public testing::TestWithParam<BackdropCase> {};

// Drawn over leftovers of another picture (magenta everywhere), a frame that skips the fills its
// backdrop hides is the very picture of one drawn with every fill: nothing of the leftovers shows
// in the view, along its edges or in the bars. A backdrop that lets anything through (one
// partly transparent row, a see-through tint) or leaves an edge of the view bare keeps the fill.
TEST_P(CoveredFills, LeaveThePictureAsEveryFillDrew) {
  const BackdropCase& c = GetParam();
  Stage stage;
  stage.content.write("art/wall.svg",
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 192 108\">"
                      "<rect width=\"192\" height=\"108\" fill=\"#2A9D8F\"/>"
                      "<circle cx=\"60\" cy=\"50\" r=\"30\" fill=\"#FFD60A\"/></svg>");
  stage.content.write("art/holed.svg",
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 192 108\">"
                      "<rect width=\"192\" height=\"107.9\" fill=\"#2A9D8F\"/></svg>");
  GameObject& backdrop = stage.sprite("Backdrop", c.picture, {0, 0, 0}, c.size);
  backdrop.getComponent<SpriteRenderer>()->color.a = c.alpha;
  stage.sprite("Corner", "red.svg", {8.6f, 4.4f, 0}, {2, 2});
  stage.t.frames(1);

  Log& log = stage.t.engine.log();
  SoftwareFrame every(c.width, c.height, &log), quick(c.width, c.height, &log);
  ASSERT_TRUE(every.ready() && quick.ready()) << every.error() << quick.error();
  every.renderer().setCoveredFillsSkipped(false);
  every.draw(stage.t.engine);
  // Twice: the first frame rasterises, the second draws from the cache.
  for (int frame = 0; frame < 2; ++frame) {
    SDL_Surface* s = quick.surface();
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    quick.draw(stage.t.engine);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        if (pixelAt(s, x, y) == pixelAt(every.surface(), x, y)) continue;
        if (differing++ == 0) firstX = x, firstY = y;
      }
    }
    EXPECT_EQ(differing, 0) << "frame " << frame << ", first at " << firstX << ", " << firstY
                            << ": " << pixelAt(s, firstX, firstY) << " instead of "
                            << pixelAt(every.surface(), firstX, firstY);
  }
  EXPECT_EQ(quick.renderer().backgroundFills(), c.skipsFill ? 0 : 2);
  EXPECT_EQ(every.renderer().backgroundFills(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Render, CoveredFills,
    testing::Values(
        BackdropCase{"Design", "wall.svg", {19.2f, 10.8f}, 1, 1920, 1080, true},
        BackdropCase{"Window", "wall.svg", {19.2f, 10.8f}, 1, 1280, 720, true},
        BackdropCase{"BarsAtTheSides", "wall.svg", {19.2f, 10.8f}, 1, 1000, 500, true},
        BackdropCase{"BarsAboveAndBelow", "wall.svg", {19.2f, 10.8f}, 1, 640, 500, true},
        // Its top and bottom edges fall within pixels of the view's.
        BackdropCase{"EdgesWithinPixels", "wall.svg", {19.2f, 10.8f}, 1, 701, 613, false},
        BackdropCase{"LargerThanTheView", "wall.svg", {24, 14}, 1, 900, 900, true},
        BackdropCase{"PartlyTransparentRow", "holed.svg", {19.2f, 10.8f}, 1, 1280, 720, false},
        BackdropCase{"SeeThroughTint", "wall.svg", {19.2f, 10.8f}, 0.99f, 1280, 720, false},
        BackdropCase{"ShortOfTheLeftEdge", "wall.svg", {19.0f, 10.8f}, 1, 1280, 720, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- buttons ------------------------------------------------------------------------------

TEST(ButtonLook, PressedIsTintedAndNotInteractableIsDimmed) {
  Stage stage;
  GameObject& canvas = stage.canvas();
  GameObject& object = stage.t.make("Button", &canvas);
  auto& image = object.addComponent<Image>();
  image.sprite.file = "red.svg";
  image.size = {300, 300};
  auto& button = object.addComponent<Button>();
  button.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  button.disabledColor = {1, 1, 1, 0.5f};
  stage.t.frames(1);

  auto shown = [&] { return Picture(stage.t.engine, 1920, 1080).atWorld({0, 0}); };
  EXPECT_EQ(shown(), kRed);
  button.held = true;
  EXPECT_TRUE(near(shown(), {kRed.r / 2, kRed.g / 2, kRed.b / 2}, 3)) << shown();
  button.held = false;
  button.interactable = false;
  const Rgb half{(kRed.r + kBackground.r) / 2, (kRed.g + kBackground.g) / 2,
                 (kRed.b + kBackground.b) / 2};
  EXPECT_TRUE(near(shown(), half, 3)) << shown();
}

// ---- text ------------------------------------------------------------------------------------

struct TextCase {
  const char* name;
  std::string text;
  TextAlign alignment;
  // Where the dark ink must lie, in the box's design pixels (box 1000 x 400 at the centre).
  float inkLeftAtLeast, inkRightAtMost, inkHeightAtLeast;
};

class TextLayout : public testing::TestWithParam<TextCase> {};

TEST_P(TextLayout, AlignsInItsBoxAndWrapsAtItsWidth) {
  const TextCase& c = GetParam();
  Stage stage;
  GameObject& canvas = stage.canvas();
  GameObject& label = stage.t.make("Label", &canvas);
  auto& text = label.addComponent<Text>();
  text.text = c.text;
  text.fontSize = 80;
  text.size = {1000, 400};
  text.alignment = c.alignment;
  text.color = *parseHexColor("#2B2D42");
  stage.t.frames(1);
  const Picture picture(stage.t.engine, 1920, 1080);

  // The box is 1000 x 400 design pixels at the centre: screen x 460..1460, y 340..740.
  int left = 1920, right = -1, top = 1080, bottom = -1;
  for (int y = 300; y < 780; ++y) {
    for (int x = 400; x < 1520; ++x) {
      if (!near(picture.atScreen(x, y), {0x2B, 0x2D, 0x42}, 40)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, 0) << "no text drawn";
  EXPECT_GE(left - 960, c.inkLeftAtLeast);
  EXPECT_LE(right - 960, c.inkRightAtMost);
  EXPECT_GE(bottom - top, c.inkHeightAtLeast);
  EXPECT_NEAR((top + bottom) / 2.0, 540, 40);  // the block sits in the middle of the box
}

INSTANTIATE_TEST_SUITE_P(
    Render, TextLayout,
    testing::Values(TextCase{"Left", "Fizz", TextAlign::Left, -500, -100, 50},
                    TextCase{"Right", "Fizz", TextAlign::Right, 100, 500, 50},
                    TextCase{"Centre", "Fizz", TextAlign::Center, -200, 200, 50},
                    // Four lines' worth of words in a box 1000 pixels wide.
                    TextCase{"Wrapped",
                             "Mix the soda and the vinegar and watch the bubbles rise up high",
                             TextAlign::Center, -500, 500, 200}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture cache of its own on a small software frame, with the flat test pictures.
struct LoneCache {
  PictureContent content;
  SoftwareFrame frame{64, 64, nullptr};
  PictureCache& cache = frame.renderer().pictures();
  fs::path art(const std::string& name) const { return content.dir() / "art" / name; }
};

// ---- pictures at the size they are shown at -------------------------------------------------

TEST(PictureSizes, QuantizeRoundsUpInSmallStepsWithinLimits) {
  for (float shown : {1.0f, 7.5f, 31.0f, 100.0f, 333.3f, 1000.0f, 2500.0f}) {
    const int size = PictureCache::quantize(shown);
    EXPECT_GE(static_cast<float>(size), shown);
    EXPECT_LE(static_cast<float>(size), shown * 1.07f + 1) << shown;
  }
  EXPECT_EQ(PictureCache::quantize(0), 1);
  EXPECT_EQ(PictureCache::quantize(-5), 1);
  EXPECT_EQ(PictureCache::quantize(100000), 4096);
}

// A picture is rasterised to the shape it is shown at, stretched or not: exactly the first time
// it is shown and while its size holds, in rounded-up steps while the size keeps changing.
TEST(PictureSizes, PicturesAreRasterisedToTheShapeTheyAreShownAt) {
  LoneCache lone;
  PictureCache& cache = lone.cache;
  const fs::path red = lone.art("red.svg");
  const fs::path blue = lone.art("blue.svg");
  const auto sizeOf = [](SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return std::pair{w, h};
  };
  EXPECT_EQ(sizeOf(cache.texture(red, 300.4f, 100)), (std::pair{300, 100})) << "first sight";
  EXPECT_EQ(sizeOf(cache.texture(blue, 500, 200)), (std::pair{500, 200})) << "first sight";
  // Other sizes of a picture already shown take the steps.
  for (auto [w, h] : {std::pair{100.0f, 300.0f}, {40.5f, 40.5f}})
    EXPECT_EQ(sizeOf(cache.texture(red, w, h)),
              (std::pair{PictureCache::quantize(w), PictureCache::quantize(h)}));
  EXPECT_EQ(cache.rasterizations(), 4);
  cache.texture(red, 99, 299);  // the same step as 100 x 300: no new raster
  EXPECT_EQ(cache.rasterizations(), 4);

  // In the next frame: a size that held is rasterised at exactly that size; a picture shown at
  // one size from its first frame on is not rasterised again.
  cache.endFrame();
  EXPECT_EQ(sizeOf(cache.texture(red, 100, 300)), (std::pair{100, 300}));
  EXPECT_EQ(sizeOf(cache.texture(blue, 500, 200)), (std::pair{500, 200}));
  EXPECT_EQ(cache.rasterizations(), 5);
}

// A sprite growing over a second is rasterised again as it grows (not stretched), but only a
// handful of times, not every frame.
TEST(PictureSizes, AGrowingSpriteIsRasterisedAFewTimes) {
  Stage stage;
  GameObject& ball = stage.sprite("Ball", "red.svg", {0, 0, 0}, {1, 1});
  SoftwareFrame frame(1920, 1080, &stage.t.engine.log());
  std::set<int> sizes;
  for (int i = 0; i <= 60; ++i) {
    const float scale = 1 + static_cast<float>(i) / 60;  // 100 px to 200 px across
    ball.transform().setLocalScale({scale, scale, 1});
    stage.t.frames(1);
    frame.draw(stage.t.engine);
  }
  const long rasterized = frame.renderer().pictures().rasterizations();
  EXPECT_GE(rasterized, 8);
  EXPECT_LE(rasterized, 20);
}

// On a software frame a picture at rest is rasterised at the whole pixels SDL copies it onto (its
// width and height cut down), so that it is copied as it is: at a size that rounds up (100.6 px)
// a raster of 101 would be stretched onto 100 pixels, every frame. Under a turn it keeps the
// size it is shown at.
TEST(PictureSizes, OnASoftwareFrameAPictureAtRestIsRasterisedAtTheWholePixelsItIsCopiedOnto) {
  for (const float turn : {0.0f, 30.0f}) {
    Stage stage;
    GameObject& ball = stage.sprite("Ball", "red.svg", {0, 0, 0}, {1.006f, 0.506f});
    ball.transform().setLocalEulerAngles({0, 0, turn});
    SoftwareFrame frame(1920, 1080, &stage.t.engine.log());
    for (int i = 0; i < 3; ++i) {
      stage.t.frames(1);
      frame.draw(stage.t.engine);
    }
    PictureCache& cache = frame.renderer().pictures();
    const long rasterized = cache.rasterizations();
    const fs::path red = stage.t.engine.contentDir() / "art" / "red.svg";
    const std::pair<float, float> held =
        turn == 0 ? std::pair{100.0f, 50.0f} : std::pair{101.0f, 51.0f};
    cache.texture(red, held.first, held.second);  // asked in the frame before: held
    EXPECT_EQ(cache.rasterizations(), rasterized)
        << "turned " << turn << ": a raster of " << held.first << " x " << held.second;
  }
}

// ---- pictures for the scene at hand -------------------------------------------------------

int widthOf(SDL_Texture* texture) {
  int w = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
  return w;
}

// Once a new scene has drawn its first frame, the pictures that frame did not draw are let go
// (asked for again, they are rasterised anew); what it drew stays.
TEST(ScenePictures, ThoseOfTheSceneLeftGoOnceTheNextHasArrived) {
  LoneCache lone;
  PictureCache& cache = lone.cache;
  const fs::path red = lone.art("red.svg");
  const fs::path blue = lone.art("blue.svg");
  cache.texture(red, 100, 50);
  cache.texture(blue, 200, 100);
  cache.endFrame();
  EXPECT_EQ(cache.bytesHeld(), 4u * (100 * 50 + 200 * 100));

  cache.sceneArrived();
  cache.texture(red, 100, 50);  // drawn by the new scene too (an object that lives across)
  cache.endFrame();
  EXPECT_EQ(cache.bytesHeld(), 4u * 100 * 50);
  const long made = cache.rasterizations();
  cache.texture(red, 100, 50);
  EXPECT_EQ(cache.rasterizations(), made);
  cache.texture(blue, 200, 100);
  EXPECT_EQ(cache.rasterizations(), made + 1);
}

// A picture prepared for the next scene is the very raster its first frame asks for: exact for
// one never shown, at the rounded-up steps for one shown before at another size; it is not
// rasterised again then, and it stays through the arrival even where that frame does not draw
// it (an item that comes on later).
TEST(ScenePictures, PreparedOnesAreTheRasterTheArrivalAsksFor) {
  LoneCache lone;
  PictureCache& cache = lone.cache;
  const fs::path red = lone.art("red.svg");
  const fs::path blue = lone.art("blue.svg");
  const fs::path green = lone.art("green.svg");
  cache.texture(red, 40, 40);  // the scene before shows it at another size
  cache.endFrame();
  cache.endFrame();

  cache.prepare(red, 300.4f, 100);
  cache.prepare(blue, 300.4f, 100);
  cache.prepare(green, 80, 80);
  EXPECT_EQ(cache.preparedWaiting(), 3u);
  while (cache.prepareSome(0)) {
  }
  EXPECT_EQ(cache.preparedWaiting(), 0u);
  const long made = cache.rasterizations();
  EXPECT_EQ(made, 4);
  cache.endFrame();

  cache.sceneArrived();
  EXPECT_EQ(widthOf(cache.texture(red, 300.4f, 100)), PictureCache::quantize(300.4f));
  EXPECT_EQ(widthOf(cache.texture(blue, 300.4f, 100)), 300);
  EXPECT_EQ(cache.rasterizations(), made);
  cache.endFrame();
  EXPECT_GE(cache.bytesHeld(), 4u * 80 * 80);  // green waits for its turn
  cache.texture(green, 80, 80);
  EXPECT_EQ(cache.rasterizations(), made);

  cache.endFrame();
  cache.sceneArrived();  // the scene after: what was prepared before is nothing special now
  cache.endFrame();
  EXPECT_EQ(cache.bytesHeld(), 0u);
}

// Within a scene the cache holds at most its budget (four views' worth of pixels, 16 MiB at
// least): the pictures drawn longest ago go first, never one drawn in the frame at hand.
TEST(ScenePictures, WithinASceneTheLeastRecentlyDrawnGoOverTheBudget) {
  LoneCache lone;
  PictureCache& cache = lone.cache;
  cache.setViewSize(1280, 720);
  EXPECT_EQ(cache.budgetBytes(), std::size_t{16} << 20);
  const fs::path blue = lone.art("blue.svg");
  std::vector<fs::path> items;
  for (int i = 0; i < 8; ++i) {
    items.push_back(lone.art("item" + std::to_string(i) + ".svg"));
    fs::copy_file(lone.art("red.svg"), items.back());
  }
  for (const fs::path& item : items) {  // one more picture each frame
    cache.texture(blue, 1000, 1000);    // drawn in every frame
    cache.texture(item, 1000, 1000);
    cache.endFrame();
    EXPECT_LE(cache.bytesHeld(), cache.budgetBytes()) << item;
  }
  const long made = cache.rasterizations();
  cache.texture(blue, 1000, 1000);
  cache.texture(items.back(), 1000, 1000);  // the last drawn is still there
  EXPECT_EQ(cache.rasterizations(), made);
  cache.texture(items.front(), 1000, 1000);  // the first went
  EXPECT_EQ(cache.rasterizations(), made + 1);

  cache.setViewSize(1920, 1080);  // a bigger window holds more
  EXPECT_EQ(cache.budgetBytes(), std::size_t{4} * 4 * 1920 * 1080);
}

// ---- the content check for pictures -------------------------------------------------------

struct CheckCase {
  const char* name;
  std::string file;
  std::string text;  // empty: the file is not written
  bool good;
};

class PictureChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(PictureChecks, AcceptOnlyDrawablePictures) {
  const CheckCase& c = GetParam();
  PictureContent content;
  if (!c.text.empty()) content.write("art/" + c.file, c.text);
  std::string why;
  EXPECT_EQ(checkPicture(content.dir() / "art" / c.file, why), c.good) << why;
  if (!c.good) {
    EXPECT_FALSE(why.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Render, PictureChecks,
    testing::Values(
        CheckCase{"Good", "ok.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                  "<circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#E63946\"/></svg>",
                  true},
        CheckCase{"SizedWithoutViewBox", "sized.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                  "<rect width=\"20\" height=\"10\" fill=\"#2A9D8F\"/></svg>",
                  true},
        CheckCase{"Missing", "missing.svg", "", false},
        CheckCase{"NotAnSvg", "words.svg", "this is not a picture", false},
        CheckCase{"Cut", "cut.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0",
                  false},
        CheckCase{
            "NoSize", "nosize.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\" height=\"5\"/></svg>",
            false},
        CheckCase{"BadViewBox", "badbox.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 0 10\"></svg>", false},
        CheckCase{"BrokenPng", "broken.png", "\x89PNG\r\n\x1a\nnot really", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Installed as the loader's art check, a broken picture stops the scene with a message that
// names the file, and a picture that draws is accepted.
TEST(PictureLoading, ABrokenPictureIsAContentErrorAtLoad) {
  PictureContent content;
  content.write("art/broken.svg", "not an svg at all");
  content.write("scenes/0-pictures.json",
                R"({"objects": [
                  {"id": "a", "name": "Good", "components": [
                    {"type": "SpriteRenderer", "sprite": "red.svg"}]},
                  {"id": "b", "name": "Bad", "components": [
                    {"type": "SpriteRenderer", "sprite": "broken.svg"}]}]})");
  Engine engine;
  SceneLoader loader(content.dir());
  loader.setAssetCheck("art", checkPicture);
  const SceneLoadResult result = loader.load(engine, 0);
  EXPECT_FALSE(result.scene);
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_NE(result.errors[0].find("broken.svg"), std::string::npos) << result.errors[0];
  EXPECT_NE(result.errors[0].find("Bad"), std::string::npos) << result.errors[0];
}

// A picture that cannot be read at draw time is logged once and drawn as nothing.
TEST(PictureLoading, APictureBrokenAfterLoadIsLoggedOnceAndSkipped) {
  Stage stage;
  stage.content.write("art/gone.svg", "garbage");
  stage.sprite("Gone", "gone.svg", {0, 0, 0}, {3, 3});
  stage.t.frames(1);
  SoftwareFrame frame(1920, 1080, &stage.t.engine.log());
  frame.draw(stage.t.engine);
  frame.draw(stage.t.engine);
  int errors = 0;
  for (const auto& line : stage.t.engine.trace().events())
    if (line.rfind("log error", 0) == 0 && line.find("gone.svg") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(pixelAt(frame.surface(), 960, 540), kBackground);
}

}  // namespace
}  // namespace fz
