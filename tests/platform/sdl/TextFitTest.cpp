// Every text fits its box as the game draws it, in every language the game speaks: the check
// itself (a line too wide, too many lines, a letter the font lacks), and every text the engine
// builds in code (the grown-up gate, the rating prompt, the test ads) in each state it shows.
// The texts of scenes and prefabs are held to the same check by --check-content.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/adsdk/AdRig.h"
#include "platform/adsdk/BannerView.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/adsdk/RewardedAd.h"
#include "platform/core/LanguageList.h"
#include "platform/nodes/Text.h"
#include "platform/rating/GrownUpGate.h"
#include "platform/rating/GrownUpGatePanel.h"
#include "platform/rating/RatingPanel.h"
#include "platform/sdl/render/TextFit.h"

namespace fz {
namespace {

std::unique_ptr<Text> textIn(Vec2 box, float fontSize) {
  auto text = std::make_unique<Text>();
  text->size = box;
  text->fontSize = fontSize;
  return text;
}

TEST(TextFit, CatchesALineTooWideTooManyLinesAndAMissingLetter) {
  TextFit fit;
  const auto labelBox = textIn({300, 66}, 46);
  const Text& label = *labelBox;
  EXPECT_EQ(fit.problem(label, "Musik"), "");
  EXPECT_EQ(fit.problem(*textIn({1300, 66}, 46), "Zażółć gęślą jaźń"), "")
      << "the Polish letters are drawn";
  // One word wider than the box is cut in two: two lines in a box of one.
  EXPECT_NE(fit.problem(label, "Datenschutzerklärung"), "");
  EXPECT_NE(fit.problem(*textIn({1320, 104}, 38), "One\nTwo\nThree lines"), "");
  const std::string missing = fit.problem(label, "水 Wasser");
  EXPECT_NE(missing.find("has no glyph for \"水\""), std::string::npos) << missing;
  // The outline may stand over the box's edge, as the renderer draws it.
  auto title = textIn({350, 110}, 84);
  EXPECT_EQ(fit.problem(*title, "Paused"), "");
  title->outlineWidth = 9;
  EXPECT_EQ(fit.problem(*title, "Paused"), "");
}

// What the engine shows in code, in one language, checked state by state.
class EngineTexts {
 public:
  explicit EngineTexts(const std::string& code) : code_(code) {
    EXPECT_TRUE(rig.engine().strings().use(code)) << code;
  }

  // Every text shown in the persistent scene, where the engine's pictures live.
  void check(const std::string& state) {
    rig.engine().persistentScene().forEachObject(
        [&](GameObject& object) {
          for (const Text* text : object.getComponents<Text>())
            if (std::string why = fit_.problem(*text, text->text); !why.empty())
              ADD_FAILURE() << code_ << ", " << state << ": " << object.path() << " (\""
                            << text->text << "\") " << why;
        },
        /*includeInactive=*/false);
  }

  void check(const Text& box, const std::string& shown) {
    if (std::string why = fit_.problem(box, shown); !why.empty())
      ADD_FAILURE() << code_ << ": " << box.gameObject().path() << " (\"" << shown << "\") " << why;
  }

  template <class Ad>
  std::shared_ptr<Ad> load(const char* unit) {
    std::shared_ptr<Ad> loaded;
    Ad::load(rig.ads, unit, AdRequest{},
             [&loaded](std::shared_ptr<Ad> ad, std::optional<AdError>) { loaded = ad; });
    EXPECT_TRUE(rig.runUntil([&] { return loaded != nullptr; }));
    return loaded;
  }

  AdRig rig;

 private:
  std::string code_;
  TextFit fit_;
};

class EveryLanguage : public testing::TestWithParam<std::string> {};

TEST_P(EveryLanguage, TheGateFitsAsItAsksWaitsAndGivesTheAddress) {
  EngineTexts texts(GetParam());
  GrownUpGate& gate = texts.rig.engine().service<GrownUpGate>();
  gate.repeatFrom(1);
  gate.ask([] {});
  texts.rig.t.frames(1);
  auto* panel = texts.rig.engine().findObjectOfType<GrownUpGatePanel>();
  ASSERT_NE(panel, nullptr);
  // The longest sum the gate asks.
  panel->showQuestion(GrownUpQuestion{49, 48}.shownText(texts.rig.engine().strings()), "97");
  texts.check("the question");
  panel->showWaiting();
  texts.check("the wait");
  panel->showUnopened(FIZZY_STORE_WEB_URL);
  texts.check("the address");
}

TEST_P(EveryLanguage, TheRatingPromptFits) {
  EngineTexts texts(GetParam());
  Engine& engine = texts.rig.engine();
  RatingPanel::create(engine, engine.strings().format("rating.question", {{"game", "Fizzy Lab"}}));
  texts.rig.t.frames(1);
  texts.check("the rating prompt");
}

TEST_P(EveryLanguage, TheTestAdsFit) {
  EngineTexts texts(GetParam());
  for (AdSize size : {AdSize::Banner, AdSize::SmartBanner, AdSize::MediumRectangle}) {
    auto banner = BannerView::create(texts.rig.ads, "ca-app-pub-3940256099942544/6300978111", size,
                                     AdPosition::Top);
    banner->loadAd(AdRequest{});
    texts.rig.t.advance(texts.rig.ads.timings().loadSeconds + 0.1);
    texts.check("a banner");
    banner->destroy();
    texts.rig.t.frames(1);
  }
  auto interstitial = texts.load<InterstitialAd>("ca-app-pub-3940256099942544/1033173712");
  ASSERT_TRUE(interstitial);
  interstitial->show();
  texts.rig.t.frames(1);
  texts.check("an interstitial");
  texts.rig.t.advance(texts.rig.ads.timings().headlessShowSeconds + 0.1);
  auto rewarded = texts.load<RewardedAd>("ca-app-pub-3940256099942544/5224354917");
  ASSERT_TRUE(rewarded);
  rewarded->show([](const AdReward&) {});
  texts.rig.t.frames(1);
  texts.check("a rewarded ad counting down");
  // Its reward stays up until a child closes it, which a headless run does not wait for: the
  // message's own box holds that text too.
  GameObject* message = texts.rig.engine().persistentScene().find("Ad message", false);
  ASSERT_NE(message, nullptr);
  texts.check(*message->getComponent<Text>(),
              texts.rig.engine().strings().text("ad.reward-earned"));
}

std::vector<std::string> shippedLanguages() {
  std::vector<std::string> problems, codes;
  const auto list =
      LanguageList::read(std::filesystem::path(FIZZY_BUILD_CONTENT_DIR) / "strings", problems);
  for (const auto& language : list.languages) codes.push_back(language.code);
  return codes;
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLanguage, testing::ValuesIn(shippedLanguages()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace fz
