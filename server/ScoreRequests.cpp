// Validation and answers of the score requests; every refusal is a one-line text.
#include "ScoreRequests.h"

#include <cmath>
#include <iterator>

#include "ScoreBoard.h"
#include "platform/text/Md5.h"
#include "platform/text/NumberFormat.h"

namespace snail::server {

namespace {

Reply Refuse(int status, std::string text) { return Reply{status, std::move(text) + "\n"}; }

// The one value of a parameter, or why there is none usable.
struct Param {
  const std::string* value = nullptr;
  std::string problem;
};

Param Lookup(const Query& query, const std::string& name) {
  auto [first, last] = query.equal_range(name);
  if (first == last) return {nullptr, "missing parameter " + name};
  if (std::next(first) != last) return {nullptr, "parameter " + name + " given more than once"};
  return {&first->second, {}};
}

// Keys end up in the tab- and line-separated top list, so they must not hold control characters.
std::optional<std::string> KeyProblem(const std::string& key) {
  if (key.empty()) return "name must not be empty";
  if (key.size() > ScoreRequests::kMaxKeyBytes)
    return "name longer than " + std::to_string(ScoreRequests::kMaxKeyBytes) + " bytes";
  for (char c : key)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return std::string("name holds a control character");
  return std::nullopt;
}

// Equal-length texts compared without an early exit, so the time taken tells nothing about where
// they differ.
bool SameSecretText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

std::string Lowercase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

ScoreRequests::ScoreRequests(ScoreBoard& board, std::string secret, std::optional<std::string> adminToken)
    : board_(board), secret_(std::move(secret)), adminToken_(std::move(adminToken)) {}

Reply ScoreRequests::AddScore(const Query& query) {
  Param name = Lookup(query, "name");
  if (!name.value) return Refuse(400, name.problem);
  if (auto problem = KeyProblem(*name.value)) return Refuse(400, *problem);
  Param score = Lookup(query, "score");
  if (!score.value) return Refuse(400, score.problem);
  std::optional<double> value;
  if (score.value->size() <= kMaxScoreTextBytes) value = numfmt::ParseDouble(*score.value);
  if (!value || !std::isfinite(*value)) return Refuse(400, "score must be a decimal number");

  // The client hashes the plain key (not its escaped form) and the score text exactly as sent.
  Param hash = Lookup(query, "hash");
  if (!hash.value) return Refuse(403, "hash missing");
  std::string expected = Md5Hex(*name.value + *score.value + secret_);
  if (!SameSecretText(Lowercase(*hash.value), expected)) return Refuse(403, "hash does not match");

  if (!board_.SetScore(*name.value, *value)) return Refuse(500, "the score could not be stored");
  return Reply{200, "stored\n"};
}

Reply ScoreRequests::TopScores(const Query& query) const {
  Param entries = Lookup(query, "nrentries");
  if (!entries.value) return Refuse(400, entries.problem);
  std::optional<int> count = numfmt::ParseInt(*entries.value);
  if (!count || *count < 1 || *count > kMaxEntries)
    return Refuse(400, "nrentries must be a whole number from 1 to " + std::to_string(kMaxEntries));
  Reply reply;
  for (const ScoreEntry& entry : board_.Top(static_cast<std::size_t>(*count))) {
    reply.body += entry.key;
    reply.body += '\t';
    reply.body += numfmt::Shortest(entry.score);
    reply.body += '\n';
  }
  return reply;
}

Reply ScoreRequests::GetRank(const Query& query) const {
  Param name = Lookup(query, "name");
  if (!name.value) return Refuse(400, name.problem);
  if (auto problem = KeyProblem(*name.value)) return Refuse(400, *problem);
  std::optional<RankedScore> ranked = board_.RankOf(*name.value);
  if (!ranked) return Reply{200, ""};
  return Reply{200, std::to_string(ranked->rank) + "|" + numfmt::Shortest(ranked->score)};
}

Reply ScoreRequests::DeleteRecords(std::string_view authorization) {
  if (!adminToken_) return Refuse(403, "deleting is switched off on this server");
  constexpr std::string_view kScheme = "bearer ";
  if (authorization.size() <= kScheme.size() ||
      Lowercase(std::string(authorization.substr(0, kScheme.size()))) != kScheme)
    return Refuse(401, "an admin token is required (Authorization: Bearer TOKEN)");
  if (!SameSecretText(authorization.substr(kScheme.size()), *adminToken_)) return Refuse(403, "wrong admin token");
  if (!board_.DeleteAll()) return Refuse(500, "the records could not be deleted");
  return Reply{200, "deleted all records\n"};
}

}  // namespace snail::server
