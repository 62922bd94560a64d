// The browser edition's figures (benchmarks, not tests):
//   the size of everything a first visit loads, gzipped;
//   load to ready in headless Chromium, against an empty page that compiles
//   a wasm module of the same size (the edition's own) and one that also
//   instantiates it, and from the service worker on a second visit;
//   a press to the answer painted, in Chromium and Firefox.
//   node web/bench/bench.mjs SITE_DIR
import { mkdtempSync, readFileSync, rmSync, writeFileSync, copyFileSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { finish, launch, serveSite } from "../tests/harness.mjs";

const site = process.argv[2];
const kLoads = 15;
const kPresses = 300;

const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
const quantile = (v, q) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(q * v.length))];

function sizes() {
  const worker = readFileSync(join(site, "sw.js"), "utf8");
  const files = JSON.parse(worker.match(/const kFiles = (\[.*\]);/)[1]).filter((f) => f !== "./").concat(["sw.js"]);
  let raw = 0, packed = 0;
  const big = [];
  for (const file of files) {
    const bytes = readFileSync(join(site, file));
    const z = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    packed += z;
    if (z > 10000) big.push(`${file} ${(z / 1024).toFixed(1)} KiB`);
  }
  console.log(`== size: ${files.length} files, ${(raw / 1024).toFixed(0)} KiB, gzipped ${packed} bytes = ${(packed / 1024).toFixed(1)} KiB (${big.join(", ")})`);
}

// The baselines: an empty page that only compiles the edition's wasm
// module, and one that also instantiates it (every import a function that
// does nothing; the module's own code is not run).
const kBaselines = {
  compiles: `await WebAssembly.compileStreaming(fetch("module.wasm"));`,
  instantiates: `const module = await WebAssembly.compileStreaming(fetch("module.wasm"));
const imports = {};
for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
  if (kind !== "function") throw new Error(\`an import of a \${kind}\`);
  (imports[from] ??= {})[name] = () => {};
}
await WebAssembly.instantiate(module, imports);`,
};

function baselineSite(script) {
  const dir = mkdtempSync(join(tmpdir(), "formulas-web-baseline-"));
  copyFileSync(join(site, "formulas_web.wasm"), join(dir, "module.wasm"));
  writeFileSync(join(dir, "index.html"), `<!DOCTYPE html><html><head><meta charset="utf-8"><title>empty</title>
<script type="module">${script}
document.documentElement.dataset.ready = "true"; performance.mark("formulas-ready");</script></head><body></body></html>`);
  return dir;
}

async function readyTime(page, url) {
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  return page.evaluate(() => performance.getEntriesByName("formulas-ready")[0].startTime);
}

async function loads() {
  const session = await launch("chromium");
  const sites = { ours: await serveSite(site) };
  const dirs = [];
  for (const [name, script] of Object.entries(kBaselines)) {
    dirs.push(baselineSite(script));
    sites[name] = await serveSite(dirs.at(-1));
  }
  const names = Object.keys(sites);
  const times = Object.fromEntries(names.map((name) => [name, []]));
  times.worker = [];
  try {
    for (let i = 0; i < kLoads; i += 1) {
      // Each round in another order, so that every page shares the load.
      const order = names.map((_, k) => names[(k + i) % names.length]);
      for (const name of order) {
        const context = await session.browser.createBrowserContext();
        const page = await context.newPage();
        times[name].push(await readyTime(page, sites[name].url));
        await context.close();
      }
    }
    const context = await session.browser.createBrowserContext();
    const page = await context.newPage();
    await readyTime(page, sites.ours.url);
    await page.waitForFunction(() => document.documentElement.dataset.offline === "ready");
    for (let i = 0; i < kLoads; i += 1) {
      times.worker.push(await readyTime(page, sites.ours.url));
      if (!(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)))) throw new Error("not from the worker");
    }
    await context.close();
  } finally {
    for (const s of Object.values(sites)) { s.server.closeAllConnections?.(); s.server.close(); }
    for (const dir of dirs) rmSync(dir, { recursive: true, force: true });
    await finish(session);
  }
  const [o, c, n, w] = ["ours", "compiles", "instantiates", "worker"].map((name) => median(times[name]));
  console.log(`== load to ready, headless Chromium, medians of ${kLoads} fresh visits, the pages in turn`);
  console.log(`  edition ${o.toFixed(1)} ms, empty page compiling the same wasm ${c.toFixed(1)} ms = ${(o / c).toFixed(2)}x`);
  console.log(`  empty page compiling and instantiating it ${n.toFixed(1)} ms = ${(o / n).toFixed(2)}x`);
  console.log(`  from the service worker (second visit): ${w.toFixed(1)} ms`);
}

async function presses(browserName) {
  const session = await launch(browserName);
  const ours = await serveSite(site);
  try {
    const page = await session.browser.newPage();
    await readyTime(page, ours.url);
    // Each press starts just after a frame: the press's handler with the
    // style and layout it causes, timed; and whether the next frame, whose
    // callbacks run before it is painted, already holds the answer.
    const result = await page.evaluate(async (count) => {
      document.getElementById("Edit1").value = "1.5";
      document.getElementById("Edit2").value = "2";
      const frame = () => new Promise((done) => requestAnimationFrame(done));
      const work = [], nextFrame = [];
      for (let i = 0; i < count; i += 1) {
        await frame();
        const answer = document.getElementById("Edit3");
        answer.value = "";
        const start = performance.now();
        document.getElementById(`Button${1 + (i % 7)}`).click();
        void document.getElementById("sentence").getBoundingClientRect();
        work.push(performance.now() - start);
        const shown = await frame().then(() => answer.value !== "");
        nextFrame.push(shown);
      }
      return { work, inNextFrame: nextFrame.filter(Boolean).length };
    }, kPresses);
    console.log(`== press to painted answer, ${browserName}: handler, style and layout median ` +
      `${median(result.work).toFixed(2)} ms, 95th percentile ${quantile(result.work, 0.95).toFixed(2)} ms; ` +
      `the answer in the next frame after ${result.inNextFrame} of ${kPresses} presses (a frame is 16.7 ms)`);
  } finally {
    ours.server.closeAllConnections?.();
    ours.server.close();
    await finish(session);
  }
}

// The machine's load average, printed with each figure: others may be
// using the machine.
const load = () => loadavg().map((v) => v.toFixed(1)).join(" ");

sizes();
console.log(`== load average before: ${load()}`);
await loads();
console.log(`== load average after the loads: ${load()}`);
await presses("chromium");
await presses("firefox");
