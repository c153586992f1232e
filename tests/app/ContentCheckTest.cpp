// The content check knows what strands a child: each case breaks one file of the build's content
// the way a content author might, and the check must name the file and the object.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/ContentCheck.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// An empty report gives an empty string. Each problem ends its own row, so a searched part without
// a newline can only match inside one reported line.
std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

// The build's content with one file of its own; every other file is a link to the build's.
class ContentWithOneFile {
 public:
  // `dir` is a member with an initializer, so the folder exists before this body runs. The links
  // come first and leave `file` out; the changed text then goes into a real folder as a new file.
  ContentWithOneFile(const fs::path& file, const std::string& text) {
    linkAllBut(FIZZY_BUILD_CONTENT_DIR, dir.path(), file);
    // Had `file` been linked too, this would write through the link into the build's own content.
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // check() reads it.
    std::ofstream(fs::path(dir.path()) / file) << text;
  }
  // Each call gets an engine of its own, so nothing loaded for one case can reach the next.
  std::vector<std::string> check() const {
    fz::Engine engine;
    return fizzy::checkContent(engine, fz::SceneLoader(dir.path()));
  }
  testing_support::TempDir dir{"fizzy-content"};

 private:
  // Links each entry of `from` into `to`, but makes the folders on the way to `except`.
  static void linkAllBut(const fs::path& from, const fs::path& to, const fs::path& except) {
    // The part of the path that matters at this depth: for scenes/8-volcano.json it is "scenes" in
    // the content folder and "8-volcano.json" one level down.
    const fs::path first = *except.begin();
    for (const auto& entry : fs::directory_iterator(from)) {
      const fs::path name = entry.path().filename();
      // Whatever is not on the way to `except` is linked whole, folders included: when a scene is
      // changed, strings/ is a single link.
      if (name != first) {
        // The link stores this path as it stands, and a relative one would be resolved from the
        // link's own folder, so `from` has to be absolute.
        fs::create_symlink(entry.path(), to / name);
      } else if (entry.is_directory()) {
        // This has to be a real folder: a file written below a linked one would land in the
        // build's content. When the name that matches is a file, neither branch runs, and that is
        // how `except` is left out.
        fs::create_directory(to / name);
        // With `first` "scenes", the path scenes/8-volcano.json becomes 8-volcano.json for the
        // next level.
        linkAllBut(entry.path(), to / name, except.lexically_relative(first));
      }
    }
  }
};

// Reads from the build's folder and not from a case's copy, so each case starts from the unchanged
// text.
std::string shipped(const std::string& file) {
  return testing_support::readFile(fs::path(FIZZY_BUILD_CONTENT_DIR) / file);
}

// The first object of that name, depth first.
Json* find(Json& objects, const std::string& name) {
  for (Json& object : objects) {
    // value() gives "" for an object without a name, such as a prefab entry that sets none, where
    // at() would throw.
    if (object.value("name", "") == name) return &object;
    // Asked first because [] on a Json that is not const would add a null "children" to each leaf
    // and so change the scene being tested.
    if (object.contains("children"))
      if (Json* found = find(object["children"], name)) return found;
  }
  return nullptr;
}
// Takes a plain name, not a path, and gives the first match. The reference points into `scene`, so
// it must not be used after the array that holds it gains or loses an element.
Json& named(Json& scene, const std::string& name) {
  Json* object = find(scene["objects"], name);
  // A shipped object that was renamed stops the case here with its name, instead of leaving the
  // scene unbroken and the failure hard to read.
  if (!object) throw std::runtime_error("the shipped scene has no " + name);
  return *object;
}
// Removes each component of that type. An object that has none stays as it is without an error, so
// only the expected lines of the case show that the edit took hold.
void dropComponent(Json& object, const std::string& type) {
  Json& components = object["components"];
  // The loop head has no step because erase() already returns the next element; stepping as well
  // would skip the one after each removal.
  for (auto it = components.begin(); it != components.end();)
    it = (*it)["type"] == type ? components.erase(it) : it + 1;
}

