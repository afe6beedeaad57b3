// Game 2 played in the page with real touch points, as small hands play it: a drag of the
// piece the shadow asks for onto the shadow, with a palm resting on the grass the while or
// with one finger alone, and a whole round of them to the reward panel.
'use strict';

const assert = require('assert/strict');
const { LOAD_MS, SCENE_MS, waitForScene, tapObject } = require('./page_helpers.js');

// Every kind a Game 2 piece can be, as the pieces and their shadows are named.
const KINDS = ['shape_circle', 'shape_diamond', 'shape_hexagon', 'shape_oval', 'shape_pentagon',
  'shape_rectangle', 'shape_square', 'shape_star', 'shape_triangle'];
const PLACEMENTS = 5;

// Where the object `name` is on the page, in CSS pixels; null while there is none.
async function pointOf(page, name) {
  const at = await page.evaluate((object) => window.pipkinLocate(object), name);
  if (!at) return null;
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + at[0] * box.width, y: box.y + at[1] * box.height };
}

// The shadow on screen once it has grown, and its kind.
async function waitForShadow(page) {
  for (const until = Date.now() + SCENE_MS; Date.now() < until; await page.waitForTimeout(200)) {
    for (const kind of KINDS) {
      if (await pointOf(page, `${kind}_shadow`)) {
        await page.waitForTimeout(1200);  // it grows for a second
        return { kind, at: await pointOf(page, `${kind}_shadow`) };
      }
    }
  }
  assert.fail('Game 2 showed no shadow');
}

// One placement: the piece of the shadow's kind dragged onto it with finger 2 in six moves,
// finger 1 resting near the bottom edge from before the press to after the lift when `palm`.
// Each touch event lists the points down after it: one left out is lifted, so a move that
// lists the palm alone lifts the finger and leaves the palm down.
async function placeOnePiece(page, cdp, palm) {
  const shadow = await waitForShadow(page);
  const box = await page.locator('#canvas').boundingBox();
  // Of the pieces of its kind, the one still in the row: a matched one sits on the shadow.
  const pieces = (await page.evaluate((kind) => window.pipkinLocateEvery(kind), shadow.kind))
    .map(([x, y]) => ({ x: box.x + x * box.width, y: box.y + y * box.height }));
  const away = (p) => Math.hypot(p.x - shadow.at.x, p.y - shadow.at.y);
  const from = pieces.sort((a, b) => away(b) - away(a))[0];
  assert.ok(from, `no ${shadow.kind} to drag onto its shadow`);
  const resting = palm ? [{ x: box.x + box.width * 0.5, y: box.y + box.height - 6, id: 1 }] : [];
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  if (palm) {
    await send('touchStart', resting);
    await page.waitForTimeout(200);
  }
  await send('touchStart', [...resting, { x: from.x, y: from.y, id: 2 }]);
  for (let i = 1; i <= 6; ++i) {
    const t = i / 6;
    const at = { x: from.x + (shadow.at.x - from.x) * t, y: from.y + (shadow.at.y - from.y) * t, id: 2 };
    await page.waitForTimeout(50);
    await send('touchMove', [...resting, at]);
  }
  await page.waitForTimeout(100);
  if (palm) {
    await send('touchMove', resting);
    await page.waitForTimeout(300);
  }
  await send('touchEnd', []);
  // Refused, it would be home again after its 0.8 s flight; taken, it stays on its shadow and
  // leaves the row one piece shorter.
  await page.waitForTimeout(1200);
  const after = await page.evaluate((kind) => window.pipkinLocateEvery(kind), shadow.kind);
  const inRow = after.filter(([x, y]) =>
    Math.hypot(box.x + x * box.width - shadow.at.x, box.y + y * box.height - shadow.at.y) > 30);
  const off = away(from);
  const before = pieces.filter((p) => away(p) > 30).length;
  assert.equal(inRow.length, before - 1, `the ${shadow.kind} dragged ${off.toFixed(0)} CSS px ` +
    `onto its shadow ${palm ? 'beside a resting palm ' : ''}was not taken`);
}

// The map is shown: Game 2 opened from it, and one placement with a palm resting on the screen.
async function checkTwoFingersPlay(page) {
  await tapObject(page, 'Game_2');
  await waitForScene(page, 'Game_2_Scene', SCENE_MS);
  console.log('dragging a Game_2 piece onto its shadow with a palm resting on the grass');
  const cdp = await page.context().newCDPSession(page);
  await placeOnePiece(page, cdp, true);
  await cdp.detach();
  console.log('the piece was taken while the palm rested on the screen');
}

// Game 2 is open at its first placement: the whole round, one finger at a time, to the
// reward panel.
async function playRoundToReward(page) {
  const cdp = await page.context().newCDPSession(page);
  for (let placed = 0; placed < PLACEMENTS; ++placed) {
    await placeOnePiece(page, cdp, false);
    console.log(`placement ${placed + 1} of ${PLACEMENTS} taken`);
  }
  await cdp.detach();
  for (const until = Date.now() + SCENE_MS; Date.now() < until; await page.waitForTimeout(200)) {
    if (await pointOf(page, 'PrefabReward')) return;
  }
  assert.fail('the round of Game 2 ended with no reward panel');
}

// A phone held upright (390 x 844 CSS px): the picture asking to turn it goes at the first
// touch, and Game 2 is played upright to the reward panel.
async function checkUprightRoundIsWon(browser, siteUrl) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  try {
    const page = await context.newPage();
    console.log('opening Game_2 on a phone held upright');
    await page.goto(`${siteUrl}?scene=Game_2_Scene`);
    await waitForScene(page, 'Game_2_Scene', LOAD_MS);
    const turnShown = () => page.locator('div.turn').isVisible();
    assert.ok(await turnShown(), 'an upright phone is not asked to turn');
    await page.touchscreen.tap(195, 60);
    await page.waitForTimeout(300);
    assert.ok(!(await turnShown()), 'the picture asking to turn the phone stayed after a touch');
    await playRoundToReward(page);
    console.log('a round of Game_2 was won upright');
  } finally {
    await context.close();
  }
}

module.exports = { checkTwoFingersPlay, checkUprightRoundIsWon };
