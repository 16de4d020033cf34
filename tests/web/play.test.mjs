// The browser build played in headless Chromium as on a phone: a portrait phone viewport with
// touch, the page from 127.0.0.1. It loads, taps to start level 1, drags the sleeper's hand by
// touch until the sleeper moves along its path, pictures the opening and the play
// (docs/images/web-*.png), reloads and finds the stored level as it was. A console error, a
// page error, a WebGL error or a blank view fails it. Run by scripts/test-web.sh.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const BUILD = process.env.SNOOZLE_WEB_BUILD || join(ROOT, 'build-web');
const IMAGES = process.env.SNOOZLE_WEB_IMAGES || join(ROOT, 'docs', 'images');
// A phone held upright: 390 x 844 CSS pixels at two device pixels each (SNOOZLE_WEB_DPR).
const PHONE = { width: 390, height: 844, deviceScaleFactor: Number(process.env.SNOOZLE_WEB_DPR || 2), isMobile: true, hasTouch: true };
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (scripts/install-deps.sh --web installs it)');
}

// A point of the game's view (fractions, y up from the bottom, as the game's scripts give
// them) in the page's CSS pixels: the view is the largest 9:16 rectangle in the canvas, centred.
function onPage(x, y) {
  const width = Math.min(PHONE.width, (PHONE.height * 9) / 16);
  const height = (width * 16) / 9;
  const left = (PHONE.width - width) / 2, top = (PHONE.height - height) / 2;
  return { x: left + x * width, y: top + (1 - y) * height };
}

// Polls fn in the page until it returns a truthy value; that value.
async function until(page, what, fn, arg, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await page.evaluate(fn, arg);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await sleep(100);
  }
}

// The number of different colours in a screenshot, counted in the page itself.
async function colours(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, canvas.width, canvas.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 31) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, Buffer.from(png).toString('base64'));
}

async function picture(page, name) {
  const file = join(IMAGES, `web-${name}.png`);
  const png = await page.screenshot({ path: file });
  const count = await colours(page, png);
  assert.ok(count > 40, `${file}: the view is blank (${count} colours)`);
  return file;
}

// In the page: the sleeper's x along the level, once level 1 runs (else false).
const levelRuns = () => typeof Module !== 'undefined' && Module.calledRun &&
  Number.isFinite(Module.ccall('snoozle_object_position', 'number', ['string', 'number'], ['SnoozleCharacter', 0]));
const characterX = () => Module.ccall('snoozle_object_position', 'number', ['string', 'number'], ['SnoozleCharacter', 0]);
const storedLevel = () => Module.ccall('snoozle_stored_int', 'number', ['string', 'number'], ['CurrentLevel', -1]);

