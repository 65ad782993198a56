"use strict";
// The page of the web edition around one of the two programs (the map
// program on index.html, the slide show on slides.html): it starts the
// program with the host options of the page's address, shows its frames on
// the canvas, hands it the keys, keeps the user's folder in the browser's
// storage, and offers what the program wrote there for download.
//
// For tests and links the page exposes `tolvane`: state ("loading",
// "running", "ended"), trace (the lines of --trace), snapshots (each PNG of
// --snap or --snap-dir as a data URL, by step or by file number), files()
// (what "your files" lists) and save() (the folder into the storage now).
(() => {
    const program = document.body.dataset.program;
    const params = new URLSearchParams(location.search);
    const FOLDER = "/folder"; // the user's folder, kept in IndexedDB
    const DEMO = "/tolvane/demo"; // the demonstration data set, as packaged
    const SNAPS = "/snaps";
    const TRACE = "/trace.txt";
    const PAGES = FOLDER + "/printout";

    const canvas = document.getElementById("screen");
    const context = canvas.getContext("2d");
    const page = { state: "loading" };
    window.tolvane = page;

    // The command line of the address: ?fast&keys=0:2&steps=2000&date=...
    function commandLine() {
        const args = ["--dir", FOLDER];
        if (params.has("fast")) args.push("--fast");
        for (const keys of params.getAll("keys")) args.push("--keys", keys);
        if (params.has("date")) args.push("--date", params.get("date"));
        if (params.has("trace")) args.push("--trace", TRACE);
        if (params.has("printer-pages")) args.push("--printer-pages", PAGES);
        if (program === "slides") {
            if (params.has("snap-dir")) args.push("--snap-dir", SNAPS);
            if (params.has("loop")) args.push("loop");
            return args;
        }
        if (params.has("steps")) args.push("--steps", params.get("steps"));
        for (const step of params.getAll("snap")) args.push("--snap", `${step}:${SNAPS}/${step}.png`);
        if (params.has("interactive")) {
            const map = params.get("interactive");
            args.push(map ? `--interactive=${map}` : "--interactive");
        }
        return args;
    }

    // --- The picture ----------------------------------------------------------
    // At 4:3 whatever the frame's height, by the largest whole step that fits
    // the window, or smaller than 640 x 480 filling the width; pixels stay
    // sharp either way.
    function fitCanvas() {
        const room = canvas.parentElement.clientWidth;
        const height = window.innerHeight - canvas.getBoundingClientRect().top - 8;
        const step = Math.floor(Math.min(room / 640, height / 480));
        const width = step >= 1 ? 640 * step : Math.min(room, 640);
        canvas.style.width = `${width}px`;
        canvas.style.height = `${(width * 3) / 4}px`;
    }
    window.addEventListener("resize", fitCanvas);

    // The page's measures: when the first frame came, and how long the
    // frames took to reach the canvas (the last 1000, in milliseconds).
    page.frameMs = [];
    function showFrame(rgba, width, height) {
        const start = performance.now();
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
        }
        context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
        const end = performance.now();
        page.firstFrameAt ??= end;
        page.frameMs.push(end - start);
        if (page.frameMs.length > 1000) page.frameMs.shift();
    }

    // --- Keys -----------------------------------------------------------------
    // The browser keeps its own keys (Ctrl or Alt with a letter, F5, F11,
    // F12); every other key goes to the program and nowhere else.
    canvas.addEventListener("keydown", (event) => {
        const letter = event.key.length === 1 && /[a-z]/i.test(event.key);
        if (event.altKey || event.metaKey || (event.ctrlKey && letter)) return;
        if (["F5", "F11", "F12"].includes(event.key)) return;
        event.preventDefault();
        if (page.state === "running") Module.ccall("webPageKey", null, ["string", "number"], [event.key, event.ctrlKey ? 1 : 0]);
    });
    canvas.addEventListener("click", () => canvas.focus());

    // --- The user's folder ----------------------------------------------------
    const readFile = (path) => FS.readFile(path);
    const isFolder = (path) => FS.isDir(FS.stat(path).mode);
    const namesIn = (path) => FS.readdir(path).filter((name) => name !== "." && name !== "..");

    function sameBytes(a, b) {
        return a.length === b.length && a.every((byte, i) => byte === b[i]);
    }

    // The demonstration files the folder lacks are put there, so that the
    // tour and the slide show play from the user's copy of them.
    function seedFolder() {
        for (const name of namesIn(DEMO)) {
            const path = `${FOLDER}/${name}`;
            if (!FS.analyzePath(path).exists) FS.writeFile(path, readFile(`${DEMO}/${name}`));
        }
    }

    // Every file of the folder (its subfolders too) that the data set does
    // not hold as it is: what the program wrote.
    function writtenFiles(folder = FOLDER, prefix = "") {
        const files = [];
        for (const name of namesIn(folder).sort()) {
            const path = `${folder}/${name}`;
            if (isFolder(path)) {
                files.push(...writtenFiles(path, `${prefix}${name}/`));
                continue;
            }
            const bytes = readFile(path);
            const demo = `${DEMO}/${name}`;
            if (!prefix && FS.analyzePath(demo).exists && sameBytes(bytes, readFile(demo))) continue;
            files.push({ name: prefix + name, bytes });
        }
        return files;
    }

    function emptyFolder(folder = FOLDER) {
        for (const name of namesIn(folder)) {
            const path = `${folder}/${name}`;
            if (isFolder(path)) {
                emptyFolder(path);
                FS.rmdir(path);
            } else {
                FS.unlink(path);
            }
        }
    }

    let saving = null;
    function save() {
        if (!saving) {
            saving = new Promise((resolve) => FS.syncfs(false, () => resolve())).finally(() => (saving = null));
        }
        return saving;
    }

    const filesPanel = document.getElementById("files");
    const fileList = document.getElementById("file-list");
    function showFiles() {
        fileList.replaceChildren();
        const files = writtenFiles();
        if (files.length === 0) fileList.append(Object.assign(document.createElement("li"), { textContent: "(none yet)" }));
        for (const file of files) {
            const link = document.createElement("a");
            link.href = URL.createObjectURL(new Blob([file.bytes]));
            link.download = file.name.replaceAll("/", "-");
            link.textContent = `${file.name} (${file.bytes.length} bytes)`;
            const item = document.createElement("li");
            item.append(link);
            fileList.append(item);
        }
    }
    document.getElementById("your-files").addEventListener("click", () => {
        filesPanel.hidden = !filesPanel.hidden;
        if (!filesPanel.hidden && page.state !== "loading") showFiles();
    });
    document.getElementById("empty-folder").addEventListener("click", async () => {
        if (!confirm("Remove every file of your folder from this browser?")) return;
        emptyFolder();
        await save();
        location.reload();
    });

    // Your own map: a street file and, if given, its place file, put into the
    // folder under the street file's name; the interactive edition opens it
    // with the other host options of the address.
    const picker = document.getElementById("open-map");
    if (picker) {
        picker.addEventListener("change", async () => {
            const files = [...picker.files];
            const street = files.find((f) => /\.st$/i.test(f.name));
            const place = files.find((f) => /\.pl$/i.test(f.name));
            if (!street) {
                alert("Choose a street file (.ST), and its place file (.PL) with it if it has one.");
                return;
            }
            const base = street.name.replace(/\.st$/i, "");
            FS.writeFile(`${FOLDER}/${street.name}`, new Uint8Array(await street.arrayBuffer()));
            if (place) FS.writeFile(`${FOLDER}/${base}.pl`, new Uint8Array(await place.arrayBuffer()));
            await save();
            const next = new URLSearchParams(location.search); // the other host options stay
            next.set("interactive", base);
            location.search = `?${next}`;
        });
    }

    // --- What tests and links read ----------------------------------------------
    Object.defineProperties(page, {
        trace: {
            get: () => {
                if (!FS.analyzePath(TRACE).exists) return [];
                const text = new TextDecoder("latin1").decode(readFile(TRACE));
                return text.split("\n").slice(0, -1);
            },
        },
        snapshots: {
            get: () => {
                const shots = {};
                for (const name of namesIn(SNAPS).filter((n) => n.endsWith(".png")).sort()) {
                    let text = "";
                    for (const byte of readFile(`${SNAPS}/${name}`)) text += String.fromCharCode(byte);
                    shots[name.slice(0, -4)] = `data:image/png;base64,${btoa(text)}`;
                }
                return shots;
            },
        },
    });
    page.files = () => writtenFiles().map((f) => ({ name: f.name, bytes: Array.from(f.bytes) }));
    page.save = save;

    // --- The program --------------------------------------------------------------
    window.Module = {
        showFrame,
        preRun: [
            () => {
                // Where the programs look for the files that come with them
                // (the interactive edition's help): $XDG_DATA_HOME/tolvane/demo.
                ENV.XDG_DATA_HOME = "/";
                FS.mkdir(FOLDER);
                FS.mount(IDBFS, {}, FOLDER);
                FS.mkdir(SNAPS);
                Module.addRunDependency("folder");
                FS.syncfs(true, () => Module.removeRunDependency("folder"));
            },
        ],
        onRuntimeInitialized: () => {
            seedFolder();
            if (params.has("printer-pages")) FS.mkdirTree(PAGES);
            page.state = "running";
            page.startedAt = performance.now();
            setInterval(() => page.state === "running" && save(), 1000);
            startMain(commandLine()).then(ended, (error) => {
                console.error(error);
                ended();
            });
        },
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
    };
    // main(argc, argv), coming back when the program has ended (its waits
    // give the page its turn in between).
    function startMain(args) {
        const words = [program, ...args];
        const argv = Module._malloc(4 * (words.length + 1));
        words.forEach((word, i) => Module.HEAPU32.set([Module.allocateUTF8(word)], argv / 4 + i));
        Module.HEAPU32[argv / 4 + words.length] = 0;
        return Module.ccall("main", "number", ["number", "number"], [words.length, argv], { async: true });
    }

    function ended() {
        page.state = "ended";
        page.endedAt = performance.now();
        save();
        if (!filesPanel.hidden) showFiles();
    }

    window.addEventListener("pagehide", () => page.state !== "loading" && save());
    // Leaving the interactive edition while it runs would lose what was not
    // written yet (Quit asks about it in the program): the browser asks first.
    window.addEventListener("beforeunload", (event) => {
        if (program === "tolvane" && params.has("interactive") && page.state === "running") event.preventDefault();
    });

    fitCanvas();
    canvas.focus();
    for (const script of ["tv-demo-data.js", `${program}.js`]) {
        const tag = document.createElement("script");
        tag.src = script;
        tag.async = false;
        document.body.append(tag);
    }
})();
