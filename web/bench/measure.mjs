// Speed and size of the web edition, measured in Debian's chromium on
// build-web/ served from 127.0.0.1 (make web-bench). It prints what it
// measured; nothing here passes or fails.
//   - what the page downloads, gzip-compressed as a web server sends it;
//   - load to the first frame on the canvas;
//   - a frame drawn onto the canvas (the page's part of presenting);
//   - the tour in real time beside the native program: where each is;
//   - the fast tour of 2000 steps against the native headless program.
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import * as web from "../tests/support.mjs";

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const report = (name, value) => console.log(`${name.padEnd(48)} ${value}`);

const downloaded = ["index.html", "page.js", "page.css", "tv-demo-data.js", "tv-demo.data", "tolvane.js", "tolvane.wasm"];
let raw = 0, packed = 0;
for (const name of downloaded) {
    const bytes = fs.readFileSync(path.join(web.site, name));
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, { level: 9 }).length;
}
report("index.html downloads (bytes, gzip)", `${packed} (${raw} uncompressed)`);

const served = await web.serveSite();
const browser = await web.launchBrowser();
const loads = [];
for (let i = 0; i < 5; ++i) {
    const page = await web.freshPage(browser);
    await page.goto(`${served.url}?keys=0:2`);
    await page.waitForFunction(() => window.tolvane.firstFrameAt, { polling: 10 });
    loads.push(await page.evaluate(() => window.tolvane.firstFrameAt));
    await page.browserContext().close();
}
report("load to the first frame (ms, median of 5)", median(loads).toFixed(0));

// The tour in real time for 45 s, in the page and natively side by side:
// the step reached and the BIOS tick of the last text written.
const lastText = (lines) => {
    const last = lines.at(-1).split("\t");
    return `step ${last[0]}, tick ${last[1]} (${(Number(last[1]) / 18.2).toFixed(1)} s)`;
};
const page = await web.freshPage(browser);
const nativeDir = web.freshDataFolder();
const nativeTrace = path.join(web.temporaryFolder("tolvane-bench-"), "trace.txt");
const nativeRun = spawn(path.join(web.nativeBin, "tolvane"),
    ["--headless", "--keys", "0:2,20:space", "--trace", nativeTrace], { cwd: nativeDir });
await page.goto(`${served.url}?keys=0:2,20:space&trace`);
await new Promise((resolve) => setTimeout(resolve, 45000));
const pageTrace = await page.evaluate(() => window.tolvane.trace);
nativeRun.kill();
const frames = await page.evaluate(() => window.tolvane.frameMs);
report("a frame onto the canvas (ms, median / 99th)",
    `${median(frames).toFixed(2)} / ${[...frames].sort((a, b) => a - b)[Math.floor(frames.length * 0.99)].toFixed(2)} (${frames.length} frames)`);
report("real-time tour after 45 s, page", lastText(pageTrace));
report("real-time tour after 45 s, native", lastText(fs.readFileSync(nativeTrace, "latin1").trim().split("\n")));
await page.browserContext().close();

// Fast: 2000 steps in the page and natively.
const fast = [];
for (let i = 0; i < 3; ++i) {
    const run = await web.freshPage(browser);
    await run.goto(`${served.url}?fast&keys=0:2&steps=2000`);
    await web.waitForState(run, "ended");
    fast.push(await run.evaluate(() => window.tolvane.endedAt - window.tolvane.startedAt));
    await run.browserContext().close();
}
const native = [];
for (let i = 0; i < 3; ++i) {
    const dir = web.freshDataFolder();
    const start = process.hrtime.bigint();
    spawnSync(path.join(web.nativeBin, "tolvane"), ["--headless", "--fast", "--keys", "0:2", "--steps", "2000"], { cwd: dir });
    native.push(Number(process.hrtime.bigint() - start) / 1e6);
}
report("fast tour, 2000 steps, page (ms, median of 3)", median(fast).toFixed(0));
report("fast tour, 2000 steps, native headless (ms)", median(native).toFixed(0));
await web.closeBrowser(browser);
served.server.close();
