// The player's data in the browser, in headless Chromium as a phone:
// - without storage (no IndexedDB, an IndexedDB that throws, fails, or never answers, and
//   Chromium blocking the site's data) the game starts, plays from memory and says once that
//   progress will not be kept;
// - two tabs of the game: whichever order the tabs are hidden and shown in, the newer state is
//   what every tab shows and what is stored; a tab that is shown while the other has the game
//   stands still. One run plays level 1 to its win (level 2 and the coins must survive a stale
//   tab), the others change the haptics switch back and forth.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import {
  hands, launch, repo, launchArgs, phone, serve, setHidden, state, store, waitForState, waitForStore,
  winLevel1,
} from './web_support.mjs';

const shots = process.env.BUOYLINE_WEB_SHOTS || path.join(repo, 'build/web-test');
fs.mkdirSync(shots, { recursive: true });
const server = await serve();
const browser = await launch();
let failed = false;
const check = (ok, what) => { if (!ok) throw new Error(what); };
const step = (text) => console.log(`step: ${text}`);

// Watches a page for script errors (each one fails the test).
const watch = (page, name) => {
  page.on('pageerror', (e) => { console.error(`page error in ${name}:`, e.message); failed = true; });
  if (process.env.VERBOSE) page.on('console', (m) => console.log(`${name}:`, m.text()));
  return page;
};

const noticeText = (page) => page.evaluate(() => {
  const n = document.getElementById('notice');
  return n && !n.hidden ? n.textContent : '';
});

// A level's start menu tapped away, so the settings button is there.
const startPlay = async (page) => {
  const st = await waitForState(page, 'a level', (s) => s.started && s.scene >= 1 && s.frames > 10, 30);
  if (st.texts.includes('Tap to start')) {
    await page.touchscreen.tap(195, 600);
    await waitForState(page, 'the start menu to go', (s) => !s.texts.includes('Tap to start'));
  }
};

// The haptics switch set through the settings panel, as a player does it.
const setHaptic = async (page, on) => {
  const hand = await hands(page);
  await startPlay(page);
  await hand.tapObject('Settings/Open');
  await waitForState(page, 'the settings panel', (s) => s.texts.some((t) => /privacy/i.test(t)));
  await page.waitForTimeout(300);
  // The switch shows its state: the "on" button turns it off and the "off" one on.
  await hand.tapObject(on ? 'Settings/Panel/HapticOff' : 'Settings/Panel/HapticOn');
  await waitForState(page, `haptics ${on ? 'on' : 'off'}`, (s) => s.prefs.Haptic === (on ? 1 : 0));
  await hand.tapObject('Settings/Panel/Close');
  await waitForState(page, 'the panel to close', (s) => !s.texts.some((t) => /privacy/i.test(t)));
};

// Until the page's writes have landed in IndexedDB.
const stored = (page) => waitForStore(page, 'the writes to land',
  (s) => s.persistent && !s.running && !s.dirty && s.done > 0);

// ---------------------------------------------------------------------------------------------
// Without storage. Each case: what the page finds instead of a working IndexedDB.
const noStorage = [
  { name: 'no IndexedDB at all',
    init: () => { Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true }); } },
  { name: 'IndexedDB throws when opened',
    init: () => {
      IDBFactory.prototype.open = () => { throw new DOMException('denied', 'SecurityError'); };
    } },
  { name: 'IndexedDB fails to open',
    init: () => {
      IDBFactory.prototype.open = function () {
        const request = {};
        setTimeout(() => {
          request.error = new DOMException('The user denied permission to access the database.', 'UnknownError');
          if (request.onerror) request.onerror.call(request, { target: request, preventDefault() {} });
        }, 20);
        return request;
      };
    } },
  { name: 'IndexedDB never answers',
    init: () => { IDBFactory.prototype.open = () => ({}); } },
  { name: 'Chromium blocks the site\'s data', blocked: true },
];

