// The durable table of scores: SQLite in WAL mode, one row per key.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace snail::server {

// A failure of the database file: it cannot be opened, is damaged, or a write did not complete.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct StoredScore {
  std::string key;
  double score = 0;
  std::int64_t updatedMs = 0;  // milliseconds since 1970 (UTC) at which the key reached this score
};

// One change of the table, applied in order within a batch.
struct ScoreChange {
  enum class Kind { Set, DeleteAll };
  Kind kind = Kind::Set;
  StoredScore row;  // for Set
};

// Owns the connection. Used by one thread at a time (the embedded board's writer, after loading).
class ScoreStore {
 public:
  // Opens or creates the file and its table. A write waits up to `busyTimeout` for a lock that
  // another process (an operator's sqlite3 shell) holds. Throws StoreError.
  explicit ScoreStore(const std::filesystem::path& file,
                      std::chrono::milliseconds busyTimeout = std::chrono::seconds(5));
  ScoreStore(const ScoreStore&) = delete;
  ScoreStore& operator=(const ScoreStore&) = delete;

  // Visits every row, in no particular order. A row whose score is not a finite number is reported to `skipped` by key
  // and left in the table untouched.
  void ForEach(const std::function<void(const StoredScore&)>& visit,
               const std::function<void(const std::string& key)>& skipped) const;

  // Applies the changes in one transaction that is on disk when this returns: all of them or,
  // when it throws StoreError, none.
  void Write(std::span<const ScoreChange> changes);

  const std::filesystem::path& file() const { return file_; }

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  struct ConnectionDeleter {
    void operator()(sqlite3* db) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  Statement Prepare(const char* sql) const;
  void Execute(const char* sql);
  [[noreturn]] void Fail(const std::string& what) const;
  void Run(sqlite3_stmt* statement);

  std::filesystem::path file_;
  // Declared before the statements, so it is closed after they are finalized.
  std::unique_ptr<sqlite3, ConnectionDeleter> db_;
  Statement upsert_;
  Statement deleteAll_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
};

}  // namespace snail::server
