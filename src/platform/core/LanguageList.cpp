/*
 * Loads the language list from JSON and answers lookups by code, by number and by the system's
 * locales. read gathers problems instead of stopping at the first, and one problem of its own is
 * enough to replace the list with English alone. normalisedLocale serves both sides: read demands
 * codes already in that form, so match can compare them with normalised locales directly.
 */
#include "platform/core/LanguageList.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace fz {

namespace {

// "pt-BR.UTF-8", "pt_br" -> "pt_BR"; "de" -> "de".
std::string normalisedLocale(std::string locale) {
  // With neither mark present the find gives npos and substr keeps the whole text.
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::replace(locale.begin(), locale.end(), '-', '_');
  const size_t cut = locale.find('_');
  for (size_t i = 0; i < locale.size(); ++i) {
    const auto c = static_cast<unsigned char>(locale[i]);
    // Only what follows the first underscore is put in capitals, so "PT-br" becomes "pt_BR", and a
    // code without one is lower case throughout.
    locale[i] =
        static_cast<char>(cut != std::string::npos && i > cut ? std::toupper(c) : std::tolower(c));
  }
  return locale;
}

std::string languageOf(const std::string& code) {
  return code.substr(0, code.find('_'));
}

LanguageList englishAlone() {
  LanguageList list;
  list.languages.push_back({LanguageList::kSource, "English", 1});
  return list;
}

}  // namespace

LanguageList LanguageList::read(const std::filesystem::path& stringsDir,
                                std::vector<std::string>& problems) {
  const auto file = stringsDir / kFileName;
  const std::string label = "strings/" + std::string(kFileName);
  std::ifstream in(file);
  if (!in) {
    problems.push_back(label + ": missing (the list of the game's languages)");
    return englishAlone();
  }
  // Exceptions are off: malformed text gives a discarded value, which fails the object test below.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object() || !doc.contains("languages") || !doc["languages"].is_array()) {
    problems.push_back(label +
                       ": expected {\"languages\": [{\"code\", \"name\", \"number\"}, ...]}");
    return englishAlone();
  }
  LanguageList list;
  std::set<std::string> codes;
  std::set<int> numbers;
  // The caller's vector may already hold problems from elsewhere; only those added after this
  // point count against the list.
  const size_t before = problems.size();
  for (const auto& entry : doc["languages"]) {
    const auto at = label + ": language " + std::to_string(list.languages.size() + 1) + ": ";
    // is_object comes first because value() throws on anything else. A missing key yields null,
    // which fails its type test.
    if (!entry.is_object() || !entry.value("code", nlohmann::json()).is_string() ||
        !entry.value("name", nlohmann::json()).is_string() ||
        !entry.value("number", nlohmann::json()).is_number_integer()) {
      problems.push_back(at + "needs a \"code\", a \"name\" and a whole \"number\"");
      continue;
    }
    Language language{entry["code"], entry["name"], entry["number"]};
    // A code must equal its own normal form: "pt-br" would become "pt_BR" and is refused.
    if (language.code.empty() || normalisedLocale(language.code) != language.code)
      problems.push_back(at + "\"" + language.code + "\" is no language code (such as de, pt_BR)");
    if (!codes.insert(language.code).second)
      problems.push_back(at + "\"" + language.code + "\" is listed twice");
    // A number below 1 is refused before it reaches the set.
    if (language.number < 1 || !numbers.insert(language.number).second)
      problems.push_back(at + "number " + std::to_string(language.number) +
                         " must be 1 or more and belong to no other language");
    list.languages.push_back(std::move(language));
  }
  if (list.languages.empty() || list.languages.front().code != kSource)
    problems.push_back(label + ": English (\"en\"), the source of every table, must come first");
  return problems.size() == before ? list : englishAlone();
}

const Language* LanguageList::find(const std::string& code) const {
  for (const Language& language : languages)
    if (language.code == code) return &language;
  return nullptr;
}

const Language* LanguageList::findNumber(int number) const {
  for (const Language& language : languages)
    if (language.number == number) return &language;
  return nullptr;
}

std::string LanguageList::codes() const {
  std::string out;
  for (const Language& language : languages) out += (out.empty() ? "" : ", ") + language.code;
  return out;
}

// Both tests run for one locale before the next is tried, so the user's order wins: with pt_BR and
// de on offer, "pt_PT" then "de" gives pt_BR. The pointer returned points into `languages` and
// lasts until that vector changes.
const Language* LanguageList::match(const std::vector<std::string>& preferredLocales) const {
  for (const std::string& raw : preferredLocales) {
    const std::string locale = normalisedLocale(raw);
    // These name no language; "C.UTF-8" arrives here as "c".
    if (locale.empty() || locale == "c" || locale == "posix") continue;
    if (const Language* exact = find(locale)) return exact;
    for (const Language& language : languages)
      if (languageOf(language.code) == languageOf(locale)) return &language;
  }
  return nullptr;
}

}  // namespace fz
