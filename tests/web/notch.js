// A notched phone held sideways: the browser's safe-area insets (47 CSS px on either side, 21
// for the home bar) are what the notch and the rounded corners cover. Every button of the
// map and of a game, and the round counter, keeps clear of them.
'use strict';

const assert = require('assert/strict');
const { PHONE } = require('./site_server.js');
const { LOAD_MS, waitForScene } = require('./page_helpers.js');

const INSETS = { left: 47, right: 47, top: 0, bottom: 21 };
// Half a button, at least, between its centre and the inset's edge (CSS px).
const CLEARANCE = 18;

async function checkButtonsClearOfTheNotch(browser, siteUrl) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: INSETS });
    const checks = {
      MainScene: { nav_music: 'left', nav_previous_map: 'left', nav_next_map: 'right',
        nav_forparents: 'right', moregames: 'right' },
      Game_2_Scene: { nav_back: 'left', played_1: 'right', played_4: 'right' },
    };
    for (const [scene, objects] of Object.entries(checks)) {
      await page.goto(`${siteUrl}?scene=${scene}`);
      await waitForScene(page, scene, LOAD_MS);
      await page.waitForTimeout(300);
      const width = await page.evaluate(() => innerWidth);
      const clear = [];
      for (const [name, side] of Object.entries(objects)) {
        const at = await page.evaluate((object) => window.pipkinLocate(object), name);
        assert.ok(at, `no ${name} on screen in ${scene}`);
        const fromEdge = side === 'left' ? at[0] * width : (1 - at[0]) * width;
        assert.ok(fromEdge >= INSETS[side] + CLEARANCE,
          `${name} in ${scene} is ${fromEdge.toFixed(0)} CSS px from the ${side} edge, ` +
          `inside the phone's ${INSETS[side]} px inset`);
        clear.push(`${name} ${fromEdge.toFixed(0)} px`);
      }
      console.log(`notched phone, ${scene}: clear of the insets from their edges: ${clear.join(', ')}`);
    }
    // Insets that change while the game runs (the phone turned) move the buttons with them.
    const back = async () => (await page.evaluate(() => window.pipkinLocate('nav_back')))[0];
    const notched = await back();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
    await page.evaluate(() => window.dispatchEvent(new Event('resize')));
    await page.waitForTimeout(300);
    const width = await page.evaluate(() => innerWidth);
    const moved = (notched - await back()) * width;
    assert.ok(Math.abs(moved - INSETS.left) < 2,
      `without the notch the back button moved ${moved.toFixed(1)} CSS px, not ${INSETS.left}`);
  } finally {
    await context.close();
  }
}

module.exports = { checkButtonsClearOfTheNotch };
