#!/usr/bin/python3
"""Writes the browser edition's folder: the page generated from the window's
Designer form (its controls, captions, accessible names, geometry and tab
order), the page's own files, the WebAssembly module, the fonts, the icons,
the web app manifest and a service worker that caches every file.
    make_site.py UI_FILE PAGE_DIR MODULE_DIR OUT_DIR APP_TITLE MS_SANS_WOFF2 COMIC_WOFF2 ICON_DIRS..."""
import base64
import hashlib
import html
import json
import os
import re
import shutil
import sys
import xml.etree.ElementTree as ElementTree

from bundle import BundleError, bundle
from png_pack import PngError, pack_png


def prop(widget, name):
    node = widget.find(f"property[@name='{name}']")
    if node is None:
        return None
    child = node[0]
    if child.tag == "rect":
        return {k: int(child.find(k).text) for k in ("x", "y", "width", "height")}
    return child.text or ""


def read_form(path):
    root = ElementTree.parse(path).getroot()
    form = root.find("widget")
    # A custom widget that refines a Qt control (a formula button is a push
    # button) is that control on the page; one made on QWidget itself (the
    # calendar) is a control of its own.
    refines = {custom.findtext("class"): custom.findtext("extends") for custom in root.iter("customwidget")}
    controls = []
    for widget in form.findall("widget"):
        kind = widget.get("class")
        if refines.get(kind, "QWidget") != "QWidget":
            kind = refines[kind]
        controls.append({
            "name": widget.get("name"),
            "class": kind,
            "geometry": prop(widget, "geometry"),
            "text": prop(widget, "text"),
            "accessibleName": prop(widget, "accessibleName"),
            "accessibleDescription": prop(widget, "accessibleDescription"),
            "maxLength": prop(widget, "maxLength"),
        })
    tab_order = [t.text for t in root.find("tabstops")]
    return prop(form, "windowTitle"), controls, tab_order


def attr(name, value):
    return f' {name}="{html.escape(value, quote=True)}"' if value is not None else ""


def description(control):
    text = control["accessibleDescription"]
    if not text:
        return "", ""
    ident = control["name"] + "-description"
    return attr("aria-describedby", ident), f'<span id="{ident}" hidden>{html.escape(text)}</span>'


def control_html(control):
    name, kind, text = control["name"], control["class"], control["text"] or ""
    described, extra = description(control)
    if kind == "QLineEdit":
        return (f'<input id="{name}" class="field" type="text" autocomplete="off" spellcheck="false"'
                f'{attr("aria-label", control["accessibleName"])}{described}'
                f'{attr("maxlength", control["maxLength"])}{attr("value", text)}>{extra}')
    if kind == "QPushButton":
        formula = re.fullmatch(r"Button(\d)", name)
        data = f' data-formula="{formula.group(1)}"' if formula else ""
        if "&" in text:  # an access key: the letter after "&", underlined
            at = text.index("&")
            key = text[at + 1]
            shown = (html.escape(text[:at]) + f"<u>{html.escape(key)}</u>" + html.escape(text[at + 2:]))
            return (f'<button id="{name}" class="button" type="button" aria-keyshortcuts="Alt+{key.upper()}"'
                    f'{attr("aria-label", text.replace("&", ""))}>'
                    f'<img src="icons/close-16.png" width="16" height="16" alt=""><span>{shown}</span></button>')
        return f'<button id="{name}" class="button" type="button"{data}>{html.escape(text)}</button>'
    if kind == "QLabel":
        return f'<div id="{name}" class="label">{html.escape(text)}</div>'
    if kind == "MonthCalendar":
        return (f'<div id="{name}" class="calendar" role="grid" aria-readonly="true" tabindex="0"'
                f'{attr("aria-label", control["accessibleName"])}{described}></div>{extra}')
    raise SystemExit(f"no page control for {kind} {name}")


def layout_css(controls):
    lines = ["/* Generated from the window's Designer form: every control's client box. */"]
    right = max(c["geometry"]["x"] + c["geometry"]["width"] for c in controls)
    bottom = max(c["geometry"]["y"] + c["geometry"]["height"] for c in controls)
    lines.append(f"#client {{ width: {right}px; height: {bottom}px; }}")
    for c in controls:
        g = c["geometry"]
        lines.append(f"#{c['name']} {{ left: {g['x']}px; top: {g['y']}px; width: {g['width']}px; "
                     f"height: {g['height']}px; }}")
    return "\n".join(lines) + "\n"


# The pictures the page and its manifest show.
ICONS = {"formulas-16.png", "formulas-32.png", "formulas-48.png", "formulas-128.png", "formulas-256.png",
         "formulas.svg", "window-32.png", "close-16.png"}


