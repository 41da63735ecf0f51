// The four camera filters as the desktop renderer applies them, read from a camera's components.
#pragma once

namespace snail {

struct FilterSettings {
  // Greyscale: mixes the picture towards its luminance.
  bool greyscale = false;
  float greyscaleAmount = 1;
  // Vignette with chromatic aberration: darkens the corners and splits colours towards the edges.
  bool vignette = false;
  float vignetteIntensity = 0.375f;  // 0: none, 1: black corners
  float chromaticAberration = 2;     // pixels the red and blue channels move apart at the edges
  // Optimised bloom: what is brighter than the threshold glows.
  bool bloom = false;
  float bloomThreshold = 0.9f;
  float bloomIntensity = 0.6f;
  float bloomBlurSize = 4;  // pixels
  // Bloom with lens flares: its own bloom plus ghosts and a halo of what passes the flare threshold.
  // Thresholds range over 0–4 (4: nothing passes, 0: everything flares).
  bool lensFlares = false;
  float lensBloomThreshold = 0.9f;
  float lensBloomIntensity = 0.5f;
  float lensFlareThreshold = 0.9f;
  float lensFlareIntensity = 0.8f;

  bool any() const { return greyscale || vignette || bloom || lensFlares; }

  // The same filters with those switched off whose strength shows nothing (a greyscale amount of 0,
  // a bloom whose threshold passes nothing …), so they cost no pass, and a camera whose filters all
  // show nothing draws straight into the window.
  FilterSettings WithoutIdlePasses() const {
    FilterSettings f = *this;
    f.greyscale = greyscale && greyscaleAmount > 0;
    f.vignette = vignette && (vignetteIntensity > 0 || chromaticAberration > 0);
    f.bloom = bloom && bloomIntensity > 0 && bloomThreshold < 1;
    f.lensFlares = lensFlares && ((lensBloomIntensity > 0 && lensBloomThreshold < 1) ||
                                  (lensFlareIntensity > 0 && lensFlareThreshold < 1));
    return f;
  }
};

}  // namespace snail
