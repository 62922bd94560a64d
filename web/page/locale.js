// The browser's regional settings: its languages, and the decimal separator
// its number format uses for them.

export function browserLocales() {
  return navigator.languages && navigator.languages.length ? [...navigator.languages] : [navigator.language];
}

// The separator as the browser writes it, or "" when it writes none; the
// core decides whether it may be one.
export function browserSeparator() {
  let format;
  try {
    format = new Intl.NumberFormat(browserLocales());
  } catch {
    format = new Intl.NumberFormat();
  }
  const decimal = format.formatToParts(0.5).find((part) => part.type === "decimal");
  return decimal ? decimal.value : "";
}
