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

// KEYS: scores, the key's time bucket. ARGV: key, negated score, time in ms (absent or 0: Redis's
// clock now). Returns 1 when the score was raised, 0 when the stored one is as high or higher (it stays,
// with its time). ZADD LT compares the two as the exact doubles their texts stand for.
inline constexpr const char* kAddScript = R"lua(
if redis.call('ZADD', KEYS[1], 'LT', 'CH', ARGV[2], ARGV[1]) == 0 then return 0 end
local ms = ARGV[3]
if not ms or ms == '0' then
  local now = redis.call('TIME')
  ms = string.format('%d', tonumber(now[1]) * 1000 + math.floor(tonumber(now[2]) / 1000))
end
redis.call('HSET', KEYS[2], ARGV[1], ms)
return 1
)lua";

// KEYS: scores. ARGV: key. Returns nil for an unknown key, else {members with a strictly higher
// score, the negated score}.
inline constexpr const char* kRankScript = R"lua(
local score = redis.call('ZSCORE', KEYS[1], ARGV[1])
if not score then return false end
return {redis.call('ZCOUNT', KEYS[1], '-inf', '(' .. score), score}
)lua";

// KEYS: scores. ARGV: count, the times' key prefix, the number of buckets, the most equal scores
// read at the end of the list. Returns the top list as ZRANGE ... WITHSCORES would if equal scores
// were ordered by the earlier time, then by key, with each member's time after its score. Members past the count that
// share the last score may have reached it earlier, so that score's members are all read (up to the limit).
inline constexpr const char* kTopScript = R"lua(
local count = tonumber(ARGV[1])
local range = redis.call('ZRANGE', KEYS[1], 0, count - 1, 'WITHSCORES')
local rows = {}
for i = 1, #range, 2 do rows[#rows + 1] = {member = range[i], score = range[i + 1]} end
if #rows == count then
  local last, seen = rows[#rows].score, 0
  for _, row in ipairs(rows) do if row.score == last then seen = seen + 1 end end
  for _, member in ipairs(redis.call('ZRANGE', KEYS[1], last, last, 'BYSCORE', 'LIMIT', seen, tonumber(ARGV[4]))) do
    rows[#rows + 1] = {member = member, score = last}
  end
end
local group, buckets = 0, tonumber(ARGV[3])
for i, row in ipairs(rows) do
  if i == 1 or row.score ~= rows[i - 1].score then group = group + 1 end
  row.group, row.index = group, i
  local h = 0
  for c = 1, #row.member do h = (h * 257 + string.byte(row.member, c)) % buckets end
  row.ms = tonumber(redis.call('HGET', ARGV[2] .. h, row.member) or '0')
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
// Every row of one board's sorted set (the key `scoresKey`, times in the hashes `bucketOf` names),
// best first, with its time. Throws StoreError.
void ReadBoard(RedisConnection& connection, const std::string& scoresKey,
               const std::function<std::string(std::string_view key)>& bucketOf,
               const std::function<void(const StoredScore&)>& visit);
// Loads a script; returns its SHA1 name. Throws StoreError.
std::string LoadScript(RedisConnection& connection, const char* body);

}  // namespace redis_board
}  // namespace snail::server
