// The board's scripts and commands in Redis, and the checks before serving on it.
#include "RedisBoard.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/post.hpp>

#include <chrono>
#include <cstdio>

#include "ServerLog.h"
#include "platform/text/NumberFormat.h"

namespace snail::server {

namespace asio = boost::asio;

namespace {

// KEYS: order, times. ARGV: key, negated score, time in ms (absent or 0: Redis's clock now).
// Returns 1 when the score was raised, 0 when the stored one is as high or higher (it stays, with
// its time). Both scores are compared as the exact doubles their texts stand for.
constexpr const char* kAddScript = R"lua(
local key, negated = ARGV[1], tonumber(ARGV[2])
local stamp = redis.call('HGET', KEYS[2], key)
if stamp then
  local current = redis.call('ZSCORE', KEYS[1], stamp .. key)
  if current then
    if tonumber(current) <= negated then return 0 end
    redis.call('ZREM', KEYS[1], stamp .. key)
  end
end
local ms = tonumber(ARGV[3] or '0')
if ms == 0 then
  local now = redis.call('TIME')
  ms = tonumber(now[1]) * 1000 + math.floor(tonumber(now[2]) / 1000)
end
stamp = string.format('%013d', ms)
redis.call('HSET', KEYS[2], key, stamp)
redis.call('ZADD', KEYS[1], ARGV[2], stamp .. key)
return 1
)lua";

// KEYS: order, times. ARGV: key. Returns nil for an unknown key, else {members with a strictly
// higher score, the negated score}.
constexpr const char* kRankScript = R"lua(
local stamp = redis.call('HGET', KEYS[2], ARGV[1])
if not stamp then return false end
local score = redis.call('ZSCORE', KEYS[1], stamp .. ARGV[1])
if not score then return false end
return {redis.call('ZCOUNT', KEYS[1], '-inf', '(' .. score), score}
)lua";

// Keeps the board in two Redis keys: a sorted set whose members are a 13-digit time followed by
// the key, scored by the negated score, and a hash that finds the time of a key. Ascending order
// thus gives the best score first and, among equals, the earliest. The constructor checks the
// server and loads the scripts, then ServeOn adds a pipe for an event loop. Requests go through
// Send to a pipe and are answered by callback, while Export and Import block on a connection of
// their own.
constexpr std::size_t kStampDigits = 13;
constexpr std::size_t kChunk = 10'000;  // rows per round trip of an export or import
constexpr int kLeastMajor = 5;          // scripts that read TIME before they write (effects replication)

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The negated score as text that Redis and its Lua read back to exactly that double. Subtracting
// from zero keeps a score of 0 from turning into -0, which Redis would hand back as 0.
std::string Negated(double score) { return numfmt::Shortest(0.0 - score); }

// Undoes Negated: a stored -12.5 becomes 12.5, and subtracting from zero gives a plain 0 for a
// stored 0. Empty when the reply is not a string or not a number, which callers treat as a failed
// answer.
std::optional<double> ScoreOfNegated(const RedisReply& reply) {
  if (reply.type != RedisReply::Type::String) return std::nullopt;
  std::optional<double> negated = numfmt::ParseDouble(reply.text);
  if (!negated) return std::nullopt;
  return 0.0 - *negated;
}

