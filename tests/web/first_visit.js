// A first visit downloads the site once: by the time the service worker has kept every file
// for playing offline, the server has seen each of them requested exactly once.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { SCENE_MS } = require('./page_helpers.js');

// The files the service worker keeps, as its build wrote them into it.
function siteFiles(siteDir) {
  const worker = fs.readFileSync(path.join(siteDir, 'sw.js'), 'utf8');
  const [, list] = worker.match(/const FILES = \[([^\]]*)\]/);
  return list.split(',').map((name) => name.trim().replace(/^'|'$/g, ''));
}

async function checkFirstVisitFetchedEachFileOnce(page, site, siteDir) {
  const files = siteFiles(siteDir);
  // The worker keeps the last files once the game runs; wait until it holds all of them.
  let kept = [];
  for (const until = Date.now() + SCENE_MS; Date.now() < until; await page.waitForTimeout(250)) {
    kept = await page.evaluate(async (names) => {
      const cacheNames = (await caches.keys()).filter((name) => name.startsWith('pipkin-play-'));
      if (cacheNames.length !== 1) return [];
      const cache = await caches.open(cacheNames[0]);
      const found = await Promise.all(names.map((name) => cache.match(new URL(name, location.href).href)));
      return names.filter((name, i) => found[i]);
    }, files);
    if (kept.length === files.length) break;
  }
  assert.deepEqual(kept, files, 'the service worker did not keep the whole site');
  const count = (name) => (site.requests.get('/' + name) || 0) + (name === 'index.html' ? site.requests.get('/') || 0 : 0);
  const counts = Object.fromEntries([...files, 'sw.js'].map((name) => [name, count(name)]));
  console.log(`first visit: requests per file ${JSON.stringify(counts)}`);
  for (const [name, n] of Object.entries(counts)) assert.equal(n, 1, `${name} was fetched ${n} times on a first visit`);
}

module.exports = { checkFirstVisitFetchedEachFileOnce };
