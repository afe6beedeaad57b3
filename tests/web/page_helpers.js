// What the page tests share: waiting for the game's scenes and settings, reading the canvas'
// pixels, and touching objects by name as a finger would.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');

const LOAD_MS = 90000;  // download, compile and the intro, on a slow machine
const SCENE_MS = 20000;

async function waitForScene(page, scene, timeout) {
  try {
    await page.waitForFunction((name) => window.pipkinStatus && window.pipkinStatus.scene === name,
      scene, { timeout, polling: 100 });
  } catch (error) {
    const status = await page.evaluate(() => window.pipkinStatus).catch(() => null);
    throw new Error(`scene ${scene} never became active; status ${JSON.stringify(status)}`);
  }
}

// Waits until every settings write has reached IndexedDB.
async function waitForSettingsSync(page) {
  await page.waitForFunction(() => window.pipkinStatus.settingsSyncs > 0 &&
    !window.pipkinStatus.settingsSyncing, null, { timeout: SCENE_MS, polling: 100 });
  assert.equal(await page.evaluate(() => window.pipkinStatus.settingsError), null,
    'IndexedDB sync failed');
}

// A PNG's RGBA pixels, decoded by the page (it can decode images).
async function decodePng(page, png) {
  const decoded = await page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const bytes = context.getImageData(0, 0, image.width, image.height).data;
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return { width: image.width, height: image.height, pixels: btoa(binary) };
  }, png.toString('base64'));
  return { width: decoded.width, height: decoded.height, pixels: Buffer.from(decoded.pixels, 'base64') };
}

// Counts the colours of a picture on a coarse grid of colour values, so that antialiasing
// does not count.
function pictureStats({ pixels }) {
  const counts = new Map();
  for (let i = 0; i < pixels.length; i += 4) {
    const key = (pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | pixels[i + 2] >> 4;
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const total = pixels.length / 4;
  return { colours: counts.size, commonest: Math.max(...counts.values()) / total };
}

// The colour of a picture at a place on it (fractions of its size) moved by an offset in
// layout units (800 to the picture's height, y up).
function colourAt({ width, height, pixels }, at, units) {
  const unit = height / 800;
  const x = Math.round(at[0] * width + units[0] * unit), y = Math.round(at[1] * height - units[1] * unit);
  const i = (y * width + x) * 4;
  return [pixels[i], pixels[i + 1], pixels[i + 2]];
}

async function checkCanvasFillsScreen(page) {
  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return {
      css: [box.left, box.top, box.width, box.height],
      pixels: [canvas.width, canvas.height],
      view: [innerWidth, innerHeight],
      ratio: devicePixelRatio,
      scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
      touchAction: getComputedStyle(canvas).touchAction,
    };
  });
  const where = JSON.stringify(layout);
  assert.deepEqual(layout.css, [0, 0, layout.view[0], layout.view[1]], `canvas is not the whole screen: ${where}`);
  assert.deepEqual(layout.pixels, [layout.view[0] * layout.ratio, layout.view[1] * layout.ratio],
    `canvas is not at the device pixel ratio: ${where}`);
  assert.deepEqual(layout.scroll, layout.view, `the page scrolls: ${where}`);
  assert.equal(layout.touchAction, 'none', `the browser may pan or zoom on touch: ${where}`);
}

async function tapObject(page, name) {
  const at = await page.evaluate((object) => window.pipkinLocate(object), name);
  assert.ok(at, `no object ${name} on screen`);
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + at[0] * box.width, box.y + at[1] * box.height);
}

// A link setting of the web build (CMakeLists.txt), from the build folder above the site.
function buildSetting(siteDir, name) {
  const cache = fs.readFileSync(path.join(siteDir, '..', 'CMakeCache.txt'), 'utf8');
  const match = cache.match(new RegExp(`^${name}:STRING=(.*)$`, 'm'));
  assert.ok(match, `no ${name} in the web build's settings`);
  return match[1];
}

// The page's view of the running game (window.pipkinStatus).
function gameStatus(page) {
  return page.evaluate(() => ({ ...window.pipkinStatus }));
}

module.exports = {
  LOAD_MS, SCENE_MS, waitForScene, waitForSettingsSync, decodePng, pictureStats, colourAt,
  checkCanvasFillsScreen, tapObject, buildSetting, gameStatus,
};
