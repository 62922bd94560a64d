// The window's Designer form, read on its own here (not through the page's
// generator): each control's class, geometry, text and the tab order.
import { readFileSync } from "node:fs";

const unescape = (s) => s.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, "\"").replace(/&amp;/g, "&");

export function readForm(path) {
  const text = readFileSync(path, "utf8");
  // A custom widget that refines a Qt control (a formula button is a push
  // button) is read as that control; one made on QWidget itself (the
  // calendar) keeps its own class.
  const refines = new Map([...text.matchAll(/<customwidget><class>(\w+)<\/class><extends>(\w+)<\/extends>/g)]
    .map((m) => [m[1], m[2]]));
  const controls = [];
  // A control's body holds no widget of its own: the form's own opening tag
  // never matches, and cannot swallow its first control.
  const widget = /<widget class="(\w+)" name="(\w+)">((?:(?!<widget)[\s\S])*?)<\/widget>/g;
  for (const [, own, name, body] of text.matchAll(widget)) {
    const kind = (refines.get(own) ?? "QWidget") === "QWidget" ? own : refines.get(own);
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