def font_faces(fonts):
    """The page's fonts as a script's list: [[family, base64 of the woff2], ...]."""
    return json.dumps([[family, base64.b64encode(open(path, "rb").read()).decode("ascii")]
                       for family, path in fonts.items()])


def without_comments(css):
    """The styles without their /* comments */ and indents: the page carries
    no notes (nor do the page's HTML and modules)."""
    return re.sub(r"\n[ \t]+", "\n", re.sub(r"/\*.*?\*/\n?", "", css, flags=re.S))


def without_line_comments(name, text):
    """A module without its whole-line // comments and its indents. A module
    whose template literal or string spans lines is refused: such a line
    might be the literal's."""
    if any(line.count("`") % 2 or line.endswith("\\") for line in text.splitlines()):
        raise SystemExit(f"make_site.py: {name}: a template literal or string across lines")
    return "".join(line.lstrip(" \t") for line in text.splitlines(keepends=True)
                   if not line.lstrip().startswith("//"))


def copy_png(source, target):
    try:
        data = pack_png(open(source, "rb").read())
    except PngError as error:
        raise SystemExit(f"make_site.py: {source}: {error}")
    with open(target, "wb") as file:
        file.write(data)


def write(path, text):
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main(ui, page, module_dir, out, app_title, ms_sans, comic, *icon_dirs):
    title, controls, tab_order = read_form(ui)
    by_name = {c["name"]: c for c in controls}
    ordered = [by_name[n] for n in tab_order] + [c for c in controls if c["name"] not in tab_order]
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(os.path.join(out, "icons"))
    substitutions = {
        "@TITLE@": html.escape(title),
        "@APP_TITLE@": html.escape(app_title),
        "@CONTROLS@": "\n      ".join(control_html(c) for c in ordered),
        "@FONTS@": font_faces({"MS Sans Serif": ms_sans, "Comic Sans MS": comic}).replace("</", "<\\/"),
    }
    for name in sorted(os.listdir(page)):
        source = os.path.join(page, name)
        if name.endswith((".html", ".webmanifest")):
            text = open(source, encoding="utf-8").read()
            if name.endswith(".html"):
                # No notes and no indents: a line's leading blanks are
                # white space that collapses with its line end.
                text = re.sub(r"\n[ \t]+", "\n", re.sub(r"\n[ \t]*<!--.*?-->", "", text, flags=re.S))
                for key, value in substitutions.items():
                    text = text.replace(key, value)
            else:
                text = text.replace("@TITLE@", json.dumps(title)[1:-1])
            write(os.path.join(out, name), text)
    # The page's modules and the core's module as one: the page asks for
    # one script, not for one after another as each import is read.
    sources = {n: without_line_comments(n, open(os.path.join(page, n), encoding="utf-8").read())
               for n in sorted(os.listdir(page)) if n.endswith(".js")}
    sources["formulas_web.mjs"] = open(os.path.join(module_dir, "formulas_web.mjs"), encoding="utf-8").read()
    try:
        write(os.path.join(out, "main.js"), bundle(sources, "main.js"))
    except BundleError as error:
        raise SystemExit(f"make_site.py: {error}")
    # The styles go into the page itself: a stylesheet of its own would
    # hold back the page's script until it had loaded.
    index = os.path.join(out, "index.html")
    styles = without_comments(open(os.path.join(page, "style.css"), encoding="utf-8").read() + layout_css(controls))
    text = open(index, encoding="utf-8").read().replace("@STYLES@", styles.replace("</", "<\\/"))
    write(index, text)
    shutil.copy(os.path.join(module_dir, "formulas_web.wasm"), os.path.join(out, "formulas_web.wasm"))
    for directory in icon_dirs:
        for name in os.listdir(directory):
            if name in ICONS and name.endswith(".png"):
                copy_png(os.path.join(directory, name), os.path.join(out, "icons", name))
            elif name in ICONS:
                shutil.copy(os.path.join(directory, name), os.path.join(out, "icons", name))
    # The service worker caches every file the page may load; its cache is
    # named by the files' contents, so a new build replaces the old cache.
    files, digest = [], hashlib.sha256()
    for folder, _, names in sorted(os.walk(out)):
        for name in sorted(names):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, out).replace(os.sep, "/")
            if relative == "sw.js":
                continue
            files.append(relative)
            digest.update(relative.encode() + b"\0" + open(path, "rb").read())
    worker = open(os.path.join(page, "sw.js.in"), encoding="utf-8").read()
    worker = worker.replace("@FILES@", json.dumps(["./"] + files)).replace("@VERSION@", digest.hexdigest()[:16])
    write(os.path.join(out, "sw.js"), worker)


if __name__ == "__main__":
    main(*sys.argv[1:])
