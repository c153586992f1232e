#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace fz {

// The game's only saved state: integers by string key ("UnlockScene", "StartPolicy", ...), kept
// in an SQLite file in the player's data folder. Every set is on disk before it returns, so a
// child closing the app mid-experiment never loses a finished step. When the file cannot be
// used the store still works for the run, from memory, and says so once in the log.
class KeyValueStore {
 public:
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
  // Committed before it returns; on a write error the value still holds for this run.
  void setInt(const std::string& key, int value);
  bool hasKey(const std::string& key) const;
  // Forgets every stored value, on disk too (--reset-progress).
  void deleteAll();

  // False when running on memory only.
  bool persistent() const;
  std::filesystem::path file() const { return file_; }

 private:
  class Database;

  bool openFile();
  bool readWithoutWriting(const std::string& why);
  bool startAfterDamage(const std::string& reason);
  void keepInMemory(const std::string& why);

  Log& log_;
  Trace& trace_;
  std::filesystem::path file_;
  std::unique_ptr<Database> database_;
  // Everything the store holds; the file mirrors it while the store is persistent.
  std::map<std::string, int> values_;
};

}  // namespace fz
