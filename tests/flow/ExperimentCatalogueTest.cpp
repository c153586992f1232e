// The catalogue of experiments: how a broken one is reported, and how the content check holds it
// against the scenes, the scripts and the carousel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "flow/CatalogueCheck.h"
#include "flow/ExperimentCatalogue.h"
#include "platform/scene/SceneLoader.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using fizzy::ExperimentCatalogue;
using Json = nlohmann::json;

// Ends each line with a newline, so a searched phrase can't match across two problems. An empty
// list gives "", in which no expected phrase is found, so a check that reports nothing fails its
// test.
std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

// The row the broken cases start from. with() changes or adds one field in it, so that each case
// built that way differs from this row by a single fault.
const char* const kRow =
    R"({"id": "balloon", "scene": 3, "gate": 0, "card": "Play Balloon", "autoplay": "autoplay/3.txt", "finish": "open next"})";

struct ParseCase {
  // Also the last part of the test's name, which gtest wants unique and made of letters, digits
  // and underscores.
  const char* name;
  std::string text;
  const char* problem;  // a part of the one line that names what is wrong
};

// gtest finds this by argument lookup and prints the case's name; without it a failure would show
// the struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.name;
}

// Joins plain text without parsing it, so `rows` may be empty, one row, or several with commas
// between them.
std::string catalogueOf(const std::string& rows) {
  return R"({"experiments": [)" + rows + "]}";
}

class BrokenCatalogue : public testing::TestWithParam<ParseCase> {};

// The expected phrase may stand in any of the problems, but the first one must begin with the
// file's name.
TEST_P(BrokenCatalogue, IsReportedNamingTheFileAndTheRow) {
  const ParseCase& c = GetParam();
  std::vector<std::string> problems;
  ExperimentCatalogue::parse(c.text, "experiments.json", problems);
  // Stops the test here when nothing was reported, as front() below needs at least one problem.
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(joined(problems).find(c.problem), std::string::npos) << joined(problems);
  // rfind from position 0 can match only at the very start, so this is a "starts with" test.
  EXPECT_EQ(problems.front().rfind("experiments.json", 0), 0u) << problems.front();
}

// `value` is JSON text: "1" becomes a number, while a string brings its own quotes, as in "\"open
// all\"". A key the row lacks is added, so with("gaet", "0") keeps the proper "gate" beside the
// misspelt one.
std::string with(const std::string& key, const std::string& value) {
  Json row = Json::parse(kRow);
  row[key] = Json::parse(value);
  return row.dump();
}

// In TwoRowsOneScene the second row has gate 1, the next in order after the first row's 0, so the
// repeated scene 3 is what stands out.
INSTANTIATE_TEST_SUITE_P(
    EveryFault, BrokenCatalogue,
    testing::Values(
        ParseCase{"NotJson", "{\"experiments\": [", "not a JSON object"},
        ParseCase{"NoRows", catalogueOf(""), "a list of one row or more"},
        ParseCase{"UnknownKey", R"({"experiments": [)" + std::string(kRow) + R"(], "extra": 1})",
                  "has no field \"extra\""},
        ParseCase{"MisspeltField", catalogueOf(with("gaet", "0")), "row 1 (balloon): has no field"},
        ParseCase{"MissingScene", catalogueOf(R"({"id": "x", "gate": 0, "card": "c",
                  "autoplay": "autoplay/3.txt", "finish": "open next"})"),
                  "needs \"scene\""},
        ParseCase{"GatesOutOfOrder", catalogueOf(with("gate", "1")), "row 1 has gate 0"},
        ParseCase{"TheCarouselsScene", catalogueOf(with("scene", "2")), "the carousel"},
        ParseCase{"NegativeScene", catalogueOf(with("scene", "-3")), "a whole number 0 or more"},
        ParseCase{"UnknownFinish", catalogueOf(with("finish", "\"open all\"")),
                  "\"open next\" or \"add one\""},
        ParseCase{"ScriptOutsideTheContent", catalogueOf(with("autoplay", "\"../../etc/passwd\"")),
                  "not a path inside the content folder"},
        ParseCase{"TwoRowsOneScene",
                  catalogueOf(std::string(kRow) + "," +
                              R"({"id": "again", "scene": 3, "gate": 1, "card": "Play Again",
                                  "autoplay": "autoplay/3.txt", "finish": "open next"})"),
                  "scene 3 is balloon's already"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Catalogue, AMissingFileIsAProblemAndLeavesNoExperiment) {
  testing_support::TempDir empty("catalogue");
  std::vector<std::string> problems;
  const auto catalogue = ExperimentCatalogue::read(empty.path(), problems);
  EXPECT_TRUE(catalogue.inUnlockOrder().empty());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("experiments.json: missing"), std::string::npos) << problems[0];
}

