// The scene schema an editor checks scene files with, against the loader: what the loader
// takes the schema takes, and what it refuses for a reason the file itself shows, the schema
// refuses too.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validation_results.hpp>
#include <valijson/validator.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneSchema.h"
#include "support/RunProgram.h"

namespace fz {
namespace {

// Probe types with fields of many kinds are registered next to the game's own, and a table of
// small scenes puts right and wrong values into those fields. Each case is written to a temporary
// content folder for SceneLoader and also parsed for a JSON schema validator, whose schema is
// generated from the same ComponentRegistry. Both must reach the verdict the case expects, so a
// change to one side alone shows up as a disagreement. A separate test holds the scene and prefab
// files in the source content folder against the schema file stored beside them.
enum class ProbeMood { Calm, Fizzy };

// The pointer is never read; its type alone ties this list to ProbeMood. The texts are the
// spellings a scene file uses, so "Fizzy" is taken and "Grumpy" is refused.
inline auto fzEnumNames(ProbeMood*) {
  return std::vector<std::pair<ProbeMood, std::string>>{{ProbeMood::Calm, "Calm"},
                                                        {ProbeMood::Fizzy, "Fizzy"}};
}

// A plain record, not a component: it appears only as an element of SchemaProbe's steps. It is
// registered all the same, so that a misspelt key inside an element, such as "tme", is refused.
struct ProbeStep {
  float time = 0;
  int count = 0;
};

// Holds a field that SchemaProbe only inherits, to show that base fields are checked in the
// derived type's JSON too: "level": 2 is taken and "level": true refused.
class SchemaProbeBase : public Component {
 public:
  int level = 0;
};

// A field of every kind a value reader takes.
class SchemaProbe : public SchemaProbeBase {
 public:
  bool on = false;
  int count = 0;
  float speed = 0;
  std::string label;
  // Takes exactly a pair: the table has [1, 2] accepted and [1, 2, 3] refused.
  Vec2 size;
  // Two numbers are enough here, as [1, 2] is accepted; four are too many.
  Vec3 offset;
  // Can be written as hex text or as a list of numbers: "#11223344" and [1, 0, 0] both pass, while
  // the short form "#FFF" does not.
  Color tint;
  SpriteAsset picture;
  ProbeMood mood = ProbeMood::Calm;
  std::vector<int> counts;
  // Being optional, it may be null in the file.
  std::optional<float> rate;
  Handle<GameObject> other;
  // A reference to a component is still written as an object's id: "twin": "probe" names the
  // object that carries the SchemaProbe.
  Handle<SchemaProbe> twin;
  // Registered as required, unlike the other references: leaving it out or setting it to null is
  // refused. Every scene meant to be accepted that holds a SchemaProbe must therefore set it.
  Handle<GameObject> anchor;
  std::vector<CallBinding> onClick;
  std::vector<ProbeStep> steps;
  // The value is private and registered through this getter and its setter, which covers fields
  // that have no member pointer to take the kind from.
  float width() const { return width_; }
  void setWidth(float width) { width_ = width; }
  void Poke() {}
  // The int parameter sets what a call's "arg" may be: 2 is accepted, 1.5 refused.
  void SetCount(int value) { count = value; }

 private:
  float width_ = 0;
};

}  // namespace
}  // namespace fz

using fz::ProbeStep;
using fz::SchemaProbe;
using fz::SchemaProbeBase;

FZ_REGISTER(ProbeStep) {
  t.field("time", &ProbeStep::time).field("count", &ProbeStep::count);
}

FZ_REGISTER(SchemaProbeBase) {
  t.field("level", &SchemaProbeBase::level);
}