test('the web build plays level 1 by touch in a phone browser and keeps the stored level', { timeout: 240000 }, async (t) => {
  assert.ok(existsSync(join(BUILD, 'snoozle.wasm')), `${BUILD}: no web build (scripts/build-web.sh)`);
  const server = await serve(BUILD, 0, '127.0.0.1');
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'snoozle-web-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args, userDataDir: profile });
  const problems = [];
  const events = [];
  t.after(async () => {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  });
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const lines = [];
  page.on('console', (m) => {
    const text = m.text();
    lines.push(`${m.type()}: ${text}`);
    // Chromium reports WebGL errors as warnings ([.WebGL-...] GL_INVALID_OPERATION: ...).
    if (m.type() === 'error' || (m.type() === 'warn' && /WebGL|GL_INVALID|GL ERROR/i.test(text))) problems.push(`console ${m.type()}: ${text}`);
    if (/\bevent \S+/.test(text)) events.push(text);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  // A failure shows the page's last console lines with it.
  t.after(() => {
    if (lines.length) writeFileSync(join(BUILD, 'test-web-console.log'), lines.join('\n') + '\n');
  });
  const noProblems = async (when) => {
    const glError = await page.evaluate(() => Module.snoozleGlError());
    assert.equal(glError, 0, `WebGL error 0x${glError.toString(16)} ${when}`);
    assert.deepEqual(problems, [], `problems ${when}`);
  };
  // A game event, as the game's log (the page's query asks for it) names it on the console.
  const sawEvent = async (name, seconds) => {
    const end = Date.now() + seconds * 1000;
    while (!events.some((e) => e.includes(`event ${name}`))) {
      if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for event ${name}`);
      await sleep(100);
    }
  };

  // The stored level is given on the command line (the page's query), as a script sets it.
  await page.goto(url + '?level=1&verbose', { waitUntil: 'load' });
  const firstFrame = await until(page, 'the first frame', () => typeof Module !== 'undefined' && Module.snoozleFirstFrame, null, 30);
  t.diagnostic(`first frame ${firstFrame.toFixed(0)} ms after the page's start`);
  await until(page, 'level 1', levelRuns, null, 30);
  await sleep(500);
  const opening = await picture(page, 'opening');
  t.diagnostic(`saved ${opening}`);
  await noProblems('at the opening');

  // Tap to start; the parent walks in and wakes the sleeper, then the player takes over. The
  // first touch also starts the sound (browsers allow it only after a gesture).
  const start = onPage(0.5, 0.22);
  await page.touchscreen.tap(start.x, start.y);
  const sound = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  await until(page, 'the sound to start', () => Module.SDL2.audioContext.state === 'running', null, 5);
  // The hint's hand shows when the sleeper is handed over to the finger.
  await until(page, 'the hand-over', () => Module.ccall('snoozle_object_active', 'number', ['string'], ['GameCanvas/inGameUI/OnboardingHint']) === 1, null, 30);
  await sleep(1000);
  const x0 = await page.evaluate(characterX);
  const hand = onPage(0.388, 0.596), goal = onPage(0.1, 0.6);
  // Touches go through the browser's protocol, which can hold several fingers at once.
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [{ ...hand, id: 1 }]);
  for (let i = 1; i <= 15; ++i) {
    await touch('touchMove', [{ x: hand.x + ((goal.x - hand.x) * i) / 15, y: hand.y + ((goal.y - hand.y) * i) / 15, id: 1 }]);
    await sleep(33);
  }
  await sawEvent('UIManager.gameStarted', 5);
  const moved = await until(page, 'the sleeper to move along its path', (x) => {
    const now = Module.ccall('snoozle_object_position', 'number', ['string', 'number'], ['SnoozleCharacter', 0]);
    return now < x - 0.5 ? now : 0;
  }, x0, 15);
  t.diagnostic(`the sleeper moved from x ${x0.toFixed(2)} to ${moved.toFixed(2)}`);
  // The frame rate of level 1 while the finger holds the hand.
  const [f0, s0] = await page.evaluate(() => [Module.snoozleFrames, performance.now()]);
  await sleep(3000);
  const [f1, s1] = await page.evaluate(() => [Module.snoozleFrames, performance.now()]);
  t.diagnostic(`level 1: ${((1000 * (f1 - f0)) / (s1 - s0)).toFixed(1)} frames a second at ${PHONE.width}x${PHONE.height} CSS px, ${PHONE.deviceScaleFactor}x`);
  const play = await picture(page, 'play');
  t.diagnostic(`saved ${play}`);
  // A second finger is nobody's: its tap on the restart button restarts nothing, and the
  // first finger goes on holding the hand.
  const restart = onPage(0.092, 0.68);
  await touch('touchStart', [{ ...goal, id: 1 }, { ...restart, id: 2 }]);
  await sleep(300);
  await touch('touchMove', [{ ...goal, id: 1 }]);
  await sleep(1500);
  const held = await page.evaluate(characterX);
  assert.ok(held < x0 - 0.5, `the second finger restarted the level (the sleeper is back at x ${held.toFixed(2)})`);
  await touch('touchEnd', []);
  await noProblems('in play');

  // A hidden page (another tab, the phone's home screen) stands still and silent; shown
  // again, it goes on.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const [hiddenFrames, hiddenX] = await page.evaluate(() => [Module.snoozleFrames, Module.ccall('snoozle_object_position', 'number', ['string', 'number'], ['SnoozleCharacter', 0])]);
  await sleep(1500);
  const [laterFrames, laterX] = await page.evaluate(() => [Module.snoozleFrames, Module.ccall('snoozle_object_position', 'number', ['string', 'number'], ['SnoozleCharacter', 0])]);
  assert.equal(laterFrames, hiddenFrames, 'frames ran while the page was hidden');
  assert.equal(laterX, hiddenX, 'the sleeper moved while the page was hidden');
  assert.equal(await sound(), 'suspended', 'the sound while the page was hidden');
  await setHidden(false);
  await until(page, 'frames after the page shows again', (f) => Module.snoozleFrames > f + 10, laterFrames, 10);
  assert.equal(await sound(), 'running', 'the sound after the page showed again');

  // The stored level survives a reload with no command line at all.
  const before = await page.evaluate(storedLevel);
  assert.equal(before, 1, 'CurrentLevel before the reload');
  await until(page, 'the store to reach IndexedDB', () => !Module.snoozleStorePending(), null, 10);
  events.length = 0;
  await page.goto(url, { waitUntil: 'load' });
  await until(page, 'the first frame after the reload', () => typeof Module !== 'undefined' && Module.snoozleFirstFrame, null, 30);
  const after = await until(page, 'the stored level after the reload', () => {
    const level = Module.ccall('snoozle_stored_int', 'number', ['string', 'number'], ['CurrentLevel', -1]);
    return level === -1 ? 0 : level;
  }, null, 10);
  assert.equal(after, before, 'CurrentLevel after the reload');
  await noProblems('after the reload');
});
