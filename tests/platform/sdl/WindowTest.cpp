#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nodes/Canvas.h"
#include "platform/nodes/Image.h"
#include "platform/sdl/WindowBackend.h"
#include "platform/systems/Camera.h"
#include "support/TestScene.h"

namespace fz {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

Rgb pixelAt(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint8 r, g, b, a;
  SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b, &a);
  return {r, g, b};
}

// Reads a PNG back as ARGB8888 (nullptr if it cannot be read).
SDL_Surface* readPng(const fs::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return s;
}

fs::path freshFolder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// ---- a real window on a virtual X display ---------------------------------------------------

// The game itself, started under xvfb-run with the real video driver: it opens its window,
// runs a script that waits a second, closes the first start's privacy notice and saves the
// window's picture, and exits cleanly.
TEST(WindowSmoke, TheGameOpensARealWindowAndSavesWhatItShows) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path dir = freshFolder("fizzylab-window-smoke");
  std::ofstream(dir / "smoke.script") << "wait 1\nclick OK\nwait 1\nscreenshot window\n";
  // The tests run with the dummy video driver; the game must use the X display instead. What
  // D-Bus and the display libraries keep until the process ends is not the game's: the
  // suppression file names those libraries only, so a leak of the game's own fails this run.
  const std::string command =
      "xvfb-run -a -s '-screen 0 1920x1080x24' env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
      "LSAN_OPTIONS=suppressions='" FIZZY_TEST_DATA_DIR "/../leak-suppressions.txt' timeout 120 '" +
      std::string(FIZZYLAB_EXE) + "' --script '" + (dir / "smoke.script").string() +
      "' --screenshot-dir '" + dir.string() + "' --data-dir '" + (dir / "data").string() + "' > '" +
      (dir / "log.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream logFile(dir / "log.txt");
  const std::string log((std::istreambuf_iterator<char>(logFile)), {});
  ASSERT_EQ(status, 0) << log;

  SDL_Surface* shot = readPng(dir / "window.png");
  ASSERT_NE(shot, nullptr) << log;
  EXPECT_EQ(shot->w, WindowBackend::kStartWidth);
  EXPECT_EQ(shot->h, WindowBackend::kStartHeight);
  // Not blank: the menu's many colours, the title's yellow among them.
  std::set<Uint32> colours;
  int yellow = 0;
  for (int y = 0; y < shot->h; y += 4) {
    for (int x = 0; x < shot->w; x += 4) {
      const Rgb c = pixelAt(shot, x, y);
      colours.insert(static_cast<Uint32>(c.r << 16 | c.g << 8 | c.b));
      if (std::abs(c.r - 0xFF) < 30 && std::abs(c.g - 0xD6) < 30 && std::abs(c.b - 0x0A) < 40)
        ++yellow;
    }
  }
  SDL_FreeSurface(shot);
  EXPECT_GT(colours.size(), 100u);
  EXPECT_GT(yellow, 200);
  fs::remove_all(dir);
}

// ---- the window backend in this process (SDL's dummy video driver) ---------------------------

class WindowInput : public testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string error;
    ASSERT_TRUE(window.open(error)) << error;
  }

  // Queues events and lets the backend read them into a fresh frame's input.
  InputState& poll(const std::vector<SDL_Event>& events) {
    input.beginFrame();
    for (SDL_Event e : events) SDL_PushEvent(&e);
    window.pollInput(input);
    return input;
  }

  static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                               Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event key(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }

  TestEngine t;
  WindowBackend window{t.engine, false};
  InputState input;
};

TEST_F(WindowInput, OpensTheGamesResizableWindowAndTellsTheCameraItsSize) {
  EXPECT_STREQ(SDL_GetWindowTitle(window.window()), "Fizzy Lab");
  EXPECT_TRUE(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_RESIZABLE);
  const Camera& camera = t.engine.service<Camera>();
  EXPECT_EQ(camera.outputWidth(), 1280);
  EXPECT_EQ(camera.outputHeight(), 720);

  SDL_SetWindowSize(window.window(), 1000, 1000);
  poll({});
  EXPECT_EQ(camera.outputWidth(), 1000);
  EXPECT_EQ(camera.outputHeight(), 1000);
  EXPECT_NEAR(camera.viewport().y, (1000 - 562.5f) / 2, 0.5f);
}

TEST_F(WindowInput, MouseAndTouchAreOnePointer) {
  InputState& in = poll({mouseMotion(100, 50)});
  EXPECT_EQ(in.pointerScreen, (Vec2{100, 50}));
  EXPECT_FALSE(in.pointerDown);

  poll({mouseButton(SDL_MOUSEBUTTONDOWN, 640, 360)});
  EXPECT_TRUE(in.pointerDown);
  EXPECT_TRUE(in.pointerPressedThisFrame);
  EXPECT_EQ(in.pointerScreen, (Vec2{640, 360}));
  poll({mouseMotion(700, 400)});
  EXPECT_TRUE(in.pointerDown);
  EXPECT_FALSE(in.pointerPressedThisFrame);
  EXPECT_EQ(in.pointerScreen, (Vec2{700, 400}));
  poll({mouseButton(SDL_MOUSEBUTTONUP, 710, 410)});
  EXPECT_FALSE(in.pointerDown);
  EXPECT_TRUE(in.pointerReleasedThisFrame);

  // Other buttons, and the mouse events SDL makes up from touches, are not the pointer.
  poll({mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
        mouseButton(SDL_MOUSEBUTTONDOWN, 6, 6, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        mouseMotion(7, 7, SDL_TOUCH_MOUSEID)});
  EXPECT_FALSE(in.pointerDown);
  EXPECT_FALSE(in.pointerPressedThisFrame);
  EXPECT_EQ(in.pointerScreen, (Vec2{710, 410}));

  // A finger, in window fractions; a second finger is ignored until the first lifts.
  poll({finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f)});
  EXPECT_TRUE(in.pointerDown);
  EXPECT_TRUE(in.pointerPressedThisFrame);
  EXPECT_EQ(in.pointerScreen, (Vec2{320, 360}));
  poll({finger(SDL_FINGERMOTION, 2, 0.1f, 0.1f), finger(SDL_FINGERUP, 2, 0.1f, 0.1f)});
  EXPECT_TRUE(in.pointerDown);
  EXPECT_EQ(in.pointerScreen, (Vec2{320, 360}));
  poll({finger(SDL_FINGERMOTION, 1, 0.5f, 0.25f)});
  EXPECT_EQ(in.pointerScreen, (Vec2{640, 180}));
  poll({finger(SDL_FINGERUP, 1, 0.5f, 0.25f)});
  EXPECT_FALSE(in.pointerDown);
  EXPECT_TRUE(in.pointerReleasedThisFrame);
}

