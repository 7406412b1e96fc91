// The browser test: the web build played on a phone in headless Chromium. The loader opens
// level 1, a tap starts it, a touch drag takes the lifebuoy to the swimmer, the win screen
// appears, Next opens level 2; after a reload the game opens at level 2 with the coins on the
// HUD. The game's state comes from the page's read-only hook and its course lines on the console.
// A screenshot of each step goes to build/web-test/ (docs/screenshots/ holds reviewed ones).
import fs from 'node:fs';
import path from 'node:path';
import { launch, phone, repo, serve, state, waitForState } from './web_support.mjs';

const shots = process.env.BUOYLINE_WEB_SHOTS || path.join(repo, 'build/web-test');
fs.mkdirSync(shots, { recursive: true });

const server = await serve();
const browser = await launch();
let failed = false;
try {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const course = [];
  page.on('console', (m) => {
    const text = m.text();
    if (/^(scene |  \[)/.test(text)) course.push(text);
    if (process.env.VERBOSE) console.log('page:', text);
  });
  page.on('pageerror', (e) => { console.error('page error:', e.message); failed = true; });
  const shot = async (name) => {
    await page.screenshot({ path: path.join(shots, `${name}.png`) });
    console.log(`  screenshot ${name}.png`);
  };
  const step = (text) => console.log(`step: ${text}`);
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
  const point = async (objectPath, offset) => {
    const p = await page.evaluate(([o, d]) => window.buoyline.point(o, d), [objectPath, offset]);
    if (!p) throw new Error(`no object ${objectPath} on the page`);
    return p;
  };

  // A finger from one object to another (followed as it moves), held still, then lifted.
  const drag = async (from, to, offset, shotName) => {
    let [x, y] = await point(from);
    await touch('touchStart', x, y);
    const frames = 72;  // about 1.2 s at 60 Hz
    for (let i = 1; i <= frames; ++i) {
      const [tx, ty] = await point(to, offset);
      const t = i / frames;
      await touch('touchMove', x + (tx - x) * t, y + (ty - y) * t);
      if (shotName && i === Math.round(frames * 0.6)) await shot(shotName);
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
  // The phone's vibration motor, recorded.
  await context.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
  });
  // The privacy address answers locally: the test only sees where the new tab goes.
  await context.route(/^https?:\/\/buoyline\.example\.com\//, (r) => r.fulfill({ body: 'privacy' }));

  step('the page loads and the loader opens level 1');
  await page.goto(server.url);
  let s = await waitForState(page, 'level 1', (st) => st.started && st.scene === 1 && st.frames > 30);
  console.log(`  first frame ${s.firstFrameMs.toFixed(0)} ms after navigation`);
  if (!s.texts.includes('Tap to start')) throw new Error(`no start menu: ${JSON.stringify(s.texts)}`);
  await shot('web-01-level1');

  step('a tap starts it');
  await page.touchscreen.tap(195, 600);
  s = await waitForState(page, 'the start menu to go', (st) => !st.texts.includes('Tap to start'));
  await shot('web-02-started');

  step('a touch drag takes the lifebuoy to the swimmer');
  await drag('LifebuoyRope/Head', 'Pacient/Lifebuoy', [0, 0.3, 0], 'web-03-drag');
  s = await waitForState(page, 'the win', (st) => st.outcome === 'win', 40);
  if (!course.some((l) => l.includes('catch: lifebuoy'))) throw new Error('no lifebuoy catch in the course');
  const quiet = await page.evaluate(() => window.vibrations);
  if (quiet.length) throw new Error(`vibrations with the haptics switch off: ${JSON.stringify(quiet)}`);

  step('the win screen appears');
  s = await waitForState(page, 'the win screen',
    (st) => st.texts.includes('COMPLETE!') && st.texts.includes('NEXT'), 20);
  // The balance counts up to its new amount; the screenshot waits for it (or two seconds).
  await waitForState(page, 'the balance', (st) => st.texts.filter((t) => t === String(st.prefs.PlayerMoney)).length > 0, 2)
    .catch(() => {});
  await shot('web-04-win');

  step('Next opens level 2');
  await tapObject('FinishScreens/Win/Panel/Card/Next');
  s = await waitForState(page, 'level 2', (st) => st.scene === 2 && st.frames > 0, 20);
  const coins = s.prefs.PlayerMoney;
  if (!(coins > 0)) throw new Error(`no coins after the win: ${JSON.stringify(s.prefs)}`);
  await page.waitForTimeout(500);
  await shot('web-05-level2');

  step('after a reload the game opens at level 2 with the coins on the HUD');
  await waitForState(page, 'the storage sync', () => true);
  await page.waitForFunction(() => {
    const st = window.buoyline.storage();
    return st && st.done > 0 && !st.running;
  }, null, { timeout: 10000 });
  await page.reload();
  s = await waitForState(page, 'level 2 after the reload',
    (st) => st.started && st.scene === 2 && st.frames > 30);
  if (s.prefs.PlayerMoney !== coins) throw new Error(`coins ${s.prefs.PlayerMoney} after the reload, ${coins} before`);
  await page.touchscreen.tap(195, 600);  // the coin panel shows once play starts
  s = await waitForState(page, 'the coins on the HUD', (st) => st.texts.some((t) => t.includes(String(coins))), 10);
  await shot('web-06-reloaded');
  console.log(`  level 2 with ${coins} coins on the HUD: ${JSON.stringify(s.texts)}`);

  step('the game stands still while its tab is hidden');
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const before = await waitForState(page, 'the pause', (st) => st.hidden);
  await page.waitForTimeout(500);
  const after = await state(page);
  if (after.frames !== before.frames) throw new Error(`${after.frames - before.frames} frames played while hidden`);
  await setHidden(false);
  await waitForState(page, 'play to go on', (st) => !st.hidden && st.frames > after.frames + 5);

  step('settings: the haptics switch on, the privacy address in a new tab');
  await tapObject('Settings/Open');
  await waitForState(page, 'the settings panel', (st) => st.texts.some((t) => /privacy/i.test(t)));
  await page.waitForTimeout(300);
  await shot('web-07-settings');
  await tapObject('Settings/Panel/HapticOn');
  await waitForState(page, 'the haptics switch', (st) => st.prefs.Haptic === 1);
  const [tab] = await Promise.all([context.waitForEvent('page'), tapObject('Settings/Panel/Privacy')]);
  await tab.waitForLoadState();
  if (!/^https:\/\/buoyline\.example\.com\/privacy$/.test(tab.url())) throw new Error(`the privacy link opened ${tab.url()}`);
  if (await tab.evaluate(() => window.opener !== null)) throw new Error('the privacy tab has a handle on the game');
  await tab.close();
  await page.bringToFront();
  await tapObject('Settings/Panel/Close');
  await waitForState(page, 'the panel to close', (st) => !st.texts.some((t) => /privacy/i.test(t)));

  step('a catch with haptics on vibrates the phone');
  await drag('HookRope/Head', 'Stone', [0, 0.45, 0]);
  await waitForState(page, 'the hook\'s catch', (st) => st.catches >= 1, 10);
  const vibrations = await page.evaluate(() => window.vibrations);
  if (vibrations.length < 1) throw new Error('no vibration for the catch');
  console.log(`  vibrations: ${JSON.stringify(vibrations)}`);
  console.log('course:\n' + course.join('\n'));
  await context.close();

  step('on a desktop: letterboxed in a wide window, played with the mouse');
  const desktop = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const dpage = await desktop.newPage();
  dpage.on('pageerror', (e) => { console.error('page error:', e.message); failed = true; });
  await dpage.goto(server.url);
  await waitForState(dpage, 'level 1', (st) => st.started && st.scene === 1 && st.frames > 30);
  await dpage.mouse.click(640, 560);
  await waitForState(dpage, 'the start menu to go', (st) => !st.texts.includes('Tap to start'));
  const dpoint = (o, d) => dpage.evaluate(([a, b]) => window.buoyline.point(a, b), [o, d]);
  const [hx, hy] = await dpoint('LifebuoyRope/Head');
  await dpage.mouse.move(hx, hy);
  await dpage.mouse.down();
  for (let i = 1; i <= 60; ++i) {
    const [tx, ty] = await dpoint('Pacient/Lifebuoy', [0, 0.3, 0]);
    await dpage.mouse.move(hx + (tx - hx) * (i / 60), hy + (ty - hy) * (i / 60));
    await dpage.waitForTimeout(16);
  }
  await dpage.waitForTimeout(600);
  await dpage.mouse.up();
  await waitForState(dpage, 'the mouse\'s catch', (st) => st.catches >= 1, 15);
  await dpage.screenshot({ path: path.join(shots, 'web-08-desktop.png') });
  console.log('  screenshot web-08-desktop.png');
} catch (e) {
  console.error(`FAILED: ${e.message}`);
  failed = true;
} finally {
  await browser.close();
  server.close();
}
console.log(failed ? 'web test: FAILED' : 'web test: passed');
process.exit(failed ? 1 : 0);
