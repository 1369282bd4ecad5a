// The browser build's test: serves build/web/site with tools/web/serve, opens it in Debian's
// headless Chromium (driven by playwright-core) as a 540x960 portrait phone with touch, and plays:
// the home screen draws, a tap on PLAY starts the round, a drag on the joystick walks the character
// off its ledge and it falls, the round is won, its replay's clip is made with SHARE and saved,
// its coins are taken, and after a reload the progress is still there. Then the page's own promises: the WebGL context comes back after a loss, a hidden
// page pauses the game, a copy of the save to IndexedDB cut off half-way keeps the last good save,
// and a page closed right after a save never loses progress. Then what a phone meets beyond that:
// the server's precompressed files, rounds on a slow phone (every animation frame held up by a
// 150 ms busy-wait), two tabs on the same storage, an offline start after the first visit, the web
// app manifest, and the log's levels on the console.
//
//   node tests/web/browser-test.mjs [--out DIR] [--port N]    (tools/web/test builds first, then runs this;
//   the server takes a free port unless given one)
//
// One line per check, figures as JSON in DIR/figures.json with the screenshots, and a closing
// "N passed, N failed" line; exits non-zero on any failure.
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const outArg = process.argv.indexOf('--out');
const out = path.resolve(outArg > 0 ? process.argv[outArg + 1] : path.join(root, 'build/web/test'));
mkdirSync(out, { recursive: true });

let passed = 0, failed = 0;
const figures = {};
function check(ok, what, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  return ok;
}

// The whole test is bounded: a stuck browser or server ends it as a failure.
const deadline = setTimeout(() => {
  console.log('FAIL the browser test did not finish in 540 s');
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
}, 540_000);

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

async function waitForServer(url, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    try {
      const response = await fetch(url);
      if (response.ok) return true;
    } catch { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  return false;
}

// A PNG as RGBA rows: 8-bit RGB or RGBA, not interlaced, as Chromium writes screenshots.
function decodePng(buffer) {
  let at = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const kind = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unexpected PNG format');
      type = body[9];
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = type === 6 ? 4 : type === 2 ? 3 : 0;
  if (!channels) throw new Error('unexpected PNG colour type ' + type);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) pixels[(y * width + x) * 4 + k] = line[x * channels + k];
      pixels[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    previous = line;
  }
  return { width, height, pixels };
}

