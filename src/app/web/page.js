// The page's side of the game: the canvas, the module's settings and log, the title card, and the
// service worker. A file of its own, not inline, so the page's policy can forbid inline scripts.
"use strict";
var canvas = document.getElementById("canvas");
// Animation frames the game draws before its canvas shows (see onFrameDrawn).
var kHiddenFrames = 3;
canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
canvas.addEventListener("webglcontextlost", function (e) { e.preventDefault(); console.warn("snailrace: the WebGL context was lost"); });
var Module = {
  canvas: canvas,
  // The drawing context is made now, while the game downloads, not after it (a phone's browser
  // takes tens of milliseconds to start one); the game takes it over as its own. The settings
  // are the game's (src/platform/backend/web/CanvasSurface.cpp): no alpha, depth, stencil or
  // multisampling.
  preinitializedWebGLContext: canvas.getContext("webgl", { alpha: false, depth: false, stencil: false, antialias: false }),
  print: function (text) { console.log(text); },
  // The game's log goes to standard error; its error lines start with "error".
  printErr: function (text) { (/^error/i.test(text) ? console.error : console.log)(text); },
  // The game's first frames are drawn behind the title card into a hidden canvas: the browser has
  // no picture to show yet (nor, where it composites in software, to read back and wait for) while
  // its GPU builds the code of the shaders they use. A few frames on, the canvas shows and the
  // card goes, in the page's own animation frame, out of the game's.
  onFrameDrawn: function (frames) {
    if (frames !== 1) return;
    var framesLeft = kHiddenFrames;
    requestAnimationFrame(function show() {
      if (--framesLeft > 0) return requestAnimationFrame(show);
      canvas.className = "shown";
      document.getElementById("loading").className = "gone";
      window.snailFirstFrameMs = performance.now();
    });
  },
  onAbort: function (what) { console.error("snailrace stopped: " + what); },
};

// Offline play after the first visit (where the page is served over HTTPS or from localhost).
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("snailrace: no offline copy: " + e); });
}
