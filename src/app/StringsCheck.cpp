/*
 * Holds each language's table against English, and each scene's texts against their boxes and
 * neighbours, adding one line a problem to the caller's vector. The constructor reads the language
 * list, fills tables_ from it and compares every other table with English; checkScene then works
 * from those tables, scene by scene. A table that fails to read gets no entry in tables_, and the
 * later steps pass over it instead of reporting it again. measured_ lasts as long as the object,
 * so a finding already made in one scene is not repeated for the next.
 */
#include "app/StringsCheck.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/PoFile.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Text.h"

namespace fizzy {

namespace {

std::string tableLabel(const std::string& code) {
  return "strings/" + code + ".po";
}

// The {blanks} a text leaves for the game to fill.
std::set<std::string> blanksOf(const std::string& text) {
  // Static, so the pattern is compiled once. "{n} of {max_1}" gives {n} and {max_1}; "{a b}" gives
  // nothing, since a space is not allowed between the braces.
  static const std::regex blank(R"(\{[A-Za-z0-9_]+\})");
  // A set drops order and repeats, so a translation may move a blank or use it twice.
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
  // The language code belongs to the key because the same textKey shows another string in each
  // language.
  return text.textKey + " " + code + " " + std::to_string(text.fontSize) + " " +
         std::to_string(text.size.x) + " " + std::to_string(text.size.y) + " " +
         std::to_string(text.outlineWidth) + " " + std::to_string(static_cast<int>(text.alignment));
}

std::string place(const std::string& label, const fz::Text& text) {
  return label + ": " + text.gameObject().path() + ": Text.textKey \"" + text.textKey + "\"";
}

}  // namespace

StringsCheck::StringsCheck(const std::filesystem::path& contentDir,
                           std::vector<std::string>& problems) {
  const auto stringsDir = contentDir / "strings";
  list_ = fz::LanguageList::read(stringsDir, problems);
  readTables(stringsDir, problems);
  // Runs after readTables because each comparison needs both tables filled.
  for (const fz::Language& language : list_.languages)
    if (language.code != fz::LanguageList::kSource) compareWithEnglish(language, problems);
}

void StringsCheck::readTables(const std::filesystem::path& stringsDir,
                              std::vector<std::string>& problems) {
  for (const fz::Language& language : list_.languages) {
    const fz::PoFile file = fz::PoFile::read(stringsDir / (language.code + ".po"));
    if (!file.error.empty()) {
      problems.push_back(tableLabel(language.code) + ": " + file.error);
      // Leaves before tables_[...] below would create an entry, which keeps an unreadable table
      // absent rather than empty.
      continue;
    }
    const bool source = language.code == fz::LanguageList::kSource;
    Table& table = tables_[language.code];
    // An empty English translation falls back to the entry's English text. In another language it
    // stays empty, for compareWithEnglish to report as missing. If a key comes twice, the later
    // entry wins.
    for (const fz::PoEntry& entry : file.entries)
      table[entry.key] = entry.translation.empty() && source ? entry.english : entry.translation;
  }
  // With the error code, a folder that cannot be opened yields an end iterator and the loop does
  // not run, where the other overload would throw.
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
    // A key that is present but empty counts the same as a missing one, and its blanks are not
    // compared.
    if (found == table->second.end() || found->second.empty()) {
      problems.push_back(label + ": the key \"" + key + "\" of " + source +
                         " has no text in this language");
      continue;
    }
    // For English "{a} of {b}", the text "{b}: {a}" passes, while "{a}" alone is reported as
    // filling {a} against {a} {b}.
    const auto wanted = blanksOf(text), given = blanksOf(found->second);
    if (wanted != given)
      problems.push_back(label + ": \"" + key + "\" fills " + joined(given) + ", " + source +
                         " fills " + joined(wanted));
  }
  // The other direction: the loop above walks only English keys and would not notice extra ones
  // here.
  for (const auto& [key, text] : table->second)
    if (!english->second.count(key))
      problems.push_back(label + ": \"" + key + "\" is no key of " + source);
}

