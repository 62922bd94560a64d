// The month calendar: seven columns from Monday, the browser's short
// weekday names on top, then six weeks of the month that holds `today`,
// today's cell selected. Read-only: a click only gives it the focus.

const kRows = 6;
const kColumns = 7;

function cell(role, text) {
  const element = document.createElement("div");
  element.setAttribute("role", role);
  element.textContent = text;
  return element;
}

function row(cells) {
  const element = document.createElement("div");
  element.setAttribute("role", "row");
  element.append(...cells);
  return element;
}

export function fillCalendar(grid, locales, today) {
  const weekday = new Intl.DateTimeFormat(locales, { weekday: "short" });
  const day = new Intl.DateTimeFormat(locales, { day: "numeric" });
  const title = new Intl.DateTimeFormat(locales, { month: "long", year: "numeric" }).format(today);
  const year = today.getFullYear();
  const month = today.getMonth();
  // 1 January 2024 was a Monday.
  const header = [];
  for (let column = 0; column < kColumns; column += 1) {
    header.push(cell("columnheader", weekday.format(new Date(2024, 0, 1 + column))));
  }
  const rows = [row(header)];
  const first = (new Date(year, month, 1).getDay() + 6) % 7;  // Monday = 0
  for (let r = 0; r < kRows; r += 1) {
    const cells = [];
    for (let column = 0; column < kColumns; column += 1) {
      const date = new Date(year, month, 1 + r * kColumns + column - first);
      const inMonth = date.getMonth() === month;
      const gridcell = cell("gridcell", inMonth ? day.format(date) : "");
      if (inMonth) {
        const selected = date.getDate() === today.getDate();
        gridcell.setAttribute("aria-selected", String(selected));
        if (selected) gridcell.id = `${grid.id}-today`;
      }
      cells.push(gridcell);
    }
    rows.push(row(cells));
  }
  grid.replaceChildren(...rows);
  grid.setAttribute("aria-label", `${grid.getAttribute("aria-label").split(",")[0]}, ${title}`);
  grid.setAttribute("aria-activedescendant", `${grid.id}-today`);
}
