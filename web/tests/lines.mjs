// Generated batch lines, KIND<TAB>A<TAB>B, from a seed: formula numbers and
// names, short and long mantissas, every exponent range (overflow and
// underflow included), texts that are not numbers, blanks, multi-byte
// characters and malformed lines.

function random32(seed) {  // mulberry32
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const kNames = ["square-of-sum", "square-of-difference", "cube-of-sum", "cube-of-difference",
  "difference-of-squares", "sum-of-cubes", "difference-of-cubes"];
const kOdd = ["x", "", " ", "1,5", "--1", "+-2", "1e", "e5", ".", "5.", ".5", "1..2", "0x10", "inf", "nan",
  " 3", "3 ", "1 000", "١٢", "\u00a01", "1e+", "1E-0", "-0", "+0", "00012.50", "1e4999", "1e5000", "1e-5000",
  "1.7976931348623157e308", "1.79769313486232E308", "4.9406564584124654e-324", "2,5e3", "\u202e1",
  "\u2067x\u2069\u2069", "\x1b]0;title\x07", "\x01", "3\r", "\r", "\x7f", "é\u0301"];

export function makeLines(count, seed) {
  const next = random32(seed);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const digits = (n) => {
    let s = String(1 + Math.floor(next() * 9));
    for (let i = 1; i < n; i += 1) s += String(Math.floor(next() * 10));
    return s;
  };
  const number = () => {
    const r = next();
    const sign = next() < 0.3 ? "-" : next() < 0.05 ? "+" : "";
    if (r < 0.08) return pick(kOdd);
    if (r < 0.35) return sign + digits(1 + Math.floor(next() * 4));
    if (r < 0.6) return `${sign}${digits(1 + Math.floor(next() * 3))}.${digits(1 + Math.floor(next() * 6))}`;
    if (r < 0.8) return `${sign}${digits(17 + Math.floor(next() * 9))}`;
    const exponent = Math.floor(next() * 700) - 350;
    return `${sign}${digits(1)}.${digits(1 + Math.floor(next() * 17))}${next() < 0.5 ? "e" : "E"}${exponent}`;
  };
  const kind = () => {
    const r = next();
    if (r < 0.02) return pick(["0", "8", "", "x", "Square-of-sum", "1 "]);
    return r < 0.6 ? String(1 + Math.floor(next() * 7)) : pick(kNames);
  };
  const lines = [];
  for (let i = 0; i < count; i += 1) {
    const r = next();
    if (r < 0.005) lines.push(`${kind()}\t${number()}`);
    else if (r < 0.01) lines.push(`${kind()}\t${number()}\t${number()}\t${number()}`);
    else if (r < 0.02) lines.push(`${kind()}\t${number()}\t${number()}\r`);
    else lines.push(`${kind()}\t${number()}\t${number()}`);
  }
  return `${lines.join("\n")}\n`;
}
