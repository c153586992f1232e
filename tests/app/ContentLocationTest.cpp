// Where the game finds its content without --content-dir, and what it says when it finds none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ContentLocation.h"
#include "support/RunProgram.h"

namespace {

using fizzy::ContentLocation;
using testing_support::TempDir;
namespace fs = std::filesystem;

void makeContent(const fs::path& folder) {
  fs::create_directories(folder / "scenes");
}

// The build tree (content/ beside the program) comes first, then the standard layout from the
// program's own folder, wherever the whole install was moved to.
TEST(ContentLocation, BesideTheProgramThenShareFromItsOwnFolder) {
  TempDir root("install");
  const fs::path program = fs::path(root.path()) / "opt" / "bin" / "fizzylab";
  const auto candidates = ContentLocation::candidates(program);
  ASSERT_GE(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], program.parent_path() / "content");
  EXPECT_EQ(candidates[1], fs::path(root.path()) / "opt" / "share" / "fizzylab");

  makeContent(candidates[1]);
  EXPECT_EQ(ContentLocation(candidates).folder(), candidates[1]);
  makeContent(candidates[0]);
  EXPECT_EQ(ContentLocation(candidates).folder(), candidates[0]);
}

// A folder without scenes is no content; with none found, the message names every folder tried.
TEST(ContentLocation, NoneFoundNamesEveryFolderItLookedIn) {
  TempDir root("nowhere");
  const fs::path empty = fs::path(root.path()) / "empty";
  fs::create_directories(empty / "art");
  const std::vector<fs::path> tried = {empty, fs::path(root.path()) / "missing"};
  const ContentLocation location(tried);
  EXPECT_FALSE(location.found());
  const std::string message = location.notFoundMessage();
  for (const fs::path& folder : tried)
    EXPECT_NE(message.find("  " + folder.string() + "\n"), std::string::npos) << message;
  EXPECT_NE(message.find("--content-dir"), std::string::npos) << message;
}

}  // namespace
