// The slide show page plays its first slides (pages of text and the
// pictures after them) as the native slide show does: the same screen at
// each wait.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import * as web from "./support.mjs";

const session = web.siteAndBrowser();

test("the first slides are the native slide show's", async () => {
    const keys = web.nativeKeys(["space", "space", "space", "space", "space", "esc"]);
    const page = await web.freshPage(session.browser);
    await page.goto(`${session.url}slides.html?fast&snap-dir&keys=${keys}`);
    await web.waitForState(page, "ended");
    const shots = await page.evaluate(() => window.tolvane.snapshots);

    const dir = web.freshDataFolder();
    const snaps = path.join(dir, "snaps");
    fs.mkdirSync(snaps);
    web.runNative("slides", dir, ["--fast", "--keys", keys, "--snap-dir", snaps]);
    const native = fs.readdirSync(snaps).sort();
    assert.ok(native.length >= 6, `native slides: ${native}`);
    assert.deepEqual(Object.keys(shots).sort(), native.map((name) => name.slice(0, -4)));
    for (const name of native)
        assert.equal(await web.pictureDifference(page, shots[name.slice(0, -4)], web.dataUrlOf(path.join(snaps, name))), null, name);
    await page.browserContext().close();
});
