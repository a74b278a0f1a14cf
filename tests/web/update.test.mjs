// A new release reaches a player who has the page cached: a changed build shipped to the same
// address on a bare static host (Last-Modified only, no Cache-Control, file dates long past,
// so the browser's own cache thinks its copies fresh) is found, offered between levels only,
// and plays after the tap.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import * as h from './harness.mjs';

let browser;
before(async () => { browser = await h.launch(); });
after(async () => { await browser?.close(); });

// Every file of `dir` dated `when`, as a copy from an old archive would be.
function dateAll(dir, when) {
  for (const f of readdirSync(dir)) utimesSync(join(dir, f), when, when);
}

// Ships a changed build into `dir`: its page carries `mark`, and its worker a new version.
function shipChangedBuild(dir, mark) {
  const page = join(dir, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace('<title>', `<meta name="build" content="${mark}">\n<title>`));
  const worker = join(dir, 'sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const VERSION = '[^']*'/, `const VERSION = '${mark}'`));
  for (const f of ['index.html', 'sw.js']) for (const suffix of ['.br', '.gz']) rmSync(join(dir, f + suffix), { force: true });
}

const buildMark = (page) => page.evaluate(() => document.querySelector('meta[name=build]')?.content || null);
const noticeShown = (page) => page.evaluate(() => !document.getElementById('update').hidden);

test('a changed build on a bare static host is offered between levels and plays after the tap', async () => {
  const dir = join(h.tmp(), 'host');
  cpSync(h.pageDir, dir, { recursive: true });
  dateAll(dir, new Date('2020-01-01T00:00:00Z'));
  const host = await h.serve({ root: dir, plain: true });
  const context = await browser.newContext(h.phone);
  try {
    const page = await context.newPage();
    const errors = h.watchConsole(page);
    await h.openAtMenu(page, host.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    // A reload from the browser's caches alone, as every later visit of the old page is.
    await h.openAtMenu(page, host.url);
    assert.equal(await buildMark(page), null);

    shipChangedBuild(dir, 'second');
    dateAll(dir, new Date('2021-01-01T00:00:00Z'));
    // Into a level before the new version is found: it waits and is not offered there.
    await h.until(page, (d) => d.state === 'MainMenu' && d.ui.buttons.PlayBtn === true, 'the main menu');
    const play = await h.centreOf(page, 'PlayBtn');
    await page.touchscreen.tap(play.x, play.y);
    await h.until(page, (d) => d.state === 'GamePlay', 'play to start');
    // The page looks again when the player leaves it for another app and comes back.
    await h.setHidden(page, true);
    await h.poll(() => page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting),
                 'the new version to install', 20000);
    await h.setHidden(page, false);
    await page.evaluate(() => passline.click('ResumeBtn'));
    assert.equal(await noticeShown(page), false, 'the new version was offered over a level in play');
    // The new worker's cache holds the new build, not the browser's old copies.
    const cached = await page.evaluate(async () => {
      const keys = await caches.keys();
      const out = {};
      for (const k of keys) out[k] = await (await (await caches.open(k)).match('index.html'))?.text();
      return out;
    });
    assert.match(cached['passline-second'] || '', /content="second"/, `caches: ${Object.keys(cached)}`);

    // The level ends: the offer appears; a tap on it brings the new build.
    assert.equal(await page.evaluate(() => passline.call('LevelComplete', 0)), '');
    await page.waitForFunction(() => !document.getElementById('update').hidden, null, { timeout: 10000 });
    assert.equal(await page.textContent('#update'), 'New version – tap to reload');
    const box = await page.locator('#update').boundingBox();
    assert.ok(box.height >= 44, `the notice is ${box.height} px tall`);
    const reloaded = page.waitForEvent('load');
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await reloaded;
    assert.equal(await buildMark(page), 'second');
    await page.waitForFunction(() => window.passline && !document.getElementById('loading'), null, { timeout: 30000 });
    assert.deepEqual(await page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('passline-'))),
                     ['passline-second']);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await h.stop(host);
  }
});
