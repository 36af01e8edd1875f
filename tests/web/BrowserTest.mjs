// The web build in headless Chromium, played by real touch events: level 1 won with one drag of
// the room from the tray, the progress still there after a reload straight after the win; a page
// hidden in the middle of level 2 writes the save and a reload resumes at level 2; a screenshot
// shows the board's and the tray's colours. Then the playable (playable.html, one file of at most
// 2 MB) is played through its three levels to the end card, whose install button opens the store
// page. Prints the first frame's time and exits 0 when every check holds, 1 when one fails, 77
// (skipped) when no Chromium is installed.
//
//   node BrowserTest.mjs WEB_BUILD_DIR [SCREENSHOT.png] [END_CARD.png]
import { createServer } from 'node:http';
import { existsSync, readFileSync, writeFileSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { extname, join, normalize } from 'node:path';
import { tmpdir } from 'node:os';

const SKIP = 77;
const [webDir, screenshotFile, endCardFile] = process.argv.slice(2);
const chromium = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find(existsSync);
if (!chromium) { console.log('browser test: no chromium installed; skipped'); process.exit(SKIP); }
if (!webDir || !existsSync(join(webDir, 'house.wasm'))) {
  console.error(`browser test: no web build in ${webDir} (scripts/web builds it)`);
  process.exit(1);
}
let puppeteer;
try { puppeteer = (await import('puppeteer-core')).default; } catch {
  console.log('browser test: puppeteer-core is not installed; skipped'); process.exit(SKIP);
}

// ---- a static server on 127.0.0.1, the build's files only ----
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = join(webDir, path === '/' ? 'index.html' : path);
  if (!file.startsWith(normalize(webDir)) || !existsSync(file)) { response.writeHead(404).end(); return; }
  response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
  response.end(readFileSync(file));
});
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const profile = mkdtempSync(join(tmpdir(), 'house-browser-'));
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  // Nothing but 127.0.0.1: no updates, no sync, no metrics, no lookups.
  '--no-first-run', '--no-default-browser-check', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--disable-default-apps', '--disable-domain-reliability', '--disable-client-side-phishing-detection',
  '--metrics-recording-only', '--no-pings', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
  '--disable-features=Translate,OptimizationHints,MediaRouter,AutofillServerCommunication'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses its sandbox as root

const failures = [];
function check(ok, what) { console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`); if (!ok) failures.push(what); }

// Drives one page of the game: its status, frames, and the fingers that play a level.
function driver(page) {
  const status = () => page.evaluate(() => (window.Module && Module.houseStatus) ? Module.houseStatus() : null);
  async function waitFor(what, test, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const s = await status();
      if (s && test(s)) return s;
      if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what}; the game says ${JSON.stringify(s)}`);
      await new Promise(r => setTimeout(r, 50));
    }
  }
  const frames = n => page.evaluate(n => new Promise(done => {
    const step = () => (n-- <= 0 ? done() : requestAnimationFrame(step)); step(); }), n);
  const ready = () => waitFor('a level ready for its room', s => (s.state === 'ready' || s.state === 'playing') && s.drag);
  const t = page.touchscreen;
  // A tap is at most a quarter of a second of the game's time, and each round trip to the browser
  // can take longer than that on a loaded machine: the page itself lifts the finger on the next
  // animation frame after putting it down.
  async function tap([x, y]) {
    await page.evaluate(([x, y]) => new Promise(done => {
      const canvas = document.getElementById('canvas');
      const touch = new Touch({ identifier: 7, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y, screenX: x, screenY: y });
      const send = (type, held) => canvas.dispatchEvent(new TouchEvent(type,
        { bubbles: true, cancelable: true, touches: held, targetTouches: held, changedTouches: [touch] }));
      send('touchstart', [touch]);
      requestAnimationFrame(() => { send('touchend', []); done(); });
    }), [x, y]);
    await frames(30);
  }

  // Turns the next room in the tray with taps, presses it, lifts it, sweeps it over its place and
  // lets go there.
  async function dropNextRoom() {
    let { drag } = await ready();
    for (let taps = 0; drag.turns > 0; ++taps) {
      if (taps === 12) throw new Error(`the room '${drag.room}' still needs ${drag.turns} turns after 12 taps`);
      await tap(drag.start);
      ({ drag } = await ready());
    }
    await t.touchStart(drag.start[0], drag.start[1]);
    await frames(2);
    await t.touchMove(drag.lifted[0], drag.lifted[1]);
    await frames(2);
    for (let i = 1; i <= 12; ++i) {
      const f = i / 12;
      await t.touchMove(drag.lifted[0] + (drag.target[0] - drag.lifted[0]) * f, drag.lifted[1] + (drag.target[1] - drag.lifted[1]) * f);
      await frames(1);
    }
    await frames(45);  // held still until the room has snapped
    await t.touchEnd();
  }
  // Every room of the level dropped in its place; returns the status of the won level.
  async function playLevel(what) {
    for (;;) {
      const s = await waitFor(`a room of ${what} to drop, or ${what} won`,
        s => s.state === 'won' || ((s.state === 'ready' || s.state === 'playing') && s.drag), 40);
      if (s.state === 'won') return s;
      await dropNextRoom();
    }
  }
  return { status, waitFor, frames, ready, tap, dropNextRoom, playLevel };
}

