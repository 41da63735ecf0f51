// Parsing of the server's options; every mistake is reported by name.
#include "ServerOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <type_traits>

#include "StaticFiles.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/OptionTable.h"

namespace snail::server {

namespace {

// "1.2.3.4:80" or "[::1]:80": an IP address and a port (0: any free one).
bool ParseHostPort(std::string_view text, std::string& host, int& port) {
  // The last colon splits off the port, so the colons inside an IPv6 address stay with the
  // address: "[::1]:80" gives "[::1]" and "80". A bare "[::1]" is split inside its brackets, loses
  // the closing one and is refused below.
  std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return false;
  std::string_view address = text.substr(0, colon);
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']')
    address = address.substr(1, address.size() - 2);
  else if (address.find(':') != std::string_view::npos)
    return false;  // an IPv6 address needs its brackets
  // `host` and `port` are written only after both halves have passed, so a refused text leaves the
  // caller's values as they were.
  std::optional<std::string> canonical = CanonicalAddress(address);
  std::optional<int> number = numfmt::ParseInt(text.substr(colon + 1));
  if (!canonical || !number || *number < 0 || *number > 65535) return false;
  host = *canonical;
  port = *number;
  return true;
}

using Table = OptionTable<ServerOptions>;
using Apply = Table::Apply;
using Problem = std::optional<std::string>;

// The field a row writes: one of the options' own, or one inside one of its parts.
template <class T>
auto Field(T ServerOptions::*member) {
  // The spelled-out `T&` lets Whole and Limit write through the result; a deduced return type
  // would hand back a copy of the field.
  return [member](ServerOptions& o) -> T& { return o.*member; };
}
// Reaches one level deeper: `part` picks the struct inside ServerOptions and `member` the field in
// it, as with `limits` and `maxConnections`.
template <class Part, class T>
auto Field(Part ServerOptions::*part, T Part::*member) {
  return [part, member](ServerOptions& o) -> T& { return (o.*part).*member; };
}

// A whole number from `min` to `max`, kept as the field's type (a number, a count, a duration).
template <class At>
Apply Whole(int min, int max, At at) {
  // Captured by value because the returned function is kept in the static table of Options() and
  // outlives this call; references to `min`, `max` or `at` would dangle.
  return [=](ServerOptions& o, const OptionText& t, const std::string& text) -> Problem {
    std::optional<int> n = numfmt::ParseInt(text);
    // Both ends are allowed, and the test for an empty `n` comes first because the comparisons
    // read it. With 0 to 65535, "65535" passes and "65536" yields the message.
    if (!n || *n < min || *n > max)
      return t.name + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    auto& field = at(o);
    // The conversion is written out because a std::chrono duration does not take a bare number
    // implicitly. The number gets the field's own unit: "90" for `redisLoadingWait` becomes 90
    // seconds.
    field = std::remove_reference_t<decltype(field)>(*n);
    return std::nullopt;
  };
}

// A limit, or "off" for none.
template <class At>
Apply Limit(At at) {
  return [=](ServerOptions& o, const OptionText& t, const std::string& text) -> Problem {
    auto& into = at(o);
    using Value = typename std::remove_reference_t<decltype(into)>::value_type;
    // The field's type decides both the check and the wording of the message: an integral one
    // takes whole numbers up to 10000, another one also takes fractions, up to 1e12. Changing the
    // type of a field therefore changes what its option accepts.
    constexpr bool kWhole = std::is_integral_v<Value>;
    // No limit is kept as an empty field, not as a number; 0 cannot stand for it, since the check
    // below refuses it.
    if (text == "off") {
      into.reset();
      return std::nullopt;
    }
    std::optional<double> n = numfmt::ParseDouble(text);
    // The range is tested in negated form so that a NaN, which fails both comparisons, is refused
    // too. For an integral field 2.5 fails because its floor is 2, and 0.5 because its floor is 0,
    // which leaves 1 as the smallest value.
    if (!n || !(*n > 0 && *n <= 1e12) || (kWhole && (*n != std::floor(*n) || *n > 10'000)))
      return t.name + (kWhole ? " needs off or a whole number from 1 to 10000" : " needs off or a positive number");
    into = static_cast<Value>(*n);
    return std::nullopt;
  };
}

// An empty path in ServerOptions stands for a default or for a feature left off, so an empty name
// is refused instead of quietly meaning that. Whether the file exists is not looked at here.
Apply Path(std::filesystem::path ServerOptions::*member) {
  return [member](ServerOptions& o, const OptionText& t, const std::string& text) -> Problem {
    if (text.empty()) return t.name + " needs a file name";
    o.*member = std::filesystem::path(text);
    return std::nullopt;
  };
}

// Only emptiness is checked here and the text is kept as typed, whereas AdminBind parses its
// address.
Problem Bind(ServerOptions& o, const OptionText&, const std::string& text) {
  if (text.empty()) return "--bind needs an address";
  o.bind = text;
  return std::nullopt;
}

// ParseStoreAddress fills `error` whenever it returns nothing, so its message is passed on as it
// is. The assignment replaces the whole address, so no database or node of an earlier value
// survives.
Problem Store(ServerOptions& o, const OptionText&, const std::string& text) {
  if (text.empty())
    return "--store needs embedded, redis://HOST:PORT[/DB], unix:/PATH or redis-cluster://HOST:PORT,...";
  std::string error;
  std::optional<StoreAddress> store = ParseStoreAddress(text, error);
  if (!store) return error;
  o.store = *store;
  return std::nullopt;
}

// The match is exact: "Always" or an empty value ends in the message and leaves `redisFsync` as it
// was.
Problem RedisFsyncMode(ServerOptions& o, const OptionText&, const std::string& text) {
  if (text == "everysec")
    o.redisFsync = RedisFsync::EverySecond;
  else if (text == "always")
    o.redisFsync = RedisFsync::Always;
  else
    return "--redis-fsync takes everysec or always";
  return std::nullopt;
}

// A comma-separated list of replicas; the option may also come again.
Problem ReadStores(ServerOptions& o, const OptionText&, const std::string& text) {
  if (text.empty()) return "--read-store needs redis://HOST:PORT[/DB] or unix:/PATH, or a list of them";
  for (std::string_view rest = text; !rest.empty();) {
    std::size_t comma = rest.find(',');
    std::string error;
    std::optional<StoreAddress> replica = ParseStoreAddress(rest.substr(0, comma), error);
    // The embedded store parses well and so needs a message of its own. From here a non-empty
    // `error` is the one sign of failure, which is why `*replica` can be read after the next
    // check.
    if (replica && !replica->redis()) error = "--read-store names Redis replicas, not the embedded store";
    if (!error.empty()) return error;
    // Appending is what lets a repeated option extend the list. Items before a bad one are already
    // in `o` when the error is returned; ParseServerOptions then drops the options as a whole.
    o.readStores.push_back(*replica);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return std::nullopt;
}

// StaticFiles puts this list at the end of its policy, so the same class decides which characters
// may stand in it. An empty list is refused as well.
Problem FrameAncestors(ServerOptions& o, const OptionText&, const std::string& text) {
  if (!StaticFiles::IsSourceList(text))
    return "--frame-ancestors needs a source list such as 'self' or https://games.example (no ; or ,)";
  o.frameAncestors = text;
  return std::nullopt;
}

// The entry is kept in the form CanonicalAddress returns, not as typed.
Problem TrustedProxy(ServerOptions& o, const OptionText&, const std::string& text) {
  std::optional<std::string> address = CanonicalAddress(text);
  if (!address) return "--trusted-proxy needs an IP address";
  o.trustedProxies.insert(*address);
  return std::nullopt;
}

// ParseHostPort writes both fields or neither, so `adminBind` and `adminPort` stay a pair from one
// value. Port 0 is accepted.
Problem AdminBind(ServerOptions& o, const OptionText&, const std::string& text) {
  if (!ParseHostPort(text, o.adminBind, o.adminPort))
    return "--admin-bind needs ADDRESS:PORT (e.g. 127.0.0.1:9090 or [::1]:9090)";
  return std::nullopt;
}

// The rows, a group at a time in the order --help and the README list them.
std::vector<Table::Row> ListenRows() {
  // Each row pairs its help texts with the function that applies the value. An empty value name
  // goes with the flags, which take none.
  return {
      {{"--port", "N", "port to listen on (default 8080; 0 picks a free one)"},
       Whole(0, 65535, Field(&ServerOptions::port))},
      {{"--bind", "ADDRESS", "address to listen on (default 127.0.0.1)"}, Bind},
      {{"--reuse-port", "", "let several server processes listen on the same port (SO_REUSEPORT)"},
       option::Flag(&ServerOptions::reusePort)},
      {{"--data-dir", "DIR",
        "where the defaults below live (default $XDG_DATA_HOME/snail-score-server or "
        "~/.local/share/snail-score-server)"},
       Path(&ServerOptions::dataDir)},
      {{"--db", "FILE", "the SQLite database of the embedded store (default DIR/scores.db)"}, Path(&ServerOptions::db)},
  };
}

std::vector<Table::Row> StoreRows() {
  return {
      {{"--store", "STORE",
        "where the board lives: embedded (the default: the SQLite database and an in-memory index), "
        "redis://HOST:PORT[/DB] or unix:/PATH/redis.sock[?db=N] (a Redis shared by many server processes; it must "
        "run with appendonly yes), or redis-cluster://HOST:PORT,HOST:PORT,... (the board split over a cluster)"},
       Store},
      {{"--redis-fsync", "MODE", "the appendfsync Redis must at least have: everysec (default) or always"},
       RedisFsyncMode},
      {{"--read-store", "STORES",
        "read ranks and top lists from these replicas of the Redis store (a comma-separated list, or the option "
        "again); one that lags or is gone leaves the reads to the primary until it has caught up"},
       ReadStores},
      {{"--redis-loading-wait", "S", "at start, wait up to S seconds for a Redis still loading its data (default 60)"},
       Whole(0, 86'400, Field(&ServerOptions::redisLoadingWait))},
  };
}

// The --export and --import rows just record their paths; that the two exclude each other is
// checked in ParseServerOptions, once the whole command line has been read.
std::vector<Table::Row> FileRows() {
  return {
      {{"--secret-file", "FILE", "the 22-character upload secret shared with the game (default DIR/secret)"},
       Path(&ServerOptions::secretFile)},
      {{"--create-secret", "",
        "when the secret file does not exist, create it with a new random secret (mode 0600) and use it"},
       option::Flag(&ServerOptions::createSecret)},
      {{"--admin-token-file", "FILE",
        "the token that DeleteRecords.php requires as \"Authorization: Bearer TOKEN\"; without it deleting is "
        "switched off"},
       Path(&ServerOptions::adminTokenFile)},
      {{"--web", "DIR",
        "also serve the files of DIR (the browser build's page, build-web/) on every other path, on the same "
        "origin as the scripts"},
       Path(&ServerOptions::webDir)},
      {{"--export", "FILE", "write the board to FILE (\"snail-score-board 1\" lines) and exit"},
       Path(&ServerOptions::exportFile)},
      {{"--import", "FILE", "merge FILE into the board, keeping each key's higher score, and exit"},
       Path(&ServerOptions::importFile)},
      {{"--access-log", "FILE",
        "also write one line per request to FILE (the common log format, with the time taken); the server's own "
        "log has a summary a minute"},
       Path(&ServerOptions::accessLog)},
  };
}

// The lower bound is 0 only where 0 has a meaning of its own: no cap per address, or no rooms. The
// others start at 1, so the `threads` value 0, one per core, is reached by leaving the option out.
// Limit goes with the fields that can be empty, Whole with the rest.
std::vector<Table::Row> LimitRows() {
  return {
      {{"--threads", "N", "event loops serving the connections (default: one per core, at most 16)"},
       Whole(1, 1024, Field(&ServerOptions::threads))},
      {{"--max-connections", "N", "open connections at most (default 10000, or what the open-files limit allows)"},
       Whole(1, 1'000'000, Field(&ServerOptions::limits, &HttpLimits::maxConnections))},
      {{"--max-connections-per-address", "N",
        "open connections from one address at most (default 256; 0: no cap, for a server behind a proxy)"},
       Whole(0, 1'000'000, Field(&ServerOptions::limits, &HttpLimits::maxConnectionsPerAddress))},
      {{"--head-timeout-ms", "N", "a request must arrive whole within N ms of its first byte (default 10000)"},
       Whole(1, 3'600'000, Field(&ServerOptions::limits, &HttpLimits::headTimeout))},
      {{"--idle-timeout-ms", "N", "a connection may wait N ms for its next request (default 5000)"},
       Whole(1, 3'600'000, Field(&ServerOptions::limits, &HttpLimits::idleTimeout))},
      {{"--max-rooms", "N",
        "rooms of two-phone races open at once, on /rooms (a WebSocket; default 1000; 0: no rooms)"},
       Whole(0, 1'000'000, Field(&ServerOptions::rooms, &RoomLimits::maxRooms))},
      {{"--max-rooms-per-address", "N", "rooms one address may host at once (default 4)"},
       Whole(1, 1'000'000, Field(&ServerOptions::rooms, &RoomLimits::maxRoomsPerAddress))},
      {{"--room-idle-s", "N", "a phone that sends nothing for N s ends its room (default 30)"},
       Whole(1, 3600, Field(&ServerOptions::rooms, &RoomLimits::idleTimeout))},
      {{"--max-raise", "N|off",
        "an upload may raise a key's score by at most N (default 150000, what one race can add with a margin); a "
        "board cannot trust its clients"},
       Limit(Field(&ServerOptions::uploadLimits, &UploadLimitSettings::maxRaise))},
      {{"--max-first-score", "N|off", "a key not on the board may start at most at N (default 150000)"},
       Limit(Field(&ServerOptions::uploadLimits, &UploadLimitSettings::maxFirstScore))},
      {{"--max-raises-per-minute", "N|off", "a key's score may rise at most N times a minute (default 4)"},
       Limit(Field(&ServerOptions::uploadLimits, &UploadLimitSettings::maxRaisesPerMinute))},
  };
}

// --version and --help merely set flags for the caller to act on. The checks between options in
// ParseServerOptions still run, so --help beside both --export and --import gives the error.
std::vector<Table::Row> FrontRows() {
  return {
      {{"--frame-ancestors", "SOURCES",
        "the pages that may embed the --web page, as a Content-Security-Policy source list (default 'self'; e.g. "
        "\"'self' https://games.example\")"},
       FrameAncestors},
      {{"--trusted-proxy", "ADDR",
        "a reverse proxy in front (repeatable): its requests count as coming from the client its X-Forwarded-For "
        "names, also for the cap per address"},
       TrustedProxy},
      {{"--admin-bind", "ADDR:PORT",
        "answer GET /healthz and GET /metrics on this address only (default: on the main address, beside the "
        "scripts)"},
       AdminBind},
      {{"--version", "", "print the version and exit"}, option::Flag(&ServerOptions::version)},
      {{"--help", "", "print the list of options and exit", "", "-h"}, option::Flag(&ServerOptions::help)},
  };
}

// The table is built on the first call and shared from then on by parsing, the usage text and the
// Markdown table, so a row added to a group shows up in all three.
const Table& Options() {
  static const Table table(
      [] {
        std::vector<Table::Row> rows;
        // The order of the groups here is the order of the rows in the table. The vector returned
        // by group() lives until its inner loop ends, so its rows can be moved out.
        for (auto group : {ListenRows, StoreRows, FileRows, LimitRows, FrontRows})
          for (Table::Row& row : group()) rows.push_back(std::move(row));
        return rows;
      }(),
      Table::MissingValue::Empty);
  return table;
}

}  // namespace

// Rules that join two options are checked after the whole line is parsed, so the order in which
// the options were typed does not matter. On any error the half-filled options are discarded and
// just the message is returned.
ParsedOptions ParseServerOptions(std::span<const std::string_view> args) {
  ServerOptions options;
  std::string error;
  if (!Options().Parse(std::vector<std::string>(args.begin(), args.end()), options, error))
    return {std::nullopt, error};
  // `store` is embedded by default, so --read-store without a --store ends here too.
  if (!options.readStores.empty() && !options.store.redis())
    return {std::nullopt, "--read-store needs a Redis --store, whose replicas they are"};
  if (!options.readStores.empty() && options.store.kind == StoreAddress::Kind::RedisCluster)
    return {std::nullopt, "--read-store does not go with a redis-cluster:// store"};
  if (!options.exportFile.empty() && !options.importFile.empty())
    return {std::nullopt, "--export and --import cannot be given together"};
  return {options, {}};
}

bool ResolvePaths(ServerOptions& options) {
  // The environment is read only when a path still depends on it. With both --db and --secret-file
  // given, `dataDir` may stay empty and the call succeeds even without HOME.
  if (options.dataDir.empty() && (options.db.empty() || options.secretFile.empty())) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset; otherwise the directory would become a
    // relative path.
    if (xdg && *xdg)
      options.dataDir = std::filesystem::path(xdg) / "snail-score-server";
    else if (home && *home)
      options.dataDir = std::filesystem::path(home) / ".local" / "share" / "snail-score-server";
    else
      return false;
  }
  // Paths already given are kept. With only --db given and HOME=/home/u, `db` stays and the secret
  // becomes /home/u/.local/share/snail-score-server/secret. A second call changes nothing.
  if (options.db.empty()) options.db = options.dataDir / "scores.db";
  if (options.secretFile.empty()) options.secretFile = options.dataDir / "secret";
  return true;
}

// hardware_concurrency() may return 0 when the count is unknown, and the clamp turns that into 1;
// 64 cores give 16. A number set by --threads is returned as it is, also above 16.
int ServingThreads(const ServerOptions& options) {
  if (options.threads > 0) return options.threads;
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
}

std::string ServerUsage() {
  return OptionHelp("snail-score-server", Options().Texts(),
                    "Serves the game's highscore table: AddScore.php, TopScores.php, GetRank.php, DeleteRecords.php;\n"
                    "and /healthz (200 while the store answers, else 503) and /metrics (Prometheus text).");
}

std::string ServerOptionsMarkdown() { return OptionMarkdown(Options().Texts()); }

}  // namespace snail::server