// The text with its first `from` made `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  // Without this, a reworded shipped file would pass through unchanged and the case would seem to
  // blame the check.
  if (at == std::string::npos) throw std::runtime_error("the shipped file has no " + from);
  return text.replace(at, from.size(), to);
}

// One way to break one file. A null pointer leaves that kind of edit out, and the test applies
// those that are set in the order change, appended, from. The last two fields have defaults, so
// rows for scenes and scripts can end at `lines`.
struct StrandingCase {
  const char* name;
  const char* file;                // of the content folder, shipped, then changed
  void (*change)(Json& scene);     // for a scene file
  const char* appended;            // for a script
  // Other lines may be reported as well, and the order is not compared.
  std::vector<std::string> lines;  // a part of each line that must be reported
  // Set together with `to`: a `from` with a null `to` would build a std::string from a null
  // pointer. An empty `to` deletes the text.
  const char* from = nullptr;      // for any other file: its first `from` made `to`
  const char* to = nullptr;
};

// GoogleTest finds this by its name and argument type; without it a failing case would print the
// struct as raw bytes.
void PrintTo(const StrandingCase& c, std::ostream* os) {
  *os << c.name;
}

// Only ties the case type to TEST_P. The plain TEST of the same name does not clash with it, since
// the parameterised tests are registered as EveryWay/StrandingContent.
class StrandingContent : public testing::TestWithParam<StrandingCase> {};

