/*
 * Turns experiments.json into a checked list of rows and looks rows up by scene or id. The
 * constructor calls read, which loads the text, and parse, which hands each array element to a
 * RowReader and compares the result with the rows kept so far. Problems gather as lines in the
 * caller's vector, and the constructor logs them as errors. A row that fails its own reading is
 * dropped, while one with a wrong gate or a clash with an earlier row is reported and still kept.
 */
#include "flow/ExperimentCatalogue.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "flow/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fizzy {

namespace {

using Json = nlohmann::json;

// A key outside this set is reported, so a misspelt optional "then" does not silently leave the
// default in place.
const std::set<std::string> kRowKeys = {"id",       "scene",  "gate", "card",
                                        "autoplay", "finish", "then"};

// A path inside the content folder: relative, and never climbing out of it.
bool insideContent(const std::string& path) {
  const std::filesystem::path p(path);
  // Only some platforms treat a backslash as a separator; elsewhere "a\..\b" would count as a
  // single part and slip past the check below.
  if (path.empty() || p.is_absolute() || path.find('\\') != std::string::npos) return false;
  // Whole parts are compared: "a/../b" is refused although it ends up inside, while "a..b" passes.
  return std::none_of(p.begin(), p.end(), [](const auto& part) { return part == ".."; });
}

// The scenes every game has, which no experiment may take.
bool isFlowScene(int scene) {
  return scene == scenes::kMainMenu || scene == scenes::kLoading || scene == scenes::kSelection;
}

// Reads one row and carries on after a bad field, so one run reports several faults: fail adds a
// line and clears ok_, which read returns at the end. It keeps references to the row and the
// problems and must not outlive them.
class RowReader {
 public:
  RowReader(const Json& row, std::string where, std::vector<std::string>& problems)
      : row_(row), where_(std::move(where)), problems_(problems) {}

  bool read(CataloguedExperiment& out) {
    if (!row_.is_object()) return fail("is not an object");
    text("id", out.id);
    // From here on the messages carry the id too, as in "experiments.json: row 3 (balloon): ...".
    if (!out.id.empty()) where_ += " (" + out.id + ")";
    for (const auto& [key, value] : row_.items())
      if (!kRowKeys.count(key)) fail("has no field \"" + key + "\"");
    number("scene", out.scene);
    number("gate", out.gate);
    text("card", out.card);
    text("autoplay", out.autoplay);
    std::string finish;
    text("finish", finish);
    // An absent or empty finish was already reported by text, so the last branch leaves it out
    // instead of adding a second line.
    if (finish == "add one")
      out.finish = CataloguedExperiment::Finish::AddOne;
    else if (finish != "open next" && !finish.empty())
      fail("finish must be \"open next\" or \"add one\", not \"" + finish + "\"");
    // The one optional key: without it, out.then keeps the struct's default of 2.
    if (row_.contains("then")) number("then", out.then);
    if (!out.autoplay.empty() && !insideContent(out.autoplay))
      fail("autoplay \"" + out.autoplay + "\" is not a path inside the content folder");
    if (out.scene >= 0 && isFlowScene(out.scene))
      fail("scene " + std::to_string(out.scene) +
           " is the menu, the loading scene or the carousel");
    return ok_;
  }

 private:
  bool fail(const std::string& why) {
    problems_.push_back(where_ + ": " + why);
    ok_ = false;
    return false;
  }
  void text(const char* key, std::string& out) {
    const auto it = row_.find(key);
    if (it == row_.end()) {
      fail(std::string("needs \"") + key + "\"");
    } else if (!it->is_string() || it->get<std::string>().empty()) {
      fail(std::string("\"") + key + "\" must be a text that is not empty");
    } else {
      out = it->get<std::string>();
    }
  }
  // Leaves out untouched on failure. The value is read as long long and capped at 1000000 first,
  // so the final get<int> cannot overflow; 2.0 is refused, being a float in JSON.
  void number(const char* key, int& out) {
    const auto it = row_.find(key);
    if (it == row_.end()) {
      fail(std::string("needs \"") + key + "\"");
    } else if (!it->is_number_integer() || it->get<long long>() < 0 ||
               it->get<long long>() > 1000000) {
      fail(std::string("\"") + key + "\" must be a whole number 0 or more");
    } else {
      out = it->get<int>();
    }
  }

