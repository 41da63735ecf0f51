// The board's shards on the nodes of a Redis Cluster, and the fan-out of ranks and top lists.
#include "RedisClusterBoard.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <map>

#include "RedisBoard.h"
#include "RedisBoardParts.h"
#include "RedisConnection.h"
#include "ServerLog.h"

namespace snail::server {

namespace asio = boost::asio;
using namespace redis_board;

namespace {

// Spreads one board over the shards' sorted sets and builds each answer from the shards' replies.
// The constructor blocks while it reads the layout, checks the nodes and prepares the shards;
// ServeOn then adds the serving loops, before they run. From there the asynchronous calls go
// through Send to the calling loop's pipe, and a redirecting reply goes through Redirect, which
// may start a new reading of the layout. Layouts are immutable and shared by pointer, each loop
// keeping its own copy of the pointer, while the bucket counts are atomics that replies correct.
// Export and Import open blocking connections of their own.
constexpr unsigned kSlots = 16384;

// Best first, equal scores by the earlier time, then by key: the order of one board.
bool Before(const StoredScore& a, const StoredScore& b) {
  // The key as last tie-break makes the order total: a key lives in one shard, so two merged rows
  // never compare equal and the list does not depend on which shard replied first.
  if (a.score != b.score) return a.score > b.score;
  if (a.updatedMs != b.updatedMs) return a.updatedMs < b.updatedMs;
  return a.key < b.key;
}

}  // namespace

// The braces are the hash tag: for shard 3 the slot is computed from "board-3" alone, so names
// that differ only outside the braces share a slot. The scripts that take several keys of a shard
// need that.
std::string RedisClusterBoard::ScoresKey(unsigned shard) {
  return "snail:{board-" + std::to_string(shard) + "}:scores";
}

std::string RedisClusterBoard::TimesKey(unsigned shard) {
  return "snail:{board-" + std::to_string(shard) + "}:reached";
}

namespace {
BoardKeys ShardKeys(unsigned shard) {
  return BoardKeys{RedisClusterBoard::ScoresKey(shard), RedisClusterBoard::TimesKey(shard),
                   "snail:{board-" + std::to_string(shard) + "}:times:", RedisClusterBoard::kFixedBucketsPerShard};
}
}  // namespace

// Stored scores are found again by this function, so another hash or another kShards would look
// for existing keys in the wrong shards. The product wraps at 32 bits by design, and the cast
// gives bytes above 127 the same hash whether char is signed or not. The key "a" hashes to
// 0xE40C292C, which is shard 12; an empty key falls in shard 5.
unsigned RedisClusterBoard::ShardOf(std::string_view key) {
  unsigned h = 2166136261u;  // FNV-1a
  for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h % kShards;
}

unsigned RedisClusterBoard::HashSlot(std::string_view key) {
  std::size_t open = key.find('{');
  if (open != std::string_view::npos) {
    std::size_t close = key.find('}', open + 1);
    // The first '{' and the first '}' after it bound the tag. An empty tag, as in "a{}b", has
    // close == open + 1 and leaves the whole key to be hashed, which is the cluster's rule too.
    if (close != std::string_view::npos && close > open + 1) key = key.substr(open + 1, close - open - 1);
  }
  unsigned crc = 0;  // CRC16-CCITT (XMODEM), as Redis Cluster uses
  for (char c : key) {
    crc ^= static_cast<unsigned>(static_cast<unsigned char>(c)) << 8;
    // Shifts push bits past the sixteenth, but the test looks at bit 15 alone, so it is enough to
    // mask once after the eight shifts.
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) : (crc << 1);
    crc &= 0xFFFF;
  }
  return crc % kSlots;
}

