// Draws the home-screen icons and the install screenshots with the built page and writes them
// into apps/passline-web, where the build copies them into the page:
//   node tests/web/make_icons.mjs      (after scripts/web.sh)
import { join } from 'node:path';
import * as h from './harness.mjs';

const server = await h.serve();
const browser = await h.launch();
const out = (name) => join(h.root, 'apps', 'passline-web', name);
try {
  const pictures = [
    { file: 'icon-192.png', size: [192, 192], query: '?icon' },
    { file: 'icon-512.png', size: [512, 512], query: '?icon' },
    { file: 'icon-maskable-512.png', size: [512, 512], query: '?icon=maskable' },
    // A level of the first team-mates, as the player first sees it, upright and wide.
    { file: 'screenshot-narrow.png', size: [540, 960], query: '?automation&hold', play: true },
    { file: 'screenshot-wide.png', size: [1280, 720], query: '?automation&hold', play: true },
  ];
  for (const { file, size: [width, height], query, play } of pictures) {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    await page.goto(server.url + query);
    await page.waitForFunction(() => !document.getElementById('loading'), null, { timeout: 30000 });
    if (play) {
      await page.evaluate(() => passline.step(6.2 * 60));
      await page.evaluate(() => { passline.click('PlayBtn'); passline.step(90); });
    }
    await page.screenshot({ path: out(file) });
    console.log('wrote', out(file));
    await context.close();
  }
} finally {
  await browser.close();
  server.server.close();
}
