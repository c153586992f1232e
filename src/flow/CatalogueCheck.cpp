/*
 * Compares the experiment catalogue with the content on disk and adds a line of text for each
 * mismatch to a list that the caller owns. Each row's files are looked up first; then the carousel
 * scene is parsed as plain JSON, indexed by CarouselFile, and each row's card is checked for its
 * panel, gate and button. Checking goes on after a mismatch, so one run can report several, but a
 * carousel that can't be read or lists no panels ends the card checks.
 */
#include "flow/CatalogueCheck.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "flow/ExperimentCatalogue.h"
#include "flow/SceneIndex.h"
#include "flow/Selection.h"
#include "platform/scene/SceneLoader.h"

namespace fizzy {

namespace {

using Json = nlohmann::json;

// A field of a broken file may hold anything: these read it only when it is what it should be
// (the scene check reports the rest).
std::string textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// A number written as 3.0 parses as a float, not an integer, so it gives `otherwise` just as a
// missing field does.
long long numberOf(const Json& object, const char* key, long long otherwise) {
  const auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<long long>() : otherwise;
}

// Gives the first component of that type, as a pointer into `object`, or null.
const Json* componentOf(const Json& object, const std::string& type) {
  const auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return nullptr;
  for (const Json& c : *components)
    if (c.is_object() && textOf(c, "type") == type) return &c;
  return nullptr;
}

// Scene 2's objects as its file writes them: by id, by name, and each one's parent.
class CarouselFile {
 public:
  // The maps hold pointers into `scene`, which must outlive this object and stay unchanged. An
  // entry that isn't an object is skipped along with its children.
  explicit CarouselFile(const Json& scene) {
    if (const auto objects = scene.find("objects"); objects != scene.end() && objects->is_array())
      for (const Json& o : *objects) add(o, "");
  }

  // Walks byId_, so the order is that of the ids, not of the file, and an object without an id is
  // not found. selectionId() makes the same walk and therefore names the same object.
  const Json* selection() const {
    for (const auto& [id, object] : byId_)
      if (const Json* s = componentOf(*object, "Selection")) return s;
    return nullptr;
  }
  std::string selectionId() const {
    for (const auto& [id, object] : byId_)
      if (componentOf(*object, "Selection")) return id;
    return {};
  }
  // When several objects share a name, this is the first one met, a parent coming before its
  // children.
  const Json* named(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }
  // The parent's id, not its name. It is empty for a top-level object and for a child whose parent
  // has no id.
  std::string parentOf(const Json& object) const {
    const auto it = parent_.find(&object);
    return it == parent_.end() ? std::string() : it->second;
  }

 private:
  void add(const Json& object, const std::string& parentId) {
    if (!object.is_object()) return;
    const std::string id = textOf(object, "id");
    // A repeated id keeps the last object, whereas emplace below keeps the first for a repeated
    // name.
    if (!id.empty()) byId_[id] = &object;
    if (const std::string name = textOf(object, "name"); !name.empty())
      byName_.emplace(name, &object);
    // Keyed by address, so objects with missing or repeated ids still keep their own parent.
    parent_[&object] = parentId;
    if (const auto children = object.find("children");
        children != object.end() && children->is_array())
      for (const Json& child : *children) add(child, id);
  }

