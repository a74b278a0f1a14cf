// Figures of the web page for docs/performance.md (after scripts/web.sh):
//   node bench/web_page_figures.mjs bytes     what a phone downloads, by the encoding its browser takes
//   node bench/web_page_figures.mjs loading   the loading bar against time on a slow network
//   node bench/web_page_figures.mjs frames    frames per second at 390x844 x3 by pixel ratio and CPU speed
import { request } from 'node:http';
import * as h from '../tests/web/harness.mjs';

const what = process.argv[2];
const server = await h.serve();
const shipped = ['index.html', 'passline.js', 'passline.wasm', 'passline.data', 'sw.js', 'manifest.webmanifest',
                 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'screenshot-narrow.png', 'screenshot-wide.png'];

function bytesOf(path, encoding) {
  return new Promise((done, fail) => {
    const req = request(server.url + path, { headers: encoding ? { 'accept-encoding': encoding } : {} }, (res) => {
      let n = 0;
      res.on('data', (c) => { n += c.length; });
      res.on('end', () => done({ n, coding: res.headers['content-encoding'] || 'identity' }));
    });
    req.on('error', fail);
    req.end();
  });
}

async function bytes() {
  console.log('| file | identity | gzip | br |\n|---|---:|---:|---:|');
  const sums = [0, 0, 0];
  for (const f of shipped) {
    const row = [];
    for (const [i, enc] of [null, 'gzip', 'br, gzip'].entries()) {
      const { n } = await bytesOf(f, enc);
      sums[i] += n;
      row.push(n);
    }
    console.log(`| ${f} | ${row.map((n) => (n / 1024).toFixed(1) + ' KiB').join(' | ')} |`);
  }
  console.log(`| all | ${sums.map((n) => (n / 1024).toFixed(0) + ' KiB').join(' | ')} |`);
}

async function loading() {
  const browser = await h.launch();
  // A slow phone network: 1.6 Mbit/s down, 150 ms round trips.
  const context = await browser.newContext(h.phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
  const sentBefore = server.bytesSent();
  const t0 = Date.now();
  await page.goto(server.url);
  const samples = [];
  for (;;) {
    // The fill's share of its longest (740 of the bar's 760 units).
    const s = await page.evaluate(() => {
      const l = document.getElementById('loading');
      if (!l) return null;
      return l.querySelector('.fill').getBoundingClientRect().width / (l.querySelector('.bar').getBoundingClientRect().width * 740 / 760);
    });
    const at = Date.now() - t0;
    if (s === null) { samples.push([at, 'first frame']); break; }
    samples.push([at, s]);
    await page.waitForTimeout(250);
  }
  const first = samples.at(-1)[0];
  const when = (share) => samples.find(([, s]) => typeof s === 'number' && s >= share)?.[0];
  console.log(`first frame at ${(first / 1000).toFixed(1)} s; ${((server.bytesSent() - sentBefore) / 1024).toFixed(0)} KiB sent`);
  for (const share of [0.25, 0.5, 0.75, 0.99]) {
    const t = when(share);
    console.log(`bar at ${share * 100} % after ${t === undefined ? '-' : (t / 1000).toFixed(1) + ' s'}`);
  }
  await browser.close();
}

async function frames() {
  const browser = await h.launch();
  console.log('| pixel ratio | drawn pixels | CPU | frames per second |\n|---|---:|---|---:|');
  for (const slow of [1, 4]) {
    for (const ratio of ['3', '2', 'governed']) {
      const context = await browser.newContext(h.phone);
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await h.openAtMenu(page, server.url + (ratio === 'governed' ? '' : `?pixel-ratio=${ratio}`));
      await page.evaluate(() => passline.click('PlayBtn'));
      await page.waitForTimeout(1000);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: slow });
      await page.waitForTimeout(ratio === 'governed' ? 8000 : 1000);  // the governor settles
      const a = await h.dump(page);
      await page.waitForTimeout(5000);
      const b = await h.dump(page);
      const [w, hgt] = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      const fps = (b.frame - a.frame) / 5;
      console.log(`| ${ratio === 'governed' ? `governed (${(w / 390).toFixed(2)} at the end)` : ratio} | ${(w * hgt / 1e6).toFixed(2)} M | ${slow === 1 ? 'as is' : `${slow}x slower`} | ${fps.toFixed(0)} |`);
      await context.close();
    }
  }
  await browser.close();
}

try {
  if (what === 'bytes') await bytes();
  else if (what === 'loading') await loading();
  else if (what === 'frames') await frames();
  else { console.error('usage: web_page_figures.mjs bytes|loading|frames'); process.exitCode = 2; }
} finally {
  await h.stop(server);
}
