#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fz {
class Scene;
}

namespace fizzy {

class ExperimentCatalogue;

// Holds the autoplay scripts against the scenes they play. Every script of autoplay/ and every
// catalogue row's must parse (ScriptRunner::parse), and every object a line names, by name or
// Parent/Child path, must be in the scene the line runs in: the script's own (its row's scene, or
// N for autoplay/N.txt), or after `expect-scene N`, scene N. The carousel's script is made from
// the catalogue and has no file.
class AutoplayScriptCheck {
 public:
  // Reads and parses the scripts; what does not parse goes to `problems`.
  AutoplayScriptCheck(const std::filesystem::path& contentDir, const ExperimentCatalogue& catalogue,
                      std::vector<std::string>& problems);

  // The lines that run in this scene (`label` names its file): what they name must be in it.
  void checkScene(const fz::Scene& scene, const std::string& label,
                  std::vector<std::string>& problems) const;

 private:
  struct NamingLine {
    std::string where;  // autoplay/8.txt:5: "drag Paper Bottle"
    int scene;
    std::vector<std::string> names;
  };

  void read(const std::filesystem::path& contentDir, const std::string& name,
            std::optional<int> scene, std::vector<std::string>& problems);

  std::vector<NamingLine> lines_;
};

}  // namespace fizzy
