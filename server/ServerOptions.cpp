// Parsing of the server's options; every mistake is reported by name.
#include "ServerOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <type_traits>

#include "StaticFiles.h"
#include "platform/text/NumberFormat.h"

namespace snail::server {

namespace {

// "1.2.3.4:80" or "[::1]:80": an IP address and a port (0: any free one).
bool ParseHostPort(std::string_view text, std::string& host, int& port) {
  std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return false;
  std::string_view address = text.substr(0, colon);
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']')
    address = address.substr(1, address.size() - 2);
  else if (address.find(':') != std::string_view::npos)
    return false;  // an IPv6 address needs its brackets
  std::optional<std::string> canonical = CanonicalAddress(address);
  std::optional<int> number = numfmt::ParseInt(text.substr(colon + 1));
  if (!canonical || !number || *number < 0 || *number > 65535) return false;
  host = *canonical;
  port = *number;
  return true;
}

}  // namespace

// NOLINTNEXTLINE(readability-function-size): one branch an option, until the options are a table of rows
ParsedOptions ParseServerOptions(std::span<const std::string_view> args) {
  ServerOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    auto number = [&](int min, int max, int& into) -> std::string {
      auto text = value();
      std::optional<int> n = text ? numfmt::ParseInt(*text) : std::nullopt;
      if (!n || *n < min || *n > max)
        return std::string(arg) + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max);
      into = *n;
      return {};
    };
    auto count = [&](int min, int max, std::size_t& into) -> std::string {
      int n = 0;
      std::string error = number(min, max, n);
      if (error.empty()) into = static_cast<std::size_t>(n);
      return error;
    };
    auto millis = [&](std::chrono::milliseconds& into) -> std::string {
      int n = 0;
      std::string error = number(1, 3'600'000, n);
      if (error.empty()) into = std::chrono::milliseconds(n);
      return error;
    };
    // A limit, or "off" for none.
    auto limit = [&](auto& into) -> std::string {
      using Value = typename std::decay_t<decltype(into)>::value_type;
      constexpr bool kWhole = std::is_integral_v<Value>;
      auto text = value();
      if (text && *text == "off") {
        into.reset();
        return {};
      }
      std::optional<double> n = text ? numfmt::ParseDouble(*text) : std::nullopt;
      if (!n || !(*n > 0 && *n <= 1e12) || (kWhole && (*n != std::floor(*n) || *n > 10'000)))
        return std::string(arg) +
               (kWhole ? " needs off or a whole number from 1 to 10000" : " needs off or a positive number");
      into = static_cast<Value>(*n);
      return {};
    };
    auto path = [&](std::filesystem::path& into) -> std::string {
      auto text = value();
      if (!text || text->empty()) return std::string(arg) + " needs a file name";
      into = std::filesystem::path(*text);
      return {};
    };

    std::string error;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--trusted-proxy") {
      auto text = value();
      std::optional<std::string> address = text ? CanonicalAddress(*text) : std::nullopt;
      if (address)
        options.trustedProxies.insert(*address);
      else
        error = "--trusted-proxy needs an IP address";
    } else if (arg == "--admin-bind") {
      auto text = value();
      if (!text || !ParseHostPort(*text, options.adminBind, options.adminPort))
        error = "--admin-bind needs ADDRESS:PORT (e.g. 127.0.0.1:9090 or [::1]:9090)";
    } else if (arg == "--port") {
      error = number(0, 65535, options.port);
    } else if (arg == "--reuse-port") {
      options.reusePort = true;
    } else if (arg == "--threads") {
      error = number(1, 1024, options.threads);
    } else if (arg == "--bind") {
      auto text = value();
      if (!text || text->empty())
        error = "--bind needs an address";
      else
        options.bind = std::string(*text);
    } else if (arg == "--data-dir") {
      error = path(options.dataDir);
    } else if (arg == "--db") {
      error = path(options.db);
    } else if (arg == "--secret-file") {
      error = path(options.secretFile);
    } else if (arg == "--web") {
      error = path(options.webDir);
    } else if (arg == "--admin-token-file") {
      error = path(options.adminTokenFile);
    } else if (arg == "--create-secret") {
      options.createSecret = true;
    } else if (arg == "--store") {
      auto text = value();
      std::optional<StoreAddress> store = text ? ParseStoreAddress(*text, error) : std::nullopt;
      if (!text) error = "--store needs embedded, redis://HOST:PORT[/DB], unix:/PATH or redis-cluster://HOST:PORT,...";
      if (store) options.store = *store;
    } else if (arg == "--redis-fsync") {
      auto text = value();
      if (text && *text == "everysec")
        options.redisFsync = RedisFsync::EverySecond;
      else if (text && *text == "always")
        options.redisFsync = RedisFsync::Always;
      else
        error = "--redis-fsync takes everysec or always";
    } else if (arg == "--redis-loading-wait") {
      int seconds = 0;
      error = number(0, 86'400, seconds);
      options.redisLoadingWait = std::chrono::seconds(seconds);
    } else if (arg == "--read-store") {
      auto text = value();
      if (!text || text->empty()) error = "--read-store needs redis://HOST:PORT[/DB] or unix:/PATH, or a list of them";
      for (std::string_view rest = text.value_or(""); error.empty() && !rest.empty();) {
        std::size_t comma = rest.find(',');
        std::optional<StoreAddress> replica = ParseStoreAddress(rest.substr(0, comma), error);
        if (replica && !replica->redis()) error = "--read-store names Redis replicas, not the embedded store";
        if (error.empty()) options.readStores.push_back(*replica);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      }
    } else if (arg == "--access-log") {
      error = path(options.accessLog);
    } else if (arg == "--export") {
      error = path(options.exportFile);
    } else if (arg == "--import") {
      error = path(options.importFile);
    } else if (arg == "--max-connections") {
      error = count(1, 1'000'000, options.limits.maxConnections);
    } else if (arg == "--max-connections-per-address") {
      error = count(0, 1'000'000, options.limits.maxConnectionsPerAddress);
    } else if (arg == "--head-timeout-ms") {
      error = millis(options.limits.headTimeout);
    } else if (arg == "--idle-timeout-ms") {
      error = millis(options.limits.idleTimeout);
    } else if (arg == "--max-rooms") {
      error = count(0, 1'000'000, options.rooms.maxRooms);
    } else if (arg == "--max-rooms-per-address") {
      error = count(1, 1'000'000, options.rooms.maxRoomsPerAddress);
    } else if (arg == "--room-idle-s") {
      int seconds = 0;
      error = number(1, 3600, seconds);
      options.rooms.idleTimeout = std::chrono::seconds(seconds);
    } else if (arg == "--max-raise") {
      error = limit(options.uploadLimits.maxRaise);
    } else if (arg == "--max-first-score") {
      error = limit(options.uploadLimits.maxFirstScore);
    } else if (arg == "--max-raises-per-minute") {
      error = limit(options.uploadLimits.maxRaisesPerMinute);
    } else if (arg == "--frame-ancestors") {
      auto text = value();
      if (!text || !StaticFiles::IsSourceList(*text))
        error = "--frame-ancestors needs a source list such as 'self' or https://games.example (no ; or ,)";
      else
        options.frameAncestors = std::string(*text);
    } else {
      error = "unknown option \"" + std::string(arg) + "\"";
    }
    if (!error.empty()) return {std::nullopt, error};
  }
  if (!options.readStores.empty() && !options.store.redis())
    return {std::nullopt, "--read-store needs a Redis --store, whose replicas they are"};
  if (!options.readStores.empty() && options.store.kind == StoreAddress::Kind::RedisCluster)
    return {std::nullopt, "--read-store does not go with a redis-cluster:// store"};
  if (!options.exportFile.empty() && !options.importFile.empty())
    return {std::nullopt, "--export and --import cannot be given together"};
  return {options, {}};
}

bool ResolvePaths(ServerOptions& options) {
  if (options.dataDir.empty() && (options.db.empty() || options.secretFile.empty())) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg)
      options.dataDir = std::filesystem::path(xdg) / "snail-score-server";
    else if (home && *home)
      options.dataDir = std::filesystem::path(home) / ".local" / "share" / "snail-score-server";
    else
      return false;
  }
  if (options.db.empty()) options.db = options.dataDir / "scores.db";
  if (options.secretFile.empty()) options.secretFile = options.dataDir / "secret";
  return true;
}

