// The board's scripts and commands in Redis, and the checks before serving on it.
#include "RedisBoard.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/post.hpp>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "RedisBoardParts.h"
#include "ServerLog.h"
#include "platform/text/NumberFormat.h"

namespace snail::server {

namespace asio = boost::asio;

namespace redis_board {

// ZADD LT and ZRANGE BYSCORE came with 6.2 (scripts that read TIME before they write with 5.0).
constexpr int kLeastMajor = 6;
constexpr int kLeastMinor = 2;

// Wall-clock milliseconds since the epoch. Complain uses them to space out its log lines, so a
// clock set back only delays a line.
std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The negated score as text that Redis and its Lua read back to exactly that double. Subtracting
// from zero keeps a score of 0 from turning into -0, which Redis would hand back as 0.
std::string Negated(double score) { return numfmt::Shortest(0.0 - score); }

// Undoes Negated: the text "-1500" gives 1500, and "0" gives 0 rather than -0. A reply that is not
// a string, or text that is no number, gives an empty result, which the callers treat as an
// unreadable answer.
std::optional<double> ScoreOfNegated(const RedisReply& reply) {
  if (reply.type != RedisReply::Type::String) return std::nullopt;
  std::optional<double> negated = numfmt::ParseDouble(reply.text);
  if (!negated) return std::nullopt;
  return 0.0 - *negated;
}

// Nil means that the key has no score, which is a valid answer and not a failure. A null reply or
// one without a readable number is passed to `complain` and marks the answer as failed.
ScoreAnswer ReadScore(const RedisReply* reply, const std::function<void(const RedisReply*)>& complain) {
  if (reply && reply->type == RedisReply::Type::Nil) return ScoreAnswer{};
  std::optional<double> score = reply ? ScoreOfNegated(*reply) : std::nullopt;
  if (!score) complain(reply);
  return ScoreAnswer{!score, score};
}

// "field:value" of an INFO text.
std::string InfoField(const std::string& info, const std::string& field) {
  // The newline before the name ties the match to the start of a line, so a longer name that
  // merely ends in `field` is not taken for it.
  std::size_t at = info.find("\n" + field + ":");
  // The first line has no newline before it, so it is tested separately: rfind from position 0
  // matches only at the very beginning. In the other case `at + 1` steps over the newline.
  std::size_t start = at == std::string::npos ? (info.rfind(field + ":", 0) == 0 ? 0 : std::string::npos) : at + 1;
  if (start == std::string::npos) return {};
  start += field.size() + 1;
  // INFO lines end in "\r\n", so "redis_version:7.0.5\r\n" gives "7.0.5". A last line without an
  // ending is taken whole.
  std::size_t end = info.find_first_of("\r\n", start);
  return info.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string ConfigValue(RedisConnection& connection, const std::string& name) {
  RedisReply reply = connection.Command({"CONFIG", "GET", name});
  if (reply.error())
    throw StoreError("Redis at " + connection.address() + " does not show its configuration (CONFIG GET " + name +
                     ": " + reply.text + "); the score server must see that the append-only file is on");
  // CONFIG GET answers with the name followed by its value. Any other form becomes an empty
  // string, which matches none of the values CheckRedis accepts, so startup stops there.
  if (reply.type != RedisReply::Type::Array || reply.items.size() != 2) return {};
  return reply.items[1].text;
}

// Throws StoreError unless Redis is recent enough and keeps scores as durably as `fsync` asks.
// `version` and `appendfsync` are filled for the caller's log line.
void CheckRedis(RedisConnection& connection, RedisFsync fsync, std::string& version, std::string& appendfsync) {
  const std::string& at = connection.address();
  RedisReply info = connection.Command({"INFO", "server"});
  if (info.error()) throw StoreError("Redis at " + at + " refused INFO: " + info.text);
  version = InfoField(info.text, "redis_version");
  int major = 0, minor = 0;
  // Both numbers must be read. Pairs compare the major number first, so 6.0 is refused while 7.0
  // passes although its minor number is below 2.
  if (std::sscanf(version.c_str(), "%d.%d", &major, &minor) != 2 ||
      std::pair(major, minor) < std::pair(kLeastMajor, kLeastMinor))
    throw StoreError("Redis at " + at + " is version " + (version.empty() ? "unknown" : version) +
                     "; the score server needs Redis " + std::to_string(kLeastMajor) + "." +
                     std::to_string(kLeastMinor) + " or later");
  if (ConfigValue(connection, "appendonly") != "yes")
    throw StoreError("Redis at " + at +
                     " keeps no append-only file, so acknowledged scores would not survive its restart: "
                     "run it with appendonly yes and appendfsync everysec (or always)");
  appendfsync = ConfigValue(connection, "appendfsync");
  // "always" satisfies both settings, "everysec" only the weaker one. Any other value is refused,
  // the empty one included.
  bool enough = appendfsync == "always" || (appendfsync == "everysec" && fsync == RedisFsync::EverySecond);
  if (!enough)
    throw StoreError("Redis at " + at + " has appendfsync " + appendfsync + "; the score server needs " +
                     (fsync == RedisFsync::Always ? "always (as --redis-fsync always asks)" : "everysec or always"));
}

// Until Redis has loaded its data it answers every command on data with LOADING; DBSIZE names no
// key, so a cluster node answers it itself rather than sending the server to another node.
void WaitWhileLoading(RedisConnection& connection, std::chrono::milliseconds wait, ServerLog& log) {
  auto deadline = std::chrono::steady_clock::now() + wait;
  std::chrono::milliseconds pause = RedisPipe::kFirstRetry;
  // `said` is false in the first round only, so the waiting is logged once however many rounds
  // follow.
  for (bool said = false;; said = true) {
    RedisReply reply = connection.Command({"DBSIZE"});
    // Only LOADING keeps the loop going. Any other error also ends the wait and is left to the
    // commands that follow.
    if (!reply.error() || reply.text.rfind("LOADING", 0) != 0) return;
    // The coming pause is counted before it is slept, so the wait gives up early rather than sleep
    // past the deadline.
    if (std::chrono::steady_clock::now() + pause > deadline)
      throw StoreError("Redis at " + connection.address() + " is still loading its data after " +
                       std::to_string(std::chrono::duration_cast<std::chrono::seconds>(wait).count()) +
                       " s (--redis-loading-wait)");
    if (!said)
      log.Line("board: Redis at " + connection.address() + " is loading its data; waiting up to " +
               std::to_string(std::chrono::duration_cast<std::chrono::seconds>(wait).count()) + " s for it");
    std::this_thread::sleep_for(pause);
    // The pause doubles each round up to the longest retry, which keeps a short load quick to
    // notice and a long one cheap to poll.
    pause = std::min(pause * 2, RedisPipe::kLongestRetry);
  }
}

// The socket the serving loops connect to; a host name is looked up once, here.
asio::generic::stream_protocol::endpoint Endpoint(const StoreAddress& address) {
  // A Unix socket is reached by its path, so there is no name to look up.
  if (address.kind == StoreAddress::Kind::RedisUnix) return asio::local::stream_protocol::endpoint(address.path);
  asio::io_context context;
  asio::ip::tcp::resolver resolver(context);
  boost::system::error_code error;
  auto found = resolver.resolve(address.host, std::to_string(address.port), error);
  if (error || found.empty())
    throw StoreError("cannot reach Redis at " + address.Text() + ": cannot look up " + address.host + ": " +
                     error.message());
  // Only the first address found is kept, and a later change of the name's address is not noticed
  // until the server starts again.
  return found.begin()->endpoint();
}

}  // namespace redis_board

using namespace redis_board;

// SCRIPT LOAD answers with the script's SHA-1 digest, which EVALSHA later takes in place of the
// whole body.
std::string redis_board::LoadScript(RedisConnection& connection, const char* body) {
  RedisReply reply = connection.Command({"SCRIPT", "LOAD", body});
  if (reply.type != RedisReply::Type::String)
    throw StoreError("Redis at " + connection.address() + " did not load the board's scripts: " + reply.text);
  return reply.text;
}

RedisBoard::Scripts RedisBoard::Load(RedisConnection& connection) {
  // The digests are matched to the fields by position, so this order and that of the fields in
  // Scripts must change together.
  return Scripts{LoadScript(connection, kAddScript.c_str()), LoadScript(connection, kRankScript.c_str()),
                 LoadScript(connection, kTopScript.c_str()), LoadScript(connection, kSplitScript.c_str())};
}

const BoardKeys& RedisBoard::Keys() {
  // Built once, on the first call, and alive until the program ends, so the reference may be kept.
  static const BoardKeys keys{kScoresKey, kTimesKey, kFixedTimesPrefix, kFixedTimeBuckets};
  return keys;
}

RedisBoard::RedisBoard(StoreAddress address, RedisFsync fsync, ServerLog& log, std::chrono::milliseconds loadingWait,
                       std::vector<StoreAddress> readStores)
    : address_(std::move(address)), log_(log) {
  // A blocking connection for startup alone; requests later go through the pipes that ServeOn
  // creates. The order of the steps matters: data cannot be read while it loads, and nothing is
  // written before CheckRedis has accepted the server.
  RedisConnection connection(address_, RedisPipe::kTimeout);
  WaitWhileLoading(connection, loadingWait, log_);
  std::string version, appendfsync;
  CheckRedis(connection, fsync, version, appendfsync);
  scripts_ = Load(connection);
  buckets_ = PrepareTimes(connection, Keys(), log_);
  // This must follow the two assignments above it, because the import inside sends `scripts_.add`.
  // It may raise `buckets_` again for the rows it brings in.
  MoveOldLayout(connection);
  // Counted after the move, so the logged number includes scores taken over from the earlier
  // layout.
  RedisReply count = connection.Command({"ZCARD", kScoresKey});
  endpoint_ = Endpoint(address_);
  log_.Line("board: Redis " + version + " at " + address_.Text() + " (appendonly, appendfsync " + appendfsync + "), " +
            std::to_string(count.integer) + " scores");
  if (readStores.empty()) return;
  // The endpoints are looked up before the addresses are moved into RedisReplicas. Both lists keep
  // the same order, and ServeOn pairs them by index.
  for (const StoreAddress& replica : readStores) replicaEndpoints_.push_back(Endpoint(replica));
  replicas_ = std::make_unique<RedisReplicas>(address_, std::move(readStores), log_);
}

// Gives one event loop its own pipe to the primary and one to each replica. `pipes_`, `readPipes_`
// and `nextReplica_` grow together, so one index means the same loop in all three. They have no
// lock, so every loop must be added before other threads start sending.
void RedisBoard::ServeOn(asio::io_context& context) {
  auto pipe = std::make_shared<RedisPipe>(context, endpoint_, address_.db, address_.Text(), log_);
  pipe->Start();
  pipes_.push_back(std::move(pipe));
  readPipes_.emplace_back();
  nextReplica_.push_back(0);
  for (std::size_t i = 0; replicas_ && i < replicas_->size(); ++i) {
    const StoreAddress& replica = replicas_->address(i);
    readPipes_.back().push_back(
        std::make_shared<RedisPipe>(context, replicaEndpoints_[i], replica.db, replica.Text(), log_, false));
    readPipes_.back().back()->Start();
  }
}

// Sends a read to a usable replica in turn, and to the primary when there is none or the replica
// fails. A replica can lag behind, so this suits only reads that may be slightly old.
void RedisBoard::SendRead(std::string command, const char* script, RedisPipe::Done done) {
  std::size_t loop = 0;
  while (loop < pipes_.size() && !pipes_[loop]->context().get_executor().running_in_this_thread()) ++loop;
  // `loop` equals the number of pipes when the caller is on none of the loops' threads. Such a
  // call has no replica pipes of its own and goes to the primary.
  if (!replicas_ || loop == pipes_.size()) return Send(std::move(command), script, std::move(done));
  std::size_t count = replicas_->size();
  for (std::size_t tried = 0; tried < count; ++tried) {
    // Each loop has its own counter, touched only on that loop's thread, so it needs no lock. With
    // 3 replicas, counter values 4, 5 and 6 pick replicas 1, 2 and 0.
    std::size_t replica = nextReplica_[loop]++ % count;
    if (!replicas_->usable(replica)) continue;
    // The command is copied because a failed read sends it again, while `done` is moved because it
    // is called once. After that move the loop cannot go on to another replica, so it returns with
    // this send.
    auto onReply = [this, replica, command, script, done = std::move(done)](const RedisReply* reply) mutable {
      // A replica that restarts answers LOADING, and one cut off from the primary may MASTERDOWN.
      bool unready =
          reply && reply->error() && (reply->text.rfind("LOADING", 0) == 0 || reply->text.rfind("MASTERDOWN", 0) == 0);
      // Other errors go to the caller as they are; only a missing reply or an unready replica is
      // worth asking the primary about.
      if (reply && !unready) return done(reply);
      replicas_->Failed(replica);
      Send(std::move(command), script, std::move(done));
    };
    return readPipes_[loop][replica]->Send(command, script, std::move(onReply));
  }
  // Reached when no replica is usable at the moment.
  Send(std::move(command), script, std::move(done));
}

// Uses the pipe of the loop the caller runs on, so a pipe is used only from its own thread. A call
// from any other thread is posted to the first loop, and `done` then runs later, not inside this
// call.
void RedisBoard::Send(std::string command, const char* script, RedisPipe::Done done) {
  for (const auto& pipe : pipes_)
    if (pipe->context().get_executor().running_in_this_thread())
      return pipe->Send(std::move(command), script, std::move(done));
  // Before any ServeOn there is nothing to send through, so the caller gets the null reply that
  // also stands for a lost connection.
  if (pipes_.empty()) return done(nullptr);
  std::shared_ptr<RedisPipe> first = pipes_.front();
  asio::post(first->context(), [first, command = std::move(command), script, done = std::move(done)]() mutable {
    first->Send(std::move(command), script, std::move(done));
  });
}

RedisBoard::~RedisBoard() = default;

void RedisBoard::Complain(const std::string& what, const RedisReply* reply) {
  if (!reply) return;  // the pipe has logged the lost connection
  std::int64_t now = NowMs();
  std::int64_t last = lastComplaintMs_;
  // At most one line a second: with the last complaint at 5000, one at 5400 is dropped and one at
  // 6000 is written. When several threads get here together, only the one whose exchange succeeds
  // logs.
  if (now - last < 1000 || !lastComplaintMs_.compare_exchange_strong(last, now)) return;
  log_.Line("error: Redis at " + address_.Text() + " " + what + ": " +
            (reply->error() ? reply->text : std::string("an answer of an unexpected form")));
}

void RedisBoard::Add(std::string key, double score, std::function<void(AddOutcome)> done) {
  // The limit on tries keeps an upload from circling without end while the bucket count keeps
  // changing.
  AddBy(std::move(key), score, kMostAddTries, std::move(done));
}

// Each try that finds the count of buckets changed (another process split one) takes the new count.
void RedisBoard::AddBy(std::string key, double score, int tries, std::function<void(AddOutcome)> done) {
  // A copy, because another reply may change `buckets_` before this one arrives. The answer has to
  // be compared with the count this command was built with.
  unsigned by = buckets_;
  std::string command = AddCommand(scripts_.add, Keys(), key, score, 0, by);
  Send(std::move(command), kAddScript.c_str(),
       [this, key = std::move(key), score, tries, by, done = std::move(done)](const RedisReply* reply) mutable {
         // Starts equal to `by`, so a difference after ReadAdd is the sign that Redis named
         // another count.
         unsigned seen = by;
         bool splitDue = false;
         if (std::optional<AddOutcome> outcome = ReadAdd(reply, seen, splitDue)) {
           // The split is sent without waiting for it, so the upload is answered at once whether
           // or not the split succeeds.
           if (splitDue) Split(by);
           return done(*outcome);
         }
         // Only a changed count is tried again, since nothing was stored then. A lost connection
         // or any other error fails at once, as does a changed count on the last try.
         if (seen != by && tries > 1) {
           // Stored for the other uploads too, so they need not each learn the new count by a
           // refused try.
           buckets_ = seen;
           return AddBy(std::move(key), score, tries - 1, std::move(done));
         }
         Complain("did not store a score", reply);
         done(AddOutcome::Failed);
       });
}

void RedisBoard::Split(unsigned buckets) {
  // An unreadable reply leaves `buckets_` as it was. If the split did happen, the next upload is
  // told the new count and corrects it.
  Send(SplitCommand(scripts_.split, Keys(), buckets), kSplitScript.c_str(),
       [this](const RedisReply* reply) { buckets_ = ReadSplit(reply, buckets_); });
}

void RedisBoard::RankOf(std::string key, std::function<void(RankAnswer)> done) {
  std::string command = RedisConnection::Format({"EVALSHA", scripts_.rank, "1", kScoresKey, key});
  SendRead(std::move(command), kRankScript.c_str(), [this, done = std::move(done)](const RedisReply* reply) {
    RankAnswer answer;
    // The key is not on the board: the answer stays without a rank but is not marked as failed.
    if (reply && reply->type == RedisReply::Type::Nil) return done(answer);
    std::optional<double> score;
    if (reply && reply->type == RedisReply::Type::Array && reply->items.size() == 2 &&
        reply->items[0].type == RedisReply::Type::Integer)
      score = ScoreOfNegated(reply->items[1]);
    if (!score) {
      Complain("did not give a rank", reply);
      answer.failed = true;
      return done(answer);
    }
    // The script counts from 0 and ranks from 1, so a reply of 0 becomes rank 1, the best.
    answer.ranked = RankedScore{reply->items[0].integer + 1, *score};
    done(answer);
  });
}

// From the primary, which every upload reaches first: a replica may not have the latest yet.
void RedisBoard::ScoreOf(std::string key, std::function<void(ScoreAnswer)> done) {
  // ZSCORE is a plain command, so there is no script body to pass along with it.
  Send(RedisConnection::Format({"ZSCORE", kScoresKey, key}), nullptr,
       [this, done = std::move(done)](const RedisReply* reply) {
         done(ReadScore(reply, [this](const RedisReply* bad) { Complain("did not give a score", bad); }));
       });
}

namespace redis_board {

// Reads rows of three items: key, negated score, time. A list of 7 items is refused outright, but
// a bad row further on leaves the earlier ones in `rows`, so the caller must discard them when
// this returns false.
bool ReadTopRows(const RedisReply& reply, std::vector<StoredScore>& rows) {
  if (reply.type != RedisReply::Type::Array || reply.items.size() % 3 != 0) return false;
  for (std::size_t i = 0; i < reply.items.size(); i += 3) {
    std::optional<double> score = ScoreOfNegated(reply.items[i + 1]);
    if (reply.items[i].type != RedisReply::Type::String || !score) return false;
    rows.push_back(
        StoredScore{reply.items[i].text, *score, std::strtoll(reply.items[i + 2].text.c_str(), nullptr, 10)});
  }
  return true;
}

// Reads rows of two items, key and negated score. `visit` runs as each row is read, so on false it
// may already have seen some rows. An empty list is readable and visits nothing.
bool ReadPairs(const RedisReply& reply, const std::function<void(const std::string&, double)>& visit) {
  if (reply.type != RedisReply::Type::Array || reply.items.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < reply.items.size(); i += 2) {
    std::optional<double> score = ScoreOfNegated(reply.items[i + 1]);
    if (reply.items[i].type != RedisReply::Type::String || !score) return false;
    visit(reply.items[i].text, *score);
  }
  return true;
}

}  // namespace redis_board

void RedisBoard::Top(std::size_t count, std::function<void(TopAnswer)> done) {
  // The "2" tells Redis how many of the following arguments are keys; the two after those are
  // plain arguments.
  std::string command = RedisConnection::Format({"EVALSHA", scripts_.top, "2", kScoresKey, kTimesKey,
                                                 std::to_string(count), std::to_string(kMostEqualScoresRead)});
  SendRead(std::move(command), kTopScript.c_str(), [this, done = std::move(done)](const RedisReply* reply) {
    TopAnswer answer;
    std::vector<StoredScore> rows;
    if (!reply || !ReadTopRows(*reply, rows)) {
      Complain("did not give the top list", reply);
      answer.failed = true;
    }
    // After a failure no row is passed on, so the caller sees either the whole list or none of it.
    for (StoredScore& row : rows)
      if (!answer.failed) answer.entries.push_back(ScoreEntry{std::move(row.key), row.score});
    done(std::move(answer));
  });
}

void RedisBoard::DeleteAll(std::function<void(bool deleted)> done) {
  Send(DeleteCommand(Keys()), nullptr, [this, done = std::move(done)](const RedisReply* reply) {
    // The integer's value does not matter, so deleting an already empty board counts as a success.
    bool deleted = reply && reply->type == RedisReply::Type::Integer;
    if (!deleted) Complain("did not delete the records", reply);
    done(deleted);
  });
}

namespace redis_board {

// Decides which bucket holds a key's time, so a change here would make times already stored
// impossible to find. "AB" gives 65 * 48271 + 66 = 3137681. The value stays below 2^31 before each
// step, so the product stays below 2^47 and cannot overflow.
std::uint32_t TimesHash(std::string_view key) {
  std::uint64_t h = 0;
  // The cast keeps bytes above 127 positive, so a UTF-8 name hashes alike whether char is signed
  // or not.
  for (char c : key) h = (h * 48271 + static_cast<unsigned char>(c)) % 2147483647u;
  return static_cast<std::uint32_t>(h);
}

namespace {
// The largest power of two not above the count: 5 gives 4, and 4 gives 4. A count of 0 is taken as
// 1, since a result of 0 would make BucketOf divide by zero.
unsigned LowOf(unsigned count) { return std::bit_floor(std::max(count, 1u)); }
std::string BucketKey(const BoardKeys& board, unsigned bucket) { return board.times + ":" + std::to_string(bucket); }
}  // namespace

// Linear hashing: adding a bucket moves keys out of one old bucket only. With 5 buckets `low` is
// 4: hash 12 gives 12 % 8 = 4, which exists, while hash 13 gives 5, which does not yet, and falls
// back to 13 % 4 = 1.
unsigned BucketOf(std::uint32_t hash, unsigned count) {
  unsigned low = LowOf(count);
  unsigned at = hash % (low * 2);
  return at < count ? at : hash % low;
}

// The bucket that shares its keys with the next new one. With 5 buckets it is 1: once bucket 5
// exists, hash 13 moves there from bucket 1, as BucketOf then says.
unsigned SplitFrom(unsigned count) { return count - LowOf(count); }

// One script, which Redis runs without other commands in between, so an upload cannot land in the
// middle of the deletion.
std::string DeleteCommand(const BoardKeys& board) {
  return RedisConnection::Format(
      {"EVAL", kDeleteScript, "2", board.scores, board.times, board.fixedPrefix, std::to_string(board.fixedBuckets)});
}

// Three keys, then the arguments. The bucket follows from the count the caller believes in, and
// that count is sent along, so a reply can name a different one (see ReadAdd). Hash 13 with 5
// buckets names bucket 1.
std::string AddCommand(const std::string& add, const BoardKeys& board, const std::string& key, double score,
                       std::int64_t ms, unsigned buckets) {
  std::uint32_t hash = TimesHash(key);
  return RedisConnection::Format({"EVALSHA", add, "3", board.scores, board.times,
                                  BucketKey(board, BucketOf(hash, buckets)), key, Negated(score), std::to_string(ms),
                                  std::to_string(hash), std::to_string(buckets)});
}

// With 5 buckets this names bucket 1 as the source and bucket 5, the first unused number, as the
// new one.
std::string SplitCommand(const std::string& split, const BoardKeys& board, unsigned buckets) {
  return RedisConnection::Format({"EVALSHA", split, "4", board.scores, board.times,
                                  BucketKey(board, SplitFrom(buckets)), BucketKey(board, buckets),
                                  std::to_string(buckets)});
}

// An integer means the upload was handled: 0 kept the higher score, 2 raised it and a split is
// due, any other raised it. An empty result means it was not; `buckets` then holds the new count
// if the reply gave one, and is unchanged on a real failure.
std::optional<AddOutcome> ReadAdd(const RedisReply* reply, unsigned& buckets, bool& splitDue) {
  if (reply && reply->type == RedisReply::Type::Integer) {
    splitDue = reply->integer == 2;
    return reply->integer == 0 ? AddOutcome::KeptHigher : AddOutcome::Raised;
  }
  if (reply && reply->type == RedisReply::Type::Array && reply->items.size() == 1 &&
      reply->items[0].type == RedisReply::Type::Integer && reply->items[0].integer > 0)
    buckets = static_cast<unsigned>(reply->items[0].integer);
  return std::nullopt;
}

unsigned ReadSplit(const RedisReply* reply, unsigned buckets) {
  return reply && reply->type == RedisReply::Type::Integer && reply->integer > 0 ? static_cast<unsigned>(reply->integer)
                                                                                 : buckets;
}

// Sends all adds in one pipeline and repeats those refused for an outdated bucket count until none
// is left. `bucketsOf` gives the counter belonging to a row. The result counts raising replies, so
// a key listed twice with a rising score counts twice.
std::size_t PipelineAdds(RedisConnection& connection, std::size_t count,
                         const std::function<std::atomic<unsigned>&(std::size_t)>& bucketsOf,
                         const std::function<std::string(std::size_t, unsigned)>& command, const std::string& what) {
  std::size_t raised = 0;
  std::vector<std::size_t> waiting(count);
  for (std::size_t i = 0; i < count; ++i) waiting[i] = i;
  std::vector<std::string> commands;
  std::vector<unsigned> by;
  while (!waiting.empty()) {
    commands.clear();
    by.clear();
    // The count used for each command is noted in `by`, because the shared counter may change
    // before the replies are read.
    for (std::size_t i : waiting) {
      by.push_back(bucketsOf(i));
      commands.push_back(command(i, by.back()));
    }
    std::vector<RedisReply> replies = connection.Pipeline(commands);
    std::vector<std::size_t> again;
    // Replies come in the order of the commands, so reply n belongs to row `waiting[n]`, which
    // differs from row n after the first round.
    for (std::size_t n = 0; n < replies.size(); ++n) {
      unsigned seen = by[n];
      bool splitDue = false;
      std::optional<AddOutcome> outcome = ReadAdd(&replies[n], seen, splitDue);
      if (outcome) {
        raised += *outcome == AddOutcome::Raised;
        continue;
      }
      // The same count means that something else is wrong, and sending the row again would repeat
      // forever.
      if (seen == by[n])
        throw StoreError(what + " refused an imported score: " + replies[n].text + " (the rows before it are stored)");
      bucketsOf(waiting[n]) = seen;
      again.push_back(waiting[n]);
    }
    waiting.swap(again);
  }
  return raised;
}

// Grows the time buckets to fit the present players plus `adding` more, then empties any buckets
// of the fixed layout into them. Returns the resulting count, which the caller must use for its
// adds.
unsigned PrepareTimes(RedisConnection& connection, const BoardKeys& board, ServerLog& log, std::size_t adding) {
  auto refused = [&](const RedisReply& reply) {
    return StoreError("Redis at " + connection.address() + " did not move the board's times: " + reply.text);
  };
  long long players = connection.Command({"ZCARD", board.scores}).integer + static_cast<long long>(adding);
  // Division rounded up, and at least 1 for an empty board: with 100 fields to a bucket, 250
  // players would need (250 + 99) / 100 = 3.
  long long wanted = std::max<long long>(1, (players + kFieldsPerBucket - 1) / kFieldsPerBucket);
  // A few hundred splits a script, so that growing a full board for a large import holds Redis up
  // for milliseconds at a time, not seconds.
  constexpr long long kMostSplitsAtOnce = 256;
  RedisReply grown;
  // The first round asks for 1 bucket and so learns the present count, ending the loop if that is
  // enough. From 1 to a wanted 600, the next rounds ask for 257, 513 and 600.
  for (long long count = 0; count < wanted; count = grown.integer) {
    grown = connection.Command({"EVAL", kGrowScript, "2", board.scores, board.times,
                                std::to_string(count == 0 ? 1 : std::min(wanted, count + kMostSplitsAtOnce))});
    if (grown.type != RedisReply::Type::Integer) throw refused(grown);
  }
  RedisCommand fixed = {"EXISTS"};
  // The command's name sits at index 0, so bucket i is at `fixed[i + 1]`, which the moves below
  // rely on.
  for (unsigned i = 0; i < board.fixedBuckets; ++i) fixed.push_back(board.fixedPrefix + std::to_string(i));
  RedisReply left = connection.Command(fixed);
  if (left.error()) throw refused(left);
  // EXISTS counts the keys it finds, so the move script is loaded only when at least one fixed
  // bucket is left.
  if (left.integer > 0) {
    std::string move = LoadScript(connection, kMoveScript.c_str());
    std::vector<std::string> moves;
    for (unsigned i = 0; i < board.fixedBuckets; ++i)
      moves.push_back(RedisConnection::Format({"EVALSHA", move, "3", fixed[i + 1], board.scores, board.times}));
    long long moved = 0;
    for (const RedisReply& reply : connection.Pipeline(moves)) {
      if (reply.type != RedisReply::Type::Integer) throw refused(reply);
      moved += reply.integer;
    }
    log.Line("board: moved the times of " + std::to_string(moved) + " scores from " + std::to_string(left.integer) +
             " buckets of " + board.fixedPrefix + "N into " + board.times + ":N");
  }
  return static_cast<unsigned>(grown.integer);
}

}  // namespace redis_board

// By score, chunk by chunk, each chunk ending with all of its last score's members so that equal
// scores are ordered by their times together. An export taken while uploads arrive may miss or
// repeat a key that moved between chunks, so take it from a quiet board.
void redis_board::ReadBoard(RedisConnection& connection, const BoardKeys& board,
                            const std::function<void(const StoredScore&)>& visit) {
  // Stored scores are negated, so reading upwards from "-inf" gives the best score first.
  std::string from = "-inf";
  std::vector<StoredScore> rows;
  auto unreadable = [&](const RedisReply& reply) {
    return StoreError("Redis at " + connection.address() + " gave an unreadable part of the board" +
                      (reply.error() ? ": " + reply.text : std::string()));
  };
  for (;;) {
    rows.clear();
    RedisReply chunk = connection.Command(
        {"ZRANGE", board.scores, from, "+inf", "BYSCORE", "LIMIT", "0", std::to_string(kChunk), "WITHSCORES"});
    auto keep = [&](const std::string& key, double score) { rows.push_back(StoredScore{key, score, 0}); };
    if (!ReadPairs(chunk, keep)) throw unreadable(chunk);
    if (rows.empty()) return;
    // Redis's own text for the score is reused as the next bound, so no conversion can shift it
    // and skip or repeat a row.
    const std::string last = chunk.items.back().text;
    // A full chunk may have cut through a group of equal scores. If its last two rows share a
    // score that four keys hold, `seen` is 2 and the second command skips those two and fetches
    // the rest.
    if (rows.size() == kChunk) {
      std::size_t seen = 0;
      for (std::size_t i = 1; i < chunk.items.size(); i += 2) seen += chunk.items[i].text == last;
      RedisReply rest = connection.Command(
          {"ZRANGE", board.scores, last, last, "BYSCORE", "LIMIT", std::to_string(seen), "-1", "WITHSCORES"});
      if (!ReadPairs(rest, keep)) throw unreadable(rest);
    }
    RedisCommand ask = {"EVAL", kTimesScript, "1", board.times};
    for (const StoredScore& row : rows) ask.push_back(row.key);
    RedisReply times = connection.Command(ask);
    // Times are matched to rows by position, so a list of another length cannot be used.
    if (times.type != RedisReply::Type::Array || times.items.size() != rows.size()) throw unreadable(times);
    // A row without a stored time keeps 0 and therefore comes first among its equals.
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (times.items[i].type == RedisReply::Type::String)
        rows[i].updatedMs = std::strtoll(times.items[i].text.c_str(), nullptr, 10);
    // Redis gives equal scores by key; the board orders them by time first.
    std::stable_sort(rows.begin(), rows.end(), [](const StoredScore& a, const StoredScore& b) {
      // The sort is stable, so rows with the same score and time stay in the key order Redis gave.
      if (a.score != b.score) return a.score > b.score;
      return a.updatedMs < b.updatedMs;
    });
    for (const StoredScore& row : rows) visit(row);
    // The "(" excludes the bound itself: all members with that score have been read, and the next
    // chunk starts at the next worse one.
    from = "(" + last;
  }
}

void RedisBoard::Export(const std::function<void(const StoredScore&)>& visit) {
  // A connection of its own with a longer timeout, so a large read does not hold up the serving
  // pipes. The calling thread blocks until the whole board has been visited.
  RedisConnection connection(address_, std::chrono::seconds(30));
  ReadBoard(connection, Keys(), visit);
}

// Blocks until every row is answered and returns how many raised a score. A failure throws and
// leaves the chunks already sent in place; importing the same rows again is harmless, as only a
// higher score changes anything.
std::size_t RedisBoard::Import(std::span<const StoredScore> rows) {
  RedisConnection connection(address_, std::chrono::seconds(30));
  // Grown for every row at once, the buckets seldom split while the rows go in.
  buckets_ = PrepareTimes(connection, Keys(), log_, rows.size());
  std::size_t raised = 0;
  for (std::size_t start = 0; start < rows.size(); start += kChunk) {
    std::span<const StoredScore> chunk = rows.subspan(start, std::min(kChunk, rows.size() - start));
    // All rows belong to one board, so each gets the same counter. It is the one the uploads use,
    // so a count learned here serves them as well.
    raised += PipelineAdds(
        connection, chunk.size(), [this](std::size_t) -> std::atomic<unsigned>& { return buckets_; },
        [&](std::size_t i, unsigned by) {
          // Passes the row's own time, unlike an upload, which passes 0.
          return AddCommand(scripts_.add, Keys(), chunk[i].key, chunk[i].score, chunk[i].updatedMs, by);
        },
        "Redis at " + address_.Text());
  }
  return raised;
}

// The earlier layout's members are 13 digits of time followed by the key. Its rows are imported
// (each keeps the higher score, so a server of this layout already serving loses nothing), then
// its keys removed.
void RedisBoard::MoveOldLayout(RedisConnection& connection) {
  constexpr std::size_t kStampDigits = 13;
  RedisReply exists = connection.Command({"EXISTS", kOldOrderKey});
  // Also the way out on every start after a completed move, since the old key is removed at the
  // end.
  if (exists.integer == 0) return;
  std::vector<StoredScore> rows;
  // Pages by position, both ends included: with chunks of 1000 the first asks for 0 to 999.
  for (std::size_t start = 0;; start += kChunk) {
    RedisReply chunk = connection.Command(
        {"ZRANGE", kOldOrderKey, std::to_string(start), std::to_string(start + kChunk - 1), "WITHSCORES"});
    bool readable = ReadPairs(chunk, [&](const std::string& member, double score) {
      // Thirteen characters or fewer leave no room for a key after the time, so the member is
      // skipped.
      if (member.size() <= kStampDigits) return;
      // "1700000000000anna" becomes the key "anna" with the time 1700000000000.
      rows.push_back(StoredScore{member.substr(kStampDigits), score,
                                 std::strtoll(member.substr(0, kStampDigits).c_str(), nullptr, 10)});
    });
    if (!readable)
      throw StoreError("Redis at " + address_.Text() + " holds an unreadable board of the earlier layout in " +
                       kOldOrderKey);
    // Each row takes two items, so fewer than two per requested row marks the last page. A board
    // that fills its last page exactly costs one more, empty read.
    if (chunk.items.size() < 2 * kChunk) break;
  }
  std::size_t raised = Import(rows);
  // Removed only after the import has returned: if that throws, the old keys remain and the next
  // start moves them again.
  connection.Command({"UNLINK", kOldOrderKey, kOldTimesKey});
  log_.Line("board: moved " + std::to_string(rows.size()) + " scores of the earlier layout (" + std::to_string(raised) +
            " raised) into " + kScoresKey + " and its times");
}

}  // namespace snail::server