// "field:value" of an INFO text.
std::string InfoField(const std::string& info, const std::string& field) {
  // The line break in front keeps a field from matching the tail of a longer name. In "#
  // Server\r\ntcp_port:6379\r\n" the break is at 9, so the field starts at 10, its value at 19,
  // and the value ends before 23.
  std::size_t at = info.find("\n" + field + ":");
  // The first line has no break before it, so it is tested separately at position 0.
  std::size_t start = at == std::string::npos ? (info.rfind(field + ":", 0) == 0 ? 0 : std::string::npos) : at + 1;
  if (start == std::string::npos) return {};
  start += field.size() + 1;
  std::size_t end = info.find_first_of("\r\n", start);
  return info.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string ConfigValue(RedisConnection& connection, const std::string& name) {
  RedisReply reply = connection.Command({"CONFIG", "GET", name});
  if (reply.error())
    throw StoreError("Redis at " + connection.address() + " does not show its configuration (CONFIG GET " + name +
                     ": " + reply.text + "); the score server must see that the append-only file is on");
  // A setting that Redis does not know gives an empty text, which then fails the comparisons in
  // CheckRedis.
  if (reply.type != RedisReply::Type::Array || reply.items.size() != 2) return {};
  return reply.items[1].text;
}

// Throws at the first requirement that is not met, so the board is never built on a server that
// could lose acknowledged scores beyond what the chosen sync mode allows. The two texts are handed
// back for the start-up log line.
void CheckRedis(RedisConnection& connection, RedisFsync fsync, std::string& version, std::string& appendfsync) {
  const std::string& at = connection.address();
  RedisReply info = connection.Command({"INFO", "server"});
  if (info.error()) throw StoreError("Redis at " + at + " refused INFO: " + info.text);
  version = InfoField(info.text, "redis_version");
  int major = 0;
  // Reads the digits before the first dot. A missing or unreadable version yields no number and is
  // refused like one that is too old.
  if (std::sscanf(version.c_str(), "%d", &major) != 1 || major < kLeastMajor)
    throw StoreError("Redis at " + at + " is version " + (version.empty() ? "unknown" : version) +
                     "; the score server needs Redis " + std::to_string(kLeastMajor) + ".0 or later");
  if (ConfigValue(connection, "appendonly") != "yes")
    throw StoreError("Redis at " + at +
                     " keeps no append-only file, so acknowledged scores would not survive its restart: "
                     "run it with appendonly yes and appendfsync everysec (or always)");
  appendfsync = ConfigValue(connection, "appendfsync");
  // A Redis that always syncs satisfies both modes, while everysec is enough only if the caller
  // asked for no more than that. Other values are refused.
  bool enough = appendfsync == "always" || (appendfsync == "everysec" && fsync == RedisFsync::EverySecond);
  if (!enough)
    throw StoreError("Redis at " + at + " has appendfsync " + appendfsync + "; the score server needs " +
                     (fsync == RedisFsync::Always ? "always (as --redis-fsync always asks)" : "everysec or always"));
}

// The socket the serving loops connect to; a host name is looked up once, here.
asio::generic::stream_protocol::endpoint Endpoint(const StoreAddress& address) {
  if (address.kind == StoreAddress::Kind::RedisUnix) return asio::local::stream_protocol::endpoint(address.path);
  // The context is never run; the resolver needs one to exist, but this lookup blocks the calling
  // thread.
  asio::io_context context;
  asio::ip::tcp::resolver resolver(context);
  boost::system::error_code error;
  auto found = resolver.resolve(address.host, std::to_string(address.port), error);
  if (error || found.empty())
    throw StoreError("cannot reach Redis at " + address.Text() + ": cannot look up " + address.host + ": " +
                     error.message());
  // Only the first address found is used, and the pipes are given this endpoint, so a later change
  // of the name's address is not noticed.
  return found.begin()->endpoint();
}

}  // namespace

RedisBoard::Scripts RedisBoard::Load(RedisConnection& connection) {
  // SCRIPT LOAD answers with the digest by which EVALSHA later calls the script, so a reply that
  // is not a string means there is nothing to call.
  auto load = [&](const char* body) {
    RedisReply reply = connection.Command({"SCRIPT", "LOAD", body});
    if (reply.type != RedisReply::Type::String)
      throw StoreError("Redis at " + connection.address() + " did not load the board's scripts: " + reply.text);
    return reply.text;
  };
  return Scripts{load(kAddScript), load(kRankScript)};
}

RedisBoard::RedisBoard(StoreAddress address, RedisFsync fsync, ServerLog& log)
    : address_(std::move(address)), log_(log) {
  // A blocking connection for the start-up checks only; it is closed when the constructor ends.
  RedisConnection connection(address_, RedisPipe::kTimeout);
  std::string version, appendfsync;
  CheckRedis(connection, fsync, version, appendfsync);
  scripts_ = Load(connection);
  RedisReply count = connection.Command({"ZCARD", kOrderKey});
  endpoint_ = Endpoint(address_);
  log_.Line("board: Redis " + version + " at " + address_.Text() + " (appendonly, appendfsync " + appendfsync + "), " +
            std::to_string(count.integer) + " scores");
}

// Nothing guards the list of pipes, and Send reads it from the serving threads, so all calls to
// this must be done before the first request.
void RedisBoard::ServeOn(asio::io_context& context) {
  auto pipe = std::make_shared<RedisPipe>(context, endpoint_, address_.db, address_.Text(), log_);
  pipe->Start();
  pipes_.push_back(std::move(pipe));
}

