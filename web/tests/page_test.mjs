// The page as the window, in one browser (argument: chromium or firefox):
// layout against the Designer form, captions, every button's answer and
// sentence, the error box, the keys, the separator of the browser's locale,
// the calendar, the reload with the server stopped, and axe-core.
//   node web/tests/page_test.mjs BROWSER SITE_DIR UI_FILE
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import test from "node:test";
import { finish, launch, openPage, serveSite } from "./harness.mjs";
import { readForm } from "./form.mjs";
import { decodePng } from "./png.mjs";

const [browserName, site, uiFile] = process.argv.slice(2);
const form = readForm(uiFile);
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

// Answers for A = 3, B = 2, worked by hand, and the sentences as the window
// paints them.
const kPresses = [
  [1, "25", "Квадрат суммы двух чисел равен"],
  [2, "1", "Квадрат разности двух чисел равен"],
  [3, "125", "Куб суммы двух чисел равен"],
  [4, "1", "Куб разности двух чисел равен"],
  [5, "5", " Разность квадратов равна"],
  [6, "35", "Сумма кубов равна"],
  [7, "19", "Разность кубов равна"],
];

async function withPage(options, body) {
  const session = await launch(browserName, options);
  const { server, url } = await serveSite(site);
  try {
    const page = await openPage(session.browser, url, options);
    await body(page, { server, url });
  } finally {
    server.closeAllConnections?.();
    server.close();
    await finish(session);
  }
}

async function typeInto(page, id, text) {
  await page.click(`#${id}`, { count: 3 });
  await page.evaluate((i) => { document.getElementById(i).value = ""; }, id);
  await page.focus(`#${id}`);
  if (text) await page.keyboard.type(text);
}

const state = (page) => page.evaluate(() => ({
  answer: document.getElementById("Edit3").value,
  answerName: document.getElementById("Edit3").getAttribute("aria-label"),
  sentence: document.getElementById("sentence").textContent,
  announced: document.getElementById("announcer").textContent,
  focus: document.activeElement && document.activeElement.id,
  errorOpen: document.getElementById("errorBox").open,
  errorText: document.getElementById("errorText").textContent,
  errorCaption: document.getElementById("errorCaption").textContent,
  closed: document.getElementById("window").hidden,
}));

const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

test(`${browserName}: every control's box is the Designer form's, and the captions are its`, async () => {
  await withPage({}, async (page) => {
    const boxes = await page.evaluate((names) => {
      const client = document.getElementById("client").getBoundingClientRect();
      return Object.fromEntries(names.map((n) => {
        const r = document.getElementById(n).getBoundingClientRect();
        return [n, { x: r.left - client.left, y: r.top - client.top, width: r.width, height: r.height }];
      }).concat([["client", { width: client.width, height: client.height }]]));
    }, form.controls.map((c) => c.name));
    for (const control of form.controls) assert.deepEqual(boxes[control.name], control.box, control.name);
    assert.deepEqual(boxes.client, { width: 377, height: 282 });
    const texts = await page.evaluate((names) => Object.fromEntries(names.map((n) => {
      const e = document.getElementById(n);
      return [n, e.tagName === "INPUT" ? e.value : e.textContent];
    })), form.controls.filter((c) => c.kind !== "MonthCalendar").map((c) => c.name));
    for (const control of form.controls.filter((c) => c.kind !== "MonthCalendar")) {
      assert.equal(texts[control.name], control.text.replace("&", ""), control.name);
    }
    assert.equal(await page.title(), form.title);
    assert.equal(await focused(page), "Edit1");
    const fonts = await page.evaluate(async () => {
      await document.fonts.ready;
      return [document.fonts.check('13px "MS Sans Serif"'), document.fonts.check('13px "Comic Sans MS"'),
        getComputedStyle(document.getElementById("Label3")).fontFamily];
    });
    assert.deepEqual(fonts.slice(0, 2), [true, true]);
    assert.match(fonts[2], /MS Sans Serif/);
  });
});

