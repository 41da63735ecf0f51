// What the scripts that drive the page in Chromium share: their options, the browser driver, a
// fresh folder for their pictures, and the checks they count.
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
