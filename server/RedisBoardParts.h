// What the Redis boards share: their scripts, the checks of a Redis before serving on it, and the
// reading of its replies.
#pragma once

#include <boost/asio/generic/stream_protocol.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Board.h"
#include "RedisConnection.h"
#include "ScoreStore.h"
#include "ServerOptions.h"
#include "StoreAddress.h"

namespace snail::server {

class ServerLog;

namespace redis_board {

// The times that order equal scores live in hashes "TIMES:N" beside the scores, TIMES being the
// board's times key, which holds the number of buckets (absent: one). The count follows the board
// by linear hashing: an upload that finds the board past kFieldsPerBucket keys a bucket has the next
// bucket in turn split (kSplitScript), one at a time, so every bucket stays small enough for Redis
// to keep it packed and no split moves more than one bucket's fields. A key's bucket comes from TimesHash of
// its bytes and the count (BucketOf), which the scripts compute the same way. An upload names the
// bucket it writes, as a cluster needs every key a write touches named: the server keeps the count
// it last saw, and the script answers with the count instead of writing when that is stale.
inline constexpr unsigned kFieldsPerBucket = 40;
std::uint32_t TimesHash(std::string_view key);
unsigned BucketOf(std::uint32_t hash, unsigned count);
// The bucket the next split of a board of `count` buckets moves fields from (to: `count` itself).
unsigned SplitFrom(unsigned count);

// The scripts' shared functions: the hash, the bucket of a hash among `count`, the count, and the
// split of the next bucket (fields from FROM to TO, the hashes of their keys).
inline const std::string kTimesLua = R"lua(
local function hashOf(key)
  local h = 0
  for c = 1, #key do h = (h * 48271 + string.byte(key, c)) % 2147483647 end
  return h
end
local function lowOf(count)
  local low = 1
  while low * 2 <= count do low = low * 2 end
  return low
end
local function bucketOf(h, count)
  local low = lowOf(count)
  local at = h % (low * 2)
  if at >= count then at = h % low end
  return at
end
local function bucketCount(times) return tonumber(redis.call('GET', times) or '1') end
local function splitNext(times, count, from, to)
  local low = lowOf(count)
  local fields = redis.call('HGETALL', from)
  for i = 1, #fields, 2 do
    if hashOf(fields[i]) % (low * 2) == count then
      redis.call('HSET', to, fields[i], fields[i + 1])
      redis.call('HDEL', from, fields[i])
    end
  end
  redis.call('SET', times, count + 1)
  return count + 1
end
)lua";

// KEYS: scores, times, the key's bucket by the count the server saw. ARGV: key, negated score, time
// in ms ('0': Redis's clock now), TimesHash of the key, that count. Returns 1 when the score was
// raised, 2 when it was and the board has outgrown its buckets (see kSplitScript), 0 when the
// stored one is as high or higher (it stays, with its time), {count} without writing anything when
// the count has changed. ZADD LT compares the two scores as the exact doubles their texts stand for.
// It runs for every upload, so it is kept apart from kTimesLua, whose functions would be made anew
// on each run.
inline const std::string kAddScript = "local kFieldsPerBucket = " + std::to_string(kFieldsPerBucket) + R"lua(
local count = tonumber(redis.call('GET', KEYS[2]) or '1')
if count ~= tonumber(ARGV[5]) then return {count} end
if redis.call('ZADD', KEYS[1], 'LT', 'CH', ARGV[2], ARGV[1]) == 0 then return 0 end
local ms = ARGV[3]
if ms == '0' then
  local now = redis.call('TIME')
  ms = string.format('%d', tonumber(now[1]) * 1000 + math.floor(tonumber(now[2]) / 1000))
end
if redis.call('HSET', KEYS[3], ARGV[1], ms) == 1 and redis.call('ZCARD', KEYS[1]) > count * kFieldsPerBucket then
  return 2
end
return 1
)lua";

// KEYS: scores, times, the buckets the next split moves from and to. ARGV: the count the server saw.
// Splits the next bucket when the count is still that and the board has outgrown it. A split of its
// own, apart from the upload, because the bucket it moves to does not exist yet: a cluster node
// whose slot is moving refuses a script naming keys that are there in part, and the split then
// waits for a later upload. Returns the count.
inline const std::string kSplitScript =
    kTimesLua + "local kFieldsPerBucket = " + std::to_string(kFieldsPerBucket) + R"lua(
local count = bucketCount(KEYS[2])
if count ~= tonumber(ARGV[1]) or redis.call('ZCARD', KEYS[1]) <= count * kFieldsPerBucket then return count end
return splitNext(KEYS[2], count, KEYS[3], KEYS[4])
)lua";