void RedisBoard::Send(std::string command, std::string script, RedisPipe::Done done) {
  // A caller on a serving loop uses that loop's own pipe and needs no change of thread. The
  // arguments are moved only on the path that returns, so they are still whole if no pipe matches.
  for (const auto& pipe : pipes_)
    if (pipe->context().get_executor().running_in_this_thread())
      return pipe->Send(command, std::move(script), std::move(done));
  // A null reply stands for no answer at all, and the callbacks below turn it into a failure.
  if (pipes_.empty()) return done(nullptr);
  std::shared_ptr<RedisPipe> first = pipes_.front();
  // A caller on some other thread must not touch a pipe directly, so the work is posted to the
  // first pipe's loop. The captured pointer keeps that pipe alive until then.
  asio::post(first->context(),
             [first, command = std::move(command), script = std::move(script), done = std::move(done)]() mutable {
               first->Send(command, std::move(script), std::move(done));
             });
}

RedisBoard::~RedisBoard() = default;

void RedisBoard::Complain(const std::string& what, const RedisReply* reply) {
  if (!reply) return;  // the pipe has logged the lost connection
  std::int64_t now = NowMs();
  std::int64_t last = lastComplaintMs_;
  // Lets one complaint through per second across all threads. If the last was at 5000, one at 5400
  // is dropped; of two threads arriving at 6000, only the one whose exchange succeeds writes the
  // line.
  if (now - last < 1000 || !lastComplaintMs_.compare_exchange_strong(last, now)) return;
  log_.Line("error: Redis at " + address_.Text() + " " + what + ": " +
            (reply->error() ? reply->text : std::string("an answer of an unexpected form")));
}

void RedisBoard::Add(std::string key, double score, std::function<void(AddOutcome)> done) {
  std::string negated = Negated(score);
  // The 2 tells Redis how many of the following arguments are keys. No time is passed, so the
  // script stamps the score with Redis's clock, which is the same for all servers that share the
  // board.
  std::string command = RedisConnection::Format({"EVALSHA", scripts_.add, "2", kOrderKey, kTimesKey, key, negated});
  // The same call with the full script text, which Redis can run even when its script cache no
  // longer holds the digest.
  std::string script = RedisConnection::Format({"EVAL", kAddScript, "2", kOrderKey, kTimesKey, key, negated});
  // The callback keeps a plain pointer to the board, so the board must outlive the requests it has
  // sent.
  Send(std::move(command), std::move(script), [this, done = std::move(done)](const RedisReply* reply) {
    // An error from Redis also lands here, since its reply is not an integer.
    if (!reply || reply->type != RedisReply::Type::Integer) {
      Complain("did not store a score", reply);
      return done(AddOutcome::Failed);
    }
    done(reply->integer == 1 ? AddOutcome::Raised : AddOutcome::KeptHigher);
  });
}

void RedisBoard::RankOf(std::string key, std::function<void(RankAnswer)> done) {
  std::string command = RedisConnection::Format({"EVALSHA", scripts_.rank, "2", kOrderKey, kTimesKey, key});
  std::string script = RedisConnection::Format({"EVAL", kRankScript, "2", kOrderKey, kTimesKey, key});
  Send(std::move(command), std::move(script), [this, done = std::move(done)](const RedisReply* reply) {
    RankAnswer answer;
    // The script's false arrives as nil and means an unknown key. That is a valid answer without a
    // rank, not a failure, and it is not logged.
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
    // The script counts the members with a smaller negated score. With 90, 80 and 80 stored as
    // -90, -80 and -80, a key at 80 has one member below it and gets rank 2.
    answer.ranked = RankedScore{reply->items[0].integer + 1, *score};
    done(answer);
  });
}

namespace {

// The entries of a ZRANGE ... WITHSCORES reply; false when it is not one.
bool ReadRange(const RedisReply& reply, const std::function<void(const StoredScore&)>& visit) {
  // Members and scores alternate in the reply, so an odd number of items cannot be a range. An
  // empty array is a valid range without rows.
  if (reply.type != RedisReply::Type::Array || reply.items.size() % 2 != 0) return false;
  StoredScore row;
  for (std::size_t i = 0; i < reply.items.size(); i += 2) {
    const std::string& member = reply.items[i].text;
    std::optional<double> score = ScoreOfNegated(reply.items[i + 1]);
    // A member must hold at least one byte after its stamp. Rows before a bad one have already
    // been visited, so the caller must deal with a partial result.
    if (member.size() <= kStampDigits || !score) return false;
    // From "0000000001500anna" the key is "anna" and the time 1500.
    row.key.assign(member, kStampDigits);
    row.score = *score;
    // The base is given because the stamp is padded with zeros, which automatic detection would
    // read as octal.
    row.updatedMs = std::strtoll(member.substr(0, kStampDigits).c_str(), nullptr, 10);
    visit(row);
  }
  return true;
}

}  // namespace

