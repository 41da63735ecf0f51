// The counting and the Prometheus text of the server's metrics.
#include "ServerMetrics.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace snail::server {

namespace {

// Keeps request counts in arrays of relaxed atomics and renders them as text on demand.
// CountRequest files each request under its kind and status, in a fine scale of answer times and
// in a coarser latency histogram per kind. Requests copies out the status counts and the fine
// scale, while Text prints the status counts, the histograms and the remaining counters.
constexpr const char* kKindNames[ServerMetrics::kKinds] = {"add_score", "top_scores", "get_rank", "delete_records",
                                                           "file",      "health",     "metrics",  "other"};

// Shortest text that reads back as `value`, with "." whatever the locale.
std::string Number(double value) {
  // The shortest form of a double takes at most 24 characters, so the conversion cannot run out of
  // room. It may pick the exponent form: 0.0005 becomes 5e-04.
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

void Header(std::string& out, const char* name, const char* type, const char* help) {
  out += "# HELP ";
  out += name;
  out += ' ';
  out += help;
  out += "\n# TYPE ";
  out += name;
  out += ' ';
  out += type;
  out += '\n';
}

// `name` carries its labels already, braces included.
void Sample(std::string& out, const std::string& name, std::uint64_t value) {
  out += name;
  out += ' ';
  out += std::to_string(value);
  out += '\n';
}

}  // namespace

// 4 buckets per doubling of the microseconds.
std::size_t ServerMetrics::AnswerTimeBucket(std::chrono::nanoseconds time) {
  double micros = static_cast<double>(time.count()) / 1000.0;
  // Also catches zero and negative times, whose logarithm would not give a usable index.
  if (micros <= 1) return 0;
  // Bucket i starts at 2^((i-1)/4) microseconds. For 1000 microseconds, log2 is about 9.97, times
  // 4 is 39.86, cut to 39, plus 1 gives bucket 40, which ends at 1.024 ms.
  auto index = static_cast<std::size_t>(std::log2(micros) * 4) + 1;
  return std::min(index, kAnswerTimeBuckets - 1);
}

// The inverse of AnswerTimeBucket, giving the upper edge. The last bucket also takes everything
// longer, so its edge is no real bound.
double ServerMetrics::AnswerTimeBucketEndMs(std::size_t bucket) {
  return std::exp2(static_cast<double>(bucket) / 4.0) / 1000.0;
}

void ServerMetrics::CountRequest(RequestKind kind, int status, std::optional<std::chrono::nanoseconds> answered) {
  // The same number indexes kKindNames in Text, so the names must stand in the order of the enum's
  // values.
  auto k = static_cast<std::size_t>(kind);
  // A status outside the range would index past the array; such a request still counts in the
  // latency below.
  if (status >= kFirstStatus && status <= kLastStatus)
    requests_[k][static_cast<std::size_t>(status - kFirstStatus)].fetch_add(1, std::memory_order_relaxed);
  if (status == 408) refusedDeadline_.fetch_add(1, std::memory_order_relaxed);
  if (status == 413 || status == 414 || status == 431) refusedSize_.fetch_add(1, std::memory_order_relaxed);
  bool scoreScript = kind == RequestKind::AddScore || kind == RequestKind::TopScores || kind == RequestKind::GetRank ||
                     kind == RequestKind::DeleteRecords;
  if (status == 500 && scoreScript) CountStoreError();
  if (answered) answerTimes_[AnswerTimeBucket(*answered)].fetch_add(1, std::memory_order_relaxed);

  std::chrono::nanoseconds took = answered.value_or(std::chrono::nanoseconds(0));
  double seconds = std::chrono::duration<double>(took).count();
  // Finds the first bound not below the time, as bounds are inclusive: 0.003 s passes 0.0005,
  // 0.001 and 0.0025 and stops at index 3 (0.005). Above 10 s the loop ends at kBucketCount, the
  // extra slot.
  std::size_t bucket = 0;
  while (bucket < kBucketCount && seconds > kBuckets[bucket]) ++bucket;
  Latency& latency = latency_[k];
  latency.buckets[bucket].fetch_add(1, std::memory_order_relaxed);
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
  // The counter is unsigned, so a negative time is added as 0 rather than wrapping round.
  latency.microseconds.fetch_add(static_cast<std::uint64_t>(micros > 0 ? micros : 0), std::memory_order_relaxed);
}

// The counters are read one after another while others may still be counting, so the two tables
// can differ by requests in progress.
ServerMetrics::RequestCounts ServerMetrics::Requests() const {
  RequestCounts counts;
  for (std::size_t k = 0; k < kKinds; ++k)
    for (std::size_t s = 0; s < kStatuses; ++s) counts.byStatus[k][s] = requests_[k][s].load(std::memory_order_relaxed);
  for (std::size_t i = 0; i < kAnswerTimeBuckets; ++i)
    counts.byAnswerTime[i] = answerTimes_[i].load(std::memory_order_relaxed);
  return counts;
}

void ServerMetrics::CountRefusedConnection(ConnectionRefusal refusal) {
  (refusal == ConnectionRefusal::Total ? refusedTotal_ : refusedAddress_).fetch_add(1, std::memory_order_relaxed);
}

std::string ServerMetrics::Text(std::uint64_t implausibleUploads) const {
  std::string out;
  Header(out, "snail_requests_total", "counter", "Requests answered, by kind and HTTP status.");
  // Zero counts are left out, so a kind and status pair appears only once it has occurred.
  for (std::size_t k = 0; k < kKinds; ++k)
    for (std::size_t s = 0; s < kStatuses; ++s)
      if (std::uint64_t n = requests_[k][s].load(std::memory_order_relaxed))
        Sample(out,
               std::string("snail_requests_total{kind=\"") + kKindNames[k] + "\",status=\"" +
                   std::to_string(kFirstStatus + static_cast<int>(s)) + "\"}",
               n);

  Header(out, "snail_request_duration_seconds", "histogram",
         "Time from a request's first byte to its answer, by kind.");
  for (std::size_t k = 0; k < kKinds; ++k) {
    const Latency& latency = latency_[k];
    // One copy serves the emptiness check, the bucket lines and the count, so they agree with each
    // other even while requests are being counted.
    std::array<std::uint64_t, kBucketCount + 1> buckets{};
    for (std::size_t b = 0; b <= kBucketCount; ++b) buckets[b] = latency.buckets[b].load(std::memory_order_relaxed);
    if (std::all_of(buckets.begin(), buckets.end(), [](std::uint64_t n) { return n == 0; })) continue;
    std::string labels = std::string("kind=\"") + kKindNames[k] + "\"";
    std::uint64_t cumulative = 0;
    for (std::size_t b = 0; b <= kBucketCount; ++b) {
      // The format wants each bucket to include all smaller ones: stored counts 2, 3, 0, 1 print
      // as 2, 5, 5, 6.
      cumulative += buckets[b];
      std::string le = b < kBucketCount ? Number(kBuckets[b]) : "+Inf";
      Sample(out, "snail_request_duration_seconds_bucket{" + labels + ",le=\"" + le + "\"}", cumulative);
    }
    // Read apart from the buckets, so the sum may be slightly ahead of the count. Sample takes
    // whole numbers only, hence the line built by hand.
    out += "snail_request_duration_seconds_sum{" + labels + "} " +
           Number(static_cast<double>(latency.microseconds.load(std::memory_order_relaxed)) / 1e6) + "\n";
    Sample(out, "snail_request_duration_seconds_count{" + labels + "}", cumulative);
  }

  Header(out, "snail_open_connections", "gauge", "Client connections open now.");
  std::int64_t open = openConnections_.load(std::memory_order_relaxed);
  // A negative gauge would turn into a huge number in the unsigned conversion, so it shows as 0.
  Sample(out, "snail_open_connections", static_cast<std::uint64_t>(open > 0 ? open : 0));

  Header(out, "snail_refused_total", "counter",
         "Connections and requests refused by a limit: connections in all, connections per client "
         "address, request size, deadlines.");
  Sample(out, "snail_refused_total{limit=\"connections\"}", refusedTotal_.load(std::memory_order_relaxed));
  Sample(out, "snail_refused_total{limit=\"connections_per_address\"}",
         refusedAddress_.load(std::memory_order_relaxed));
  Sample(out, "snail_refused_total{limit=\"request_size\"}", refusedSize_.load(std::memory_order_relaxed));
  Sample(out, "snail_refused_total{limit=\"deadline\"}", refusedDeadline_.load(std::memory_order_relaxed));

  Header(out, "snail_store_errors_total", "counter", "Requests the store could not answer (each answered 500 or 503).");
  Sample(out, "snail_store_errors_total", storeErrors_.load(std::memory_order_relaxed));

  Header(out, "snail_uploads_refused_total", "counter", "Uploads refused although correctly signed, by reason.");
  Sample(out, "snail_uploads_refused_total{reason=\"plausibility\"}", implausibleUploads);
  return out;
}

}  // namespace snail::server
