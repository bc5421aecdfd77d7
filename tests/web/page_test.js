// The browser build's pages in headless chromium, served from 127.0.0.1: each
// page loads without console errors under its window title, shows the stage
// picture, moves the ship while Left is held, freezes while it has no focus,
// and shows the same pixels as the desktop renderer's picture of the same
// frame (the desktop trace tool's --png, given the same keys).
//
// Environment: SKYRAIL_WEB_ROOT (the folder holding skyrail/ and skyrail2/),
// SKYRAIL_CHROMIUM (the browser), SKYRAIL_DESKTOP_TOOLS (the folder of the
// desktop build's skyrail-trace and skyrail2-trace; without them the frame
// comparison is skipped).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {chromium} = require('../../tools/web/node_modules/playwright-core');
const {servePages} = require('../../tools/web/page_server.js');

const webRoot = process.env.SKYRAIL_WEB_ROOT;
const desktopTools = process.env.SKYRAIL_DESKTOP_TOOLS || '';
const editions = [
  {program: 'skyrail', tool: 'skyrail-trace', title: 'SOLVANE SF SHOOTING GAME DIRECT 2D'},
  {program: 'skyrail2', tool: 'skyrail2-trace', title: 'SOLVANE SF SHOOTING GAME DIRECT 2D VERSION'},
];

let server;
let browser;
test.before(async () => {
  server = await servePages(webRoot);
  browser = await chromium.launch({executablePath: process.env.SKYRAIL_CHROMIUM || '/usr/bin/chromium',
                                   args: ['--no-sandbox']});
});
test.after(async () => {
  await browser.close();
  server.close();
});

// A page of the edition with its console errors gathered, once its first
// frame shows; the files named in `missing` are not found on the server.
async function openPage(edition, missing = []) {
  const page = await browser.newPage({viewport: {width: 640, height: 800}});
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  for (const file of missing) {
    await page.route(`**/${edition.program}/${file}`, (route) => route.fulfill({status: 404}));
  }
  await page.goto(`${server.url}/${edition.program}/`);
  if (missing.length === 0) {
    await page.waitForFunction(() => Module.framesShown >= 1, null, {timeout: 60000});
  }
  return {page, errors};
}

const framesShown = (page) => page.evaluate(() => Module.framesShown);

