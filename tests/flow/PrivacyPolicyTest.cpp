#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ads/MobAdsNetwork.h"
#include "flow/MainMenuDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StringTable.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/Text.h"
#include "platform/sdl/render/PictureCache.h"
#include "platform/sdl/render/TextCache.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameHarness.h"

namespace fizzy {
namespace {

using testing_support::GameHarness;

constexpr const char* kClick = "sound play \"Clicked\"";
constexpr const char* kConsentStored = "pref set ConsentSet 0";
constexpr const char* kSdkAsked = "ad sdk initialise";

bool noticeOpen(const GameHarness& game) {
  const fz::GameObject* notice = game.find("Privacy panel");
  return notice && notice->activeInHierarchy();
}
MobAdsNetwork& ads() {
  return *MobAdsNetwork::instance.get();
}

// Nothing of the ads runs before a grown-up has closed the notice: no start of the SDK, no
// request, no banner, however long the notice stays open. Its close starts them, once.
TEST(PrivacyPolicy, FirstStartOnANewDeviceKeepsTheNoticeOpenAndTheAdsAwayUntilItIsClosed) {
  GameHarness game(0);
  game.advance(3.0);
  EXPECT_TRUE(noticeOpen(game));
  EXPECT_EQ(game.engine.prefs().getInt("StartPolicy"), 100);
  EXPECT_FALSE(game.engine.prefs().hasKey("ConsentSet"));
  EXPECT_FALSE(game.traced(kClick));
  EXPECT_EQ(game.eventsStartingWith("ad "), std::vector<std::string>{});
  EXPECT_FALSE(ads().initialized);

  game.clearTrace();
  ASSERT_TRUE(game.click("OK")) << game.error();
  EXPECT_FALSE(noticeOpen(game));
  EXPECT_EQ(game.engine.prefs().getInt("ConsentSet", -1), 0);
  EXPECT_EQ(game.eventsStartingWith("sound play"), std::vector<std::string>{kClick});
  game.advance(1.5);  // the SDK starts and the banner loads and shows
  EXPECT_EQ(game.timesTraced(kSdkAsked), 1);
  EXPECT_TRUE(ads().bannerShowing());
}

// The first close of a run asks for the SDK only while it has not finished starting.
TEST(PrivacyPolicy, AFirstCloseBeforeTheAdsAreReadyStartsThem) {
  GameHarness game(0);
  game.frames(1);
  ASSERT_FALSE(ads().initialized);
  game.clearTrace();
  ASSERT_TRUE(game.click("OK")) << game.error();
  EXPECT_EQ(game.timesTraced(kSdkAsked), 1);
  EXPECT_TRUE(game.traced(kConsentStored));
}

// A new run on the same device: the notice closes itself in the scene's first frame, with all a
// close does, including the banner, which the ad manager was told to keep hidden.
TEST(PrivacyPolicy, LaterStartsCloseTheNoticeInTheFirstFrame) {
  MainMenuDevice device;
  ASSERT_TRUE(device.start().click("OK")) << "the first start's notice";

  GameHarness& game = device.start();
  ads().HideBanner();
  game.frames(1);
  EXPECT_FALSE(noticeOpen(game));
  EXPECT_TRUE(game.traced(kConsentStored));
  EXPECT_TRUE(game.traced(kClick));
  EXPECT_EQ(game.engine.prefs().getInt("StartPolicy"), 100);
  game.advance(1.5);  // the SDK starts and the banner loads
  EXPECT_TRUE(ads().bannerShowing());
  // The notice, the menu and the ad manager all ask for the SDK: it starts once, and every ad
  // is asked for once.
  EXPECT_EQ(game.timesTraced(kSdkAsked), 1);
  EXPECT_EQ(game.eventsStartingWith("ad interstitial load ").size(), 3u);
  EXPECT_EQ(game.eventsStartingWith("ad rewarded load ").size(), 1u);
}

// Reopened by the menu's privacy button in the same run, while the SDK is still starting: the
// second close stores nothing and asks for nothing, but shows the banner and clicks again.
TEST(PrivacyPolicy, ASecondCloseInOneRunOnlyShowsTheBannerAndClicks) {
  GameHarness game(0);
  game.frames(1);
  ASSERT_TRUE(game.click("OK")) << game.error();
  ASSERT_TRUE(game.run("click Settings\nwait 0.25\nclick Privacy\n")) << game.error();
  ASSERT_TRUE(noticeOpen(game));
  ASSERT_FALSE(ads().initialized);
  ads().HideBanner();
  game.clearTrace();

  ASSERT_TRUE(game.click("OK")) << game.error();
  EXPECT_FALSE(noticeOpen(game));
  EXPECT_TRUE(game.eventsStartingWith("pref set").empty());
  EXPECT_FALSE(game.traced(kSdkAsked));
  EXPECT_TRUE(game.traced(kClick));
  EXPECT_EQ(ads().statusOfBanner, BannerStatus::Show);
  game.advance(1.5);
  EXPECT_TRUE(ads().bannerShowing());
}

// A privacy button asks for the notice on purpose: on a device that has seen it, the pause
// panel's button still shows it, and it stays until its button closes it.
TEST(PrivacyPolicy, ThePausePanelShowsTheNoticeOnADeviceThatHasSeenIt) {
  MainMenuDevice device;
  ASSERT_TRUE(device.start().click("OK"));

  GameHarness& game = device.start(3);
  game.advance(0.5);
  ads().HideBanner();  // as the loading scene leaves it before an experiment
  ASSERT_TRUE(game.click("Pause button")) << game.error();
  ASSERT_TRUE(game.click("Privacy")) << game.error();
  game.advance(1.0);
  EXPECT_TRUE(noticeOpen(game));
  ASSERT_TRUE(game.click("OK")) << game.error();
  EXPECT_FALSE(noticeOpen(game));
  EXPECT_TRUE(game.find("Setting panel")->activeInHierarchy());
  // No banner over the experiment's bench: the close leaves it as the loading scene did.
  game.advance(1.5);
  EXPECT_EQ(ads().statusOfBanner, BannerStatus::Hide);
  EXPECT_FALSE(ads().bannerShowing());
}

// Every text of the notice, drawn in the game's font at the design size and wrapped at its box's
// width, stays within its box's height: nothing runs into the next line of the notice, off the
// card or under the banner.
TEST(PrivacyPolicy, EveryTextOfTheNoticeFitsItsBox) {
  GameHarness game(0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    fz::TextCache texts(renderer, nullptr);
    const auto lines = game.find("Privacy panel")->getComponentsInChildren<fz::Text>(true);
    ASSERT_GE(lines.size(), 5u);
    for (const fz::Text* line : lines) {
      fz::TextLook look;
      look.text = line->text;
      look.fontPixels = fz::PictureCache::quantize(line->fontSize);
      const float render = static_cast<float>(look.fontPixels) / line->fontSize;
      look.wrapPixels = static_cast<int>(line->size.x * render);
      look.outlinePixels = static_cast<int>(line->outlineWidth * render);
      const fz::TextPicture* picture = texts.picture(look);
      ASSERT_NE(picture, nullptr) << "no font for \"" << line->text << "\"";
      EXPECT_LE(picture->height / render, line->size.y) << line->text;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// The notice's pictures and texts each keep their own place on the card: none runs into another
// or over the card's edge, so every line can be read beside its picture.
TEST(PrivacyPolicy, ThePicturesAndLinesOfTheNoticeStayOnTheCardAndApart) {
  GameHarness game(0);
  struct Box {
    std::string name;
    float left, right, bottom, top;
  };
  auto boxOf = [](const fz::GameObject& piece, fz::Vec2 size) {
    const fz::Vec3 at = piece.transform().localPosition();
    return Box{piece.name + " at " + std::to_string(static_cast<int>(at.y)), at.x - size.x / 2,
               at.x + size.x / 2, at.y - size.y / 2, at.y + size.y / 2};
  };
  const fz::GameObject* body = game.find("Privacy panel/Body");
  ASSERT_NE(body, nullptr);
  std::vector<Box> pieces;
  std::optional<Box> card;
  for (const fz::Transform* child : body->transform().children()) {
    const fz::GameObject& piece = child->gameObject();
    const auto* text = piece.getComponent<fz::Text>();
    const auto* image = piece.getComponent<fz::Image>();
    if (piece.name == "Card" && image)
      card = boxOf(piece, image->size);
    else if (text || image)
      pieces.push_back(boxOf(piece, text ? text->size : image->size));
  }
  ASSERT_TRUE(card);
  ASSERT_GE(pieces.size(), 10u);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Box& a = pieces[i];
    EXPECT_TRUE(a.left >= card->left && a.right <= card->right && a.bottom >= card->bottom &&
                a.top <= card->top)
        << a.name << " leaves the card";
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      const Box& b = pieces[j];
      const bool apart =
          a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
}

nlohmann::json contentFile(const std::string& path) {
  return nlohmann::json::parse(
      testing_support::readFile(std::filesystem::path(FIZZY_SOURCE_CONTENT_DIR) / path));
}

// Calls `visit` on every object of a scene or prefab file, nested ones too.
void eachNode(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& visit) {
  if (node.is_object()) visit(node);
  if (node.is_object() || node.is_array())
    for (const auto& item : node) eachNode(item, visit);
}

// The key of the Text component on the object of this id.
std::string keyOf(const std::string& file, const std::string& id) {
  std::string found;
  eachNode(contentFile(file), [&](const nlohmann::json& node) {
    if (node.value("id", "") != id || !node.contains("components")) return;
    for (const auto& component : node["components"])
      if (component.value("type", "") == "Text") found = component.value("textKey", "");
  });
  return found;
}

// The notice speaks to a parent, in every language: no text on the screen names a command-line
// option, and the notice's way to forget everything names the buttons that really lead there.
TEST(PrivacyPolicy, TheNoticeTellsAParentTheWayToForgetAndNoTextNamesAnOption) {
  std::vector<std::string> keys;
  for (const char* folder : {"scenes", "prefabs"})
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(FIZZY_SOURCE_CONTENT_DIR) / folder)) {
      const std::string file = std::string(folder) + "/" + entry.path().filename().string();
      eachNode(contentFile(file), [&](const nlohmann::json& node) {
        // A Text component's own key, or one that an override gives it.
        const nlohmann::json* key = nullptr;
        if (node.value("type", "") == "Text" && node.contains("textKey")) key = &node["textKey"];
        if (node.contains("Text") && node["Text"].is_object() && node["Text"].contains("textKey"))
          key = &node["Text"]["textKey"];
        if (key && key->is_string()) keys.push_back(file + ": " + key->get<std::string>());
      });
    }
  EXPECT_GT(keys.size(), 20u);

  fz::Trace trace;
  fz::Log log(trace);
  fz::StringTable strings(log);
  strings.setFolder(std::filesystem::path(FIZZY_SOURCE_CONTENT_DIR) / "strings");
  const std::string grownUps = keyOf("scenes/0-menu.json", "grown-ups-label");
  const std::string forgetAll = keyOf("prefabs/parents-corner.json", "forget-label");
  for (const auto& language : strings.languages().languages) {
    ASSERT_TRUE(strings.use(language.code));
    for (const std::string& place : keys) {
      const std::string text = strings.text(place.substr(place.rfind(' ') + 1));
      EXPECT_EQ(text.find("--"), std::string::npos)
          << language.code << ", " << place << ": " << text;
    }
    const std::string forget = strings.text("privacy.forget");
    for (const std::string& button : {strings.text(grownUps), strings.text(forgetAll)}) {
      ASSERT_FALSE(button.empty());
      EXPECT_NE(forget.find(button), std::string::npos) << language.code << ": " << forget;
    }
  }
}

}  // namespace
}  // namespace fizzy
