// A fresh load of the browser build on a slow phone: tools/web/serve, Debian's headless Chromium
// with its network held to 1.6 Mbit/s down and up with 150 ms of latency and its CPU slowed 4x
// (DevTools protocol emulation), an empty profile. Prints when the loading bar moved, the longest
// it stood still, when "Starting…" showed and when the first frame was drawn, and the bytes that
// crossed the network. Run it after tools/web/build:
//
//   node bench/web/load.mjs [--runs N]
import { spawn, execFileSync } from 'node:child_process';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const { chromium } = createRequire(path.join(root, 'tests/web/package.json'))('playwright-core');
const runsArg = process.argv.indexOf('--runs');
const runs = runsArg > 0 ? Math.max(1, +process.argv[runsArg + 1] || 1) : 1;

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

const port = await freePort();
const server = spawn(path.join(root, 'tools/web/serve'), [String(port)], { stdio: ['ignore', 'ignore', 'inherit'] });
const base = `http://127.0.0.1:${port}/`;
for (let i = 0; i < 100; i++) {
  try { if ((await fetch(base)).ok) break; } catch { /* not up yet */ }
  await new Promise((r) => setTimeout(r, 100));
}
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath, args, headless: true });

try {
  for (let run = 1; run <= runs; run++) {
    const context = await browser.newContext({ viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true });
    // Every change of the bar and its label, on the page's clock.
    await context.addInitScript(() => {
      window.__bar = [];
      document.addEventListener('DOMContentLoaded', () => {
        const fill = document.getElementById('fill'), label = document.getElementById('label');
        const note = () => window.__bar.push([performance.now(), fill.style.width, label.textContent]);
        new MutationObserver(note).observe(fill, { attributes: true });
        new MutationObserver(note).observe(label, { childList: true, characterData: true, subtree: true });
      });
    });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.goto(`${base}?ads=none`);
    await page.waitForFunction(() => window.bonefall && window.bonefall.frames.firstDrawn > 0, null, { timeout: 120_000 });
    const seen = await page.evaluate(() => ({ bar: window.__bar, firstFrame: window.bonefall.frames.firstDrawn }));
    const starting = seen.bar.find(([, , text]) => /Starting/.test(text));
    const moves = [];
    let width = '';
    for (const [at, w] of seen.bar) if (w !== width) { moves.push(at); width = w; }
    const until = starting ? starting[0] : seen.firstFrame;
    const stills = moves.filter((t) => t <= until).map((t, i, all) => (i ? t - all[i - 1] : t));
    console.log(JSON.stringify({
      run,
      firstBarMoveMs: Math.round(moves[0] || 0),
      longestStillMs: Math.round(Math.max(0, ...stills)),
      barMoves: moves.length,
      startingMs: starting ? Math.round(starting[0]) : null,
      firstFrameMs: Math.round(seen.firstFrame),
      networkKB: Math.round(bytes / 1024),
    }));
    await context.close();
  }
} finally {
  await browser.close();
  server.kill('SIGTERM');
}
