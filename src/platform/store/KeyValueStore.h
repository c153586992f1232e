#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace fz {

// The game's only saved state: integers by string key ("UnlockScene", "StartPolicy", ...), kept
// in an SQLite file in the player's data folder. Every change is on disk before it returns, so a
// child closing the app mid-experiment never loses a finished step. When the file cannot be
// used the store still works for the run, from memory, and says so once in the log.
//
// Two games may share the file (a double-click on the icon starts a second one): reads see what
// the other committed, and a change is a rule applied to the value in the file inside one write
// transaction, so that neither game ever writes its stale copy over the other's progress. While
// the other game holds the file locked, a change is not waited for: it holds in memory at once
// and is written by writePending(), which the engine calls every frame, and at the latest when
// the store closes.
class KeyValueStore {
 public:
  // What to store under a key, given what the file holds there now (nothing when the key is
  // absent). Answering nothing leaves the key as it is.
  using Rule = std::function<std::optional<int>(std::optional<int> stored)>;

  KeyValueStore(Log& log, Trace& trace);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Opens (creating if needed) the store file "progress.sqlite3" in dataDir (creating the
  // folder). A damaged file, or a database of another program, is moved aside and a fresh store
  // started. Returns false when the store could not be opened for writing; the store then keeps
  // values in memory only, starting from what a readable but unwritable file holds.
  bool open(const std::filesystem::path& dataDir);

  int getInt(const std::string& key, int defaultValue = 0) const;
  bool hasKey(const std::string& key) const;
  void setInt(const std::string& key, int value);
  // The rule is applied to the value the file holds when the change is written, not to the
  // one this game read earlier.
  void update(const std::string& key, Rule rule);
  // Forgets every stored value, on disk too (--reset-progress).
  void deleteAll();
  // Writes the changes that found the file locked, when it is free now; never waits for it.
  void writePending();

  // False when running on memory only.
  bool persistent() const;
  std::filesystem::path file() const { return file_; }

 private:
  class Database;
  // A change the file has still to take: a rule for one key, or, without a rule, forgetting
  // every key.
  struct Change {
    std::string key;
    Rule rule;
  };
  static std::optional<int> applyTo(std::map<std::string, int>& values, const Change& change);

  bool openFile();
  bool readWithoutWriting(const std::string& why);
  bool startAfterDamage(const std::string& reason);
  void keepInMemory(const std::string& why);
  void change(Change change);
  void refresh() const;
  void writeBeforeClosing();
  std::string describe(const std::vector<Change>& changes) const;

  Log& log_;
  Trace& trace_;
  std::filesystem::path file_;
  std::unique_ptr<Database> database_;
  // What the game sees: the file as last read, with the pending changes applied on top.
  mutable std::map<std::string, int> values_;
  // The file's data version when values_ was read from it; another game's commit moves it on.
  mutable std::optional<std::int64_t> readVersion_;
  std::vector<Change> pending_;
  bool failureReported_ = false;
};

}  // namespace fz
