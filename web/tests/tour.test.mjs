// The tour in the page, fast, on both adapters: the same trace line for line
// as the native program's, and the same pictures at the snapshot steps
// (the main menu, a close zoom, a street search, a route, the autoroute, the
// printed map and more).
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import * as web from "./support.mjs";

const steps = [20, 112, 205, 330, 420, 760, 884, 1098];
const date = "1989-03-07";
const session = web.siteAndBrowser();

for (const adapter of [1, 2]) {
    test(`the tour on adapter ${adapter}: trace and snapshots as native`, async () => {
        const page = await web.freshPage(session.browser);
        const query = [`fast`, `keys=0:${adapter}`, `steps=2000`, `date=${date}`, `trace`, ...steps.map((s) => `snap=${s}`)];
        await page.goto(`${session.url}?${query.join("&")}`);
        await web.waitForState(page, "ended");
        const trace = await page.evaluate(() => window.tolvane.trace);
        const shots = await page.evaluate(() => window.tolvane.snapshots);

        const dir = web.freshDataFolder();
        const out = fs.mkdtempSync(path.join(dir, "..", "tolvane-out-"));
        const snapArgs = steps.flatMap((s) => ["--snap", `${s}:${out}/${s}.png`]);
        web.runNative("tolvane", dir, ["--fast", "--keys", `0:${adapter}`, "--steps", "2000", "--date", date,
            "--trace", `${out}/trace.txt`, ...snapArgs]);
        const native = fs.readFileSync(`${out}/trace.txt`, "latin1").split("\n").slice(0, -1);
        assert.ok(native.length > 1000, "the native tour wrote its trace");
        assert.deepEqual(trace, native);
        for (const s of steps) {
            assert.ok(shots[s], `snapshot at step ${s}`);
            assert.equal(await web.pictureDifference(page, shots[s], web.dataUrlOf(`${out}/${s}.png`)), null, `step ${s}`);
        }
        await page.browserContext().close();
    });
}