// Each text in every language, on its own (it fits its box) and beside the texts that share its
// parent (a row of labels under buttons): two of them drawn closer than kGap design pixels side
// by side read as one.
void StringsCheck::checkScene(const fz::Scene& scene, const std::string& label,
                              std::vector<std::string>& problems) {
  const auto english = tables_.find(fz::LanguageList::kSource);
  if (english == tables_.end()) return;
  // Grouped by parent because checkRow compares local positions, which share a coordinate space
  // only under the same parent. The map is ordered by address, so the order of reported rows can
  // differ between runs.
  std::map<const fz::Transform*, std::vector<const fz::Text*>> rows;
  scene.forEachObject(
      [&](fz::GameObject& object) {
        for (const fz::Text* text : object.getComponents<fz::Text>()) {
          if (text->textKey.empty()) continue;
          if (!english->second.count(text->textKey)) {
            problems.push_back(place(label, *text) + ": no such key in " +
                               tableLabel(fz::LanguageList::kSource));
            continue;
          }
          rows[object.transform().parent()].push_back(text);
        }
      },
      /*includeInactive=*/true);
  // Starts after the walk has ended, as a row is complete only then. Inactive objects were
  // included, so texts hidden at first are measured too.
  for (const auto& [code, table] : tables_)
    for (const auto& [parent, texts] : rows) checkRow(label, code, table, texts, problems);
}

void StringsCheck::checkRow(const std::string& label, const std::string& code, const Table& table,
                            const std::vector<const fz::Text*>& texts,
                            std::vector<std::string>& problems) {
  // A text's visible ink as a rectangle in its parent's space, with the local scale applied.
  struct Drawn {
    const fz::Text* text;
    std::string shown;
    float left, right, bottom, top;
  };
  std::vector<Drawn> drawn;
  for (const fz::Text* text : texts) {
    auto shown = table.find(text->textKey);
    if (shown == table.end() || shown->second.empty()) continue;  // said by compareWithEnglish
    const std::string at =
        place(label, *text) + " in " + tableLabel(code) + " (\"" + shown->second + "\")";
    // insert().second is true only for a look not seen before. The ink is still measured below for
    // a known look, since its neighbours may be different here.
    if (measured_.insert(measuredLook(*text, code)).second)
      if (std::string why = fit_.problem(*text, shown->second); !why.empty())
        problems.push_back(at + " " + why);
    const fz::TextFit::Ink ink = fit_.inkOf(*text, shown->second);
    // A text that leaves no ink cannot crowd another.
    if (ink.empty()) continue;
    const fz::Vec3 at3 = text->transform().localPosition();
    const fz::Vec3 scale = text->transform().localScale();
    // At x 100 with ink from -40 to 40 and scale 0.5, the edges are 80 and 120. Vertically the ink
    // is centred on the position, half its scaled height each way.
    drawn.push_back({text, shown->second, at3.x + ink.left * scale.x, at3.x + ink.right * scale.x,
                     at3.y - ink.height * scale.y / 2, at3.y + ink.height * scale.y / 2});
  }
  for (size_t i = 0; i < drawn.size(); ++i)
    for (size_t j = i + 1; j < drawn.size(); ++j) {
      const Drawn& a = drawn[i];
      const Drawn& b = drawn[j];
      // The vertical ranges must truly overlap; texts on separate lines, or just touching, are not
      // side by side.
      const bool sideBySide = std::min(a.top, b.top) > std::max(a.bottom, b.bottom);
      // Edges 0 to 100 and 110 to 200 give 110 - 100 = 10, which is under kGap and reported.
      // Overlapping texts give a negative gap and are reported too; exactly 16 passes.
      const float gap = std::max(a.left, b.left) - std::min(a.right, b.right);
      if (!sideBySide || gap >= kGap) continue;
      // The left edges are part of the key, so the same pair at the same places is reported once,
      // and judged anew where a scene moves it.
      const std::string pair = a.text->textKey + " " + b.text->textKey + " " + code + " " +
                               std::to_string(a.left) + " " + std::to_string(b.left);
      if (!measured_.insert(pair).second) continue;
      problems.push_back(place(label, *a.text) + " in " + tableLabel(code) + " (\"" + a.shown +
                         "\") is drawn " + std::to_string(std::lround(gap)) +
                         " design pixels from " + b.text->gameObject().path() + " (\"" + b.shown +
                         "\"), less than " + std::to_string(static_cast<int>(kGap)));
    }
}

}  // namespace fizzy
