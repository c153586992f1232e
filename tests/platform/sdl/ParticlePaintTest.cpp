// Particles and turned sprites painted straight onto a software frame's pixels look as SDL draws
// them as textured triangles: each particle shape turned, tinted and faded, every shipped effect
// in place, sprites turned, mirrored and tinted, and nothing painted into the letterbox bars or
// past the picture's edges. A painted see-through fill is SDL's blended fill to the bit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdl/render/PixelPainter.h"
#include "platform/sdl/render/Renderer.h"
#include "platform/sdl/render/SoftwareFrame.h"
#include "support/RunProgram.h"
#include "support/TestScene.h"

namespace fz {
namespace {

ParticlePreset shipped(const std::string& name) {
  ParticlePreset preset{name, {}};
  const auto errors = SceneLoader(FIZZY_BUILD_CONTENT_DIR).readContentRecord(name, preset.settings);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return preset;
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

Rgb rgbAt(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint8 r, g, b;
  SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b);
  return {r, g, b};
}

int largestStep(Rgb p, Rgb q) {
  return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
}

// What an effect adds to an empty picture: how much colour ("ink", summed channel steps) and
// where its middle is.
struct Ink {
  double amount = 0, x = 0, y = 0;
};

Ink inkOf(SDL_Surface* picture, SDL_Surface* empty) {
  Ink ink;
  for (int y = 0; y < picture->h; ++y) {
    for (int x = 0; x < picture->w; ++x) {
      const Rgb p = rgbAt(picture, x, y), e = rgbAt(empty, x, y);
      const double step = std::abs(p.r - e.r) + std::abs(p.g - e.g) + std::abs(p.b - e.b);
      ink.amount += step;
      ink.x += step * x;
      ink.y += step * y;
    }
  }
  if (ink.amount > 0) {
    ink.x /= ink.amount;
    ink.y /= ink.amount;
  }
  return ink;
}

// Pixels where either picture shows the effect, and those of them that match no pixel at or
// next to their place in the other picture: an edge a pixel off is the same picture, a piece
// missing, turned the wrong way or in the wrong colour is not.
struct Apart {
  long shown = 0, apart = 0;
};

Apart apartPixels(SDL_Surface* a, SDL_Surface* b, SDL_Surface* empty) {
  auto nearestStep = [](SDL_Surface* in, int x, int y, Rgb c) {
    int best = 255;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (x + dx >= 0 && y + dy >= 0 && x + dx < in->w && y + dy < in->h)
          best = std::min(best, largestStep(c, rgbAt(in, x + dx, y + dy)));
    return best;
  };
  Apart d;
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      const Rgb p = rgbAt(a, x, y), q = rgbAt(b, x, y), e = rgbAt(empty, x, y);
      if (largestStep(p, e) <= 2 && largestStep(q, e) <= 2) continue;
      ++d.shown;
      if (nearestStep(b, x, y, p) > 40 || nearestStep(a, x, y, q) > 40) ++d.apart;
    }
  }
  return d;
}

// How far a painted picture may stand from SDL's drawing of the same thing.
struct Alike {
  long leastShown;     // pixels that must show the thing
  double apartShare;   // of them, at most this share apart
  double inkShare;     // the amounts of colour within this share of each other
  double inkDistance;  // and their middles within this many pixels
};

void expectAlike(SDL_Surface* painted, SDL_Surface* drawn, SDL_Surface* empty, const Alike& alike) {
  const Apart d = apartPixels(painted, drawn, empty);
  EXPECT_GT(d.shown, alike.leastShown);
  EXPECT_LT(static_cast<double>(d.apart), alike.apartShare * static_cast<double>(d.shown))
      << d.apart << " of " << d.shown << " pixels apart";
  const Ink a = inkOf(painted, empty);
  const Ink b = inkOf(drawn, empty);
  EXPECT_NEAR(a.amount / b.amount, 1.0, alike.inkShare);
  EXPECT_NEAR(a.x, b.x, alike.inkDistance);
  EXPECT_NEAR(a.y, b.y, alike.inkDistance);
}

// One effect on a stage of its own, drawn headless: painted, or by SDL's triangles.
struct EffectStage {
  TestEngine t;
  GameObject& object = t.make("Effect");
  ParticleSystem& effect = object.addComponent<ParticleSystem>();

