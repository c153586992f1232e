#include "app/StringsCheck.h"

#include <regex>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/PoFile.h"
#include "platform/core/Scene.h"
#include "platform/nodes/Text.h"

namespace fizzy {

namespace {

std::string tableLabel(const std::string& code) {
  return "strings/" + code + ".po";
}

// The {blanks} a text leaves for the game to fill.
std::set<std::string> blanksOf(const std::string& text) {
  static const std::regex blank(R"(\{[A-Za-z0-9_]+\})");
  std::set<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), blank);
       it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

std::string joined(const std::set<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : " ") + name;
  return out.empty() ? "none" : out;
}

// A prefab's text stands in many scenes: each look is measured, and reported, once.
std::string measuredLook(const fz::Text& text, const std::string& code) {
  return text.textKey + " " + code + " " + std::to_string(text.fontSize) + " " +
         std::to_string(text.size.x) + " " + std::to_string(text.size.y) + " " +
         std::to_string(text.outlineWidth) + " " + std::to_string(static_cast<int>(text.alignment));
}

}  // namespace

StringsCheck::StringsCheck(const std::filesystem::path& contentDir,
                           std::vector<std::string>& problems) {
  const auto stringsDir = contentDir / "strings";
  list_ = fz::LanguageList::read(stringsDir, problems);
  readTables(stringsDir, problems);
  for (const fz::Language& language : list_.languages)
    if (language.code != fz::LanguageList::kSource) compareWithEnglish(language, problems);
}

void StringsCheck::readTables(const std::filesystem::path& stringsDir,
                              std::vector<std::string>& problems) {
  for (const fz::Language& language : list_.languages) {
    const fz::PoFile file = fz::PoFile::read(stringsDir / (language.code + ".po"));
    if (!file.error.empty()) {
      problems.push_back(tableLabel(language.code) + ": " + file.error);
      continue;
    }
    const bool source = language.code == fz::LanguageList::kSource;
    Table& table = tables_[language.code];
    for (const fz::PoEntry& entry : file.entries)
      table[entry.key] = entry.translation.empty() && source ? entry.english : entry.translation;
  }
  std::error_code ec;
  for (const auto& item : std::filesystem::directory_iterator(stringsDir, ec))
    if (item.path().extension() == ".po" && !list_.find(item.path().stem().string()))
      problems.push_back(tableLabel(item.path().stem().string()) + ": not a language of strings/" +
                         fz::LanguageList::kFileName);
}

void StringsCheck::compareWithEnglish(const fz::Language& language,
                                      std::vector<std::string>& problems) const {
  auto english = tables_.find(fz::LanguageList::kSource);
  auto table = tables_.find(language.code);
  if (english == tables_.end() || table == tables_.end()) return;
  const std::string label = tableLabel(language.code);
  const std::string source = tableLabel(fz::LanguageList::kSource);
  for (const auto& [key, text] : english->second) {
    auto found = table->second.find(key);
    if (found == table->second.end() || found->second.empty()) {
      problems.push_back(label + ": the key \"" + key + "\" of " + source +
                         " has no text in this language");
      continue;
    }
    const auto wanted = blanksOf(text), given = blanksOf(found->second);
    if (wanted != given)
      problems.push_back(label + ": \"" + key + "\" fills " + joined(given) + ", " + source +
                         " fills " + joined(wanted));
  }
  for (const auto& [key, text] : table->second)
    if (!english->second.count(key))
      problems.push_back(label + ": \"" + key + "\" is no key of " + source);
}

void StringsCheck::checkScene(const fz::Scene& scene, const std::string& label,
                              std::vector<std::string>& problems) {
  const auto english = tables_.find(fz::LanguageList::kSource);
  scene.forEachObject(
      [&](fz::GameObject& object) {
        for (const fz::Text* text : object.getComponents<fz::Text>()) {
          if (text->textKey.empty()) continue;
          const std::string at =
              label + ": " + object.path() + ": Text.textKey \"" + text->textKey + "\"";
          if (english == tables_.end()) return;
          if (!english->second.count(text->textKey)) {
            problems.push_back(at + ": no such key in " + tableLabel(fz::LanguageList::kSource));
            continue;
          }
          for (const auto& [code, table] : tables_) {
            auto shown = table.find(text->textKey);
            if (shown == table.end() || shown->second.empty()) continue;  // said above
            if (!measured_.insert(measuredLook(*text, code)).second) continue;
            if (std::string why = fit_.problem(*text, shown->second); !why.empty())
              problems.push_back(at + " in " + tableLabel(code) + " (\"" + shown->second + "\") " +
                                 why);
          }
        }
      },
      /*includeInactive=*/true);
}

}  // namespace fizzy
