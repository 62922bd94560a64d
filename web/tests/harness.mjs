// What the browser tests share: Debian's chromium or firefox-esr driven by
// puppeteer-core, each launch with a profile and a HOME of its own, and the
// edition served on a port the OS picks.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "../serve.mjs";

export const kBrowsers = {
  chromium: { browser: "chrome", executablePath: "/usr/bin/chromium" },
  firefox: { browser: "firefox", executablePath: "/usr/bin/firefox-esr" },
};

// A deadline for any one wait in the tests.
export const kWait = 30000;

// launch(NAME, { locale, colorScheme }): { browser, dir }; close with finish().
export async function launch(name, { locale = "en-US", colorScheme = "light" } = {}) {
  const dir = mkdtempSync(join(tmpdir(), `formulas-web-${name}-`));
  const kind = kBrowsers[name];
  const env = { ...process.env, HOME: dir, XDG_CONFIG_HOME: join(dir, "config"), XDG_CACHE_HOME: join(dir, "cache"),
    XDG_RUNTIME_DIR: dir, LANG: "C.UTF-8", LANGUAGE: "", LC_ALL: "C.UTF-8", TMPDIR: dir };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  delete env.DBUS_SESSION_BUS_ADDRESS;
  const options = {
    browser: kind.browser,
    executablePath: kind.executablePath,
    headless: true,
    userDataDir: join(dir, "profile"),
    env,
    timeout: kWait,
    protocolTimeout: 120000,
  };
  if (name === "chromium") {
    options.args = [`--lang=${locale}`, `--accept-lang=${locale}`, "--no-first-run", "--disable-gpu",
      "--disable-dev-shm-usage", "--no-default-browser-check", "--disable-background-networking"];
    if (process.getuid && process.getuid() === 0) options.args.push("--no-sandbox");
  } else {
    options.extraPrefsFirefox = {
      "intl.accept_languages": locale,
      "intl.locale.requested": locale,
      "dom.serviceWorkers.testing.enabled": true,
      // 0 dark, 1 light: what prefers-color-scheme says to the page.
      "layout.css.prefers-color-scheme.content-override": colorScheme === "dark" ? 0 : 1,
    };
  }
  const browser = await puppeteer.launch(options);
  return { browser, dir };
}

export async function finish({ browser, dir }) {
  try {
    await browser.close();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The edition's folder on a port of its own: { server, url }.
export function serveSite(site) {
  return serve(site, 0);
}

// Opens the page and waits until the module is ready.
export async function openPage(browser, url, { colorScheme } = {}) {
  const page = await browser.newPage();
  page.setDefaultTimeout(kWait);
  // Firefox takes the scheme from its profile (see launch).
  if (colorScheme && browser.process() && /chrom/.test(browser.process().spawnfile)) {
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: colorScheme }]);
  }
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  return page;
}
