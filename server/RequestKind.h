// The kinds of request the server answers, as its log summary and its metrics count them.
#pragma once

#include <cstddef>

namespace snail::server {

enum class RequestKind { AddScore, TopScores, GetRank, DeleteRecords, File, Health, Metrics, Other };
inline constexpr std::size_t kRequestKinds = static_cast<std::size_t>(RequestKind::Other) + 1;

}  // namespace snail::server
