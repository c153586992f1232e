#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

namespace fz {
namespace {

constexpr const char* kFileName = "progress.sqlite3";
// Files SQLite keeps beside a database; they belong to it when it is moved aside, and a stale
// one left behind could be replayed into the fresh store.
constexpr const char* kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};
// How long a statement waits for another game's lock. Opening comes before the first frame and
// may wait; in play a write that finds the file locked is kept for a later frame instead of
// holding this one up; at closing there is no later frame.
constexpr int kOpeningBusyTimeoutMs = 1000;
constexpr int kPlayingBusyTimeoutMs = 2;
constexpr int kClosingBusyTimeoutMs = 5000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
    "STRICT";
constexpr const char* kReadShape =
    "SELECT lower(name), upper(type), pk FROM pragma_table_info('prefs') ORDER BY cid";
constexpr const char* kReadAll = "SELECT key, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
// Moves on whenever another connection commits to the file.
constexpr const char* kDataVersion = "PRAGMA data_version";
// What every store file but an empty one begins with (16 bytes, the last one 0).
constexpr char kSqliteHeader[] = "SQLite format 3";
static_assert(sizeof kSqliteHeader == 16);

// Marks a file as this game's store ("FzLb"); files of today's stores, made before the mark, read
// 0 and are marked when they are opened.
constexpr int kApplicationId = 0x467A4C62;
constexpr const char* kReadApplicationId = "PRAGMA application_id";
constexpr const char* kMark = "PRAGMA application_id = 1182420066";
static_assert(kApplicationId == 1182420066);
// Tables other than ours: a file that has any is some other program's database.
constexpr const char* kCountOtherTables =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name <> 'prefs'";

using Column = std::tuple<std::string, std::string, int>;  // name, type, primary-key position
const std::vector<Column> kExpectedShape = {{"key", "TEXT", 1}, {"value", "INTEGER", 0}};

std::string quoted(const std::filesystem::path& path) {
  return Trace::quote(path.string());
}

// Codes that say the file is not a store we can read, as opposed to the disk or the folder
// refusing us; only the first kind is moved aside, the second is left alone for a later run.
bool meansDamaged(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_MISMATCH:
    case SQLITE_ERROR:  // our fixed statements fail this way only on a table of another shape
      return true;
    default:
      return false;
  }
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

// Another connection holds the lock the statement needs: trying again later may succeed.
bool meansBusy(int code) {
  return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// Values are stored as 64-bit integers; one written by another tool may not fit an int.
int clampToInt(sqlite3_int64 value) {
  return static_cast<int>(std::clamp<sqlite3_int64>(value, INT_MIN, INT_MAX));
}

std::string localTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

bool pathTaken(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

bool nameTaken(const std::string& name) {
  if (pathTaken(name)) return true;
  return std::any_of(std::begin(kSideFileSuffixes), std::end(kSideFileSuffixes),
                     [&](const char* suffix) { return pathTaken(name + suffix); });
}

// "progress.sqlite3.damaged-20261229-224859", with "-2", "-3", ... when that is taken, so that
// an earlier damaged file is never overwritten.
std::filesystem::path freeDamagedName(const std::filesystem::path& file) {
  const std::string base = file.string() + ".damaged-" + localTimeStamp();
  std::string name = base;
  for (int counter = 2; nameTaken(name); ++counter) name = base + "-" + std::to_string(counter);
  return name;
}

// Renames the file and its side files to `aside`; returns what went wrong, if anything.
std::optional<std::string> moveAside(const std::filesystem::path& file,
                                     const std::filesystem::path& aside) {
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (error) return error.message();
  for (const char* suffix : kSideFileSuffixes) {
    const std::filesystem::path side = file.string() + suffix;
    if (!pathTaken(side)) continue;
    std::filesystem::rename(side, aside.string() + suffix, error);
    if (error) return quoted(side) + ": " + error.message();
  }
  return std::nullopt;
}

}  // namespace

// One open SQLite connection with the statements the store runs in play.
class KeyValueStore::Database {
 public:
  struct Problem {
    int code;
    std::string what;
  };

  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() { close(); }

  // Opens the file, proves it is a readable store of this game by reading all of it into
  // `values`, and returns what stopped it, if anything. Nothing is written before the proof, so
  // that a damaged file is moved aside exactly as it was found.
  std::optional<Problem> open(const std::filesystem::path& file,
                              std::map<std::string, int>& values) {
    if (auto problem = checkHeader(file)) return problem;
    if (auto problem = connect(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
      return problem;
    if (sqlite3_db_readonly(db_, "main") == 1)
      return Problem{SQLITE_READONLY, "the file cannot be written"};
    if (auto problem = readStore(values)) return problem;
    if (auto problem = prepareForWriting()) return problem;
    checkpointOnClose(true);
    setBusyTimeout(kPlayingBusyTimeoutMs);
    return std::nullopt;
  }

  // For a file the game may read but not write: the values, without touching the file. A store
  // in write-ahead mode needs an index beside its log (the "-shm" file) that a read-only folder
  // may lack and cannot give it; copies in a temporary folder can, so that what the log holds is
  // read too. Without room for copies the file is read as it stands on disk.
  std::optional<Problem> openToRead(const std::filesystem::path& file,
                                    std::map<std::string, int>& values) {
    if (!readThrough(file.string(), SQLITE_OPEN_READONLY, values)) return std::nullopt;
    if (!readCopies(file, values)) return std::nullopt;
    return readThrough("file:" + file.string() + "?immutable=1",
                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, values);
  }

  // A file without the table is a store that has never been written to.
  std::optional<Problem> readAll(std::map<std::string, int>& values) {
    bool hasTable = false;
    if (auto problem = checkShape(hasTable)) return problem;
    if (!hasTable) return std::nullopt;
    return forEachRow(kReadAll, [&](sqlite3_stmt* row) -> std::optional<Problem> {
      std::string key = columnText(row, 0);
      if (sqlite3_column_type(row, 0) != SQLITE_TEXT ||
          sqlite3_column_type(row, 1) != SQLITE_INTEGER)
        return Problem{SQLITE_MISMATCH, "the value of " + Trace::quote(key) + " is not a number"};
      values[std::move(key)] = clampToInt(sqlite3_column_int64(row, 1));
      return std::nullopt;
    });
  }

  // Moves on with every commit of another connection; nothing when the file cannot be read now.
  std::optional<std::int64_t> dataVersion() {
    std::optional<std::int64_t> version;
    if (sqlite3_step(dataVersion_) == SQLITE_ROW) version = sqlite3_column_int64(dataVersion_, 0);
    sqlite3_reset(dataVersion_);  // ends the read, so that the next one sees new commits
    return version;
  }

  // One write transaction: the values as the file holds them under the write lock, each change
  // applied to them in order and the keys it sets written, then the commit. `values` is then
  // what the file holds. A busy problem means another connection has the lock; nothing was
  // written then.
  std::optional<Problem> write(const std::vector<Change>& changes,
                               std::map<std::string, int>& values) {
    if (auto problem = execute("BEGIN IMMEDIATE")) return problem;
    std::map<std::string, int> stored;
    std::optional<Problem> problem = readAll(stored);
    for (auto change = changes.begin(); !problem && change != changes.end(); ++change)
      problem = write(*change, stored);
    if (!problem) problem = execute("COMMIT");
    if (problem && !sqlite3_get_autocommit(db_))
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!problem) values = std::move(stored);
    return problem;
  }

  void setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

 private:
  void close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(deleteAll_);
    sqlite3_finalize(dataVersion_);
    sqlite3_close_v2(db_);
    upsert_ = deleteAll_ = dataVersion_ = nullptr;
    db_ = nullptr;
  }

  // SQLite takes a file shorter than its header for an empty database and writes over it, so a
  // file of a few bytes is judged here. An empty file is a store: SQLite makes one so for a new
  // database and fills it at the first write, and its log beside it may hold every value.
  static std::optional<Problem> checkHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[sizeof kSqliteHeader] = {};
    in.read(header, sizeof header);
    const std::streamsize length = in.gcount();
    if (length == 0) return std::nullopt;  // empty, absent or unreadable: SQLite says which
    if (length == sizeof header && std::memcmp(header, kSqliteHeader, sizeof header) == 0)
      return std::nullopt;
    return Problem{SQLITE_NOTADB, "the file does not begin as an SQLite database does (" +
                                      std::to_string(length) + (length == 1 ? " byte" : " bytes") +
                                      " read)"};
  }

  // Reads copies of the file and its log, made in a temporary folder that is removed again.
  std::optional<Problem> readCopies(const std::filesystem::path& file,
                                    std::map<std::string, int>& values) {
    std::error_code error;
    std::string folder =
        (std::filesystem::temp_directory_path(error) / "fizzy-store-XXXXXX").string();
    if (error || !mkdtemp(folder.data()))
      return Problem{SQLITE_CANTOPEN, "no temporary folder for copies"};
    const std::filesystem::path copy = std::filesystem::path(folder) / kFileName;
    std::filesystem::copy_file(file, copy, error);
    for (const char* suffix : {"-wal", "-journal"})
      if (!error && pathTaken(file.string() + suffix))
        std::filesystem::copy_file(file.string() + suffix, copy.string() + suffix, error);
    std::optional<Problem> problem;
    if (error) problem = Problem{SQLITE_CANTOPEN, "cannot copy it: " + error.message()};
    if (!problem) problem = readThrough(copy.string(), SQLITE_OPEN_READWRITE, values);
    close();
    std::filesystem::remove_all(folder, error);
    return problem;
  }

  // One way of reading the store: a connection of its own, closed again with nothing read when
  // the store cannot be read that way, so that the next way starts afresh.
  std::optional<Problem> readThrough(const std::string& name, int flags,
                                     std::map<std::string, int>& values) {
    auto problem = connect(name, flags);
    if (!problem) problem = readStore(values);
    if (!problem) return std::nullopt;
    close();
    values.clear();
    return problem;
  }

  // Opens the connection with the settings every use shares; a damaged file's log is kept as
  // found until it has been proved to be a store.
  std::optional<Problem> connect(const std::string& name, int flags) {
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) return lastProblem();
    sqlite3_extended_result_codes(db_, 1);
    setBusyTimeout(kOpeningBusyTimeoutMs);
    checkpointOnClose(false);
    return std::nullopt;
  }

