// Saved progress on the page over localStorage states a player's browser can be in: storage
// full, a store file left in WAL form, an entry that is not base64. The page tells the player
// when progress is not being saved (store.status and the notice), and keeps what it can.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

let server, browser;
before(async () => {
  server = await h.serve();
  browser = await h.launch();
});
after(async () => {
  await browser?.close();
  await h.stop(server);
});

const kStoreKey = 'passline:file:/progress/progress.db';
const inMenu = (d) => d.state === 'MainMenu' && d.ui.buttons.PlayBtn === true;
const notice = (d) => d.ui.texts.StoreNoticeText;

// A first visit, at the menu, with its store saved in localStorage.
async function firstVisit() {
  const context = await browser.newContext(h.phone);
  const page = await context.newPage();
  const errors = h.watchConsole(page);
  await h.openAtMenu(page, server.url);
  await h.until(page, inMenu, 'the main menu');
  return { context, page, errors };
}

async function reload(page) {
  await h.openAtMenu(page, server.url);
  return h.until(page, inMenu, 'the main menu after a reload');
}

// Changes the stored bytes of the progress store with `edit`, a function of a binary string.
const editStoredStore = (page, edit) => page.evaluate(([key, body]) => {
  const bytes = atob(localStorage.getItem(key));
  localStorage.setItem(key, btoa(new Function('b', body)(bytes)));
}, [kStoreKey, `return (${edit})(b);`]);

describe('saved progress in localStorage', () => {
  test('a full storage is told to the player, and the next save that fits takes it away', async () => {
    const { context, page } = await firstVisit();
    try {
      let d = await h.dump(page);
      assert.equal(d.store.status, 'saving');
      assert.equal(notice(d), undefined);
      // Everything the origin may keep, taken by another part of the site.
      await page.evaluate(() => {
        let i = 0;
        for (let size = 1 << 20; size >= 16;) {
          try { localStorage.setItem('filler:' + i++, 'x'.repeat(size)); } catch (e) { size >>= 1; }
        }
      });
      await page.evaluate(() => { passline.call('AddToCoins', 7); passline.call('SaveCoins'); });
      d = await h.until(page, (s) => s.store.status === 'failing', 'the failed save to show');
      assert.equal(notice(d), "Progress can't be saved: the browser's storage is full");
      assert.equal(d.store.Coins, 7, 'the run keeps what it could not save');

      await page.evaluate(() => {
        for (const key of Object.keys(localStorage)) if (key.startsWith('filler:')) localStorage.removeItem(key);
        passline.call('SaveCoins');
      });
      d = await h.until(page, (s) => s.store.status === 'saving' && notice(s) === undefined, 'the notice to go');
      d = await reload(page);
      assert.equal(d.store.Coins, 7, 'saved once there was room');
    } finally {
      await context.close();
    }
  });

  test('a store file left in WAL form is repaired, keeps its progress and saves the next win', async () => {
    const { context, page } = await firstVisit();
    try {
      await page.evaluate(() => { passline.call('AddToCoins', 12); passline.call('SaveCoins'); });
      await h.until(page, (s) => s.store.Coins === 12, 'the coins to be saved');
      // Bytes 18 and 19 of the header say WAL: SQLite cannot open that without shared memory.
      await editStoredStore(page, (b) => b.slice(0, 18) + '\x02\x02' + b.slice(20));
      let d = await reload(page);
      assert.equal(d.store.status, 'saving');
      assert.equal(notice(d), undefined);
      assert.equal(d.store.Coins, 12, 'the progress is kept');
      await page.evaluate(() => { passline.click('PlayBtn'); passline.call('LevelComplete', 0); });
      await h.until(page, (s) => s.store.LevelWinNumber === 1, 'the win to be saved');
      d = await reload(page);
      assert.equal(d.store.LevelWinNumber, 1, 'the win survives a reload');
      const header = await page.evaluate((key) => atob(localStorage.getItem(key)).slice(18, 20), kStoreKey);
      assert.equal(header, '\x01\x01');
    } finally {
      await context.close();
    }
  });

  test('a browser that refuses localStorage (a private mode) opens to the menu and says progress is not saved', async () => {
    const context = await browser.newContext(h.phone);
    try {
      await context.addInitScript(() => {
        Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('refused', 'SecurityError'); } });
      });
      const page = await context.newPage();
      await h.openAtMenu(page, server.url);
      const d = await h.until(page, inMenu, 'the main menu');
      assert.equal(d.store.status, 'not-saved');
      assert.equal(notice(d), "Progress can't be saved: this browser keeps no data for the page");
    } finally {
      await context.close();
    }
  });

  test('an entry that is not base64 is kept aside, and a fresh store saves', async () => {
    const { context, page, errors } = await firstVisit();
    try {
      await page.evaluate((key) => localStorage.setItem(key, '%%% not base64 %%%'), kStoreKey);
      const d = await reload(page);
      assert.equal(d.store.status, 'saving');
      assert.equal(notice(d), undefined);
      assert.equal(d.store.Level, 1);
      const kept = await page.evaluate((key) => localStorage.getItem(key + '.corrupt-1'), kStoreKey);
      assert.equal(kept, '%%% not base64 %%%', 'the unreadable entry is kept as it was');
      assert.ok(errors.some((e) => /progress\.db.*could not be read back/.test(e)), errors.join('\n'));
    } finally {
      await context.close();
    }
  });
});
