// Scene changes in the browser, where no thread rasterises: a game launched from the map
// comes with its pictures made ready during the launch's fade, and the map the back button
// returns to, which nothing could make ready, is rasterised over several frames while the
// game's last frame stays on screen, instead of in one long frame. The frames that took
// longer than 50 ms of the page's thread around each change are reported.
'use strict';

const assert = require('assert/strict');
const { SCENE_MS, waitForScene, tapObject } = require('./page_helpers.js');

const ARRIVAL = /(\S+) shown with (\d+) tiles made ready before, (\d+) rasterised for its first frame \((\d+) pixels\), over (\d+) frames?/;

// Collects the game's lines about scenes it showed, from the page's console.
function watchArrivals(page) {
  const arrivals = [];
  page.on('console', (message) => {
    const m = ARRIVAL.exec(message.text());
    if (m) {
      arrivals.push({ scene: m[1], ready: Number(m[2]), rasterised: Number(m[3]),
        pixels: Number(m[4]), frames: Number(m[5]) });
    }
  });
  return arrivals;
}

// The frames over 50 ms of the last visit to `scene`, in its first two seconds.
async function slowFramesOf(page, scene) {
  const { scenes, slowFrames } = await page.evaluate(() => window.pipkinStatus);
  const visit = scenes.lastIndexOf(scene);
  return slowFrames.filter(([v, , t]) => v === visit && t < 2).map(([, , , ms]) => ms);
}

// Called in a game launched from the map; ends on the map.
async function checkSceneChangesAreSpread(page, arrivals, game) {
  const launched = arrivals.filter((a) => a.scene === game).pop();
  assert.ok(launched, `the game never said how ${game} was shown`);
  console.log(`${game} came with ${launched.ready} tiles made ready during the fade, ` +
    `${launched.rasterised} left for its first frames (${launched.pixels} pixels), ` +
    `frames over 50 ms in its first 2 s: ${JSON.stringify(await slowFramesOf(page, game))}`);
  assert.ok(launched.ready > 0, `nothing of ${game} was made ready during the launch's fade`);

  const before = arrivals.length;
  console.log('back to the map');
  await tapObject(page, 'nav_back');
  await waitForScene(page, 'MainScene', SCENE_MS);
  let map;
  for (const until = Date.now() + SCENE_MS; !map && Date.now() < until; await page.waitForTimeout(100)) {
    map = arrivals.slice(before).find((a) => a.scene === 'MainScene');
  }
  assert.ok(map, 'the game never said how the map was shown');
  console.log(`the map came back over ${map.frames} frames making ${map.rasterised} tiles ` +
    `(${map.pixels} pixels); frames over 50 ms in its first 2 s: ${JSON.stringify(await slowFramesOf(page, 'MainScene'))}`);
  assert.ok(map.frames > 1, `the map's ${map.rasterised} tiles were all made in one frame`);
}

module.exports = { watchArrivals, checkSceneChangesAreSpread };
