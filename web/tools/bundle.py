"""Joins ES modules into one module, so that a page asks for one script
instead of one after another. Each module but the entry becomes a function
run once that returns its exports; the entry stays at the top level (its
top-level await is kept), and what it exports the bundle exports. An import
of a module not given stays an import, at the top of the bundle. Only the
forms the page's modules use are taken; anything else stops the build:
    import NAME from "./file.js";     import { a, b as c } from "./file.js";
    export function|const|let|class|async function NAME ...
    export default NAME;              export { a, b as c };"""
import os
import re

IMPORT = re.compile(r'^import\s+(?:(?P<default>[\w$]+)|\{(?P<names>[^}]*)\})\s+from\s+"\./(?P<file>[\w.-]+)";?[ \t]*$',
                    re.M)
ANY_IMPORT = re.compile(r"^\s*import\b(?!\.meta|\()", re.M)
DECLARED_EXPORT = re.compile(r"^export\s+((?:async\s+)?function\*?|const|let|var|class)\s+([\w$]+)", re.M)
DEFAULT_EXPORT = re.compile(r"^export\s+default\s+([\w$]+)\s*;?[ \t]*$", re.M)
LIST_EXPORT = re.compile(r"^export\s*\{([^}]*)\}\s*;?[ \t]*$", re.M)
ANY_EXPORT = re.compile(r"^\s*export\b", re.M)


class BundleError(Exception):
    pass


def pairs(names):
    """'a, b as c' -> [('a', 'a'), ('b', 'c')]"""
    result = []
    for item in names.split(","):
        item = item.strip()
        if not item:
            continue
        parts = item.split()
        if len(parts) == 1:
            result.append((parts[0], parts[0]))
        elif len(parts) == 3 and parts[1] == "as":
            result.append((parts[0], parts[2]))
        else:
            raise BundleError(f"cannot read the names {names!r}")
    return result


def variable(file):
    return "$module_" + re.sub(r"\W", "_", file)


class Module:
    def __init__(self, file, text, given):
        self.file, self.given = file, given
        self.imports, self.kept, self.exports = [], [], []  # exports: (local, exported)
        text = IMPORT.sub(lambda m: self._import(m), text)
        if ANY_IMPORT.search(text):
            raise BundleError(f"{file}: an import that is not of a file beside it: "
                              f"{ANY_IMPORT.search(text).group(0).strip()}...")
        text = DECLARED_EXPORT.sub(lambda m: self._declared(m), text)
        text = DEFAULT_EXPORT.sub(lambda m: self._listed([(m.group(1), "default")]), text)
        text = LIST_EXPORT.sub(lambda m: self._listed(pairs(m.group(1))), text)
        if ANY_EXPORT.search(text):
            raise BundleError(f"{file}: an export of a form not taken here")
        self.body = text

    def _import(self, match):
        target = match.group("file")
        if target not in self.given:
            self.kept.append(match.group(0).strip())
            return ""
        self.imports.append(target)
        if match.group("default"):
            return f"const {match.group('default')} = {variable(target)}.default;"
        bound = ", ".join(name if name == local else f"{name}: {local}" for name, local in pairs(match.group("names")))
        return f"const {{ {bound} }} = {variable(target)};"

    def _declared(self, match):
        self.exports.append((match.group(2), match.group(2)))
        return f"{match.group(1)} {match.group(2)}"

    def _listed(self, names):
        self.exports.extend(names)
        return ""


def order(modules, entry):
    """The modules the entry needs, each after those it imports."""
    done, visiting, result = set(), set(), []

    def visit(file):
        if file in done:
            return
        if file in visiting:
            raise BundleError(f"modules import each other in a circle through {file}")
        if file not in modules:
            raise BundleError(f"no module {file}")
        visiting.add(file)
        for target in modules[file].imports:
            visit(target)
        visiting.discard(file)
        done.add(file)
        result.append(file)

    visit(entry)
    return result


def bundle(sources, entry):
    """sources: {file name: text}; the bundle's text, the entry last."""
    modules = {file: Module(file, text, set(sources)) for file, text in sources.items()}
    needed = order(modules, entry)
    chunks = [line for file in needed for line in modules[file].kept]
    for file in needed:
        module = modules[file]
        if file == entry:
            chunks.append(f"// {file}\n{module.body}")
            if module.exports:
                listed = ", ".join(local if local == name else f"{local} as {name}" for local, name in module.exports)
                chunks.append(f"export {{ {listed} }};")
            continue
        returned = ", ".join(f"{name}: {local}" for local, name in module.exports)
        chunks.append(f"// {file}\nconst {variable(file)} = (() => {{\n{module.body}\nreturn {{ {returned} }};\n}})();")
    return "\n".join(chunks) + "\n"


def bundle_files(paths, entry):
    return bundle({os.path.basename(p): open(p, encoding="utf-8").read() for p in paths}, entry)
