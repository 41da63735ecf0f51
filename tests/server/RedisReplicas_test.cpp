// When a read replica may serve the board's reads, judged from what it says of itself.
#include <gtest/gtest.h>

#include <string>

#include "RedisReplicas.h"

namespace snail::server {
namespace {

// Builds the replication section of a replica's INFO reply and checks, case by case, which problem
// RedisReplicas::Problem reports for it at a given primary offset.
std::string Info(const std::string& role, const std::string& link, long offset) {
  return "# Replication\r\nrole:" + role + "\r\nmaster_host:10.0.0.1\r\nmaster_link_status:" + link +
         "\r\nslave_read_repl_offset:" + std::to_string(offset) + "\r\nslave_repl_offset:" + std::to_string(offset) +
         "\r\n";
}

// The lag is the primary's offset minus the replica's, and the limit itself is still allowed: 5000
// + kLag against 5000 lags exactly kLag and passes, while 5001 + kLag is one byte too many. An
// offset of -1 leaves the lag unjudged.
TEST(RedisReplicas, AReplicaServesReadsOnlyWhileItsLinkIsUpAndItKeepsUp) {
  constexpr auto kLag = RedisReplicas::kMostLagBytes;
  struct Case {
    std::string info;
    std::int64_t primaryOffset;
    std::string problem;
  } cases[] = {
      {Info("slave", "up", 5000), 5000, ""},
      {Info("slave", "up", 5000), 5000 + kLag, ""},
      {Info("slave", "up", 5000), -1, ""},  // the primary could not be asked
      {Info("slave", "up", 5000), 5001 + kLag, "it lags " + std::to_string(kLag + 1) + " bytes behind the primary"},
      {Info("slave", "down", 5000), 5000, "its link to the primary is down"},
      {"# Replication\r\nrole:master\r\nconnected_slaves:0\r\n", 5000, "it is not a replica"},
      {"", -1, "it is not a replica"},
  };
  for (const Case& c : cases) EXPECT_EQ(RedisReplicas::Problem(c.info, c.primaryOffset), c.problem) << c.info;
}

}  // namespace
}  // namespace snail::server
