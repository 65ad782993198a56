// The interactive edition on the demonstration town, typed into the page:
// a street found, the streets written as a new map. The file is under "your
// files", downloads with the bytes the native program writes for the same
// keys, and is still there after a reload.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import * as web from "./support.mjs";

const session = web.siteAndBrowser();

// What is typed, after which text of the screen.
const stages = [
    ["Choose One", "2"],
    ["Reading complete.", "s", 2],
    [" --- Street Search ---", "n"],
    ["Street Name Search - Enter search phrase:", "10th{Enter}"],
    ["10th Ave  <Continue> or <ESC to stop>", "{Escape}"],
    [" --- Street Search ---", "{Escape}", 2],
    ["...space (more)...", "{Escape}"],
    ["...space (more)...", "f"],
    ["File commands: ", "w"],
    ["Write files: ", "s"],
    ["Enter the name of the output street file:", "mytown{Enter}"],
];
const nativeNames = ["2", "s", "n", "1", "0", "t", "h", "enter", "esc", "esc", "esc", "f", "w", "s",
    "m", "y", "t", "o", "w", "n", "enter"];

test("keys typed into the page write a map that downloads as native and stays after a reload", async () => {
    const page = await web.freshPage(session.browser);
    await page.goto(`${session.url}?interactive=tv-demo&fast&trace`);
    await web.waitForState(page, "running");
    await page.setViewport({ width: 1320, height: 1090 });
    for (const [text, keys, count] of stages) {
        await web.waitForTrace(page, text, count);
        // The README's picture: the town drawn, the main menu under it.
        if (text === "Reading complete.") await page.screenshot({ path: web.screenshotFile });
        await web.typeKeys(page, keys);
    }
    await web.waitForTrace(page, "Writing complete.");

    const dir = web.freshDataFolder();
    web.runNative("tolvane", dir, ["--fast", "--interactive", "tv-demo", "--keys", web.nativeKeys(nativeNames)]);
    const native = fs.readFileSync(path.join(dir, "mytown.ST"));

    // Downloaded through the link of "your files".
    const downloads = web.temporaryFolder("tolvane-downloads-");
    const cdp = await session.browser.target().createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", {
        behavior: "allow",
        downloadPath: downloads,
        browserContextId: page.browserContext().id,
    });
    await page.click("#your-files");
    const link = await page.waitForSelector("#file-list a[download='mytown.ST']");
    await link.click();
    const file = path.join(downloads, "mytown.ST");
    for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((resolve) => setTimeout(resolve, 50));
    assert.ok(fs.existsSync(file), "the download arrived");
    assert.ok(fs.readFileSync(file).equals(native), "downloaded bytes as native");

    await page.evaluate(() => window.tolvane.save());
    // The page asks before leaving the running interactive edition.
    let asked = false;
    page.on("dialog", (dialog) => {
        asked = dialog.type() === "beforeunload";
        dialog.accept();
    });
    await page.reload();
    assert.ok(asked, "asked before leaving");
    await web.waitForState(page, "running");
    const files = await page.evaluate(() => window.tolvane.files());
    const kept = files.find((f) => f.name === "mytown.ST");
    assert.ok(kept, `kept after reload: ${files.map((f) => f.name)}`);
    assert.ok(Buffer.from(kept.bytes).equals(native));
    await page.browserContext().close();
});