test(`${browserName}: the heading strip is 377 x 13 pixels of two colours, its text 377 pixels wide`, async () => {
  await withPage({}, async (page) => {
    await page.evaluate(() => document.fonts.ready);
    const strip = await page.evaluate(() => {
      const label = document.getElementById("Label3");
      const range = document.createRange();
      range.selectNodeContents(label);
      const r = label.getBoundingClientRect();
      return { x: r.left, y: r.top, text: range.getBoundingClientRect().width };
    });
    assert.equal(strip.text, 377);
    const shot = decodePng(Buffer.from(await page.screenshot({ clip: { x: strip.x, y: strip.y, width: 377, height: 13 } })));
    assert.deepEqual([shot.width, shot.height], [377, 13]);
    const colours = new Set();
    for (let y = 0; y < shot.height; y += 1) for (let x = 0; x < shot.width; x += 1) colours.add(shot.pixel(x, y));
    assert.deepEqual([...colours].sort(), ["0,0,0", "255,255,220"]);
  });
});

test(`${browserName}: each button answers with its sentence at (20, 270), announced`, async () => {
  await withPage({}, async (page) => {
    await typeInto(page, "Edit1", "3");
    await typeInto(page, "Edit2", "2");
    for (const [formula, answer, sentence] of kPresses) {
      await page.click(`#Button${formula}`);
      await page.waitForFunction((s) => document.getElementById("announcer").textContent === s, {},
        `${sentence.trim()} ${answer}`);
      const s = await state(page);
      assert.equal(s.answer, answer, `formula ${formula}`);
      assert.equal(s.sentence, sentence);
      assert.equal(s.answerName, sentence.trim());
      const at = await page.evaluate(() => {
        const client = document.getElementById("client").getBoundingClientRect();
        const r = document.getElementById("sentence").getBoundingClientRect();
        return [r.left - client.left, r.top - client.top];
      });
      assert.deepEqual(at, [20, 270]);
    }
  });
});

test(`${browserName}: unreadable input and overflow open the modal error box, focus comes back`, async () => {
  await withPage({}, async (page) => {
    const cases = [
      ["x", "2", 1, "'\u2068x\u2069' is not a valid floating point value."],
      ["3", "", 2, "'\u2068\u2069' is not a valid floating point value."],
      ["1e200", "0", 1, "Floating point overflow."],
      ["1e400", "0", 7, "Floating point overflow."],
    ];
    for (const [a, b, formula, message] of cases) {
      await typeInto(page, "Edit1", a);
      await typeInto(page, "Edit2", b);
      await page.focus(`#Button${formula}`);
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => document.getElementById("errorBox").open);
      let s = await state(page);
      assert.equal(s.errorText, message);
      assert.equal(s.errorCaption, "formulas");
      assert.equal(s.focus, "errorOk");
      assert.equal(s.answer, "              ОТВЕТ", "a failure leaves the answer");
      // Modal: the window underneath takes no click.
      const topmost = await page.evaluate(() => {
        const r = document.getElementById("Button3").getBoundingClientRect();
        const hit = document.elementFromPoint(r.left + 5, r.top + 5);
        return hit && hit.id;
      });
      assert.notEqual(topmost, "Button3");
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => !document.getElementById("errorBox").open);
      s = await state(page);
      assert.equal(s.focus, `Button${formula}`);
    }
  });
});

