// What the scripts that drive the page in Chromium share: their options, the browser driver, a
// fresh folder for their pictures, Chromium's software WebGL, the checks they count, and the clear-only reference page.
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

// The "--name value" pairs of the command line, over `defaults`.
export function readOptions(defaults = {}) {
  const options = { ...defaults };
  for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
  return options;
}

// Playwright's Chromium driver from the installed modules (it brings no browser of its own).
export async function loadChromium(modules) {
  return (await import(pathToFileURL(path.resolve(modules, "playwright-core", "index.mjs")).href)).chromium;
}

// WebGL on SwiftShader, the renderer every test machine has, GPU or not. The tests' Chromium
// also goes without the sandbox, which it will not start as root with, and without the GPU
// watchdog: on a machine busy with the other tests, SwiftShader's first shaders could take the
// watchdog's time, and the GPU process it then ends takes the page's context with it ("context lost").
export const kSoftwareGlFlags = ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
export const kPlaywrightFlags = [...kSoftwareGlFlags, "--no-sandbox", "--disable-gpu-watchdog"];

// Only this run's pictures: a screen that is no longer reached leaves none behind.
export function freshFolder(folder) {
  fs.rmSync(folder, { recursive: true, force: true });
  fs.mkdirSync(folder, { recursive: true });
}

// Every check prints one line; what failed is kept for the script's end.
export const failures = [];
export function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

// The reference the page's figures stand beside: a full-size canvas that WebGL clears on every
// animation frame (with the game's context settings), under one line of text, so that Lighthouse
// sees a contentful paint and scores it too.
export const kClearOnlyPage = `<!doctype html><html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><meta name="description" content="A canvas cleared every frame.">
<title>clear only</title><style>html, body { margin: 0; height: 100%; overflow: hidden; background: #3B2A5A; }
canvas { position: fixed; left: 0; top: 0; width: 100vw; height: 100vh; display: block; }
p { position: fixed; top: 0; margin: 1em; color: #fff; font: bold 6vh sans-serif; }</style></head>
<body><canvas></canvas><p>clear only</p><script>
const canvas = document.querySelector("canvas");
const gl = canvas.getContext("webgl", { alpha: false, depth: false, stencil: false, antialias: false });
function frame() {
  canvas.width = Math.round(innerWidth * devicePixelRatio);
  canvas.height = Math.round(innerHeight * devicePixelRatio);
  gl.viewport(0, 0, canvas.width, canvas.height);
  gl.clearColor(0.23, 0.16, 0.35, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script></body></html>`;
