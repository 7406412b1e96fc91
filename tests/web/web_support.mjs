// Shared by the browser test and the measurements: a static server for build/web/ and Debian's
// Chromium through playwright-core as a phone (touch, 390x844 CSS pixels at device scale 3).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const webRoot = path.join(repo, 'build/web');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves build/web/ on a free local port; resolves to { url, close() }.
export async function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    const file = path.join(webRoot, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(webRoot + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// SwiftShader's WebGL2 without a GPU, opted in as Chromium now asks; nothing fetched or updated
// behind the test's back.
export const launchArgs = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])];

export async function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: launchArgs,
  });
}

// The game's state through the page's read-only hook (null until the module is up).
// A page that is reloading (the game reloads a stale tab itself) answers null too.
export async function state(page) {
  try {
    return await page.evaluate(() => (window.buoyline && typeof Module !== 'undefined' && Module.calledRun
      ? window.buoyline.state() : null));
  } catch (e) {
    if (/context was destroyed|navigat/i.test(e.message)) return null;
    throw e;
  }
}

// Polls `predicate(state)` until it holds; throws with the last state after `seconds`.
export async function waitForState(page, what, predicate, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    last = await state(page);
    if (last && predicate(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
}

// A touch phone's hands on a page: taps and drags on the game's objects (followed as they
// move), found through the page's hook.
export async function hands(page) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
  const point = async (objectPath, offset) => {
    const p = await page.evaluate(([o, d]) => window.buoyline.point(o, d), [objectPath, offset]);
    if (!p) throw new Error(`no object ${objectPath} on the page`);
    return p;
  };
  // A finger from one object to another, held still, then lifted; `during(i)` runs each move.
  const drag = async (from, to, offset, during) => {
    let [x, y] = await point(from);
    await touch('touchStart', x, y);
    const frames = 72;  // about 1.2 s at 60 Hz
    for (let i = 1; i <= frames; ++i) {
      const [tx, ty] = await point(to, offset);
      const t = i / frames;
      await touch('touchMove', x + (tx - x) * t, y + (ty - y) * t);
      if (during) await during(i / frames);
      await page.waitForTimeout(16);
    }
    [x, y] = await point(to, offset);
    await touch('touchMove', x, y);
    await page.waitForTimeout(600);
    await touch('touchEnd', x, y);
  };
  const tapObject = async (objectPath) => {
    const [x, y] = await point(objectPath);
    await page.touchscreen.tap(x, y);
  };
  return { touch, point, drag, tapObject };
}

// Level 1 played to its win: the start menu tapped away, the lifebuoy dragged to the swimmer.
export async function winLevel1(page, hand) {
  await waitForState(page, 'level 1', (st) => st.started && st.scene === 1 && st.frames > 30);
  const size = page.viewportSize();
  await page.touchscreen.tap(size.width / 2, size.height * 0.71);
  await waitForState(page, 'the start menu to go', (st) => !st.texts.includes('Tap to start'));
  await hand.drag('LifebuoyRope/Head', 'Pacient/Lifebuoy', [0, 0.3, 0]);
  await waitForState(page, 'the win', (st) => st.outcome === 'win', 40);
  return waitForState(page, 'the win screen',
    (st) => st.texts.includes('COMPLETE!') && st.texts.includes('NEXT'), 20);
}

// The tab hidden or shown as a browser does it (headless tabs are always visible).
export function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The page's store: { persistent, owner, generation, running, dirty, done, failed, ... }.
export async function store(page) {
  try {
    return await page.evaluate(() => (window.buoyline ? window.buoyline.storage() : null));
  } catch (e) {
    if (/context was destroyed|navigat/i.test(e.message)) return null;
    throw e;
  }
}

// Polls the page's store until `predicate(store)` holds.
export async function waitForStore(page, what, predicate, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    last = await store(page);
    if (last && predicate(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last store: ${JSON.stringify(last)}`);
}
