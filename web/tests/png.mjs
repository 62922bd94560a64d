// The pixels of an 8-bit RGB or RGBA PNG, as the browsers' screenshots are,
// or of a 16-bit one, as the edition's pictures are:
// { width, height, pixel(x, y) -> "r,g,b" (8-bit), samples: every row's
// unfiltered bytes, one after another }.
import { inflateSync } from "node:zlib";

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

export function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0, depth = 8;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString("latin1", at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (![8, 16].includes(body[8]) || body[12] !== 0 || ![2, 6].includes(body[9])) {
        throw new Error("not an 8- or 16-bit RGB(A) PNG");
      }
      depth = body[8];
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const step = channels * (depth / 8);  // bytes a pixel
  const stride = width * step;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x += 1) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= step ? out[y * stride + x - step] : 0;
      const up = y > 0 ? out[(y - 1) * stride + x] : 0;
      const corner = x >= step && y > 0 ? out[(y - 1) * stride + x - step] : 0;
      const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, corner)][filter];
      out[y * stride + x] = (value + predicted) & 0xff;
    }
  }
  const pixel = (x, y) => {
    const i = y * stride + x * step;
    return `${out[i]},${out[i + 1]},${out[i + 2]}`;
  };
  return { width, height, pixel, samples: out };
}