// The baseline for the other cases: since the unchanged content reports nothing, a line reported
// there comes from the edit.
TEST(StrandingContent, NoneInTheShippedContent) {
  fz::Engine engine;
  const auto problems =
      fizzy::checkContent(engine, fz::SceneLoader(fs::path(FIZZY_BUILD_CONTENT_DIR)));
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_P(StrandingContent, IsReportedNamingTheFileAndTheObject) {
  const StrandingCase& c = GetParam();
  std::string text = shipped(c.file);
  if (c.change) {
    // Only scene files go through the parser. Scripts, string tables and languages.json are edited
    // as text, so even a table that must not read can be written.
    Json scene = Json::parse(text);
    c.change(scene);
    text = scene.dump(1);
  }
  // Nothing is put between the two texts, so the shipped file has to end its last line for the
  // addition to start a line of its own.
  if (c.appended) text += c.appended;
  if (c.from) text = replaced(text, c.from, c.to);
  // The temporary folder object lasts until this statement ends, which is long enough because
  // check() returns its lines by value.
  const auto problems = ContentWithOneFile(c.file, text).check();
  const std::string all = joined(problems);
  // Each part is looked for in the whole report. A message with a piece that should not be fixed
  // here, such as a parent's path or a line number, is therefore given as two parts around it.
  for (const auto& line : c.lines) EXPECT_NE(all.find(line), std::string::npos) << all;
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// `change`.
const StrandingCase strandingCases[] = {
    // An experiment the child cannot pause, or cannot leave.
    {"NoPausePanel",
     "scenes/8-volcano.json",
     [](Json& scene) {
       // Only the top level is searched, which is where this scene has its pause panel.
       Json& objects = scene["objects"];
       for (auto it = objects.begin(); it != objects.end();)
         it = it->value("prefab", "") == "pause-panel" ? objects.erase(it) : it + 1;
     },
     nullptr,
     {"scenes/8-volcano.json: no pause button"}},
    {"PauseButtonWithoutItsPanel",
     "scenes/8-volcano.json",
     [](Json& scene) {
       // The prefab stays, so its pause button is still found, but its panel is null. The braces
       // become nested objects because each pair starts with a string, and the assignment replaces
       // whatever overrides the entry had.
       for (Json& object : scene["objects"])
         if (object.value("prefab", "") == "pause-panel")
           object["overrides"] = {{"root", {{"SettingController", {{"settingPanel", nullptr}}}}}};
     },
     nullptr,
     {"scenes/8-volcano.json: Pause: no pause panel"}},
    {"NextNotBoundToNext",
     "scenes/6-rcboat.json",
     [](Json& scene) { named(scene, "next")["components"][1]["onClick"] = Json::array(); },
     nullptr,
     {"scenes/6-rcboat.json: Canvas/next: the \"next\" button does not call"}},
    {"EmptiedExperiment",
     "scenes/3-balloon.json",
     [](Json& scene) { scene["objects"] = Json::array(); },
     nullptr,
     {"scenes/3-balloon.json: no pause button", "scenes/3-balloon.json: no manager",
      "scenes/3-balloon.json: no \"next\" button"}},
    // Far out of the world (the loader's tests hold the range in every unit).
    {"PositionOfTenToTheThirty",
     "scenes/8-volcano.json",
     [](Json& scene) {
       // A finite number that even a float can hold, so it takes a range check to refuse it. The
       // braces make an array here, as the first value is not a string.
       named(scene, "Clay")["position"] = {1e30, 0, 0};
     },
     nullptr,
     {"scenes/8-volcano.json: Volcano/Clay: position: 1e+30 is beyond the world's sane range"}},
    // A row that waits for an object the child can never bring.
    {"RowItemMissing",
     "scenes/8-volcano.json",
     [](Json& scene) { named(scene, "Paper")["name"] = "Papr"; },
     nullptr,
     {"scenes/8-volcano.json: Volcano/Tray/Bottle: VolcanoCollision: row 3 (\"Paper\" onto "
      "\"Bottle\"): the scene has no object named \"Paper\""}},
    {"RowItemWithoutDrag",
     "scenes/8-volcano.json",
     [](Json& scene) { dropComponent(named(scene, "Vinegar"), "Drag"); },
     nullptr,
     {"row 5 (\"Vinegar\" onto \"Clay\"): the item Volcano/Vinegar has no Drag"}},
    {"RowTargetWithoutHandler",
     "scenes/7-walkingwater.json",
     [](Json& scene) { dropComponent(named(scene, "Front2"), "RunningCollision"); },
     nullptr,
     {"scenes/7-walkingwater.json: ", "row 2 (\"Jug\" onto \"Front2\"): the target ",
      "/Front2 has no RunningCollision"}},
    {"NoBeakerTakesThePour",
     "scenes/5-rainbow.json",
     [](Json& scene) {
       // A row for any "Beaker" is content with one that will do, so all three must lose their
       // handler before it is reported.
       for (const char* beaker : {"Beaker1", "Beaker2", "Beaker3"})
         dropComponent(named(scene, beaker), "RainbowCollision");
     },
     nullptr,
     {"row 1 (\"Jug\" onto any \"Beaker\"): no object whose name holds \"Beaker\" will do as the "
      "target"}},
    {"TyresWithoutShapes",
     "scenes/6-rcboat.json",
     [](Json& scene) {
       // The same on the item's side: one tyre that kept its shape would still satisfy the row.
       for (const char* tyre : {"Tyre 1", "Tyre 2", "Tyre 3", "Tyre 4"})
         dropComponent(named(scene, tyre), "BoxCollider2D");
     },
     nullptr,
     {"row 16 (any \"Tyre\" onto \"Bottle\"): no object whose name holds \"Tyre\" will do as the "
      "item"}},
    {"ItemMadeInPlayWithoutAShape",
     "scenes/3-balloon.json",
     [](Json& scene) { dropComponent(named(scene, "Baloon"), "BoxCollider2D"); },
     nullptr,
     {"row 4 (\"Baloon\" onto \"Bottle\"): the item ", "/Baloon has no trigger shape"}},
    // The matching game finds its pictures and shadows by tag.
    {"MatchingItemUntagged",
     "scenes/9-finale.json",
     [](Json& scene) { (*find(named(scene, "Shelf")["children"], "Lemon"))["tag"] = "Untagged"; },
     nullptr,
     {"scenes/9-finale.json: Matching game/Bottle slot: MiniGame1: \"Objects\"[0] (Matching "
      "game/Shelf/Lemon) is tagged \"Untagged\", not \"Objects\""}},
    {"MatchingSlotUntagged",
     "scenes/9-finale.json",
     [](Json& scene) { named(scene, "Jug slot").erase("tag"); },
     nullptr,
     {"scenes/9-finale.json: Matching game/Jug slot: MiniGame1: a matching slot is tagged "
      "\"Match\", this one \"Untagged\"",
      "the game is won at 5 matches, but only 4"}},
    // Scripts the autoplay could not play.
    {"ScriptThatDoesNotParse",
     "autoplay/8.txt",
     nullptr,
     "clik next\n",
     {"autoplay/8.txt:", ": \"clik next\": unknown command \"clik\""}},
    {"ScriptNamingAnObjectTheSceneLacks",
     "autoplay/7.txt",
     nullptr,
     "drag Dropp Front1\n",
     {": \"drag Dropp Front1\": scenes/7-walkingwater.json has no object \"Dropp\""}},
    {"ScriptNamingAPathOfAnotherScene",
     "autoplay/0.txt",
     nullptr,
     "expect-scene 2\nclick \"Canvas/Play Volcano\"\n",
     {"\"click \"Canvas/Play Volcano\"\": scenes/2-selection.json has no object \"Canvas/Play "
      "Volcano\""}},
    // Texts a parent could not read: missing in a language, or not fitting where they stand.
    {"KeyMissingFromALanguage",
     "strings/fr.po",
     nullptr,
     nullptr,
     {"strings/fr.po: the key \"rating.later\" of strings/en.po has no text in this language"},
     "msgctxt \"rating.later\"\nmsgid \"Later\"\nmsgstr \"Plus tard\"\n",
     ""},
    {"BlankLostInTranslation",
     "strings/de.po",
     nullptr,
     nullptr,
     {"strings/de.po: \"gate.question\" fills {a} {x}, strings/en.po fills {a} {b}"},
     "\u00a0{b}?",
     "\u00a0{x}?"},
    {"SceneNamesAKeyEnglishLacks",
     "scenes/0-menu.json",
     [](Json& scene) {
       // Goes by position: the first component of the first child must be the label's Text. If the
       // menu's layout changes, these indexes have to follow.
       named(scene, "Play")["children"][0]["components"][0]["textKey"] = "menu.pley";
     },
     nullptr,
     {"scenes/0-menu.json: Canvas/Play/Label: Text.textKey \"menu.pley\": no such key in "
      "strings/en.po"}},
    {"TranslationTooLongForItsBox",
     "strings/es.po",
     nullptr,
     nullptr,
     {"scenes/0-menu.json: Canvas/Play/Label: Text.textKey \"menu.play\" in strings/es.po "
      "(\"¡Empezar a jugar!\") is drawn "},
     "msgstr \"¡Ya!\"",
     "msgstr \"¡Empezar a jugar!\""},
    {"LabelsThatRunIntoEachOther",
     "strings/pl.po",
     nullptr,
     nullptr,
     {"Pause/Setting panel/Label: Text.textKey \"pause.experiments\" in strings/pl.po "
      "(\"Doświadczenia\") is drawn ",
      " design pixels from Pause/Setting panel/Label (\"Graj dalej, proszę\"), less than 16"},
     "msgstr \"Dalej\"",
     "msgstr \"Graj dalej, proszę\""},
    {"LetterTheFontLacks",
     "strings/pl.po",
     nullptr,
     nullptr,
     {"Canvas/Play/Label: Text.textKey \"menu.play\" in strings/pl.po (\"水\") the font"},
     "msgstr \"Graj\"",
     "msgstr \"水\""},
    {"TableThatDoesNotRead",
     "strings/it.po",
     nullptr,
     "msgctxt \"menu.play\"\nmsgid \"Play\"\nmsgstr \"Gioca\"\n",
     {"strings/it.po: line ", ": the key \"menu.play\" is given twice"}},
    {"TableOfNoListedLanguage",
     "strings/sv.po",
     nullptr,
     "msgctxt \"menu.play\"\nmsgid \"Play\"\nmsgstr \"Spela\"\n",
     {"strings/sv.po: not a language of strings/languages.json"}},
    {"ListedLanguageWithoutTable",
     "strings/languages.json",
     nullptr,
     nullptr,
     {"strings/nl.po: cannot read "},
     "\"number\": 7}",
     "\"number\": 7}, {\"code\": \"nl\", \"name\": \"Nederlands\", \"number\": 8}"},
};

// The case's name becomes the end of the test's name, so names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(EveryWay, StrandingContent, testing::ValuesIn(strandingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
