// The page as players meet it on a public host: over HTTPS and HTTP/2 through nginx, installed
// with its service worker, a race played by the computer through the menus (cut short by the
// development page's shortcut) and its win uploaded with the page's secret, while another client floods the score scripts from another
// address and is refused by nginx's per-client limit. The server's access log must name each client.
import https from "node:https";
import fs from "node:fs";
import path from "node:path";

import { check, failures, freshFolder, kPlaywrightFlags, loadChromium, readOptions } from "../web/harness.mjs";

const options = readOptions();
const chromium = await loadChromium(options.modules);
freshFolder(options.artifacts);

// A GET from a loopback address of the caller's choice; resolves to the status (0: no answer).
function get(target, localAddress) {
  return new Promise((resolve) => {
    const request = https.get(options.base + target, { localAddress, rejectUnauthorized: false, agent: false }, (response) => {
      response.resume();
      response.on("end", () => resolve(response.statusCode));
    });
    request.on("error", () => resolve(0));
    request.setTimeout(10000, () => request.destroy());
  });
}

// One client's flood: `count` requests at once to a score script, from 127.0.0.2.
async function flood(count) {
  const statuses = await Promise.all(Array.from({ length: count }, () => get("/TopScores.php?nrentries=6", "127.0.0.2")));
  const tally = {};
  for (const status of statuses) tally[status] = (tally[status] || 0) + 1;
  return tally;
}

let browser;
try {
  browser = await chromium.launch({
    executablePath: options.chromium,
    headless: true,
    args: [...kPlaywrightFlags, `--ignore-certificate-errors-spki-list=${options.spki}`],
  });
} catch (e) {
  console.log("nginx test skipped: Chromium cannot start: " + String(e.message).split("\n")[0]);
  process.exit(77);
}

const lines = [], errors = [];
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.on("console", (m) => {
    lines.push(m.text());
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push("page error: " + e.message));
  const wasm = [];
  page.on("response", (r) => { if (r.url().endsWith("/snailrace.wasm")) wasm.push(r); });

  // ?devhost=1: the development page's shortcut takes the first snail (the computer's player
  // profile) near the line, so the race is short and ends in that profile's win and upload.
  const first = await page.goto(options.base + "/?autoplay=1&devhost=1");
  check(first.status() === 200, `the page loads over HTTPS (${first.status()})`);
  const protocol = await page.evaluate(() => performance.getEntriesByType("navigation")[0].nextHopProtocol);
  check(protocol === "h2", `nginx speaks HTTP/2 (${protocol})`);
  check(await page.evaluate(() => window.isSecureContext), "the page is a secure context");
  await page.waitForFunction(() => window.snailFirstFrameMs !== undefined, null, { timeout: 30000 });
  check(true, `the page drew its first frame ${Math.round(await page.evaluate(() => window.snailFirstFrameMs))} ms in`);
  check(wasm.length > 0 && (await wasm[0].allHeaders())["cache-control"] === "no-cache",
        "the program is sent with the server's no-cache (the browser asks again each visit)");

  // Installable: the manifest with its icons, and a service worker that controls the page.
  const manifest = await page.evaluate(async () => (await (await fetch("manifest.webmanifest")).json()).icons.length);
  check(manifest >= 2, `the manifest is served with its icons (${manifest})`);
  const controlled = await page
    .waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 })
    .then(() => true, () => false);
  check(controlled, "the service worker installs and controls the page over HTTPS");

  // nginx keeps the big files: a second fetch of the program is answered from its cache.
  const cached = await page.evaluate(async () => {
    const answers = [];
    for (let i = 0; i < 2; i++) answers.push((await fetch("snailrace.wasm", { cache: "no-store" })).headers.get("x-cache-status"));
    return answers;
  });
  check(cached[1] === "HIT", `nginx answers the program from its cache (${cached})`);

  // Meanwhile, another client floods the score scripts: nginx refuses most of it.
  const tally = await flood(150);
  check((tally[429] || 0) >= 100 && (tally[200] || 0) >= 1,
        `one client's flood of 150 requests is cut to its limit (${JSON.stringify(tally)})`);
  const denied = [await get("/metrics", "127.0.0.3"), await get("/healthz", "127.0.0.3")];
  check(denied[0] === 403 && denied[1] === 403, `the metrics and health check are not public (${denied})`);

  // The race, played by the computer through the menus; the win is uploaded with the page's secret.
  let uploaded = null;
  const end = Date.now() + 240000;
  while (Date.now() < end && !(uploaded = lines.find((l) => /^Upload Successful for /.test(l)))) {
    if (lines.some((l) => /^screen 5 /.test(l)) && !lines.some((l) => /^race=1 winner=/.test(l)))
      await page.evaluate(() => Module.snailJumpToFinish());
    await page.waitForTimeout(1500);
  }
  await page.screenshot({ path: path.join(options.artifacts, "race-behind-nginx.png") });
  check(lines.some((l) => /^race=1 winner=[01] /.test(l)), "a race is played in the page behind nginx");
  check(!!uploaded, `the win is uploaded through nginx (${uploaded || lines.filter((l) => /upload|score/i.test(l)).slice(-3)})`);
  const top = await page.evaluate(async () => (await fetch("TopScores.php?nrentries=10")).text());
  const name = uploaded ? uploaded.replace(/^Upload Successful for /, "").trim() : "?";
  check(top.toLowerCase().includes(name.toLowerCase()), `the top list through nginx holds the win (${top.trim().split("\n")[0]})`);
  const again = await get("/TopScores.php?nrentries=6", "127.0.0.2");
  check(errors.length === 0, `no console errors${errors.length ? ": " + errors.join(" | ") : ""}`);
  await context.close();

  // The server saw each client by its own address, passed on by nginx and believed from it.
  await new Promise((r) => setTimeout(r, 1500));  // the server writes its log in batches
  const log = fs.readFileSync(options["access-log"], "utf8");
  check(/^127\.0\.0\.2 - - \[[^\]]*\] "GET \/TopScores\.php\?nrentries=6 HTTP\/1\.1" 200 /m.test(log),
        "the server names the flooding client (127.0.0.2)");
  check(/^127\.0\.0\.1 - - \[[^\]]*\] "GET \/AddScore\.php\?\S+ HTTP\/1\.1" 200 /m.test(log),
        "the server names the player (127.0.0.1) on the upload");
  check(again === 200 || again === 429, `the flooding client is served again within its rate once it slows (${again})`);
  // Plain HTTP is sent to HTTPS.
  const redirect = await fetch(options.http + "/", { redirect: "manual" });
  check(redirect.status === 301 && (redirect.headers.get("location") || "").startsWith("https://"),
        `plain HTTP is redirected to HTTPS (${redirect.status} ${redirect.headers.get("location")})`);
} catch (e) {
  check(false, "the nginx test ran to its end: " + e.message);
  console.log("--- the page's last lines\n" + lines.slice(-30).join("\n"));
} finally {
  await browser.close();
}
console.log(`${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed`);
process.exit(failures.length ? 1 : 0);