// A phone in portrait: touch, a device pixel ratio of 2. Collects the page's console lines.
async function phonePage(browser, logs) {
  const page = await browser.newPage();
  page.on('console', message => logs.push(message.text()));
  page.on('pageerror', error => logs.push('page error: ' + error.message));
  page.on('error', error => logs.push('page crashed: ' + error.message));
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  return page;
}

const logs = [];
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
try {
  const page = await phonePage(browser, logs);
  const { status, waitFor, frames, ready, dropNextRoom } = driver(page);
  const hide = () => page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const writesSettled = (before) => page.waitForFunction(
    b => Module.houseData.writes > b && !Module.houseData.busy, { timeout: 15000 }, before);

  // ---- level 1 by touch, the first frame's time, the colours ----
  const opened = Date.now();
  await page.goto(url);
  const first = await ready();
  const firstFrame = (Date.now() - opened) / 1000;
  console.log(`first frame of level 1 ready for a touch after ${firstFrame.toFixed(2)} s`);
  check(first.level === 1 && first.index === 1, `a fresh browser starts on level 1 (${JSON.stringify(first)})`);

  await frames(30);
  const shot = await page.screenshot({ type: 'png' });
  if (screenshotFile) writeFileSync(screenshotFile, shot);
  const colours = await page.evaluate(async png => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const { data, width, height } = g.getImageData(0, 0, image.width, image.height);
    // The share of a rectangle's pixels (fractions of the screen) within 24 of a colour.
    const share = (left, top, right, bottom, [r, gr, b]) => {
      let n = 0, all = 0;
      for (let y = Math.floor(top * height); y < bottom * height; ++y)
        for (let x = Math.floor(left * width); x < right * width; ++x, ++all) {
          const i = (y * width + x) * 4;
          if (Math.hypot(data[i] - r, data[i + 1] - gr, data[i + 2] - b) < 24) ++n;
        }
      return n / all;
    };
    return {
      // The board's light tiles (0.93, 0.90, 0.84) where the house stands, right of the hall.
      board: share(0.4, 0.3, 0.8, 0.5, [237, 230, 214]) + share(0.4, 0.3, 0.8, 0.5, [214, 207, 193]),
      // The tray's band: the ground's green (#a8d08d) 14 % darker, right of the tray's room; the
      // lighter ground itself does not count.
      tray: share(0.55, 0.78, 1.0, 1.0, [144, 179, 121]),
      ground: share(0.55, 0.78, 1.0, 1.0, [168, 208, 141]),
      width, height,
    };
  }, shot.toString('base64'));
  console.log(`screenshot ${colours.width}x${colours.height}: board tiles on ${(colours.board * 100).toFixed(1)} % of the board's part, tray band on ${(colours.tray * 100).toFixed(1)} % of the tray's part`);
  check(colours.width === 720 && colours.height === 1280, 'the canvas fills the phone at its device pixel ratio');
  check(colours.board > 0.6, 'the board shows in its colours');
  check(colours.tray > 0.6 && colours.ground < 0.1, 'the tray shows in its colour, darker than the ground');

  await dropNextRoom();
  const won = await waitFor('level 1 won', s => s.state === 'won', 40);
  check(won.level === 2, `level 1 is won and the next level is numbered 2 (${JSON.stringify(won)})`);
  // The touches started the page's sound: the mixer feeds Web Audio (the game plays no sound of its
  // own yet, so how loud it was is only reported).
  await frames(60);
  const sound = await page.evaluate(() => Module.houseAudio &&
    { state: Module.houseAudio.context.state, mixed: Module.houseAudio.mixed, loudest: Module.houseAudio.loudest });
  check(sound && sound.state === 'running' && sound.mixed > 0,
    `the mixer plays through Web Audio once the page is touched (${JSON.stringify(sound)})`);

  // ---- the progress survives a reload at once ----
  // No hiding first and no waiting for the database: the page's end cuts the IndexedDB write short,
  // and the save must come back all the same.
  await page.reload();
  const reloaded = await ready();
  check(reloaded.index === 2 && reloaded.level === 2, `a reload straight after the win goes on at level 2 (${JSON.stringify(reloaded)})`);
  const data = await page.evaluate(() => Module.houseData);
  check(data.failures === 0 && data.journalFailures === 0, `the data folder was written without a failure (${JSON.stringify(data)})`);

  // ---- hidden in the middle of level 2: the save is written, a reload resumes there ----
  const beforeTouch = await status();
  const t = page.touchscreen;
  const { drag } = beforeTouch;
  // Taps on the tray's room until the level is being played (the first may go to the level's card).
  for (let tap = 0; tap < 3 && (await status()).state !== 'playing'; ++tap) {
    await t.touchStart(drag.start[0], drag.start[1]);
    await frames(2);
    await t.touchEnd();
    await frames(30);
  }
  await waitFor('level 2 being played', s => s.state === 'playing', 10);
  const writes = await page.evaluate(() => Module.houseData.writes);
  await hide();
  let written = true;
  await writesSettled(writes).catch(() => { written = false; });
  check(written, 'hiding the page writes the data folder to IndexedDB');
  await page.reload();
  const resumed = await ready();
  check(resumed.index === 2 && resumed.level === 2, `after hiding and a reload the game resumes at level 2 (${JSON.stringify(resumed)})`);

  // ---- the playable: one file, its three levels by touch, the end card and its install button ----
  const playableBytes = statSync(join(webDir, 'playable.html')).size;
  console.log(`playable.html: ${playableBytes} bytes (${(playableBytes / 1048576).toFixed(2)} MB)`);
  check(playableBytes <= 2 * 1048576, 'the playable is one file of at most 2 MB');
  await page.close();  // one game at a time in the browser's memory
  const ad = await phonePage(browser, logs);
  const requested = [];
  ad.on('request', request => requested.push(request.url()));
  // The install button's new tab, caught: the address is what counts.
  await ad.evaluateOnNewDocument(() => { window.open = url => { (window.houseOpened = window.houseOpened || []).push(url); return null; }; });
  const playableUrl = url + 'playable.html';
  await ad.goto(playableUrl);
  const game = driver(ad);
  for (let level = 1; level <= 3; ++level) {
    const won = await game.playLevel(`level ${level} of the playable`);
    check(won.level === level + 1, `the playable's level ${level} is won (${JSON.stringify(won)})`);
    if (level === 3) break;
    // The next button, until the won window has gone and the next level is on its way.
    for (let taps = 0; (await game.status()).state === 'won'; ++taps) {
      if (taps === 5) throw new Error(`level ${level}'s next button did not take the game on after 5 taps`);
      const { next } = await game.waitFor('the won window\'s next button', s => s.next || s.state !== 'won', 30);
      if (next) await game.tap(next);
    }
  }
  let card = true;
  await ad.waitForSelector('#house-install', { visible: true, timeout: 30000 }).catch(() => { card = false; });
  check(card, 'the playable ends on the card with the install button');
  if (card) {
    const shotCard = await ad.screenshot({ type: 'png' });
    if (endCardFile) writeFileSync(endCardFile, shotCard);
    await ad.tap('#house-install');
    const opened = await ad.evaluate(() => window.houseOpened || []);
    check(opened.length === 1 && /^https:\/\/[^/]+\/.+/.test(opened[0]), `the install button opens the store page (${JSON.stringify(opened)})`);
  }
  const elsewhere = requested.filter(address => address !== playableUrl && !address.startsWith('data:'));
  check(elsewhere.length === 0, `the playable asks for nothing beyond its one file${elsewhere.length ? ': ' + elsewhere.join(' ') : ''}`);
  const kept = await ad.evaluate(() => Module.houseData.writes);
  check(kept === 0, 'the playable writes nothing to IndexedDB');

  const errors = logs.filter(line => /error|abort|exception/i.test(line));
  check(errors.length === 0, `the page logged no error${errors.length ? ': ' + errors.join(' | ') : ''}`);
} catch (error) {
  check(false, error.message);
  console.log('the pages\' last lines:\n  ' + logs.slice(-12).join('\n  '));
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(failures.length ? `browser test: ${failures.length} check(s) failed` : 'browser test: every check holds');
process.exit(failures.length ? 1 : 0);
