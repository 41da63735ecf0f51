// The browser build in Chromium (SwiftShader's WebGL, a phone's touch screen): the page loads, the
// splash and then the home screen are drawn at 4:3, 16:9 and 20:9, the canvas follows the pixel
// ratio, a tap reaches the game, two fingers reach both lanes of a race, the browser's back button
// is the game's over a history entry per screen, saved files survive a reload and a refused save
// is done again, the page starts offline after the first visit, two pages race each other through a
// room, and nothing is logged as an error.
// Screenshots of every screen it passes go to the artifacts folder.
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { check, failures, freshFolder, kPlaywrightFlags, loadChromium, readOptions } from "./harness.mjs";
import { startServer } from "./serve.mjs";

const options = readOptions();
const chromium = await loadChromium(options.modules);
freshFolder(options.artifacts);

// Where the home screen's PLAY button is, as fractions of the window (its layout follows the aspect).
const kPlay = { x: 0.27, y: 0.35 };
const kAspects = [
  { name: "4x3", width: 1024, height: 768 },
  { name: "16x9", width: 1280, height: 720 },
  { name: "20x9", width: 1600, height: 720 },
];

// The RGBA pixels of a PNG screenshot (8-bit, not interlaced, as Chromium writes them).
function decodePng(png) {
  let at = 8, width = 0, height = 0, channels = 4;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString("latin1", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels, out = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      row[i] = (row[i] + predictor) & 255;
    }
    for (let x = 0; x < width; x++) row.copy(out, (y * width + x) * 4, x * channels, x * channels + 3), out[(y * width + x) * 4 + 3] = 255;
    previous = row;
  }
  return { width, height, pixels: out };
}

// The share of a picture's pixels whose colour passes `test(r, g, b)`.
function shareOf(image, test) {
  let count = 0;
  for (let i = 0; i < image.pixels.length; i += 4) if (test(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2])) count++;
  return count / (image.width * image.height);
}

// Pixels of the colour bar's red zone in a band of the window (fractions of its height), between
// the tap buttons: the bar shows until the lane's first press.
function redIn(image, top, bottom) {
  let count = 0;
  for (let y = Math.floor(top * image.height); y < bottom * image.height; y++)
    for (let x = Math.floor(0.3 * image.width); x < 0.7 * image.width; x++) {
      const i = (y * image.width + x) * 4;
      if (image.pixels[i] > 190 && image.pixels[i + 1] < 90 && image.pixels[i + 2] < 90) count++;
    }
  return count;
}

async function until(test, ms, what) {
  const end = Date.now() + ms;
  while (!test()) {
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// A page of the game with its console watched: error lines, and the screens it logs ("screen 1 Home").
async function open(browser, base, viewport, deviceScaleFactor = 1) {
  const context = await browser.newContext({ viewport, deviceScaleFactor, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const watch = { errors: [], screens: [], lines: [] };
  page.on("console", (m) => {
    watch.lines.push(m.text());
    if (m.type() === "error") watch.errors.push(m.text());
    const screen = /^screen (\d+) /.exec(m.text());
    if (screen) watch.screens.push(Number(screen[1]));
  });
  page.on("pageerror", (e) => watch.errors.push("page error: " + e.message));
  // A request the browser drops because the page is left (a reload, the back button) is no fault.
  page.on("requestfailed", (r) => {
    if (r.failure()?.errorText !== "net::ERR_ABORTED") watch.errors.push(`request failed: ${r.url()} (${r.failure()?.errorText})`);
  });
  await page.goto(base.includes("?") ? base : base + "/");
  await page.waitForFunction(() => window.snailFirstFrameMs !== undefined, null, { timeout: 30000 });
  return { context, page, watch };
}

// A finger on the middle of a named object of the game, as a person touches a button (null: it is
// not on the screen now).
async function touchObject(page, name) {
  const at = await page.evaluate((n) => Module.snailWhere(n), name);
  if (!at) return false;
  await page.touchscreen.tap(at[0], at[1]);
  return true;
}

// Waits for a screen to load (the house ad that may come over a screen is closed as a person does).
async function reach(page, watch, screen, ms) {
  const end = Date.now() + ms;
  while (watch.screens[watch.screens.length - 1] !== screen) {
    if (Date.now() > end) throw new Error(`timed out waiting for screen ${screen} (screens seen: ${watch.screens})`);
    await page.waitForTimeout(250);
    await touchObject(page, "AdCloseButton");
  }
}

// One screenshot of the screen at each ratio: the window is resized as a phone is turned between
// tablets and long phones, and put back.
async function shootEveryRatio(page, name, base) {
  for (const aspect of kAspects) {
    await page.setViewportSize({ width: aspect.width, height: aspect.height });
    await page.waitForTimeout(300);
    await page.screenshot({ path: path.join(options.artifacts, `${name}-${aspect.name}.png`) });
  }
  await page.setViewportSize(base);
  await page.waitForTimeout(200);
}

// A score server that answers with a redirect elsewhere: the page follows none, and says so once
// per request.
async function checkNoRedirectIsFollowed(browser, base) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, isMobile: true });
  let followed = 0;
  await context.route("**/TopScores.php*", (route) =>
    route.fulfill({ status: 302, headers: { Location: base + "/Elsewhere.php" }, body: "" }));
  await context.route("**/Elsewhere.php*", (route) => { followed++; route.fulfill({ status: 200, body: "x\t1\n" }); });
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  try {
    await page.goto(base + "/?screen=1");
    await until(() => errors.some((e) => e.includes("redirect not followed")), 20000, "the redirect's error line");
    const others = errors.filter((e) => !e.includes("redirect not followed"));
    check(followed === 0 && others.length === 0,
          `redirect: the page follows none (${followed} followed), with one error line a request` +
          `${others.length ? ": " + others.join(" | ") : ""}`);
  } catch (e) {
    check(false, "redirect: " + e.message + (errors.length ? ` (errors: ${errors.join(" | ")})` : ""));
  }
  await context.close();
}

// The browser takes the drawing context away before the game has drawn with it (a GPU process
// that ended, a phone short of memory) and gives it back once the game waits for it: the game then
// starts as ever, with a line for each, and no error.
async function checkALostContextIsWaitedFor(browser, base) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, isMobile: true });
  await context.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (...args) {
      const gl = getContext.apply(this, args);
      if (gl && !window.snailContextTaken) {
        window.snailContextTaken = true;
        const lose = gl.getExtension("WEBGL_lose_context");
        lose.loseContext();
        const log = console.log;
        console.log = (...line) => {
          log.apply(console, line);
          if (String(line[0]).includes("waiting for the browser")) setTimeout(() => lose.restoreContext(), 300);
        };
      }
      return gl;
    };
  });
  const page = await context.newPage();
  const lines = [], errors = [];
  page.on("console", (m) => {
    lines.push(m.text());
    if (m.type() === "error") errors.push(m.text());
  });
  try {
    await page.goto(base + "/");
    await page.waitForFunction(() => window.snailFirstFrameMs !== undefined, null, { timeout: 30000 });
    const waited = lines.some((l) => l.includes("drawing context is lost: waiting")) &&
                   lines.some((l) => l.includes("drawing context is back"));
    check(waited && errors.length === 0,
          `lost context: the game waits for it to come back, then draws${errors.length ? ": " + errors.join(" | ") : ""}`);
  } catch (e) {
    check(false, "lost context: " + e.message + ` (last lines: ${lines.slice(-5).join(" | ")})`);
  }
  await context.close();
}

