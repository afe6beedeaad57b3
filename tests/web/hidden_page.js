// A page put out of sight (another tab, the phone locked) stands still: no frame runs, its
// sound stops, the game's clock does not move; back in sight it goes on from where it stood.
'use strict';

const assert = require('assert/strict');
const { gameStatus } = require('./page_helpers.js');

// What the browser says when a tab goes to the background, told to the page as it would be.
function setPageHidden(page, hidden) {
  return page.evaluate((hide) => {
    if (hide) {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

function audioState(page) {
  return page.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext ?
    window.Module.SDL2.audioContext.state : 'no audio context');
}

async function checkHiddenPageStandsStill(page, awayMs = 3000) {
  console.log(`hiding the page for ${awayMs / 1000} s`);
  await setPageHidden(page, true);
  await page.waitForTimeout(200);
  const hidden = await gameStatus(page);
  await page.waitForTimeout(awayMs);
  const later = await gameStatus(page);
  assert.equal(later.frames, hidden.frames, 'a hidden page went on running frames');
  assert.equal(later.time, hidden.time, 'the game\'s clock ran while the page was hidden');
  assert.equal(await audioState(page), 'suspended', 'a hidden page went on sounding');
  await setPageHidden(page, false);
  await page.waitForTimeout(500);
  const back = await gameStatus(page);
  assert.ok(back.frames > later.frames, 'the page ran no frame once back in sight');
  assert.ok(back.time - later.time < 1.5,
    `the clock jumped ${(back.time - later.time).toFixed(2)} s ahead on the page's return`);
  console.log(`hidden: frames and clock stood still at ${hidden.time.toFixed(2)} s and went on ` +
    `(${back.time.toFixed(2)} s half a second after the return)`);
}

module.exports = { checkHiddenPageStandsStill, setPageHidden };
