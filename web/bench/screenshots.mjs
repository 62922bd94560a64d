// The README's pictures of the page: light and dark (en-US) and ru-RU, each
// after "Разность кубов" on A = 1.5 (1,5), B = 2, in headless Chromium.
//   node web/bench/screenshots.mjs SITE_DIR OUT_DIR
import { join } from "node:path";
import { finish, launch, openPage, serveSite } from "../tests/harness.mjs";

const [site, out] = process.argv.slice(2);
for (const [name, locale, colorScheme, a] of [["web-light", "en-US", "light", "1.5"], ["web-dark", "en-US", "dark", "1.5"],
  ["web-ru", "ru-RU", "light", "1,5"]]) {
  const session = await launch("chromium", { locale, colorScheme });
  const { server, url } = await serveSite(site);
  try {
    const page = await openPage(session.browser, url, { colorScheme });
    await page.evaluate(() => document.fonts.ready);
    await page.type("#Edit1", a);
    await page.type("#Edit2", "2");
    await page.click("#Button7");
    await page.focus("#Button7");
    const window = await page.$("#window");
    await window.screenshot({ path: join(out, `${name}.png`) });
  } finally {
    server.close();
    await finish(session);
  }
}
