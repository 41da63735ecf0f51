// The score server serving the page, on a free loopback port with a data folder of its own, for the
// page's tests in Chromium.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

// `secret`: the page's own upload secret when it was built with one, else the server makes one the
// page does not know. Resolves to { child, port, data } once the server listens.
export async function startServer({ server, page, secret }) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "snail-web-"));
  const secretArgs = secret ? ["--secret-file", secret] : ["--create-secret"];
  const child = spawn(server, ["--bind", "127.0.0.1", "--port", "0", "--data-dir", data, ...secretArgs,
                               "--threads", "2", "--web", page], { stdio: ["ignore", "pipe", "pipe"] });
  let log = "";
  const port = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("the score server did not listen: " + log)), 20000);
    const read = (chunk) => {
      log += chunk;
      const m = /listening on 127\.0\.0\.1:(\d+)/.exec(log);
      if (m) { clearTimeout(timer); resolve(Number(m[1])); }
    };
    child.stdout.on("data", read);
    child.stderr.on("data", read);
    child.on("exit", (code) => reject(new Error(`the score server ended (${code}): ${log}`)));
  });
  return { child, port, data };
}
