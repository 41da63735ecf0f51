// What the Redis boards share: their scripts, the checks of a Redis before serving on it, and the
// reading of its replies.
#pragma once

#include <boost/asio/generic/stream_protocol.hpp>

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
// by linear hashing: when the board outgrows kFieldsPerBucket times a bucket, the add script splits
// the next bucket in turn, one at a time, so every bucket stays small enough for Redis to keep it
// packed and no split moves more than one bucket's fields. A key's bucket comes from TimesHash of
// its bytes, which the scripts compute the same way.
inline constexpr int kFieldsPerBucket = 40;
std::uint32_t TimesHash(std::string_view key);

// The scripts' shared functions: the hash, the bucket of a hash among `count`, and the count.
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
)lua";

// KEYS: scores, times. ARGV: key, negated score, time in ms ('0': Redis's clock now), TimesHash of
// the key. Returns 1 when the score was raised, 0 when the stored one is as high or higher (it
// stays, with its time). ZADD LT compares the two as the exact doubles their texts stand for. A
// key new to the board may split one bucket.
inline const std::string kAddScript = kTimesLua + "local kFieldsPerBucket = " + std::to_string(kFieldsPerBucket) +
                                      R"lua(
if redis.call('ZADD', KEYS[1], 'LT', 'CH', ARGV[2], ARGV[1]) == 0 then return 0 end
local ms = ARGV[3]
if ms == '0' then
  local now = redis.call('TIME')
  ms = string.format('%d', tonumber(now[1]) * 1000 + math.floor(tonumber(now[2]) / 1000))
end
local count = bucketCount(KEYS[2])
local added = redis.call('HSET', KEYS[2] .. ':' .. bucketOf(tonumber(ARGV[4]), count), ARGV[1], ms)
if added == 1 and redis.call('ZCARD', KEYS[1]) > count * kFieldsPerBucket then
  local low = lowOf(count)
  local from, to = KEYS[2] .. ':' .. (count - low), KEYS[2] .. ':' .. count
  local fields = redis.call('HGETALL', from)
  for i = 1, #fields, 2 do
    if hashOf(fields[i]) % (low * 2) == count then
      redis.call('HSET', to, fields[i], fields[i + 1])
      redis.call('HDEL', from, fields[i])
    end
  end
  redis.call('SET', KEYS[2], count + 1)
end
return 1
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

// KEYS: scores, times. ARGV: the number of buckets the board should have. Sets it when the board
// has none set yet, moving the fields of the one bucket there was to where the count puts them.
// The times key is kept even for one bucket: a cluster node whose slot is moving away runs a
// script whose keys are all there, where it would refuse one whose keys are there in part.
inline const std::string kSizeScript = kTimesLua + R"lua(
if redis.call('EXISTS', KEYS[2]) == 1 then return 0 end
local count = tonumber(ARGV[1])
redis.call('SET', KEYS[2], count)
if count <= 1 then return 1 end
local first = KEYS[2] .. ':0'
local fields = redis.call('HGETALL', first)
for i = 1, #fields, 2 do
  local bucket = bucketOf(hashOf(fields[i]), count)
  if bucket ~= 0 then
    redis.call('HSET', KEYS[2] .. ':' .. bucket, fields[i], fields[i + 1])
    redis.call('HDEL', first, fields[i])
  end
end
return 1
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
// bucket (see kSizeScript). Returns the keys removed.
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
// Sets the number of buckets of a board that has none set from its size, then moves every bucket
// of the fixed layout still there into the new one, each in one script; logs what it moved.
// Throws StoreError.
void PrepareTimes(RedisConnection& connection, const BoardKeys& board, ServerLog& log);
// The command that removes the whole board at once (kDeleteScript).
std::string DeleteCommand(const BoardKeys& board);
// The upload of a score (kAddScript by its SHA1 name `add`); `ms` 0: Redis's clock now.
std::string AddCommand(const std::string& add, const BoardKeys& board, const std::string& key, double score,
                       std::int64_t ms);
// Every row of one board's sorted set, best first, with its time. Throws StoreError.
void ReadBoard(RedisConnection& connection, const BoardKeys& board,
               const std::function<void(const StoredScore&)>& visit);
// Loads a script; returns its SHA1 name. Throws StoreError.
std::string LoadScript(RedisConnection& connection, const char* body);

}  // namespace redis_board
}  // namespace snail::server
