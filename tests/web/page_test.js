// The browser build as a child's phone meets it: headless chromium with touch loads the
// served page, the intro stands still while the page is hidden and then gives way to the
// map, the canvas shows a real picture at the device's pixel ratio, the first tap unlocks
// sound and, counted once, opens a game's scene with its music (decoded from Ogg Vorbis by
// the page's mixer) sounding and its pictures made ready during the launch's fade, a piece
// dragged there with a palm resting on the grass is taken, the first visit downloaded each
// file of the site once, the map the back button returns to is rasterised over several
// frames, what the map wrote to the settings store is still there after a reload, behind the
// parents' gate a link button opens its page in a new tab and the play diary shows the game
// played before the reload, a masked picture is clipped to its mask on WebGL, a notched
// phone's buttons keep clear of its notch, a round is won on a phone held upright, and with
// the network cut the installed site still starts from its service worker's cache and plays,
// and a new build put on the server replaces the kept one.
//
//   node page_test.js SITE_DIR
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, PHONE } = require('./site_server.js');
const {
  LOAD_MS, SCENE_MS, waitForScene, waitForSettingsSync, decodePng, pictureStats, colourAt,
  checkCanvasFillsScreen, tapObject, buildSetting,
} = require('./page_helpers.js');
const { checkHiddenPageStandsStill } = require('./hidden_page.js');
const { checkButtonsClearOfTheNotch } = require('./notch.js');
const { checkFirstVisitFetchedEachFileOnce } = require('./first_visit.js');
const { watchArrivals, checkSceneChangesAreSpread } = require('./scene_changes.js');
const { checkTwoFingersPlay, checkUprightRoundIsWon } = require('./drag_play.js');

