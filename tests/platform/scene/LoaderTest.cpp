/*
 * Checks that scene and prefab JSON becomes linked objects, or else exact error texts and no scene
 * at all. Each test writes its content to a temporary folder and points a SceneLoader at it. The
 * table of broken scenes calls load directly, which hands back the scene and its errors. The later
 * tests make the loader an engine's scene source, load by index and look up objects by their path.
 * The number that begins a scene file's name is its index, so 0-lab.json is scene 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "support/RunProgram.h"

namespace fz {
namespace {

namespace fs = std::filesystem;

// Components that scene files in these tests name.
class LoaderTarget : public Component {
 public:
  int level = 0;
  int hits = 0;
  // The three methods stand for the three kinds of argument a call binding can carry: none, a
  // whole number, and true or false. Toggle's body is empty because its signature is what the
  // binding check looks at.
  void Hit() { ++hits; }
  void SetLevel(int value) { level = value; }
  void Toggle(bool) {}
};

class LoaderLinker : public Component {
 public:
  // Given as a whole number in the file; text such as "three" is an error and so is 1e20, which
  // does not fit an int.
  int count = 0;
  // The file gives an object's id, which the loader turns into a handle on that object.
  Handle<GameObject> other;
  // The file gives an object's id here too, but the handle goes to the LoaderTarget on that
  // object. An object without one is an error that names the object.
  Handle<LoaderTarget> target;
};

// The strings are the method names that a binding's "method" may use in JSON, and the class name
// is what "type" asks for. Renaming either one breaks the scene texts below.
FZ_REGISTER(LoaderTarget) {
  t.method("Hit", &LoaderTarget::Hit)
      .method("SetLevel", &LoaderTarget::SetLevel)
      .method("Toggle", &LoaderTarget::Toggle);
}

FZ_REGISTER(LoaderLinker) {
  // A key that is not registered here is reported as an unknown field, which is how the misspelt
  // "cout" is caught.
  t.field("count", &LoaderLinker::count)
      .field("other", &LoaderLinker::other)
      .field("target", &LoaderLinker::target);
}

// A content folder of its own: scenes/, prefabs/ and an empty art/.
class ContentFolder : public testing_support::TempDir {
 public:
  // art/ stays empty, so any picture that a scene names is a missing one.
  ContentFolder() : TempDir("fizzy-loader") {
    for (const char* sub : {"scenes", "prefabs", "art"}) fs::create_directories(root() / sub);
  }
  fs::path root() const { return path(); }
};

struct BrokenCase {
  // Also becomes the end of the test's name, so it must be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  std::string scene;                           // written as scenes/0-broken.json
  std::map<std::string, std::string> prefabs;  // name -> prefabs/<name>.json
  std::vector<std::string> messages;           // one expected error each, by substring
};

class LoaderErrors : public testing::TestWithParam<BrokenCase> {};

// The load goes straight to the loader, so that the errors come back as a list and no engine stop
// is involved. One problem is enough to withhold the whole scene.
TEST_P(LoaderErrors, NameFileObjectAndFieldAndKeepTheSceneFromTheEngine) {
  const BrokenCase& c = GetParam();
  ContentFolder content;
  content.write("scenes/0-broken.json", c.scene);
  for (const auto& [name, text] : c.prefabs) content.write("prefabs/" + name + ".json", text);
  Engine engine;
  SceneLoader loader(content.root());

  SceneLoadResult result = loader.load(engine, 0);

  EXPECT_EQ(result.scene, nullptr);
  // The file is there but broken, which the loader keeps apart from an index that has no file.
  EXPECT_FALSE(result.notFound);
  // The whole list is joined up front so that a failed check prints what the loader did say.
  std::string all;
  for (const auto& e : result.errors) all += "\n  " + e;
  // The count must match too, so an extra error that follows from the first one fails the case
  // even when each wanted text is found.
  EXPECT_EQ(result.errors.size(), c.messages.size()) << all;
  for (const auto& wanted : c.messages)
    EXPECT_TRUE(std::any_of(result.errors.begin(), result.errors.end(),
                            [&](const std::string& e) { return e.find(wanted) != e.npos; }))
        << "no error contains: " << wanted << "\ngot:" << all;
}

// Builds the text that is nested too deeply. The outer object and array open two levels in 13
// characters, and each repeat opens two more in 27. After 99 repeats that is 200 levels and 13 +
// 99 * 27 = 2686 characters, so character 2687 opens level 201, the place the expected error
// gives.
std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// boom0 holds eight boom1, each of which holds eight boom2, ...: 8^levels objects at the bottom.
std::map<std::string, std::string> eightfoldPrefabs(int levels) {
  // Returns levels + 1 short prefab texts. For 5 levels they would expand to 32768 leaves and 4681
  // objects above them, 37449 in all and past the limit of 20000; 4 levels would give 4681 and
  // load. The loader must therefore count while it expands, since no single file is large.
  std::map<std::string, std::string> prefabs;
  for (int level = 0; level < levels; ++level) {
    std::string children;
    for (int i = 0; i < 8; ++i)
      children +=
          std::string(i ? ", " : "") + R"({"prefab": "boom)" + std::to_string(level + 1) + R"("})";
    prefabs["boom" + std::to_string(level)] =
        R"({"name": "L)" + std::to_string(level) + R"(", "children": [)" + children + "]}";
  }
  // The last prefab names no other, which ends the chain.
  prefabs["boom" + std::to_string(levels)] = R"({"name": "Leaf"})";
  return prefabs;
}

// A tray holding a bottle whose components each case fills in.
std::string trayWithBottle(const std::string& bottleComponents) {
  // The text is pasted into the bottle's component array, so it may hold several components
  // separated by commas. The ids "tray" and "bottle" are there for references and bindings to
  // name.
  return R"({"objects": [{"id": "tray", "name": "Tray", "children": [
             {"id": "bottle", "name": "Bottle", "components": [)" +
         bottleComponents + "]}]}]}";
}

// A sound prefab for the override cases: its inner reference to "root" resolves, so the errors
// those cases get come from the override alone.
const std::string panelPrefab = R"({"id": "root", "name": "Panel", "children": [
    {"id": "close", "name": "Close", "components": [{"type": "LoaderLinker", "other": "root"}]}]})";

// The start of most expected texts: the file, then the object's names from the root down, joined
// by slashes. It and panelPrefab must stay above the table, because globals in one source file are
// initialised from top to bottom.
const std::string at = "scenes/0-broken.json: Tray/Bottle: ";

const BrokenCase brokenCases[] = {
    {"UnknownComponentType",
     trayWithBottle(R"({"type": "Bottel"})"),
     {},
     {at + "unknown component type \"Bottel\""}},
    {"UnknownField",
     trayWithBottle(R"({"type": "SpriteRenderer", "colour": "#FF0000"})"),
     {},
     {at + "SpriteRenderer.colour: unknown field \"colour\""}},
    {"UnknownMethodInAButtonBinding",
     trayWithBottle(R"({"type": "LoaderTarget"},
                       {"type": "Button", "onClick": [{"target": "bottle", "method": "Nope"}]})"),
     {},
     {at + "Button.onClick[0]: no component of \"Tray/Bottle\" has a method \"Nope\""}},
    {"ValueOfTheWrongType",
     trayWithBottle(R"({"type": "LoaderLinker", "count": "three"})"),
     {},
     {at + "LoaderLinker.count: expected a whole number, got string"}},
    {"MissingReferenceId",
     trayWithBottle(R"({"type": "LoaderLinker", "other": "ghost"})"),
     {},
     {at + "LoaderLinker.other: no object has the id \"ghost\""}},
    {"ReferenceToAnObjectWithoutTheComponent",
     trayWithBottle(R"({"type": "LoaderLinker", "target": "tray"})"),
     {},
     {at + "LoaderLinker.target: object \"Tray\" has no LoaderTarget"}},
    {"MissingPicture",
     trayWithBottle(R"({"type": "SpriteRenderer", "sprite": "nope.svg"})"),
     {},
     {at + "SpriteRenderer.sprite: missing picture \"art/nope.svg\""}},
    {"TwoObjectsWithOneId",
     R"({"objects": [{"id": "tray", "name": "Tray", "children": [
          {"id": "bottle", "name": "Bottle"}, {"id": "bottle", "name": "Cup"}]}]})",
     {},
     {"scenes/0-broken.json: Tray/Cup: two objects have the id \"bottle\""}},
    {"BadJsonText",
     "{\"objects\": [\n  {\"name\": \"Tray\",\n   \"position\": [1, 2,, 3]}\n]}",
     {},
     {"scenes/0-broken.json:3:22: not valid JSON"}},
    {"MethodBindingsWithTheWrongArgumentKind",
     trayWithBottle(R"({"type": "LoaderTarget"},
                       {"type": "Button", "onClick": [
                         {"target": "bottle", "method": "Hit", "arg": 2},
                         {"target": "bottle", "method": "SetLevel", "arg": true},
                         {"target": "bottle", "method": "Toggle"},
                         {"target": "bottle", "method": "Hit", "component": 7}]})"),
     {},
     {at + "Button.onClick[0]: method LoaderTarget.Hit takes no argument",
      at + "Button.onClick[1]: method LoaderTarget.SetLevel takes a whole number",
      at + "Button.onClick[2]: method LoaderTarget.Toggle takes true or false",
      at + "Button.onClick[3]: the \"component\" of a call binding must be a type name"}},
    {"EveryProblemOfAFileTogether",
     R"({"objects": [{"id": "tray", "name": "Tray", "components": [{"type": "Nope"}],
          "children": [{"name": "Bottle", "components": [
            {"type": "SpriteRenderer", "sprite": "nope.svg"},
            {"type": "LoaderLinker", "other": "ghost"}]}]}]})",
     {},
     {"scenes/0-broken.json: Tray: unknown component type \"Nope\"",
      at + "SpriteRenderer.sprite: missing picture \"art/nope.svg\"",
      at + "LoaderLinker.other: no object has the id \"ghost\""}},
    {"ProblemInsideAPrefab",
     R"({"objects": [{"prefab": "panel", "id": "pause", "name": "Pause"}]})",
     {{"panel", R"({"id": "root", "name": "Panel", "children": [
         {"id": "close", "name": "Close", "components": [{"type": "LoaderLinker", "cout": 1}]}]})"}},
     {"scenes/0-broken.json (prefab panel): Pause/Close: LoaderLinker.cout: unknown field"}},
    {"OverrideOfAnIdThePrefabDoesNotHave",
     R"({"objects": [{"prefab": "panel", "id": "pause", "name": "Pause",
          "overrides": {"clsoe": {"LoaderLinker": {"count": 2}}}}]})",
     {{"panel", panelPrefab}},
     {"scenes/0-broken.json: Pause: overrides.clsoe: prefab \"panel\" has no object with this id"}},
    {"OverrideOfAComponentTheObjectDoesNotHave",
     R"({"objects": [{"prefab": "panel", "id": "pause", "name": "Pause",
          "overrides": {"close": {"LoaderLinkr": {"count": 2}}}}]})",
     {{"panel", panelPrefab}},
     {"scenes/0-broken.json: Pause: overrides.close.LoaderLinkr: object \"Pause/Close\" has no "
      "LoaderLinkr"}},
    {"OverrideOfActiveThatIsNotTrueOrFalse",
     R"({"objects": [{"prefab": "panel", "id": "pause", "name": "Pause",
          "overrides": {"root": {"active": "no"}}}]})",
     {{"panel", panelPrefab}},
     {"scenes/0-broken.json (prefab panel): Pause: the override of \"active\" must be true or "
      "false"}},
    // Files too large or too deep to read are refused with a reason, never a crash.
    {"NumberTooLargeForAnyType",
     R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})",
     {},
     {"scenes/0-broken.json: not a usable JSON text: number overflow"}},
    {"FourHundredNines",
     R"({"objects": [{"name": "A", "position": [)" + std::string(400, '9') + R"(, 0, 0]}]})",
     {},
     {"scenes/0-broken.json: not a usable JSON text: number overflow"}},
    {"WholeNumberTooLargeForAnInt",
     trayWithBottle(R"({"type": "LoaderLinker", "count": 1e20})"),
     {},
     {"scenes/0-broken.json: Tray/Bottle: LoaderLinker.count: whole number out of range"}},
    {"NumbersTooLargeForAFloat",
     R"({"objects": [{"name": "A", "position": [1e300, 0, 0], "scale": 1e300}]})",
     {},
     {"A: position: number out of range", "A: scale: number out of range"}},
    // Past the world's sane range, 1,000 world units (100,000 design pixels under a canvas, and
    // under a layer scaled to nothing), an object is out of every child's reach.
    {"PlacesAndSizesBeyondTheWorld",
     R"({"objects": [
          {"name": "Far", "position": [1e30, 0, 0]},
          {"name": "Near", "position": [999, -999, 0]},
          {"name": "Canvas", "scale": 0.01, "children": [
            {"name": "Deep", "position": [-9223372036854775808, 0, 0]},
            {"name": "Wide", "position": [99000, 0, 0],
             "components": [{"type": "SpriteRenderer", "size": [100001, 10]}]},
            {"name": "Layer", "scale": 0, "children": [{"name": "Seed", "position": [0, 99000]}]}]},
          {"name": "Ring", "components": [{"type": "CircleCollider2D", "radius": 1001}]}]})",
     {},
     {"scenes/0-broken.json: Far: position: 1e+30 is beyond the world's sane range (at most 1000 "
      "here)",
      "Canvas/Deep: position: -9.22337e+18 is beyond the world's sane range (at most 100000 here)",
      "Canvas/Wide: SpriteRenderer.size: 100001 is beyond",
      "Ring: CircleCollider2D.radius: 1001 is beyond"}},
    {"NestedDeeperThanTheLimit",
     R"({"objects": [)" + repeated(R"({"name": "A", "children": [)", 20000) +
         repeated("]}", 20000) + "]}",
     {},
     {"scenes/0-broken.json:1:2687: nested deeper than 200 levels"}},
    {"PrefabsThatExpandPastTheObjectLimit",
     R"({"objects": [{"prefab": "boom0"}]})",
     eightfoldPrefabs(5),
     {"the scene expands to more than 20000 objects"}},
};

// Makes one test per row, named after the row, so a single broken case can be run by its name.
INSTANTIATE_TEST_SUITE_P(Loader, LoaderErrors, testing::ValuesIn(brokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two instances of one prefab: ids inside each are its own, an override changes one instance
// only, and the scene reaches into an instance by "instance/local" id.
TEST(Loader, PrefabInstancesWithOverridesAndReferencesIntoThem) {
  ContentFolder content;
  // The names "root" and "close" are local to the prefab. Its button calls SetLevel(3) on the root
  // of whichever instance it sits in.
  content.write("prefabs/panel.json", R"({"id": "root", "name": "Panel",
      "components": [{"type": "LoaderTarget"}],
      "children": [{"id": "close", "name": "Close", "components": [
        {"type": "LoaderLinker", "count": 1, "other": "root", "target": "root"},
        {"type": "Button", "onClick": [{"target": "root", "method": "SetLevel", "arg": 3}]}]}]})");
  // The tray comes before the instances it refers to, so references cannot be settled while
  // objects are still being read one by one.
  content.write("scenes/0-lab.json", R"({"objects": [
      {"id": "tray", "name": "Tray",
       "components": [{"type": "LoaderLinker", "other": "pause/close", "target": "pause"}]},
      {"prefab": "panel", "id": "pause", "name": "Pause",
       "overrides": {"close": {"LoaderLinker": {"count": 5}}}},
      {"prefab": "panel", "id": "settings", "name": "Settings", "active": false}]})");
  Engine engine;
  SceneLoader loader(content.root());
  engine.setSceneSource(loader.source());

  // No frame is running, so the load takes place at once and the objects can be looked up on the
  // next lines.
  engine.loadScene(0);

  // The message after << is evaluated only when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(engine.fatalErrors().empty()) << engine.fatalErrors().front();
  ASSERT_EQ(engine.currentSceneIndex(), 0);
  GameObject* pause = engine.find("Pause");
  GameObject* pauseClose = engine.find("Pause/Close");
  GameObject* settings = engine.find("Settings");
  GameObject* settingsClose = engine.find("Settings/Close");
  ASSERT_TRUE(pause && pauseClose && settings && settingsClose);
  // The lookup above found Settings although the file makes it inactive; the flag is set on the
  // object and does not keep it out of the scene.
  EXPECT_FALSE(settings->activeSelf());

  auto* pauseLink = pauseClose->getComponent<LoaderLinker>();
  auto* settingsLink = settingsClose->getComponent<LoaderLinker>();
  // 5 comes from the override on Pause and 1 from the prefab's own text, so the override did not
  // leak into the other instance.
  EXPECT_EQ(pauseLink->count, 5);
  EXPECT_EQ(settingsLink->count, 1);
  // The same id "root" in one prefab text must give two different objects, one for each instance.
  EXPECT_EQ(pauseLink->other.get(), pause);
  EXPECT_EQ(settingsLink->other.get(), settings);
  EXPECT_EQ(settingsLink->target.get(), settings->getComponent<LoaderTarget>());

  // Here the scene points into an instance: "pause/close" is the object Close inside Pause, while
  // "pause" alone is the instance's root, on which the LoaderTarget is found.
  auto* trayLink = engine.find("Tray")->getComponent<LoaderLinker>();
  EXPECT_EQ(trayLink->other.get(), pauseClose);
  EXPECT_EQ(trayLink->target.get(), pause->getComponent<LoaderTarget>());

  // Follows the binding from end to end: the click runs SetLevel with 3 on Pause's target and must
  // leave Settings at its 0.
  pauseClose->getComponent<Button>()->click();
  EXPECT_EQ(pause->getComponent<LoaderTarget>()->level, 3);
  EXPECT_EQ(settings->getComponent<LoaderTarget>()->level, 0);
}

// Trigger shapes take their geometry from the file through their setters, so that a prefab's
// override of a shape's size reaches the shape as well as the file's own value does.
TEST(Loader, ShapeGeometryFromTheFileAndFromAPrefabOverride) {
  ContentFolder content;
  // The id "cup" belongs to the prefab's root object, so the override under "cup" below changes
  // the root itself.
  content.write("prefabs/cup.json", R"({"id": "cup", "name": "Cup", "components": [
      {"type": "BoxCollider2D", "size": [90, 170], "offset": [0, -10]}]})");
  content.write("scenes/0-lab.json", R"({"objects": [
      {"name": "Ball", "components": [{"type": "CircleCollider2D", "radius": 40}]},
      {"prefab": "cup", "name": "Cup"},
      {"prefab": "cup", "name": "Wide cup",
       "overrides": {"cup": {"BoxCollider2D": {"size": [200, 170]}}}}]})");
  Engine engine;
  SceneLoader loader(content.root());
  engine.setSceneSource(loader.source());

  engine.loadScene(0);

  ASSERT_TRUE(engine.fatalErrors().empty()) << engine.fatalErrors().front();
  EXPECT_EQ(engine.find("Ball")->getComponent<CircleCollider2D>()->radius(), 40);
  // The plain instance must keep 90 by 170 although another instance of the same prefab is
  // widened.
  const auto* cup = engine.find("Cup")->getComponent<BoxCollider2D>();
  EXPECT_EQ(cup->size(), (Vec2{90, 170}));
  EXPECT_EQ(cup->offset(), (Vec2{0, -10}));
  const auto* wide = engine.find("Wide cup")->getComponent<BoxCollider2D>();
  EXPECT_EQ(wide->size(), (Vec2{200, 170}));
  // The override names only the size, so the offset must still be the prefab's own.
  EXPECT_EQ(wide->offset(), (Vec2{0, -10}));
}

// The engine keeps its scene when asked for a broken one (and stops the game with the reasons),
// and when asked for an index the build does not have (and goes on).
TEST(Loader, EngineKeepsItsSceneWhenALoadFails) {
  ContentFolder content;
  // Scene 0 is sound and gives the engine something to keep; scene 1 has one unknown component
  // type.
  content.write("scenes/0-menu.json", R"({"objects": [{"name": "Menu"}]})");
  content.write("scenes/1-lab.json",
                R"({"objects": [{"name": "Lab", "components": [{"type": "Bottel"}]}]})");
  Engine engine;
  SceneLoader loader(content.root());
  engine.setSceneSource(loader.source());
  engine.loadScene(0);
  ASSERT_EQ(engine.currentSceneIndex(), 0);

  // There is no file for index 7. That is logged as an error and the game goes on.
  engine.loadScene(7);
  EXPECT_EQ(engine.currentSceneIndex(), 0);
  EXPECT_FALSE(engine.stopped());
  // Kept in a variable because the begin and end passed to find must belong to the same container.
  const auto events = engine.trace().events();
  EXPECT_NE(std::find(events.begin(), events.end(),
                      "log error \"There is no scene 7 in the build; staying in scene 0\""),
            events.end());

  // The file exists but cannot be used. Unlike the missing index this stops the engine, yet Menu
  // can still be found because the old scene was not torn down for the failed load.
  engine.loadScene(1);
  EXPECT_EQ(engine.currentSceneIndex(), 0);
  ASSERT_NE(engine.find("Menu"), nullptr);
  EXPECT_TRUE(engine.stopped());
  ASSERT_EQ(engine.fatalErrors().size(), 1u);
  EXPECT_EQ(engine.fatalErrors().front(),
            "scenes/1-lab.json: Lab: unknown component type \"Bottel\"");
}

}  // namespace
}  // namespace fz
