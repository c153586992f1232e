// Which language the game speaks: the command line for a run, else a parent's choice, else the
// system's, else English; and the corner's press that moves to the next one.
#include <gtest/gtest.h>

#include "flow/LanguageChoice.h"
#include "platform/core/Engine.h"
#include "platform/nodes/Text.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestScene.h"

namespace fizzy {
namespace {

struct StartCase {
  const char* commandLine;
  int stored;  // 0: nothing kept
  std::vector<std::string> preferred;
  const char* spoken;
};

TEST(LanguageChoice, TheCommandLineThenTheParentThenTheSystemThenEnglish) {
  const StartCase cases[] = {
      {"", 0, {}, "en"},          {"", 0, {"de_DE"}, "de"}, {"", 0, {"sv_SE", "pt_PT"}, "pt_BR"},
      {"", 3, {"de_DE"}, "fr"},    // the parent's choice over the system's
      {"it", 3, {"de_DE"}, "it"},  // the run's over both
      {"", 99, {"pl_PL"}, "pl"},   // a number no language has is no choice
      {"", 0, {"C.UTF-8"}, "en"},
  };
  for (const auto& c : cases) {
    fz::TestEngine t;
    if (c.stored) t.engine.prefs().setInt(LanguageChoice::kStoreKey, c.stored);
    LanguageChoice::atStart(t.engine, c.commandLine, c.preferred);
    EXPECT_EQ(t.engine.strings().language(), c.spoken)
        << "--language \"" << c.commandLine << "\", stored " << c.stored;
  }
}

TEST(LanguageChoice, ThePressShowsTheNextLanguageEverywhereAndKeepsIt) {
  fz::TestEngine t;
  auto& shown = t.make("Title").addComponent<fz::Text>();
  shown.textKey = "pause.title";
  auto& hidden = t.make("Hidden").addComponent<fz::Text>();
  hidden.textKey = "answer.yes";
  hidden.gameObject().setActive(false);
  shown.translate();
  EXPECT_EQ(shown.text, "Paused");

  LanguageChoice::next(t.engine);
  EXPECT_EQ(t.engine.strings().language(), "es");
  EXPECT_EQ(shown.text, "Pausa");
  EXPECT_EQ(hidden.text, "Sí") << "a text not shown yet reads in the new language too";
  EXPECT_EQ(t.engine.prefs().getInt(LanguageChoice::kStoreKey), 2);
  EXPECT_EQ(LanguageChoice::currentName(t.engine), "Español");

  for (int press = 0; press < 6; ++press) LanguageChoice::next(t.engine);
  EXPECT_EQ(t.engine.strings().language(), "en") << "after the last comes the first";
  EXPECT_EQ(shown.text, "Paused");
}

}  // namespace
}  // namespace fizzy