// Hidden or shown, as when another tab or window takes the page's place; the
// game hears of it through the same events.
async function setShown(page, shown) {
  await page.evaluate((shown) => {
    Object.defineProperty(document, 'hidden', {value: !shown, configurable: true});
    Object.defineProperty(document, 'visibilityState',
                          {value: shown ? 'visible' : 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, shown);
  // Lets the page's loop take the message.
  await page.waitForTimeout(100);
}

// Runs frames with nothing else happening until at least `frame` have shown,
// then freezes the page; returns the number shown.
async function runUntil(page, frame) {
  await page.waitForFunction((frame) => Module.framesShown >= frame, frame, {timeout: 60000});
  await setShown(page, false);
  return framesShown(page);
}

// The canvas as RGBA bytes.
async function canvasPixels(page) {
  const text = await page.evaluate(() => {
    const canvas = Module.canvas;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(binary);
  });
  return Buffer.from(text, 'base64');
}

// Pixels that differ between two RGBA pictures of the same size.
function differingPixels(a, b) {
  assert.strictEqual(a.length, b.length);
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  }
  return count;
}

// The desktop renderer's picture of the last of `frames` frames, with the keys
// of the script, decoded by the browser (it is opaque, so exactly).
async function desktopPicture(page, edition, frames, keyScript) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'skyrail-page-test-'));
  try {
    const keys = path.join(folder, 'keys');
    fs.writeFileSync(keys, keyScript);
    execFileSync(path.join(desktopTools, edition.tool),
                 ['--frames', String(frames), '--keys', keys, '--dump', `${frames - 1}-${frames - 1}`,
                  '--png', folder], {stdio: ['ignore', 'ignore', 'inherit']});
    const name = `frame-${String(frames - 1).padStart(5, '0')}.png`;
    const png = fs.readFileSync(path.join(folder, name)).toString('base64');
    const text = await page.evaluate(async (png) => {
      const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const surface = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = surface.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      let binary = '';
      for (let i = 0; i < data.length; i += 0x8000) {
        binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      }
      return btoa(binary);
    }, png);
    return Buffer.from(text, 'base64');
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

for (const edition of editions) {
  test(`${edition.program}: loads under its window title and shows the stage picture`, async () => {
    const {page, errors} = await openPage(edition);
    assert.strictEqual(await page.title(), edition.title);
    await runUntil(page, 10);
    const pixels = await canvasPixels(page);
    // The stage picture fills the frame: far from a black or empty canvas.
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 96) ++lit;
    }
    assert.ok(lit > pixels.length / 4 / 10, `only ${lit} lit pixels`);
    assert.deepStrictEqual(errors, []);
    await page.close();
  });

  test(`${edition.program}: stops while hidden or without the focus, and goes on after`, async () => {
    const {page, errors} = await openPage(edition);
    const frozenAt = await runUntil(page, 5);
    const before = await canvasPixels(page);
    await page.waitForTimeout(700);
    assert.strictEqual(await framesShown(page), frozenAt);
    assert.strictEqual(differingPixels(before, await canvasPixels(page)), 0);
    await setShown(page, true);
    await page.waitForFunction((n) => Module.framesShown > n + 5, frozenAt, {timeout: 20000});
    assert.deepStrictEqual(errors, []);
    await page.close();
  });

  test(`${edition.program}: holding Left moves the ship, frame for frame as on the desktop`,
       {skip: !fs.existsSync(path.join(desktopTools, edition.tool)) &&
                  `no desktop ${edition.tool} in '${desktopTools}' (SKYRAIL_DESKTOP_TOOLS)`},
       async (t) => {
    const {page, errors} = await openPage(edition);
    // Past the stage's opening, with no key; then Left held over some frames.
    const released = await runUntil(page, 160);
    await page.keyboard.down('ArrowLeft');
    await setShown(page, true);
    const frames = await runUntil(page, released + 20);
    await page.keyboard.up('ArrowLeft');
    const shown = await canvasPixels(page);
    const withLeft = await desktopPicture(page, edition, frames, `${released} L\n`);
    const withoutLeft = await desktopPicture(page, edition, frames, '');
    // The page's game went left: its picture is exactly the desktop's with
    // Left held over the same frames (no text shows in them), and far from the
    // one without.
    const differing = differingPixels(shown, withLeft);
    const notLeft = differingPixels(withLeft, withoutLeft);
    t.diagnostic(`frames ${released}-${frames - 1} with Left: ${differing} pixels differ from ` +
                 `the desktop's, ${notLeft} between the desktop's with and without Left`);
    assert.ok(notLeft > 1000, 'Left changes the picture on the desktop');
    assert.strictEqual(differing, 0);
    assert.deepStrictEqual(errors, []);
    await page.close();
  });
}

// A key held when the page loses the focus comes up then: the browser never
// says when it is let go meanwhile, and the ship must not run on by itself.
test('skyrail: a key held when the page loses the focus is let go',
     {skip: !fs.existsSync(path.join(desktopTools, editions[0].tool)) &&
                `no desktop ${editions[0].tool} in '${desktopTools}' (SKYRAIL_DESKTOP_TOOLS)`},
     async () => {
  const edition = editions[0];
  const {page, errors} = await openPage(edition);
  const pressed = await runUntil(page, 160);
  await page.keyboard.down('ArrowLeft');
  await setShown(page, true);
  const hidden = await runUntil(page, pressed + 15);
  // Shown again with the browser's Left still down, but no key event since.
  await setShown(page, true);
  const frames = await runUntil(page, hidden + 15);
  await page.keyboard.up('ArrowLeft');
  const shown = await canvasPixels(page);
  const desktop = await desktopPicture(page, edition, frames, `${pressed} L\n${hidden} -\n`);
  assert.strictEqual(differingPixels(shown, desktop), 0);
  assert.deepStrictEqual(errors, []);
  await page.close();
});