  std::optional<Problem> readStore(std::map<std::string, int>& values) {
    if (auto problem = checkIntegrity()) return problem;
    if (auto problem = checkOwner()) return problem;
    return readAll(values);
  }

  // Ours when marked; an unmarked file is ours only if it holds nothing but our table (an empty
  // file, or a store from before the mark). Another program's database is never written into.
  std::optional<Problem> checkOwner() {
    int id = 0, otherTables = 0;
    if (auto problem = readNumber(kReadApplicationId, id)) return problem;
    marked_ = id == kApplicationId;
    if (marked_) return std::nullopt;
    if (id != 0)
      return Problem{SQLITE_FORMAT, "the file belongs to another program (application id " +
                                        std::to_string(id) + ")"};
    if (auto problem = readNumber(kCountOtherTables, otherTables)) return problem;
    if (otherTables > 0)
      return Problem{SQLITE_FORMAT, "the file is another program's database (" +
                                        std::to_string(otherTables) + " tables of its own)"};
    return std::nullopt;
  }

  std::optional<Problem> readNumber(const char* sql, int& out) {
    return forEachRow(sql, [&](sqlite3_stmt* row) {
      out = sqlite3_column_int(row, 0);
      return std::optional<Problem>();
    });
  }

  Problem lastProblem() const {
    return {sqlite3_extended_errcode(db_), db_ ? sqlite3_errmsg(db_) : "out of memory"};
  }

