// The edition's folder: the service worker precaches every file in it and
// names none that is missing, the manifest names the program and its icons
// at their sizes, each picture has its source's pixels and colour chunks,
// and the server serves the folder's files only, each with
// its type.
//   node web/tests/site_test.mjs SITE_DIR UI_FILE
import assert from "node:assert/strict";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { request } from "node:http";
import { dirname, join, relative } from "node:path";
import test from "node:test";
import { serveSite } from "./harness.mjs";
import { readForm } from "./form.mjs";
import { decodePng } from "./png.mjs";

const [site, uiFile] = process.argv.slice(2);

function filesBelow(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? filesBelow(path) : [relative(site, path).split("\\").join("/")];
  });
}

test("the service worker precaches every file of the folder, and only those", () => {
  const worker = readFileSync(join(site, "sw.js"), "utf8");
  const listed = JSON.parse(worker.match(/const kFiles = (\[.*\]);/)[1]);
  const present = filesBelow(site).filter((f) => f !== "sw.js").sort();
  assert.deepEqual(listed.filter((f) => f !== "./").sort(), present);
  assert.ok(listed.includes("./"), "the folder's own address, as a visit asks for it");
});

test("the manifest names the program, and each icon is there at its size", () => {
  const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.name, readForm(uiFile).title);
  assert.equal(manifest.start_url, "./");
  for (const icon of manifest.icons) {
    const bytes = readFileSync(join(site, icon.src));
    if (icon.type === "image/png") {
      const size = `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
      assert.equal(size, icon.sizes, icon.src);
    } else {
      assert.match(bytes.toString("utf8"), /<svg/);
    }
  }
});

// A PNG file's chunks other than its image data and its notes, each as
// "type:hex of its body".
function colourChunks(bytes) {
  const kept = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    if (!["IDAT", "tIME", "tEXt", "zTXt", "iTXt", "bKGD", "pHYs"].includes(type)) {
      kept.push(`${type}:${bytes.subarray(at + 8, at + 8 + length).toString("hex")}`);
    }
    at += 12 + length;
  }
  return kept;
}

test("each picture has its source's pixels and the chunks that bear on its colours", () => {
  const root = dirname(dirname(uiFile));
  const sources = ["app/icons", "ui/icons"].flatMap((dir) => readdirSync(join(root, dir)).map((name) => join(root, dir, name)));
  const pictures = filesBelow(site).filter((f) => f.endsWith(".png"));
  assert.ok(pictures.length >= 2, "the window's pictures");
  for (const picture of pictures) {
    const source = sources.find((path) => path.endsWith(`/${picture.split("/").pop()}`));
    assert.ok(source, `${picture}: its source`);
    const [ours, theirs] = [readFileSync(join(site, picture)), readFileSync(source)];
    assert.deepEqual(colourChunks(ours), colourChunks(theirs), picture);
    const [a, b] = [decodePng(ours), decodePng(theirs)];
    assert.deepEqual([a.width, a.height], [b.width, b.height], picture);
    assert.ok(a.samples.equals(b.samples), `${picture}: the same pixels`);
  }
});

function get(url, path) {
  const { hostname, port } = new URL(url);
  return new Promise((done, failed) => {
    request({ hostname, port, path, method: "GET" }, (response) => {
      response.resume();
      response.on("end", () => done({ status: response.statusCode, type: response.headers["content-type"] }));
    }).on("error", failed).end();
  });
}

test("the server gives each file its type and nothing outside the folder", async () => {
  const { server, url } = await serveSite(site);
  try {
    assert.deepEqual(await get(url, "/"), { status: 200, type: "text/html; charset=utf-8" });
    assert.equal((await get(url, "/formulas_web.wasm")).type, "application/wasm");
    assert.equal((await get(url, "/main.js")).type, "text/javascript; charset=utf-8");
    assert.equal((await get(url, "/manifest.webmanifest")).type, "application/manifest+json");
    for (const path of ["/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/..%2f..%2fetc%2fpasswd", "/%00", "/nothing"]) {
      assert.equal((await get(url, path)).status, 404, path);
    }
  } finally {
    server.close();
  }
});