  std::map<std::string, const Json*> byId_;
  std::map<std::string, const Json*> byName_;
  std::map<const Json*, std::string> parent_;
};

// Whether a button's click plays that experiment.
bool playsExperiment(const Json& button, const std::string& selectionId,
                     const CataloguedExperiment& row) {
  const auto clicks = button.find("onClick");
  if (clicks == button.end() || !clicks->is_array()) return false;
  for (const Json& click : *clicks) {
    // byId_ holds no empty id, so a click without a target, which reads as empty, can't match the
    // Selection found there.
    if (!click.is_object() || textOf(click, "target") != selectionId) continue;
    const std::string method = textOf(click, "method");
    // Two forms count: PlayExperiment with the scene number as its argument (for a row with scene
    // 5, `arg` 5), or a method that Selection maps to the row's id. One matching click is enough.
    if (method == "PlayExperiment" && numberOf(click, "arg", -1) == row.scene) return true;
    if (!method.empty() && Selection::experimentOfMethod(method) == row.id) return true;
  }
  return false;
}

void checkFiles(const fz::SceneLoader& loader, const CataloguedExperiment& row,
                const std::string& where, std::vector<std::string>& problems) {
  if (!loader.sceneFile(row.scene))
    problems.push_back(where + ": there is no scene file for scene " + std::to_string(row.scene) +
                       " (scenes/" + std::to_string(row.scene) + "-<name>.json)");
  // With an error code the test doesn't throw: a path that can't be examined is reported as
  // missing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(loader.contentDir() / row.autoplay, ec))
    problems.push_back(where + ": its autoplay script " + row.autoplay + " is missing");
  if (!loader.sceneFile(row.then))
    problems.push_back(where + ": Next() leads to scene " + std::to_string(row.then) +
                       ", which has no scene file");
}

void checkCard(const CarouselFile& carousel, const Json& panels, const std::string& selectionId,
               const CataloguedExperiment& row, const std::string& label,
               std::vector<std::string>& problems) {
  const std::string where = label + ": " + row.id + "'s card \"" + row.card + "\"";
  const Json* card = carousel.named(row.card);
  // The later checks all read the card, so its absence is the one problem that ends them.
  if (!card) {
    problems.push_back(where + " is not in the carousel");
    return;
  }
  // The gate doubles as the panel's index. With 3 panels, gates 0 to 2 have a place; gate 3 fails
  // the size test, which must come first because indexing a const array past its end is undefined.
  const std::size_t place = static_cast<std::size_t>(row.gate);
  const std::string panel = carousel.parentOf(*card);
  if (place >= panels.size() || !panels[place].is_string() || panels[place] != panel)
    problems.push_back(where + " must stand in the carousel's panel " + std::to_string(place) +
                       " (Selection.Scenes[" + std::to_string(place) + "]), but it is in \"" +
                       panel + "\"");
  const Json* gate = componentOf(*card, "UnlockScene");
  // A card without the component and one with another number get the same message.
  if (!gate || numberOf(*gate, "myUnlockInd", -1) != row.gate)
    problems.push_back(where + " must open at progress value " + std::to_string(row.gate) +
                       " (UnlockScene.myUnlockInd " + std::to_string(row.gate) + ")");
  const Json* button = componentOf(*card, "Button");
  if (!button || !playsExperiment(*button, selectionId, row))
    problems.push_back(where + " must play scene " + std::to_string(row.scene) +
                       " (its Button's onClick, on Selection)");
}

void checkCarousel(const fz::SceneLoader& loader, const ExperimentCatalogue& catalogue,
                   std::vector<std::string>& problems) {
  const auto file = loader.sceneFile(scenes::kSelection);
  if (!file) return;  // the scene check reports a missing carousel
  const std::string label = "scenes/" + file->filename().string();
  std::ifstream in(*file);
  // The last argument turns exceptions off: bad JSON, or a file that didn't open, gives a
  // discarded value instead.
  const Json scene = Json::parse(in, nullptr, false);
  if (scene.is_discarded()) return;  // and a broken one
  const CarouselFile carousel(scene);
  const Json* selection = carousel.selection();
  const auto panels = selection ? selection->find("Scenes") : Json::const_iterator();
  // The null test must stay first: without a Selection, `panels` is an empty iterator and there is
  // no end to compare it with.
  if (!selection || panels == selection->end() || !panels->is_array()) {
    problems.push_back(label + ": the carousel (Selection) lists no panels in Scenes");
    return;
  }
  const auto& rows = catalogue.inUnlockOrder();
  // A differing count doesn't stop the card checks. With 5 panels and 4 rows this adds one line,
  // and each of the 4 rows is still looked up.
  if (panels->size() != rows.size())
    problems.push_back(label + ": the carousel has " + std::to_string(panels->size()) +
                       " panels, the catalogue " + std::to_string(rows.size()) + " experiments");
  for (const auto& row : rows)
    checkCard(carousel, *panels, carousel.selectionId(), row, label, problems);
}

}  // namespace

void checkCatalogue(const fz::SceneLoader& loader, const ExperimentCatalogue& catalogue,
                    std::vector<std::string>& problems) {
  for (const auto& row : catalogue.inUnlockOrder())
    checkFiles(loader, row, std::string(ExperimentCatalogue::kFile) + ": " + row.id, problems);
  checkCarousel(loader, catalogue, problems);
}

std::vector<std::string> checkCatalogue(const fz::SceneLoader& loader) {
  std::vector<std::string> problems;
  // Reading problems go into the same list, ahead of those found by the checks, which then run on
  // the catalogue that the reading returned.
  const ExperimentCatalogue catalogue = ExperimentCatalogue::read(loader.contentDir(), problems);
  checkCatalogue(loader, catalogue, problems);
  return problems;
}

}  // namespace fizzy
