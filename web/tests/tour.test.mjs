// The tour in the page, fast, on both adapters: the same trace line for line
// as the native program's, and the same pictures at the snapshot steps: the
// main menu, a close zoom, the help topics, a street found, the places lit,
// a route being set, the travel directions offered to the printer, the
// streets the autoroute evaluated. On EGA a printer is attached: its page is the
// native one, pixel for pixel, under "your files".
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import * as web from "./support.mjs";

const steps = [20, 112, 420, 584, 884, 1000, 1098, 1175];
const date = "1989-03-07";
const session = web.siteAndBrowser();

for (const adapter of [1, 2]) {
    test(`the tour on adapter ${adapter}: trace and snapshots as native`, async () => {
        const page = await web.freshPage(session.browser);
        const printer = adapter === 2;
        const query = [`fast`, `keys=0:${adapter}`, `steps=2000`, `date=${date}`, `trace`, ...steps.map((s) => `snap=${s}`)];
        if (printer) query.push("printer-pages");
        await page.goto(`${session.url}?${query.join("&")}`);
        await web.waitForState(page, "ended");
        const trace = await page.evaluate(() => window.tolvane.trace);
        const shots = await page.evaluate(() => window.tolvane.snapshots);

        const dir = web.freshDataFolder();
        const out = web.temporaryFolder("tolvane-out-");
        const snapArgs = steps.flatMap((s) => ["--snap", `${s}:${out}/${s}.png`]);
        const printerArgs = printer ? ["--printer-pages", out] : [];
        web.runNative("tolvane", dir, ["--fast", "--keys", `0:${adapter}`, "--steps", "2000", "--date", date,
            "--trace", `${out}/trace.txt`, ...snapArgs, ...printerArgs]);
        const native = fs.readFileSync(`${out}/trace.txt`, "latin1").split("\n").slice(0, -1);
        assert.ok(native.length > 1000, "the native tour wrote its trace");
        assert.deepEqual(trace, native);
        for (const s of steps) {
            assert.ok(shots[s], `snapshot at step ${s}`);
            assert.equal(await web.pictureDifference(page, shots[s], web.dataUrlOf(`${out}/${s}.png`)), null, `step ${s}`);
        }
        if (printer) {
            const files = await page.evaluate(() => window.tolvane.files().map((f) => f.name));
            assert.deepEqual(files, ["printout/page-001.png"]);
            const printed = await page.evaluate(() => {
                let text = "";
                for (const byte of window.tolvane.files()[0].bytes) text += String.fromCharCode(byte);
                return `data:image/png;base64,${btoa(text)}`;
            });
            assert.equal(await web.pictureDifference(page, printed, web.dataUrlOf(`${out}/page-001.png`)), null, "page 1");
        }
        await page.browserContext().close();
    });
}
