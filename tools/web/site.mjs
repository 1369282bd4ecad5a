// Finishes the browser build's site (tools/web/build runs it on build/web/site): adds the service
// worker, the web app manifest and its icons from app/web, stamps the page and the worker with the
// build's version and the program's sizes, and writes a brotli (.br) and a gzip (.gz) copy beside
// every file that compresses, for a server that sends them as they are (tools/web/serve).
//
//   node tools/web/site.mjs SITE_DIR
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.argv[2] || path.join(root, 'build/web/site'));
const page = path.join(root, 'app/web');

mkdirSync(path.join(site, 'icons'), { recursive: true });
for (const name of readdirSync(path.join(page, 'icons'))) copyFileSync(path.join(page, 'icons', name), path.join(site, 'icons', name));
copyFileSync(path.join(page, 'manifest.webmanifest'), path.join(site, 'manifest.webmanifest'));
// The page too: the program's build copies it only when the program itself is linked again.
copyFileSync(path.join(page, 'index.html'), path.join(site, 'index.html'));

// Every file of the site, the worker aside, as the worker caches them.
const files = [];
(function walk(dir) {
  for (const name of readdirSync(dir).sort()) {
    const full = path.join(dir, name);
    if (statSync(full).isDirectory()) walk(full);
    else if (!/\.(br|gz)$/.test(name)) files.push(path.relative(site, full).split(path.sep).join('/'));
  }
})(site);

const hash = createHash('sha256');
for (const name of files) hash.update(name).update(readFileSync(path.join(site, name)));
hash.update(readFileSync(path.join(page, 'sw.js')));
const version = hash.digest('hex').slice(0, 12);

const sizes = {};
for (const name of ['bonefall.js', 'bonefall.wasm', 'bonefall.data']) sizes[name] = statSync(path.join(site, name)).size;
const stamp = (text) => text.replaceAll('__BONEFALL_VERSION__', version)
  .replaceAll('__BONEFALL_SIZES__', JSON.stringify(sizes))
  .replaceAll('__BONEFALL_FILES__', JSON.stringify(files));
writeFileSync(path.join(site, 'index.html'), stamp(readFileSync(path.join(site, 'index.html'), 'utf8')));
writeFileSync(path.join(site, 'sw.js'), stamp(readFileSync(path.join(page, 'sw.js'), 'utf8')));
files.push('sw.js');

// Pictures are compressed already; a copy that saves under 5% is not worth a second file.
let plain = 0, brotli = 0, gzip = 0;
for (const name of files) {
  const full = path.join(site, name);
  rmSync(full + '.br', { force: true });
  rmSync(full + '.gz', { force: true });
  const bytes = readFileSync(full);
  plain += bytes.length;
  if (/\.png$/.test(name)) {
    brotli += bytes.length;
    gzip += bytes.length;
    continue;
  }
  const br = zlib.brotliCompressSync(bytes, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
  const gz = zlib.gzipSync(bytes, { level: 9 });
  if (br.length < bytes.length * 0.95) writeFileSync(full + '.br', br);
  if (gz.length < bytes.length * 0.95) writeFileSync(full + '.gz', gz);
  brotli += Math.min(br.length, bytes.length);
  gzip += Math.min(gz.length, bytes.length);
}
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
console.error(`web: site version ${version}, ${files.length} files: ${mb(plain)}, ${mb(brotli)} with brotli, ${mb(gzip)} with gzip`);