// The master of each shard's slot, nodes in the order the shards first name them.
std::optional<RedisClusterBoard::Layout> RedisClusterBoard::ReadLayout(const RedisReply& slots,
                                                                       const std::string& cluster,
                                                                       std::string& problem) {
  Layout layout;
  std::map<std::string, std::size_t> known;  // "host:port" -> node
  for (unsigned shard = 0; shard < kShards; ++shard) {
    unsigned slot = HashSlot(ScoresKey(shard));
    const RedisReply* master = nullptr;
    // CLUSTER SLOTS lists a range as first slot, last slot, master, then replicas, with both ends
    // included: in a range 0 to 5460, slot 5460 still belongs to it and 5461 does not. The sizes
    // are checked before the parts are read, so a shorter entry is passed over.
    for (const RedisReply& range : slots.items)
      if (range.items.size() >= 3 && range.items[0].integer <= slot && slot <= range.items[1].integer &&
          range.items[2].items.size() >= 2)
        master = &range.items[2];
    // One shard without a master refuses the whole layout, since ranks and top lists need an
    // answer from each shard.
    if (!master) {
      problem = "the Redis cluster " + cluster + " serves no node for slot " + std::to_string(slot);
      return std::nullopt;
    }
    std::string name = master->items[0].text + ":" + std::to_string(master->items[1].integer);
    // The index offered is the place the node will take if it is new; a node already known keeps
    // its first index. Shards on A, B, A give the nodes A, B and the shardNode values 0, 1, 0.
    auto [at, added] = known.try_emplace(name, layout.nodes.size());
    if (added) {
      StoreAddress node;
      node.kind = StoreAddress::Kind::RedisTcp;
      node.host = master->items[0].text;
      node.port = static_cast<int>(master->items[1].integer);
      try {
        // The endpoint is worked out here, once per reading, so that pipes can be made from the
        // layout without another lookup.
        layout.nodes.push_back(Node{node, Endpoint(node)});
      } catch (const StoreError& error) {
        problem = error.what();
        return std::nullopt;
      }
    }
    layout.shardNode[shard] = at->second;
  }
  return layout;
}

RedisClusterBoard::RedisClusterBoard(const StoreAddress& cluster, RedisFsync fsync, ServerLog& log,
                                     std::chrono::milliseconds loadingWait)
    : text_(cluster.Text()), log_(log) {
  // The masters of the slots, from the first node that tells them.
  RedisReply slots;
  std::string problem;
  for (const StoreAddress& seed : cluster.nodes) {
    try {
      RedisConnection connection(seed, RedisPipe::kTimeout);
      slots = connection.Command({"CLUSTER", "SLOTS"});
      // Leaving the loop here keeps the good reply in slots. Otherwise the next seed is tried, and
      // problem ends up with the reason of the last one that failed.
      if (slots.type == RedisReply::Type::Array && !slots.items.empty()) break;
      problem = seed.Text() + " gave no slots" + (slots.error() ? ": " + slots.text : std::string());
    } catch (const StoreError& error) {
      problem = error.what();
    }
  }
  // After the last seed, slots may still hold an error or an empty array from an earlier one, so
  // it is tested again rather than taken as good.
  if (slots.type != RedisReply::Type::Array || slots.items.empty())
    throw StoreError("cannot read the layout of the Redis cluster " + text_ + ": " + problem);
  std::optional<Layout> layout = ReadLayout(slots, text_, problem);
  if (!layout) throw StoreError(problem);
  long long count = 0;
  std::string version, appendfsync;
  for (const Node& node : layout->nodes) {
    RedisConnection connection(node.address, RedisPipe::kTimeout);
    WaitWhileLoading(connection, loadingWait, log_);
    CheckRedis(connection, fsync, version, appendfsync);
    // An error reply is caught here as well, since its text lacks the marker.
    std::string state = connection.Command({"CLUSTER", "INFO"}).text;
    if (state.find("cluster_state:ok") == std::string::npos)
      throw StoreError("the Redis cluster " + text_ + " is not in service at " + node.address.Text() +
                       " (CLUSTER INFO does not say cluster_state:ok)");
    // Each node keeps its own cache of scripts, so they are loaded on every master. The SHA1
    // depends on the script's text alone, so each pass stores the same three names.
    add_ = LoadScript(connection, kAddScript.c_str());
    split_ = LoadScript(connection, kSplitScript.c_str());
    top_ = LoadScript(connection, kTopScript.c_str());
  }
  // A second pass, so that no shard's times are prepared until every node has passed its checks.
  for (unsigned shard = 0; shard < kShards; ++shard) {
    RedisConnection connection(layout->nodes[layout->shardNode[shard]].address, RedisPipe::kTimeout);
    buckets_[shard] = PrepareTimes(connection, ShardKeys(shard), log_);
    count += connection.Command({"ZCARD", ScoresKey(shard)}).integer;
  }
  log_.Line("board: Redis cluster " + text_ + ", Redis " + version + " (appendonly, appendfsync " + appendfsync +
            "), " + std::to_string(kShards) + " shards on " + std::to_string(layout->nodes.size()) + " nodes, " +
            std::to_string(count) + " scores");
  // No lock is needed, as no other thread can have the board yet. This first layout has generation
  // 0.
  layout_ = std::make_shared<const Layout>(std::move(*layout));
}

