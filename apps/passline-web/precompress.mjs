// Writes a Brotli (.br) and a gzip (.gz) copy beside each compressible file of the page, at
// the strongest settings, so that any static host that serves such copies (and
// apps/passline-web/serve.mjs) sends a phone a third of the bytes, with no work per request.
//   node apps/passline-web/precompress.mjs DIR FILE...
import { readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [dir, ...files] = process.argv.slice(2);
if (!dir || files.length === 0) {
  console.error('usage: precompress.mjs DIR FILE...');
  process.exit(2);
}
for (const f of files) {
  const path = join(dir, f);
  const mtime = (p) => { try { return statSync(p).mtimeMs; } catch { return -1; } };
  if (Math.min(mtime(path + '.br'), mtime(path + '.gz')) >= mtime(path)) continue;  // made from this very file
  const raw = readFileSync(path);
  const br = brotliCompressSync(raw, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: raw.length } });
  writeFileSync(path + '.br', br);
  writeFileSync(path + '.gz', gzipSync(raw, { level: 9 }));
}
