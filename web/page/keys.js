// The desktop window's keys: Tab and Shift+Tab wrap round the tab order,
// arrows move between buttons, Alt+C anywhere and a plain C on a button or
// the calendar press Close, a field types nothing with Alt, and F1 on a
// formula button or the answer field shows the steps. Enter and Space press
// the focused button as the browser's buttons do.

function tabChain() {
  return [...document.querySelectorAll("#client input, #client button, #client [tabindex='0']")];
}

function isAccessC(event) {
  return event.key === "c" || event.key === "C";
}

function noModifiers(event, allowShift) {
  return !event.altKey && !event.ctrlKey && !event.metaKey && (allowShift || !event.shiftKey);
}

function move(chain, from, step) {
  const at = chain.indexOf(from);
  chain[(at + step + chain.length) % chain.length].focus();
}

export function installKeys({ close, showSteps }) {
  document.addEventListener("keydown", (event) => {
    // A modal box takes the keys; the steps dialog beside the window does not.
    if (document.querySelector("dialog:modal") || document.getElementById("window").hidden) return;
    const target = event.target;
    const chain = tabChain();
    if (!chain.includes(target)) return;
    const isButton = target.tagName === "BUTTON";
    const isField = target.tagName === "INPUT";
    const isCalendar = target.getAttribute("role") === "grid";
    const handled = () => { event.preventDefault(); event.stopPropagation(); };

    if (event.key === "F1" && noModifiers(event, false) && (target.id === "Edit3" || "formula" in target.dataset)) {
      handled();
      showSteps();
    } else if (isAccessC(event) && event.altKey && !event.ctrlKey && !event.metaKey) {
      handled();
      close();
    } else if (isAccessC(event) && noModifiers(event, true) && (isButton || isCalendar)) {
      handled();
      close();
    } else if (isField && event.altKey && !event.ctrlKey && event.key.length === 1) {
      handled();  // a field takes no Alt+letter
    } else if (event.key === "Tab" && !event.altKey && !event.ctrlKey) {
      const at = chain.indexOf(target);
      if (event.shiftKey ? at === 0 : at === chain.length - 1) {
        handled();
        move(chain, target, event.shiftKey ? -1 : 1);
      }
    } else if (isButton && noModifiers(event, false)) {
      const step = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[event.key];
      if (step) {
        handled();
        move(chain, target, step);
      }
    }
  }, true);
}
