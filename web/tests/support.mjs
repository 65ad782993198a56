// What the browser tests share: build-web/ served on 127.0.0.1, Debian's
// chromium driven headless, the native programs run on the same data set,
// and pictures compared pixel for pixel after the browser decoded them.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before } from "node:test";
import puppeteer from "puppeteer-core";

const here = path.dirname(new URL(import.meta.url).pathname);
export const source = path.resolve(here, "../..");
export const site = process.env.TOLVANE_WEB_SITE || path.join(source, "build-web");
// The native programs to compare with (the build that made the data set).
export const nativeBin = process.env.TOLVANE_NATIVE_BIN || path.join(source, "build/bin");
// The data set as the page packs it.
export const dataSet = process.env.TOLVANE_WEB_DATA || path.join(source, "build-emscripten/web/demo");

// The picture of the page that the README shows (docs/web-page.png is a copy).
export const screenshotFile = process.env.TOLVANE_WEB_SCREENSHOT || path.join(source, "build-emscripten/web-page.png");

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css" };

// build-web/ on 127.0.0.1 at a free port; resolves to its address.
export function serveSite() {
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
        const file = path.join(site, name.endsWith("/") ? name + "index.html" : name);
        if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
        fs.createReadStream(file).pipe(response);
    });
    return new Promise((resolve) =>
        server.listen(0, "127.0.0.1", () => resolve({ url: `http://127.0.0.1:${server.address().port}/`, server })),
    );
}

export async function launchBrowser() {
    const profile = temporaryFolder("tolvane-chromium-");
    const args = [
        "--headless",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        `--user-data-dir=${profile}`,
        "--window-size=1400,1100",
    ];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        headless: true,
        args,
        defaultViewport: { width: 1400, height: 1000 },
    });
    return browser;
}

export async function closeBrowser(browser) {
    await browser.close();
}

// A page in a browser context of its own: a fresh, empty storage.
export async function freshPage(browser) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.on("pageerror", (error) => console.error("page error:", error.message));
    return page;
}

export async function waitForState(page, state, timeout = 120000) {
    await page.waitForFunction((s) => window.tolvane && window.tolvane.state === s, { timeout, polling: 100 }, state);
}

// The temporary folders of a test file go when it ends.
const temporary = [];
process.on("exit", () => temporary.forEach((dir) => fs.rmSync(dir, { recursive: true, force: true })));
export function temporaryFolder(prefix) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
    temporary.push(dir);
    return dir;
}

// A fresh folder holding the data set, as the page's folder starts.
export function freshDataFolder() {
    const dir = temporaryFolder("tolvane-native-");
    for (const name of fs.readdirSync(dataSet)) fs.copyFileSync(path.join(dataSet, name), path.join(dir, name));
    return dir;
}

// Runs a native program headless in `dir` with `args`; its exit status.
export function runNative(program, dir, args) {
    const run = spawnSync(path.join(nativeBin, program), ["--headless", ...args], { cwd: dir, encoding: "latin1" });
    if (run.error) throw run.error;
    return run.status;
}

export const dataUrlOf = (file) => `data:image/png;base64,${fs.readFileSync(file).toString("base64")}`;

// Both pictures decoded by the browser: null when they are equal in size and
// in every pixel, else what differs.
export async function pictureDifference(page, first, second) {
    return page.evaluate(
        async (a, b) => {
            const decode = async (url) => {
                const image = new Image();
                image.src = url;
                await image.decode();
                const canvas = document.createElement("canvas");
                canvas.width = image.width;
                canvas.height = image.height;
                const context = canvas.getContext("2d");
                context.drawImage(image, 0, 0);
                return context.getImageData(0, 0, image.width, image.height);
            };
            const [x, y] = [await decode(a), await decode(b)];
            if (x.width !== y.width || x.height !== y.height) return `size ${x.width}x${x.height} != ${y.width}x${y.height}`;
            let differing = 0;
            for (let i = 0; i < x.data.length; ++i) if (x.data[i] !== y.data[i]) ++differing;
            return differing ? `${differing} bytes differ` : null;
        },
        first,
        second,
    );
}

// Waits until the trace holds `count` lines with `text`.
export async function waitForTrace(page, text, count = 1, timeout = 30000) {
    await page.waitForFunction(
        (t, n) => window.tolvane.trace.filter((line) => line.includes(t)).length >= n,
        { timeout, polling: 50 },
        text,
        count,
    );
}

// Types keys into the page's canvas: characters, or names in braces
// ("{Enter}", "{Escape}").
export async function typeKeys(page, keys) {
    await page.focus("#screen");
    for (const part of keys.match(/\{[^}]+\}|./g)) {
        await page.keyboard.press(part.startsWith("{") ? part.slice(1, -1) : part);
        await new Promise((resolve) => setTimeout(resolve, 40));
    }
}

// The --keys list typing `names` one every 2000 ticks after the first,
// so that every wait of the program is over before the next key.
export const nativeKeys = (names) => names.map((name, i) => `${i * 2000}:${name}`).join(",");

// For a test file: the site served and a browser open from its first test
// to its last (`session.url`, `session.browser`).
export function siteAndBrowser() {
    const session = {};
    before(async () => {
        const served = await serveSite();
        Object.assign(session, { url: served.url, server: served.server, browser: await launchBrowser() });
    });
    after(async () => {
        await closeBrowser(session.browser);
        session.server.close();
    });
    return session;
}