test(`${browserName}: keys: Tab order and wrap, arrows, Enter, Space, F1, C and Alt+C`, async () => {
  await withPage({}, async (page) => {
    const order = [];
    for (let i = 0; i < form.tabOrder.length; i += 1) {
      order.push(await focused(page));
      await page.keyboard.press("Tab");
    }
    assert.deepEqual(order, form.tabOrder);
    assert.equal(await focused(page), "Edit1", "Tab on the calendar wraps to Edit1");
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    assert.equal(await focused(page), "Calendar1", "Shift+Tab on Edit1 wraps to the calendar");

    for (const [from, key, to] of [["Button1", "ArrowRight", "Edit3"], ["Button1", "ArrowDown", "Edit3"],
      ["Button2", "ArrowUp", "Edit3"], ["Button1", "ArrowLeft", "Edit2"], ["Button7", "ArrowDown", "BitBtn1"],
      ["BitBtn1", "ArrowRight", "Calendar1"], ["Button4", "ArrowLeft", "Button3"]]) {
      await page.focus(`#${from}`);
      await page.keyboard.press(key);
      assert.equal(await focused(page), to, `${key} on ${from}`);
    }
    await page.focus("#Calendar1");
    await page.keyboard.press("ArrowRight");
    assert.equal(await focused(page), "Calendar1", "the calendar keeps its arrows");

    // A plain C and Alt+letters in a field.
    await typeInto(page, "Edit1", "3c");
    await page.keyboard.down("Alt");
    await page.keyboard.press("KeyX");
    await page.keyboard.up("Alt");
    assert.equal(await page.$eval("#Edit1", (e) => e.value), "3c");
    await typeInto(page, "Edit1", "3");
    await typeInto(page, "Edit2", "2");
    await page.keyboard.press("Enter");
    assert.equal((await state(page)).answer, "              ОТВЕТ", "Enter in a field presses nothing");
    await page.focus("#Button1");
    await page.keyboard.press("Enter");
    assert.equal((await state(page)).answer, "25");
    await page.focus("#Button7");
    await page.keyboard.press(" ");
    await page.waitForFunction(() => document.getElementById("Edit3").value === "19");

    await page.keyboard.press("F1");
    await page.waitForFunction(() => document.getElementById("stepsBox").open);
    const solution = await page.$eval("#solutionText", (e) => e.innerText);
    assert.match(solution, /^Разность кубов:  A³ − B³ = \(A − B\)\(A² \+ AB \+ B²\)$/m);
    assert.match(solution, /^A = 3;  B = 2$/m);
    assert.equal(await focused(page), "solutionText");
    await page.click("#detailsButton");
    const steps = await page.$eval("#stepsText", (e) => e.value);
    assert.match(steps, /^Ход вычисления: Разность кубов/);
    assert.match(steps, /Ответ: 19$/m);
    await page.focus("#stepsText");
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.getElementById("stepsBox").open);
    assert.equal(await focused(page), "Button7");

    await page.focus("#Calendar1");
    await page.keyboard.press("KeyC");
    assert.equal((await state(page)).closed, true, "C on the calendar closes");
    assert.equal(await focused(page), "startAgain");
    await page.click("#startAgain");
    await page.waitForFunction(() => document.documentElement.dataset.ready === "true" &&
      !document.getElementById("window").hidden);
    await page.focus("#Edit2");
    await page.keyboard.down("Alt");
    await page.keyboard.down("Shift");
    await page.keyboard.press("KeyC");
    await page.keyboard.up("Shift");
    await page.keyboard.up("Alt");
    assert.equal((await state(page)).closed, true, "Alt+Shift+C in a field closes");
    await page.click("#startAgain");
    await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
    await page.focus("#BitBtn1");
    await page.keyboard.press("Enter");
    assert.equal((await state(page)).closed, true, "Enter on Close closes");
  });
});

for (const [locale, separator, typed, answer, weekday] of [
  ["ru-RU", ",", "1,5", "-4,625", "пн"],
  ["en-US", ".", "1.5", "-4.625", "Mon"],
]) {
  test(`${browserName}: under ${locale} the separator is "${separator}" and the weekdays are the locale's`, async () => {
    await withPage({ locale }, async (page) => {
      assert.equal(await page.evaluate(() => document.documentElement.dataset.separator), separator);
      await typeInto(page, "Edit1", typed);
      await typeInto(page, "Edit2", "2");
      await page.click("#Button7");
      assert.equal((await state(page)).answer, answer);
      const other = separator === "," ? "1.5" : "1,5";
      await typeInto(page, "Edit1", other);
      await page.click("#Button7");
      await page.waitForFunction(() => document.getElementById("errorBox").open);
      assert.equal((await state(page)).errorText, `'\u2068${other}\u2069' is not a valid floating point value.`);
      await page.keyboard.press("Enter");
      const calendar = await page.evaluate(() => {
        const grid = document.getElementById("Calendar1");
        return {
          headers: [...grid.querySelectorAll("[role=columnheader]")].map((c) => c.textContent),
          rows: grid.querySelectorAll("[role=row]").length,
          selected: [...grid.querySelectorAll("[aria-selected=true]")].map((c) => c.textContent),
          name: grid.getAttribute("aria-label"),
        };
      });
      assert.equal(calendar.headers.length, 7);
      assert.equal(calendar.headers[0].replace(/\.$/, "").toLowerCase(), weekday.toLowerCase());
      assert.equal(calendar.rows, 7);
      assert.equal(calendar.selected.length, 1);
      assert.match(calendar.name, /^Календарь, /);
    });
  });
}