RedisClusterBoard::~RedisClusterBoard() = default;

// The lock covers just the copy of the pointer. The layout behind it is const, and stays alive for
// whoever holds it after a newer one has taken its place.
std::shared_ptr<const RedisClusterBoard::Layout> RedisClusterBoard::layout() const {
  std::lock_guard lock(layoutMutex_);
  return layout_;
}

void RedisClusterBoard::ServeOn(asio::io_context& context) {
  // Each loop is held by pointer so that its address survives the vector's growth: ThisLoop hands
  // that address out, and Send's callbacks keep it until the reply.
  loops_.push_back(std::make_unique<Loop>(Loop{context, layout(), {}}));
  // Opens the pipes ahead, so the first commands find them started.
  for (const Node& node : loops_.back()->layout->nodes) PipeTo(*loops_.back(), node);
}

RedisClusterBoard::Loop* RedisClusterBoard::ThisLoop() {
  // Walks loops_ without a lock, which is sound because the vector does not change once the loops
  // run.
  for (const auto& loop : loops_)
    if (loop->context.get_executor().running_in_this_thread()) return loop.get();
  return nullptr;
}

RedisPipe& RedisClusterBoard::PipeTo(Loop& loop, const Node& node) {
  // Redirect looks pipes up by this same "host:port" text, so the two must be built alike. A pipe
  // stays in the map once made, also when a later layout drops its node.
  std::string name = node.address.host + ":" + std::to_string(node.address.port);
  auto [at, added] = loop.pipes.try_emplace(name);
  if (added) {
    at->second = std::make_shared<RedisPipe>(loop.context, node.endpoint, 0, node.address.Text(), log_);
    at->second->Start();
  }
  return *at->second;
}

void RedisClusterBoard::Send(unsigned shard, std::string command, const char* script, RedisPipe::Done done) {
  Loop* loop = ThisLoop();
  if (!loop) {
    // A null reply means no answer came, so callers treat having no loop like a lost connection.
    if (loops_.empty()) return done(nullptr);
    // On the first loop's thread ThisLoop finds that loop, so the second call sends and does not
    // post again. The callback then runs there, not on the caller's thread.
    asio::post(loops_.front()->context,
               [this, shard, command = std::move(command), script, done = std::move(done)]() mutable {
                 Send(shard, std::move(command), script, std::move(done));
               });
    return;
  }
  const Node& node = loop->layout->nodes[loop->layout->shardNode[shard]];
  RedisPipe& pipe = PipeTo(*loop, node);
  // The command is copied into the callback because a redirect needs it again. The generation is
  // the one at sending time, as the loop may have taken another layout before the reply arrives.
  pipe.Send(command, script,
            [this, loop, generation = loop->layout->generation, command, script,
             done = std::move(done)](const RedisReply* reply) mutable {
              // Redirect moves command and done away only when it returns true, so after a false
              // the callback still holds done and passes the error reply on.
              if (reply && reply->error() && Redirect(*loop, generation, reply->text, command, script, done)) return;
              done(reply);
            });
}

