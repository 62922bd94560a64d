// The page's steps dialog (F1), in one browser (argument: chromium or
// firefox): every calculation since the page loaded, newest first, failures
// too; each one's learner's view and, with «Подробно», its steps, byte for
// byte as the native formulas-cli (another build of the core) writes them;
// the dialog follows presses while open without taking the focus; its keys,
// names and roles; axe-core with it open in the light and the dark scheme.
//   node web/tests/steps_dialog_test.mjs BROWSER SITE_DIR FORMULAS_CLI
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import test from "node:test";
import { finish, launch, openPage, serveSite } from "./harness.mjs";

const [browserName, site, cli] = process.argv.slice(2);
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

// formulas-cli's output for one calculation under the page's en-US
// separator: the plain answer, --solution or --steps, whatever its status.
function native(mode, formula, a, b) {
  const args = ["--separator", ".", ...(mode ? [mode] : []), String(formula), a, b];
  const done = spawnSync(cli, args, { encoding: "utf8", timeout: 60000, env: { PATH: process.env.PATH, LC_ALL: "C.UTF-8" } });
  assert.equal(done.error, undefined, `${cli} ${args.join(" ")}`);
  return done.stdout;
}

// The design's text for a dialog with nothing to show yet.
const kNothingYet = "Ещё ничего не вычислено: нажмите кнопку формулы.";

async function withPage(options, body) {
  const session = await launch(browserName, options);
  const { server, url } = await serveSite(site);
  try {
    await body(await openPage(session.browser, url, options));
  } finally {
    server.closeAllConnections?.();
    server.close();
    await finish(session);
  }
}

async function typeInto(page, id, text) {
  await page.evaluate((i) => { document.getElementById(i).value = ""; }, id);
  await page.focus(`#${id}`);
  if (text) await page.keyboard.type(text);
}

const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

// A press by the keyboard on button FORMULA; a failure's error box is
// closed with Enter, the focus coming back to the button.
async function press(page, formula, a, b) {
  await typeInto(page, "Edit1", a);
  await typeInto(page, "Edit2", b);
  await page.focus(`#Button${formula}`);
  await page.keyboard.press("Enter");
  if (await page.evaluate(() => document.getElementById("errorBox").open)) {
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.getElementById("errorBox").open);
  }
}

// What the dialog shows: whether it is open, modal or not, the list's
// lines and which is chosen, and the text in view as a reader copies it.
const dialog = (page) => page.evaluate(() => {
  const box = document.getElementById("stepsBox");
  const list = document.getElementById("calculations");
  const options = [...list.querySelectorAll("[role=option]")];
  const steps = document.getElementById("stepsText");
  const solution = document.getElementById("solutionText");
  return {
    open: box.open,
    modal: box.matches(":modal"),
    items: options.map((o) => o.textContent),
    chosen: options.findIndex((o) => o.getAttribute("aria-selected") === "true"),
    active: list.getAttribute("aria-activedescendant"),
    activeIsChosen: options.some((o) => o.id === list.getAttribute("aria-activedescendant") &&
      o.getAttribute("aria-selected") === "true"),
    detailed: document.getElementById("detailsButton").getAttribute("aria-pressed") === "true",
    shown: steps.hidden ? `${solution.innerText.replace(/\n+$/, "")}\n` : steps.value,
    both: !steps.hidden && !solution.hidden,
  };
});

