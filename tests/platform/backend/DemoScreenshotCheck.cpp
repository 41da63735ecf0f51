// Reads the demo screen's screenshots back and checks that shapes, text, the pie mesh, the radial
// fill and each of the four filters show where they must. Usage: demo_screenshot_check DIR
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Shot {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

  // Pixel (x, y) from the top left; channel 0 red, 1 green, 2 blue.
  int At(int x, int y, int c) const {
    return pixels
        .get()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3 +
               static_cast<std::size_t>(c)];
  }
  double Luma(int x, int y) const { return 0.2126 * At(x, y, 0) + 0.7152 * At(x, y, 1) + 0.0722 * At(x, y, 2); }
  double MeanLuma(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) sum += Luma(x, y);
    return sum / ((x1 - x0) * (y1 - y0));
  }
};

bool Load(const std::string& path, Shot& shot) {
  int channels = 0;
  shot.pixels.reset(stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 3));
  if (!shot.pixels) std::fprintf(stderr, "cannot read %s\n", path.c_str());
  return shot.pixels != nullptr;
}

int failures = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the program's count of failed checks
void Expect(bool ok, const std::string& what, double measured) {
  std::printf("%s %s (measured %.2f)\n", ok ? "ok  " : "FAIL", what.c_str(), measured);
  if (!ok) ++failures;
}

// The demo's world camera shows 10 world units of height around the origin.
struct World {
  int width, height;
  int X(double x) const { return static_cast<int>(std::lround(width / 2.0 + x * height / 10.0)); }
  int Y(double y) const { return static_cast<int>(std::lround(height / 2.0 - y * height / 10.0)); }
};

