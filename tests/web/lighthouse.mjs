// Lighthouse's default mobile audit (a mid-range phone's CPU and a slow 4G link, simulated) of the
// page served by the score server, beside a reference page that only clears its canvas, in Debian's
// Chromium. Fails when accessibility, best practices or SEO score under 1 or the page logs an error;
// performance and its timings are printed, not judged: a busy machine stretches them. With --runs N
// each page is audited N times and the median of each figure printed (every run is judged). The
// reports go to the artifacts folder.
//   node lighthouse.mjs --server BIN --page DIR --chromium BIN --modules DIR --artifacts DIR [--runs N]
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { pathToFileURL } from "node:url";

import { kClearOnlyPage, kSoftwareGlFlags, readOptions } from "./harness.mjs";
import { startServer } from "./serve.mjs";

const options = readOptions({ runs: "1" });
const load = (name, file) => import(pathToFileURL(path.resolve(options.modules, name, file)).href);
const { default: lighthouse } = await load("lighthouse", "core/index.js");
const chromeLauncher = await load("chrome-launcher", "dist/index.js");
fs.mkdirSync(options.artifacts, { recursive: true });

function serveClearOnly() {
  const server = http.createServer((request, response) => {
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    response.end(kClearOnlyPage);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Chromium as the page test drives it (SwiftShader's WebGL), headless, with nothing of its own on
// the network; the sandbox is given up only where Chromium refuses to start without it (as root).
const flags = ["--headless=new", ...kSoftwareGlFlags, "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync"];
if (process.getuid?.() === 0) flags.push("--no-sandbox");

const kCategories = ["performance", "accessibility", "best-practices", "seo"];
const kTimings = [["interactive", "time to interactive"], ["total-blocking-time", "total blocking time"],
                  ["largest-contentful-paint", "largest contentful paint"]];

async function auditOnce(chrome, url, name) {
  const { lhr, report } = await lighthouse(url, { port: chrome.port, output: "html", logLevel: "error" });
  fs.writeFileSync(path.join(options.artifacts, `lighthouse-${name}.html`), report);
  const scores = Object.fromEntries(kCategories.map((c) => [c, lhr.categories[c]?.score ?? null]));
  const timings = Object.fromEntries(kTimings.map(([id]) => [id, lhr.audits[id]?.numericValue ?? null]));
  const failing = kCategories.flatMap((c) => lhr.categories[c].auditRefs
    .filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 1)
    .map((ref) => `${c}: ${ref.id}`));
  const consoleErrors = (lhr.audits["errors-in-console"]?.details?.items ?? []).map((i) => i.description);
  return { scores, timings, failing, consoleErrors, mainThreadMs: lhr.audits["mainthread-work-breakdown"]?.numericValue };
}

// The middle value (the lower middle of an even count).
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

// `runs` audits of one page: each figure's median, and what any run found failing.
async function audit(chrome, url, name, runs) {
  const all = [];
  for (let i = 0; i < runs; i++) all.push(await auditOnce(chrome, url, runs > 1 ? `${name}-${i + 1}` : name));
  const mid = (pick) => median(all.map(pick));
  return {
    scores: Object.fromEntries(kCategories.map((c) => [c, mid((r) => r.scores[c])])),
    timings: Object.fromEntries(kTimings.map(([id]) => [id, mid((r) => r.timings[id])])),
    mainThreadMs: mid((r) => r.mainThreadMs),
    failing: [...new Set(all.flatMap((r) => r.failing))],
    consoleErrors: [...new Set(all.flatMap((r) => r.consoleErrors))],
    low: Object.fromEntries(kCategories.map((c) => [c, Math.min(...all.map((r) => r.scores[c]))])),
  };
}

const game = await startServer({ server: options.server, page: options.page });
const reference = await serveClearOnly();
let chrome;
const failures = [];
try {
  chrome = await chromeLauncher.launch({ chromePath: options.chromium, chromeFlags: flags });
  const runs = Math.max(1, Number(options.runs) || 1);
  const results = {
    page: await audit(chrome, `http://127.0.0.1:${game.port}/`, "page", runs),
    "clear only": await audit(chrome, `http://127.0.0.1:${reference.address().port}/`, "clear-only", runs),
  };
  const row = (label, values) => console.log(label.padEnd(34) + values.map((v) => String(v).padStart(12)).join(""));
  row(runs > 1 ? `lighthouse (mobile, median of ${runs})` : "lighthouse (mobile)", Object.keys(results));
  for (const c of kCategories) row(`  ${c}`, Object.values(results).map((r) => r.scores[c]));
  for (const [id, label] of kTimings) row(`  ${label}, ms`, Object.values(results).map((r) => Math.round(r.timings[id])));
  row("  main-thread work, ms", Object.values(results).map((r) => Math.round(r.mainThreadMs)));
  const page = results.page;
  for (const c of ["accessibility", "best-practices", "seo"])
    if (page.low[c] !== 1) failures.push(`${c} scores ${page.low[c]}`);
  for (const f of page.failing.filter((f) => !f.startsWith("performance"))) failures.push(`failing audit ${f}`);
  for (const e of page.consoleErrors) failures.push(`console error: ${e}`);
} catch (e) {
  failures.push(String(e.stack || e));
} finally {
  if (chrome) await chrome.kill();
  reference.close();
  game.child.kill();
}
for (const f of failures) console.log("FAIL " + f);
console.log(failures.length ? `lighthouse: ${failures.length} failed` : "lighthouse: accessibility, best practices and SEO at 1, no failing audit (performance is a figure above, not a check)");
process.exit(failures.length ? 1 : 0);
