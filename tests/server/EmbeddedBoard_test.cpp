// The embedded board over a real database file: reload at start, concurrent uploads, refused writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EmbeddedBoard.h"
#include "ServerLog.h"
#include "support/TempDir.h"

namespace snail::server {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A log whose lines the test can read.
class CapturedLog {
 public:
  CapturedLog() : file_(open_memstream(&buffer_, &size_)) { log_.emplace(file_); }
  // The log's flusher thread writes into the stream until the log ends: the log goes first.
  ~CapturedLog() {
    log_.reset();
    // Closing flushes what is left into the buffer, so it has to come before the free; the caller
    // owns that memory.
    std::fclose(file_);
    std::free(buffer_);
  }
  ServerLog& log() { return *log_; }
  std::string text() {
    // open_memstream brings buffer_ and size_ up to date only when the stream is flushed or
    // closed, so the log is flushed before they are read.
    log_->Flush();
    return std::string(buffer_, size_);
  }

 private:
  // Declared before file_: members are initialised in this order, and a later nullptr would
  // overwrite what open_memstream has stored.
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
  std::optional<ServerLog> log_;
};

// The board's answers, waited for.
AddOutcome Add(Board& board, const std::string& key, double score) {
  // get() blocks until the callback has run, on whichever thread that is. It must run exactly
  // once: without it the test hangs, and a second set_value throws.
  std::promise<AddOutcome> outcome;
  board.Add(key, score, [&](AddOutcome o) { outcome.set_value(o); });
  return outcome.get_future().get();
}
// KeptHigher counts as success too, so true means the upload did not fail, not that `score` is now
// the stored one.
bool SetScore(Board& board, const std::string& key, double score) {
  return Add(board, key, score) != AddOutcome::Failed;
}
bool DeleteAll(Board& board) {
  std::promise<bool> deleted;
  board.DeleteAll([&](bool d) { deleted.set_value(d); });
  return deleted.get_future().get();
}
std::optional<RankedScore> RankOf(Board& board, const std::string& key) {
  std::optional<RankedScore> ranked;
  // Nothing waits here, unlike in Add: the callback has to run before RankOf returns, as it writes
  // to a local. A key without a score gives nullopt.
  board.RankOf(key, [&](RankAnswer answer) { ranked = answer.ranked; });
  return ranked;
}
std::vector<ScoreEntry> Top(Board& board, std::size_t count) {
  std::vector<ScoreEntry> entries;
  board.Top(count, [&](const TopAnswer& answer) { entries = answer.entries; });
  return entries;
}

void Sql(const std::filesystem::path& db, const char* sql) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(handle);
}

std::vector<std::string> Keys(const std::vector<ScoreEntry>& entries) {
  std::vector<std::string> keys;
  for (const ScoreEntry& e : entries) keys.push_back(e.key);
  return keys;
}

class EmbeddedBoardTest : public ::testing::Test {
 protected:
  // Each call loads the table from the same file, so a board opened after another shows what was
  // really stored. `busyTimeout` is how long a write waits for another connection's lock.
  std::unique_ptr<EmbeddedBoard> Open(std::chrono::milliseconds busyTimeout = std::chrono::seconds(5)) {
    return std::make_unique<EmbeddedBoard>(std::make_unique<ScoreStore>(db, busyTimeout), log.log());
  }
  test::TempDir dir;
  std::filesystem::path db = dir.path() / "scores.db";
  CapturedLog log;
};

TEST_F(EmbeddedBoardTest, ReloadsTheSameOrderFromTheDatabase) {
  {
    auto board = Open();
    ASSERT_TRUE(SetScore(*board, "first", 70));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a later time for the tie
    ASSERT_TRUE(SetScore(*board, "second", 70));
    ASSERT_TRUE(SetScore(*board, "best", 90.5));
    ASSERT_TRUE(SetScore(*board, "gone", 1));
    // So far "first" is ahead in the tie. After the deletion the tie is made the other way round,
    // so a time left over from before would show up as a wrong order after reloading.
    ASSERT_TRUE(DeleteAll(*board));
    ASSERT_TRUE(SetScore(*board, "second", 70));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(SetScore(*board, "first", 70));
    ASSERT_TRUE(SetScore(*board, "best", 90.5));
  }
  auto board = Open();
  EXPECT_THAT(Keys(Top(*board, 10)), ElementsAre("best", "second", "first"));
  // Ranks count from 0: "best" has 0, "second" 1, "first" 2.
  EXPECT_EQ(RankOf(*board, "first")->rank, 2);
  EXPECT_EQ(RankOf(*board, "gone"), std::nullopt);
  EXPECT_THAT(log.text(), HasSubstr("loaded 3 scores in "));
}

