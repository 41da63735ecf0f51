// Compares screenshots with the thumbnails they had when the table was written: each shot is cut
// into a grid of cells, and every cell's mean colour must stay within a few levels of the table's.
// The table is text, so no picture is committed, and a grid of means is robust to the last bit of
// rasterisation while a missing, moved or recoloured object still changes its cells.
//   screenshot_thumbnails check TABLE DIR NAME...   (exit 1 when a shot differs)
//   screenshot_thumbnails write TABLE DIR NAME...   (makes the table from today's shots)
// NAME is a shot's file name in DIR without ".png".
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A count or index made from a thumbnail's few rows and columns, never negative.
std::size_t Size(int n) { return static_cast<std::size_t>(n); }

// Columns of the grid; rows follow the shot's aspect. At 1280 × 720 a cell is 20 × 20 pixels.
constexpr int kColumns = 64;
// Largest difference of one cell's mean in any channel, in levels of 255.
constexpr int kCellTolerance = 6;

struct Thumbnail {
  int width = 0, height = 0, columns = 0, rows = 0;
  std::vector<int> rgb;  // rows × columns × 3 means
};

bool Make(const std::string& path, Thumbnail& t) {
  int channels = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(path.c_str(), &t.width, &t.height, &channels, 3),
                                                         stbi_image_free);
  if (!pixels) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  t.columns = kColumns;
  t.rows = std::max(1, (kColumns * t.height + t.width / 2) / t.width);
  t.rgb.assign(Size(t.rows * t.columns * 3), 0);
  for (int r = 0; r < t.rows; ++r)
    for (int c = 0; c < t.columns; ++c) {
      int x0 = c * t.width / t.columns, x1 = (c + 1) * t.width / t.columns;
      int y0 = r * t.height / t.rows, y1 = (r + 1) * t.height / t.rows;
      long sum[3] = {0, 0, 0};
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          for (int k = 0; k < 3; ++k)
            sum[k] += pixels.get()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) +
                                    static_cast<std::size_t>(x)) *
                                       3 +
                                   static_cast<std::size_t>(k)];
      long count = std::max(1L, static_cast<long>((x1 - x0) * (y1 - y0)));
      for (int k = 0; k < 3; ++k)
        t.rgb[Size((r * t.columns + c) * 3 + k)] = static_cast<int>((sum[k] + count / 2) / count);
    }
  return true;
}

// The table: per shot one line "NAME WIDTH HEIGHT COLUMNS ROWS" and then ROWS lines of hex means.
std::map<std::string, Thumbnail> Read(const std::string& path) {
  std::map<std::string, Thumbnail> table;
  std::ifstream in(path);
  std::string name;
  while (in >> name) {
    if (name.starts_with("#")) {
      std::getline(in, name);
      continue;
    }
    Thumbnail& t = table[name];
    in >> t.width >> t.height >> t.columns >> t.rows;
    for (int r = 0; r < t.rows; ++r) {
      std::string line;
      in >> line;
      for (int c = 0; c < t.columns && Size(c * 6 + 6) <= line.size(); ++c)
        for (int k = 0; k < 3; ++k)
          t.rgb.push_back(static_cast<int>(std::strtol(line.substr(Size(c * 6 + k * 2), 2).c_str(), nullptr, 16)));
    }
  }
  return table;
}

bool Write(const std::string& path, const std::vector<std::pair<std::string, Thumbnail>>& shots) {
  std::ofstream out(path);
  out << "# Mean colours of screenshot cells, written by screenshot_thumbnails from the shots of that day.\n";
  for (const auto& [name, t] : shots) {
    out << name << ' ' << t.width << ' ' << t.height << ' ' << t.columns << ' ' << t.rows << '\n';
    for (int r = 0; r < t.rows; ++r) {
      char hex[8];
      for (int c = 0; c < t.columns * 3; ++c) {
        std::snprintf(hex, sizeof hex, "%02x", t.rgb[Size(r * t.columns * 3 + c)]);
        out << hex;
      }
      out << '\n';
    }
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || (std::string(argv[1]) != "check" && std::string(argv[1]) != "write")) {
    std::fprintf(stderr, "usage: screenshot_thumbnails check|write TABLE DIR NAME...\n");
    return 2;
  }
  bool write = std::string(argv[1]) == "write";
  // The shots are taken only on a display; without one there is nothing of today's to compare.
  if (const char* display = std::getenv("DISPLAY"); !write && (!display || !*display)) {
    std::printf("skipped: no display (run the tests under scripts/with-xvfb)\n");
    return 77;
  }
  std::string tablePath = argv[2], dir = argv[3];
  std::vector<std::pair<std::string, Thumbnail>> shots;
  for (int i = 4; i < argc; ++i) {
    Thumbnail t;
    if (!Make(dir + "/" + argv[i] + ".png", t)) return 1;
    shots.emplace_back(argv[i], std::move(t));
  }
  if (write) {
    if (!Write(tablePath, shots)) {
      std::fprintf(stderr, "cannot write %s\n", tablePath.c_str());
      return 1;
    }
    std::printf("wrote %zu thumbnails to %s\n", shots.size(), tablePath.c_str());
    return 0;
  }
  std::map<std::string, Thumbnail> table = Read(tablePath);
  int failures = 0;
  for (const auto& [name, shot] : shots) {
    auto it = table.find(name);
    if (it == table.end()) {
      std::printf("FAIL %s: not in the table\n", name.c_str());
      ++failures;
      continue;
    }
    const Thumbnail& ref = it->second;
    if (ref.width != shot.width || ref.height != shot.height || ref.rgb.size() != shot.rgb.size()) {
      std::printf("FAIL %s: %d x %d, the table has %d x %d\n", name.c_str(), shot.width, shot.height, ref.width,
                  ref.height);
      ++failures;
      continue;
    }
    int worst = 0, worstCell = 0, over = 0;
    for (std::size_t i = 0; i < shot.rgb.size(); i += 3) {
      int d = 0;
      for (std::size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(shot.rgb[i + k] - ref.rgb[i + k]));
      if (d > kCellTolerance) ++over;
      if (d > worst) worst = d, worstCell = static_cast<int>(i / 3);
    }
    std::printf("%s %s: largest cell difference %d levels (column %d, row %d), %d cells over %d\n",
                over ? "FAIL" : "ok  ", name.c_str(), worst, worstCell % shot.columns, worstCell / shot.columns, over,
                kCellTolerance);
    if (over) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