test(`${browserName}: after a visit the page answers with the server stopped`, async () => {
  await withPage({}, async (page, { server }) => {
    await page.waitForFunction(() => document.documentElement.dataset.offline === "ready");
    server.closeAllConnections?.();
    await new Promise((done) => server.close(done));
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
    await typeInto(page, "Edit1", "3");
    await typeInto(page, "Edit2", "2");
    await page.click("#Button6");
    assert.equal((await state(page)).answer, "35");
    const drawn = await page.evaluate(async () => {
      await document.fonts.ready;
      return [document.fonts.check('13px "MS Sans Serif"'), document.fonts.check('13px "Comic Sans MS"'),
        ...[...document.images].map((i) => i.complete && i.naturalWidth > 0)];
    });
    assert.ok(drawn.every(Boolean), `fonts and pictures offline: ${drawn}`);
  });
});

// Chromium gives its accessibility tree over CDP; Firefox over BiDi does not.
test(`${browserName}: roles, names and descriptions as the window's, the answer named by its sentence`,
  { skip: browserName !== "chromium" }, async () => {
  await withPage({}, async (page) => {
    const tree = async () => {
      const flat = [];
      const walk = (node) => {
        if (["main", "textbox", "button", "grid"].includes(node.role)) {
          flat.push([node.role, node.name, node.description || ""]);
        }
        for (const child of node.children || []) walk(child);
      };
      walk(await page.accessibility.snapshot());
      return flat;
    };
    const controls = form.controls.filter((c) => c.kind !== "QLabel");
    const named = (c) => c.accessibleName || c.text.replace("&", "");
    const expected = [["main", form.title, ""], ["button", "Close", ""]].concat(form.tabOrder.map((name) => {
      const c = controls.find((x) => x.name === name);
      const role = { QLineEdit: "textbox", QPushButton: "button", MonthCalendar: "grid" }[c.kind];
      const description = { Edit1: "Первое число, A", Edit2: "Второе число, B",
        Calendar1: "Текущий месяц; выделен сегодняшний день" }[name] || "";
      return [role, named(c), description];
    }));
    const before = await tree();
    before[before.findIndex((n) => n[0] === "grid")][1] = "Календарь";  // its month follows below
    assert.deepEqual(before, expected);
    const grid = (await tree()).find((n) => n[0] === "grid");
    assert.match(grid[1], /^Календарь, \S+ \d{4}/);
    await typeInto(page, "Edit1", "3");
    await typeInto(page, "Edit2", "2");
    await page.click("#Button7");
    assert.deepEqual((await tree()).find((n) => n[0] === "textbox" && n[1].startsWith("Разность")),
      ["textbox", "Разность кубов равна", ""]);
    assert.equal(await page.$eval("#announcer", (e) => e.getAttribute("role")), "status");
  });
});

test(`${browserName}: axe-core finds no violation, before and after a press and with the error box`, async () => {
  for (const colorScheme of ["light", "dark"]) {
    await withPage({ colorScheme }, async (page) => {
      // The scheme's own window colour: the palette follows prefers-color-scheme.
      const window = await page.$eval("#client", (e) => getComputedStyle(e).backgroundColor);
      assert.equal(window, colorScheme === "dark" ? "rgb(73, 73, 73)" : "rgb(215, 215, 215)");
      await page.evaluate(axeSource);
      const check = async (when) => {
        const result = await page.evaluate(() => window.axe.run(document));
        assert.deepEqual(result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`), [],
          `${colorScheme}, ${when}`);
      };
      await check("at start");
      await typeInto(page, "Edit1", "3");
      await typeInto(page, "Edit2", "2");
      await page.click("#Button5");
      await check("after a press");
      await typeInto(page, "Edit1", "x");
      await page.click("#Button5");
      await page.waitForFunction(() => document.getElementById("errorBox").open);
      await check("with the error box");
    });
  }
});