// How much of a picture is drawn: distinct colours (in 4-bit steps) and the share of pixels that
// differ from the page's background.
function picture(png) {
  const { width, height, pixels } = decodePng(png);
  const colours = new Set();
  let drawn = 0;
  for (let i = 0; i < width * height; i++) {
    const r = pixels[i * 4], g = pixels[i * 4 + 1], b = pixels[i * 4 + 2];
    colours.add((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
    // The page's own background, #12151b, and black.
    const background = Math.abs(r - 0x12) + Math.abs(g - 0x15) + Math.abs(b - 0x1b) < 12 || r + g + b < 12;
    if (!background) drawn++;
  }
  return { width, height, colours: colours.size, drawnShare: drawn / (width * height) };
}

// The home screen of a round ready to play.
const home = (x) => x.state === 'Lobby' && x.panels.includes('PanelHome') && x.ready;

async function state(page) { return page.evaluate(() => window.bonefall && window.bonefall.state()); }

async function waitState(page, predicate, ms, what) {
  const end = Date.now() + ms;
  let last = null;
  while (Date.now() < end) {
    last = await state(page).catch(() => null);
    if (last && predicate(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)}`);
}

// A fresh start greets the player with today's daily reward over the home screen: put away with its
// close button, as a player on the way to PLAY would.
async function closeGreeting(page) {
  const s = await state(page).catch(() => null);
  if (!s || !Array.isArray(s.panels) || !s.panels.includes('PanelDailyReward')) return;
  const at = await page.evaluate(() => window.bonefall.button('DailyClose'));
  if (!at) return;
  await page.touchscreen.tap(at[0], at[1]);
  await waitState(page, (x) => !x.panels.includes('PanelDailyReward'), 5_000, 'the daily reward to close');
}

async function tapButton(page, name, ms = 10_000) {
  if (name === 'Play') await closeGreeting(page);
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const at = await page.evaluate((n) => window.bonefall.button(n), name);
    if (at) {
      await page.touchscreen.tap(at[0], at[1]);
      return at;
    }
    await page.waitForTimeout(100);
  }
  throw new Error(`no ${name} button to tap`);
}

// A finger on the page through the DevTools protocol: touchstart, moves, touchend, as a phone sends.
async function touch(cdp, type, x, y) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 8, radiusY: 8, force: 1 }],
  });
}

// Taps PLAY, drags the joystick forward until the character walks off its ledge, lets go, and
// follows the fall to the end of the round: its last state, the lowest height of the doll and the
// seconds it took.
async function playRound(context, page) {
  await tapButton(page, 'Play');
  await waitState(page, (x) => x.state === 'Playing', 20_000, 'the round to start');
  const cdp = await context.newCDPSession(page);
  const [sx, sy] = await page.evaluate(() => window.bonefall.screenPoint(0.5, 0.3));
  await touch(cdp, 'touchStart', sx, sy);
  for (let i = 1; i <= 10; i++) {
    await touch(cdp, 'touchMove', sx, sy - i * 12);
    await page.waitForTimeout(16);
  }
  await waitState(page, (x) => x.falling, 30_000, 'the fall');
  await touch(cdp, 'touchEnd', sx, sy - 120);
  const started = Date.now();
  let lowest = Infinity, s = null;
  while (Date.now() - started < 90_000) {
    s = await state(page);
    lowest = Math.min(lowest, s.height);
    if (s.state === 'GameWin' || s.state === 'GameOver') break;
    await page.waitForTimeout(200);
  }
  await cdp.detach();
  return { s, lowest, seconds: (Date.now() - started) / 1000 };
}

// REPLAY on the result screen, then SHARE as a player would: the page records the clip while the
// replay plays it (its controls put away, a progress bar over the canvas), then the button offers
// it; with no share sheet in headless Chromium, the tap downloads it. The video is then checked as
// a player's phone would meet it: it plays in a <video>, portrait, 4 to 30 s, with its sound, and
// its picture is the fall. Leaving the replay drops it and puts the result screen back.
async function shareTheFall(page) {
  // The result screen's buttons come up first (a REPLAY before them leaves the screen without TAKE).
  await page.waitForFunction(() => !!window.bonefall.button('Take'), null, { timeout: 20_000 });
  await tapButton(page, 'Replay');
  await page.waitForFunction(() => !!window.bonefall.button('Share'), null, { timeout: 10_000 });
  await page.waitForTimeout(500);
  const pressed = Date.now();
  await tapButton(page, 'Share');
  await page.waitForFunction(() => window.bonefall.clip().state === 'recording', null, { timeout: 5000 });
  const recording = await page.evaluate(() => ({
    overlay: getComputedStyle(document.getElementById('clip')).display,
    controls: ['Pause', 'Close', 'Share'].filter((n) => window.bonefall.button(n)),
  }));
  check(recording.overlay === 'block' && recording.controls.length === 0,
        'a tap on SHARE records the clip, its progress over the canvas and the replay\'s controls put away',
        JSON.stringify(recording));
  await page.waitForTimeout(2500);
  await page.screenshot({ path: path.join(out, 'web-clip-recording.png') });
  await page.waitForFunction(() => !['recording', 'finishing'].includes(window.bonefall.clip().state), null,
                             { timeout: 45_000 });
  const made = await page.evaluate(() => {
    const c = window.bonefall.clip();
    return { state: c.state, type: c.type, bytes: c.blob ? c.blob.size : 0, recordMs: Math.round(c.recordMs),
             finishMs: Math.round(c.finishMs), frames: c.frames, error: c.error };
  });
  const waited = Date.now() - pressed;
  const ready = logs.some((l) => /The clip is ready: a tap saves it/.test(l));
  check(made.state === 'ready' && ready && !!(await page.evaluate(() => window.bonefall.button('Share'))),
        'the clip is made and the button offers to save it (no share sheet here)', JSON.stringify(made));
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(out, 'web-clip-ready.png') });

  let download = page.waitForEvent('download', { timeout: 10_000 });
  await tapButton(page, 'Share');
  const saved = await download;
  const name = saved.suggestedFilename();
  const file = path.join(out, name);
  await saved.saveAs(file);
  // A second tap saves it again: nothing is lost by a first try that went nowhere.
  download = page.waitForEvent('download', { timeout: 10_000 });
  await tapButton(page, 'Share');
  const again = (await download).suggestedFilename();
  check(/^bonefall-\d{8}-\d{6}-level_\d+\.(webm|mp4)$/.test(name) && again === name,
        'a tap on SAVE downloads the clip, named by date and level, and the button stays for another', name);

  const video = await page.evaluate(async () => {
    const blob = window.bonefall.clip().blob;
    const element = document.createElement('video');
    element.muted = true;
    element.playsInline = true;
    element.src = URL.createObjectURL(blob);
    document.body.appendChild(element);
    await new Promise((resolve, reject) => {
      element.onloadeddata = resolve;
      element.onerror = () => reject(new Error('the video does not load: ' + (element.error && element.error.message)));
    });
    // Two moments of the fall, drawn as a player would see them: the picture, and that it moves.
    const canvas = document.createElement('canvas');
    canvas.width = element.videoWidth;
    canvas.height = element.videoHeight;
    const paint = canvas.getContext('2d', { willReadFrequently: true });
    const frames = [];
    for (const at of [0.3, 0.7]) {
      await new Promise((resolve) => { element.onseeked = resolve; element.currentTime = element.duration * at; });
      // The sought frame reaches a canvas a moment after the seek on a busy page: a few looks.
      let pixels = null;
      const colours = new Set();
      for (let look = 0; look < 30 && colours.size <= 1; look++) {
        if (look) await new Promise((resolve) => setTimeout(resolve, 100));
        paint.drawImage(element, 0, 0);
        pixels = paint.getImageData(0, 0, canvas.width, canvas.height).data;
        colours.clear();
        for (let i = 0; i < pixels.length; i += 16) colours.add((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4));
      }
      frames.push({ colours: colours.size, pixels });
    }
    let changed = 0;
    for (let i = 0; i < frames[0].pixels.length; i += 4) if (Math.abs(frames[0].pixels[i] - frames[1].pixels[i]) > 24) changed++;
    const sound = await new AudioContext().decodeAudioData(await blob.arrayBuffer())
      .then((audio) => {
        let peak = 0;
        for (let c = 0; c < audio.numberOfChannels; c++) for (const x of audio.getChannelData(c)) peak = Math.max(peak, Math.abs(x));
        return { channels: audio.numberOfChannels, seconds: audio.duration, peak };
      }, (e) => ({ channels: 0, error: String(e) }));
    element.remove();
    return { width: element.videoWidth, height: element.videoHeight, seconds: element.duration,
             colours: frames.map((f) => f.colours), changedShare: changed / (frames[0].pixels.length / 4), sound };
  });
  figures.clip = { type: made.type, bytes: made.bytes, width: video.width, height: video.height,
                   seconds: +video.seconds.toFixed(2), recordMs: made.recordMs, finishMs: made.finishMs,
                   tapToReadyMs: waited, framesDrawn: made.frames,
                   framesPerSecond: +(made.frames / (made.recordMs / 1000)).toFixed(1),
                   soundPeak: +(video.sound.peak || 0).toFixed(3) };
  check(video.width >= 540 && video.height >= 960 && video.height > video.width &&
        video.seconds >= 4 && video.seconds <= 30 && Math.abs(video.seconds - made.recordMs / 1000) < 0.5,
        'the clip plays in a <video>: portrait, 540x960 or larger, 4 to 30 s',
        `${video.width}x${video.height}, ${video.seconds.toFixed(2)} s, ${made.type}, ${made.bytes} bytes`);
  check(video.sound.channels > 0 && Math.abs(video.sound.seconds - video.seconds) < 0.5,
        'the clip has the game\'s sound', JSON.stringify(video.sound));
  check(video.colours.every((c) => c >= 20) && video.changedShare > 0.05, 'the clip\'s picture is the fall, moving',
        `${video.colours.join(' and ')} colours, ${(video.changedShare * 100).toFixed(0)}% of the picture changes`);

  await tapButton(page, 'Close');
  const left = await waitState(page, (x) => x.panels.includes('PanelGameWin'), 5000, 'the result screen after the replay');
  const dropped = await page.waitForFunction(() => window.bonefall.clip().state === 'idle', null, { timeout: 3000 })
    .then(() => true, () => false);
  check(dropped && left.state === 'GameWin', 'leaving the replay drops the clip and puts the result screen back');

  // A phone's browser has a share sheet for files. Headless Chromium has none, so the page gets a
  // stand-in that notes whether the tap still counted as a gesture, and is closed the first time
  // without sending (as a player who changes their mind).
  await page.evaluate(() => {
    window.sheet = [];
    navigator.canShare = (data) => !!(data && data.files && data.files.length);
    navigator.share = (data) => {
      const file = data.files[0];
      window.sheet.push({ gesture: navigator.userActivation.isActive, name: file.name, type: file.type, bytes: file.size });
      return window.sheet.length === 1 ? Promise.reject(new DOMException('Share canceled', 'AbortError')) : Promise.resolve();
    };
  });
  await tapButton(page, 'Replay');
  await tapButton(page, 'Share');
  await page.waitForFunction(() => window.bonefall.clip().state === 'ready', null, { timeout: 60_000 });
  const send = logs.some((l) => /The clip is ready: a tap shares it/.test(l));
  let downloads = 0;
  page.on('download', () => { downloads++; });
  await tapButton(page, 'Share');
  await page.waitForFunction(() => window.bonefall.clip().offers.length === 3, null, { timeout: 5000 });
  await tapButton(page, 'Share');
  await page.waitForFunction(() => window.bonefall.clip().offers.length === 4, null, { timeout: 5000 });
  const sheet = await page.evaluate(() => ({ opened: window.sheet, offers: window.bonefall.clip().offers.slice(2) }));
  check(send && sheet.opened.length === 2 && sheet.opened.every((o) => o.gesture && o.bytes > 0 && /^video\//.test(o.type)) &&
        sheet.opened[0].name === sheet.opened[1].name && sheet.offers.join() === 'cancelled,shared' && downloads === 0,
        'with a share sheet the button says SEND, a tap opens it, and one closed without sending keeps the clip for the next tap',
        JSON.stringify(sheet));
  await tapButton(page, 'Close');
  await waitState(page, (x) => x.panels.includes('PanelGameWin'), 5000, 'the result screen after the replay');
}

async function openGame(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (e) => { errors.push(`page error: ${e.message}`); });
  page.on('console', (m) => {
    const text = m.text();
    logs.push(text);
    consoleTypes.push([m.type(), text]);
    if (m.type() === 'error' || /\[error\]/.test(text)) errors.push(text);
  });
  const started = Date.now();
  await page.goto(url);
  try {
    await page.waitForFunction(() => window.bonefall && window.bonefall.frames.firstDrawn > 0, null, { timeout: 30_000 });
  } catch (e) {
    // What the page shows instead: the bar, a failure or the other-tab notice.
    const shown = await page.evaluate(async () => ({
      label: document.getElementById('label').textContent,
      elsewhere: getComputedStyle(document.getElementById('elsewhere')).display + ' ' + document.getElementById('elsewhere').textContent,
      locks: navigator.locks ? await navigator.locks.query() : null,
    })).catch(() => null);
    throw new Error(`no first frame in 30 s: ${JSON.stringify(shown)}`);
  }
  const firstDrawn = await page.evaluate(() => window.bonefall.frames.firstDrawn);
  return { page, firstDrawn, wall: Date.now() - started };
}

const errors = [];
const logs = [];
const consoleTypes = [];
let server = null, browser = null;

try {
  const portArg = process.argv.indexOf('--port');
  const port = portArg > 0 ? Number(process.argv[portArg + 1]) : await freePort();
  server = spawn(path.join(root, 'tools/web/serve'), [String(port)], { stdio: ['ignore', 'ignore', 'pipe'] });
  const base = `http://127.0.0.1:${port}/`;
  if (!check(await waitForServer(base, 10_000), 'tools/web/serve answers', base)) throw new Error('no server');
  // The server sends the build's precompressed copies, as a real host would.
  {
    const coded = {};
    for (const coding of ['br', 'gzip']) {
      const response = await fetch(`${base}bonefall.wasm?v=test`, { headers: { 'Accept-Encoding': coding } });
      await response.arrayBuffer();
      coded[coding] = [response.headers.get('content-encoding'), response.headers.get('content-length'),
                       response.headers.get('cache-control')];
    }
    const page = await fetch(base);
    await page.text();
    figures.wasmSent = { brotliBytes: +coded.br[1], gzipBytes: +coded.gzip[1] };
    check(coded.br[0] === 'br' && coded.gzip[0] === 'gzip' && /immutable/.test(coded.br[2]) &&
          page.headers.get('cache-control') === 'no-cache',
          'bonefall.wasm is sent precompressed, the page is checked on every start',
          `${coded.br[1]} bytes with brotli, ${coded.gzip[1]} with gzip`);
  }

  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=document-user-activation-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath, args, headless: true });
  const context = await browser.newContext({
    viewport: { width: 540, height: 960 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1,
  });
  // No consent form or ad cards: the page's own flow is what this test follows.
  const url = `${base}?seed=1&ads=none`;

  // 1. The home screen, drawn.
  const first = await openGame(context, url);
  let page = first.page;
  figures.firstDrawnFrameMs = Math.round(first.firstDrawn);
  console.log(`info the first frame was drawn ${Math.round(first.firstDrawn)} ms after navigation`);
  let s = await waitState(page, home, 30_000, 'the home screen');
  figures.homeScreenMs = Math.round(await page.evaluate(() => performance.now()));
  check(s.LEVEL === 0 && s.MONEY === 0, 'a fresh browser starts from a fresh save', JSON.stringify(s));
  await page.waitForTimeout(1000);
  let shot = await page.screenshot({ path: path.join(out, 'web-home.png') });
  let pic = picture(shot);
  check(pic.width === 540 && pic.height === 960 && pic.colours >= 20 && pic.drawnShare > 0.9,
        'the canvas draws the home screen', `${pic.colours} colours, ${(pic.drawnShare * 100).toFixed(0)}% drawn`);
  // Headless Chromium lets sound start without a gesture; a phone's browser does not. The context
  // is put back to how a phone starts it, so the tap below shows the page unlocking it.
  const audioAtLoad = await page.evaluate(() => window.bonefall.audio());
  const audioBefore = await page.evaluate(async () => {
    await Promise.all(window.bonefall.audioContexts.map((c) => c.suspend()));
    return window.bonefall.audio();
  });

  // 2. PLAY, tapped with a finger where the button is.
  const play = await tapButton(page, 'Play');
  s = await waitState(page, (x) => x.state === 'Playing', 10_000, 'the round to start');
  check(true, 'a tap on PLAY starts the round', `tapped at ${play.map(Math.round)}`);
  await page.waitForTimeout(300);
  const audioAfter = await page.evaluate(() => window.bonefall.audio());
  figures.audio = { atLoad: audioAtLoad, beforeTap: audioBefore, afterTap: audioAfter };
  check(audioBefore.length > 0 && audioBefore.every((a) => a === 'suspended') && audioAfter.every((a) => a === 'running'),
        'the first touch unlocks the sound', `${audioBefore.join(',')} before the tap, ${audioAfter.join(',')} after`);

  // 3. The joystick, dragged forward until the character walks off its ledge.
  const cdp = await context.newCDPSession(page);
  const [sx, sy] = await page.evaluate(() => window.bonefall.screenPoint(0.5, 0.3));
  await touch(cdp, 'touchStart', sx, sy);
  for (let i = 1; i <= 10; i++) {
    await touch(cdp, 'touchMove', sx, sy - i * 15);
    await page.waitForTimeout(16);
  }
  s = await waitState(page, (x) => x.falling, 15_000, 'the fall');
  await touch(cdp, 'touchEnd', sx, sy - 150);
  const fallStart = s.height;
  await page.waitForTimeout(1500);
  shot = await page.screenshot({ path: path.join(out, 'web-fall.png') });
  pic = picture(shot);
  // Frame times while falling: the interval between animation frames and the game's own work.
  const frames = await page.evaluate(() => {
    const recent = window.bonefall.frames.recent.slice(-90);
    const gaps = recent.slice(1).map((f, i) => f[0] - recent[i][0]);
    const mean = (xs) => xs.reduce((a, b) => a + b, 0) / Math.max(xs.length, 1);
    const sorted = gaps.slice().sort((a, b) => a - b);
    return { intervalMs: mean(gaps), p95IntervalMs: sorted[Math.floor(sorted.length * 0.95)] || 0,
             workMs: mean(recent.map((f) => f[1])) };
  });
  s = await state(page);
  figures.fall = { heightAtStart: fallStart, heightAfter1_5s: s.height,
                   frameIntervalMs: +frames.intervalMs.toFixed(1), p95FrameIntervalMs: +frames.p95IntervalMs.toFixed(1),
                   gameWorkMs: +frames.workMs.toFixed(1) };
  // Down at least 2 m: the level's first shelf stands 4.5 m below the ledge, and the body may be on it.
  check(s.falling && s.height < fallStart - 2, 'a drag on the joystick walks the character off its ledge and it falls',
        `height ${fallStart.toFixed(1)} -> ${s.height.toFixed(1)} m`);
  check(pic.colours >= 20, 'the fall is drawn', `${pic.colours} colours; frames every ${frames.intervalMs.toFixed(1)} ms, ` +
        `game work ${frames.workMs.toFixed(1)} ms`);

  // 4. The round ends; its coins are taken through the result screens, back to the next home screen.
  s = await waitState(page, (x) => x.state === 'GameWin' || x.state === 'GameOver', 90_000, 'the end of the round');
  check(s.state === 'GameWin' && s.LEVEL === 1, 'the round is won and the level goes up', JSON.stringify(s));
  await shareTheFall(page);
  const end = Date.now() + 30_000;
  while (Date.now() < end) {
    const cur = await state(page);
    if (home(cur)) break;
    const pressed = (await page.evaluate(() => window.bonefall.button('Take'))) ? 'Take'
      : (await page.evaluate(() => window.bonefall.button('Next'))) ? 'Next' : null;
    // A button seen a moment ago may be on its way out (a slow machine): the loop looks again.
    if (pressed) await tapButton(page, pressed, 1000).catch(() => {});
    await page.waitForTimeout(400);
  }
  s = await waitState(page, home, 15_000, 'the next home screen');
  const progress = { LEVEL: s.LEVEL, MONEY: s.MONEY };
  // The coins are what the round's breaks paid: none for a fall that broke nothing.
  check(progress.LEVEL === 1 && progress.MONEY >= 0, 'through the result screens the next round waits', JSON.stringify(progress));
  await page.evaluate(() => window.bonefall.storage.idle());
  const storage = await page.evaluate(() => ({ syncs: window.bonefall.storage.syncs, failures: window.bonefall.storage.failures }));
  check(storage.syncs > 0 && storage.failures === 0, 'every save is copied to IndexedDB', JSON.stringify(storage));

  // 5. A reload keeps the progress.
  await page.reload();
  await page.waitForFunction(() => window.bonefall && window.bonefall.frames.firstDrawn > 0, null, { timeout: 30_000 });
  figures.reloadFirstDrawnFrameMs = Math.round(await page.evaluate(() => window.bonefall.frames.firstDrawn));
  s = await waitState(page, home, 30_000, 'the home screen after a reload');
  check(s.LEVEL === progress.LEVEL && s.MONEY === progress.MONEY, 'after a reload the progress is kept', JSON.stringify(s));

  // 6. The WebGL context, lost and given back: the game draws again.
  await page.evaluate(() => {
    window.__lose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.__lose.loseContext();
  });
  await waitState(page, (x) => !x.drawing, 5000, 'the renderer to notice the lost context');
  await page.waitForTimeout(300);
  await page.evaluate(() => window.__lose.restoreContext());
  await waitState(page, (x) => x.drawing, 5000, 'the renderer to be rebuilt');
  await page.waitForTimeout(500);
  pic = picture(await page.screenshot());
  check(pic.colours >= 20 && pic.drawnShare > 0.9, 'after a lost WebGL context the game draws again', `${pic.colours} colours`);

  // 7. A hidden page pauses the game (OnApplicationPause) and copies the save; shown, it goes on.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hiddenState = await state(page);
  await setHidden(false);
  const shownState = await state(page);
  check(hiddenState.paused && !shownState.paused, 'a hidden page pauses the game and a shown one resumes it');

  // 8. A copy to IndexedDB cut off half-way (as when the page dies mid-save) keeps the last good save.
  await page.evaluate(() => window.bonefall.storage.idle());
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...a) {
      const request = put.apply(this, a);
      this.transaction.abort();
      return request;
    };
  });
  const torn = await page.evaluate(() => window.bonefall.addCoins(11));
  await page.waitForFunction(() => window.bonefall.storage.failures > 0, null, { timeout: 5000 });
  await page.reload();
  s = await waitState(page, home, 30_000, 'the home screen');
  check(s.MONEY === progress.MONEY && s.LEVEL === progress.LEVEL && torn === progress.MONEY + 11,
        'a copy to IndexedDB cut off half-way leaves the last good save', `coins ${s.MONEY} (the cut-off save had ${torn})`);

  // 9. A page closed right after a save: the next one finds that save or the one before, never less.
  const before = await state(page);
  const added = await page.evaluate(() => window.bonefall.addCoins(7));
  await page.close();
  const next = await openGame(context, url);
  page = next.page;
  s = await waitState(page, home, 30_000, 'the home screen');
  check(s.LEVEL === before.LEVEL && (s.MONEY === before.MONEY || s.MONEY === added),
        'a page closed right after a save keeps the last good progress',
        `coins ${s.MONEY} (${s.MONEY === added ? 'the new save' : 'the one before'})`);

  // 10. The mouse is a pointer too: a click on PLAY starts the round.
  await closeGreeting(page);
  const at = await page.evaluate(() => window.bonefall.button('Play'));
  await page.mouse.click(at[0], at[1]);
  s = await waitState(page, (x) => x.state === 'Playing', 10_000, 'the round to start after a click');
  check(true, 'a mouse click on PLAY starts the round');
  await page.close();

  // 11. Offline: the service worker kept the site on the first visit; with the network cut, the
  // game starts and plays.
  page = (await openGame(context, url)).page;
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 15_000 });
  await context.setOffline(true);
  try {
    await page.reload();
    await page.waitForFunction(() => window.bonefall && window.bonefall.frames.firstDrawn > 0, null, { timeout: 30_000 });
    s = await waitState(page, home, 30_000, 'the home screen offline');
    check(s.LEVEL === before.LEVEL, 'after the first visit the game starts with the network cut', JSON.stringify(s));
    await tapButton(page, 'Play');
    await waitState(page, (x) => x.state === 'Playing', 10_000, 'an offline round to start');
  } finally {
    await context.setOffline(false);
  }
  await page.close();

  // 12. The web app manifest: installable, full screen, portrait, with the game's icons.
  {
    const manifestPage = await context.newPage();
    await manifestPage.goto(url);
    const cdp = await context.newCDPSession(manifestPage);
    const app = await cdp.send('Page.getAppManifest');
    const manifest = JSON.parse(app.data || '{}');
    const icons = [];
    for (const icon of manifest.icons || []) {
      const bytes = Buffer.from(await (await fetch(new URL(icon.src, app.url))).arrayBuffer());
      // A PNG's size is in its header (IHDR, right after the signature).
      const png = bytes.toString('latin1', 1, 4) === 'PNG' ? { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) } : {};
      icons.push(`${png.width}x${png.height}` === icon.sizes ? icon.sizes : `${icon.sizes} is ${png.width}x${png.height}`);
    }
    check(app.errors.length === 0 && manifest.name === 'Bonefall' && manifest.display === 'fullscreen' &&
          manifest.orientation === 'portrait' && /^#/.test(manifest.theme_color) &&
          icons.includes('192x192') && icons.includes('512x512') && icons.every((i) => /^\d+x\d+$/.test(i)),
          'the web app manifest names the game, starts it full screen in portrait with its icons',
          `${icons.join(', ')}; ${app.errors.map((e) => e.message).join('; ')}`);
    await cdp.detach();
    await manifestPage.close();
  }

  // 13. Two tabs on the same storage: the second says the game is open elsewhere; taken over, the
  // first stops writing, so the coins added in the second survive whatever the first does.
  {
    const tabs = await browser.newContext({ viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true });
    const first = (await openGame(tabs, url)).page;
    await waitState(first, home, 30_000, 'the first tab\'s home screen');
    const second = await tabs.newPage();
    second.on('pageerror', (e) => { errors.push(`page error: ${e.message}`); });
    await second.goto(url);
    await second.waitForSelector('#elsewhere', { state: 'visible', timeout: 15_000 });
    const waiting = await second.evaluate(() => ({ text: document.getElementById('elsewhere').textContent,
                                                    running: !!(window.bonefall && window.bonefall.state()) }));
    check(/open in another tab/.test(waiting.text) && !waiting.running && !(await state(first)).stopped,
          'a second tab says the game is open in another tab and waits', waiting.text);
    await second.tap('#take-over');
    s = await waitState(second, home, 30_000, 'the second tab\'s home screen');
    const firstState = await waitState(first, (x) => x.stopped, 10_000, 'the first tab to stop');
    const firstNotice = await first.evaluate(() => getComputedStyle(document.getElementById('elsewhere')).display);
    const coins = await second.evaluate(() => window.bonefall.addCoins(500));
    await tapButton(second, 'Play');
    await waitState(second, (x) => x.state === 'Playing', 10_000, 'a round in the second tab');
    await second.evaluate(() => window.bonefall.storage.idle());
    // The stale first tab changes its own copy and is closed: none of it reaches the storage.
    await first.evaluate(() => window.bonefall.addCoins(7));
    await first.close();
    await second.close();
    const fresh = (await openGame(tabs, url)).page;
    s = await waitState(fresh, home, 30_000, 'a fresh tab\'s home screen');
    check(firstState.stopped && firstNotice === 'block' && coins >= 500 && s.MONEY === coins,
          'taken over by a second tab, the first stops writing: a fresh tab has the second tab\'s coins',
          `${s.MONEY} coins (the second tab had ${coins})`);
    await tabs.close();
  }

  // 14. A slow phone: every animation frame is held up by a 150 ms busy-wait. Rounds on level 2
  // and level 7 are won, the doll never below the ground; the landing buzzes where the page can.
  for (const level of [2, 7]) {
    const slow = await browser.newContext({ viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true });
    await slow.addInitScript(() => {
      const frame = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => frame((t) => {
        const until = performance.now() + 150;
        while (performance.now() < until) { /* a slow phone */ }
        callback(t);
      });
    });
    const slowPage = (await openGame(slow, `${base}?seed=1&ads=none&level=${level}`)).page;
    await waitState(slowPage, home, 60_000, 'the home screen on a slow phone');
    const round = await playRound(slow, slowPage);
    const buzz = await slowPage.evaluate(() => ({ can: !!navigator.vibrate, buzzes: window.bonefall.vibrations.slice() }));
    figures[`slowFramesLevel${level}`] = { seconds: +round.seconds.toFixed(1), lowest: +round.lowest.toFixed(2),
                                          frames: round.s.frames, buzzes: buzz.buzzes };
    check(round.s.state === 'GameWin' && round.lowest > -10 && (!buzz.can || buzz.buzzes.includes(120)),
          `with 150 ms frames a round on level ${level} is won and the doll stays above the ground`,
          `${round.s.state} in ${round.seconds.toFixed(1)} s, lowest ${round.lowest.toFixed(2)} m, buzzes ${buzz.buzzes.join(',')}`);
    await slow.close();
  }

  // The game's log reaches the console at its own level.
  const infoLines = consoleTypes.filter(([, text]) => /^\[info\] /.test(text));
  check(infoLines.length > 0 && infoLines.every(([type]) => type === 'info'),
        'the log\'s info lines are console.info, not warnings', `${infoLines.length} lines`);

  const unexpected = errors.filter((e) => !/Failed to load resource/.test(e));
  check(unexpected.length === 0, 'no errors in the page', unexpected.slice(0, 5).join(' | '));
} catch (e) {
  check(false, 'the browser test ran to its end', e && e.stack ? e.stack.split('\n').slice(0, 3).join(' ') : String(e));
} finally {
  if (browser) await browser.close().catch(() => {});
  if (server) server.kill('SIGTERM');
  clearTimeout(deadline);
}

writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
writeFileSync(path.join(out, 'console.log'), logs.join('\n') + '\n');
console.log('figures: ' + JSON.stringify(figures));
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
