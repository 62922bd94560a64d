// "Ход вычисления": every calculation since the page loaded, newest first,
// failures too; for the one chosen its learner's view, or with «Подробно»
// its detailed steps. A window of its own beside the main one, not modal:
// while open it follows each press without taking the focus, and when it
// closes the focus goes back to where it last was in the main window. Every
// text in it comes from the core.

const byId = (id) => document.getElementById(id);

// The list's keys: a step of one line, of a page of lines, or to an end.
const kListSteps = { ArrowUp: -1, ArrowDown: 1, PageUp: -5, PageDown: 5, Home: -Infinity, End: Infinity };

export function createStepsDialog(core) {
  const box = byId("stepsBox");
  const list = byId("calculations");
  const solution = byId("solutionText");
  const steps = byId("stepsText");
  const details = byId("detailsButton");
  let listed = 0;  // how many of the core's calculations the list holds
  let returnTo = null;

  const detailed = () => details.getAttribute("aria-pressed") === "true";
  const chosen = () => list.querySelector("[aria-selected='true']");

  // One paragraph a line, the identity's the first and larger.
  function typeset(text) {
    const lines = text.split("\n").filter((line) => line !== "");
    solution.replaceChildren(...lines.map((line, at) => {
      const paragraph = document.createElement("div");
      paragraph.textContent = line;
      if (at === 0) paragraph.className = "identity";
      return paragraph;
    }));
    solution.scrollTop = 0;
  }

  // The chosen calculation in the way the dialog shows now.
  function showChosen() {
    const item = chosen();
    const index = item ? Number(item.dataset.index) : -1;
    solution.hidden = detailed();
    steps.hidden = !detailed();
    if (detailed()) {
      steps.value = core.stepsOf(index);
      steps.setSelectionRange(0, 0);
      steps.scrollTop = 0;
    } else {
      typeset(core.solutionOf(index));
    }
  }

  function choose(item) {
    for (const option of list.children) option.setAttribute("aria-selected", String(option === item));
    if (item) {
      list.setAttribute("aria-activedescendant", item.id);
      item.scrollIntoView({ block: "nearest" });
    } else {
      list.removeAttribute("aria-activedescendant");
    }
    showChosen();
  }

  // The calculations made since the list was last filled go in at its top;
  // the newest is chosen.
  function fill() {
    for (const count = core.calculationCount(); listed < count; listed += 1) {
      const item = document.createElement("div");
      item.id = `calculation-${listed}`;
      item.setAttribute("role", "option");
      item.dataset.index = String(listed);
      item.textContent = core.calculationCaption(listed);
      item.addEventListener("click", () => choose(item));
      list.prepend(item);
    }
    choose(list.firstElementChild);
  }

  // The browser itself may give the focus back to where it was when the
  // dialog opened, before the dialog's own return below.
  function close() {
    if (!box.open) return;
    const focusInside = box.contains(document.activeElement) || document.activeElement === document.body;
    const target = returnTo;
    box.close();
    if (focusInside && target && target.isConnected && !byId("window").hidden) target.focus();
  }

  // The dialog's own Tab order wraps round, as in a window of its own.
  function tabChain() {
    return [list, detailed() ? steps : solution, details, byId("stepsClose")];
  }

  function onKey(event) {
    const handled = () => { event.preventDefault(); event.stopPropagation(); };
    if (event.key === "Escape") {
      handled();
      close();
    } else if (event.key === "Tab" && !event.altKey && !event.ctrlKey && !event.metaKey) {
      const chain = tabChain();
      const at = chain.indexOf(event.target);
      if (event.shiftKey ? at <= 0 : at === chain.length - 1) {
        handled();
        chain[event.shiftKey ? chain.length - 1 : 0].focus();
      }
    } else if (event.target === list && event.key in kListSteps && !event.altKey && !event.ctrlKey) {
      handled();
      const options = [...list.children];
      if (options.length === 0) return;
      const at = Math.max(0, options.indexOf(chosen()));
      choose(options[Math.min(options.length - 1, Math.max(0, at + kListSteps[event.key]))]);
    }
  }

  box.addEventListener("keydown", onKey);
  for (const closer of box.querySelectorAll("[data-close]")) closer.addEventListener("click", close);
  details.addEventListener("click", () => {
    details.setAttribute("aria-pressed", String(!detailed()));
    showChosen();
  });
  // Where the focus goes back to: the main window's control that last had it.
  byId("window").addEventListener("focusin", (event) => { returnTo = event.target; });

  return {
    // F1: the newest calculation's learner's view, the dialog in front, the
    // focus on the view.
    showNewest() {
      if (byId("window").contains(document.activeElement)) returnTo = document.activeElement;
      details.setAttribute("aria-pressed", "false");
      fill();
      if (!box.open) box.show();
      solution.focus();
    },
    // A press was made: shown at once if the dialog is open, in the way it
    // was shown, and the focus stays where it is.
    follow() {
      if (box.open) fill();
    },
    close,
  };
}
