// Reading and writing replays.
#include "devtools/ReplayScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/text/NumberFormat.h"
#include "platform/text/TextLines.h"

namespace snail {

// Turns replay text into timed steps and steps back into text. Parse hands each line to ReadLine,
// which has Tokens split it and then checks it by its verb, filling either a step or the script's
// seed; the first bad line ends the whole read. Good steps are sorted by time at the end.
// WriteStep is the counterpart and quotes and rounds so that its words fit what Tokens and
// ReadLine accept, so a change to the syntax has to be made on both sides. Equality leaves out
// `line`, so a step made in code can equal one read from a file.
bool ReplayStep::operator==(const ReplayStep& other) const {
  return time == other.time && kind == other.kind && phase == other.phase && finger == other.finger &&
         at.x == other.at.x && at.y == other.at.y && target == other.target && key == other.key;
}

namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast matters because tolower is undefined for negative values, which a plain char holding
  // a UTF-8 byte can have.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Splits at spaces and tabs; "..." is one token, with \" and \\ inside; a "#" outside quotes that
// starts a word ends the line. False on an open quote.
bool Tokens(std::string_view line, std::vector<Token>& out) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    // Reached only where a word starts, so a#b stays one word while "a #b" ends after a.
    if (line[i] == '#') break;
    Token token;
    if (line[i] == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // A backslash escapes only a quote or another backslash; before anything else it is kept
        // as an ordinary character, so \n in the file stays two characters.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          token.text.push_back(line[i++]);
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          token.text.push_back(c);
        }
      }
      if (!closed) return false;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') token.text.push_back(line[i++]);
    }
    out.push_back(std::move(token));
  }
  return true;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// A name as one token: bare when it reads back as itself.
std::string NameToken(std::string_view name) {
  // Mirrors the rules of Tokens: an empty name would vanish, a leading quote or # would be taken
  // as syntax, and a space or tab would split it. A # further in is harmless, so a#b is written
  // bare.
  bool bare = !name.empty() && name.front() != '"' && name.front() != '#' &&
              name.find_first_of(" \t\"\\") == std::string_view::npos;
  return bare ? std::string(name) : Quoted(name);
}

// Rounds to the nearest multiple of `unit`: 1.23456 with unit 1e-4 becomes 12345.6 units, then
// 12346, and is written as 1.2346.
std::string Rounded(double value, double unit) { return numfmt::General(std::round(value / unit) * unit, 12); }

const char* PhaseWord(ReplayStep::Phase phase) {
  switch (phase) {
    case ReplayStep::Phase::Down:
      return "down";
    case ReplayStep::Phase::Move:
      return "move";
    case ReplayStep::Phase::Up:
      return "up";
    case ReplayStep::Phase::Cancel:
      return "cancel";
  }
  return "down";
}

// With `touch` false, as for keys, move and cancel count as unknown words and give an empty
// result.
std::optional<ReplayStep::Phase> PhaseNamed(std::string_view word, bool touch) {
  if (word == "down") return ReplayStep::Phase::Down;
  if (word == "up") return ReplayStep::Phase::Up;
  if (touch && word == "move") return ReplayStep::Phase::Move;
  if (touch && word == "cancel") return ReplayStep::Phase::Cancel;
  return std::nullopt;
}

// Reads the optional "finger <id>" at `i`; false when something else stands there.
bool ReadFinger(const std::vector<Token>& t, std::size_t i, ReplayStep& step) {
  // Nothing after the step's own words is fine and leaves the default finger 0. Otherwise exactly
  // two more words must follow, so trailing extras are refused too.
  if (t.size() == i) return true;
  if (t.size() != i + 2 || t[i].quoted || t[i].text != "finger") return false;
  std::optional<int> id = numfmt::ParseInt(t[i + 1].text);
  if (!id || *id < 0) return false;
  step.finger = *id;
  return true;
}