bool RedisClusterBoard::Redirect(Loop& loop, unsigned generation, const std::string& redirect, std::string& command,
                                 const char* script, RedisPipe::Done& done) {
  bool moved = redirect.rfind("MOVED ", 0) == 0;
  if (!moved && redirect.rfind("ASK ", 0) != 0) return false;
  // "MOVED <slot> <host>:<port>", the host perhaps a v6 address in brackets.
  std::size_t slotEnd = redirect.find(' ', moved ? 6 : 4);
  std::size_t colon = redirect.rfind(':');
  if (slotEnd == std::string::npos || colon == std::string::npos || colon < slotEnd) return false;
  std::string slot = redirect.substr(moved ? 6 : 4, slotEnd - (moved ? 6 : 4));
  StoreAddress address;
  address.kind = StoreAddress::Kind::RedisTcp;
  address.host = redirect.substr(slotEnd + 1, colon - slotEnd - 1);
  // "[::1]" becomes "::1", the bare form that the pipe's name and the endpoint are made from.
  if (address.host.size() > 2 && address.host.front() == '[')
    address.host = address.host.substr(1, address.host.size() - 2);
  RedisPipe* to = nullptr;
  // A port that is no number or too large, or a host without an endpoint, ends in false, and the
  // caller gets the node's own error reply.
  try {
    address.port = std::stoi(redirect.substr(colon + 1));
    // A node of the loop's is not looked up again: ASK comes for every command while a slot moves.
    auto known = loop.pipes.find(address.host + ":" + std::to_string(address.port));
    to = known != loop.pipes.end() ? known->second.get() : &PipeTo(loop, Node{address, Endpoint(address)});
  } catch (const std::exception&) {
    return false;
  }
  RedisPipe& pipe = *to;
  // Say several commands went out under generation 4 and all come back MOVED. The first starts a
  // reading; once it has made generation 5, the stragglers are just sent on.
  if (moved && generation == layout()->generation) {
    // The exchange returns the old value, so among all loops one alone starts the reading, and the
    // others go on without waiting for it.
    if (!readingLayout_.exchange(true)) {
      log_.Line("board: the Redis cluster " + text_ + " serves slot " + slot + " on " + address.Text() +
                " now; reading its layout again");
      ReadLayoutAgain(pipe);
    }
  } else if (!moved) {
    // ASKING holds for the next command on the connection, so nothing may be sent on this pipe
    // between it and the command below.
    pipe.Send(RedisConnection::Format({"ASKING"}), nullptr, [](const RedisReply*) {});
  }
  // Once: a node that sends it on again fails the command.
  pipe.Send(std::move(command), script, std::move(done));
  return true;
}

void RedisClusterBoard::ReadLayoutAgain(RedisPipe& pipe) {
  pipe.Send(RedisConnection::Format({"CLUSTER", "SLOTS"}), nullptr, [this](const RedisReply* slots) {
    // Cleared before any return, so that after a failed reading the next MOVED can start another.
    readingLayout_ = false;
    std::string problem = "no answer";
    std::optional<Layout> read;
    if (slots && slots->type == RedisReply::Type::Array && !slots->items.empty())
      read = ReadLayout(*slots, text_, problem);
    else if (slots)
      problem = slots->error() ? slots->text : "no slots";
    if (!read) {
      log_.Line("error: cannot read the layout of the Redis cluster " + text_ + " again: " + problem +
                "; keeping the one before");
      return;
    }
    std::shared_ptr<const Layout> layout;
    {
      // The number and the swap share one lock, so generations rise by one with each layout
      // published.
      std::lock_guard lock(layoutMutex_);
      read->generation = layout_->generation + 1;
      layout_ = layout = std::make_shared<const Layout>(std::move(*read));
    }
    // A loop's layout is replaced on that loop's thread, which is why Send reads it without a
    // lock. Until the posted task runs, the loop sends by the old layout and relies on redirects.
    for (const auto& each : loops_) asio::post(each->context, [loop = each.get(), layout] { loop->layout = layout; });
  });
}

void RedisClusterBoard::Complain(const std::string& what, const RedisReply* reply) {
  if (!reply) return;  // the pipe has logged the lost connection
  std::int64_t now = NowMs();
  std::int64_t last = lastComplaintMs_;
  // At most about one line a second for all loops together: after a line at 5000 ms, one at 5400
  // is dropped and one at 6000 is logged. Of two threads that read the same last time, the
  // exchange lets one through.
  if (now - last < 1000 || !lastComplaintMs_.compare_exchange_strong(last, now)) return;
  log_.Line("error: the Redis cluster " + text_ + " " + what + ": " +
            (reply->error() ? reply->text : std::string("an answer of an unexpected form")));
}

void RedisClusterBoard::Add(std::string key, double score, std::function<void(AddOutcome)> done) {
  // Picked in a statement of its own, before the key is moved from.
  unsigned shard = ShardOf(key);
  AddBy(shard, std::move(key), score, RedisBoard::kMostAddTries, std::move(done));
}

