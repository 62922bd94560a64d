// The window's wiring: every press goes to the core's command, and the page
// shows what the command returns. No number is computed or formatted here.
import createFormulas from "./formulas_web.mjs";
import { fillCalendar } from "./calendar.js";
import { installKeys } from "./keys.js";
import { openBox } from "./boxes.js";
import { createStepsDialog } from "./steps_dialog.js";
import { browserLocales, browserSeparator } from "./locale.js";

// The core's module factory, for a page that wants a core of its own (the
// batch tests make one beside the page's).
export { createFormulas };

const byId = (id) => document.getElementById(id);

// The module compiles while the page sets itself up below, from the
// compilation the page's first script started.
const loading = createFormulas({
  instantiateWasm(imports, done) {
    window.formulasWasm.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => done(instance));
    return {};
  },
});
let core = null;
let stepsDialog = null;

// A screen reader hears each answer with its sentence once, the focus
// staying on the button.
function announce(text) {
  const region = byId("announcer");
  region.textContent = "";
  requestAnimationFrame(() => { region.textContent = text; });
}

function showError(text) {
  byId("errorText").textContent = text;
  openBox(byId("errorBox"), byId("errorOk"));
}

function press(kind) {
  if (!core) return;
  const result = core.press(kind, byId("Edit1").value, byId("Edit2").value);
  // The open steps dialog follows the press, failures too, after the answer.
  if (result.error !== undefined) {
    stepsDialog.follow();
    showError(result.error);
    return;
  }
  const answer = byId("Edit3");
  answer.value = result.answer;
  const sentence = byId("sentence");
  sentence.textContent = result.sentence;  // replaced whole
  sentence.style.left = `${result.x}px`;
  sentence.style.top = `${result.y}px`;
  answer.setAttribute("aria-label", result.sentence.trim());
  announce(`${result.sentence.trim()} ${result.answer}`);
  stepsDialog.follow();
}

// F1: the calculations since the start, the newest's learner's view shown.
function showSteps() {
  if (stepsDialog) stepsDialog.showNewest();
}

function closeWindow() {
  if (stepsDialog) stepsDialog.close();
  byId("window").hidden = true;
  byId("closed").hidden = false;
  byId("startAgain").focus();
}

for (const button of document.querySelectorAll("[data-formula]")) {
  button.addEventListener("click", () => press(Number(button.dataset.formula)));
}
byId("BitBtn1").addEventListener("click", closeWindow);
byId("closeBox").addEventListener("click", closeWindow);
byId("startAgain").addEventListener("click", () => location.reload());
installKeys({ close: () => byId("BitBtn1").click(), showSteps });
fillCalendar(byId("Calendar1"), browserLocales(), new Date());

byId("Edit1").focus();
const separator = browserSeparator();
core = await loading;
stepsDialog = createStepsDialog(core);
// The decimal separator: the browser's, taken by the core's rule as the
// desktop takes the C library's.
document.documentElement.dataset.separator = core.setSeparator(separator);
document.documentElement.dataset.ready = "true";
performance.mark("formulas-ready");

// Offline: the service worker, asked for once the page answers, so that
// its fetching every file of the edition does not slow the first visit.
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("./sw.js").then(
    () => navigator.serviceWorker.ready.then(() => { document.documentElement.dataset.offline = "ready"; }),
    () => { document.documentElement.dataset.offline = "failed"; });
}