  std::optional<Problem> execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return lastProblem();
    return std::nullopt;
  }

  std::optional<Problem> prepare(const char* sql, sqlite3_stmt** statement) {
    if (sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) != SQLITE_OK) return lastProblem();
    return std::nullopt;
  }

  // Opening accepts any bytes; only reading the pages shows whether they are a database.
  std::optional<Problem> checkIntegrity() {
    std::vector<std::string> report;
    auto problem = forEachRow("PRAGMA quick_check", [&](sqlite3_stmt* row) {
      report.push_back(columnText(row, 0));
      return std::optional<Problem>();
    });
    if (problem) return problem;
    if (report.size() == 1 && report.front() == "ok") return std::nullopt;
    return Problem{SQLITE_CORRUPT, "integrity check: " + (report.empty() ? "" : report.front())};
  }

  std::optional<Problem> checkShape(bool& hasTable) {
    std::vector<Column> shape;
    auto problem = forEachRow(kReadShape, [&](sqlite3_stmt* row) {
      shape.emplace_back(columnText(row, 0), columnText(row, 1), sqlite3_column_int(row, 2));
      return std::optional<Problem>();
    });
    if (problem) return problem;
    hasTable = !shape.empty();
    if (hasTable && shape != kExpectedShape)
      return Problem{SQLITE_MISMATCH, "the table prefs does not have the columns key and value"};
    return std::nullopt;
  }

  // Only a store that is not marked yet is written to here: a second game opening the store
  // while the first one writes never needs the write lock.
  std::optional<Problem> prepareForWriting() {
    // WAL with FULL syncs every commit to disk: a set survives the process being killed and
    // the power going out.
    if (auto problem = execute("PRAGMA journal_mode=WAL")) return problem;
    if (auto problem = execute("PRAGMA synchronous=FULL")) return problem;
    if (auto problem = execute(kCreateTable)) return problem;
    if (!marked_)
      if (auto problem = execute(kMark)) return problem;
    if (auto problem = prepare(kUpsert, &upsert_)) return problem;
    if (auto problem = prepare(kDataVersion, &dataVersion_)) return problem;
    return prepare(kDeleteAll, &deleteAll_);
  }

  std::optional<Problem> write(const Change& change, std::map<std::string, int>& stored) {
    const std::optional<int> value = applyTo(stored, change);
    if (!change.rule) return runToCompletion(deleteAll_);
    if (!value) return std::nullopt;
    sqlite3_bind_text(upsert_, 1, change.key.data(), static_cast<int>(change.key.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int64(upsert_, 2, *value);
    return runToCompletion(upsert_);
  }

  // Closing the last connection normally folds the write-ahead log into the file; a file that
  // turned out to be damaged must keep its log as found.
  void checkpointOnClose(bool enabled) {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
  }

  template <typename RowReader>
  std::optional<Problem> forEachRow(const char* sql, RowReader readRow) {
    sqlite3_stmt* statement = nullptr;
    if (auto problem = prepare(sql, &statement)) return problem;
    std::optional<Problem> problem;
    int step = SQLITE_ROW;
    while (!problem && (step = sqlite3_step(statement)) == SQLITE_ROW) problem = readRow(statement);
    if (!problem && step != SQLITE_DONE) problem = lastProblem();
    sqlite3_finalize(statement);
    return problem;
  }

  std::optional<Problem> runToCompletion(sqlite3_stmt* statement) {
    std::optional<Problem> problem;
    if (sqlite3_step(statement) != SQLITE_DONE) problem = lastProblem();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return problem;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* dataVersion_ = nullptr;
  bool marked_ = false;  // the file carries this game's application id
};

KeyValueStore::KeyValueStore(Log& log, Trace& trace) : log_(log), trace_(trace) {}

KeyValueStore::~KeyValueStore() {
  writeBeforeClosing();
}

bool KeyValueStore::open(const std::filesystem::path& dataDir) {
  writeBeforeClosing();
  database_.reset();
  values_.clear();
  readVersion_.reset();
  failureReported_ = false;
  if (dataDir.empty()) {
    file_.clear();
    keepInMemory("no data folder was given or found for the progress store");
    return false;
  }
  file_ = dataDir / kFileName;
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  if (error) {
    keepInMemory("cannot create the data folder " + quoted(dataDir) + " (" + error.message() + ")");
    return false;
  }
  return openFile();
}

bool KeyValueStore::openFile() {
  auto database = std::make_unique<Database>();
  std::map<std::string, int> stored;
  const auto problem = database->open(file_, stored);
  // Closed before anything renames the file, so that SQLite tidies up under the old name.
  if (problem) database.reset();
  if (problem && meansDamaged(problem->code)) return startAfterDamage(problem->what);
  if (problem) return readWithoutWriting(problem->what);
  database_ = std::move(database);
  values_ = std::move(stored);
  return true;
}

// The file or its folder refuses writing (read-only, a full or read-only disk): what the store
// holds still counts for the run, so the child finds the experiments open that were open.
bool KeyValueStore::readWithoutWriting(const std::string& why) {
  Database reader;
  std::map<std::string, int> stored;
  if (!std::filesystem::is_regular_file(file_) || reader.openToRead(file_, stored)) {
    keepInMemory("cannot open the progress store " + quoted(file_) + " (" + why + ")");
    return false;
  }
  values_ = std::move(stored);
  log_.error("cannot write the progress store " + quoted(file_) + " (" + why +
             "); its progress is read, and changes are kept in memory for this run");
  return false;
}

bool KeyValueStore::startAfterDamage(const std::string& reason) {
  const std::filesystem::path aside = freeDamagedName(file_);
  if (auto failure = moveAside(file_, aside)) {
    keepInMemory("the progress store " + quoted(file_) + " is damaged (" + reason +
                 ") and could not be moved to " + quoted(aside) + " (" + *failure + ")");
    return false;
  }
  log_.error("the progress store " + quoted(file_) + " was damaged (" + reason + "); moved it to " +
             quoted(aside) + " and started a fresh store");
  auto database = std::make_unique<Database>();
  std::map<std::string, int> none;
  if (auto problem = database->open(file_, none)) {
    keepInMemory("cannot start a fresh progress store " + quoted(file_) + " (" + problem->what +
                 ")");
    return false;
  }
  database_ = std::move(database);
  return true;
}

void KeyValueStore::keepInMemory(const std::string& why) {
  log_.error(why + "; progress is kept in memory for this run");
}

// Another game's commits are seen at the next read; a file that cannot be read just now leaves
// the values as they were last seen.
void KeyValueStore::refresh() const {
  if (!database_) return;
  const std::optional<std::int64_t> version = database_->dataVersion();
  if (!version || version == readVersion_) return;
  std::map<std::string, int> stored;
  if (database_->readAll(stored)) return;
  for (const Change& change : pending_) applyTo(stored, change);
  values_ = std::move(stored);
  readVersion_ = version;
}

std::optional<int> KeyValueStore::applyTo(std::map<std::string, int>& values,
                                          const Change& change) {
  if (!change.rule) {
    values.clear();
    return std::nullopt;
  }
  const auto found = values.find(change.key);
  const std::optional<int> value =
      change.rule(found == values.end() ? std::nullopt : std::optional<int>(found->second));
  if (value) values[change.key] = *value;
  return value;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
  refresh();
  const auto found = values_.find(key);
  return found == values_.end() ? defaultValue : found->second;
}

bool KeyValueStore::hasKey(const std::string& key) const {
  refresh();
  return values_.count(key) > 0;
}

void KeyValueStore::setInt(const std::string& key, int value) {
  update(key, [value](std::optional<int>) { return value; });
}

void KeyValueStore::update(const std::string& key, Rule rule) {
  change({key, std::move(rule)});
}

void KeyValueStore::deleteAll() {
  change({std::string(), nullptr});
}

// The change holds for the game at once; the trace shows it as the game sees it.
void KeyValueStore::change(Change change) {
  refresh();
  if (const std::optional<int> value = applyTo(values_, change))
    trace_.event("pref set " + change.key + " " + std::to_string(*value));
  if (!database_) return;
  pending_.push_back(std::move(change));
  writePending();
}

void KeyValueStore::writePending() {
  if (!database_ || pending_.empty()) return;
  std::map<std::string, int> stored;
  const auto problem = database_->write(pending_, stored);
  if (!problem) {
    values_ = std::move(stored);
    pending_.clear();
    failureReported_ = false;
    return;
  }
  if (meansBusy(problem->code) || failureReported_) return;
  failureReported_ = true;
  log_.error("cannot save " + describe(pending_) + " in " + quoted(file_) + " (" + problem->what +
             "); kept in memory, and saved as soon as the file takes it");
}

// No frame comes after this one to try again: it waits for another game's lock as long as a
// closing game may.
void KeyValueStore::writeBeforeClosing() {
  if (!database_ || pending_.empty()) return;
  database_->setBusyTimeout(kClosingBusyTimeoutMs);
  std::map<std::string, int> stored;
  if (const auto problem = database_->write(pending_, stored))
    log_.error("cannot save " + describe(pending_) + " in " + quoted(file_) + " (" + problem->what +
               ") before the game closes; it is lost");
  pending_.clear();
}

// "UnlockScene 2, StartPolicy 100": each key the changes touch, with its value for the game.
std::string KeyValueStore::describe(const std::vector<Change>& changes) const {
  std::string text;
  std::vector<std::string> named;
  for (const Change& change : changes) {
    std::string item = "the clearing of every value";
    if (change.rule) {
      const auto found = values_.find(change.key);
      item =
          change.key + " " + (found == values_.end() ? "(unset)" : std::to_string(found->second));
    }
    if (std::find(named.begin(), named.end(), item) != named.end()) continue;
    text += (named.empty() ? "" : ", ") + item;
    named.push_back(std::move(item));
  }
  return text;
}

bool KeyValueStore::persistent() const {
  return database_ != nullptr;
}

}  // namespace fz
