// Moving a whole board between the embedded store and Redis with --export and --import.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "server/RedisProcess.h"
#include "support/TempDir.h"
#include "support/server/ServerProcess.h"

namespace snail::test {
namespace {

// Written to the server's secret file and used again for the uploads; the two must match for a
// score to be accepted.
constexpr const char* kSecret = "board-file-secret-22ch";

std::string ReadAll(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are, so comparing two exports compares the files exactly.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file with each line's third field (the time) left out.
std::string WithoutTimes(const std::string& file) {
  std::istringstream in(file);
  std::string line, out;
  while (std::getline(in, line)) {
    // Finds the second tab and cuts there: "A|FIRST\t700\t17…" becomes "A|FIRST\t700". The header
    // has no tab: the inner find gives npos, npos + 1 wraps to 0, the outer find gives npos again,
    // and substr keeps the whole line.
    std::size_t second = line.find('\t', line.find('\t') + 1);
    out += line.substr(0, second) + "\n";
  }
  return out;
}

class BoardFileTest : public ::testing::Test {
 protected:
  // The secret lies in the temporary directory itself, which also serves as the data directory of
  // the Redis runs.
  BoardFileTest() { std::ofstream(dir.path() / "secret") << kSecret << "\n"; }

  // Runs the server to its end with `args` on the data directory `data` and expects success.
  std::string Run(const std::filesystem::path& data, std::vector<std::string> args, int expectedExit = 0) {
    // The data directory goes in front of the test's own arguments. The output is returned so that
    // a test can look for the server's message in it.
    args.insert(args.begin(), {"--data-dir", data.string()});
    FinishedRun run = RunServerToEnd(args, dir.path() / "run.log");
    EXPECT_EQ(run.exitCode, expectedExit) << run.output;
    return run.output;
  }

  TempDir dir;
};

TEST_F(BoardFileTest, ABoardMovesFromSqliteToRedisAndBackUnchanged) {
  const std::filesystem::path embedded = dir.path() / "embedded";
  std::filesystem::create_directories(embedded);
  // The embedded store has a data directory of its own, so the server there needs its own copy of
  // the secret.
  std::filesystem::copy_file(dir.path() / "secret", embedded / "secret");
  {
    // The server object lives only in this block, so it is gone before the export runs on the same
    // data directory.
    ServerProcess server({"--data-dir", embedded.string()}, dir.path() / "server.log");
    httplib::Client client = server.Client();
    // A tie (the earlier keeps its place), a name beyond ASCII, a widened float's long text.
    for (auto [key, score] : {std::pair{"A|FIRST", "700"}, std::pair{"A|SECOND", "700"},
                              std::pair{"B|\xc3\x89LA", "1234.56005859375"}, std::pair{"C|ZERO", "0"}}) {
      auto result = UploadScore(client, key, score, kSecret);
      ASSERT_TRUE(result && result->status == 200) << key;
    }
  }
  const std::filesystem::path fromSqlite = dir.path() / "from-sqlite.board";
  EXPECT_NE(Run(embedded, {"--export", fromSqlite.string()}).find("exported 4 scores"), std::string::npos);
  const std::string exported = ReadAll(fromSqlite);
  // Highest score first, and the two at 700 in the order they were uploaded. The times depend on
  // when the test runs, so they are left out here.
  EXPECT_EQ(WithoutTimes(exported),
            "snail-score-board 1\nB|\xc3\x89LA\t1234.56005859375\nA|FIRST\t700\nA|SECOND\t700\nC|ZERO\t0\n");

  RedisProcess redis(dir.path());
  // The store is still empty, so each of the four lines counts as raising its key's score.
  EXPECT_NE(Run(dir.path(), {"--store", redis.store(), "--import", fromSqlite.string()})
                .find("imported 4 scores from " + fromSqlite.string() + " (4 raised a key's score)"),
            std::string::npos);
  const std::filesystem::path fromRedis = dir.path() / "from-redis.board";
  Run(dir.path(), {"--store", redis.store(), "--export", fromRedis.string()});
  // Compared whole this time: the import must carry the times over and not stamp new ones.
  EXPECT_EQ(ReadAll(fromRedis), exported);
  {
    ServerProcess server({"--data-dir", dir.path().string(), "--store", redis.store()}, dir.path() / "redis.log");
    httplib::Client client = server.Client();
    // Asking for six when the board holds four gives just the four, in the same order as the
    // export but without header and times.
    auto top = client.Get("/TopScores.php?nrentries=6");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->body, "B|\xc3\x89LA\t1234.56005859375\nA|FIRST\t700\nA|SECOND\t700\nC|ZERO\t0\n");
  }

  // Nothing has made this directory and it holds no secret, so import and export must manage
  // without either.
  const std::filesystem::path fresh = dir.path() / "fresh";
  Run(fresh, {"--import", fromRedis.string()});
  const std::filesystem::path back = dir.path() / "back.board";
  Run(fresh, {"--export", back.string()});
  EXPECT_EQ(ReadAll(back), exported);
}

TEST_F(BoardFileTest, ImportKeepsTheHigherScoreAndADamagedFileImportsNothing) {
  const std::filesystem::path data = dir.path() / "data";
  const std::filesystem::path first = dir.path() / "first.board";
  std::ofstream(first) << "snail-score-board 1\nK|HIGH\t900\t1700000000000\nK|LOW\t5\t1700000000001\n";
  Run(data, {"--import", first.string()});
  const std::filesystem::path second = dir.path() / "second.board";
  // K|HIGH has 900 and is offered 100, so it stays; K|LOW goes from 5 to 50. That is one raised
  // key out of two lines.
  std::ofstream(second) << "snail-score-board 1\nK|HIGH\t100\t1700000000002\nK|LOW\t50\t1700000000003\n";
  EXPECT_NE(Run(data, {"--import", second.string()}).find("(1 raised a key's score)"), std::string::npos);

  struct Case {
    const char* what;
    const char* text;
    const char* complaint;
  };
  // In the cases with a bad third line, a good K|NEW line stands before it, so an import that
  // stopped halfway would leave K|NEW in the board. Lines are counted from 1 with the header as
  // the first.
  const Case damaged[] = {
      {"no header", "K|NEW\t1\t0\n", "not a board file"},
      {"two fields", "snail-score-board 1\nK|NEW\t1\t0\nK|BAD\t1\n", "line 3 of the board file"},
      {"no number", "snail-score-board 1\nK|NEW\t1\t0\nK|BAD\tnan\t0\n", "line 3 of the board file"},
      {"bad time", "snail-score-board 1\nK|BAD\t1\t-5\n", "line 2 of the board file"},
  };
  for (const Case& c : damaged) {
    const std::filesystem::path file = dir.path() / "damaged.board";
    std::ofstream(file, std::ios::trunc) << c.text;
    std::string output = Run(data, {"--import", file.string()}, 1);
    EXPECT_NE(output.find(c.complaint), std::string::npos) << c.what << ": " << output;
    EXPECT_NE(output.find("nothing was imported"), std::string::npos) << c.what;
  }

  const std::filesystem::path out = dir.path() / "out.board";
  Run(data, {"--export", out.string()});
  // No K|NEW from the damaged files. A time goes with its score: K|HIGH keeps the time of the
  // first file, while K|LOW has taken both score and time from the second.
  EXPECT_EQ(ReadAll(out), "snail-score-board 1\nK|HIGH\t900\t1700000000000\nK|LOW\t50\t1700000000003\n");
}

}  // namespace
}  // namespace snail::test
