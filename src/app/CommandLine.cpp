// The snailrace command line.
#include "app/CommandLine.h"

#include <cstdlib>
#include <limits>

#include "platform/text/NumberFormat.h"

namespace snail {

std::string Usage() {
  return "usage: snailrace [options]\n"
         "  --headless        run with no window and no sound, on a fixed clock\n"
         "  --frames N        stop after N frames (default: until the game quits)\n"
         "  --seed N          seed of the random numbers (default: a new one in a window,\n"
         "                    the replay's with --replay, else 1)\n"
         "  --data-dir DIR    where profiles and settings are kept\n"
         "                    (default $XDG_DATA_HOME/snailrace or ~/.local/share/snailrace)\n"
         "  --screen N        the screen to start on (0 splash ... 7 tutorial; default 0)\n"
         "  --players N       people in a race started with --screen 5: 1 against the computer\n"
         "                    (default) or 2\n"
         "  --width N         window width in pixels (default 1280)\n"
         "  --height N        window height in pixels (default 720)\n"
         "  --fullscreen      start in full screen (F11 switches at any time)\n"
         "  --screenshot FILE render --frames N frames (default 1) on a fixed clock and save the last\n"
         "                    one as a PNG file, then quit\n"
         "  --dev             development host: the mouse drives the mouse handlers; cheat keys\n"
         "  --autoplay        the computer plays both lanes, race after race; prints one line per\n"
         "                    race (winner lane, seconds, distance between the snails at the finish,\n"
         "                    falcon attacks, barriers broken, bonuses) and a summary, then quits\n"
         "  --menus           with --autoplay: the computer also works the menus, touching their\n"
         "                    buttons (splash, home, one player, versus, race, win, versus ...)\n"
         "  --races N         races of --autoplay (default 1)\n"
         "  --difficulty N    the computer players' level in --autoplay, 1 to 10, each within 0.25\n"
         "                    of it (default 9.5: a person's pace, races of about half a minute)\n"
         "  --local-score-server\n"
         "                    start the local score server under --headless or --screenshot too (a\n"
         "                    window always does, unless a score server is configured)\n"
         "  --replay FILE     play the touches, taps and keys of a replay file on the game's clock\n"
         "                    (headless: until a second after its last step, unless --frames)\n"
         "  --record FILE     write this session's touches, keys and text as a replay file\n"
         "  --ads house|none  the game's own house ads (default) or no ads at all\n"
         "  --ad-game-id ID   the game's id at the ad service (default: ads.json's, else none)\n"
         "  --ad-test-mode on|off\n"
         "                    ask the ad service for test ads (default on)\n"
         "  --show-ad         show an ad over the first screen straight away\n"
         "  --verbose         also log the per-frame detail (debug lines)\n"
         "  --help            print this text\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = "option " + arg + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    auto number = [&](long long min, long long max) -> std::optional<long long> {
      const std::string* text = value();
      if (!text) return std::nullopt;
      auto parsed = numfmt::ParseDouble(*text);
      if (!parsed || *parsed != static_cast<double>(static_cast<long long>(*parsed)) ||
          *parsed < static_cast<double>(min) || *parsed > static_cast<double>(max) ||
          text->find_first_not_of("+-0123456789") != std::string::npos) {
        error = "option " + arg + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                ", not \"" + *text + "\"";
        return std::nullopt;
      }
      return static_cast<long long>(*parsed);
    };

    if (arg == "--headless") {
      cl.headless = true;
    } else if (arg == "--verbose") {
      cl.verbose = true;
    } else if (arg == "--local-score-server") {
      cl.localScoreServer = true;
    } else if (arg == "--help" || arg == "-h") {
      cl.help = true;
    } else if (arg == "--frames") {
      auto n = number(0, std::numeric_limits<std::int32_t>::max());
      if (!n) return std::nullopt;
      cl.frames = *n;
    } else if (arg == "--seed") {
      auto n = number(0, std::numeric_limits<std::uint32_t>::max());
      if (!n) return std::nullopt;
      cl.seed = static_cast<std::uint32_t>(*n);
      cl.seedGiven = true;
    } else if (arg == "--screen") {
      auto n = number(0, 999);
      if (!n) return std::nullopt;
      cl.screen = static_cast<int>(*n);
    } else if (arg == "--players") {
      auto n = number(1, 2);
      if (!n) return std::nullopt;
      cl.players = static_cast<int>(*n);
    } else if (arg == "--width" || arg == "--height") {
      auto n = number(64, 16384);
      if (!n) return std::nullopt;
      (arg == "--width" ? cl.width : cl.height) = static_cast<int>(*n);
    } else if (arg == "--fullscreen") {
      cl.fullscreen = true;
    } else if (arg == "--dev") {
      cl.devHost = true;
    } else if (arg == "--autoplay") {
      cl.autoplay = true;
    } else if (arg == "--menus") {
      cl.menus = true;
    } else if (arg == "--races") {
      auto n = number(1, 1000000);
      if (!n) return std::nullopt;
      cl.races = static_cast<int>(*n);
    } else if (arg == "--difficulty") {
      auto n = number(1, 10);
      if (!n) return std::nullopt;
      cl.difficulty = static_cast<int>(*n);
    } else if (arg == "--screenshot") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      if (text->empty()) {
        error = "option --screenshot needs a file name";
        return std::nullopt;
      }
      cl.screenshot = *text;
    } else if (arg == "--replay" || arg == "--record") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      if (text->empty()) {
        error = "option " + arg + " needs a file name";
        return std::nullopt;
      }
      (arg == "--replay" ? cl.replay : cl.record) = *text;
    } else if (arg == "--ads") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      if (*text != "house" && *text != "none") {
        error = "option --ads needs house or none, not \"" + *text + "\"";
        return std::nullopt;
      }
      cl.ads = *text;
    } else if (arg == "--ad-game-id") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      cl.adGameId = *text;
    } else if (arg == "--ad-test-mode") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      if (*text != "on" && *text != "off") {
        error = "option --ad-test-mode needs on or off, not \"" + *text + "\"";
        return std::nullopt;
      }
      cl.adTestMode = *text == "on";
    } else if (arg == "--show-ad") {
      cl.showAd = true;
    } else if (arg == "--data-dir") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      if (text->empty()) {
        error = "option --data-dir needs a directory";
        return std::nullopt;
      }
      cl.dataDir = *text;
    } else {
      error = "unknown option \"" + arg + "\"";
      return std::nullopt;
    }
  }
  if (!cl.screenshot.empty() && cl.headless) {
    error = "option --screenshot needs the window: it cannot go with --headless";
    return std::nullopt;
  }
  if (!cl.record.empty() && cl.headless) {
    error = "option --record records the window's input: it cannot go with --headless";
    return std::nullopt;
  }
  if (!cl.screenshot.empty() && cl.frames == 0) cl.frames = 1;
  if (cl.dataDir.empty()) cl.dataDir = DefaultDataDir();
  return cl;
}

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "snailrace";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "snailrace";
  return std::filesystem::path("snailrace-data");
}

}  // namespace snail
