// The four requests of the game's score client, apart from HTTP: parameters in, status and body out.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace snail::server {

class ScoreBoard;

// Decoded query parameters ("+" and %XX already undone), as the HTTP layer parses them.
using Query = std::multimap<std::string, std::string>;

struct Reply {
  int status = 200;
  std::string body;
};

class ScoreRequests {
 public:
  // Longest accepted key in bytes (device identifier, "|", profile name of at most 20 letters).
  static constexpr std::size_t kMaxKeyBytes = 128;
  static constexpr std::size_t kMaxScoreTextBytes = 32;
  static constexpr int kMaxEntries = 100;

  // `adminToken` empty: deleting is switched off.
  ScoreRequests(ScoreBoard& board, std::string secret, std::optional<std::string> adminToken);

  // name=KEY&score=TEXT&hash=MD5(KEY + TEXT + secret): stores the score when the hash matches.
  Reply AddScore(const Query& query);
  // nrentries=N: the best N as lines "KEY\tSCORE\n".
  Reply TopScores(const Query& query) const;
  // name=KEY: "RANK|SCORE" for a stored key, an empty body for an unknown one.
  Reply GetRank(const Query& query) const;
  // Deletes every score; `authorization` is the request's Authorization header ("Bearer TOKEN").
  Reply DeleteRecords(std::string_view authorization);

 private:
  ScoreBoard& board_;
  std::string secret_;
  std::optional<std::string> adminToken_;
};

}  // namespace snail::server