// The names given here are the keys the cases write. A field added to the class but not listed
// here would count as an unknown key.
FZ_REGISTER(SchemaProbe) {
  t.base<SchemaProbeBase>()
      .field("on", &SchemaProbe::on)
      .field("count", &SchemaProbe::count)
      .field("speed", &SchemaProbe::speed)
      .field("label", &SchemaProbe::label)
      .field("size", &SchemaProbe::size)
      .field("offset", &SchemaProbe::offset)
      .field("tint", &SchemaProbe::tint)
      .field("picture", &SchemaProbe::picture)
      .field("mood", &SchemaProbe::mood)
      .field("counts", &SchemaProbe::counts)
      .field("rate", &SchemaProbe::rate)
      .field("other", &SchemaProbe::other)
      .field("twin", &SchemaProbe::twin)
      .field("anchor", &SchemaProbe::anchor, fz::required)
      .field("onClick", &SchemaProbe::onClick)
      .field("steps", &SchemaProbe::steps)
      .field("width", &SchemaProbe::width, &SchemaProbe::setWidth)
      .method("Poke", &SchemaProbe::Poke)
      .method("SetCount", &SchemaProbe::SetCount);
}

namespace fz {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A schema read by valijson, and the problems it finds in a document, one line each.
class SchemaCheck {
 public:
  // The adapter must read the member, since the parameter has been moved from by then.
  explicit SchemaCheck(Json document) : document_(std::move(document)) {
    valijson::SchemaParser parser(valijson::SchemaParser::kDraft7);
    valijson::adapters::NlohmannJsonAdapter adapter(document_);
    parser.populateSchema(adapter, schema_);
  }

  // An empty result means the document fits. Handing over a results object makes the validator
  // collect the failures, which are then popped until none is left; its return value is not
  // needed.
  std::vector<std::string> problems(const Json& document) const {
    valijson::Validator validator;
    valijson::ValidationResults results;
    valijson::adapters::NlohmannJsonAdapter adapter(document);
    validator.validate(schema_, adapter, &results);
    std::vector<std::string> out;
    valijson::ValidationResults::Error error;
    while (results.popError(error)) {
      std::string where;
      for (const auto& part : error.context) where += part;
      out.push_back(where + ": " + error.description);
    }
    return out;
  }

 private:
  Json document_;
  valijson::Schema schema_;
};

// Each problem starts on a new line, so the list can follow straight after a message; an empty
// list gives empty text.
std::string lines(const std::vector<std::string>& problems) {
  std::string out;
  for (const auto& p : problems) out += "\n  " + p;
  return out;
}

// Malformed JSON throws here, which fails the calling test.
Json readJson(const fs::path& file) {
  return Json::parse(testing_support::readFile(file));
}

TEST(SceneSchema, EveryShippedSceneAndPrefabNamesTheSchemaAndFitsIt) {
  const fs::path content = FIZZY_SOURCE_CONTENT_DIR;
  const SchemaCheck schema(readJson(content / "scene.schema.json"));
  int files = 0;
  for (const char* folder : {"scenes", "prefabs"})
    for (const auto& entry : fs::directory_iterator(content / folder)) {
      // The raw text is kept because the next check is about layout and key order, which parsing
      // would lose.
      const std::string text = testing_support::readFile(entry.path());
      const std::string name = std::string(folder) + "/" + entry.path().filename().string();
      // Searching backwards from position 0 can only match at the very start, so this is a "starts
      // with" test. It also fixes the line break and the two-space indent.
      EXPECT_EQ(text.rfind("{\n  \"$schema\": \"../scene.schema.json\",\n", 0), 0u)
          << name << " does not name the schema first";
      const auto problems = schema.problems(Json::parse(text));
      EXPECT_TRUE(problems.empty()) << name << ":" << lines(problems);
      ++files;
    }
  // Without this, two empty folders would pass with nothing checked.
  EXPECT_GT(files, 0);
}

// One row of the table. An empty prefab means that no prefab file is written or checked.
struct SchemaCase {
  const char* name;
  std::string scene;   // scenes/0-case.json
  std::string prefab;  // prefabs/panel.json, when the case needs it
  bool accepted;       // by the loader and by the schema alike
  // Lets a failing case be reported by its name instead of as raw bytes.
  friend void PrintTo(const SchemaCase& c, std::ostream* os) { *os << c.name; }
};

// A scene of one object with a probe, its required reference set and `fields` added.
std::string probeScene(const std::string& fields) {
  // The object refers to itself as anchor, so the required reference is met and the added fields
  // alone decide the verdict. The comma is added only when fields follow, as JSON allows no
  // trailing one: "on": 1 gives "anchor": "probe", "on": 1.
  return R"({"objects": [{"id": "probe", "name": "Probe", "components": [
             {"type": "SchemaProbe", "anchor": "probe")" +
         (fields.empty() ? "" : ", " + fields) + "}]}]}";
}

std::string sceneOf(const std::string& objects) {
  return R"({"objects": [)" + objects + "]}";
}

// The id "root" is the key that the override cases use to reach this object, and the anchor points
// at it as well.
const std::string panel = R"({"$schema": "../scene.schema.json", "id": "root", "name": "Panel",
  "components": [{"type": "SchemaProbe", "anchor": "root"}]})";

