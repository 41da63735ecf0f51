// The snailrace command line.
#include "app/CommandLine.h"

#include <cstdlib>
#include <limits>

#include "platform/text/OptionTable.h"

namespace snail {

namespace {

using option::Flag;
using option::Number;
using option::OneOf;
using option::Text;
using option::Whole;
using Table = OptionTable<CommandLine>;

// Reads the value by hand because the field is an optional: left empty, it means the option was
// not given, which is a different case from "off". An empty result reports success; a message
// reports a bad value, and cl is then left untouched.
std::optional<std::string> AdTestMode(CommandLine& cl, const OptionText& t, const std::string& value) {
  if (value != "on" && value != "off") return "option " + t.name + " needs on or off, not \"" + value + "\"";
  // The check above leaves just two possible words, so one comparison settles it: "on" stores true
  // and "off" stores false, and both leave the optional filled.
  cl.adTestMode = value == "on";
  return std::nullopt;
}

// Wraps the ordinary number reader to record also that a seed was given. The number alone cannot
// tell: the field starts at 1, so `--seed 1` looks like no option at all, and GameSeed would then
// draw a random seed for a game in a window.
std::optional<std::string> Seed(CommandLine& cl, const OptionText& t, const std::string& value) {
  // Whole builds a reader for the field, which is called at once with this function's own
  // arguments. The upper limit is 4294967295, the largest value the 32-bit field holds.
  auto problem = Whole(&CommandLine::seed, 0, std::numeric_limits<std::uint32_t>::max())(cl, t, value);
  // Set only once the number has been accepted; 0 is in range and counts as given too.
  if (!problem) cl.seedGiven = true;
  return problem;
}

// The options in the order --help and the README list them.
const Table& Options() {
  // Built on the first call and kept for the rest of the run. Each row joins an option's texts to
  // the reader that stores its value, and the parser, the usage text and the Markdown table all
  // take these rows, so an option added here reaches all three.
  static const Table table({
      {{"--headless", "", "run with no window and no sound, on a fixed clock",
        "of 60 frames per second, with scripted input"},
       Flag(&CommandLine::headless)},
      {{"--frames", "N", "stop after N frames (default: until the game quits, in a window or headless)"},
       Whole(&CommandLine::frames, 0, std::numeric_limits<std::int32_t>::max())},
      {{"--seed", "N",
        "the seed of every random number, so a run can be repeated (default: a new one in a window, logged as "
        "`seed N`; with --replay the one it was recorded with; else 1)"},
       Seed},
      {{"--data-dir", "DIR",
        "where profiles and settings are kept (default $XDG_DATA_HOME/snailrace or ~/.local/share/snailrace)"},
       Text(&CommandLine::dataDir, "a directory")},
      {{"--screen", "N",
        "the screen to start on: 0 splash, 1 home, 2 versus (two players), 3 versus (one player), 4 new profile, "
        "5 race, 6 win, 7 tutorial (default 0)"},
       Whole(&CommandLine::screen, 0, 999)},
      {{"--players", "N", "people in a race started with --screen 5: 1 against the computer (default) or 2",
        "for two people"},
       Whole(&CommandLine::players, 1, 2)},
      {{"--width", "N", "window width in pixels (default 1280)"}, Whole(&CommandLine::width, 64, 16384)},
      {{"--height", "N", "window height in pixels (default 720)"}, Whole(&CommandLine::height, 64, 16384)},
      {{"--fullscreen", "", "start in full screen (F11 switches at any time)"}, Flag(&CommandLine::fullscreen)},
      {{"--screenshot", "FILE",
        "render --frames N frames (default 1) on a fixed clock and save the last one as a PNG file, then quit"},
       Text(&CommandLine::screenshot, "a file name")},
      {{"--dev", "", "development host: the mouse drives the mouse handlers; cheat keys",
        "work over the first snail (`s` speeder, `i` invisibility, `h` shield, `w` wheel, `f` falcon, `b` bonus, "
        "`?` the list)"},
       Flag(&CommandLine::devHost)},
      {{"--autoplay", "",
        "the computer plays both lanes, race after race; prints one line per race (winner lane, seconds, distance "
        "between the snails at the finish, falcon attacks, barriers broken, bonuses) and a summary, then quits.",
        "The summary gives the median race time and `not_first_across`, the races whose winner was not the first "
        "snail the demo itself saw reach the line. Uploads go only to the game's own local score server, never to "
        "a configured one. Lane 0 races with the selected profile and its wins are saved as in a real race, but "
        "every race starts from the score the profile had when the demo began, and the demo leaves it at that "
        "score"},
       Flag(&CommandLine::autoplay)},
      {{"--menus", "",
        "with --autoplay: the computer also works the menus, touching their buttons (splash, home, one player, "
        "versus, race, win, versus ...)",
        "as a person would (making a new profile when there is none, closing the ad over the versus screen with "
        "its close button), and quits back on the versus screen after the last race"},
       Flag(&CommandLine::menus)},
      {{"--races", "N", "races of --autoplay (default 1)"}, Whole(&CommandLine::races, 1, 1000000)},
      {{"--difficulty", "N",
        "the computer players' level in --autoplay, a number from 1 to 10 (default 9.5: a person's pace, races of "
        "about half a minute); each player is within 0.25 of it",
        "so that the two are not clones whose ties the first lane always wins"},
       Number(&CommandLine::difficulty, 1, 10)},
      {{"--local-score-server", "",
        "start the local score server under --headless or --screenshot too (a window always does, unless a score "
        "server is configured)"},
       Flag(&CommandLine::localScoreServer)},
      {{"--replay", "FILE",
        "play the touches, taps and keys of a replay file on the game's clock (headless: until a second after its "
        "last step, unless --frames)"},
       Text(&CommandLine::replay, "a file name")},
      {{"--record", "FILE", "write this session's touches, keys and text to a replay file, line by line as they happen",
        "(the mouse is finger 0; window only)"},
       Text(&CommandLine::record, "a file name")},
      {{"--ads", "house|none", "the game's own house ads (default) or no ads at all.",
        "With `house`, every second return from the win screen shows a full-screen ad of the game's own (a poster "
        "for two players on one phone, the tutorial or the highscores), which pauses the game behind it and can be "
        "closed after 3 s"},
       OneOf(&CommandLine::ads, {"house", "none"})},
      {{"--ad-game-id", "ID", "the game's id at the ad service (default: ads.json's, else none)"},
       [](CommandLine& cl, const OptionText&, const std::string& value) -> std::optional<std::string> {
         // The id is stored as it comes, with no check of its form, so this reader has no failure
         // to report.
         cl.adGameId = value;
         return std::nullopt;
       }},
      {{"--ad-test-mode", "on|off", "ask the ad service for test ads, marked \"TEST AD\" (default on)"}, AdTestMode},
      {{"--show-ad", "", "show an ad over the first screen straight away",
        "(e.g. `--screen 3 --show-ad --screenshot ad.png --frames 240`)"},
       Flag(&CommandLine::showAd)},
      {{"--host-room", "",
        "open a room at the score server's relay, print its code, and race the friend's game that joins it (in "
        "a window)"},
       Flag(&CommandLine::hostRoom)},
      {{"--join-room", "CODE", "race in the room of this code, opened by a friend's game with --host-room"},
       Text(&CommandLine::joinRoom, "a room code")},
      {{"--room-server", "URL",
        "the score server whose relay holds the room (default: the game's own, e.g. the local score server the "
        "host's game started, whose port it logs)"},
       Text(&CommandLine::roomServer, "an address")},
      {{"--verbose", "", "also log the per-frame detail (debug lines, e.g. each bonus pickup shown)"},
       Flag(&CommandLine::verbose)},
      {{"--version", "", "print the game's version"}, Flag(&CommandLine::version)},
      {{"--help", "", "print the list of options", "", "-h"}, Flag(&CommandLine::help)},
  });
  return table;
}

}  // namespace

std::string Usage() { return OptionHelp("snailrace", Options().Texts()); }

std::string OptionsMarkdown() { return OptionMarkdown(Options().Texts()); }

// The version macro has to be a string literal, since the three pieces are joined by the compiler.
// The line break is included, so the text can be printed as it is.
std::string VersionLine() { return "snailrace " SNAIL_VERSION "\n"; }

// Works in three steps: read the arguments, refuse options that contradict each other, then fill
// in the defaults that depend on other options. The combinations are checked after all the
// arguments are read, so their order on the command line does not matter. The help and version
// flags are only stored; acting on them is left to the caller.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  if (!Options().Parse(args, cl, error)) return std::nullopt;
  // RunGame takes its headless branch before it looks at the screenshot path, so the pair would
  // run without ever saving a picture.
  if (!cl.screenshot.empty() && cl.headless) {
    error = "option --screenshot needs the window: it cannot go with --headless";
    return std::nullopt;
  }
  // Input reaches the recorder through the window's observer, which a headless run never sets up,
  // so the recording would receive no events.
  if (!cl.record.empty() && cl.headless) {
    error = "option --record records the window's input: it cannot go with --headless";
    return std::nullopt;
  }
  if ((cl.hostRoom || !cl.joinRoom.empty()) && cl.headless) {
    // Its clock runs faster than the friend's and than the relay allows messages.
    error = "a room race needs the window: it cannot go with --headless";
    return std::nullopt;
  }
  // RunGame hands RoomLaunch just the room code, so with both options the wish to host would be
  // lost without a word.
  if (cl.hostRoom && !cl.joinRoom.empty()) {
    error = "option --host-room cannot go with --join-room";
    return std::nullopt;
  }
  // A count of 0 means running until the game quits, but a screenshot saves the last frame and so
  // needs an end. An explicit `--frames 0` becomes 1 here as well.
  if (!cl.screenshot.empty() && cl.frames == 0) cl.frames = 1;
  // An empty path stands for no --data-dir, so the environment is consulted only then.
  if (cl.dataDir.empty()) cl.dataDir = DefaultDataDir();
  return cl;
}

// Only works out the path and creates nothing. The first variable that is set and not empty
// decides: XDG_DATA_HOME=/data gives /data/snailrace, whatever HOME says.
std::filesystem::path DefaultDataDir() {
  // A variable that is set but empty counts as unset; joined as it is, it would give the relative
  // path "snailrace", inside whatever directory the game was started from.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "snailrace";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "snailrace";
  // With neither variable usable the path is relative, so the profiles found depend on the working
  // directory.
  return std::filesystem::path("snailrace-data");
}

}  // namespace snail