// KEYS: scores. ARGV: key. Returns nil for an unknown key, else {members with a strictly higher
// score, the negated score}.
inline const std::string kRankScript = R"lua(
local score = redis.call('ZSCORE', KEYS[1], ARGV[1])
if not score then return false end
return {redis.call('ZCOUNT', KEYS[1], '-inf', '(' .. score), score}
)lua";

// KEYS: scores, times. ARGV: count, the most equal scores read at the end of the list. Returns the
// top list as ZRANGE ... WITHSCORES would if equal scores were ordered by the earlier time, then by
// key, with each member's time after its score. Members past the count that share the last score
// may have reached it earlier, so that score's members are all read (up to the limit).
inline const std::string kTopScript = kTimesLua + R"lua(
local count = tonumber(ARGV[1])
local range = redis.call('ZRANGE', KEYS[1], 0, count - 1, 'WITHSCORES')
local rows = {}
for i = 1, #range, 2 do rows[#rows + 1] = {member = range[i], score = range[i + 1]} end
if #rows == count then
  local last, seen = rows[#rows].score, 0
  for _, row in ipairs(rows) do if row.score == last then seen = seen + 1 end end
  for _, member in ipairs(redis.call('ZRANGE', KEYS[1], last, last, 'BYSCORE', 'LIMIT', seen, tonumber(ARGV[2]))) do
    rows[#rows + 1] = {member = member, score = last}
  end
end
local group, buckets = 0, bucketCount(KEYS[2])
for i, row in ipairs(rows) do
  if i == 1 or row.score ~= rows[i - 1].score then group = group + 1 end
  row.group, row.index = group, i
  local bucket = KEYS[2] .. ':' .. bucketOf(hashOf(row.member), buckets)
  row.ms = tonumber(redis.call('HGET', bucket, row.member) or '0')
end
table.sort(rows, function(a, b)
  if a.group ~= b.group then return a.group < b.group end
  if a.ms ~= b.ms then return a.ms < b.ms end
  return a.index < b.index
end)
local out = {}
for i = 1, math.min(count, #rows) do
  out[#out + 1] = rows[i].member
  out[#out + 1] = rows[i].score
  out[#out + 1] = string.format('%d', rows[i].ms)
end
return out
)lua";

// KEYS: times. ARGV: keys. Returns each key's time, nil where it has none.
inline const std::string kTimesScript = kTimesLua + R"lua(
local buckets, out = bucketCount(KEYS[1]), {}
for i, key in ipairs(ARGV) do
  out[i] = redis.call('HGET', KEYS[1] .. ':' .. bucketOf(hashOf(key), buckets), key)
end
return out
)lua";

// KEYS: scores, times. ARGV: the number of buckets the board should have at least. Splits buckets
// until it has them, and sets the count even when it stays at one (a cluster node whose slot is
// moving away runs a script whose keys are all there, where it would refuse one whose keys are
// there in part). Returns the count.
inline const std::string kGrowScript = kTimesLua + R"lua(
local count, wanted = bucketCount(KEYS[2]), tonumber(ARGV[1])
redis.call('SET', KEYS[2], count)
while count < wanted do
  local low = lowOf(count)
  count = splitNext(KEYS[2], count, KEYS[2] .. ':' .. (count - low), KEYS[2] .. ':' .. count)
end
return count
)lua";

// KEYS: a hash of the layout of a fixed number of buckets, scores, times. Moves that hash's times
// of keys on the board into their buckets (where a bucket already holds a key's time, the later of
// the two stays) and removes it, all at once. Returns the times moved.
inline const std::string kMoveScript = kTimesLua + R"lua(
local fields, buckets, moved = redis.call('HGETALL', KEYS[1]), bucketCount(KEYS[3]), 0
for i = 1, #fields, 2 do
  local key, ms = fields[i], fields[i + 1]
  if redis.call('ZSCORE', KEYS[2], key) then
    local bucket = KEYS[3] .. ':' .. bucketOf(hashOf(key), buckets)
    local held = redis.call('HGET', bucket, key)
    if not held or tonumber(held) < tonumber(ms) then redis.call('HSET', bucket, key, ms) end
    moved = moved + 1
  end
end
redis.call('UNLINK', KEYS[1])
return moved
)lua";

// KEYS: scores, times. ARGV: the prefix and count of the fixed layout's buckets. Removes the board,
// every bucket of its times and any left of the fixed layout, and leaves the times key at one
// bucket (see kGrowScript). Returns the keys removed.
inline const std::string kDeleteScript = kTimesLua + R"lua(
local names = {KEYS[1], KEYS[2]}
for i = 0, bucketCount(KEYS[2]) - 1 do names[#names + 1] = KEYS[2] .. ':' .. i end
for i = 0, tonumber(ARGV[2]) - 1 do names[#names + 1] = ARGV[1] .. i end
local gone = 0
for i = 1, #names, 1000 do gone = gone + redis.call('UNLINK', unpack(names, i, math.min(i + 999, #names))) end
redis.call('SET', KEYS[2], 1)
return gone
)lua";

// Members of one score read at the end of a top list, beyond which their order is by key.
inline constexpr int kMostEqualScoresRead = 100'000;

inline constexpr std::size_t kChunk = 10'000;  // rows per round trip of an export or import

std::int64_t NowMs();  // milliseconds since 1970
// "field:value" of an INFO text, or empty.
std::string InfoField(const std::string& info, const std::string& field);
// The negated score as text that Redis and its Lua read back to exactly that double.
std::string Negated(double score);
std::optional<double> ScoreOfNegated(const RedisReply& reply);
// A ZSCORE reply of the board as a score answer; `complain` is told of an unreadable one.
ScoreAnswer ReadScore(const RedisReply* reply, const std::function<void(const RedisReply*)>& complain);
// The (member, negated score) pairs of a ZRANGE ... WITHSCORES reply; false when it is not one.
bool ReadPairs(const RedisReply& reply, const std::function<void(const std::string&, double)>& visit);
// The rows of the top-list script's reply; false when it is not one.
bool ReadTopRows(const RedisReply& reply, std::vector<StoredScore>& rows);
// Throws StoreError with one line when Redis is too old or keeps too little of an append-only file.
void CheckRedis(RedisConnection& connection, RedisFsync fsync, std::string& version, std::string& appendfsync);
void WaitWhileLoading(RedisConnection& connection, std::chrono::milliseconds wait, ServerLog& log);
// The socket the serving loops connect to; a host name is looked up once, here.
boost::asio::generic::stream_protocol::endpoint Endpoint(const StoreAddress& address);
// The keys of one board in Redis: its sorted set, its times key (see kTimesLua), and where its
// times lay in the layout of a fixed number of buckets (TIMES_PREFIX + N, N from 0 to fixedBuckets
// - 1), which the first start of this layout moves.
struct BoardKeys {
  std::string scores;
  std::string times;
  std::string fixedPrefix;
  unsigned fixedBuckets = 0;
};
// Grows the buckets of times to what the board's size and `adding` more keys need, then moves
// every bucket of the fixed layout still there into the new one, each in one script; logs what it
// moved. Returns the count of buckets. Throws StoreError.
unsigned PrepareTimes(RedisConnection& connection, const BoardKeys& board, ServerLog& log, std::size_t adding = 0);
// The command that removes the whole board at once (kDeleteScript).
std::string DeleteCommand(const BoardKeys& board);
// The upload of a score (kAddScript by its SHA1 name `add`) by a count of `buckets`; `ms` 0:
// Redis's clock now.
std::string AddCommand(const std::string& add, const BoardKeys& board, const std::string& key, double score,
                       std::int64_t ms, unsigned buckets);
// The split of the next bucket of a board of `buckets` (kSplitScript by its SHA1 name `split`).
std::string SplitCommand(const std::string& split, const BoardKeys& board, unsigned buckets);
// An upload's reply: its outcome, with `splitDue` set when the board has outgrown its buckets; or
// none with `buckets` set when the count has changed (or the reply is of no known form, `buckets`
// then untouched).
std::optional<AddOutcome> ReadAdd(const RedisReply* reply, unsigned& buckets, bool& splitDue);
// The count of buckets a split's reply gives, or `buckets` (the count known) when it gives none.
unsigned ReadSplit(const RedisReply* reply, unsigned buckets);
// Sends upload commands through `connection` until each has an outcome, each made by the count of
// buckets of its board (`bucketsOf(i)`), and made again by the newer count where that had changed;
// `command(i, buckets)` makes the i-th. The buckets are to be grown for the rows beforehand
// (PrepareTimes): splits come due only past that. Returns how many raised a score. Throws
// StoreError naming `what` when Redis refuses one.
std::size_t PipelineAdds(RedisConnection& connection, std::size_t count,
                         const std::function<std::atomic<unsigned>&(std::size_t)>& bucketsOf,
                         const std::function<std::string(std::size_t, unsigned)>& command, const std::string& what);
// Every row of one board's sorted set, best first, with its time. Throws StoreError.
void ReadBoard(RedisConnection& connection, const BoardKeys& board,
               const std::function<void(const StoredScore&)>& visit);
// Loads a script; returns its SHA1 name. Throws StoreError.
std::string LoadScript(RedisConnection& connection, const char* body);

}  // namespace redis_board
}  // namespace snail::server