test(`${browserName}: F1 lists every calculation newest first, failures too, each with its view and its steps`,
  async () => {
  await withPage({}, async (page) => {
    await page.focus("#Button1");
    await page.keyboard.press("F1");
    let d = await dialog(page);
    assert.deepEqual([d.open, d.items, d.chosen, d.shown], [true, [], -1, `${kNothingYet}\n`]);
    await page.keyboard.press("Escape");

    const presses = [[7, "3", "2"], [1, "x", "2"], [4, "1.3", "1.3"], [3, "1e200", "1e200"], [5, "0.1", "0.2"]];
    for (const [formula, a, b] of presses) await press(page, formula, a, b);
    await page.keyboard.press("F1");
    d = await dialog(page);
    assert.equal(d.open, true);
    assert.equal(d.modal, false, "the dialog is a window beside the main one, not modal");
    assert.equal(await focused(page), "solutionText");
    const answer = (formula, a, b) => native(null, formula, a, b).trim() || "ошибка";
    const caption = { 1: "Квадрат суммы", 3: "Куб суммы", 4: "Куб разности", 5: "Разность квадратов", 7: "Разность кубов" };
    const newestFirst = [...presses].reverse();
    assert.deepEqual(d.items, newestFirst.map(([f, a, b]) => `${caption[f]}: A = ${a}, B = ${b} → ${answer(f, a, b)}`));
    assert.equal(d.items[2], "Куб разности: A = 1.3, B = 1.3 → -2.16840434497101E-19");
    assert.equal(d.items[3], "Квадрат суммы: A = x, B = 2 → ошибка");
    assert.deepEqual([d.chosen, d.activeIsChosen, d.detailed, d.both], [0, true, false, false]);

    // Each calculation's learner's view, then its steps, as formulas-cli gives them.
    await page.focus("#calculations");
    for (const [at, [formula, a, b]] of newestFirst.entries()) {
      d = await dialog(page);
      assert.equal(d.chosen, at);
      assert.equal(d.shown, native("--solution", formula, a, b), `the view of ${formula} ${a} ${b}`);
      await page.keyboard.press("ArrowDown");
    }
    assert.equal((await dialog(page)).chosen, presses.length - 1, "ArrowDown stops at the oldest");
    await page.click("#detailsButton");
    for (const [at, [formula, a, b]] of [...newestFirst.entries()].reverse()) {
      d = await dialog(page);
      assert.deepEqual([d.chosen, d.detailed], [at, true]);
      assert.equal(d.shown, native("--steps", formula, a, b), `the steps of ${formula} ${a} ${b}`);
      await page.focus("#calculations");
      await page.keyboard.press("ArrowUp");
    }
    await page.keyboard.press("End");
    assert.equal((await dialog(page)).chosen, presses.length - 1);
    await page.keyboard.press("Home");
    assert.equal((await dialog(page)).chosen, 0);
    // A mouse click chooses too.
    await page.click("#calculation-0");
    d = await dialog(page);
    assert.equal(d.chosen, presses.length - 1);
    assert.equal(d.shown, native("--steps", 7, "3", "2"));

    // Its own Tab order wraps round; Escape closes it and the focus goes
    // back to the button F1 was pressed on.
    await page.focus("#calculations");
    const order = [await focused(page)];
    for (let i = 0; i < 4; i += 1) {
      await page.keyboard.press("Tab");
      order.push(await focused(page));
    }
    assert.deepEqual(order, ["calculations", "stepsText", "detailsButton", "stepsClose", "calculations"]);
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    assert.equal(await focused(page), "stepsClose");
    await page.keyboard.press("Escape");
    assert.equal((await dialog(page)).open, false);
    assert.equal(await focused(page), "Button5");

    // F1 again opens on the learner's view of the newest.
    await page.focus("#Edit3");
    await page.keyboard.press("F1");
    d = await dialog(page);
    assert.deepEqual([d.open, d.chosen, d.detailed], [true, 0, false]);
    assert.equal(d.shown, native("--solution", 5, "0.1", "0.2"));
  });
});

test(`${browserName}: while open the dialog follows each press in the way it shows, without taking the focus`,
  async () => {
  await withPage({}, async (page) => {
    await press(page, 7, "3", "2");
    await page.keyboard.press("F1");
    assert.equal(await focused(page), "solutionText");
    // The window still takes clicks and keys: the dialog stands beside it.
    const beside = await page.evaluate(() => {
      const box = document.getElementById("stepsBox").getBoundingClientRect();
      const window = document.getElementById("window").getBoundingClientRect();
      const button = document.getElementById("Button2").getBoundingClientRect();
      return { apart: box.left >= window.right || box.top >= window.bottom,
        hit: document.elementFromPoint(button.left + 5, button.top + 5).id };
    });
    assert.deepEqual(beside, { apart: true, hit: "Button2" });

    // The window's own keys still work: Tab on the calendar wraps to A.
    await page.focus("#Calendar1");
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), "Edit1");
    await press(page, 2, "3", "2");
    assert.equal(await focused(page), "Button2");
    let d = await dialog(page);
    assert.deepEqual([d.open, d.chosen, d.detailed, d.items.length], [true, 0, false, 2]);
    assert.equal(d.items[0], "Квадрат разности: A = 3, B = 2 → 1");
    assert.equal(d.shown, native("--solution", 2, "3", "2"));

    // With the steps shown, a press by a click, then a failing one.
    await page.click("#detailsButton");
    await typeInto(page, "Edit1", "1.5");
    await page.click("#Button6");
    assert.equal(await focused(page), "Button6");
    d = await dialog(page);
    assert.deepEqual([d.chosen, d.detailed, d.items[0]], [0, true, "Сумма кубов: A = 1.5, B = 2 → 11.375"]);
    assert.equal(d.shown, native("--steps", 6, "1.5", "2"));
    await typeInto(page, "Edit2", "1e4933");
    await page.focus("#Button3");
    await page.keyboard.press(" ");
    await page.waitForFunction(() => document.getElementById("errorBox").open);
    d = await dialog(page);
    assert.deepEqual([d.chosen, d.detailed, d.items[0]], [0, true, "Куб суммы: A = 1.5, B = 1e4933 → ошибка"]);
    assert.equal(d.shown, native("--steps", 3, "1.5", "1e4933"));
    assert.equal(await focused(page), "errorOk", "the error box is modal and takes the focus, as on the desktop");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.getElementById("errorBox").open);
    assert.equal(await focused(page), "Button3");
    assert.equal((await dialog(page)).open, true);

    // Closed from its own button, the focus back in the window where it was.
    await page.click("#stepsClose");
    assert.equal((await dialog(page)).open, false);
    assert.equal(await focused(page), "Button3");
    // A press while it is closed is listed when it opens again.
    await press(page, 1, "3", "2");
    await page.keyboard.press("F1");
    d = await dialog(page);
    assert.deepEqual([d.items.length, d.items[0], d.chosen], [5, "Квадрат суммы: A = 3, B = 2 → 25", 0]);
    // Closing the window closes the dialog with it.
    await page.focus("#Edit1");
    await page.keyboard.down("Alt");
    await page.keyboard.press("KeyC");
    await page.keyboard.up("Alt");
    assert.deepEqual([(await dialog(page)).open, await focused(page)], [false, "startAgain"]);
  });
});

