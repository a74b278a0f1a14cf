// Draws the home-screen icons with the built page (`?icon`) and writes them into
// apps/passline-web, where the build copies them into the page:
//   node tests/web/make_icons.mjs      (after scripts/web.sh)
import { join } from 'node:path';
import * as h from './harness.mjs';

const server = await h.serve();
const browser = await h.launch();
try {
  for (const size of [192, 512]) {
    const context = await browser.newContext({ viewport: { width: size, height: size }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    await page.goto(server.url + '?icon');
    await page.waitForFunction(() => !document.getElementById('loading'), null, { timeout: 30000 });
    const file = join(h.root, 'apps', 'passline-web', `icon-${size}.png`);
    await page.screenshot({ path: file });
    console.log('wrote', file);
    await context.close();
  }
} finally {
  await browser.close();
  server.server.close();
}
