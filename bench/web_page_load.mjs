// The web page's load on a phone-size headless Chromium: the page's transfer (gzip) and the
// time from navigation to the first frame of the start-up scene, median of fresh visits (no
// service worker, no HTTP cache), against the page's targets. After scripts/web.sh:
//   node bench/web_page_load.mjs [visits]
import * as h from '../tests/web/harness.mjs';

const kMaxTransferBytes = 2 * 1024 * 1024;
const kMaxFirstFrameMs = 1500;
const visits = Number(process.argv[2] || 5);

const server = await h.serve();
const browser = await h.launch();
const times = [], sizes = [];
try {
  for (let i = 0; i < visits; ++i) {
    const context = await browser.newContext({ ...h.phone, serviceWorkers: 'block' });
    const page = await context.newPage();
    const before = server.bytesSent();
    await page.goto(server.url);
    await page.waitForFunction(() => !document.getElementById('loading'), null, { timeout: 30000 });
    times.push(await page.evaluate(() => performance.getEntriesByName('passline-first-frame')[0].startTime));
    sizes.push(server.bytesSent() - before);
    await context.close();
  }
} finally {
  await browser.close();
  await h.stop(server);
}
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const ms = median(times), bytes = median(sizes);
console.log(`web-page-load: ${visits} visits; first frame median ${ms.toFixed(0)} ms (target <= ${kMaxFirstFrameMs}), ` +
            `transfer ${(bytes / 1024).toFixed(0)} KiB gzip (target <= ${kMaxTransferBytes / 1024})`);
if (ms > kMaxFirstFrameMs || bytes > kMaxTransferBytes) {
  console.log('web-page-load: OVER TARGET');
  process.exitCode = 1;
}
