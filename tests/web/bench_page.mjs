// The page's figures beside a reference page that only clears its canvas, each in a browser of its
// own (Chromium with SwiftShader's WebGL, a phone's screen of 844 × 390 CSS pixels at pixel ratio 3):
// the mean interval between animation frames, the share of frames over 33 ms, the GPU process's
// private memory, the drawing buffer's size, what each frame asks of WebGL (the buffer bytes
// uploaded and the triangles drawn, counted by wrapping the context's calls) and the GPU process's
// CPU time a frame (SwiftShader's drawing). Not a test:
// scripts/bench prints what it measures.
//   node tests/web/bench_page.mjs --server BIN --page DIR --chromium BIN --modules DIR [--frames N]
//                                 [--query "screen=5"]
// One line per page on standard output:
//   "name interval_ms over33_percent gpu_MB width height upload_KB_per_frame triangles_per_frame
//    gpu_cpu_ms_per_frame".
import fs from "node:fs";

import { kClearOnlyPage, kPlaywrightFlags, loadChromium, readOptions } from "./harness.mjs";
import { startServer } from "./serve.mjs";

const options = readOptions({ frames: "300", query: "screen=5" });
const chromium = await loadChromium(options.modules);
const viewport = { width: 844, height: 390 };
const pixelRatio = 3;

// The pid of the GPU process of the browser this script started (null when there is none).
function gpuProcessPid() {
  const children = (pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/task/${pid}/children`, "utf8").trim().split(/\s+/).filter(Boolean);
    } catch { return []; }
  };
  const stack = [String(process.pid)];
  while (stack.length) {
    const pid = stack.pop();
    let cmdline = "";
    try { cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, "utf8"); } catch { continue; }
    if (cmdline.includes("--type=gpu-process")) return pid;
    stack.push(...children(pid));
  }
  return null;
}

// Private memory (clean + dirty) of the GPU process, in MB.
function gpuProcessMegabytes(pid) {
  if (!pid) return NaN;
  const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
  let kb = 0;
  for (const m of rollup.matchAll(/^Private_(?:Clean|Dirty):\s+(\d+)/gm)) kb += Number(m[1]);
  return kb / 1024;
}

// CPU time (user + system) the GPU process has used, in ms: where SwiftShader draws, so its growth
// over the frames is what drawing costs even when every frame still makes its 16.7 ms.
function gpuProcessCpuMs(pid) {
  if (!pid) return NaN;
  const fields = fs.readFileSync(`/proc/${pid}/stat`, "utf8").replace(/^.*\) /, "").split(" ");
  return ((Number(fields[11]) + Number(fields[12])) * 1000) / 100;  // utime, stime in clock ticks
}

// Installed before the page's scripts: counts the bytes given to bufferData and bufferSubData and
// the triangles of drawElements and drawArrays, in window.snailGlCounts.
function countWebGlCalls() {
  const counts = { bytes: 0, triangles: 0 };
  window.snailGlCounts = counts;
  const triangles = (mode, count) => (mode === 4 ? Math.floor(count / 3) : 0);  // gl.TRIANGLES
  for (const proto of [window.WebGLRenderingContext?.prototype, window.WebGL2RenderingContext?.prototype]) {
    if (!proto) continue;
    for (const name of ["bufferData", "bufferSubData"]) {
      const call = proto[name];
      proto[name] = function (target, data, ...rest) {
        if (data && typeof data === "object" && "byteLength" in data) counts.bytes += data.byteLength;
        return call.call(this, target, data, ...rest);
      };
    }
    const drawElements = proto.drawElements, drawArrays = proto.drawArrays;
    proto.drawElements = function (mode, count, ...rest) {
      counts.triangles += triangles(mode, count);
      return drawElements.call(this, mode, count, ...rest);
    };
    proto.drawArrays = function (mode, first, count) {
      counts.triangles += triangles(mode, count);
      return drawArrays.call(this, mode, first, count);
    };
  }
}

// Frame intervals over `frames` animation frames after a settling time.
async function measure(name, load) {
  const browser = await chromium.launch({
    executablePath: options.chromium,
    headless: true,
    args: kPlaywrightFlags,
  });
  try {
    const context = await browser.newContext({ viewport, deviceScaleFactor: pixelRatio, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    await page.addInitScript(countWebGlCalls);
    await load(page);
    await page.waitForTimeout(4000);  // the countdown, pictures built, the shaders compiled
    const frames = Number(options.frames);
    const gpuPid = gpuProcessPid(), cpuBefore = gpuProcessCpuMs(gpuPid);
    const { intervals, counts } = await page.evaluate((n) => new Promise((done) => {
      const times = [];
      const counted = () => window.snailGlCounts ?? { bytes: 0, triangles: 0 };
      const start = { ...counted() };
      const step = (t) => {
        times.push(t);
        if (times.length > n) {
          const c = counted();
          done({ intervals: times.slice(1).map((v, i) => v - times[i]),
                 counts: { bytes: c.bytes - start.bytes, triangles: c.triangles - start.triangles } });
        }
        else requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
    }), frames);
    const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
    const over = (100 * intervals.filter((v) => v > 33).length) / intervals.length;
    const size = await page.evaluate(() => { const c = document.querySelector("canvas"); return [c.width, c.height]; });
    const gpuCpuMs = (gpuProcessCpuMs(gpuPid) - cpuBefore) / frames;
    const gpu = gpuProcessMegabytes(gpuPid);
    const uploadKb = counts.bytes / 1024 / frames, triangles = counts.triangles / frames;
    console.log(`${name} ${mean.toFixed(1)} ${over.toFixed(0)} ${gpu.toFixed(1)} ${size[0]} ${size[1]} ` +
                `${uploadKb.toFixed(1)} ${triangles.toFixed(0)} ${gpuCpuMs.toFixed(2)}`);
    await context.close();
  } finally {
    await browser.close();
  }
}

const server = await startServer({ server: options.server, page: options.page });
try {
  await measure("page", async (page) => {
    await page.goto(`http://127.0.0.1:${server.port}/?${options.query}`);
    await page.waitForFunction(() => window.snailFirstFrameMs !== undefined, null, { timeout: 30000 });
  });
  await measure("reference", (page) => page.setContent(kClearOnlyPage));
} finally {
  server.child.kill();
  fs.rmSync(server.data, { recursive: true, force: true });
}
