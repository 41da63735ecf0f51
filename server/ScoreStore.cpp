// SQLite storage of the scores; every statement is prepared, values are bound, never pasted in.
#include "ScoreStore.h"

#include <sqlite3.h>

#include <cmath>

namespace snail::server {

namespace {

// WITHOUT ROWID keeps each row in the primary key's tree. The rank order lives in memory only: an
// index of it on disk doubled the pages every upload writes, and earlier databases lose theirs.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  score REAL NOT NULL,"
    "  updated INTEGER NOT NULL"
    ") WITHOUT ROWID;"
    "DROP INDEX IF EXISTS scores_by_rank;";

// Pages of write-ahead log after which a commit checkpoints it itself. The WalCheckpointer does it
// far sooner from its own thread; this bounds the log should it not run.
constexpr int kCommitCheckpointPages = 20'000;

// The board decides which uploads raise a score; those it writes here as they are.
constexpr const char* kUpsert =
    "INSERT INTO scores(key, score, updated) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET score = excluded.score, updated = excluded.updated";

}  // namespace

void ScoreStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
void ScoreStore::ConnectionDeleter::operator()(sqlite3* db) const { sqlite3_close(db); }

ScoreStore::ScoreStore(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout) : file_(file) {
  sqlite3* db = nullptr;
  int rc =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  db_.reset(db);
  if (rc != SQLITE_OK)
    throw StoreError("cannot open the score database " + file.string() + ": " +
                     (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
  sqlite3_busy_timeout(db, static_cast<int>(busyTimeout.count()));
  {
    Statement mode = Prepare("PRAGMA journal_mode=WAL");
    const unsigned char* answer = sqlite3_step(mode.get()) == SQLITE_ROW ? sqlite3_column_text(mode.get(), 0) : nullptr;
    if (!answer || std::string(reinterpret_cast<const char*>(answer)) != "wal")
      Fail("cannot switch to write-ahead logging");
  }
  // FULL syncs the log on every commit, so an acknowledged score survives a power cut as well as a
  // killed process; the embedded board groups concurrent uploads into one commit to pay for it.
  Execute("PRAGMA synchronous=FULL");
  sqlite3_wal_autocheckpoint(db, kCommitCheckpointPages);
  // Uploads of random players touch pages all over the table; kept in SQLite's own cache rather
  // than read back through the file system, the p99 of uploads at a million players fell about
  // fourfold. 64 MB holds the table of a few million players.
  Execute("PRAGMA cache_size=-65536");
  Execute(kSchema);
  upsert_ = Prepare(kUpsert);
  deleteAll_ = Prepare("DELETE FROM scores");
  begin_ = Prepare("BEGIN IMMEDIATE");
  commit_ = Prepare("COMMIT");
  rollback_ = Prepare("ROLLBACK");
}

void ScoreStore::Fail(const std::string& what) const {
  throw StoreError("score database " + file_.string() + ": " + what + ": " + sqlite3_errmsg(db_.get()));
}

ScoreStore::Statement ScoreStore::Prepare(const char* sql) const {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr) != SQLITE_OK) Fail("cannot prepare a statement");
  return Statement(statement);
}

void ScoreStore::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw StoreError("score database " + file_.string() + ": " + message);
  }
}

void ScoreStore::Run(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE) throw StoreError("score database " + file_.string() + ": a write failed: " + error);
}

void ScoreStore::ForEach(const std::function<void(const StoredScore&)>& visit,
                         const std::function<void(const std::string& key)>& skipped) const {
  Statement select = Prepare("SELECT key, score, updated FROM scores");
  int rc;
  StoredScore row;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    row.key.assign(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
    int type = sqlite3_column_type(select.get(), 1);
    row.score = sqlite3_column_double(select.get(), 1);
    row.updatedMs = sqlite3_column_int64(select.get(), 2);
    if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) || !std::isfinite(row.score))
      skipped(row.key);
    else
      visit(row);
  }
  if (rc != SQLITE_DONE) Fail("cannot read the scores");
}

void ScoreStore::Write(std::span<const ScoreChange> changes) {
  Run(begin_.get());
  try {
    for (const ScoreChange& change : changes) {
      if (change.kind == ScoreChange::Kind::DeleteAll) {
        Run(deleteAll_.get());
        continue;
      }
      const StoredScore& row = change.row;
      sqlite3_bind_text(upsert_.get(), 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_double(upsert_.get(), 2, row.score);
      sqlite3_bind_int64(upsert_.get(), 3, row.updatedMs);
      Run(upsert_.get());
    }
    Run(commit_.get());
  } catch (const StoreError&) {
    // A failed COMMIT may already have ended the transaction; rolling back is then a no-op.
    if (!sqlite3_get_autocommit(db_.get())) {
      sqlite3_step(rollback_.get());
      sqlite3_reset(rollback_.get());
    }
    throw;
  }
}

}  // namespace snail::server