// `full`: also the pause while hidden and a reload (once is enough: they do not depend on why
// there is no storage).
const playsFromMemory = async (context, name, full) => {
  const page = watch(await context.newPage(), name);
  await page.goto(server.url);
  await waitForState(page, 'level 1', (s) => s.started && s.scene === 1 && s.frames > 30, 40);
  const text = await noticeText(page);
  check(/progress will not be kept/i.test(text), `no notice that progress is not kept (${JSON.stringify(text)})`);
  if (full) {
    await page.screenshot({ path: path.join(shots, 'web-10-no-storage.png') });
    console.log('  screenshot web-10-no-storage.png');
  }
  const s = await store(page);
  check(s && !s.persistent, `the store claims to persist: ${JSON.stringify(s)}`);
  await setHaptic(page, true);  // a change lives in memory
  check((await state(page)).prefs.Haptic === 1, 'the change did not hold in memory');
  if (!full) {
    await page.close();
    return;
  }
  // Hidden, the game stands still here too.
  await setHidden(page, true);
  const before = await waitForState(page, 'the pause', (st) => st.hidden);
  await page.waitForTimeout(400);
  check((await state(page)).frames === before.frames, 'frames played while hidden');
  await setHidden(page, false);
  await waitForState(page, 'play to go on', (st) => !st.hidden && st.frames > before.frames + 5);
  await page.reload();
  await waitForState(page, 'level 1 after a reload', (st) => st.started && st.scene === 1 && st.frames > 30, 40);
  check(/progress will not be kept/i.test(await noticeText(page)), 'no notice after the reload');
  await page.close();
};