// A page opened from a friend's invitation (its link or QR code) reads the room from its address
// and joins it after the splash.
async function checkRoomIsReadFromTheAddress(browser, base) {
  const { context, watch } = await open(browser, base + "/?room=acde", { width: 1280, height: 720 });
  try {
    await until(() => watch.lines.includes("Opened into room ACDE"), 20000, "the room's line");
    // After the splash the page goes straight to the room screen and joins that room.
    await until(() => watch.screens.includes(8) && watch.lines.includes("Joining room ACDE"), 30000, "joining the room");
    check(!watch.screens.includes(1), "room address: the splash leads to the room screen, not home");
    check(watch.errors.length === 0, `room address: ?room=acde opens into room ACDE${watch.errors.length ? ": " + watch.errors.join(" | ") : ""}`);
  } catch (e) {
    check(false, "room address: " + e.message);
  }
  await context.close();
}

// A profile made on the new profile screen the room's versus screen opens, and READY touched back
// there with it.
async function readyWithNewProfile({ page, watch }, name) {
  await touchObject(page, "ReadyButton");
  await reach(page, watch, 4, 5000);
  await page.waitForTimeout(1500);
  await touchObject(page, "NameScreen");
  await page.waitForTimeout(700);
  await touchObject(page, "BigNameScreen");
  await page.waitForTimeout(500);
  await page.keyboard.type(name);
  await page.waitForTimeout(300);
  await touchObject(page, "BigSaveButton");
  await page.waitForTimeout(700);
  await touchObject(page, "SaveButton");
  await reach(page, watch, 9, 5000);
  await page.waitForTimeout(1500);
  if (!(await touchObject(page, "ReadyButton"))) throw new Error(`${name}: no READY with the new profile`);
}

// A tap on a lane's tap button (in the race's bottom corners, by the view's height).
function tapLane({ page }, lane) {
  const { width, height } = page.viewportSize();
  return page.touchscreen.tap(lane === 0 ? 0.15 * height : width - 0.15 * height, 0.9 * height);
}