// The build's content with a catalogue of its own, and a carousel of its own if given; everything
// else is the build's.
class ContentWithCatalogue {
 public:
  // Builds the folder from links to the build's entries and writes real files just for what
  // differs. With no carousel given, the whole scenes folder is one link.
  explicit ContentWithCatalogue(const Json& catalogue, const std::string& carousel = "") {
    const fs::path build = FIZZY_BUILD_CONTENT_DIR;
    const fs::path root = dir.path();
    for (const auto& entry : fs::directory_iterator(build)) {
      const auto name = entry.path().filename();
      // The names written below must not be linked: opening such a link for writing would
      // overwrite the build's own file.
      if (name != ExperimentCatalogue::kFile && (carousel.empty() || name != "scenes"))
        fs::create_directory_symlink(entry.path(), root / name);
    }
    // The temporary stream closes at the end of this statement, so the catalogue is complete on
    // disk before check() reads it.
    std::ofstream(dir.file(ExperimentCatalogue::kFile)) << catalogue.dump(1);
    if (carousel.empty()) return;
    // A real folder here, with its scenes linked one by one, lets a single scene be replaced.
    fs::create_directory(root / "scenes");
    for (const auto& entry : fs::directory_iterator(build / "scenes"))
      if (entry.path().filename() != "2-selection.json")
        fs::create_symlink(entry.path(), root / "scenes" / entry.path().filename());
    std::ofstream(root / "scenes" / "2-selection.json") << carousel;
  }
  std::vector<std::string> check() const {
    return fizzy::checkCatalogue(fz::SceneLoader(dir.path()));
  }
  // Made before the constructor's body runs, which already links into it.
  testing_support::TempDir dir{"fizzy-catalogue"};
};

// Parses the file anew at each call, so a case may change its copy without touching another's.
Json shippedCatalogue() {
  return Json::parse(
      testing_support::readFile(fs::path(FIZZY_BUILD_CONTENT_DIR) / ExperimentCatalogue::kFile));
}

struct CheckCase {
  const char* name;
  // Edits the rows in place. A plain function pointer, so the lambdas below can't capture
  // anything.
  void (*change)(Json& rows);
  const char* problem;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

// The plain TESTs of the same name don't use this fixture. The parameterised ones run under the
// EveryDisagreement/ prefix, so gtest keeps the two as separate suites.
class CatalogueAgainstTheContent : public testing::TestWithParam<CheckCase> {};

// The baseline for the cases below: the unchanged catalogue gives no problem, so what they report
// comes from their change.
TEST(CatalogueAgainstTheContent, TheShippedOneAgrees) {
  const ContentWithCatalogue content(shippedCatalogue());
  const auto problems = content.check();
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_P(CatalogueAgainstTheContent, ADisagreementIsAContentError) {
  const CheckCase& c = GetParam();
  Json catalogue = shippedCatalogue();
  // Must come before the content is built, as the constructor writes the catalogue out.
  c.change(catalogue["experiments"]);
  const ContentWithCatalogue content(catalogue);
  const auto problems = content.check();
  // Looks through all the problems, since one change can upset several rows, as swapped cards do.
  EXPECT_NE(joined(problems).find(c.problem), std::string::npos) << joined(problems);
}

// A carousel whose fields hold the wrong kinds of values is reported (by the scene check, and
// here as a carousel without panels), never a crash of the check.
TEST(CatalogueAgainstTheContent, ACarouselOfWrongValuesIsReported) {
  const ContentWithCatalogue content(
      shippedCatalogue(),
      R"({"objects": [{"id": 5, "name": ["x"], "components": [{"type": "Selection", "Scenes": 7}]},
                      {"id": "b", "name": "Play Balloon", "components": [
                        {"type": "UnlockScene", "myUnlockInd": "zero"},
                        {"type": "Button", "onClick": [{"target": 1, "method": 2}]}]}]})");
  const auto problems = content.check();
  EXPECT_NE(joined(problems).find("lists no panels"), std::string::npos) << joined(problems);
}

// The indexes count from 0 in the shipped order: rows[0] is balloon, rows[1] rainbow, and rows[5]
// the last of six. Reordering or adding rows there means changing these cases too; ARowLess, for
// one, expects 6 panels against 5 experiments.
INSTANTIATE_TEST_SUITE_P(
    EveryDisagreement, CatalogueAgainstTheContent,
    testing::Values(
        CheckCase{"NoSceneFile", [](Json& rows) { rows[0]["scene"] = 11; },
                  "balloon: there is no scene file for scene 11"},
        CheckCase{"NoAutoplay", [](Json& rows) { rows[1]["autoplay"] = "autoplay/99.txt"; },
                  "rainbow: its autoplay script autoplay/99.txt is missing"},
        CheckCase{"NextLeadsNowhere", [](Json& rows) { rows[5]["then"] = 12; },
                  "Next() leads to scene 12, which has no scene file"},
        CheckCase{"CardNotInTheCarousel", [](Json& rows) { rows[2]["card"] = "Play Lemonade"; },
                  "card \"Play Lemonade\" is not in the carousel"},
        CheckCase{"CardsInEachOthersPlaces",
                  [](Json& rows) {
                    // Swapping both cards keeps each of them in the carousel, so the complaint is
                    // about the place and not about a missing card.
                    rows[0]["card"] = "Play Rainbow";
                    rows[1]["card"] = "Play Balloon";
                  },
                  "balloon's card \"Play Rainbow\" must stand in the carousel's panel 0"},
        CheckCase{"AButtonPlayingAnotherExperiment", [](Json& rows) { rows[0]["id"] = "bubbles"; },
                  "bubbles's card \"Play Balloon\" must play scene 3"},
        CheckCase{"ARowLess", [](Json& rows) { rows.erase(rows.size() - 1); },
                  "the carousel has 6 panels, the catalogue 5 experiments"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
