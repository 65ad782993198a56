// The page's mouse in the interactive edition on the demonstration town:
// the pointer over the canvas reaches the program as the pixel of the frame
// under it, whatever the canvas's scale. The pointer on a street, a click on
// "Identify" of the menu line, a right click (ESC), the pointer on another
// point and "+": what the program says equals the native program's for the
// same --mouse pixels.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import * as web from "./support.mjs";

const session = web.siteAndBrowser();

// Frame pixels (EGA, 640 x 350): a street, the word "Identify", the end of
// the menu line, another point of the map.
const street = [400, 200];
const identify = [244, 343];
const menuEnd = [600, 343];
const point = [250, 250];

// The text of the first trace line holding `text` (step and tick differ).
const said = (lines, text) => lines.find((line) => line.includes(text))?.split("\t")[4];

test("the pointer and the buttons over the canvas act as natively", async () => {
    const page = await web.freshPage(session.browser);
    // Each snapshot is written when the program waits for that input event:
    // the sign that it took the one before.
    await page.goto(`${session.url}?interactive=tv-demo&fast&trace&snap=10&snap=11&snap=13&snap=14`);
    await web.waitForState(page, "running");
    const untilStep = (step) => page.waitForFunction((s) => window.tolvane.snapshots[s], { timeout: 30000 }, step);
    // The middle of a frame pixel on the page; the canvas (640 x 480 in
    // this viewport) scales the frame's 350 rows unevenly.
    const at = async ([x, y]) =>
        page.evaluate(
            (fx, fy) => {
                const canvas = document.getElementById("screen");
                const box = canvas.getBoundingClientRect();
                return [box.left + ((fx + 0.5) * box.width) / canvas.width, box.top + ((fy + 0.5) * box.height) / canvas.height];
            },
            x,
            y,
        );

    await web.typeKeys(page, "2");
    await untilStep(10);
    await page.mouse.move(...(await at(street)));
    await untilStep(11);
    await page.mouse.click(...(await at(identify)));
    await web.waitForTrace(page, "Address: ");
    await page.mouse.click(...(await at(menuEnd)), { button: "right" });
    await untilStep(13);
    await page.mouse.move(...(await at(point)));
    await untilStep(14);
    await web.typeKeys(page, "+");
    await web.waitForTrace(page, "Cursor Coordinates: ");
    const lines = await page.evaluate(() => window.tolvane.trace);
    const contextMenuShown = await page.evaluate(() =>
        document.getElementById("screen").dispatchEvent(new MouseEvent("contextmenu", { cancelable: true })),
    );
    assert.equal(contextMenuShown, false, "the canvas keeps the browser's menu away");

    const dir = web.freshDataFolder();
    const click = ([x, y], buttons, tick) => `${tick}:${x}:${y}:${buttons},${tick + 1}:${x}:${y}:0`;
    const mouse = [`1000:${street.join(":")}:0`, click(identify, 1, 2000), click(menuEnd, 2, 4000), `6000:${point.join(":")}:0`];
    const trace = path.join(dir, "trace.txt");
    const args = ["--fast", "--interactive", "tv-demo", "--keys", "0:2,8000:+,10000:esc", "--mouse", mouse.join(","), "--trace", trace];
    web.runNative("tolvane", dir, args);
    const native = fs.readFileSync(trace, "latin1").split("\n");
    for (const text of ["Address: ", "Cursor Coordinates: "]) {
        assert.ok(said(native, text), `native says ${text}`);
        assert.equal(said(lines, text), said(native, text));
    }
    await page.browserContext().close();
});