// Two phones, one race: page A hosts a room from home's TWO PHONES, page B opens the invitation's
// address; each makes its profile and is ready, each plays its own lane (the host's is lane 0, which
// the development page's shortcut takes near the line), and both reach the win screen with the
// same winner. Both phones go to the artifacts mid-race at 16:9 and 20:9.
async function checkTwoPagesRaceEachOther(browser, base) {
  const viewport = { width: 1280, height: 720 };
  const phones = [];
  try {
    const host = await open(browser, base, viewport);
    phones.push(host);
    await host.page.evaluate(() => {
      Module.FS.writeFile("/data/settings.json", JSON.stringify({ tutorial_passed: 1 }));
      return new Promise((done) => Module.FS.syncfs(false, done));
    });
    await host.page.goto(base + "/?devhost=1");
    host.watch.screens.length = 0;
    await reach(host.page, host.watch, 1, 20000);
    await host.page.waitForTimeout(1500);
    if (!(await touchObject(host.page, "ButtonTwoPhones"))) throw new Error("no TWO PHONES on the home screen");
    await reach(host.page, host.watch, 8, 5000);
    await host.page.waitForTimeout(1000);
    await touchObject(host.page, "HostButton");
    let code;
    await until(() => (code = host.watch.lines.map((l) => /^Seated in room ([A-Z]{4}), seat 0$/.exec(l)).find(Boolean)?.[1]),
                10000, "the host's room code");
    await host.page.waitForTimeout(1000);
    await host.page.screenshot({ path: path.join(options.artifacts, "room-host-16x9.png") });

    const guest = await open(browser, `${base}/?room=${code}`, viewport);
    phones.push(guest);
    await Promise.all(phones.map(({ page, watch }) => reach(page, watch, 9, 30000)));
    check(guest.watch.lines.includes(`Seated in room ${code}, seat 1`), `two pages: the link's page joins room ${code}`);
    await host.page.waitForTimeout(1500);
    await readyWithNewProfile(host, "Hosty");
    await readyWithNewProfile(guest, "Guesty");
    await Promise.all(phones.map(({ page, watch }) => reach(page, watch, 5, 10000)));
    check(true, "two pages: both READY start the race on both");

    // Each phone stops its own colour bar (on or back, as it stops) and taps its own lane, and the
    // other phone shows that lane's snail where its own phone has it, a moment behind (within a
    // snail's length and a half, 450).
    const along = () => Promise.all(phones.map(({ page }) => page.evaluate(() => [0, 1].map(Module.snailLaneX))));
    await host.page.waitForTimeout(3000);  // the opening move
    const start = await along();
    // Thirty taps at least, and more while a phone's own snail has not moved yet (a loaded machine
    // may start the guest's race later).
    const moved = (now) => [0, 1].every((lane) => Math.abs(now[lane][lane] - start[lane][lane]) > 20);
    let mid = start;
    for (let i = 0, end = Date.now() + 20000; i < 30 || (!moved(mid) && Date.now() < end); i++) {
      await Promise.all([tapLane(host, 0), tapLane(guest, 1)]);
      if (i >= 29) mid = await along();
    }
    check([0, 1].every((lane) => Math.abs(mid[lane][lane] - start[lane][lane]) > 20 && Math.abs(mid[0][lane] - mid[1][lane]) < 450),
          `two pages: each lane's snail moves on its phone and the other shows it there (host, guest by lane: ` +
          `${JSON.stringify(start.map((p) => p.map(Math.round)))} → ${JSON.stringify(mid.map((p) => p.map(Math.round)))})`);
    for (const [role, phone] of [["host", host], ["guest", guest]])
      for (const aspect of kAspects.slice(1)) {
        await phone.page.setViewportSize({ width: aspect.width, height: aspect.height });
        await phone.page.waitForTimeout(400);
        await phone.page.screenshot({ path: path.join(options.artifacts, `room-race-${role}-${aspect.name}.png`) });
      }
    await Promise.all(phones.map(({ page }) => page.setViewportSize(viewport)));

    // The host's snail is taken near the line and tapped across; the guest taps on meanwhile.
    for (let i = 0; i < 100 && phones.some(({ watch }) => watch.screens[watch.screens.length - 1] === 5); i++) {
      if (i % 25 === 0) await host.page.evaluate(() => Module.snailJumpToFinish());
      await Promise.all([tapLane(host, 0), tapLane(guest, 1)]);
    }
    await Promise.all(phones.map(({ page, watch }) => reach(page, watch, 6, 10000)));
    const winners = phones.map(({ watch }) => watch.lines.filter((l) => l.startsWith("The race is won by ")));
    check(winners.every((w) => w.length === 1) && winners[0][0] === winners[1][0] && winners[0][0].endsWith(" in lane 0"),
          `two pages: both reach the win screen and agree on the winner (${winners.map((w) => w.join(" / "))})`);
    await host.page.waitForTimeout(1000);
    for (const [role, phone] of [["host", host], ["guest", guest]])
      await phone.page.screenshot({ path: path.join(options.artifacts, `room-win-${role}-16x9.png`) });
  } catch (e) {
    for (const [i, { page }] of phones.entries())
      await page.screenshot({ path: path.join(options.artifacts, `room-race-failed-${i}.png`) });
    check(false, "two pages: " + e.message + ` (screens seen: ${phones.map(({ watch }) => watch.screens).join(" / ")})`);
  }
  for (const [role, { watch }] of phones.entries())
    check(watch.errors.length === 0, `two pages: no console errors on page ${role}${watch.errors.length ? ": " + watch.errors.join(" | ") : ""}`);
  await Promise.all(phones.map(({ context }) => context.close()));
}

// A score the server missed (kept in the data folder) is sent at the next start, and again as
// soon as the browser is online after the server was unreachable. Only a page built with the
// server's upload secret uploads at all.
async function checkKeptScoresAreSentWhenOnline(browser, base) {
  if (!options.secret) {
    console.log("skip kept scores: the page has no upload secret");
    return;
  }
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, isMobile: true });
  let up = false, refused = 0;
  await context.route("**/AddScore.php*", (route) => (up ? route.continue() : (refused++, route.abort())));
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  try {
    await page.goto(base + "/?screen=1");
    await page.waitForFunction(() => Module.snailStorage && Module.snailStorage.ready, null, { timeout: 30000 });
    await page.evaluate(() => {
      Module.FS.writeFile("/data/score_outbox.json", JSON.stringify({ "PAGETEST|KEPT": 4321 }));
      return new Promise((done) => Module.FS.syncfs(false, done));
    });
    await page.reload();
    await until(() => refused > 0, 20000, "the kept score's first try at the next start");
    await context.setOffline(true);
    await page.waitForTimeout(500);
    up = true;
    const tries = refused;
    await context.setOffline(false);
    await until(() => lines.some((l) => l.startsWith("Upload Successful for PAGETEST|KEPT")), 3000,
                "the kept score sent when the browser is online again");
    const top = await (await fetch(base + "/TopScores.php?nrentries=50")).text();
    check(/KEPT\t4321/.test(top) && refused === tries,
          `kept scores: sent at the next start, and at once when the browser is online again (${refused} refused)`);
  } catch (e) {
    check(false, "kept scores: " + e.message);
  }
  await context.close();
}