// A pad in the browser's standard layout steers as the arrow keys do: its
// d-pad's left held over chosen frames gives the desktop's picture with Left.
test('skyrail: a gamepad steers as the keys do',
     {skip: !fs.existsSync(path.join(desktopTools, editions[0].tool)) &&
                `no desktop ${editions[0].tool} in '${desktopTools}' (SKYRAIL_DESKTOP_TOOLS)`},
     async () => {
  const edition = editions[0];
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.addInitScript(() => {
    const buttons = Array.from({length: 17}, () => ({pressed: false, value: 0}));
    const pad = {connected: true, mapping: 'standard', axes: [0, 0, 0, 0], buttons};
    window.pressPadLeft = (down) => { buttons[14].pressed = down; };
    navigator.getGamepads = () => [pad, null, null, null];
  });
  await page.goto(`${server.url}/${edition.program}/`);
  const pressed = await runUntil(page, 160);
  await page.evaluate(() => window.pressPadLeft(true));
  await setShown(page, true);
  const frames = await runUntil(page, pressed + 20);
  const shown = await canvasPixels(page);
  const desktop = await desktopPicture(page, edition, frames, `${pressed} L\n`);
  assert.strictEqual(differingPixels(shown, desktop), 0);
  assert.deepStrictEqual(errors, []);
  await page.close();
});

// A picture or a sound that cannot be loaded: the desktop's lines in the
// console and in the page, and the canvas says so too rather than stay blank.
for (const [file, line] of [['images/jiki1.png', '画像ファイルが開けません'],
                            ['sound/bom2.mp3', 'サウンドファイルが開けません']]) {
  test(`skyrail: a missing ${file} is reported in the page and the console`, async () => {
    const {page, errors} = await openPage(editions[0], [file]);
    await page.waitForFunction((line) => document.getElementById('messages').textContent.includes(line),
                               line, {timeout: 20000});
    const shown = await page.evaluate(() => document.getElementById('messages').textContent);
    const name = path.basename(file);
    assert.ok(shown.includes(name), `the page names ${name}: ${shown}`);
    assert.ok(errors.some((e) => e.includes(line)), `the console has '${line}': ${errors}`);
    assert.strictEqual(await framesShown(page), undefined);
    const pixels = await canvasPixels(page);
    assert.ok(pixels.some((v, i) => i % 4 !== 3 && v > 128), 'the canvas shows the message');
    await page.close();
  });
}

// A browser without WebAssembly or without Web Audio: the page says so, in
// words on the canvas or under it, and never stays a blank canvas.
test('skyrail: without WebAssembly the page says so', async () => {
  const page = await browser.newPage();
  await page.addInitScript(() => { delete window.WebAssembly; });
  await page.goto(`${server.url}/skyrail/`);
  await page.waitForTimeout(1000);
  const shown = await page.evaluate(() => document.getElementById('messages').textContent);
  assert.match(shown, /cannot run WebAssembly/);
  const pixels = await canvasPixels(page);
  assert.ok(pixels.some((v, i) => i % 4 !== 3 && v > 128), 'the canvas shows the message');
  await page.close();
});

test('skyrail: without Web Audio the page says so and the game plays silently', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.addInitScript(() => {
    delete window.AudioContext;
    delete window.webkitAudioContext;
  });
  await page.goto(`${server.url}/skyrail/`);
  await page.waitForFunction(() => Module.framesShown >= 30, null, {timeout: 20000});
  await page.keyboard.press('Space');
  const shown = await page.evaluate(() => document.getElementById('messages').textContent);
  assert.match(shown, /no Web Audio/);
  assert.deepStrictEqual(errors, []);
  await page.close();
});
