// The page's side of the game: the canvas, the module's settings and log, the title card, and the
// service worker. A file of its own, not inline, so the page's policy can forbid inline scripts.
"use strict";
var canvas = document.getElementById("canvas");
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
  // The game draws its first frames into the hidden canvas behind the title card (see
  // WebBackend.cpp), then the canvas shows and the card goes, in the page's own animation frame:
  // the page's style and layout work stays out of the game's frame.
  onReadyToShow: function () {
    requestAnimationFrame(function () {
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