  explicit EffectStage(const ParticlePreset& preset, unsigned seed = 11) {
    t.engine.setSeed(seed);
    effect.preset = preset;
    t.frames(1);
    effect.Play();
  }
  std::unique_ptr<SoftwareFrame> picture(int width, int height, bool painted) {
    auto frame = std::make_unique<SoftwareFrame>(width, height, &t.engine.log());
    if (!painted) frame->renderer().setPixelSurface(nullptr);
    frame->draw(t.engine);
    return frame;
  }
  std::unique_ptr<SoftwareFrame> emptyPicture(int width, int height) {
    effect.Clear();
    return picture(width, height, true);
  }
};

// ---- one large particle of each shape: the same picture, edges aside ----------------------

struct ShapeCase {
  const char* name;
  ParticleShape shape;
  float speed;  // streaks stretch along their flight
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
  *out << c.name;
}

class PaintedShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(PaintedShapes, AreSdlsTrianglesTurnedTintedAndFaded) {
  ParticlePreset preset;
  preset.name = "one";
  ParticleSettings& s = preset.settings;
  s.shape = GetParam().shape;
  s.colors = {Color{0.9f, 0.5f, 0.2f, 1}};
  s.size = 90;  // design pixels: 45 on the 960-wide picture
  s.endSize = 1;
  s.speed = GetParam().speed;
  s.stretch = 0.1f;
  s.burstCount = 5;
  s.burstInterval = 100;
  s.area = {300, 150};
  s.lifetime = 10;
  s.alpha = 0.8f;
  s.fadeOut = 0;
  s.spin = 90;  // each turned its own way
  s.duration = 100;
  EffectStage stage(preset);
  stage.t.frames(3);
  ASSERT_EQ(stage.effect.particles().size(), 5u);

  const auto painted = stage.picture(960, 540, true);
  const auto drawn = stage.picture(960, 540, false);
  const auto empty = stage.emptyPicture(960, 540);
  // Five shapes of about 45 pixels across show; SDL's triangles land up to a pixel off at their
  // edges (they are a pixel larger and half a pixel up and left) and in thin outlines, where
  // each takes other texels, nowhere else.
  expectAlike(painted->surface(), drawn->surface(), empty->surface(), {5 * 600, 0.06, 0.12, 1.5});
}