class SchemaAgreesWithTheLoader : public testing::TestWithParam<SchemaCase> {
 protected:
  // Built on the first call, inside a running test, and then shared by the cases, so the schema is
  // generated and parsed just once.
  static const SchemaCheck& schema() {
    // This program's registry: the game's types and the probes above.
    static const SchemaCheck check(Json::parse(sceneSchemaText(ComponentRegistry::instance())));
    return check;
  }
};

TEST_P(SchemaAgreesWithTheLoader, OnWhetherAFileIsTaken) {
  const SchemaCase& c = GetParam();
  testing_support::TempDir content("fizzy-schema");
  for (const char* folder : {"scenes", "prefabs", "art"})
    fs::create_directories(fs::path(content.path()) / folder);
  // Gives "picture": "dot.svg" a real file, so the loader has no missing picture to report, which
  // the schema could not see.
  content.write("art/dot.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  content.write("scenes/0-case.json", c.scene);
  if (!c.prefab.empty()) content.write("prefabs/panel.json", c.prefab);
  Engine engine;

  // The 0 picks the single scene, 0-case.json.
  const SceneLoadResult loaded = SceneLoader(content.path()).load(engine, 0);
  // Scene and prefab problems go into one list because the loader gives one verdict for both. In
  // PrefabWithAnUnknownKey the scene itself fits, and only the prefab's "colour" makes the schema
  // refuse.
  std::vector<std::string> schemaProblems = schema().problems(Json::parse(c.scene));
  if (!c.prefab.empty())
    for (const auto& p : schema().problems(Json::parse(c.prefab)))
      schemaProblems.push_back("prefab: " + p);

  // Each side is compared with the expected verdict rather than with the other, so two equally
  // wrong answers still fail, and the message shows which side strayed.
  EXPECT_EQ(loaded.errors.empty(), c.accepted) << "the loader says:" << lines(loaded.errors);
  EXPECT_EQ(schemaProblems.empty(), c.accepted) << "the schema says:" << lines(schemaProblems);
}

// Problems only the built scene shows (a missing picture file, an id no object has) are the
// content check's alone and stay out of this table.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchemaAgreesWithTheLoader,
    testing::Values(
        SchemaCase{"EveryKindOfField",
                   probeScene(R"("on": true, "count": 3, "speed": 1.5, "label": "fizz",
                     "size": [1, 2], "offset": [1, 2], "tint": "#11223344", "picture": "dot.svg",
                     "mood": "Fizzy", "counts": [1, 2], "rate": null, "other": null,
                     "twin": "probe", "steps": [{"time": 1, "count": 2}], "width": 3, "level": 2,
                     "enabled": false, "onClick": [{"target": "probe", "method": "SetCount",
                     "component": "SchemaProbe", "arg": 2}, {"target": "probe", "method": "Poke"}])"),
                   "", true},
        SchemaCase{"ColourAsNumbers", probeScene(R"("tint": [1, 0, 0])"), "", true},
        SchemaCase{"SceneNamingTheSchema",
                   R"({"$schema": "../scene.schema.json", "name": "case", "objects": []})", "",
                   true},
        SchemaCase{"PrefabInstanceWithOverrides",
                   sceneOf(R"({"prefab": "panel", "id": "panel", "name": "Left", "position": [1, 2],
                     "rotation": 90, "scale": 2, "active": false,
                     "overrides": {"root": {"active": true, "SchemaProbe": {"count": 2}}}})"),
                   panel, true},
        SchemaCase{"UnknownField", probeScene(R"("colour": "#FFFFFF")"), "", false},
        SchemaCase{"TextForANumber", probeScene(R"("speed": "fast")"), "", false},
        SchemaCase{"FractionForAWholeNumber", probeScene(R"("count": 1.5)"), "", false},
        SchemaCase{"NumberForAFlag", probeScene(R"("on": 1)"), "", false},
        SchemaCase{"ThreeNumbersForAPair", probeScene(R"("size": [1, 2, 3])"), "", false},
        SchemaCase{"FourNumbersForAPoint", probeScene(R"("offset": [1, 2, 3, 4])"), "", false},
        SchemaCase{"ShortHexColour", probeScene(R"("tint": "#FFF")"), "", false},
        SchemaCase{"UnknownName", probeScene(R"("mood": "Grumpy")"), "", false},
        SchemaCase{"TextsInAListOfNumbers", probeScene(R"("counts": ["one"])"), "", false},
        SchemaCase{"NumberForAReference", probeScene(R"("other": 5)"), "", false},
        SchemaCase{"GetterAndSetterFieldOfTheWrongKind", probeScene(R"("width": "wide")"), "",
                   false},
        SchemaCase{"BaseFieldOfTheWrongKind", probeScene(R"("level": true)"), "", false},
        SchemaCase{"UnknownFieldOfARecord", probeScene(R"("steps": [{"tme": 1}])"), "", false},
        SchemaCase{"RequiredReferenceLeftOut",
                   sceneOf(R"({"name": "Probe", "components": [{"type": "SchemaProbe"}]})"), "",
                   false},
        SchemaCase{"RequiredReferenceSetToNull", sceneOf(R"({"name": "Probe", "components":
                     [{"type": "SchemaProbe", "anchor": null}]})"),
                   "", false},
        SchemaCase{"CallWithoutAMethod", probeScene(R"("onClick": [{"target": "probe"}])"), "",
                   false},
        SchemaCase{"CallToAMethodNoTypeHas",
                   probeScene(R"("onClick": [{"target": "probe", "method": "Frobnicate"}])"), "",
                   false},
        SchemaCase{"CallWithAnUnknownKey",
                   probeScene(R"("onClick": [{"target": "probe", "method": "Poke", "when": 1}])"),
                   "", false},
        SchemaCase{"CallWithAFractionArgument",
                   probeScene(R"("onClick": [{"target": "probe", "method": "SetCount",
                     "arg": 1.5}])"),
                   "", false},
        SchemaCase{"UnknownComponentType",
                   sceneOf(R"({"name": "Probe", "components": [{"type": "Probe"}]})"), "", false},
        SchemaCase{"ComponentWithoutAType",
                   sceneOf(R"({"name": "Probe", "components": [{"count": 1}]})"), "", false},
        SchemaCase{"ObjectWithoutAName", sceneOf(R"({"id": "probe"})"), "", false},
        SchemaCase{"UnknownObjectKey", sceneOf(R"({"name": "Probe", "colour": 1})"), "", false},
        SchemaCase{"UnknownSceneKey", R"({"title": "case", "objects": []})", "", false},
        SchemaCase{"SchemaNamedByAnInnerObject",
                   sceneOf(R"({"name": "Probe", "$schema": "../scene.schema.json"})"), "", false},
        SchemaCase{"UnknownKeyOnAPrefabInstance", sceneOf(R"({"prefab": "panel", "children": []})"),
                   panel, false},
        SchemaCase{"OverrideOfAnUnknownComponentType",
                   sceneOf(R"({"prefab": "panel", "overrides": {"root": {"Probe": {}}}})"), panel,
                   false},
        SchemaCase{"OverrideOfTheWrongKind", sceneOf(R"({"prefab": "panel",
                     "overrides": {"root": {"SchemaProbe": {"count": "two"}}}})"),
                   panel, false},
        SchemaCase{"PrefabWithAnUnknownKey", sceneOf(R"({"prefab": "panel"})"),
                   R"({"$schema": "../scene.schema.json", "name": "Panel", "colour": 1})", false}));

}  // namespace
}  // namespace fz
