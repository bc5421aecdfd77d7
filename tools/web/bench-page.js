#!/usr/bin/env node
// Figures of the browser build's pages in headless chromium, served from
// 127.0.0.1: what a page downloads, how long after the start of loading its
// first frame shows, and the frame rate it holds while playing.
// Usage: node tools/web/bench-page.js [WEB_ROOT (default build/web)] [SECONDS (default 10)]
'use strict';
const path = require('path');
const {chromium} = require('./node_modules/playwright-core');
const {servePages} = require('./page_server.js');

const root = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web'));
const seconds = Number(process.argv[3] || 10);

async function measure(browser, url, program) {
  const page = await browser.newPage();
  await page.goto(`${url}/${program}/`);
  await page.waitForFunction(() => Module.framesShown >= 1, null, {timeout: 30000});
  const firstFrame = await page.evaluate(() => Module.firstFrameAt);
  // Everything fetched before the first frame: the page, the program and the data.
  const bytes = await page.evaluate(() => performance.getEntries()
      .filter((e) => e.encodedBodySize !== undefined)
      .reduce((sum, e) => sum + e.encodedBodySize, 0));
  // Past the start, then frames over the measured stretch; Space held, as in play.
  await page.waitForTimeout(1000);
  await page.keyboard.down('Space');
  const start = await page.evaluate(() => [Module.framesShown, performance.now()]);
  await page.waitForTimeout(seconds * 1000);
  const end = await page.evaluate(() => [Module.framesShown, performance.now()]);
  await page.keyboard.up('Space');
  await page.close();
  const rate = ((end[0] - start[0]) * 1000) / (end[1] - start[1]);
  console.log(`${program}: downloads ${(bytes / 1e6).toFixed(2)} MB (under 10 MB wanted), ` +
              `first frame ${Math.round(firstFrame)} ms after loading began (under 2000 ms wanted), ` +
              `${rate.toFixed(1)} frames a second over ${seconds} s (30 wanted)`);
}

(async () => {
  const server = await servePages(root);
  const browser = await chromium.launch({executablePath: process.env.SKYRAIL_CHROMIUM || '/usr/bin/chromium',
                                         args: ['--no-sandbox']});
  try {
    for (const program of ['skyrail', 'skyrail2']) await measure(browser, server.url, program);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
