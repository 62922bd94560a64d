// A suite built to WebAssembly runs every case of the same suite's native
// build but the ones named as left out: a case, a source or the whole
// suite missing from the wasm build fails here.
//   node same_cases.mjs NATIVE_SUITE WASM_SUITE_JS [--arguments ARG...] [--left-out CASE...]
// ARG: what the wasm suite is run with (a --gtest_filter). CASE: a full
// case name ("StepsLocale.WritersIgnoreTheProcessNumericLocale").
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";

const [native, wasm, ...rest] = process.argv.slice(2);
const at = (flag) => rest.indexOf(flag);
const section = (flag) => {
  const from = at(flag);
  if (from < 0) return [];
  const next = rest.findIndex((word, i) => i > from && word.startsWith("--") && ["--arguments", "--left-out"].includes(word));
  return rest.slice(from + 1, next < 0 ? rest.length : next);
};
const suiteArguments = section("--arguments");
const leftOut = section("--left-out");

// The cases a gtest program would run, as "Suite.Case".
function cases(command, args) {
  const done = spawnSync(command, [...args, "--gtest_list_tests"], { encoding: "utf8", timeout: 120000 });
  if (done.status !== 0) {
    console.error(`${command} ${args.join(" ")} --gtest_list_tests: status ${done.status}\n${done.stderr}`);
    process.exit(1);
  }
  const names = [];
  let suite = "";
  for (const line of done.stdout.split("\n")) {
    const name = line.replace(/\s+#.*$/, "");
    if (!name.trim()) continue;
    if (!name.startsWith(" ")) suite = name.trim();
    else names.push(suite + name.trim());
  }
  return names;
}

for (const file of [native, wasm]) {
  if (!existsSync(file)) {
    console.error(`${file}: not built`);
    process.exit(1);
  }
}
const all = cases(native, []);
const run = new Set(cases(process.execPath, [wasm, ...suiteArguments]));
const missing = all.filter((name) => !run.has(name));
const unknown = [...run].filter((name) => !all.includes(name));
const unexpected = missing.filter((name) => !leftOut.includes(name));
const stale = leftOut.filter((name) => !missing.includes(name));
for (const name of unexpected) console.error(`not run in wasm: ${name}`);
for (const name of unknown) console.error(`in wasm only: ${name}`);
for (const name of stale) console.error(`named as left out, but run or gone: ${name}`);
if (all.length === 0 || unexpected.length || unknown.length || stale.length) process.exit(1);
console.log(`${run.size} of ${all.length} cases run in wasm; left out: ${leftOut.join(", ") || "none"}`);
