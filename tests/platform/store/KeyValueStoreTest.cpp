/*
 * Drives a key-value store of integers against real files and checks what survives reopening, a
 * second store on the same file, a lock, a killed process, a failed write, damage and missing
 * permissions. Most tests open a store in a temporary folder, change it, and look again through a
 * later store or a separate SQLite connection, so what is checked is the file and not the first
 * store's memory. The store's messages go through a log into a trace, where the tests search for
 * error lines. Harsh conditions run in a forked child, which answers through its exit status or a
 * pipe.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdl/DataDir.h"
#include "platform/store/KeyValueStore.h"
#include "support/RunProgram.h"

namespace fz {
namespace {

namespace fs = std::filesystem;

// The bytes land exactly as given and replace earlier content. The temporary stream closes at the
// end of the statement, so the file is complete before a store opens it.
void writeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

using testing_support::readFile;

// Opens the file, making it if it is absent, and runs all statements in `sql`. A failed ASSERT
// here returns from this helper only, so a test that depends on the result has to ask
// HasFatalFailure() itself.
void runSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  // Copied before the close, because the text belongs to the connection.
  const std::string message = sqlite3_errmsg(db);
  sqlite3_close(db);
  ASSERT_EQ(result, SQLITE_OK) << message;
}

// Picks the events that start with "log error ", in the order they were traced. Tests count them
// to show that a problem was reported once, or that nothing was reported.
std::vector<std::string> errorLines(const Trace& trace) {
  std::vector<std::string> errors;
  for (const auto& event : trace.events())
    if (event.rfind("log error ", 0) == 0) errors.push_back(event);
  return errors;
}

// The whole event has to match: "pref set UnlockScene 5" is not found in "pref set UnlockScene
// 50".
bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Whether a trace line names the file (quoted inside the quoted log text).
bool mentions(const std::string& line, const fs::path& file) {
  // The closing quote matters: the name of a file moved aside begins with the store's own name, so
  // without the quote a line naming only the moved file would also count as naming the store.
  return line.find("\\\"" + file.string() + "\\\"") != std::string::npos;
}

// The damaged files moved aside in a folder (without their side files).
std::vector<fs::path> damagedFiles(const fs::path& folder) {
  // regex_match needs the whole name to fit, so a side file ending in "-wal" is left out. The
  // optional last number tells apart files whose other digits are the same.
  static const std::regex name(R"(progress\.sqlite3\.damaged-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
  return found;
}

// Every path under `root` with its bytes ("/" for a folder), to show that nothing changed.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  // A map is ordered by path, so two snapshots compare equal whatever order the folder is listed
  // in.
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    entries[entry.path().string()] = entry.is_directory() ? "/" : readFile(entry.path());
  return entries;
}

// Each test works in a folder of its own under the system's temporary folder.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse: the paths derive from the folder,
  // and the log holds on to the trace, so the trace has to come before it.
  testing_support::TempDir folder_{"fizzy-store"};
  fs::path root_ = folder_.path();
  fs::path dataDir_ = root_ / "data";
  fs::path file_ = dataDir_ / "progress.sqlite3";
  Trace trace_;
  Log log_{trace_};
};

struct Entry {
  std::string key;
  int value;
};

// Values and keys at the edges: zero, both ends of int, an empty key, characters outside ASCII,
// and a key that would end the statement early if it were pasted into SQL text instead of bound.
const std::vector<Entry> kEntries = {
    {"UnlockScene", 5},   {"StartPolicy", 100},
    {"ConsentSet", 0},    {"it's \"quoted\"'); DROP TABLE prefs; --", -7},
    {"Größe 🎈", INT_MAX}, {"", INT_MIN},
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopen) {
  // Neither folder exists yet, so open() has to make the whole chain.
  const fs::path nested = dataDir_ / "deeper" / "still";
  {
    KeyValueStore store(log_, trace_);
    ASSERT_TRUE(store.open(nested));
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.file(), nested / "progress.sqlite3");
    store.setInt("UnlockScene", 1);  // overwritten below
    for (const auto& entry : kEntries) store.setInt(entry.key, entry.value);
  }
  EXPECT_TRUE(contains(trace_.events(), "pref set UnlockScene 5"));
  EXPECT_TRUE(contains(trace_.events(), "pref set StartPolicy 100"));

  // The first store was destroyed at the end of the block above, so these values can come only
  // from the file.
  KeyValueStore reopened(log_, trace_);
  ASSERT_TRUE(reopened.open(nested));
  for (const auto& entry : kEntries) {
    EXPECT_TRUE(reopened.hasKey(entry.key)) << entry.key;
    // The default 42 is none of the stored values, so a lost key cannot pass for a found one.
    EXPECT_EQ(reopened.getInt(entry.key, 42), entry.value) << entry.key;
  }
  EXPECT_TRUE(errorLines(trace_).empty());
}

TEST_F(KeyValueStoreTest, AbsentKeysReadTheDefaultAndZeroIsAValue) {
  KeyValueStore store(log_, trace_);
  ASSERT_TRUE(store.open(dataDir_));
  EXPECT_FALSE(store.hasKey("StartPolicy"));
  EXPECT_EQ(store.getInt("UnlockScene"), 0);
  EXPECT_EQ(store.getInt("UnlockScene", 7), 7);

  store.setInt("ConsentSet", 0);
  EXPECT_TRUE(store.hasKey("ConsentSet"));
  // A stored 0 has to win over the default 9. A store that took 0 for "absent" would return 9
  // here.
  EXPECT_EQ(store.getInt("ConsentSet", 9), 0);
  // Keys are told apart by case.
  EXPECT_FALSE(store.hasKey("consentset"));
}

TEST_F(KeyValueStoreTest, DeleteAllForgetsEveryKeyOnDisk) {
  {
    KeyValueStore store(log_, trace_);
    ASSERT_TRUE(store.open(dataDir_));
    store.setInt("UnlockScene", 4);
    store.setInt("StartPolicy", 100);
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("UnlockScene"));
    EXPECT_EQ(store.getInt("StartPolicy"), 0);
    // Set after the deletion, to show that the store still writes afterwards and that deleteAll()
    // does not reach later changes.
    store.setInt("ConsentSet", 0);
  }
  KeyValueStore reopened(log_, trace_);
  ASSERT_TRUE(reopened.open(dataDir_));
  EXPECT_FALSE(reopened.hasKey("UnlockScene"));
  EXPECT_FALSE(reopened.hasKey("StartPolicy"));
  EXPECT_TRUE(reopened.hasKey("ConsentSet"));
  EXPECT_TRUE(errorLines(trace_).empty());
}

// A rule gets the stored value, or nothing when the key is absent, and returns the value to store.
// An absent key counts as 0, so the first use stores 1.
const KeyValueStore::Rule kAddOne = [](std::optional<int> stored) {
  return stored.value_or(0) + 1;
};

// A second game on the same data folder: each store reads what the other committed, and a rule
// meets the other's value, not the one its own game read before.
TEST_F(KeyValueStoreTest, TwoStoresOnOneFileKeepEachOthersChanges) {
  KeyValueStore first(log_, trace_), second(log_, trace_);
  ASSERT_TRUE(first.open(dataDir_));
  ASSERT_TRUE(second.open(dataDir_));
  EXPECT_FALSE(first.hasKey("StartPolicy"));
  second.setInt("StartPolicy", 100);
  EXPECT_TRUE(first.hasKey("StartPolicy"));
  EXPECT_EQ(first.getInt("StartPolicy"), 100);

  // Six additions in turn have to give 6. If each store counted on from the value it last wrote
  // itself, both would go 1, 2, 3 and the file would end at 3.
  for (int round = 0; round < 3; ++round) {
    first.update("rating.events", kAddOne);
    second.update("rating.events", kAddOne);
  }
  EXPECT_EQ(first.getInt("rating.events"), 6);
  EXPECT_EQ(second.getInt("rating.events"), 6);

  second.deleteAll();
  EXPECT_FALSE(first.hasKey("rating.events"));
  EXPECT_TRUE(errorLines(trace_).empty());
}

// The value under `key` in the file, read by a connection of its own.
std::optional<int> storedValue(const fs::path& file, const std::string& key) {
  // Starts empty and is filled only if every step succeeds, so an absent key and a file that
  // cannot be read both give nullopt.
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  std::optional<int> value;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) ==
          SQLITE_OK &&
      sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    value = sqlite3_column_int(statement, 0);
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // one. Both calls accept null, so a failure at an earlier step needs no branch of its own.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

// Another game in the middle of a write: it holds the store's write lock until it commits.
class LockHolder {
 public:
  explicit LockHolder(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    // Takes the write lock at once, where a plain BEGIN would wait for the first write. The lock
    // then stands before the test touches its own store.
    run("BEGIN EXCLUSIVE");
  }
  // Closing with the transaction still open rolls it back, so a test that wants the other game's
  // changes has to run COMMIT first.
  ~LockHolder() { sqlite3_close(db_); }
  void run(const std::string& sql) {
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
  }
  // SQLite turns autocommit off for the length of a transaction, so 0 means that the lock has not
  // been given up.
  bool holding() const { return sqlite3_get_autocommit(db_) == 0; }

 private:
  sqlite3* db_ = nullptr;
};

// One way for changes held back by a lock to reach the file: the name labels the test, and the
// function receives the engine and may destroy it.
struct LandingCase {
  std::string name;
  // What the game does once the lock is gone; the store belongs to the engine.
  std::function<void(std::unique_ptr<Engine>& engine)> afterTheLock;
};

// GoogleTest finds this overload by the type's namespace and prints the name where it would
// otherwise dump the object's bytes.
void PrintTo(const LandingCase& landing, std::ostream* out) {
  *out << landing.name;
}

class LockedStoreTest : public KeyValueStoreTest,
                        public ::testing::WithParamInterface<LandingCase> {};

// A set that meets the lock neither waits for it nor is forgotten: it holds for the game at once
// and is written once the lock is gone, its rule applied to what the other game committed.
TEST_P(LockedStoreTest, ChangesMadeUnderAnotherGamesLockLandWhenItIsGone) {
  auto engine = std::make_unique<Engine>();
  auto owned = std::make_unique<KeyValueStore>(log_, trace_);
  // The engine takes ownership below, so this reference is good only as long as the engine lives.
  // One case destroys the engine, which is why the checks after that step read the file and not
  // `store`.
  KeyValueStore& store = *owned;
  ASSERT_TRUE(store.open(dataDir_));
  engine->setPrefs(std::move(owned));
  // Committed before the lock is taken, so both games start from UnlockScene 1.
  store.setInt("UnlockScene", 1);
  {
    LockHolder otherGame(file_);
    otherGame.run("INSERT INTO prefs VALUES ('rating.events', 4)");
    otherGame.run("UPDATE prefs SET value = 5 WHERE key = 'UnlockScene'");
    // Raises the value to 2 only from 1 or below; nullopt leaves it alone. Under the lock the
    // store knows 1, so the game sees 2. Once the lock is gone the rule meets the other game's 5,
    // returns nullopt, and 5 stays.
    store.update("UnlockScene", [](std::optional<int> stored) -> std::optional<int> {
      if (stored.value_or(0) <= 1) return 2;
      return std::nullopt;
    });
    store.setInt("StartPolicy", 100);
    // The other game's uncommitted 4 is the value this has to meet in the end: 4 + 1 = 5.
    store.update("rating.events", kAddOne);
    // A frame that runs while the lock is held must neither lose the waiting changes nor report an
    // error.
    engine->runFrame(1.0f / 60);
    ASSERT_TRUE(otherGame.holding());
    EXPECT_EQ(store.getInt("UnlockScene"), 2);
    EXPECT_EQ(store.getInt("StartPolicy"), 100);
    // The game already reads 100, yet a separate connection finds no such row: the change is still
    // waiting.
    EXPECT_EQ(storedValue(file_, "StartPolicy"), std::nullopt);
    otherGame.run("COMMIT");
  }
  GetParam().afterTheLock(engine);

  EXPECT_EQ(storedValue(file_, "UnlockScene"), 5);
  EXPECT_EQ(storedValue(file_, "StartPolicy"), 100);
  EXPECT_EQ(storedValue(file_, "rating.events"), 5);
  // The streamed front() is evaluated only when the check fails, which is when the list has a
  // first line.
  EXPECT_TRUE(errorLines(trace_).empty()) << errorLines(trace_).front();
}

INSTANTIATE_TEST_SUITE_P(
    KeyValueStore, LockedStoreTest,
    ::testing::Values(LandingCase{"AtTheNextFrame",
                                  [](std::unique_ptr<Engine>& engine) {
                                    // The frame runs with the lock gone and writes the waiting
                                    // changes. The store then has to show the file's 5 and drop
                                    // the 2 it showed under the lock.
                                    engine->runFrame(1.0f / 60);
                                    EXPECT_EQ(engine->prefs().getInt("UnlockScene"), 5);
                                  }},
                      LandingCase{"WhenTheGameCloses",
                                  [](std::unique_ptr<Engine>& engine) { engine.reset(); }}),
    [](const auto& info) { return info.param.name; });

// Runs `child` in a forked process and returns its wait status.
int runInChild(const std::function<void()>& child) {
  // The child gets a copy of the test's memory, so nothing it records in variables reaches the
  // parent. Results have to travel by exit status, by pipe or through files.
  const pid_t pid = fork();
  if (pid == 0) {
    child();
    // Unlike exit() or a return, this runs no exit handlers and no destructors of the parent's
    // copied objects, so the child neither goes on with the test run nor removes the fixture's
    // folder.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST_F(KeyValueStoreTest, SetSurvivesTheProcessBeingKilledRightAfterIt) {
  const int status = runInChild([&] {
    Trace trace;
    Log log(trace);
    KeyValueStore store(log, trace);
    if (!store.open(dataDir_)) _exit(1);
    // Five sets in a row, so the check for 5 below also catches a store that writes only some of
    // them in time.
    for (int progress = 1; progress <= 5; ++progress) store.setInt("UnlockScene", progress);
    // This signal cannot be caught and no destructor runs, so a value that waited for the store to
    // close would be lost.
    raise(SIGKILL);
  });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  KeyValueStore store(log_, trace_);
  ASSERT_TRUE(store.open(dataDir_));
  EXPECT_EQ(store.getInt("UnlockScene"), 5);
}

// The child lets one write succeed, makes the next fail, and sends back three things, one per
// line: the value it reads, whether the store still calls itself persistent, and its error lines.
TEST_F(KeyValueStoreTest, FailedWriteKeepsTheValueForTheRun) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const int status = runInChild([&] {
    close(report[0]);
    Trace trace;
    Log log(trace);
    KeyValueStore store(log, trace);
    if (!store.open(dataDir_)) _exit(1);
    store.setInt("UnlockScene", 1);
    // From here on no file may grow: the next write fails as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // Both the soft and the hard limit are 0. Going past the limit raises SIGXFSZ, which would end
    // the process; with the signal ignored, the write returns an error that the store can handle.
    const rlimit noGrowth{0, 0};
    if (setrlimit(RLIMIT_FSIZE, &noGrowth) != 0) _exit(2);
    store.setInt("UnlockScene", 2);
    std::ostringstream out;
    out << store.getInt("UnlockScene") << '\n' << store.persistent() << '\n';
    for (const auto& line : errorLines(trace)) out << line << '\n';
    const std::string text = out.str();
    // The size limit applies to files and not to pipes, so the report still gets through. The
    // child has already ended when the parent starts reading, so the text has to fit in the pipe's
    // buffer.
    if (write(report[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
    _exit(0);
  });
  // The parent holds a copy of the write end. Left open, it would keep the loop below from ever
  // reaching the end of the data.
  close(report[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(report[0]);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

  std::istringstream in(text);
  std::string valueInMemory, persistent, errorLine, extra;
  std::getline(in, valueInMemory);
  std::getline(in, persistent);
  std::getline(in, errorLine);
  EXPECT_EQ(valueInMemory, "2");
  // One failed write does not turn the store into one that lives in memory only.
  EXPECT_EQ(persistent, "1");
  EXPECT_NE(errorLine.find("UnlockScene 2"), std::string::npos) << errorLine;
  EXPECT_FALSE(std::getline(in, extra)) << "more than one error line: " << extra;

  // The failed write left the store as the last good set made it.
  KeyValueStore store(log_, trace_);
  // Opened in the parent, where the size limit set in the child does not apply.
  ASSERT_TRUE(store.open(dataDir_));
  EXPECT_EQ(store.getInt("UnlockScene"), 1);
}

// One way to spoil a store: `spoil` gets the path the store will use and leaves an unusable file
// there.
struct DamageCase {
  std::string name;
  std::function<void(const fs::path& file)> spoil;
};

void PrintTo(const DamageCase& damage, std::ostream* out) {
  *out << damage.name;
}

// The same bytes on every run, repeating after 251: the first three are 13, 151 and 38. A failure
// can therefore be repeated exactly.
std::string garbage(size_t size) {
  std::string bytes;
  for (size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
  return bytes;
}

// Fills a real store with 400 keys, so that the database spans many pages, then cuts the file in
// half. The beginning still looks like a database while later pages are gone.
void writeTruncatedStore(const fs::path& file) {
  {
    Trace trace;
    Log log(trace);
    KeyValueStore store(log, trace);
    ASSERT_TRUE(store.open(file.parent_path()));
    for (int i = 0; i < 400; ++i) store.setInt("experiment step number " + std::to_string(i), i);
  }
  // The log has to be folded in and gone before the cut, or SQLite could take the missing pages
  // from it.
  ASSERT_FALSE(fs::exists(file.string() + "-wal")) << "the store left its log behind";
  fs::resize_file(file, fs::file_size(file) / 2);
}

const DamageCase kDamageCases[] = {
    // SQLite itself would take a one-byte file for an empty database and write over it.
    {"OneByteOfGarbage", [](const fs::path& file) { writeFile(file, garbage(1)); }},
    {"TwoBytesOfGarbage", [](const fs::path& file) { writeFile(file, garbage(2)); }},
    {"Garbage", [](const fs::path& file) { writeFile(file, garbage(5000)); }},
    {"TruncatedDatabase", writeTruncatedStore},
    {"TableOfAnotherShape",
     [](const fs::path& file) {
       // The table has the expected name but other columns, so finding a table called prefs is not
       // enough to accept a file.
       runSql(file,
              "CREATE TABLE prefs (name TEXT, amount REAL); INSERT INTO prefs VALUES "
              "('UnlockScene', 2.5);");
     }},
    {"AnotherProgramsDatabase",
     [](const fs::path& file) {
       runSql(file, "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('la la');");
     }},
    {"AnotherProgramsMark",
     [](const fs::path& file) {
       // The table is the very one the unmarked-store test below accepts. Only the application id
       // differs, so the mark alone has to be the reason for refusal.
       runSql(file,
              "PRAGMA application_id = 42; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
              "value INTEGER NOT NULL) STRICT; INSERT INTO prefs VALUES ('UnlockScene', 4);");
     }},
    {"ValueThatIsNotANumber",
     [](const fs::path& file) {
       // Without STRICT, SQLite keeps text in an INTEGER column when it cannot convert it, so the
       // columns look right and only the row is wrong.
       runSql(file,
              "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER); INSERT INTO prefs "
              "VALUES ('UnlockScene', 'five');");
     }},
};

class DamagedStoreTest : public KeyValueStoreTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreStarts) {
  fs::create_directories(dataDir_);
  GetParam().spoil(file_);
  // A fatal failure inside the spoiling helper ends only the helper, so it is asked for here
  // before the test goes on.
  ASSERT_FALSE(HasFatalFailure());
  const std::string spoiledBytes = readFile(file_);
  trace_.clear();

  {
    KeyValueStore store(log_, trace_);
    ASSERT_TRUE(store.open(dataDir_));
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.hasKey("UnlockScene"));
    store.setInt("UnlockScene", 3);
  }

  const auto aside = damagedFiles(dataDir_);
  ASSERT_EQ(aside.size(), 1u);
  // Compared inside EXPECT_TRUE so that a failure prints the message and not thousands of raw
  // bytes.
  EXPECT_TRUE(readFile(aside[0]) == spoiledBytes) << "the damaged bytes were not kept";
  const auto errors = errorLines(trace_);
  // One line has to name both the store and the place its bytes went to, so that a reader of the
  // log can find them.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(mentions(errors[0], file_)) << errors[0];
  EXPECT_TRUE(mentions(errors[0], aside[0])) << errors[0];

  KeyValueStore reopened(log_, trace_);
  ASSERT_TRUE(reopened.open(dataDir_));
  EXPECT_EQ(reopened.getInt("UnlockScene"), 3);
  // The second opening meets a sound store, so it must not move anything aside again.
  EXPECT_EQ(damagedFiles(dataDir_).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(KeyValueStore, DamagedStoreTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return info.param.name; });

// Two damaged files are set aside in quick succession, so the second must get a name of its own
// even if the first part of the name comes out the same.
TEST_F(KeyValueStoreTest, DamagedFilesNeverOverwriteEachOther) {
  fs::create_directories(dataDir_);
  const std::set<std::string> spoiled = {"first damaged file", "second damaged file"};
  for (const auto& bytes : spoiled) {
    writeFile(file_, bytes);
    // The log has to move together with its database. Left behind, it would lie beside a fresh
    // store it does not belong to.
    writeFile(file_.string() + "-wal", "log of the " + bytes);
    KeyValueStore store(log_, trace_);
    ASSERT_TRUE(store.open(dataDir_));
  }
  std::set<std::string> found;
  for (const auto& file : damagedFiles(dataDir_)) {
    found.insert(readFile(file));
    EXPECT_EQ(readFile(file.string() + "-wal"), "log of the " + readFile(file));
  }
  // Compared as sets, since folder listings have no fixed order. If one file had replaced the
  // other, only one text would be found.
  EXPECT_EQ(found, spoiled);
}

// SQLite makes an empty file for a new database and fills it at the first write: a game stopped
// in between leaves one. It holds nothing to keep, so it is a store, not a damaged file.
TEST_F(KeyValueStoreTest, AnEmptyFileIsAStoreNotYetWritten) {
  fs::create_directories(dataDir_);
  writeFile(file_, "");
  {
    KeyValueStore store(log_, trace_);
    ASSERT_TRUE(store.open(dataDir_));
    store.setInt("UnlockScene", 2);
  }
  KeyValueStore reopened(log_, trace_);
  ASSERT_TRUE(reopened.open(dataDir_));
  EXPECT_EQ(reopened.getInt("UnlockScene"), 2);
  EXPECT_TRUE(damagedFiles(dataDir_).empty());
  EXPECT_TRUE(errorLines(trace_).empty());
}

// Returns -1 when the file cannot be read, which differs from the 0 SQLite reports for a database
// that was never marked.
int applicationId(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  int id = -1;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    id = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return id;
}

// A store written before stores were marked as the game's: read as before, and marked.
TEST_F(KeyValueStoreTest, AnUnmarkedStoreOfTheGameIsOpenedAndMarked) {
  fs::create_directories(dataDir_);
  runSql(file_,
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT; "
         "INSERT INTO prefs VALUES ('UnlockScene', 2);");
  ASSERT_EQ(applicationId(file_), 0);
  {
    KeyValueStore store(log_, trace_);
    ASSERT_TRUE(store.open(dataDir_));
    EXPECT_EQ(store.getInt("UnlockScene"), 2);
  }
  EXPECT_TRUE(damagedFiles(dataDir_).empty());
  EXPECT_TRUE(errorLines(trace_).empty());
  EXPECT_EQ(applicationId(file_), 0x467A4C62);
}

// The game can read the store but not write it (a read-only file, or a read-only folder): the
// progress is there for the run, changes live in memory, the file is left as it was, and one
// line says so. Root writes through permissions, so the child gives them up first.
struct ReadOnlyCase {
  std::string name;
  // Called once the writing store has closed, and takes the permissions away. The first argument
  // is the data folder, the second the store's file in it.
  std::function<void(const fs::path& folder, const fs::path& file)> lock;
  int unlockScene = 3;  // the committed progress
};

// Commits UnlockScene 4 into the write-ahead log only, as a game that stopped before folding
// its log into the file leaves it, and loses the log's index beside it (a copy of the folder,
// a tidy-up).
void commitToTheLogOnly(const fs::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return;
  // Normally the last connection to close folds the log into the database and deletes it. With
  // this switched off, the file still says 3 and only the "-wal" file says 4.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_exec(db, "UPDATE prefs SET value = 4 WHERE key = 'UnlockScene'", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
  // A reader needs this index to use the log and would normally build it again, which it cannot do
  // in a folder it may not write to.
  fs::remove(file.string() + "-shm");
}

void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
  *out << c.name;
}

class ReadOnlyStoreTest : public ::testing::TestWithParam<ReadOnlyCase> {};

// Each failed check exits the child with its own number.
int readOnlyPlay(const ReadOnlyCase& c) {
  // The group goes first: once the process has given up root as its user, it may no longer change
  // its group.
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
  char pattern[] = "/tmp/fizzy-readonly-XXXXXX";
  if (!mkdtemp(pattern)) return 11;
  const fs::path folder = fs::path(pattern) / "data";
  const fs::path file = folder / "progress.sqlite3";
  Trace trace;
  Log log(trace);
  {
    KeyValueStore writer(log, trace);
    if (!writer.open(folder)) return 12;
    writer.setInt("UnlockScene", 3);
    writer.setInt("StartPolicy", 100);
  }
  c.lock(folder, file);
  // Taken after the lock step, because one case changes the stored progress there. Any difference
  // found later then comes from the store under test.
  const std::string before = readFile(file);
  trace.clear();
  int result = 0;
  {
    KeyValueStore store(log, trace);
    if (store.open(folder) || store.persistent())
      result = 1;
    else if (store.getInt("UnlockScene") != c.unlockScene || !store.hasKey("StartPolicy"))
      result = 2;
    store.setInt("UnlockScene", 4);
    if (!result && store.getInt("UnlockScene") != 4) result = 3;
    // Covers the opening and the set together: the store says once that it cannot write and does
    // not repeat it for each change.
    const auto errors = errorLines(trace);
    if (!result && (errors.size() != 1 || errors[0].find("cannot write") == std::string::npos))
      result = 4;
  }
  if (!result && readFile(file) != before) result = 5;
  // The folder needs its write permission back before anything in it can be removed.
  fs::permissions(folder, fs::perms::owner_all);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  fs::remove_all(pattern);
  return result;
}

TEST_P(ReadOnlyStoreTest, ItsProgressIsReadAndChangesAreKeptInMemory) {
  // Giving up root cannot be undone within a process, so it happens in a child and the rest of the
  // run keeps its rights.
  const int status = runInChild([&] { _exit(readOnlyPlay(GetParam())); });
  ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
  // Indexed by the results 1 to 5 of readOnlyPlay. Its setup failures start at 10 and share the
  // one message below.
  const char* const failures[] = {"",
                                  "opened for writing",
                                  "the stored progress was not read",
                                  "a change was not kept for the run",
                                  "not one \"cannot write\" line",
                                  "the file changed"};
  const int code = WEXITSTATUS(status);
  EXPECT_EQ(code, 0) << (code < 6 ? failures[code] : "could not set up the read-only store");
}

INSTANTIATE_TEST_SUITE_P(
    KeyValueStore, ReadOnlyStoreTest,
    ::testing::Values(ReadOnlyCase{"ReadOnlyFile",
                                   [](const fs::path&, const fs::path& file) {
                                     fs::permissions(file, fs::perms::owner_read);
                                   }},
                      ReadOnlyCase{"ReadOnlyFolder",
                                   [](const fs::path& folder, const fs::path&) {
                                     // Without write permission no file can be made or renamed in
                                     // the folder, not even a side file. The execute permission
                                     // stays, because without it the files inside could not be
                                     // reached.
                                     fs::permissions(folder,
                                                     fs::perms::owner_read | fs::perms::owner_exec);
                                   }},
                      ReadOnlyCase{"ReadOnlyFolderWithTheProgressInItsLog",
                                   [](const fs::path& folder, const fs::path& file) {
                                     // Runs before the folder is locked, since it has to write the
                                     // log and remove the index. The 4 it commits is the progress
                                     // this case expects in place of the default 3.
                                     commitToTheLogOnly(file);
                                     fs::permissions(folder,
                                                     fs::perms::owner_read | fs::perms::owner_exec);
                                   },
                                   4}),
    [](const auto& info) { return info.param.name; });

struct UnusableFolderCase {
  std::string name;
  // Makes the place unusable and returns the data folder to open.
  std::function<fs::path(const fs::path& root)> block;
};

const UnusableFolderCase kUnusableFolders[] = {
    {"ParentIsAFile",
     [](const fs::path& root) {
       writeFile(root / "blocker", "keep me");
       // The data folder would have to be made beneath a regular file, which the system refuses.
       return root / "blocker" / "data";
     }},
    {"FolderIsAFile",
     [](const fs::path& root) {
       writeFile(root / "blocker", "keep me");
       return root / "blocker";
     }},
    {"StoreNameTakenByAFolder",
     [](const fs::path& root) {
       // The folder itself is usable, but a directory sits where the database file should go.
       fs::create_directories(root / "data" / "progress.sqlite3");
       return root / "data";
     }},
    {"NoFolderGiven", [](const fs::path&) { return fs::path(); }},
};

void PrintTo(const UnusableFolderCase& folder, std::ostream* out) {
  *out << folder.name;
}

class UnusableFolderTest : public KeyValueStoreTest,
                           public ::testing::WithParamInterface<UnusableFolderCase> {};

TEST_P(UnusableFolderTest, KeepsValuesInMemory) {
  const fs::path folder = GetParam().block(root_);
  // Taken after the blocking step, so the blocker itself is part of the state that has to stay
  // untouched.
  const auto before = snapshot(root_);
  KeyValueStore store(log_, trace_);
  EXPECT_FALSE(store.open(folder));
  EXPECT_FALSE(store.persistent());
  ASSERT_EQ(errorLines(trace_).size(), 1u);

  store.setInt("UnlockScene", 2);
  store.setInt("StartPolicy", 100);
  EXPECT_EQ(store.getInt("UnlockScene"), 2);
  EXPECT_TRUE(store.hasKey("StartPolicy"));
  EXPECT_TRUE(contains(trace_.events(), "pref set UnlockScene 2"));
  store.deleteAll();
  EXPECT_FALSE(store.hasKey("UnlockScene"));
  // Still the one line from the failed opening: sets and deletions in memory add no errors.
  EXPECT_EQ(errorLines(trace_).size(), 1u);

  EXPECT_EQ(snapshot(root_), before) << "the store changed files it could not use";
}

INSTANTIATE_TEST_SUITE_P(KeyValueStore, UnusableFolderTest, ::testing::ValuesIn(kUnusableFolders),
                         [](const auto& info) { return info.param.name; });

TEST_F(KeyValueStoreTest, DefaultDataDirFollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied into a string, because the pointer from getenv may no longer be good once setenv
  // changes the variable.
  const std::optional<std::string> previous =
      saved ? std::optional<std::string>(saved) : std::nullopt;
  const fs::path xdg = root_ / "xdg";
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  // The variable is put back straight after this call and before the first ASSERT, so a failing
  // check cannot leave the changed value to later tests.
  const fs::path folder = defaultDataDir();
  if (previous)
    setenv("XDG_DATA_HOME", previous->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");

  ASSERT_FALSE(folder.empty());
  // A match at position 0 means "starts with". The added slash keeps a sibling folder such as
  // "xdg2" from passing.
  EXPECT_EQ(folder.string().rfind(xdg.string() + "/", 0), 0u) << folder;
  EXPECT_NE(folder.string().find("Fizzy Lab"), std::string::npos) << folder;
  EXPECT_TRUE(fs::is_directory(folder));
  KeyValueStore store(log_, trace_);
  EXPECT_TRUE(store.open(folder));
  EXPECT_EQ(store.file().parent_path(), folder);
}

}  // namespace
}  // namespace fz