// One line into `step` or `seed`; what is wrong with it, or empty. `skip` for a line that is no step.
std::string ReadLine(std::string_view line, ReplayStep& step, std::optional<std::uint32_t>& seed, bool& skip) {
  std::vector<Token> t;
  if (!Tokens(line, t)) return "a quote is not closed";
  // Set before any check of the seed's number, and only for a bare word: a quoted "seed" falls
  // through and is refused as a step that does not start with at.
  skip = t.empty() || (!t[0].quoted && t[0].text == "seed");
  if (t.empty()) return {};
  if (skip) {
    std::uint32_t n = 0;
    // A missing number or extra words become an empty view here, so one test below refuses them
    // along with bad digits. For an unsigned target from_chars accepts no sign and reports
    // 4294967296 as out of range, and the end check catches leftovers as in 12x.
    const std::string_view text = t.size() == 2 ? std::string_view(t[1].text) : std::string_view();
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || fault != std::errc() || end != text.data() + text.size())
      return "seed needs a whole number from 0 to 4294967295";
    // A later seed line replaces an earlier one.
    seed = n;
    return {};
  }
  if (t[0].quoted || t[0].text != "at" || t.size() < 3)
    return "a step reads \"at <seconds> touch|tap|key|text|back ...\"";
  std::optional<double> time = numfmt::ParseDouble(t[1].text);
  // The finite test is needed for NaN, which would pass both comparisons and then break the
  // ordering that the sort in Parse relies on.
  if (!time || !std::isfinite(*time) || *time < 0 || *time > ReplayScript::kMaxTime)
    return "\"" + t[1].text + "\" is not a time in seconds from 0 to " + numfmt::General(ReplayScript::kMaxTime, 12);
  step.time = *time;
  const std::string& verb = t[2].text;
  if (verb == "touch") {
    step.kind = ReplayStep::Kind::Touch;
    std::optional<float> x = t.size() > 4 ? numfmt::ParseFloat(t[3].text) : std::nullopt;
    std::optional<float> y = t.size() > 4 ? numfmt::ParseFloat(t[4].text) : std::nullopt;
    std::optional<ReplayStep::Phase> phase = t.size() > 5 ? PhaseNamed(t[5].text, true) : std::nullopt;
    // The order of the tests keeps ReadFinger within bounds: a phase exists only if there are at
    // least six words, so index 6 is at most the end of the list.
    if (!x || !y || !phase || !ReadFinger(t, 6, step))
      return "touch needs x, y and down, move, up or cancel, then maybe \"finger <id>\"";
    step.at = {*x, *y};
    step.phase = *phase;
    return {};
  }
  if (verb == "tap") {
    step.kind = ReplayStep::Kind::Tap;
    // An empty quoted name is refused, whereas the text step accepts an empty pair of quotes.
    if (t.size() < 4 || t[3].text.empty() || !ReadFinger(t, 4, step))
      return "tap needs an object's name, then maybe \"finger <id>\"";
    step.target = t[3].text;
    return {};
  }
  if (verb == "key") {
    step.kind = ReplayStep::Kind::Key;
    std::optional<Key> key = t.size() == 5 ? KeyFromName(t[3].text) : std::nullopt;
    std::optional<ReplayStep::Phase> phase = t.size() == 5 ? PhaseNamed(t[4].text, false) : std::nullopt;
    if (!key || !phase) return "key needs a key name (such as escape, a, alpha1 or space) and down or up";
    step.key = *key;
    step.phase = *phase;
    return {};
  }
  if (verb == "text") {
    step.kind = ReplayStep::Kind::Text;
    // The quotes are required even for a single word, so text hi is an error and text "hi" is not.
    if (t.size() != 4 || !t[3].quoted) return "text needs the typed text in quotes";
    step.target = t[3].text;
    return {};
  }
  if (verb == "back") {
    step.kind = ReplayStep::Kind::Back;
    if (t.size() != 3) return "back takes nothing more";
    return {};
  }
  return "unknown step \"" + verb + "\" (touch, tap, key, text or back)";
}

}  // namespace

std::optional<ReplayScript> ReplayScript::Parse(std::string_view text, std::string& error) {
  ReplayScript script;
  const bool read = ForEachLine(text, [&](std::size_t lineNumber, std::string_view line) {
    // A fresh step for each line, so a finger or position from one line cannot carry over to the
    // next.
    ReplayStep step;
    bool skip = false;
    std::string problem = ReadLine(line, step, script.seed, skip);
    if (!problem.empty()) {
      error = "line " + std::to_string(lineNumber) + ": " + problem;
      return false;
    }
    if (skip) return true;
    step.line = static_cast<int>(lineNumber);
    script.steps.push_back(std::move(step));
    return true;
  });
  if (!read) return std::nullopt;
  // Lines may stand in any order in the file. The sort must be stable: a down and an up with the
  // same time would otherwise be free to swap. `line` still tells where each step came from.
  std::stable_sort(script.steps.begin(), script.steps.end(),
                   [](const ReplayStep& a, const ReplayStep& b) { return a.time < b.time; });
  return script;
}

std::optional<ReplayScript> ReplayScript::Load(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  std::ostringstream content;
  // An empty file puts `content` into a failed state because nothing was inserted, but str() still
  // returns the empty text.
  content << in.rdbuf();
  return Parse(content.str(), error);
}

std::string ReplayScript::WriteStep(const ReplayStep& step) {
  std::string line = "at " + Rounded(step.time, 1e-4) + " ";
  // Finger 0 is left out because ReadFinger leaves that default when the words are absent.
  auto finger = [&] { return step.finger == 0 ? std::string() : " finger " + std::to_string(step.finger); };
  switch (step.kind) {
    case ReplayStep::Kind::Touch:
      return line + "touch " + Rounded(step.at.x, 0.01) + " " + Rounded(step.at.y, 0.01) + " " + PhaseWord(step.phase) +
             finger();
    case ReplayStep::Kind::Tap:
      return line + "tap " + NameToken(step.target) + finger();
    case ReplayStep::Kind::Key:
      return line + "key " + Lower(KeyName(step.key)) + " " + PhaseWord(step.phase);
    case ReplayStep::Kind::Text:
      return line + "text " + Quoted(step.target);
    case ReplayStep::Kind::Back:
      return line + "back";
  }
  return line;
}

// Steps go out in the order they have in the vector, without sorting; Parse puts them in time
// order when the text is read again.
std::string ReplayScript::Write() const {
  std::string text = seed ? WriteSeed(*seed) + "\n" : std::string();
  for (const ReplayStep& step : steps) text += WriteStep(step) + "\n";
  return text;
}

}  // namespace snail
