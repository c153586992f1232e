#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/LanguageList.h"
#include "platform/sdl/render/TextFit.h"

namespace fz {
class Scene;
class Text;
}  // namespace fz

namespace fizzy {

// What `--check-content` holds the strings tables to (content/strings/): the list of languages
// is sound and each has its table; each table reads as a PO file and has a text for every key of
// English's, with the same {blanks}, and no key English lacks; every Text of a scene or prefab
// names a key English has, and fits its box in every language (TextFit), apart from the texts
// beside it. One line a problem,
// naming the table, or the scene file and object, and the key.
class StringsCheck {
 public:
  StringsCheck(const std::filesystem::path& contentDir, std::vector<std::string>& problems);

  // Closer than this, in design pixels, two texts side by side read as one.
  static constexpr float kGap = 16;

  void checkScene(const fz::Scene& scene, const std::string& label,
                  std::vector<std::string>& problems);

 private:
  using Table = std::map<std::string, std::string>;  // key -> text as shown
  void readTables(const std::filesystem::path& stringsDir, std::vector<std::string>& problems);
  void compareWithEnglish(const fz::Language& language, std::vector<std::string>& problems) const;
  void checkRow(const std::string& label, const std::string& code, const Table& table,
                const std::vector<const fz::Text*>& texts, std::vector<std::string>& problems);

  fz::LanguageList list_;
  std::map<std::string, Table> tables_;  // by code; a table that could not be read is absent
  fz::TextFit fit_;
  std::set<std::string> measured_;
};

}  // namespace fizzy