try {
  for (const c of noStorage) {
    step(`without storage: ${c.name}`);
    if (c.blocked) {
      // A profile whose content settings block every site's cookies and data.
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'buoyline-blocked-'));
      try {
        fs.mkdirSync(path.join(dir, 'Default'));
        fs.writeFileSync(path.join(dir, 'Default', 'Preferences'),
          JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
        const context = await chromium.launchPersistentContext(dir, {
          executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
          args: launchArgs, ...phone });
        try {
          await playsFromMemory(context, c.name, true);
        } finally {
          await context.close();
        }
      } finally {
        fs.rmSync(dir, { recursive: true, force: true });
      }
    } else {
      const context = await browser.newContext(phone);
      await context.addInitScript(c.init);
      await playsFromMemory(context, c.name, false);
      await context.close();
    }
  }

  // -------------------------------------------------------------------------------------------
  // Two tabs. `bHidden`: the second tab opened in the background. The orders are the steps that
  // move the game from A to B and back: each order of hiding one and showing the other, both ways.
  const act = { hideA: ['A', true], showA: ['A', false], hideB: ['B', true], showB: ['B', false] };
  const orders = [
    { bHidden: true, toB: ['hideA', 'showB'], toA: ['hideB', 'showA'], win: true },
    { bHidden: true, toB: ['showB', 'hideA'], toA: ['showA', 'hideB'] },
    { bHidden: false, toB: ['showB', 'hideA'], toA: ['hideB', 'showA'] },
    { bHidden: false, toB: ['hideA', 'showB'], toA: ['showA', 'hideB'] },
  ];
  for (const o of orders) {
    step(`two tabs, B ${o.bHidden ? 'opened in the background' : 'opened in front'}; to B: ` +
      `${o.toB.join(', ')}; back to A: ${o.toA.join(', ')}${o.win ? '; A wins level 1 first' : ''}`);
    const context = await browser.newContext(phone);
    // A tab's hidden state survives its own reloads (the page reloads itself when it is stale).
    await context.addInitScript(() => {
      if (sessionStorage.getItem('test-hidden') === '1') {
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      }
    });
    const tabs = {};
    const open = async (name, hidden) => {
      const page = watch(await context.newPage(), name);
      if (hidden) {
        await page.addInitScript(() => {
          if (sessionStorage.getItem('test-hidden')) return;  // later loads: as the test left it
          sessionStorage.setItem('test-hidden', '1');
          Object.defineProperty(document, 'hidden', { value: true, configurable: true });
          Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        });
      }
      await page.goto(server.url);
      await waitForState(page, `${name} to start`, (s) => s.started, 40);
      tabs[name] = page;
      return page;
    };
    const turn = async (names) => {
      for (const n of names) {
        const [tab, hidden] = act[n];
        // Chromium draws a tab behind another at a frame a second: the shown one goes in front.
        if (!hidden) await tabs[tab].bringToFront();
        await tabs[tab].evaluate((h) => sessionStorage.setItem('test-hidden', h ? '1' : '0'), hidden);
        await setHidden(tabs[tab], hidden).catch(() => {});  // a page that reloads itself
        await tabs[tab].waitForTimeout(150);
      }
    };
    const owns = (name) => waitForStore(tabs[name], `${name} to own the store`, (s) => s.owner && s.loaded);
    const standsStill = async (name) => {
      const before = await state(tabs[name]);
      await tabs[name].waitForTimeout(400);
      const after = await state(tabs[name]);
      check(after.frames === before.frames, `${name} played ${after.frames - before.frames} frames without the store`);
    };
    const shows = (name, what, predicate) =>
      waitForState(tabs[name], `${name} to show ${what}`, (s) => s.started && s.frames > 5 && predicate(s.prefs), 30);

    await open('A', false);
    await owns('A');
    await open('B', o.bHidden);
    if (!o.bHidden) {
      await owns('B');  // the tab in front takes the game
      await standsStill('A');
      await tabs.A.bringToFront();
      await tabs.A.screenshot({ path: path.join(shots, 'web-11-other-tab.png') });
      console.log('  screenshot web-11-other-tab.png');
      check(await tabs.A.evaluate(() => !document.getElementById('elsewhere').hidden),
        'A does not say the game is in another tab');
      await tabs.A.bringToFront();
      await tabs.A.click('#elsewhere');  // "tap here to play here"
    }
    await tabs.A.bringToFront();
    await owns('A');
    let expect;
    if (o.win) {
      const hand = await hands(tabs.A);
      await winLevel1(tabs.A, hand);
      await hand.tapObject('FinishScreens/Win/Panel/Card/Next');
      const s = await waitForState(tabs.A, 'level 2', (st) => st.scene === 2 && st.frames > 0, 20);
      expect = { CurrentScene: 2, PlayerMoney: s.prefs.PlayerMoney };
      check(expect.PlayerMoney > 0, 'no coins for the win');
    } else {
      await setHaptic(tabs.A, true);
      expect = { Haptic: 1 };
    }
    await stored(tabs.A);
    const holds = (want) => (p) => Object.entries(want).every(([k, v]) => p[k] === v);

    await turn(o.toB);
    await owns('B');
    await shows('B', JSON.stringify(expect), holds(expect));
    if (!o.win) {
      await setHaptic(tabs.B, false);
      expect = { Haptic: 0 };
      await stored(tabs.B);
    }
    await turn(o.toA);
    await owns('A');
    await shows('A', JSON.stringify(expect), holds(expect));
    if (!o.win) {
      await setHaptic(tabs.A, true);
      expect = { Haptic: 1 };
      await stored(tabs.A);
    }
    // Both hidden, twice over (a hidden tab that is told again must not write its old state).
    await turn(['hideA']);
    await turn(['hideB', 'hideB', 'hideA']);
    await tabs.A.waitForTimeout(300);
    const fresh = watch(await context.newPage(), 'C');
    await fresh.goto(server.url);
    tabs.C = fresh;
    await shows('C', JSON.stringify(expect), holds(expect));
    console.log(`  a new tab reads ${JSON.stringify(expect)}`);
    await context.close();
  }
} catch (e) {
  console.error(`FAILED: ${e.message}`);
  failed = true;
} finally {
  await browser.close();
  server.close();
}
console.log(failed ? 'storage test: FAILED' : 'storage test: passed');
process.exit(failed ? 1 : 0);