const server = await startServer({ server: options.server, page: options.page, secret: options.secret });
const baseUrl = `http://127.0.0.1:${server.port}`;
let browser;
try {
  browser = await chromium.launch({
    executablePath: options.chromium,
    headless: true,
    args: [...kPlaywrightFlags, "--autoplay-policy=user-gesture-required"],
  });
} catch (e) {
  server.child.kill();
  console.log("web test skipped: Chromium cannot start: " + String(e.message).split("\n")[0]);
  process.exit(77);
}

const firstFrames = [];
const raceFrames = [];
try {
  // The page comes with its security headers, so everything below loads, plays and uploads under
  // its Content-Security-Policy (a refused script, style or request is a console error).
  {
    const response = await fetch(baseUrl + "/");
    const policy = response.headers.get("content-security-policy") || "";
    check(policy.includes("script-src 'self' 'wasm-unsafe-eval'") && policy.includes("connect-src 'self'") &&
          response.headers.get("x-content-type-options") === "nosniff" &&
          response.headers.get("referrer-policy") === "no-referrer",
          `the page carries its security headers (${policy})`);
  }

  for (const aspect of kAspects) {
    const { context, page, watch } = await open(browser, baseUrl, { width: aspect.width, height: aspect.height });
    firstFrames.push(await page.evaluate(() => window.snailFirstFrameMs));
    if (aspect === kAspects[0]) {
      // The page asks for the game's program with itself: the game's own request takes that
      // answer (a preload it does not match is fetched twice), and its data comes once too.
      const fetched = await page.evaluate(() => performance.getEntriesByType("resource").map((e) => new URL(e.name).pathname));
      for (const file of ["/snailrace.wasm", "/snailrace.data"])
        check(fetched.filter((p) => p.endsWith(file)).length === 1, `a first visit fetches ${file} once (${fetched})`);
    }
    const shot = (screen) => page.screenshot({ path: path.join(options.artifacts, `${screen}-${aspect.name}.png`) });
    await until(() => watch.screens.includes(0), 10000, "the splash screen");
    await page.waitForTimeout(1200);
    await shot("splash");
    await until(() => watch.screens.includes(1), 20000, "the home screen");
    await page.waitForTimeout(1500);  // the move-in
    await shot("home");
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(canvas[0] === aspect.width && canvas[1] === aspect.height, `${aspect.name}: the canvas fills the window (${canvas})`);
    // A first visit: PLAY opens the tutorial, which plays with sound from the first touch on.
    const entries = await page.evaluate(() => history.length);
    await page.touchscreen.tap(kPlay.x * aspect.width, kPlay.y * aspect.height);
    try {
      await until(() => watch.screens.some((n) => n > 1), 5000, "a screen after the tap");
      await page.waitForTimeout(2500);
      await shot(`tutorial`);
      const last = watch.screens[watch.screens.length - 1];
      check(last === 7, `${aspect.name}: a tap on PLAY on a first visit leads to the tutorial (screen ${last})`);
      // The browser's back button is the game's back action, over an entry of the tutorial's own.
      const grown = await page.evaluate(() => history.length);
      check(grown === entries + 1, `${aspect.name}: the tutorial has a history entry (${entries} → ${grown})`);
      const seen = watch.screens.length;
      await page.goBack();
      await until(() => watch.screens.length > seen, 5000, "a screen after the back button");
      check(watch.screens[watch.screens.length - 1] === 1, `${aspect.name}: the browser's back button goes back home`);
    } catch (e) {
      await shot("after-tap");
      check(false, `${aspect.name}: a tap on PLAY leads on from the home screen (screens seen: ${watch.screens})`);
    }
    check(watch.errors.length === 0, `${aspect.name}: no console errors${watch.errors.length ? ": " + watch.errors.join(" | ") : ""}`);
    await context.close();
  }

  // A race of two on one screen: a finger on each tap button at the same moment reaches both lanes
  // (each lane's colour bar stops at its first press).
  for (const aspect of kAspects) {
    const { context, page, watch } = await open(browser, baseUrl + "/?screen=5&players=2",
                                                { width: aspect.width, height: aspect.height });
    await until(() => watch.screens.includes(5), 10000, "the race screen");
    await page.waitForTimeout(2500);  // the countdown
    const before = decodePng(await page.screenshot({ path: path.join(options.artifacts, `race-${aspect.name}.png`) }));
    const cdp = await context.newCDPSession(page);
    // The tap buttons stand by the view's height in the bottom corners (the race layout's places).
    const fingers = [{ x: 0.15 * aspect.height, y: 0.9 * aspect.height, id: 1 },
                     { x: aspect.width - 0.15 * aspect.height, y: 0.9 * aspect.height, id: 2 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers });
    await page.waitForTimeout(100);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await page.waitForTimeout(700);
    const after = decodePng(await page.screenshot({ path: path.join(options.artifacts, `race-tapped-${aspect.name}.png`) }));
    const bars = [[0.25, 0.5], [0.5, 0.8]].map(([top, bottom]) => [redIn(before, top, bottom), redIn(after, top, bottom)]);
    check(bars.every(([b, a]) => b > 50 && a < b / 10),
          `${aspect.name}: two fingers at once stop both lanes' colour bars (red pixels before/after: ${JSON.stringify(bars)})`);
    // Figures for the record: the game's own work in a race frame, and the frames' pace.
    const interval = await page.evaluate(() => new Promise((done) => {
      let frames = 0;
      const start = performance.now();
      const step = () => (++frames === 120 ? done((performance.now() - start) / frames) : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }));
    raceFrames.push(`${aspect.name} ${(await page.evaluate(() => Module.snailFrameWorkMs)).toFixed(2)} ms of work, ` +
                    `a frame every ${interval.toFixed(1)} ms`);
    check(watch.errors.length === 0, `${aspect.name} race: no console errors${watch.errors.length ? ": " + watch.errors.join(" | ") : ""}`);
    await context.close();
  }

  // The phone's motor: with the falcon over the race (the development page's cheat key "f"), a
  // tap buzzes through navigator.vibrate.
  {
    const { context, page, watch } = await open(browser, baseUrl + "/?screen=5&players=2&devhost=1",
                                                { width: 844, height: 390 }, 3);
    await until(() => watch.screens.includes(5), 10000, "the race screen");
    await page.evaluate(() => {
      window.snailVibrations = [];
      navigator.vibrate = (ms) => { window.snailVibrations.push(ms); return true; };
    });
    await page.waitForTimeout(2500);  // the opening move
    const button = { x: 0.15 * 390, y: 0.9 * 390 };
    await page.touchscreen.tap(button.x, button.y);  // stops the colour bar
    await page.keyboard.press("f");
    await until(() => watch.lines.some((l) => l.includes("Cheating: Activating Falcon")), 5000, "the falcon's cheat key");
    for (let i = 0; i < 12; ++i) {
      await page.touchscreen.tap(button.x, button.y);
      await page.waitForTimeout(150);
    }
    const buzzes = await page.evaluate(() => window.snailVibrations.length);
    check(buzzes > 0, `vibration: taps under the falcon buzz through navigator.vibrate (${buzzes} buzzes)`);
    check(watch.errors.length === 0, `vibration: no console errors${watch.errors.length ? ": " + watch.errors.join(" | ") : ""}`);
    await context.close();
  }

  // A player who has passed the tutorial: home → one player → versus → a new profile → race →
  // win → versus, then the profile is still there after a reload. The page runs as the development
  // host (?devhost=1), whose Module.snailJumpToFinish() makes the race short.
  {
    const base = kAspects[1];
    const viewport = { width: base.width, height: base.height };
    const { context, page, watch } = await open(browser, baseUrl, viewport);
    try {
      await page.evaluate(() => {
        Module.FS.writeFile("/data/settings.json", JSON.stringify({ tutorial_passed: 1 }));
        return new Promise((done) => Module.FS.syncfs(false, done));
      });
      await page.goto(baseUrl + "/?devhost=1");
      watch.screens.length = 0;
      await reach(page, watch, 1, 20000);
      await page.waitForTimeout(1500);
      check(await touchObject(page, "Button1P"), "journey: the home screen shows 1 PLAYER once the tutorial is passed");
      await reach(page, watch, 3, 5000);
      await page.waitForTimeout(1500);
      await shootEveryRatio(page, "versus", viewport);
      check(await page.evaluate(() => Module.snailWhere("RaceButton")) === null, "journey: no RACE! without a profile");
      // A phone held upright: the game asks to be turned, and goes on when it is.
      await page.setViewportSize({ width: 390, height: 844 });
      await page.waitForTimeout(500);
      const portrait = decodePng(await page.screenshot({ path: path.join(options.artifacts, "portrait.png") }));
      check(watch.lines.some((l) => l.includes("The window is portrait: turn your phone")),
            "journey: a portrait window shows the turn-your-phone card");
      // The card's picture stays on show while the held game draws nothing new: its yellow arrow.
      const arrow = shareOf(portrait, (r, g, b) => r > 220 && g > 170 && b < 110);
      check(arrow > 0.01, `journey: the card's arrow is on the screen (${(100 * arrow).toFixed(1)} % of it)`);
      await page.setViewportSize(viewport);
      await page.waitForTimeout(500);
      check(await touchObject(page, "NewButton0"), "journey: NEW on the versus screen");
      await reach(page, watch, 4, 5000);
      await page.waitForTimeout(1500);
      await shootEveryRatio(page, "newprofile", viewport);
      await touchObject(page, "NameScreen");
      await page.waitForTimeout(700);
      await touchObject(page, "BigNameScreen");
      await page.waitForTimeout(500);
      // The game's keyboard is a text field of the page, so a phone shows its own keyboard.
      const field = await page.evaluate(() => ({
        focused: !!Module.snailKeyboard && document.activeElement === Module.snailKeyboard.field,
        open: !!Module.snailKeyboard && Module.snailKeyboard.open,
        active: document.activeElement && document.activeElement.tagName, page: document.hasFocus() }));
      check(field.focused, `journey: the name field takes the keys while the game's keyboard is open (${JSON.stringify(field)})`);
      await page.keyboard.type("Webby");
      await page.waitForTimeout(300);
      await page.screenshot({ path: path.join(options.artifacts, `newprofile-name-${base.name}.png`) });
      // The browser's storage refuses the profile's first sync: the game says so and tries again.
      const syncsBefore = await page.evaluate(() => {
        const fs = Module.FS, sync = fs.syncfs;
        fs.syncfs = (populate, done) => { fs.syncfs = sync; done(new Error("the disk is full")); };
        return Module.snailStorage.syncs;
      });
      await touchObject(page, "BigSaveButton");
      await page.waitForTimeout(700);
      await touchObject(page, "SaveButton");
      await reach(page, watch, 3, 5000);
      const refused = "Saving to the browser's storage failed (Error: the disk is full); trying again in 2 s";
      await until(() => watch.errors.some((e) => e.includes(refused)), 5000, "the refused sync's line");
      watch.errors = watch.errors.filter((e) => !e.includes(refused));
      await page.waitForFunction((n) => Module.snailStorage.syncs > n && !Module.snailStorage.dirty, syncsBefore,
                                 { timeout: 10000 });
      check(true, "journey: a refused sync of the browser's storage is logged and done again");
      await page.waitForTimeout(1500);
      await page.screenshot({ path: path.join(options.artifacts, `versus-profile-${base.name}.png`) });
      check(await touchObject(page, "RaceButton"), "journey: RACE! shows once a profile is made");
      await reach(page, watch, 5, 5000);
      await page.waitForTimeout(2500);
      await shootEveryRatio(page, "race1p", viewport);
      // A whole race takes half a minute or more: the development page's shortcut puts the player's
      // snail just short of the finish line, and the player's taps take it across.
      const cdp = await context.newCDPSession(page);
      const finger = [{ x: 0.15 * base.height, y: 0.9 * base.height, id: 1 }];  // the first lane's tap button
      for (let i = 0; i < 100 && watch.screens[watch.screens.length - 1] === 5; i++) {
        if (i % 25 === 0) await page.evaluate(() => Module.snailJumpToFinish());
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: finger });
        await page.waitForTimeout(60);
        await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        await page.waitForTimeout(60);
      }
      await reach(page, watch, 6, 5000);
      check(watch.lines.some((l) => l === "Development: the first snail is taken to just short of the finish"),
            "journey: the development page's shortcut takes the snail near the line");
      // A page built with the server's upload secret uploads the win; one built without keeps it.
      if (options.secret) {
        const top = await (await fetch(baseUrl + "/TopScores.php?nrentries=10")).text();
        check(watch.lines.some((l) => /^Upload Successful for .*WEBBY$/i.test(l)) && /WEBBY/i.test(top),
              `journey: the page's upload secret takes the win to the server (${top.trim().split("\n")[0]})`);
      } else {
        check(watch.lines.some((l) => /^No score upload secret: the score of WEBBY stays on this device$/i.test(l)),
              "journey: a page without an upload secret keeps the win on the device");
      }
      // The game's back does nothing on the win screen, and neither does the browser's.
      const winEntry = await page.evaluate(() => history.state.snailrace);
      await page.goBack();
      await page.waitForTimeout(500);
      check(watch.screens[watch.screens.length - 1] === 6 &&
            await page.evaluate(() => history.state.snailrace) === winEntry,
            "journey: the browser's back on the win screen keeps it and its history entry");
      await page.waitForTimeout(1000);
      await shootEveryRatio(page, "win", viewport);
      await reach(page, watch, 3, 20000);
      check(true, "journey: the race's win screen leads back to the versus screen");
      // The history follows the game's way back, not every screen seen: from here back is home,
      // the page's first entry.
      await page.goBack();
      await reach(page, watch, 1, 5000);
      check(await page.evaluate(() => history.state.snailrace) === 0, "journey: the browser's back from versus goes home");
      await page.waitForFunction(() => Module.snailStorage.syncs > 0 && !Module.snailStorage.dirty &&
                                       !Module.snailStorage.syncing, null, { timeout: 10000 });
      const saved = await page.evaluate(() => Array.from(Module.FS.readFile("/data/savedUsers.gd")));
      watch.screens.length = 0;
      await page.goto(baseUrl + "/");
      await page.waitForFunction(() => Module.snailStorage && Module.snailStorage.ready, null, { timeout: 30000 });
      const kept = await page.evaluate(() => Array.from(Module.FS.readFile("/data/savedUsers.gd")));
      const named = /webby/i.test(Buffer.from(saved).toString("latin1"));
      check(named && Buffer.from(saved).equals(Buffer.from(kept)),
            `journey: the user file with the new profile survives a reload (${saved.length} / ${kept.length} bytes, ` +
            `named: ${named})`);
      await reach(page, watch, 1, 20000);
      await page.waitForTimeout(1500);
      await touchObject(page, "Button1P");
      await reach(page, watch, 3, 5000);
      await page.waitForTimeout(1500);
      check(await page.evaluate(() => Module.snailWhere("RaceButton")) !== null,
            "journey: after the reload the versus screen has the profile (RACE! shows)");
      // On the home screen the browser's back leaves the game's page for the one before it.
      await page.evaluate(() => { window.snailStillHere = true; });
      await page.goBack();
      await reach(page, watch, 1, 5000);
      await page.goBack();
      let left = false;
      for (let i = 0; i < 20 && !left; i++) {
        await page.waitForTimeout(250);
        left = await page.evaluate(() => window.snailStillHere === undefined).catch(() => false);
      }
      check(left, "journey: the browser's back on the home screen leaves the page");
    } catch (e) {
      await page.screenshot({ path: path.join(options.artifacts, "journey-failed.png") });
      check(false, "journey: " + e.message);
    }
    check(watch.errors.length === 0, `journey: no console errors${watch.errors.length ? ": " + watch.errors.join(" | ") : ""}`);
    await context.close();
  }

  // A whole race in the browser, start to finish: the computer works the menus by touching their
  // buttons and plays both lanes (?autoplay=1, as --autoplay --menus): splash → home → tutorial →
  // home → one player → a new profile → versus → race → win → versus.
  {
    const base = kAspects[1];
    const { context, page, watch } = await open(browser, baseUrl + "/?autoplay=1", { width: base.width, height: base.height });
    try {
      await until(() => watch.lines.some((l) => /^race=1 winner=[01] /.test(l)), 180000, "the race's end");
      await reach(page, watch, 6, 10000);
      await page.screenshot({ path: path.join(options.artifacts, `autoplay-win-${base.name}.png`) });
      await until(() => watch.screens.lastIndexOf(3) > watch.screens.lastIndexOf(6), 30000, "the versus screen after the win");
      const order = watch.screens.join(",");
      check(/^0,1,7,1,3,(4,3,)?5,6,3$/.test(order), `autoplay: a whole race through the menus (screens ${order})`);
    } catch (e) {
      await page.screenshot({ path: path.join(options.artifacts, "autoplay-failed.png") });
      check(false, `autoplay: ${e.message} (screens seen: ${watch.screens})`);
    }
    check(watch.errors.length === 0, `autoplay: no console errors${watch.errors.length ? ": " + watch.errors.join(" | ") : ""}`);
    await context.close();
  }

  // Ads: a page without a network of its own gets the game's house ad, closed by its button; a page
  // that brings one (window.snailraceAds) gets it asked and shown, with the game held until it ends.
  {
    const base = kAspects[1];
    const viewport = { width: base.width, height: base.height };
    const house = await open(browser, baseUrl + "/?screen=3&showad=1", viewport);
    try {
      await until(() => house.watch.lines.some((l) => l.startsWith("Ad shown: placement")), 10000, "the house ad");
      await house.page.waitForTimeout(3500);  // its close button comes after 3 s
      await house.page.screenshot({ path: path.join(options.artifacts, `house-ad-${base.name}.png`) });
      check(await touchObject(house.page, "AdCloseButton"), "ads: the house ad's close button is on the screen");
      await until(() => house.watch.lines.some((l) => l.startsWith("Ad closed: placement")), 5000, "the house ad closed");
      check(true, "ads: a page without an ad network shows the house ad, closed by a touch");
    } catch (e) {
      check(false, "ads: house ad: " + e.message);
    }
    check(house.watch.errors.length === 0, `ads: house ad: no console errors${house.watch.errors.length ? ": " + house.watch.errors.join(" | ") : ""}`);
    await house.context.close();

    const context = await browser.newContext({ viewport, hasTouch: true, isMobile: true });
    await context.addInitScript(() => {
      window.snailAdCalls = [];
      window.snailraceAds = {
        init(gameId, testMode) { window.snailAdCalls.push(`init ${testMode}`); },
        ready(placement) { window.snailAdCalls.push(`ready ${placement}`); return true; },
        show(placement) {
          window.snailAdCalls.push(`show ${placement}`);
          return new Promise((done) => setTimeout(() => done("closed"), 800));
        },
      };
    });
    const page = await context.newPage();
    const lines = [], errors = [];
    page.on("console", (m) => { lines.push(m.text()); if (m.type() === "error") errors.push(m.text()); });
    page.on("pageerror", (e) => errors.push("page error: " + e.message));
    try {
      await page.goto(baseUrl + "/?screen=3&showad=1");
      await until(() => lines.some((l) => l.startsWith("Ad closed: placement")), 15000, "the page's ad closed");
      const calls = await page.evaluate(() => window.snailAdCalls);
      check(calls[0] === "init true" && calls.some((c) => c.startsWith("show ")),
            `ads: the page's own network is started and shows the ad (${calls.join(", ")})`);
    } catch (e) {
      check(false, "ads: page network: " + e.message);
    }
    check(errors.length === 0, `ads: page network: no console errors${errors.length ? ": " + errors.join(" | ") : ""}`);
    await context.close();
  }

  await checkNoRedirectIsFollowed(browser, baseUrl);
  await checkALostContextIsWaitedFor(browser, baseUrl);
  await checkKeptScoresAreSentWhenOnline(browser, baseUrl);
  await checkRoomIsReadFromTheAddress(browser, baseUrl);
  await checkTwoPagesRaceEachOther(browser, baseUrl);

  // A phone's high-density screen: the drawing buffer is the window times the pixel ratio.
  {
    const { context, page, watch } = await open(browser, baseUrl, { width: 800, height: 360 }, 2);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(canvas[0] === 1600 && canvas[1] === 720, `pixel ratio 2: the canvas is 1600,720 (${canvas})`);
    // The manifest's icons: pictures of the sizes it names.
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch("manifest.webmanifest")).json();
      return Promise.all(manifest.icons.map(async (icon) => {
        const response = await fetch(icon.src);
        const picture = await createImageBitmap(await response.blob());
        return [icon.sizes, response.headers.get("content-type"), `${picture.width}x${picture.height}`];
      }));
    });
    check(icons.length >= 2 && icons.every(([sizes, type, got]) => type === "image/png" && sizes === got),
          `the manifest's icons are PNG pictures of their sizes (${JSON.stringify(icons)})`);
    // The files the game wrote are kept in the browser's storage and read back after a reload.
    await page.waitForFunction(() => Module.snailStorage && Module.snailStorage.syncs > 0, null, { timeout: 15000 });
    const before = await page.evaluate(() => Module.FS.readdir("/data").filter((n) => n[0] !== ".").sort());
    await page.reload();
    await page.waitForFunction(() => Module.snailStorage && Module.snailStorage.ready, null, { timeout: 30000 });
    const after = await page.evaluate(() => Module.FS.readdir("/data").filter((n) => n[0] !== ".").sort());
    check(before.length > 0 && JSON.stringify(before) === JSON.stringify(after),
          `saved files survive a reload (${before} / ${after})`);
    check(watch.errors.length === 0, `reload: no console errors${watch.errors.length ? ": " + watch.errors.join(" | ") : ""}`);
    // After the first visit the page starts and plays without a network; only the scores wait.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
    await context.setOffline(true);
    watch.screens.length = 0;
    watch.errors.length = 0;
    await page.reload();
    await page.waitForFunction(() => window.snailFirstFrameMs !== undefined, null, { timeout: 30000 });
    await until(() => watch.screens.includes(1), 20000, "the home screen offline");
    await page.waitForTimeout(1500);
    await page.screenshot({ path: path.join(options.artifacts, "home-offline.png") });
    // The browser logs each request that the missing network refuses; the game's own lines count.
    const unexpected = watch.errors.filter((e) => !/\.php|Could not reach|ERR_INTERNET_DISCONNECTED/.test(e));
    check(unexpected.length === 0, `offline: the game starts from the kept copy${unexpected.length ? ": " + unexpected.join(" | ") : ""}`);
    await context.close();
  }
  // The released page: no development host and no test hooks, whatever its address asks for.
  if (options["release-page"]) {
    const released = await startServer({ server: options.server, page: options["release-page"], secret: options.secret });
    try {
      const { context, page, watch } = await open(browser, `http://127.0.0.1:${released.port}/?devhost=1&screen=5&autoplay=1`,
                                                  { width: 1280, height: 720 });
      await until(() => watch.screens.length > 0, 20000, "the released page's first screen");
      await page.waitForTimeout(1000);
      const hooks = await page.evaluate(() => ["snailWhere", "snailJumpToFinish", "snailLaneX", "_snail_where",
                                               "_snail_jump_to_finish", "_snail_lane_x"]
        .filter((name) => name in Module));
      check(watch.screens[0] === 0 && hooks.length === 0,
            `released page: ?devhost=1&screen=5&autoplay=1 starts on the splash screen with no hooks (screens ${watch.screens}; hooks ${hooks})`);
      check(watch.errors.length === 0, `released page: no console errors${watch.errors.length ? ": " + watch.errors.join(" | ") : ""}`);
      await context.close();
    } finally {
      released.child.kill();
      fs.rmSync(released.data, { recursive: true, force: true });
    }
  }
  // A phone of pixel ratio 3: the drawing buffer stops at ratio 2 and the page scales it up (the
  // home screen at both ratios goes to the artifacts, to compare text and outlines).
  for (const ratio of [2, 3]) {
    const { context, page, watch } = await open(browser, baseUrl, { width: 844, height: 390 }, ratio);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(canvas[0] === 1688 && canvas[1] === 780, `pixel ratio ${ratio}: the canvas is 1688,780 (${canvas})`);
    await until(() => watch.screens.includes(1), 20000, "the home screen");
    await page.waitForTimeout(1500);
    await page.screenshot({ path: path.join(options.artifacts, `home-ratio${ratio}.png`) });
    await context.close();
  }
} catch (e) {
  check(false, "the page test ran to its end: " + e.message);
} finally {
  await browser.close();
  server.child.kill();
  fs.rmSync(server.data, { recursive: true, force: true });
}

// Figures for the record: what a first visit downloads, and how soon the game's canvas showed.
const gzipped = ["snailrace.wasm", "snailrace.js", "snailrace.data"].map((f) => [
  f, zlib.gzipSync(fs.readFileSync(path.join(options.page, f)), { level: 9 }).length]);
const total = gzipped.reduce((sum, [, n]) => sum + n, 0);
console.log(`figures: gzipped ${gzipped.map(([f, n]) => `${f} ${(n / 1024).toFixed(0)} KB`).join(", ")}; ` +
            `total ${(total / 1024 / 1024).toFixed(2)} MB`);
console.log(`figures: first frames shown ${firstFrames.map((t) => t.toFixed(0) + " ms").join(", ")} after navigation`);
console.log(`figures: the race in Chromium (SwiftShader): ${raceFrames.join("; ")}`);
console.log(`screenshots in ${options.artifacts}`);
process.exit(failures.length ? 1 : 0);
