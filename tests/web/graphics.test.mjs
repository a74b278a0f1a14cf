// The page and its GPU: a WebGL context the browser takes away and gives back, and browsers
// that have no WebGL2 at all.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { PNG } from 'pngjs';
import * as h from './harness.mjs';

const env = h.shared();

// Console lines of every kind that tell of a fault: errors, and the browser's WebGL warnings.
function watchFaults(page) {
  const faults = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || (m.type() === 'warning' && /INVALID|does not belong|CONTEXT_LOST/i.test(m.text())))
      faults.push(`${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => faults.push(String(e)));
  return faults;
}

// Mean channel difference of two screenshots of the same size, and the share of pixels that
// are the colour of the first pixel (a blank canvas is all one colour).
function compare(a, b) {
  let sum = 0, same = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    for (let c = 0; c < 3; ++c) sum += Math.abs(a.data[i + c] - b.data[i + c]);
    if (b.data[i] === b.data[0] && b.data[i + 1] === b.data[1] && b.data[i + 2] === b.data[2]) ++same;
  }
  const pixels = a.data.length / 4;
  return { mean: sum / (pixels * 3), flat: same / pixels };
}

describe('a lost WebGL context', () => {
  test('holds the game while lost, then draws the same frame again once restored', async () => {
    const context = await env.browser.newContext(h.phone);
    const page = await context.newPage();
    const faults = watchFaults(page);
    await h.open(page, env.server.url + '?automation&hold');
    await page.evaluate(() => passline.step(8 * 60));  // the main menu, 8 s in
    const before = PNG.sync.read(await page.screenshot());
    const atLoss = await h.dump(page);

    await page.evaluate(() => {
      window.loser = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
      window.loser.loseContext();
    });
    await h.poll(() => page.evaluate(() => Module.canvas.getContext('webgl2').isContextLost()), 'the context to be lost');
    // Neither steps nor the browser's frames move the game while there is nothing to draw on.
    await page.evaluate(() => { passline.step(30); passline.hold(false); });
    await page.waitForTimeout(500);
    const lost = await h.dump(page);
    assert.equal(lost.frame, atLoss.frame, 'frames ran with the context lost');

    // The page's own listener runs after the game's, which was added first.
    await page.evaluate(() => new Promise((done) => {
      passline.hold(true);
      Module.canvas.addEventListener('webglcontextrestored', () => setTimeout(done, 0), { once: true });
      window.loser.restoreContext();
    }));
    await page.evaluate(() => passline.step(0));
    const after = PNG.sync.read(await page.screenshot());
    const { mean, flat } = compare(before, after);
    assert.ok(flat < 0.5, `the restored frame is ${(flat * 100).toFixed(0)} % one colour`);
    assert.ok(mean < 2, `the restored frame differs from the one before the loss by ${mean.toFixed(2)} on average`);

    // And play goes on: frames run again, a tap on PLAY starts a level.
    await page.evaluate(() => passline.hold(false));
    await h.until(page, (d) => d.frame > atLoss.frame + 10, 'frames after the context is back', 10000);
    const play = await h.centreOf(page, 'PlayBtn');
    await page.touchscreen.tap(play.x, play.y);
    await h.until(page, (d) => d.state === 'GamePlay', 'play to start');
    assert.deepEqual(faults, []);
    await context.close();
  });
});

describe('a paused level', () => {
  // The pause card keeps a picture of the still scene and copies it onto the canvas each frame;
  // the browser clears a shown canvas before a frame's first draw, and a copy alone must not
  // be wiped by the UI drawn over it. Frames run live here, as on a phone.
  test('shows the pitch round the pause card, not a black screen', async () => {
    const context = await env.browser.newContext(h.phone);
    const page = await context.newPage();
    const faults = watchFaults(page);
    await h.open(page, env.server.url + '?automation');
    await page.evaluate(() => { passline.step(6.2 * 60); passline.click('PlayBtn'); passline.step(120); });
    await page.waitForTimeout(500);
    const playing = PNG.sync.read(await page.screenshot());
    await page.evaluate(() => passline.click('PauseBtn'));
    await page.waitForTimeout(700);
    const paused = PNG.sync.read(await page.screenshot());
    // A band across the pitch above the card, under the HUD: dimmed, never black.
    const bright = (png) => {
      let sum = 0, n = 0;
      for (let y = Math.floor(png.height * 0.22); y < png.height * 0.3; y += 4)
        for (let x = 0; x < png.width; x += 4) {
          const i = (y * png.width + x) * 4;
          sum += png.data[i] + png.data[i + 1] + png.data[i + 2];
          ++n;
        }
      return sum / (n * 3);
    };
    const before = bright(playing), after = bright(paused);
    assert.ok(after > before * 0.3, `the pitch went from ${before.toFixed(0)} to ${after.toFixed(0)} of 255 under the pause card`);
    assert.ok(after < before, 'the pause card does not dim the pitch');
    assert.deepEqual(faults, []);
    await context.close();
  });
});

describe('without WebGL2', () => {
  // The page's own check says so before the program is downloaded; a canvas that refuses its
  // context later (the check passed) gets the program's reason, and an abort does not hide it.
  const cases = [
    { name: 'the browser has none', flags: ['--disable-webgl2'], init: null, downloadsProgram: false,
      message: /Passline needs WebGL 2.*hardware acceleration/ },
    { name: 'the game\'s canvas is refused one', flags: [],
      init: () => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return this.id === 'canvas' && type === 'webgl2' ? null : get.call(this, type, ...rest);
        };
      },
      downloadsProgram: true, message: /^Passline cannot start: no WebGL2/ },
  ];
  for (const c of cases) {
    test(`says plainly why the game cannot start when ${c.name}`, async () => {
      const own = c.flags.length ? await h.launch(undefined, c.flags) : env.browser;
      const context = await own.newContext(h.phone);
      try {
        const page = await context.newPage();
        if (c.init) await page.addInitScript(c.init);
        const lines = [];
        page.on('console', (m) => lines.push(`${m.type()}: ${m.text()}`));
        page.on('pageerror', (e) => lines.push(`pageerror: ${e}`));
        const requested = [];
        page.on('request', (r) => requested.push(new URL(r.url()).pathname));
        await page.goto(env.server.url);
        await page.waitForFunction(() => document.querySelector('#loading.failed'), null, { timeout: 30000 });
        await page.waitForTimeout(1000);  // an abort after the message would land in this second
        const shown = await page.textContent('#loading .text');
        assert.match(shown, c.message);
        assert.ok(await page.isVisible('#loading .text'));
        assert.equal(requested.includes('/passline.wasm'), c.downloadsProgram, `requests: ${requested}`);
        assert.deepEqual(lines.filter((l) => /Aborted|RangeError|Maximum call stack/.test(l)), []);
        assert.ok(lines.length < 40, `${lines.length} console lines`);
      } finally {
        await context.close();
        if (own !== env.browser) await own.close();
      }
    });
  }
});