  const Json& row_;
  std::string where_;
  std::vector<std::string>& problems_;
  bool ok_ = true;
};

// What a row may not share with an earlier one.
void checkAgainstEarlier(const std::vector<CataloguedExperiment>& earlier,
                         const CataloguedExperiment& row, const std::string& where,
                         std::vector<std::string>& problems) {
  // One earlier row can add up to three lines, one for each value it shares.
  for (const auto& other : earlier) {
    if (other.id == row.id) problems.push_back(where + ": a second row with id \"" + row.id + "\"");
    if (other.scene == row.scene)
      problems.push_back(where + ": scene " + std::to_string(row.scene) + " is " + other.id +
                         "'s already");
    if (other.card == row.card)
      problems.push_back(where + ": card \"" + row.card + "\" is " + other.id + "'s already");
  }
}

}  // namespace

ExperimentCatalogue::ExperimentCatalogue(fz::Engine& engine) {
  std::vector<std::string> problems;
  *this = read(engine.contentDir(), problems);
  for (const auto& p : problems) engine.log().error(p);
}

ExperimentCatalogue ExperimentCatalogue::read(const std::filesystem::path& contentDir,
                                              std::vector<std::string>& problems) {
  std::ifstream in(contentDir / kFile);
  if (!in) {
    problems.push_back(std::string(kFile) + ": missing: the game's list of experiments");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), kFile, problems);
}

ExperimentCatalogue ExperimentCatalogue::parse(const std::string& text, const std::string& label,
                                               std::vector<std::string>& problems) {
  ExperimentCatalogue catalogue;
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check catches.
  const Json file = Json::parse(text, nullptr, false);
  if (file.is_discarded() || !file.is_object()) {
    problems.push_back(label + ": not a JSON object");
    return catalogue;
  }
  for (const auto& [key, value] : file.items())
    if (key != "about" && key != "experiments")
      problems.push_back(label + ": has no field \"" + key + "\"");
  const auto list = file.find("experiments");
  if (list == file.end() || !list->is_array() || list->empty()) {
    problems.push_back(label + ": \"experiments\" must be a list of one row or more");
    return catalogue;
  }
  // k counts places in the file, dropped rows included: when row 2 cannot be read, row 3 must
  // still have gate 2, though it then sits at index 1 of rows_.
  for (std::size_t k = 0; k < list->size(); ++k) {
    const std::string where = label + ": row " + std::to_string(k + 1);
    CataloguedExperiment row;
    if (!RowReader((*list)[k], where, problems).read(row)) continue;
    if (row.gate != static_cast<int>(k))
      problems.push_back(where + " (" + row.id + "): gate " + std::to_string(row.gate) +
                         ", but rows stand in unlock order: row " + std::to_string(k + 1) +
                         " has gate " + std::to_string(k));
    checkAgainstEarlier(catalogue.rows_, row, where + " (" + row.id + ")", problems);
    catalogue.rows_.push_back(std::move(row));
  }
  return catalogue;
}

// Returns null when no row matches. The pointer leads into rows_, so it must not be kept after the
// catalogue is destroyed or reassigned.
const CataloguedExperiment* ExperimentCatalogue::byScene(int scene) const {
  for (const auto& row : rows_)
    if (row.scene == scene) return &row;
  return nullptr;
}

const CataloguedExperiment* ExperimentCatalogue::byId(const std::string& id) const {
  for (const auto& row : rows_)
    if (row.id == id) return &row;
  return nullptr;
}

}  // namespace fizzy
