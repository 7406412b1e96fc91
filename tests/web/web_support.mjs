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

export async function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // SwiftShader's WebGL2 without a GPU, opted in as Chromium now asks; nothing fetched or
    // updated behind the test's back.
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
}

// The game's state through the page's read-only hook (null until the module is up).
export async function state(page) {
  return page.evaluate(() => (window.buoyline && typeof Module !== 'undefined' && Module.calledRun
    ? window.buoyline.state() : null));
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