void RedisBoard::Top(std::size_t count, std::function<void(TopAnswer)> done) {
  // Redis includes the end position, so a count of 10 asks for positions 0 to 9.
  std::string command = RedisConnection::Format({"ZRANGE", kOrderKey, "0", std::to_string(count - 1), "WITHSCORES"});
  Send(std::move(command), {}, [this, done = std::move(done)](const RedisReply* reply) {
    TopAnswer answer;
    if (!reply || !ReadRange(*reply, [&](const StoredScore& row) {
          answer.entries.push_back(ScoreEntry{row.key, row.score});
        })) {
      Complain("did not give the top list", reply);
      answer.failed = true;
      // Drops the entries read before the bad one, so a failed answer does not carry part of a
      // list.
      answer.entries.clear();
    }
    done(std::move(answer));
  });
}

void RedisBoard::DeleteAll(std::function<void(bool deleted)> done) {
  // One command for both keys, so no process sees half a board; UNLINK frees the memory later.
  std::string command = RedisConnection::Format({"UNLINK", kOrderKey, kTimesKey});
  Send(std::move(command), {}, [this, done = std::move(done)](const RedisReply* reply) {
    // The integer is the number of keys removed. It is 0 for a board that was already empty, and
    // that also counts as deleted.
    bool deleted = reply && reply->type == RedisReply::Type::Integer;
    if (!deleted) Complain("did not delete the records", reply);
    done(deleted);
  });
}

// By rank positions, chunk by chunk: an export taken while uploads arrive may miss or repeat a
// key that moved between chunks, so take it from a quiet board.
void RedisBoard::Export(const std::function<void(const StoredScore&)>& visit) {
  // A separate connection with a longer timeout, so a large export does not delay the requests on
  // the pipes. The calling thread blocks until it is done.
  RedisConnection connection(address_, std::chrono::seconds(30));
  for (std::size_t start = 0;; start += kChunk) {
    // Both ends are included: the first chunk is 0 to 9999 and the second starts at 10000, so
    // chunks neither overlap nor leave a gap.
    RedisReply reply = connection.Command(
        {"ZRANGE", kOrderKey, std::to_string(start), std::to_string(start + kChunk - 1), "WITHSCORES"});
    if (!ReadRange(reply, visit))
      throw StoreError("Redis at " + address_.Text() + " gave an unreadable part of the board" +
                       (reply.error() ? ": " + reply.text : std::string()));
    // Each row takes two items, so fewer than 20000 items mean the last chunk. A board of exactly
    // 20000 rows needs a third round, which returns an empty range and ends the loop.
    if (reply.items.size() < 2 * kChunk) return;
  }
}

std::size_t RedisBoard::Import(std::span<const StoredScore> rows) {
  RedisConnection connection(address_, std::chrono::seconds(30));
  std::size_t raised = 0;
  std::vector<std::string> commands;
  for (std::size_t start = 0; start < rows.size(); start += kChunk) {
    commands.clear();
    // The last chunk may be shorter: 25000 rows go out as 10000, 10000 and 5000. Unlike Add, each
    // row passes its own time, so an imported score keeps its place among equals, and a time of 0
    // takes Redis's clock.
    for (std::size_t i = start; i < std::min(rows.size(), start + kChunk); ++i)
      commands.push_back(RedisConnection::Format({"EVALSHA", scripts_.add, "2", kOrderKey, kTimesKey, rows[i].key,
                                                  Negated(rows[i].score), std::to_string(rows[i].updatedMs)}));
    for (const RedisReply& reply : connection.Pipeline(commands)) {
      if (reply.type != RedisReply::Type::Integer)
        throw StoreError("Redis at " + address_.Text() + " refused an imported score: " + reply.text +
                         " (the rows before it are stored)");
      // The script answers 1 for a raised score and 0 for one that was kept, so the sum is the
      // number raised. Repeating an import that stopped halfway is therefore possible: rows
      // already stored answer 0 and keep their time.
      raised += static_cast<std::size_t>(reply.integer);
    }
  }
  return raised;
}

}  // namespace snail::server
