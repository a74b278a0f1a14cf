// What the browser tests share: the page served from build-web/page, Debian's (or the
// user's) Chromium driven by playwright-core, phone-sized pages with touch, and the page's
// automation (`passline.dump()` and friends, see apps/passline-web/index.html).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import { startServer } from '../../apps/passline-web/serve.mjs';

export const root = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const pageDir = process.env.PASSLINE_WEB_PAGE || join(root, 'build-web', 'page');
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// PASSLINE_CHROMIUM, else the first Chromium on PATH.
export function findChromium() {
  if (process.env.PASSLINE_CHROMIUM) return process.env.PASSLINE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
      if (dir && existsSync(join(dir, name))) return join(dir, name);
  return null;
}

// Without the background services this closed network refuses their connections, and the
// console fills with their errors; as root Chromium starts only without its sandbox.
const FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

// A browser with its own profile in `userDataDir` (a context) or without (a browser); `flags`
// are added to the usual ones.
export async function launch(userDataDir, flags = []) {
  const args = [...FLAGS, ...flags, ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];
  const options = { executablePath: findChromium(), args, headless: true };
  if (userDataDir) return chromium.launchPersistentContext(userDataDir, { ...options, ...phone });
  return chromium.launch(options);
}

export function tempProfile() {
  const dir = mkdtempSync(join(tmpdir(), 'passline-web-profile-'));
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

export const serve = (options = {}) => startServer({ root: pageDir, ...options });
// Stops a server at once, open keep-alive connections included; harmless when stopped.
export async function stop(served) {
  if (!served || !served.server.listening) return;
  served.server.closeAllConnections();
  await new Promise((done) => served.server.close(done));
}

// The server and the browser a test file shares, made before its tests and gone after them:
// `shared().server`, `shared().browser` once the tests run. `flags` go to the browser.
export function shared(flags = []) {
  const env = {};
  before(async () => {
    env.server = await serve();
    env.browser = await launch(undefined, flags);
  });
  after(async () => {
    await env.browser?.close();
    await stop(env.server);
  });
  return env;
}

// Console errors and page errors, collected from when the page is made.
export function watchConsole(page) {
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return errors;
}

export async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.passline && !document.getElementById('loading'), null, { timeout: 30000 });
}

export const dump = (page) => page.evaluate(() => passline.dump());

// Opens the page with its frames held, runs the start-up scene's loading in whole frames at
// once (as the simulator would), then lets the browser's frames run: the menu without waiting
// out the loading bar in real time.
export async function openAtMenu(page, url) {
  await open(page, url + (url.includes('?') ? '&' : '?') + 'automation&hold');
  await page.evaluate(() => passline.step(6.2 * 60));
  await page.evaluate(() => passline.hold(false));
}

// Waits (in real time, frames running) until the dump satisfies `test`; its last dump.
export async function until(page, test, what, timeout = 20000) {
  const end = Date.now() + timeout;
  let d;
  while (Date.now() < end) {
    d = await dump(page);
    if (test(d)) return d;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last state ${d && d.state}, panels ${JSON.stringify(d && d.ui && d.ui.panels)}`);
}

// Hides or shows the page as a phone's app switcher does (headless pages are always shown).
export const setHidden = (page, hidden) => page.evaluate((on) => {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (on ? 'hidden' : 'visible') });
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => on });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// Waits (in real time) until `check()` resolves to a true value, which it returns.
export async function poll(check, what, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

// Drawing-buffer pixels per CSS pixel, as the page draws now (the device's ratio, capped).
const pixelRatio = () => Module.canvas.width / Module.canvas.getBoundingClientRect().width;

// A shown UI element's rectangle in CSS pixels (what touch events take): x, y, w, h.
export async function rectOf(page, name) {
  const [reply, ratio] = await page.evaluate(([n, r]) => [passline.rectOf(n), eval(r)()], [name, pixelRatio.toString()]);
  if (reply.startsWith('error')) throw new Error(reply);
  const [x, y, w, hgt] = reply.split(' ').map(Number);
  return { x: x / ratio, y: y / ratio, w: w / ratio, h: hgt / ratio };
}

// The centre of a shown UI element, in CSS pixels.
export async function centreOf(page, name) {
  const r = await rectOf(page, name);
  return { x: r.x + r.w / 2, y: r.y + r.h / 2 };
}

// The CSS pixel that shows the pitch under a named scene object.
export async function pitchPointOf(page, name, dx = 0, dz = 0) {
  const [reply, ratio] = await page.evaluate(([n, a, b, r]) => [passline.screenOf(n, a, b), eval(r)()],
                                             [name, dx, dz, pixelRatio.toString()]);
  if (reply.startsWith('error')) throw new Error(reply);
  const [x, y] = reply.split(' ').map(Number);
  return { x: x / ratio, y: y / ratio };
}

// Touch events as a finger makes them, through the browser's input (CDP): `touch('touchStart',
// {x, y})`, `touch('touchMove', p)`, `touch('touchEnd')`, in CSS pixels.
export async function finger(page) {
  const cdp = await page.context().newCDPSession(page);
  return (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
}

// With the page's frames held: draws a pass by touch from the team player `from` to `to`, a
// frame for each of ten moves, then runs frames until `to` has the ball or three seconds
// passed; the last dump.
export async function drawPass(page, touch, from, to) {
  const a = await pitchPointOf(page, from), b = await pitchPointOf(page, to);
  await touch('touchStart', a);
  await page.evaluate(() => passline.step(1));
  for (let i = 1; i <= 10; ++i) {
    await touch('touchMove', { x: a.x + (b.x - a.x) * i / 10, y: a.y + (b.y - a.y) * i / 10 });
    await page.evaluate(() => passline.step(1));
  }
  await touch('touchEnd');
  let d;
  for (let i = 0; i < 12 && !(d && d.carrier === to); ++i) {
    await page.evaluate(() => passline.step(15));
    d = await dump(page);
  }
  return d;
}

// The desktop window's frame after `frames` frames at a size, drawn off screen by the native
// build; null when there is no native build.
export function desktopScreenshot(file, width, height, frames) {
  const program = join(root, 'build', 'apps', 'passline');
  if (!existsSync(program)) return null;
  execFileSync(program, ['--size', `${width}x${height}`, '--screenshot', file, '--frames', String(frames), '--mute',
                         '--store', `${file}.store.db`],
               { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'pipe' });
  return file;
}

let scratch;
// A folder for this run's files, removed when the process ends.
export function tmp() {
  if (!scratch) {
    scratch = mkdtempSync(join(tmpdir(), 'passline-web-test-'));
    process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));
  }
  return scratch;
}