async function main() {
  const siteDir = process.argv[2];
  assert.ok(siteDir, 'usage: node page_test.js SITE_DIR');
  let site = await serve(siteDir);
  const browser = await launch();
  const errors = [];
  try {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const arrivals = watchArrivals(page);
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error' && !/favicon/.test(message.location().url)) errors.push(message.text());
      // The game's own log: a clip it could not find or decode is a fault of the build.
      if (/cannot be played|no sound clip/.test(message.text())) errors.push(message.text());
    });

    console.log(`opening ${site.url} on a touch phone`);
    await page.goto(site.url);
    await waitForScene(page, 'IntroScene', LOAD_MS);
    // The intro's wait for the map stops while the page is hidden.
    await checkHiddenPageStandsStill(page);
    console.log('waiting for the intro to give way to the map');
    await waitForScene(page, 'MainScene', SCENE_MS);
    const scenes = await page.evaluate(() => window.pipkinStatus.scenes);
    assert.deepEqual(scenes, ['IntroScene', 'MainScene'], 'the game does not start with the intro');
    console.log('intro gave way to the map');

    await checkCanvasFillsScreen(page);
    const stats = pictureStats(await decodePng(page, await page.locator('#canvas').screenshot()));
    console.log(`map screenshot: ${stats.colours} colours, commonest ${(stats.commonest * 100).toFixed(0)}%`);
    assert.ok(stats.colours >= 16 && stats.commonest < 0.8, 'the canvas shows no real picture');

    // The first visit to the map counts itself in the store.
    await waitForSettingsSync(page);
    assert.equal(await page.evaluate(() => window.pipkinSetting('RateThisApp')), 1);

    // A phone's browser keeps audio suspended until a gesture and the page resumes it on
    // the first touch. Headless chromium lets any page play, so the test suspends it first.
    // A tap must reach the game as a touch only: a mouse event the browser made up from it
    // would be a second press.
    const audioState = () => page.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext ?
      window.Module.SDL2.audioContext.state : 'no audio context');
    await page.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext &&
      window.Module.SDL2.audioContext.suspend());
    assert.equal(await audioState(), 'suspended', 'the game opened no sound device');
    await page.evaluate(() => {
      window.pipkinMouseDowns = 0;
      document.addEventListener('mousedown', () => { window.pipkinMouseDowns++; }, true);
    });
    console.log('tapping Game_2 with a finger');
    await tapObject(page, 'Game_2');
    await waitForScene(page, 'Game_2_Scene', SCENE_MS);
    console.log('a tap on Game_2 opened its scene');
    assert.equal(await page.evaluate(() => window.pipkinMouseDowns), 0, 'the tap also arrived as a mouse press');
    assert.equal(await audioState(), 'running', 'the first touch did not unlock sound');

    // The game's music reaches the page's audio graph as sound, not silence: the mixer
    // decoded its Ogg file.
    const loudest = await page.evaluate(async () => {
      const sdl = window.Module.SDL2;
      const analyser = sdl.audioContext.createAnalyser();
      analyser.fftSize = 2048;
      sdl.audio.scriptProcessorNode.connect(analyser);
      const samples = new Float32Array(analyser.fftSize);
      let peak = 0;
      for (let i = 0; i < 20; ++i) {
        await new Promise((resolve) => setTimeout(resolve, 100));
        analyser.getFloatTimeDomainData(samples);
        for (const s of samples) peak = Math.max(peak, Math.abs(s));
      }
      sdl.audio.scriptProcessorNode.disconnect(analyser);
      return peak;
    });
    console.log(`the game's music plays in the page, peak ${loudest.toFixed(3)}`);
    assert.ok(loudest > 0.01, `the page plays silence (peak ${loudest})`);

    // The page leaves a service worker that has kept the site once the game runs.
    const cacheName = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return (await caches.keys()).filter((name) => name.startsWith('pipkin-play-'));
    });
    assert.equal(cacheName.length, 1, `not one cache of the site: ${cacheName}`);
    await checkFirstVisitFetchedEachFileOnce(page, site, siteDir);
    await checkSceneChangesAreSpread(page, arrivals, 'Game_2_Scene');
    await checkTwoFingersPlay(page);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const response = await fetch(link.href);
      const body = await response.json();
      const icons = await Promise.all(body.icons.map(async (icon) => {
        const image = new Image();
        image.src = new URL(icon.src, link.href).href;
        await image.decode();
        return [icon.sizes, `${image.naturalWidth}x${image.naturalHeight}`];
      }));
      return { display: body.display, orientation: body.orientation, name: body.name, icons };
    });
    assert.deepEqual(manifest, { display: 'fullscreen', orientation: 'landscape', name: 'Pipkin Play',
      icons: [['192x192', '192x192'], ['512x512', '512x512']] }, 'the manifest does not make an app');

    // A new page, a new module: only IndexedDB can carry the count across.
    console.log('reloading the page');
    await page.reload();
    await waitForScene(page, 'MainScene', LOAD_MS);
    await waitForSettingsSync(page);
    assert.equal(await page.evaluate(() => window.pipkinSetting('RateThisApp')), 2,
      'the settings store forgot the first visit after a reload');
    console.log('the settings store kept its value across a reload');

    // Behind the parents' gate, a link button opens its page in a new tab. The maker's site
    // is a placeholder host, so the new tab is answered here instead of by the network.
    await context.route((url) => !url.href.startsWith(site.url),
      (route) => route.fulfill({ status: 200, contentType: 'text/html', body: '<p>privacy</p>' }));
    await tapObject(page, 'nav_forparents');
    await page.waitForTimeout(800);
    await tapObject(page, 'nav_parental_answer_1');
    await waitForScene(page, 'ForParentsScene', SCENE_MS);
    const [tab] = await Promise.all([context.waitForEvent('page', { timeout: SCENE_MS }),
      tapObject(page, 'btnPrivacy')]);
    await tab.waitForLoadState();
    assert.equal(tab.url(), `${buildSetting(siteDir, 'PK_MAKER_SITE')}/privacy.aspx`,
      'the privacy button opened another address');
    assert.equal(await page.evaluate(() => window.pipkinStatus.scene), 'ForParentsScene',
      'the game left its page for the link');
    console.log(`the privacy button opened ${tab.url()} in a new tab`);

    // The play diary, behind the same gate, kept the visit to Game 2 of the page before the
    // reload: IndexedDB carries it with the settings. A day's first game picture is shown
    // only for a day with play.
    await tapObject(page, 'btnDiary');
    await waitForScene(page, 'PlayDiaryScene', SCENE_MS);
    await page.waitForTimeout(300);
    assert.ok(await page.evaluate(() => window.pipkinLocate('game_1')),
      'the diary forgot the game played before the reload');
    console.log('the play diary shows the game played before the reload');

    // Masks on WebGL: the demo scene's red circles show only inside their masks, a band
    // 60 units high across one, a square turned 45 degrees over the other.
    await page.goto(site.url + '?scene=WindowDemo');
    await waitForScene(page, 'WindowDemo', LOAD_MS);
    const band = await page.evaluate(() => window.pipkinLocate('demo_clipped'));
    const turned = await page.evaluate(() => window.pipkinLocate('demo_shaped'));
    assert.ok(band && turned, 'the demo scene\'s masked circles are not on screen');
    const red = (c) => c[0] > 200 && c[1] < 110 && c[2] < 100;
    const sky = (c) => Math.abs(c[0] - 189) < 12 && Math.abs(c[1] - 232) < 12 && Math.abs(c[2] - 255) < 12;
    // On a loaded machine the scene's pictures arrive frames after it is active: look again
    // until the circles are drawn.
    let inBand, aboveBand, inTurned, besideTurned;
    for (const until = Date.now() + SCENE_MS; ;) {
      await page.waitForTimeout(500);
      const demo = await decodePng(page, await page.locator('#canvas').screenshot());
      inBand = colourAt(demo, band, [0, 15]);
      aboveBand = colourAt(demo, band, [0, 46]);
      inTurned = colourAt(demo, turned, [45, 0]);
      besideTurned = colourAt(demo, turned, [40, 40]);
      if ((red(inBand) && red(inTurned)) || Date.now() > until) break;
    }
    console.log(`masked circles: ${inBand} and ${inTurned} inside their masks, ${aboveBand} and ${besideTurned} outside`);
    assert.ok(red(inBand) && red(inTurned), `no red inside a mask: ${inBand}; ${inTurned}`);
    assert.ok(sky(aboveBand) && sky(besideTurned), `a circle shows outside its mask: ${aboveBand}; ${besideTurned}`);

    await checkButtonsClearOfTheNotch(browser, site.url);
    await checkUprightRoundIsWon(browser, site.url);
    // The notched phone's page was in front; a page behind gets a frame a second.
    await page.bringToFront();

    // A tablet that played once starts the game from its home screen with no network: every
    // file comes from the service worker's cache, and a tap still opens a game.
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null),
      'the page loaded after the service worker started is not served by it');
    console.log('cutting the network and stopping the server; loading the page again');
    await context.setOffline(true);
    await site.close();
    const served = new Map();
    page.on('response', (response) => {
      served.set(new URL(response.url()).pathname, response.fromServiceWorker());
    });
    await page.goto(site.url);
    await waitForScene(page, 'MainScene', LOAD_MS);
    const fromNetwork = [...served].filter(([, cached]) => !cached).map(([name]) => name);
    assert.deepEqual(fromNetwork, [], 'files came from the network, not the service worker');
    for (const name of ['/', '/pipkin-play.js', '/pipkin-play.wasm', '/pipkin-play.data']) {
      assert.ok(served.get(name), `${name} was not served by the service worker`);
    }
    await tapObject(page, 'Game_2');
    await waitForScene(page, 'Game_2_Scene', SCENE_MS);
    console.log(`offline: ${[...served.keys()].join(' ')} came from the service worker; a tap opened Game_2`);

    // A new build on the same address: its worker installs on the next visit, deletes the
    // old cache as it takes over, and the load after that is the new build's.
    const nextDir = fs.mkdtempSync(path.join(os.tmpdir(), 'pipkin-next-build-'));
    try {
      for (const name of fs.readdirSync(siteDir)) fs.copyFileSync(path.join(siteDir, name), path.join(nextDir, name));
      const worker = fs.readFileSync(path.join(siteDir, 'sw.js'), 'utf8');
      const [, oldCache] = worker.match(/const CACHE = '([^']+)'/);
      const newCache = oldCache + '-next';
      // The new page, as served and as its worker carries it.
      const nextPage = (text) => text.replace('<head>', '<head>\n<meta name="pipkin-build" content="next">');
      fs.writeFileSync(path.join(nextDir, 'sw.js'), nextPage(worker.replace(oldCache, newCache)));
      const html = fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8');
      fs.writeFileSync(path.join(nextDir, 'index.html'), nextPage(html));
      await context.setOffline(false);
      site = await serve(nextDir, new URL(site.url).port);
      console.log('serving a new build; first visit');
      await page.goto(site.url);
      await waitForScene(page, 'MainScene', LOAD_MS);
      console.log('first visit shows the map; waiting for the new service worker to replace the old cache');
      // caches.keys() answers with a promise, which waitForFunction would take as true.
      let names = [];
      let said = Date.now();
      for (const until = Date.now() + LOAD_MS; Date.now() < until; await page.waitForTimeout(250)) {
        names = await page.evaluate(() => caches.keys());
        if (names.length === 1 && names[0] === newCache) break;
        if (Date.now() - said >= 10000) {
          console.log(`still waiting; the caches are ${names.join(', ') || 'none'}`);
          said = Date.now();
        }
      }
      assert.deepEqual(names, [newCache], 'the new build\'s cache did not replace the old one');
      console.log('the new cache took over; second visit');
      await page.goto(site.url);
      await waitForScene(page, 'MainScene', LOAD_MS);
      assert.equal(await page.evaluate(() => {
        const meta = document.querySelector('meta[name=pipkin-build]');
        return meta && meta.content;
      }), 'next', 'the load after the update still shows the old build');
      console.log(`the new build replaced the cached one (${oldCache} -> ${newCache})`);
    } finally {
      fs.rmSync(nextDir, { recursive: true, force: true });
    }

    assert.deepEqual(errors, [], 'the page reported errors');
  } finally {
    await browser.close();
    await site.close();
  }
}

main().then(() => console.log('web page test passed'), (error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