int ServingThreads(const ServerOptions& options) {
  if (options.threads > 0) return options.threads;
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
}

std::string ServerUsage() {
  return "usage: snail-score-server [options]\n"
         "\n"
         "Serves the game's highscore table: AddScore.php, TopScores.php, GetRank.php, DeleteRecords.php;\n"
         "and /healthz (200 while the store answers, else 503) and /metrics (Prometheus text).\n"
         "\n"
         "  --port N               port to listen on (default 8080; 0 picks a free one)\n"
         "  --bind ADDRESS         address to listen on (default 127.0.0.1)\n"
         "  --reuse-port           let several server processes listen on the same port (SO_REUSEPORT)\n"
         "  --data-dir DIR         where the defaults below live\n"
         "                         (default $XDG_DATA_HOME/snail-score-server or ~/.local/share/snail-score-server)\n"
         "  --db FILE              the SQLite database of the embedded store (default DIR/scores.db)\n"
         "  --store STORE          where the board lives: embedded (the default: the SQLite database and an\n"
         "                         in-memory index), redis://HOST:PORT[/DB] or unix:/PATH/redis.sock[?db=N]\n"
         "                         (a Redis shared by many server processes; it must run with appendonly yes),\n"
         "                         or redis-cluster://HOST:PORT,HOST:PORT,... (the board split over a cluster)\n"
         "  --redis-fsync MODE     the appendfsync Redis must at least have: everysec (default) or always\n"
         "  --read-store STORES    read ranks and top lists from these replicas of the Redis store (a\n"
         "                         comma-separated list, or the option again); one that lags or is gone\n"
         "                         leaves the reads to the primary until it has caught up\n"
         "  --redis-loading-wait S at start, wait up to S seconds for a Redis still loading its data\n"
         "                         (default 60)\n"
         "  --secret-file FILE     the 22-character upload secret shared with the game (default DIR/secret)\n"
         "  --create-secret        when the secret file does not exist, create it with a new random secret\n"
         "                         (mode 0600) and use it\n"
         "  --admin-token-file F   the token that DeleteRecords.php requires as \"Authorization: Bearer TOKEN\";\n"
         "                         without it deleting is switched off\n"
         "  --web DIR              also serve the files of DIR (the browser build's page, build-web/) on\n"
         "                         every other path, on the same origin as the scripts\n"
         "  --export FILE          write the board to FILE (\"snail-score-board 1\" lines) and exit\n"
         "  --import FILE          merge FILE into the board, keeping each key's higher score, and exit\n"
         "  --access-log FILE      also write one line per request to FILE (the common log format, with\n"
         "                         the time taken); the server's own log has a summary a minute\n"
         "  --threads N            event loops serving the connections (default: one per core, at most 16)\n"
         "  --max-connections N    open connections at most (default 10000, or what the open-files limit allows)\n"
         "  --max-connections-per-address N\n"
         "                         open connections from one address at most (default 256; 0: no cap,\n"
         "                         for a server behind a proxy)\n"
         "  --head-timeout-ms N    a request must arrive whole within N ms of its first byte (default 10000)\n"
         "  --idle-timeout-ms N    a connection may wait N ms for its next request (default 5000)\n"
         "  --max-rooms N          rooms of two-phone races open at once, on /rooms (a WebSocket; default\n"
         "                         1000; 0: no rooms)\n"
         "  --max-rooms-per-address N\n"
         "                         rooms one address may host at once (default 4)\n"
         "  --room-idle-s N        a phone that sends nothing for N s ends its room (default 30)\n"
         "  --max-raise N|off      an upload may raise a key's score by at most N (default 150000, what one\n"
         "                         race can add with a margin); a board cannot trust its clients\n"
         "  --max-first-score N|off\n"
         "                         a key not on the board may start at most at N (default 150000)\n"
         "  --max-raises-per-minute N|off\n"
         "                         a key's score may rise at most N times a minute (default 4)\n"
         "  --frame-ancestors SOURCES\n"
         "                         the pages that may embed the --web page, as a Content-Security-Policy\n"
         "                         source list (default 'self'; e.g. \"'self' https://games.example\")\n"
         "  --trusted-proxy ADDR   a reverse proxy in front (repeatable): its requests count as coming from\n"
         "                         the client its X-Forwarded-For names, also for the cap per address\n"
         "  --admin-bind ADDR:PORT answer GET /healthz and GET /metrics on this address only (default:\n"
         "                         on the main address, beside the scripts)\n"
         "  --version              print the version and exit\n"
         "  --help                 this text\n";
}

}  // namespace snail::server
