// What a phone downloads and how soon it sees the game: the size of each file the web site
// serves (raw and gzipped, as a static host would send it compressed) and, over a few fresh
// page loads in headless chromium, the time from navigation to the first drawn frame.
//
//   node web_first_frame.js SITE_DIR [RUNS]
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, PHONE } = require('../tests/web/site_server.js');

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

async function main() {
  const siteDir = process.argv[2];
  const runs = Number(process.argv[3] || 5);
  if (!siteDir) throw new Error('usage: node web_first_frame.js SITE_DIR [RUNS]');
  reportSizes(siteDir);
  console.log(`time to the first drawn frame, headless chromium on localhost (${PHONE.viewport.width}x` +
    `${PHONE.viewport.height} at ${PHONE.deviceScaleFactor}x):`);
  const times = await firstFrameTimes(siteDir, runs);
  console.log(`  median ${median(times).toFixed(0)} ms, best ${Math.min(...times).toFixed(0)} ms over ${runs} loads`);
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
