// Packs PNG images into one .ico file; every current browser and Windows reads PNG entries.
// Usage: node write-favicon-ico.mjs OUT.ico IN-16.png IN-32.png IN-48.png
import { readFileSync, writeFileSync } from 'node:fs';

const [output, ...inputs] = process.argv.slice(2);
if (!output || inputs.length === 0) {
  console.error('usage: write-favicon-ico.mjs OUT.ico IN.png...');
  process.exit(2);
}

const pngSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const images = inputs.map((path) => {
  const bytes = readFileSync(path);
  if (bytes.length < 24 || !bytes.subarray(0, 8).equals(pngSignature)) {
    throw new Error(`${path} is not a PNG image`);
  }
  const width = bytes.readUInt32BE(16);
  const height = bytes.readUInt32BE(20);
  if (width > 256 || height > 256) {
    throw new Error(`${path} is ${width}x${height}; an icon entry holds at most 256x256`);
  }
  return { bytes, width, height };
});

const header = Buffer.alloc(6);
header.writeUInt16LE(0, 0);
header.writeUInt16LE(1, 2); // 1 = icon
header.writeUInt16LE(images.length, 4);

const entries = Buffer.alloc(16 * images.length);
let offset = header.length + entries.length;
images.forEach(({ bytes, width, height }, index) => {
  const at = index * 16;
  entries.writeUInt8(width === 256 ? 0 : width, at); // 0 stands for 256
  entries.writeUInt8(height === 256 ? 0 : height, at + 1);
  entries.writeUInt8(0, at + 2); // no palette
  entries.writeUInt8(0, at + 3);
  entries.writeUInt16LE(1, at + 4); // colour planes
  entries.writeUInt16LE(32, at + 6); // bits per pixel
  entries.writeUInt32LE(bytes.length, at + 8);
  entries.writeUInt32LE(offset, at + 12);
  offset += bytes.length;
});

writeFileSync(output, Buffer.concat([header, entries, ...images.map((image) => image.bytes)]));