INSTANTIATE_TEST_SUITE_P(Render, PaintedShapes,
                         testing::Values(ShapeCase{"Disc", ParticleShape::Disc, 0},
                                         ShapeCase{"Star", ParticleShape::Star, 0},
                                         ShapeCase{"Bubble", ParticleShape::Bubble, 0},
                                         ShapeCase{"Puff", ParticleShape::Puff, 0},
                                         ShapeCase{"Streak", ParticleShape::Streak, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- every shipped effect in mid-play ------------------------------------------------------

struct PresetCase {
  const char* preset;
  double seconds;  // of play before the picture
};

void PrintTo(const PresetCase& c, std::ostream* out) {
  *out << c.preset;
}

class PaintedEffects : public testing::TestWithParam<PresetCase> {};

// Small particles are where SDL's extra edge pixel weighs most (a third more colour on a
// ten-pixel star, more on a two-pixel spark); the colour still lands in the same place.
TEST_P(PaintedEffects, PutTheirColourWhereSdlDid) {
  EffectStage stage(shipped(GetParam().preset));
  stage.t.advance(GetParam().seconds);
  ASSERT_FALSE(stage.effect.particles().empty());

  const auto painted = stage.picture(960, 540, true);
  const auto drawn = stage.picture(960, 540, false);
  const auto empty = stage.emptyPicture(960, 540);
  const Ink a = inkOf(painted->surface(), empty->surface());
  const Ink b = inkOf(drawn->surface(), empty->surface());
  ASSERT_GT(b.amount, 0);
  EXPECT_GT(a.amount / b.amount, 0.6);
  EXPECT_LT(a.amount / b.amount, 1.1);
  EXPECT_NEAR(a.x, b.x, 3.0);
  EXPECT_NEAR(a.y, b.y, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Render, PaintedEffects,
                         testing::Values(PresetCase{"smoke", 3.0}, PresetCase{"fireworks", 0.9},
                                         PresetCase{"fizz", 1.0}, PresetCase{"sparks", 0.3},
                                         PresetCase{"stream", 0.6}, PresetCase{"tap", 0.2}),
                         [](const auto& info) { return std::string(info.param.preset); });

// ---- turned sprites --------------------------------------------------------------------------

struct SpriteCase {
  const char* name;
  float rotation, parentRotation;
  Vec3 scale;
  Color color;
};

void PrintTo(const SpriteCase& c, std::ostream* out) {
  *out << c.name;
}

class PaintedSprites : public testing::TestWithParam<SpriteCase> {};

// A picture of four coloured quarters in a dark frame, so that a turn or a mirror the wrong way
// shows, drawn turned on a software frame: painted from its texture's pixels, or by SDL.
TEST_P(PaintedSprites, AreSdlsTrianglesTurnedMirroredAndTinted) {
  const SpriteCase& c = GetParam();
  testing_support::TempDir content("fizzy-turned");
  content.write("art/quarters.svg",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 80\">"
                "<rect width=\"100\" height=\"80\" fill=\"#2B2D42\"/>"
                "<rect x=\"6\" y=\"6\" width=\"44\" height=\"34\" fill=\"#E63946\"/>"
                "<rect x=\"50\" y=\"6\" width=\"44\" height=\"34\" fill=\"#4CC9F0\"/>"
                "<rect x=\"6\" y=\"40\" width=\"44\" height=\"34\" fill=\"#FFD60A\"/>"
                "<circle cx=\"72\" cy=\"57\" r=\"15\" fill=\"#2A9D8F\"/></svg>");
  TestEngine t;
  t.engine.setContentDir(content.path());
  GameObject& parent = t.make("Holder");
  parent.transform().setLocalEulerAngles({0, 0, c.parentRotation});
  GameObject& object = t.make("Quarters", &parent);
  object.transform().setLocalPosition({0.4f, -0.3f, 0});
  object.transform().setLocalEulerAngles({0, 0, c.rotation});
  object.transform().setLocalScale(c.scale);
  auto& sprite = object.addComponent<SpriteRenderer>();
  sprite.sprite.file = "quarters.svg";
  sprite.size = {5, 4};
  sprite.color = c.color;
  t.frames(1);

  auto picture = [&](bool painted) {
    auto frame = std::make_unique<SoftwareFrame>(960, 540, &t.engine.log());
    if (!painted) frame->renderer().setPixelSurface(nullptr);
    frame->draw(t.engine);
    frame->draw(t.engine);  // the picture at its settled size
    return frame;
  };
  const auto painted = picture(true);
  const auto drawn = picture(false);
  object.setActive(false);
  const auto empty = picture(true);

  expectAlike(painted->surface(), drawn->surface(), empty->surface(), {20000, 0.01, 0.03, 1.0});
}

INSTANTIATE_TEST_SUITE_P(
    Render, PaintedSprites,
    testing::Values(SpriteCase{"Turned", 25, 0, {1, 1, 1}, Color::white()},
                    SpriteCase{"TurnedByItsParent", 10, -47, {1, 1, 1}, Color::white()},
                    SpriteCase{"MirroredAndTurned", 30, 0, {-1, 0.8f, 1}, Color::white()},
                    SpriteCase{"TintedAndFaded", -65, 0, {1, 1, 1}, Color{1, 0.6f, 0.6f, 0.7f}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the edges of the picture ---------------------------------------------------------------

// Smoke puffs across the top and bottom of a square window's picture, and fireworks spread
// past its sides: the bars above and below stay black, and the pixels at the surface's own
// edges are painted without reaching past them (the sanitizers would tell).
TEST(PaintedEdges, StayInsideThePictureAndOutOfTheBars) {
  ParticlePreset smoke = shipped("smoke");
  smoke.settings.size = 900;
  smoke.settings.area = {800, 600};
  smoke.settings.rate = 40;
  EffectStage stage(smoke);
  stage.t.advance(1.0);
  GameObject& other = stage.t.make("Fireworks");
  auto& fireworks = other.addComponent<ParticleSystem>();
  ParticlePreset wide = shipped("fireworks");
  wide.settings.area = {1400, 700};
  fireworks.preset = wide;
  stage.t.frames(1);
  fireworks.Play();
  stage.t.advance(0.5);

  const auto picture = stage.picture(400, 400, true);
  SDL_Surface* s = picture->surface();
  // The 16:9 picture is 400 x 225 with bars of 87 rows above and 88 below.
  int painted = 0;
  for (int x = 0; x < 400; ++x) {
    for (int y : {0, 86, 313, 399}) {
      const Rgb c = rgbAt(s, x, y);
      EXPECT_TRUE(c.r == 0 && c.g == 0 && c.b == 0) << "bar pixel " << x << ", " << y;
    }
    const Rgb top = rgbAt(s, x, 88), bottom = rgbAt(s, x, 311);
    painted += largestStep(top, {0xFD, 0xF6, 0xEC}) > 8;
    painted += largestStep(bottom, {0xFD, 0xF6, 0xEC}) > 8;
  }
  EXPECT_GT(painted, 100) << "the puffs reach the picture's top and bottom rows";
}

// A see-through colour over the view (a panel's dimmed backdrop) painted onto the pixels lands on
// exactly what SDL's blended fill gives, for every layout the painter writes and over a frame
// of every byte value, translucent pixels included. Only the clip is touched. XRGB8888's unused
// byte is left out of the comparison: SDL writes zero there, the painter blends it.
struct FillCase {
  Uint32 format;
  SDL_Color colour;
};

class PaintedFill : public testing::TestWithParam<FillCase> {};

TEST_P(PaintedFill, IsSdlsBlendedFillBitForBit) {
  constexpr int kSide = 256;
  const auto surface = [&] {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, GetParam().format);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)  // every byte value in every byte, in varied mixes
        pixels[y * s->pitch / 4 + x] = static_cast<Uint32>(x) | static_cast<Uint32>(y) << 8 |
                                       static_cast<Uint32>((x * 7 + y) & 0xFF) << 16 |
                                       static_cast<Uint32>((x + y * 3) & 0xFF) << 24;
    return s;
  };
  SDL_Surface* bySdl = surface();
  SDL_Surface* painted = surface();
  const SDL_Rect clip{3, 5, 240, 230};
  const SDL_Color c = GetParam().colour;

  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_RenderSetClipRect(renderer, &clip);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer, nullptr);
  SDL_RenderFlush(renderer);
  SDL_DestroyRenderer(renderer);
  const auto target = PixelTarget::of(painted, clip);
  ASSERT_TRUE(target);
  paintFill(*target, c);

  const Uint32 compared = GetParam().format == SDL_PIXELFORMAT_XRGB8888 ? 0x00FFFFFFu : ~0u;
  int wrong = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const Uint32 want = static_cast<Uint32*>(bySdl->pixels)[y * bySdl->pitch / 4 + x];
      const Uint32 got = static_cast<Uint32*>(painted->pixels)[y * painted->pitch / 4 + x];
      if ((want & compared) != (got & compared) && ++wrong <= 3)
        ADD_FAILURE() << "pixel " << x << ", " << y << ": SDL " << std::hex << want << ", painted "
                      << got;
    }
  EXPECT_EQ(wrong, 0);
  SDL_FreeSurface(bySdl);
  SDL_FreeSurface(painted);
}

INSTANTIATE_TEST_SUITE_P(Fill, PaintedFill,
                         testing::Values(FillCase{SDL_PIXELFORMAT_ARGB8888, {20, 24, 40, 150}},
                                         FillCase{SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 1}},
                                         FillCase{SDL_PIXELFORMAT_ARGB8888, {255, 128, 0, 254}},
                                         FillCase{SDL_PIXELFORMAT_ABGR8888, {20, 24, 40, 150}},
                                         FillCase{SDL_PIXELFORMAT_ABGR8888, {0, 200, 255, 77}},
                                         FillCase{SDL_PIXELFORMAT_XRGB8888, {20, 24, 40, 150}},
                                         FillCase{SDL_PIXELFORMAT_XRGB8888, {255, 0, 90, 200}}));

}  // namespace
}  // namespace fz
