// The window's Designer form, read on its own here (not through the page's
// generator): each control's class, geometry, text and the tab order.
import { readFileSync } from "node:fs";

const unescape = (s) => s.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, "\"").replace(/&amp;/g, "&");

export function readForm(path) {
  const text = readFileSync(path, "utf8");
  const controls = [];
  const widget = /<widget class="(\w+)" name="(\w+)">([\s\S]*?)<\/widget>/g;
  for (const [, kind, name, body] of text.matchAll(widget)) {
    if (name === "TForm1") continue;
    const rect = body.match(/<x>(\d+)<\/x><y>(\d+)<\/y><width>(\d+)<\/width><height>(\d+)<\/height>/);
    const shown = body.match(/<property name="text"><string>([^<]*)<\/string>/);
    const accessible = body.match(/<property name="accessibleName"><string>([^<]*)<\/string>/);
    controls.push({
      kind, name,
      box: { x: +rect[1], y: +rect[2], width: +rect[3], height: +rect[4] },
      text: shown ? unescape(shown[1]) : "",
      accessibleName: accessible ? unescape(accessible[1]) : null,
    });
  }
  const tabOrder = [...text.matchAll(/<tabstop>(\w+)<\/tabstop>/g)].map((m) => m[1]);
  const title = unescape(text.match(/<property name="windowTitle"><string>([^<]*)<\/string>/)[1]);
  return { title, controls, tabOrder };
}