bool Saturated(const Shot& s, int x, int y) {
  int r = s.At(x, y, 0), g = s.At(x, y, 1), b = s.At(x, y, 2);
  return std::max({r, g, b}) - std::min({r, g, b}) > 60;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_screenshot_check DIR\n");
    return 2;
  }
  // The screenshots are taken only on a display; without one, older ones could be checked instead.
  if (const char* display = std::getenv("DISPLAY"); !display || !*display) {
    std::printf("skipped: no display (run the tests under scripts/with-xvfb)\n");
    return 77;
  }
  std::string dir = argv[1];
  Shot none, grey, vignette, bloom, flares, all;
  if (!Load(dir + "/demo-none.png", none) || !Load(dir + "/demo-greyscale.png", grey) ||
      !Load(dir + "/demo-vignette.png", vignette) || !Load(dir + "/demo-bloom.png", bloom) ||
      !Load(dir + "/demo-lensflares.png", flares) || !Load(dir + "/demo-all.png", all))
    return 1;
  World w{none.width, none.height};
  Expect(none.width == 1280 && none.height == 720, "the screenshot is 1280 x 720", none.width);

  // --- no filter: the shapes, the text, the mesh and the radial fill ---
  Expect(none.At(w.X(0), 4, 2) > none.At(w.X(0), 4, 0) + 40, "the sky at the top is blue", none.At(w.X(0), 4, 2));
  {
    int white = 0, dark = 0, y = w.Y(3.7);
    for (int x = w.X(-3.5); x < w.X(3.5); ++x) {
      if (none.At(x, y, 0) > 230 && none.At(x, y, 1) > 230 && none.At(x, y, 2) > 230) ++white;
      if (none.Luma(x, y) < 80) ++dark;
    }
    Expect(white > 40, "the title's letters are white", white);
    Expect(dark > 20, "the title's letters have a dark outline", dark);
  }
  {
    int sx = w.X(1.6), sy = w.Y(1.2);  // the star clip
    Expect(none.At(sx, sy, 0) > 200 && none.At(sx, sy, 1) > 140 && none.At(sx, sy, 2) < 120, "the star clip is yellow",
           none.At(sx, sy, 2));
  }
  {
    // Eight slices of different colours around the pie's centre.
    std::vector<int> hues;
    for (int k = 0; k < 32; ++k) {
      double a = k * 2 * M_PI / 32;
      int x = w.X(5.6 + std::cos(a)), y = w.Y(-0.6 + std::sin(a));
      if (!Saturated(none, x, y)) continue;
      int code = (none.At(x, y, 0) / 64) * 16 + (none.At(x, y, 1) / 64) * 4 + none.At(x, y, 2) / 64;
      if (std::find(hues.begin(), hues.end(), code) == hues.end()) hues.push_back(code);
    }
    Expect(hues.size() >= 6, "the pie mesh shows its slices' colours", static_cast<double>(hues.size()));
  }
  {
    // The timer ring's radial fill: part of the ring is bright blue, the rest the darker back.
    int cx = none.width - 90, cy = 90, filled = 0;
    for (int k = 0; k < 72; ++k) {
      double a = k * 2 * M_PI / 72;
      int x = cx + static_cast<int>(std::lround(46 * std::cos(a))),
          y = cy - static_cast<int>(std::lround(46 * std::sin(a)));
      if (none.At(x, y, 2) > 215 && none.At(x, y, 0) < 140) ++filled;  // the ring, not its darker back
    }
    double fraction = filled / 72.0;
    Expect(fraction > 0.5 && fraction < 0.85, "the radial fill shows about two thirds of the ring", fraction);
  }
  Expect(none.At(80, none.height - 50, 2) > 200 && none.At(80, none.height - 50, 0) < 180,
         "the slider's filled part is light blue", none.At(80, none.height - 50, 2));

  // --- greyscale: the world loses its colour, the interface keeps it ---
  {
    int sx = w.X(1.6), sy = w.Y(1.2);
    int spread = std::max({grey.At(sx, sy, 0), grey.At(sx, sy, 1), grey.At(sx, sy, 2)}) -
                 std::min({grey.At(sx, sy, 0), grey.At(sx, sy, 1), grey.At(sx, sy, 2)});
    Expect(spread < 8, "greyscale turns the yellow star grey", spread);
    Expect(Saturated(grey, 80, grey.height - 50), "greyscale leaves the interface camera's slider blue",
           grey.At(80, grey.height - 50, 2));
  }

  // --- vignette with chromatic aberration ---
  {
    double corner = vignette.MeanLuma(0, 0, 40, 40), before = none.MeanLuma(0, 0, 40, 40);
    Expect(corner < before * 0.8, "the vignette darkens the corners", corner / before);
    double middle = vignette.MeanLuma(600, 200, 680, 240), middleBefore = none.MeanLuma(600, 200, 680, 240);
    Expect(std::fabs(middle - middleBefore) < middleBefore * 0.06, "the vignette leaves the middle",
           middle / middleBefore);
    // Red and blue move apart: near edges they change in opposite directions (darkening never does).
    int split = 0;
    for (int y = 0; y < vignette.height; ++y)
      for (int x = 0; x < vignette.width; ++x) {
        int dr = vignette.At(x, y, 0) - none.At(x, y, 0), db = vignette.At(x, y, 2) - none.At(x, y, 2);
        if ((dr > 25 && db < -25) || (dr < -25 && db > 25)) ++split;
      }
    Expect(split > 150, "chromatic aberration splits red from blue at edges", split);
  }

  // --- bloom: a glow around the sun ---
  {
    int x = w.X(-6.6), y = w.Y(2.6) + 70;  // just below the sun's white core
    double glow = bloom.MeanLuma(x - 5, y - 5, x + 5, y + 5), before = none.MeanLuma(x - 5, y - 5, x + 5, y + 5);
    Expect(glow > before + 10, "bloom makes the sun glow beyond its disc", glow - before);
  }

  // --- lens flares: ghosts of the bright sky things mirrored through the centre ---
  {
    int changed = 0;
    for (int y = w.height / 2; y < w.height; y += 2)
      for (int x = w.width / 2; x < w.width; x += 2)
        if (flares.Luma(x, y) > bloom.Luma(x, y) + 6 && flares.Luma(x, y) > none.Luma(x, y) + 6) ++changed;
    Expect(changed > 500, "lens flares light up the lower right, opposite the sun", changed);
  }

  // --- all four at once ---
  {
    int sx = w.X(1.6), sy = w.Y(1.2);
    int spread = std::max({all.At(sx, sy, 0), all.At(sx, sy, 1), all.At(sx, sy, 2)}) -
                 std::min({all.At(sx, sy, 0), all.At(sx, sy, 1), all.At(sx, sy, 2)});
    Expect(spread < 8, "with all filters the world is grey", spread);
    Expect(all.MeanLuma(0, 0, 40, 40) < none.MeanLuma(0, 0, 40, 40) * 0.85, "with all filters the corners are dark",
           all.MeanLuma(0, 0, 40, 40));
  }
  if (failures) std::printf("%d checks failed\n", failures);
  return failures == 0 ? 0 : 1;
}
