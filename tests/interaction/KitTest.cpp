#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/Kit.h"
#include "support/TestScene.h"

namespace {

// A list the chains index without looking, as a manager's content check sees it: the names of
// its entries ("" for an entry left empty), the entries it needs, and whether each entry must
// be named "Front" and its number from 1, as the walking water's beakers are.
struct EntriesCase {
  const char* name;
  std::vector<std::string> entries;
  std::size_t used;
  bool named;
  std::vector<std::string> problems;
  friend void PrintTo(const EntriesCase& c, std::ostream* os) { *os << c.name; }
};

class NeedEntries : public testing::TestWithParam<EntriesCase> {};

TEST_P(NeedEntries, NamesAShortListAndEveryEntryLeftEmptyOrWrong) {
  const EntriesCase& c = GetParam();
  fz::TestEngine t;
  fizzy::ObjectList list;
  for (const std::string& entry : c.entries)
    list.emplace_back(entry.empty() ? nullptr : &t.make(entry));
  fizzy::EntryRule rule;
  if (c.named)
    rule = [](std::size_t k, const fz::Handle<fz::GameObject>& beaker) {
      const std::string name = "Front" + std::to_string(k + 1);
      return beaker->name == name ? std::string() : "is not " + name;
    };
  std::vector<std::string> problems;
  fizzy::needEntries("Beakers", list, c.used, problems, rule);
  EXPECT_EQ(problems, c.problems);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, NeedEntries,
    testing::Values(
        EntriesCase{"AllThere", {"Front1", "Front2", "Spare"}, 2, true, {}},
        EntriesCase{"Short", {"Front1"}, 2, true, {"\"Beakers\" needs 2 entries, has 1"}},
        EntriesCase{"EmptyAndMisnamed",
                    {"", "Front3", "Front3"},
                    3,
                    true,
                    {"\"Beakers\"[0] is not set", "\"Beakers\"[1] is not Front2"}},
        EntriesCase{"OnlyUsedEntriesAreChecked", {"Front1", ""}, 1, true, {}},
        EntriesCase{
            "WithoutARuleAnySetEntryWill", {"Jug", ""}, 2, false, {"\"Beakers\"[1] is not set"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