test(`${browserName}: the dialog's roles and names; the view typeset, its identity larger, copied as plain UTF-8`,
  async () => {
  await withPage({}, async (page) => {
    await press(page, 3, "1.5", "2.5");
    await page.keyboard.press("F1");
    const roles = await page.evaluate(() => {
      const named = (id) => {
        const e = document.getElementById(id);
        return [e.getAttribute("role") || e.tagName.toLowerCase(), e.getAttribute("aria-label") ||
          document.getElementById(e.getAttribute("aria-labelledby")).textContent];
      };
      const details = document.getElementById("detailsButton");
      return {
        box: named("stepsBox"), list: named("calculations"), solution: named("solutionText"), steps: named("stepsText"),
        details: [details.textContent, details.getAttribute("aria-pressed"),
          document.getElementById(details.getAttribute("aria-describedby")).textContent],
        option: document.querySelector("#calculations [role=option]").getAttribute("aria-selected"),
        readonly: [document.getElementById("solutionText").getAttribute("aria-readonly"),
          document.getElementById("stepsText").readOnly],
      };
    });
    assert.deepEqual(roles, {
      box: ["dialog", "Ход вычисления"], list: ["listbox", "Вычисления"], solution: ["textbox", "Решение"],
      steps: ["textarea", "Ход вычисления"], details: ["Подробно", "false", "Каждое действие с его округлением"],
      option: "true", readonly: ["true", true],
    });
    const lines = await page.evaluate(() => [...document.getElementById("solutionText").children].map((line) =>
      [line.textContent, line.getBoundingClientRect().height, parseFloat(getComputedStyle(line).fontSize)]));
    const expected = native("--solution", 3, "1.5", "2.5").trimEnd().split("\n");
    assert.deepEqual(lines.map((l) => l[0]), expected, "one paragraph a line");
    for (const [text, , size] of lines.slice(1)) assert.ok(lines[0][2] > size, `the identity is larger than "${text}"`);
    assert.ok(lines[0][1] > Math.min(...lines.slice(1).map((l) => l[1])), "the identity's line is taller");
    // Selected whole, the view reads as the plain text formulas-cli prints.
    const selected = await page.evaluate(() => {
      const range = document.createRange();
      range.selectNodeContents(document.getElementById("solutionText"));
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      return getSelection().toString();
    });
    assert.equal(selected.trimEnd(), expected.join("\n"));
    assert.match(selected, /^3A²B = 3 · 1\.5² · 2\.5 = 16\.875$/m);
  });
});

test(`${browserName}: axe-core finds no violation with the dialog open, in the light and the dark scheme`, async () => {
  for (const colorScheme of ["light", "dark"]) {
    await withPage({ colorScheme }, async (page) => {
      await page.evaluate(axeSource);
      const check = async (when) => {
        const result = await page.evaluate(() => window.axe.run(document));
        assert.deepEqual(result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`), [],
          `${colorScheme}, ${when}`);
      };
      await page.focus("#Button1");
      await page.keyboard.press("F1");
      await check("with nothing computed");
      await press(page, 7, "3", "2");
      await press(page, 1, "x", "2");
      await check("after a failing press");
      await page.click("#detailsButton");
      await check("with the steps");
      await page.focus("#calculations");
      await page.keyboard.press("ArrowDown");
      await check("with an older calculation chosen");
    });
  }
});