TEST_F(WindowInput, EscapeAndThePhonesBackButtonAreTheBackKeyAndClosingQuits) {
  EXPECT_TRUE(poll({key(SDL_SCANCODE_ESCAPE)}).backPressedThisFrame);
  EXPECT_TRUE(poll({key(SDL_SCANCODE_AC_BACK)}).backPressedThisFrame);
  EXPECT_FALSE(poll({key(SDL_SCANCODE_ESCAPE, true)}).backPressedThisFrame);  // held, repeating
  EXPECT_FALSE(poll({key(SDL_SCANCODE_A)}).backPressedThisFrame);
  EXPECT_FALSE(input.quitRequested);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(poll({quit}).quitRequested);
}

TEST_F(WindowInput, F11TogglesFullScreen) {
  EXPECT_FALSE(window.fullscreen());
  poll({key(SDL_SCANCODE_F11)});
  EXPECT_TRUE(window.fullscreen());
  EXPECT_TRUE(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  poll({key(SDL_SCANCODE_F11)});
  EXPECT_FALSE(window.fullscreen());
}

TEST_F(WindowInput, TheScreenStaysAwakeOnlyWhileTheGameAsksForNeverSleeping) {
  t.engine.device().sleepTimeout = Device::kSleepNever;
  poll({});
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  t.engine.device().sleepTimeout = 0;
  poll({});
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(WindowInput, AStallDoesNotJumpTheGameAhead) {
  window.nextFrameSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(window.nextFrameSeconds(), WindowBackend::kLongestFrame);
}

// A hidden window holds the game: reading the input waits, without running frames, until the
// window shows again (here a timer shows it, as the desktop would from outside the game's loop),
// and the frame after that is one frame long, however long the wait was. Closing it while it is
// hidden still quits.
TEST_F(WindowInput, AHiddenWindowHoldsTheGameUntilItShowsAgain) {
  window.nextFrameSeconds();
  SDL_HideWindow(window.window());
  const auto show = [](Uint32, void* w) -> Uint32 {
    SDL_ShowWindow(static_cast<SDL_Window*>(w));
    return 0;
  };
  const SDL_TimerID timer = SDL_AddTimer(300, show, window.window());
  ASSERT_NE(timer, 0) << SDL_GetError();
  const auto start = std::chrono::steady_clock::now();
  poll({});
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
  EXPECT_FALSE(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_HIDDEN);
  EXPECT_FLOAT_EQ(window.nextFrameSeconds(), 1.0f / 60.0f);
  EXPECT_TRUE(input.returnedThisFrame);  // an experiment comes back paused
  EXPECT_FALSE(poll({}).returnedThisFrame);

  SDL_HideWindow(window.window());
  std::thread closer([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  EXPECT_TRUE(poll({}).quitRequested);
  EXPECT_FALSE(input.returnedThisFrame);
  closer.join();
}

// A window that another one took the focus from is out of the child's mind as well: the game
// waits, and comes back, as for a hidden window, once the focus returns.
TEST_F(WindowInput, AWindowThatLostTheFocusHoldsTheGameUntilItHasItAgain) {
  const auto focus = [this](Uint8 change) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = change;
    e.window.windowID = SDL_GetWindowID(window.window());
    return e;
  };
  std::thread giveBack([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SDL_Event gained = focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&gained);
  });
  EXPECT_TRUE(poll({focus(SDL_WINDOWEVENT_FOCUS_LOST)}).returnedThisFrame);
  giveBack.join();
  EXPECT_FALSE(poll({}).returnedThisFrame);
}

// The window's picture is read back from what the window draws, at the window's size.
TEST_F(WindowInput, SavesThePictureTheWindowShows) {
  GameObject& canvas = t.make("Canvas");
  canvas.transform().setLocalScale({0.01f, 0.01f, 1});
  canvas.addComponent<Canvas>();
  GameObject& panel = t.make("Panel", &canvas);
  panel.transform().setLocalPosition({-480, 0, 0});  // the left half of the picture
  auto& image = panel.addComponent<Image>();
  image.color = *parseHexColor("#E63946");
  image.size = {960, 1080};
  t.frames(1);
  window.present(t.engine);

  const fs::path dir = freshFolder("fizzylab-window-picture");
  std::string error;
  ASSERT_TRUE(window.savePicture(t.engine, dir / "shot.png", error)) << error;
  SDL_Surface* shot = readPng(dir / "shot.png");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 1280);
  EXPECT_EQ(shot->h, 720);
  EXPECT_EQ(pixelAt(shot, 100, 360), (Rgb{0xE6, 0x39, 0x46}));
  EXPECT_NE(pixelAt(shot, 1180, 360), (Rgb{0xE6, 0x39, 0x46}));
  SDL_FreeSurface(shot);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace fz
