// node embed.js FOLDER: compresses the built front end into FOLDER, with the C++ table that compiles it in.
import { mkdir, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';
import { brotliCompress, constants } from 'node:zlib';

const mediaTypes = {
  '.css': 'text/css',
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webp': 'image/webp',
  '.woff2': 'font/woff2',
};

const folder = path.resolve(process.argv[2]);
await rm(folder, { recursive: true, force: true });
await mkdir(folder, { recursive: true });

async function embed(file, index) {
  const type = mediaTypes[path.extname(file)];
  if (!type) throw new Error(`No media type is known for ${file}.`);
  const contents = await readFile(path.join('build', file));
  // Pictures and fonts are compressed already.
  const params = { [constants.BROTLI_PARAM_QUALITY]: type.startsWith('text/') ? 11 : 1 };
  const compressed = await promisify(brotliCompress)(contents, { params });
  const stored = path.join(folder, `${index}.br`);
  await writeFile(stored, compressed);
  return {
    data: `asm(R"(.pushsection .rodata; asset_${index}: .incbin "${stored}"; .popsection)");
extern "C" __attribute__((visibility("hidden"))) const char asset_${index}[];`,
    row: `{"/${file}", "${type}", {asset_${index}, ${compressed.length}}, ${contents.length}},`,
  };
}

const entries = await readdir('build', { recursive: true, withFileTypes: true });
const files = entries
  .filter((e) => !e.isDirectory())
  .map((e) => path.relative('build', path.join(e.parentPath, e.name)));
const assets = await Promise.all(files.sort().map(embed));

await writeFile(
  path.join(folder, 'asset_table.cpp'),
  `#include "shell/assets.h"
${assets.map((asset) => asset.data).join('\n')}
std::span<const quorin::shell::Asset> quorin::shell::asset_table() {
static const Asset table[] = {
${assets.map((asset) => asset.row).join('\n')}
};
return table;
}
`,
);
