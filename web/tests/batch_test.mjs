// Generated lines computed by the page's module give output byte-identical
// to the native formulas-cli --batch: under node (the module built for it)
// or inside a browser (the page's own module file).
//   node web/tests/batch_test.mjs node|chromium|firefox SITE_OR_MODULE FORMULAS_CLI LINES
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { createRequire } from "node:module";
import test from "node:test";
import { finish, launch, openPage, serveSite } from "./harness.mjs";
import { makeLines } from "./lines.mjs";

const [where, target, cli, count] = process.argv.slice(2);

function native(text) {
  const run = spawnSync(cli, ["--separator", ".", "--batch"], { input: text, maxBuffer: 1 << 30, env: { PATH: "/usr/bin:/bin" } });
  assert.equal(run.status, 0, String(run.stderr));
  return run.stdout.toString("utf8");
}

// The first line where the two differ, for the failure's message.
function firstDifference(text, ours, theirs) {
  const a = ours.split("\n"), b = theirs.split("\n"), input = text.split("\n");
  const at = a.findIndex((line, i) => line !== b[i]);
  return at < 0 ? `lengths ${a.length} and ${b.length}` : `line ${at + 1} ${JSON.stringify(input[at])}: module ` +
    `${JSON.stringify(a[at])}, formulas-cli ${JSON.stringify(b[at])}`;
}

async function inBrowser(text) {
  const session = await launch(where);
  const { server, url } = await serveSite(target);
  try {
    const page = await openPage(session.browser, url);
    return await page.evaluate(async (lines) => {
      const create = (await import("./main.js")).createFormulas;
      const core = await create();
      return core.batch(lines, ".");
    }, text);
  } finally {
    server.closeAllConnections?.();
    server.close();
    await finish(session);
  }
}

async function inNode(text) {
  const create = createRequire(import.meta.url)(target);
  const core = await create();
  return core.batch(text, ".");
}

test(`${where}: ${count} generated lines, byte for byte as formulas-cli --batch`, async () => {
  const text = makeLines(Number(count), 20261225);
  const expected = native(text);
  const ours = where === "node" ? await inNode(text) : await inBrowser(text);
  assert.ok(ours === expected, firstDifference(text, ours, expected));
  assert.equal(expected.split("\n").length, Number(count) + 1);
});