void RedisClusterBoard::AddBy(unsigned shard, std::string key, double score, int tries,
                              std::function<void(AddOutcome)> done) {
  // Read once, so that the reply is compared with the count this command was built with, even if
  // another thread changes the shard's count meanwhile.
  unsigned by = buckets_[shard];
  std::string command = AddCommand(add_, ShardKeys(shard), key, score, 0, by);
  Send(shard, std::move(command), kAddScript.c_str(),
       [this, shard, key = std::move(key), score, tries, by, done = std::move(done)](const RedisReply* reply) mutable {
         unsigned seen = by;
         bool splitDue = false;
         if (std::optional<AddOutcome> outcome = ReadAdd(reply, seen, splitDue)) {
           // The split is sent on the side: the upload is answered at once and does not depend on
           // how the split ends.
           if (splitDue)
             Send(shard, SplitCommand(split_, ShardKeys(shard), by), kSplitScript.c_str(),
                  [this, shard](const RedisReply* split) { buckets_[shard] = ReadSplit(split, buckets_[shard]); });
           return done(*outcome);
         }
         // The reply named another bucket count, so the upload goes out again with that one. If 64
         // was sent and 128 came back, 128 is kept for later uploads too. tries includes the
         // current attempt, so at 1 the upload fails instead.
         if (seen != by && tries > 1) {
           buckets_[shard] = seen;
           return AddBy(shard, std::move(key), score, tries - 1, std::move(done));
         }
         Complain("did not store a score", reply);
         done(AddOutcome::Failed);
       });
}

void RedisClusterBoard::RankOf(std::string key, std::function<void(RankAnswer)> done) {
  unsigned shard = ShardOf(key);
  Send(shard, RedisConnection::Format({"ZSCORE", ScoresKey(shard), key}), nullptr,
       [this, done = std::move(done)](const RedisReply* reply) mutable {
         ScoreAnswer stored =
             ReadScore(reply, [this](const RedisReply* bad) { Complain("did not give a score", bad); });
         // Without a score there is nothing to count; the failed flag tells an error from a key
         // that is not on the board.
         if (!stored.score) return done(RankAnswer{stored.failed, std::nullopt});
         std::optional<double> score = stored.score;
         // Every shard's count of higher scores, gathered on this loop's thread.
         struct Sum {
           unsigned waiting = kShards;
           long long higher = 0;
           bool failed = false;
           std::function<void(RankAnswer)> done;
         };
         // Shared by the callbacks of all shards. They need no lock, since these sends start on a
         // loop's thread and so stay on that loop.
         auto sum = std::make_shared<Sum>();
         sum->done = std::move(done);
         // The bound is the number as Redis wrote it, not one formatted anew. The "(" leaves out
         // the bound itself, so equal scores share a rank: counts of 3 and 1 with zeros elsewhere
         // sum to 4 and give rank 5.
         std::string below = "(" + reply->text;
         for (unsigned each = 0; each < kShards; ++each)
           Send(each, RedisConnection::Format({"ZCOUNT", ScoresKey(each), "-inf", below}), nullptr,
                [this, sum, score](const RedisReply* count) {
                  if (!count || count->type != RedisReply::Type::Integer) {
                    if (!sum->failed) Complain("did not count the higher scores", count);
                    sum->failed = true;
                  } else {
                    sum->higher += count->integer;
                  }
                  // Counted down for failures too, so done is called once, by the last reply,
                  // whatever the order they arrive in.
                  if (--sum->waiting > 0) return;
                  if (sum->failed) return sum->done(RankAnswer{true, std::nullopt});
                  sum->done(RankAnswer{false, RankedScore{sum->higher + 1, *score}});
                });
       });
}

void RedisClusterBoard::ScoreOf(std::string key, std::function<void(ScoreAnswer)> done) {
  unsigned shard = ShardOf(key);
  Send(shard, RedisConnection::Format({"ZSCORE", ScoresKey(shard), key}), nullptr,
       [this, done = std::move(done)](const RedisReply* reply) {
         done(ReadScore(reply, [this](const RedisReply* bad) { Complain("did not give a score", bad); }));
       });
}

void RedisClusterBoard::Top(std::size_t count, std::function<void(TopAnswer)> done) {
  struct Merge {
    unsigned waiting = kShards;
    bool failed = false;
    std::vector<StoredScore> rows;
    std::size_t count;
    std::function<void(TopAnswer)> done;
  };
  auto merge = std::make_shared<Merge>();
  merge->count = count;
  merge->done = std::move(done);
  // Each shard is asked for the full count, because the best rows may all lie in one shard. For a
  // top 10, sixteen lists are merged and ten rows kept.
  for (unsigned shard = 0; shard < kShards; ++shard) {
    // The "2" tells Redis that the next two words are keys; the rest are plain arguments.
    std::string command = RedisConnection::Format({"EVALSHA", top_, "2", ScoresKey(shard), TimesKey(shard),
                                                   std::to_string(count), std::to_string(kMostEqualScoresRead)});
    Send(shard, std::move(command), kTopScript.c_str(), [this, merge](const RedisReply* reply) {
      if (!reply || !ReadTopRows(*reply, merge->rows)) {
        if (!merge->failed) Complain("did not give the top list", reply);
        merge->failed = true;
      }
      if (--merge->waiting > 0) return;
      TopAnswer answer;
      answer.failed = merge->failed;
      if (!answer.failed) {
        std::sort(merge->rows.begin(), merge->rows.end(), Before);
        for (std::size_t i = 0; i < std::min(merge->count, merge->rows.size()); ++i)
          answer.entries.push_back(ScoreEntry{merge->rows[i].key, merge->rows[i].score});
      }
      merge->done(std::move(answer));
    });
  }
}

