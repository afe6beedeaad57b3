// What a phone downloads and how soon it sees the game: the size of each file the web site
// serves (raw and gzipped, as a static host would send it compressed) and, over a few fresh
// page loads in headless chromium, the time from navigation to the first drawn frame; then
// the longest frames of the page's thread at the scene changes of a visit (the map, a game
// launched from it, the map again by the back button).
//
//   node web_first_frame.js SITE_DIR [RUNS]
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, PHONE } = require('../tests/web/site_server.js');
const { waitForScene, tapObject } = require('../tests/web/page_helpers.js');

function kib(bytes) { return (bytes / 1024).toFixed(0).padStart(7) + ' KiB'; }

function reportSizes(siteDir) {
  let raw = 0, packed = 0;
  console.log('served files               raw      gzip -9');
  for (const name of fs.readdirSync(siteDir).sort()) {
    const body = fs.readFileSync(path.join(siteDir, name));
    const gz = zlib.gzipSync(body, { level: 9 }).length;
    raw += body.length;
    packed += gz;
    console.log(`  ${name.padEnd(20)} ${kib(body.length)} ${kib(gz)}`);
  }
  console.log(`  ${'total'.padEnd(20)} ${kib(raw)} ${kib(packed)}`);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function firstFrameTimes(siteDir, runs) {
  const site = await serve(siteDir);
  const browser = await launch();
  const times = [];
  try {
    for (let run = 0; run < runs; ++run) {
      // A new context each time: nothing cached, no IndexedDB from the last run.
      const context = await browser.newContext(PHONE);
      const page = await context.newPage();
      await page.goto(site.url);
      await page.waitForFunction(() => window.pipkinStatus && window.pipkinStatus.firstFrameMs !== null,
        null, { timeout: 120000, polling: 50 });
      const status = await page.evaluate(() => ({
        firstFrame: window.pipkinStatus.firstFrameMs,
        loaded: performance.getEntriesByType('navigation')[0].loadEventEnd,
      }));
      times.push(status.firstFrame);
      console.log(`  run ${run + 1}: first frame at ${status.firstFrame.toFixed(0)} ms (page load event ${status.loaded.toFixed(0)} ms)`);
      await context.close();
    }
  } finally {
    await browser.close();
    await site.close();
  }
  return times;
}

// The frames over 50 ms of work (window.pipkinStatus.slowFrames) in the first two seconds
// of each scene a visit goes through.
async function sceneChangeFrames(siteDir) {
  const site = await serve(siteDir);
  const browser = await launch();
  try {
    const page = await (await browser.newContext(PHONE)).newPage();
    await page.goto(site.url);
    await waitForScene(page, 'MainScene', 120000);
    await page.waitForTimeout(2000);
    for (const [tap, scene] of [['Game_7', 'Game_7_Scene'], ['nav_back', 'MainScene'],
      ['Game_2', 'Game_2_Scene'], ['nav_back', 'MainScene']]) {
      await tapObject(page, tap);
      await waitForScene(page, scene, 30000);
      await page.waitForTimeout(2500);
    }
    const { scenes, slowFrames } = await page.evaluate(() => window.pipkinStatus);
    for (const [visit, scene] of scenes.entries()) {
      const frames = slowFrames.filter(([v]) => v === visit);
      // The last 1.5 s of a map visit are the launch's fade.
      const first = frames.filter(([, , t]) => t < 2).map(([, , , ms]) => ms);
      console.log(`  ${scene.padEnd(14)} first 2 s: ${first.join(' ') || '-'}; all: ` +
        `${frames.map(([, , t, ms]) => `${ms}@${t}s`).join(' ') || '-'}`);
    }
  } finally {
    await browser.close();
    await site.close();
  }
}

async function main() {
  const siteDir = process.argv[2];
  const runs = Number(process.argv[3] || 5);
  if (!siteDir) throw new Error('usage: node web_first_frame.js SITE_DIR [RUNS]');
  reportSizes(siteDir);
  console.log(`time to the first drawn frame, headless chromium on localhost (${PHONE.viewport.width}x` +
    `${PHONE.viewport.height} at ${PHONE.deviceScaleFactor}x):`);
  const times = await firstFrameTimes(siteDir, runs);
  console.log(`  median ${median(times).toFixed(0)} ms, best ${Math.min(...times).toFixed(0)} ms over ${runs} loads`);
  console.log('frames over 50 ms of the page\'s thread at scene changes (map, Game_7, map, Game_2, map):');
  await sceneChangeFrames(siteDir);
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
