#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace fz {
class Engine;
}

namespace fizzy {

// One experiment as the catalogue lists it.
struct CataloguedExperiment {
  // What finishing it does to the progress value.
  enum class Finish {
    OpenNext,  // raise the value to gate + 1, never lowering it
    AddOne,    // one more, whatever it is (walking water: it has no next card to open)
  };

  std::string id;        // "balloon": how the catalogue and its messages name it
  int scene = -1;        // build index of its scene file
  int gate = 0;          // the progress value from which its card plays: its place in unlock order
  std::string card;      // its carousel card's play button, by object name, in scene 2
  std::string autoplay;  // the script that plays it to Next(), from the content folder
  Finish finish = Finish::OpenNext;
  int then = 2;  // the scene Next() goes to through the loading scene
};

// The one list of the game's experiments, content/experiments.json: the progress rules, the
// carousel's buttons, the autoplay and the content check all read it, so that an experiment is
// added by one row here (and its scene, its script and its card), with no code changed.
class ExperimentCatalogue {
 public:
  static constexpr const char* kFile = "experiments.json";

  ExperimentCatalogue() = default;
  // The engine's catalogue, read from its content folder on first use; a problem with the file
  // is logged at error level, and the rows it could not read are left out.
  explicit ExperimentCatalogue(fz::Engine& engine);

  // Reads content/experiments.json; every problem is one line naming the file and the row.
  static ExperimentCatalogue read(const std::filesystem::path& contentDir,
                                  std::vector<std::string>& problems);
  // The same from the file's text (`label` names it in the problems).
  static ExperimentCatalogue parse(const std::string& text, const std::string& label,
                                   std::vector<std::string>& problems);

  // Every experiment, in unlock order: row k has gate k.
  const std::vector<CataloguedExperiment>& inUnlockOrder() const { return rows_; }
  const CataloguedExperiment* byScene(int scene) const;
  const CataloguedExperiment* byId(const std::string& id) const;
  bool isExperiment(int scene) const { return byScene(scene) != nullptr; }

 private:
  std::vector<CataloguedExperiment> rows_;
};

}  // namespace fizzy
