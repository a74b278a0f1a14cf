// The game as a web page, in headless Chromium at a phone's size with touch: loading to the
// menu, playing by touch, saved progress across reloads and a killed page, pausing while
// hidden, starting offline, and drawing what the desktop window draws.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import * as h from './harness.mjs';

const env = h.shared();

async function phonePage() {
  const context = await env.browser.newContext(h.phone);
  const page = await context.newPage();
  const errors = h.watchConsole(page);
  return { context, page, errors };
}

const inMenu = (d) => d.state === 'MainMenu' && d.ui.panels.includes('MainMenuDialogue') && d.ui.buttons.PlayBtn === true;

describe('a first visit', () => {
  test('loads to the main menu with no console error, and the first frame comes early', async (t) => {
    const { context, page, errors } = await phonePage();
    const sentBefore = env.server.bytesSent();
    await h.open(page, env.server.url + '?automation');
    const firstFrameMs = await page.evaluate(() => performance.getEntriesByName('passline-first-frame')[0].startTime);
    const d = await h.until(page, inMenu, 'the main menu');
    assert.equal(d.ui.texts.GamePlayLevelNumberText, 'Level 1');
    assert.deepEqual(d.log.filter((l) => /^\[(error|critical)\]/.test(l)), []);
    assert.deepEqual(errors, []);
    // Figures for the notes, not limits of the test (benchmarks hold those).
    t.diagnostic(`first frame ${firstFrameMs.toFixed(0)} ms after navigation; ${((env.server.bytesSent() - sentBefore) / 1024).toFixed(0)} KiB sent (compressed, the service worker's copy included)`);
    await context.close();
  });

  test('a tap on PLAY starts play, and a stroke reaches the engine as the finger', async () => {
    const { context, page, errors } = await phonePage();
    await h.openAtMenu(page, env.server.url);
    await h.until(page, inMenu, 'the main menu');
    const play = await h.centreOf(page, 'PlayBtn');
    await page.touchscreen.tap(play.x, play.y);
    const d = await h.until(page, (s) => s.state === 'GamePlay', 'play to start');
    assert.ok(!d.ui.panels.includes('MainMenuDialogue'));
    assert.ok(d.ui.panels.includes('GamePlayDialogue'));

    // A drag from the ball-carrier to a team-mate, as raw touch events: frames held, so each
    // step shows where the engine has the finger.
    await page.evaluate(() => passline.hold(true));
    // Until the team takes the field, from the ball to a point up the pitch.
    const mate = (d.players || []).find((p) => p.name !== (d.carrier && d.carrier.name));
    const from = await h.pitchPointOf(page, d.carrier && d.carrier.name ? d.carrier.name : 'Ball');
    const to = mate ? await h.pitchPointOf(page, mate.name) : await h.pitchPointOf(page, 'Ball', 0, 0.8);
    const cdp = await context.newCDPSession(page);
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
    const pointer = async () => { await page.evaluate(() => passline.step(1)); return page.evaluate(() => passline.pointer()); };
    const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.getBoundingClientRect().width);
    // Touch points reach the page in whole CSS pixels.
    const near = (p, q) => Math.abs(p.x / ratio - q.x) <= 1 && Math.abs(p.y / ratio - q.y) <= 1;

    await touch('touchStart', from);
    let p = await pointer();
    assert.ok(p.held && near(p, from), `finger down at ${JSON.stringify(p)}, expected ${JSON.stringify(from)} x${ratio}`);
    for (let i = 1; i <= 8; ++i) {
      const at = { x: from.x + (to.x - from.x) * i / 8, y: from.y + (to.y - from.y) * i / 8 };
      await touch('touchMove', at);
      p = await pointer();
      assert.ok(p.held && near(p, at), `finger at ${JSON.stringify(p)}, expected ${JSON.stringify(at)} x${ratio}`);
    }
    // A second finger is not the finger.
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: to.x, y: to.y, id: 1 }, { x: 10, y: 10, id: 2 }] });
    p = await pointer();
    assert.ok(p.held && near(p, to));
    await touch('touchEnd');
    p = await pointer();
    assert.equal(p.held, false);
    await page.evaluate(() => passline.hold(false));
    await h.until(page, (s) => s.state === 'GamePlay', 'play to go on');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('on a desktop browser the mouse is the finger', async () => {
    const context = await env.browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    const errors = h.watchConsole(page);
    await h.openAtMenu(page, env.server.url);
    await h.until(page, inMenu, 'the main menu');
    const play = await h.centreOf(page, 'PlayBtn');
    // A right click is no press; the left button's is.
    await page.mouse.click(play.x, play.y, { button: 'right' });
    await page.waitForTimeout(300);
    assert.equal((await h.dump(page)).state, 'MainMenu');
    await page.mouse.click(play.x, play.y);
    await h.until(page, (s) => s.state === 'GamePlay', 'play to start');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a hidden page stands still and goes on when shown again', async () => {
    const { context, page, errors } = await phonePage();
    await h.openAtMenu(page, env.server.url);
    await h.until(page, inMenu, 'the main menu');
    const setHidden = (hidden) => h.setHidden(page, hidden);
    await setHidden(true);
    const hiddenAt = await h.dump(page);
    await page.waitForTimeout(500);
    const later = await h.dump(page);
    assert.equal(later.frame, hiddenAt.frame, 'frames ran while the page was hidden');
    assert.equal(later.time, hiddenAt.time);
    await setHidden(false);
    await h.until(page, (s) => s.frame > later.frame + 5, 'frames after the page is shown again', 5000);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("the system's reduce-motion preference is the game's until the player chooses", async () => {
    for (const reducedMotion of ['reduce', 'no-preference']) {
      const context = await env.browser.newContext({ ...h.phone, reducedMotion });
      const page = await context.newPage();
      const errors = h.watchConsole(page);
      await h.openAtMenu(page, env.server.url);
      await h.until(page, inMenu, 'the main menu');
      await page.evaluate(() => { passline.click('SettingsBtn'); passline.step(2); });
      const d = await h.dump(page);
      assert.equal(d.ui.texts.MotionStateText, reducedMotion === 'reduce' ? 'ON' : 'OFF', reducedMotion);
      assert.equal(d.store.SettingReducedMotion, undefined, 'following the system stores nothing');
      assert.deepEqual(errors, []);
      await context.close();
    }
  });

  test('a page hidden while the shot meter sweeps comes back paused, the meter where it stood', async () => {
    const { context, page, errors } = await phonePage();
    await h.open(page, env.server.url + '?automation&hold');
    await page.evaluate(() => { passline.step(6.2 * 60); passline.click('PlayBtn'); passline.step(60); });
    const touch = await h.finger(page);
    // Two passes, with the second's ball at rest before the next: the last team-mate shoots.
    assert.equal((await h.drawPass(page, touch, 'Player 1', 'Player 2')).carrier, 'Player 2');
    await page.evaluate(() => passline.step(120));
    assert.equal((await h.drawPass(page, touch, 'Player 2', 'Player 3')).carrier, 'Player 3');
    const sweeping = await h.dump(page);
    assert.ok(sweeping.meter.shown && sweeping.meter.sweeping, JSON.stringify(sweeping.meter));
    await page.evaluate(() => passline.hold(false));
    await h.setHidden(page, true);
    await page.waitForTimeout(300);
    await h.setHidden(page, false);
    await page.waitForTimeout(500);
    const back = await h.dump(page);
    assert.equal(back.state, 'GamePlay');
    assert.ok(!(await page.evaluate(() => passline.rectOf('ResumeBtn'))).startsWith('error'), 'no pause panel');
    const later = await h.until(page, (d) => d.frame > back.frame + 10, 'frames behind the pause panel', 5000);
    assert.equal(later.meter.m, back.meter.m, 'the meter swept on behind the pause panel');
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('saved progress', () => {
  test('survives a reload and a page killed right after a win', async () => {
    const profile = h.tempProfile();
    let context;
    try {
      context = await h.launch(profile.dir);
      let page = context.pages()[0] || await context.newPage();
      const errors = h.watchConsole(page);
      await h.openAtMenu(page, env.server.url);
      await h.until(page, inMenu, 'the main menu');
      const play = await h.centreOf(page, 'PlayBtn');
      await page.touchscreen.tap(play.x, play.y);
      await h.until(page, (s) => s.state === 'GamePlay', 'play to start');
      assert.equal(await page.evaluate(() => passline.call('AddToCoins', 7)), '');
      assert.equal(await page.evaluate(() => passline.call('LevelComplete', 0)), '');
      await h.until(page, (s) => s.ui.panels.includes('LevelComplete'), 'the level-complete panel');
      const next = await h.until(page, (s) => {
        if (s.store.Level === 2) return true;
        // A fresh store's keys open a chest on this win; it is owed until closed, so its three
        // picks (gems and a kit: the coins stay the level's 7) and CONTINUE come before NEXT.
        const chestOwed = s.store.ChestPending === 1;
        page.evaluate((owed) => {
          if (!owed) return passline.click('NextBtn');
          for (const card of ['2', '4', '5']) passline.click('ChestDialogue/' + card);
          return passline.click('ChestContinueBtn');
        }, chestOwed).catch(() => {});
        return false;
      }, 'the next level to be saved');
      assert.equal(next.store.LevelWinNumber, 1);
      // Killed at once: no unload, no time for anything asynchronous to finish.
      const cdp = await context.newCDPSession(page);
      const crashed = page.waitForEvent('crash');
      cdp.send('Page.crash').catch(() => {});  // answered by no one: the page is gone
      await crashed;
      await context.close();
      assert.deepEqual(errors.filter((e) => !/crash/i.test(e)), []);

      // The same browser profile again: a reload of the level won.
      context = await h.launch(profile.dir);
      page = context.pages()[0] || await context.newPage();
      await h.openAtMenu(page, env.server.url);
      let d = await h.until(page, (s) => inMenu(s) && s.ui.texts.GamePlayLevelNumberText === 'Level 2',
                            'the main menu of level 2 after the kill');
      assert.equal(d.store.Level, 2);
      assert.equal(d.store.LevelWinNumber, 1);
      assert.equal(d.store.Coins, 7);
      assert.match(d.store.LevelsRandomizationOrder, /^\{"order":\[[0-9,]+\]\}$/);
      await h.openAtMenu(page, env.server.url);  // a reload
      d = await h.until(page, (s) => inMenu(s) && s.ui.texts.GamePlayLevelNumberText === 'Level 2',
                        'the main menu of level 2 after a reload');
      assert.equal(d.store.Level, 2);
    } finally {
      await context?.close().catch(() => {});
      profile.remove();
    }
  });
});

describe('offline', () => {
  test('a second visit starts from the service worker with the server gone', async () => {
    const own = await h.serve();  // a server of this test's own, stopped half way
    const profile = h.tempProfile();
    let context;
    try {
      context = await h.launch(profile.dir);
      const page = context.pages()[0] || await context.newPage();
      const errors = h.watchConsole(page);
      await h.open(page, own.url + '?automation');
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(async () => {
        const keys = await caches.keys();
        for (const k of keys) if ((await (await caches.open(k)).keys()).length >= 8) return true;
        return false;
      }, null, { timeout: 20000 });
      await h.stop(own);
      await h.openAtMenu(page, own.url);  // a reload, with no server
      const d = await h.until(page, inMenu, 'the main menu offline');
      assert.equal(d.ui.texts.GamePlayLevelNumberText, 'Level 1');
      assert.deepEqual(errors, []);
    } finally {
      await context?.close().catch(() => {});
      await h.stop(own);
      profile.remove();
    }
  });
});

describe('drawing', () => {
  test('a dense screen draws at ratio 2 at most, and less while frames run long, where touches still land', async () => {
    const { context, page, errors } = await phonePage();  // a ratio-3 phone
    await h.openAtMenu(page, env.server.url);
    await h.until(page, inMenu, 'the main menu');
    const size = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const { width, height } = h.phone.viewport;
    assert.deepEqual(await size(), [width * 2, height * 2]);
    // A phone far too slow for its screen: the canvas gives up pixels, down to its floor.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 20 });
    const lowered = await h.poll(async () => { const [w] = await size(); return w < width * 2 && w; }, 'a lower ratio', 30000);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    assert.ok(lowered >= width * 1.5 - 1, `drawn ${lowered} px across for ${width} CSS px`);
    const play = await h.centreOf(page, 'PlayBtn');
    await page.touchscreen.tap(play.x, play.y);
    await h.until(page, (d) => d.state === 'GamePlay', 'play to start at the lower ratio');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a phone-size frame matches the desktop window at that size', async (t) => {
    const width = 390 * 3, height = 844 * 3, frames = 480;  // the main menu, 8 s in
    const desktopFile = join(h.tmp(), 'desktop.png');
    if (!h.desktopScreenshot(desktopFile, width, height, frames)) {
      t.skip('no native build (build/apps/passline) to compare with');
      return;
    }
    const { context, page, errors } = await phonePage();
    await h.open(page, env.server.url + '?automation&hold&pixel-ratio=3');
    await page.evaluate((n) => passline.step(n), frames);
    const web = PNG.sync.read(await page.screenshot());
    const desktop = PNG.sync.read(readFileSync(desktopFile));
    assert.equal(web.width, desktop.width);
    assert.equal(web.height, desktop.height);
    // Two software rasterisers (SwiftShader, llvmpipe) differ on edge pixels only.
    let sum = 0, off = 0;
    for (let i = 0; i < web.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const dv = Math.abs(web.data[i + c] - desktop.data[i + c]);
        sum += dv;
        worst = Math.max(worst, dv);
      }
      if (worst > 40) ++off;
    }
    const pixels = web.width * web.height;
    const mean = sum / (pixels * 3), offShare = off / pixels;
    t.diagnostic(`mean channel difference ${mean.toFixed(3)}, pixels off by more than 40: ${(offShare * 100).toFixed(3)} %`);
    assert.ok(mean < 2, `mean difference ${mean}`);
    assert.ok(offShare < 0.01, `${(offShare * 100).toFixed(2)} % of the pixels differ`);
    assert.deepEqual(errors, []);
    await context.close();
  });
});