TEST_F(EmbeddedBoardTest, StoresEveryOneOfManyConcurrentUploads) {
  {
    auto board = Open();
    std::vector<std::thread> clients;
    for (int c = 0; c < 16; ++c)
      clients.emplace_back([&, c] {
        // The keys never collide: client 0 sends 0 to 99, client 15 sends 15000 to 15099, which
        // makes 16 * 100 = 1600 rows.
        for (int i = 0; i < 100; ++i) EXPECT_TRUE(SetScore(*board, std::to_string(c * 1000 + i), i));
      });
    for (std::thread& t : clients) t.join();
    EXPECT_EQ(board->size(), 1600u);
  }
  EXPECT_EQ(Open()->size(), 1600u);
}

TEST_F(EmbeddedBoardTest, KeepsTheHighestOfUploadsArrivingInAnyOrderAlsoAfterReopening) {
  {
    auto board = Open();
    ASSERT_EQ(Add(*board, "late", 500), AddOutcome::Raised);
    EXPECT_EQ(Add(*board, "late", 300), AddOutcome::KeptHigher);  // an older upload arriving late
    EXPECT_EQ(Add(*board, "late", 500), AddOutcome::KeptHigher);
    // 200 uploads for one key at once: many of them share a commit, in no particular order.
    std::vector<std::thread> clients;
    for (int c = 0; c < 20; ++c)
      clients.emplace_back([&, c] {
        // i * 20 + c takes each value from 0 to 199 once, and the highest comes from c = 19, i =
        // 9. Whether an upload raises the score depends on timing, so just Failed is ruled out.
        for (int i = 0; i < 10; ++i) EXPECT_NE(Add(*board, "hot", (i * 20 + c) % 200), AddOutcome::Failed);
      });
    for (std::thread& t : clients) t.join();
    EXPECT_EQ(RankOf(*board, "hot")->score, 199);
    EXPECT_EQ(RankOf(*board, "late")->score, 500);
  }
  auto board = Open();
  EXPECT_EQ(RankOf(*board, "hot")->score, 199);
  EXPECT_EQ(RankOf(*board, "late")->score, 500);
}

TEST_F(EmbeddedBoardTest, RefusedWriteChangesNothingAndTheNextOneWorks) {
  auto board = Open(std::chrono::milliseconds(0));
  ASSERT_TRUE(SetScore(*board, "kept", 5));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  // Takes SQLite's write lock without changing anything. With a busy timeout of 0 the board's
  // writes then fail at once, until the rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  EXPECT_FALSE(SetScore(*board, "kept", 50));
  EXPECT_FALSE(DeleteAll(*board));
  EXPECT_EQ(RankOf(*board, "kept")->score, 5);
  EXPECT_THAT(log.text(), HasSubstr("error: score database"));

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(SetScore(*board, "kept", 50));
  EXPECT_EQ(RankOf(*Open(), "kept")->score, 50);
}

TEST_F(EmbeddedBoardTest, SkipsARowWithoutANumberAndKeepsItInTheTable) {
  SetScore(*Open(), "good", 1);
  Sql(db, "INSERT INTO scores VALUES('bad\nkey', 'lots', 0)");
  auto board = Open();
  EXPECT_EQ(board->size(), 1u);
  EXPECT_THAT(log.text(), HasSubstr("skipped the stored row of \"bad\\x0akey\""));
  EXPECT_THAT(log.text(), HasSubstr("loaded 1 scores, skipped 1 in "));
  board.reset();
  // The update finds the row only if loading left it in the table; now that it has a number, it
  // loads beside "good".
  Sql(db, "UPDATE scores SET score = 2 WHERE key = 'bad\nkey'");
  EXPECT_EQ(Open()->size(), 2u);
}

TEST_F(EmbeddedBoardTest, ADamagedDatabaseFileIsAClearErrorAndIsLeftAlone) {
  const std::string content = "this is not a database, but a player's data may be in it";
  { std::ofstream(db) << content; }
  EXPECT_THROW(
      {
        try {
          ScoreStore store(db);
        } catch (const StoreError& error) {
          // The message must name the file. The rethrow lets EXPECT_THROW see the exception and
          // check its type.
          EXPECT_THAT(error.what(), HasSubstr(db.string()));
          throw;
        }
      },
      StoreError);
  EXPECT_EQ(std::filesystem::file_size(db), content.size());
}

}  // namespace
}  // namespace snail::server
