// Your own map: a small street file and its place file chosen in the file
// picker are read by the interactive edition and drawn as natively (before
// step 7: the Read files menu, the four letters of the name and Enter come
// first).
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import * as web from "./support.mjs";

// A small map of the street map importer (its expected result).
const fixtures = path.join(web.source, "tests/osm/expected");
const session = web.siteAndBrowser();

test("a map opened through the file picker is drawn as natively", async () => {
    const page = await web.freshPage(session.browser);
    await page.goto(`${session.url}?snap=7&fast`);
    await web.waitForState(page, "running");
    const picker = await page.$("#open-map");
    await Promise.all([
        page.waitForNavigation(),
        picker.uploadFile(path.join(fixtures, "town.ST"), path.join(fixtures, "town.PL")),
    ]);
    assert.match(page.url(), /interactive=town/);
    await web.waitForState(page, "running");
    await web.typeKeys(page, "2");
    await page.waitForFunction(() => window.tolvane.snapshots[7], { timeout: 30000 });
    const shot = await page.evaluate(() => window.tolvane.snapshots[7]);

    const dir = web.freshDataFolder();
    for (const name of ["town.ST", "town.PL"]) fs.copyFileSync(path.join(fixtures, name), path.join(dir, name));
    web.runNative("tolvane", dir, ["--fast", "--interactive", "town", "--keys", "0:2", "--snap", `7:${dir}/drawn.png`]);
    assert.equal(await web.pictureDifference(page, shot, web.dataUrlOf(`${dir}/drawn.png`)), null);
    await page.browserContext().close();
});