// Shard by shard (a cluster has no command across slots): each shard is removed by one script.
void RedisClusterBoard::DeleteAll(std::function<void(bool deleted)> done) {
  struct All {
    unsigned waiting = kShards;
    bool failed = false;
    std::function<void(bool)> done;
  };
  auto all = std::make_shared<All>();
  all->done = std::move(done);
  for (unsigned shard = 0; shard < kShards; ++shard) {
    Send(shard, DeleteCommand(ShardKeys(shard)), nullptr, [this, all](const RedisReply* reply) {
      if (!reply || reply->type != RedisReply::Type::Integer) {
        if (!all->failed) Complain("did not delete the records", reply);
        all->failed = true;
      }
      // A false does not mean that nothing was deleted: one shard's failure neither stops nor
      // undoes the others.
      if (--all->waiting == 0) all->done(!all->failed);
    });
  }
}

// Blocks the caller and holds the whole board in memory. The visits begin after the last shard is
// read and sorted, so a read that throws has visited nothing.
void RedisClusterBoard::Export(const std::function<void(const StoredScore&)>& visit) {
  std::vector<StoredScore> rows;
  std::shared_ptr<const Layout> now = layout();
  for (unsigned shard = 0; shard < kShards; ++shard) {
    RedisConnection connection(now->nodes[now->shardNode[shard]].address, std::chrono::seconds(30));
    ReadBoard(connection, ShardKeys(shard), [&rows](const StoredScore& row) { rows.push_back(row); });
  }
  std::sort(rows.begin(), rows.end(), Before);
  for (const StoredScore& row : rows) visit(row);
}

std::size_t RedisClusterBoard::Import(std::span<const StoredScore> rows) {
  std::shared_ptr<const Layout> now = layout();
  // Kept in the order of the layout's nodes, so that shardNode indexes both. The one layout
  // fetched above serves the whole import.
  std::vector<std::unique_ptr<RedisConnection>> connections;
  for (const Node& node : now->nodes)
    connections.push_back(std::make_unique<RedisConnection>(node.address, std::chrono::seconds(30)));
  // Each shard's buckets grown for its rows at once, so they seldom split while the rows go in.
  std::array<std::size_t, kShards> adding{};
  for (const StoredScore& row : rows) ++adding[ShardOf(row.key)];
  for (unsigned shard = 0; shard < kShards; ++shard)
    buckets_[shard] = PrepareTimes(*connections[now->shardNode[shard]], ShardKeys(shard), log_, adding[shard]);
  std::size_t raised = 0;
  for (std::size_t start = 0; start < rows.size(); start += kChunk) {
    // This chunk's rows by the node of their shard.
    std::vector<std::vector<const StoredScore*>> byNode(now->nodes.size());
    for (std::size_t i = start; i < std::min(rows.size(), start + kChunk); ++i)
      byNode[now->shardNode[ShardOf(rows[i].key)]].push_back(&rows[i]);
    for (std::size_t node = 0; node < now->nodes.size(); ++node) {
      const std::vector<const StoredScore*>& mine = byNode[node];
      // One node's rows can belong to several shards, so the bucket count and the keys are looked
      // up row by row.
      raised += PipelineAdds(
          *connections[node], mine.size(),
          [&](std::size_t i) -> std::atomic<unsigned>& { return buckets_[ShardOf(mine[i]->key)]; },
          [&](std::size_t i, unsigned by) {
            const StoredScore& row = *mine[i];
            // Passes the row's own time along, where AddBy passes 0.
            return AddCommand(add_, ShardKeys(ShardOf(row.key)), row.key, row.score, row.updatedMs, by);
          },
          "the Redis cluster " + text_);
    }
  }
  return raised;
}

}  // namespace snail::server
