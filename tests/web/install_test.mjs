// Loading and installing, in headless Chromium as a phone (device scale 3): the first load shows
// the loading screen with one bar until the game has drawn, logs no console error and fetches
// nothing that fails (the favicon included); the page is installable (Chromium's own check); the
// canvas draws at a pixel ratio of 2; the service worker keeps the game's files, so with the
// network gone a reload still starts the game and level 1 plays to its win.
import fs from 'node:fs';
import path from 'node:path';
import { hands, launch, phone, repo, serve, waitForState, winLevel1 } from './web_support.mjs';

const shots = process.env.BUOYLINE_WEB_SHOTS || path.join(repo, 'build/web-test');
fs.mkdirSync(shots, { recursive: true });
const server = await serve();
const browser = await launch();
let failed = false;
const check = (ok, what) => { if (!ok) throw new Error(what); };
const step = (text) => console.log(`step: ${text}`);
try {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(`console: ${m.text()}`);
    if (process.env.VERBOSE) console.log('page:', m.text());
  });
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.status()} ${r.url()}`); });
  page.on('requestfailed', (r) => errors.push(`failed ${r.url()}: ${r.failure()?.errorText}`));

  step('the first load: the loading screen and its bar, until the game has drawn');
  // The wasm is held back a moment so the loading screen can be seen half way.
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await context.route(/buoyline\.wasm$/, async (route) => { await held; await route.continue(); });
  await page.goto(server.url);
  await page.waitForFunction(() => parseFloat(document.getElementById('bar-fill').style.width) > 0,
    null, { timeout: 20000 });
  const loading = await page.evaluate(() => ({
    shown: !document.getElementById('loading').hidden,
    bar: parseFloat(document.getElementById('bar-fill').style.width),
    status: document.getElementById('status').textContent,
  }));
  await page.screenshot({ path: path.join(shots, 'web-00-loading.png') });
  console.log(`  screenshot web-00-loading.png (bar at ${loading.bar}%, "${loading.status}")`);
  check(loading.shown && loading.bar > 0 && loading.bar < 92, `no part-way bar: ${JSON.stringify(loading)}`);
  check(!/\d+\s*\/\s*\d+/.test(loading.status), `a raw byte counter: "${loading.status}"`);
  release();
  await context.unroute(/buoyline\.wasm$/);
  // The screen stays while the game starts and goes once frames are drawn, never before.
  const cover = await page.waitForFunction(() => {
    const l = document.getElementById('loading');
    if (!l.classList.contains('gone')) return false;
    const st = window.buoyline.state();
    return { frames: st.frames, bar: parseFloat(document.getElementById('bar-fill').style.width) };
  }, null, { timeout: 40000 }).then((h) => h.jsonValue());
  check(cover.frames >= 3 && cover.bar === 100, `the loading screen went at ${JSON.stringify(cover)}`);
  const s = await waitForState(page, 'level 1', (st) => st.started && st.scene === 1 && st.frames > 30);

  step('at a pixel ratio of 2 on a phone of 3');
  check(s.layout.pixelRatio === 2 && s.layout.drawable[0] === 780 && s.layout.drawable[1] === 1688,
    `the drawing buffer is ${JSON.stringify(s.layout)}`);

  step('installable: a manifest with icons and a service worker that controls the page');
  const cdp = await context.newCDPSession(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  // The test's profile is a private one, which Chromium names too: only the page's faults count.
  const installabilityErrors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors
    .filter((e) => e.errorId !== 'in-incognito');
  check(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const out = {};
    for (const n of names) out[n] = (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname);
    return out;
  });
  const kept = Object.values(cached).flat();
  for (const f of ['/index.html', '/buoyline.js', '/buoyline.wasm', '/buoyline.data', '/icon-192.png']) {
    check(kept.includes(f), `${f} is not kept for offline play: ${JSON.stringify(cached)}`);
  }
  check(errors.length === 0, `the first load logged errors:\n  ${errors.join('\n  ')}`);
  console.log(`  no console error or failed request; kept: ${JSON.stringify(cached)}`);

  step('offline: a reload starts the game and level 1 plays to its win');
  await context.setOffline(true);
  await page.reload();
  await waitForState(page, 'level 1 offline', (st) => st.started && st.scene === 1 && st.frames > 30, 40);
  const win = await winLevel1(page, await hands(page));
  await page.screenshot({ path: path.join(shots, 'web-09-offline-win.png') });
  console.log(`  screenshot web-09-offline-win.png: ${JSON.stringify(win.texts)}`);
  await context.close();
} catch (e) {
  console.error(`FAILED: ${e.message}`);
  failed = true;
} finally {
  await browser.close();
  server.close();
}
console.log(failed ? 'install test: FAILED' : 'install test: passed');
process.exit(failed ? 1 : 0);
