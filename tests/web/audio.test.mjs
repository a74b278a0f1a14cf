// The page's sound: a browser that refuses to start the audio on the first touch is asked
// again on the next, and from then on an audio worklet pulls the game's mix.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const env = h.shared();

test('a refused unlock is asked again on the next touch, which starts the mix on an audio worklet', async () => {
  const context = await env.browser.newContext(h.phone);
  const page = await context.newPage();
  const errors = h.watchConsole(page);
  // A browser that holds audio until a gesture it accepts: the context starts suspended and
  // its first resume is refused, as a phone's browser does with a touch it does not count.
  await page.addInitScript(() => {
    const Real = window.AudioContext;
    let refusals = 1;
    window.AudioContext = class extends Real {
      constructor(options) { super(options); super.suspend(); }
      resume() {
        return refusals-- > 0 ? Promise.reject(new DOMException('not allowed yet', 'NotAllowedError')) : super.resume();
      }
    };
  });
  await h.openAtMenu(page, env.server.url);
  await h.until(page, (d) => d.state === 'MainMenu' && d.ui.buttons.PlayBtn === true, 'the main menu');
  await page.evaluate(() => {
    window.pulls = 0;
    Module._pl_audio_pull(0);  // an export's first call puts the function itself in its place
    const pull = Module._pl_audio_pull;
    Module._pl_audio_pull = (n) => { ++window.pulls; return pull(n); };
  });
  const audio = () => page.evaluate(() => (Module.passlineAudio ? Module.passlineAudio.state : 'none'));
  const pulledIn = async (ms) => {
    const before = await page.evaluate(() => window.pulls);
    await page.waitForTimeout(ms);
    return (await page.evaluate(() => window.pulls)) - before;
  };

  await page.touchscreen.tap(8, 420);  // the refused one
  await page.waitForTimeout(500);
  assert.equal(await audio(), 'suspended');
  assert.equal(await pulledIn(300), 0, 'the mix was pulled with the audio suspended');

  await page.touchscreen.tap(8, 420);
  await h.poll(async () => (await audio()) === 'running', 'the audio context to run', 10000);
  // A second at 44.1 or 48 kHz in chunks of 1024 frames is 43 to 47 chunks.
  const pulled = await pulledIn(1000);
  assert.ok(pulled >= 20, `${pulled} chunks pulled in a second`);
  assert.deepEqual(errors, []);
  await context.close();
});
