// Parsing of the server's options; every mistake is reported by name.
#include "ServerOptions.h"

#include <cstdlib>

#include "platform/text/NumberFormat.h"

namespace snail::server {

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
    auto path = [&](std::filesystem::path& into) -> std::string {
      auto text = value();
      if (!text || text->empty()) return std::string(arg) + " needs a file name";
      into = std::filesystem::path(*text);
      return {};
    };

    std::string error;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--port") {
      error = number(0, 65535, options.port);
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
    } else if (arg == "--admin-token-file") {
      error = path(options.adminTokenFile);
    } else if (arg == "--create-secret") {
      options.createSecret = true;
    } else {
      error = "unknown option \"" + std::string(arg) + "\"";
    }
    if (!error.empty()) return {std::nullopt, error};
  }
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

std::string ServerUsage() {
  return "usage: snail-score-server [options]\n"
         "\n"
         "Serves the game's highscore table: AddScore.php, TopScores.php, GetRank.php, DeleteRecords.php.\n"
         "\n"
         "  --port N               port to listen on (default 8080; 0 picks a free one)\n"
         "  --bind ADDRESS         address to listen on (default 127.0.0.1)\n"
         "  --data-dir DIR         where the defaults below live\n"
         "                         (default $XDG_DATA_HOME/snail-score-server or ~/.local/share/snail-score-server)\n"
         "  --db FILE              the SQLite database (default DIR/scores.db)\n"
         "  --secret-file FILE     the 22-character upload secret shared with the game (default DIR/secret)\n"
         "  --create-secret        when the secret file does not exist, create it with a new random secret\n"
         "                         (mode 0600) and use it\n"
         "  --admin-token-file F   the token that DeleteRecords.php requires as \"Authorization: Bearer TOKEN\";\n"
         "                         without it deleting is switched off\n"
         "  --threads N            connections served at once (default 64)\n"
         "  --help                 this text\n";
}

}  // namespace snail::server
