// The page on the phones and tablets of Playwright's device list, portrait and landscape, in
// one Chromium with several pages side by side: on each, no console error, PLAY on screen and
// big enough for a finger, the carrier and the first team-mate on screen, and a pass drawn
// by touch from one to the other received.
//   node --test tests/web/profiles.test.mjs                      a spread sample of ten
//   PASSLINE_PROFILES=all node --test tests/web/profiles.test.mjs  all of them (check-deep.sh)
// PASSLINE_PROFILE_PAGES sets how many pages run side by side (4).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { devices } from 'playwright-core';
import * as h from './harness.mjs';

const kFingerCss = 44;  // the least a control may measure for a fingertip, CSS pixels

const every = Object.keys(devices).filter((n) => devices[n].isMobile).sort();
const chosen = process.env.PASSLINE_PROFILES === 'all' ? every : every.filter((_, i) => i % Math.ceil(every.length / 10) === 0);
const sideBySide = Math.max(1, Number(process.env.PASSLINE_PROFILE_PAGES) || 4);

const env = h.shared();

// Plays the checks on one profile; the list of what went wrong (empty when all held).
async function checkProfile(name) {
  const { viewport, deviceScaleFactor, isMobile, hasTouch, userAgent } = devices[name];
  // No service worker: its offline copy would download the page again beside each check.
  const context = await env.browser.newContext({ viewport, deviceScaleFactor, isMobile, hasTouch, userAgent, serviceWorkers: 'block' });
  const faults = [];
  try {
    const page = await context.newPage();
    const errors = h.watchConsole(page);
    await h.open(page, env.server.url + '?automation&hold');
    await page.evaluate(() => passline.step(6.2 * 60));  // through the start-up scene's loading
    const menu = await h.dump(page);
    if (menu.state !== 'MainMenu' || menu.ui.buttons.PlayBtn !== true) throw new Error(`no main menu: state ${menu.state}`);
    const rect = await h.rectOf(page, 'PlayBtn');
    const onScreen = (p) => p.x >= 0 && p.y >= 0 && p.x <= viewport.width && p.y <= viewport.height;
    if (!onScreen(rect) || !onScreen({ x: rect.x + rect.w, y: rect.y + rect.h })) faults.push(`PLAY off screen: ${JSON.stringify(rect)}`);
    if (rect.w < kFingerCss || rect.h < kFingerCss) faults.push(`PLAY is ${rect.w.toFixed(0)}x${rect.h.toFixed(0)} CSS px`);

    // A tap starts the level; then a pass drawn from the carrier to the first team-mate.
    const touch = await h.finger(page);
    const play = { x: rect.x + rect.w / 2, y: rect.y + rect.h / 2 };
    await touch('touchStart', play);
    await page.evaluate(() => passline.step(2));
    await touch('touchEnd');
    await page.evaluate(() => passline.step(30));
    const start = await h.dump(page);
    if (start.state !== 'GamePlay') throw new Error(`PLAY did not start the level: state ${start.state}`);
    const mate = (start.players || []).find((p) => p.name !== start.carrier);
    if (!mate) throw new Error('no team-mate to pass to');
    const from = await h.pitchPointOf(page, start.carrier);
    const to = await h.pitchPointOf(page, mate.name);
    for (const [who, p] of [['the carrier', from], ['the first team-mate', to]])
      if (!onScreen(p)) faults.push(`${who} is off screen at ${p.x.toFixed(0)},${p.y.toFixed(0)}`);
    const d = await h.drawPass(page, touch, start.carrier, mate.name);
    if (d.carrier !== mate.name) faults.push(`the pass was not received: carrier ${d.carrier}, state ${d.state}`);
    faults.push(...errors.map((e) => `console: ${e}`));
  } catch (e) {
    faults.push(String(e.message || e));
  } finally {
    await context.close();
  }
  return faults;
}

test(`the page plays on ${chosen.length} phone and tablet profiles`, async (t) => {
  const queue = [...chosen];
  const failed = {};
  const started = Date.now();
  await Promise.all(Array.from({ length: sideBySide }, async () => {
    for (let name; (name = queue.shift()) !== undefined;) {
      const faults = await checkProfile(name);
      if (faults.length) failed[name] = faults;
    }
  }));
  t.diagnostic(`${chosen.length} profiles, ${sideBySide} side by side, in ${((Date.now() - started) / 1000).toFixed(0)} s`);
  assert.deepEqual(failed, {});
});
