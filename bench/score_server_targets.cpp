// Writes request targets for the score server's load test, one per line: rank look-ups of seeded
// players, or uploads signed with the server's secret as the game signs them.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "platform/text/Md5.h"

namespace {

// Checks the arguments, then draws from one seeded generator and prints COUNT lines to standard
// output, so the same build repeats its list for the same arguments. Wrong usage exits with 2 and
// an unreadable secret with 1, both reported on stderr.
int Usage() {
  std::fputs(
      "usage: score-server-targets get-rank PLAYERS COUNT SEED\n"
      "       score-server-targets add-score PLAYERS COUNT SEED SECRET_FILE\n"
      "Players are the seeded keys LOADTEST|P1 ... LOADTEST|P<PLAYERS>.\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Usage();
  std::string mode = argv[1];
  long players = std::atol(argv[2]);
  long count = std::atol(argv[3]);
  std::mt19937_64 random(std::strtoull(argv[4], nullptr, 10));
  if (players < 1 || count < 1) return Usage();
  std::uniform_int_distribution<long> player(1, players);

  if (mode == "get-rank") {
    for (long i = 0; i < count; ++i) std::printf("/GetRank.php?name=LOADTEST%%7cP%ld\n", player(random));
    return 0;
  }
  if (mode != "add-score" || argc < 6) return Usage();
  std::ifstream in(argv[5]);
  std::string secret;
  // Drops the line feed, so it does not enter the hash; an empty file fails here.
  if (!std::getline(in, secret)) {
    std::fprintf(stderr, "cannot read the secret file %s\n", argv[5]);
    return 1;
  }
  // Whole tenths keep the score text exact, with one decimal: 1234567 becomes "123456.7" and 5
  // becomes "0.5".
  std::uniform_int_distribution<long> tenths(0, 99'999'999);
  for (long i = 0; i < count; ++i) {
    long p = player(random);
    long t = tenths(random);
    std::string key = "LOADTEST|P" + std::to_string(p);
    std::string score = std::to_string(t / 10) + "." + std::to_string(t % 10);
    // The hash covers the key with its plain "|", while the URL carries that character as %7c.
    std::printf("/AddScore.php?name=LOADTEST%%7cP%ld&score=%s&hash=%s\n", p, score.c_str(),
                snail::Md5Hex(key + score + secret).c_str());
  }
  return 0;
}
