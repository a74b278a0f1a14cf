// The page on phones with a notch and a home bar: the game's controls, its texts and the
// banner lie inside the safe area the browser reports (env(safe-area-inset-*)).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import * as h from './harness.mjs';

const env = h.shared();

test('with a notch and a home bar the HUD, the pause button and the banner lie inside the safe area', async () => {
  const insets = { top: 47, bottom: 34, left: 0, right: 0 };
  const context = await env.browser.newContext(h.phone);
  const page = await context.newPage();
  const errors = h.watchConsole(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await h.openAtMenu(page, env.server.url);
  await h.until(page, (d) => d.state === 'MainMenu' && d.ui.buttons.PlayBtn === true, 'the main menu');
  const { width, height } = h.phone.viewport;
  const inside = (r, what, bottomEdge = height - insets.bottom) => {
    assert.ok(r.y >= insets.top - 0.5, `${what} starts at ${r.y.toFixed(1)} px, under the notch (${insets.top} px)`);
    assert.ok(r.y + r.h <= bottomEdge + 0.5, `${what} ends at ${(r.y + r.h).toFixed(1)} px, past ${bottomEdge} px`);
    assert.ok(r.x >= insets.left - 0.5 && r.x + r.w <= width - insets.right + 0.5, `${what} spans ${r.x}..${r.x + r.w}`);
  };
  const banner = await h.poll(() => h.rectOf(page, 'AdBanner').catch(() => null), 'the banner', 15000);
  inside(banner, 'the banner');
  inside(await h.rectOf(page, 'PlayBtn'), 'PLAY', banner.y);

  const play = await h.centreOf(page, 'PlayBtn');
  await page.touchscreen.tap(play.x, play.y);
  await h.until(page, (d) => d.state === 'GamePlay', 'play to start');
  for (const name of ['GamePlayLevelNumberText', 'PauseBtn']) inside(await h.rectOf(page, name), name, banner.y);
  // The pause button answers a finger there.
  const pause = await h.centreOf(page, 'PauseBtn');
  await page.touchscreen.tap(pause.x, pause.y);
  const resume = await h.poll(() => h.rectOf(page, 'ResumeBtn').catch(() => null), 'the pause panel', 10000);
  inside(resume, 'RESUME', banner.y);

  const shot = join(h.tmp(), 'insets-390x844.png');
  await page.screenshot({ path: shot });
  if (process.env.PASSLINE_WEB_SHOTS) await page.screenshot({ path: join(process.env.PASSLINE_WEB_SHOTS, 'insets-390x844.png') });
  assert.deepEqual(errors, []);
  await context.close();
});
