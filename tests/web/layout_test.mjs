// The layout on six screens, in headless Chromium: four phones (one held sideways), a tablet and a
// desktop window, each phone with a simulated safe area (a notch, a home bar). Level 1 is started
// and, with its HUD up, each screen is checked:
// - the game got the page's safe area, in the engine screen's pixels;
// - no row or column of black pixels at the screen's edges (no bars);
// - every HUD text inside the safe area;
// - every text at least 14 CSS pixels.
// A phone held sideways shows the hint to turn it instead (checked for its edges and text size),
// and the game goes on once the phone is turned.
// A screenshot of each goes to build/web-test/web-layout-WxH.png. Every check is reported; the
// run fails if any does.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, repo, serve, waitForState } from './web_support.mjs';

const shots = process.env.BUOYLINE_WEB_SHOTS || path.join(repo, 'build/web-test');
fs.mkdirSync(shots, { recursive: true });

const screens = [
  { width: 360, height: 800, scale: 3, mobile: true, insets: { top: 32, bottom: 24 } },
  { width: 390, height: 844, scale: 3, mobile: true, insets: { top: 47, bottom: 34 } },
  { width: 412, height: 915, scale: 2.625, mobile: true, insets: { top: 28, bottom: 16 } },
  { width: 820, height: 1180, scale: 2, mobile: true, insets: { top: 24, bottom: 20 } },
  // Held sideways, a phone is asked to turn upright (the game waits), and plays once it is.
  { width: 844, height: 390, scale: 3, mobile: true, insets: { left: 47, right: 47, bottom: 21 },
    rotateHint: true },
  { width: 1920, height: 1080, scale: 1, mobile: false, insets: {} },
];
const kMinTextPx = 14;

// An 8-bit RGB or RGBA PNG (as Chromium's screenshots are) to its rows of pixels.
function decodePng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unexpected PNG format');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error(`unexpected PNG colour type ${body[9]}`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? out[x - channels] : 0;
      const b = up[x];
      const c = x >= channels ? up[x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[x] = v & 255;
    }
  }
  return { width, height, channels, pixels };
}

// The screen's edge rows and columns that are (nearly) all black: letterbox bars.
function blackEdges(image) {
  const { width, height, channels, pixels } = image;
  const dark = (x, y) => {
    const i = (y * width + x) * channels;
    return pixels[i] < 12 && pixels[i + 1] < 12 && pixels[i + 2] < 12;
  };
  const rowBlack = (y) => { let n = 0; for (let x = 0; x < width; ++x) n += dark(x, y); return n >= width * 0.98; };
  const colBlack = (x) => { let n = 0; for (let y = 0; y < height; ++y) n += dark(x, y); return n >= height * 0.98; };
  const found = [];
  if (rowBlack(0)) found.push('top row');
  if (rowBlack(height - 1)) found.push('bottom row');
  if (colBlack(0)) found.push('left column');
  if (colBlack(width - 1)) found.push('right column');
  return found;
}

const server = await serve();
const browser = await launch();
const results = [];
let broken = false;
try {
  for (const screen of screens) {
    const name = `${screen.width}x${screen.height}`;
    const context = await browser.newContext({
      viewport: { width: screen.width, height: screen.height }, deviceScaleFactor: screen.scale,
      hasTouch: screen.mobile, isMobile: screen.mobile,
    });
    const insets = { left: 0, top: 0, right: 0, bottom: 0, ...screen.insets };
    // Chromium has no notch to emulate: the page's safe-area probe takes these values instead.
    await context.addInitScript((i) => {
      document.addEventListener('DOMContentLoaded', () => {
        for (const side of ['left', 'top', 'right', 'bottom']) {
          document.documentElement.style.setProperty(`--buoyline-inset-${side}`, `${i[side]}px`);
        }
      });
    }, insets);
    const page = await context.newPage();
    page.on('pageerror', (e) => { console.error(`page error at ${name}:`, e.message); broken = true; });
    await page.goto(server.url);
    const report = (check, ok, detail) => {
      results.push({ screen: name, check, ok });
      console.log(`  ${ok ? 'pass' : 'FAIL'}  ${name.padEnd(9)} ${check}${ok ? '' : `: ${detail}`}`);
    };
    if (screen.rotateHint) {
      await waitForState(page, `the game at ${name}`, (st) => st.started, 40);
      await page.waitForTimeout(1500);  // the hint's turning phone upright
      const file = path.join(shots, `web-layout-${name}.png`);
      const png = await page.screenshot({ path: file });
      console.log(`screen ${name} at ${screen.scale}x (screenshot ${path.basename(file)})`);
      const hint = await page.evaluate(() => {
        const r = document.getElementById('rotate');
        const text = r.lastElementChild;
        return { shown: getComputedStyle(r).display !== 'none', px: parseFloat(getComputedStyle(text).fontSize) };
      });
      report('the hint to turn the phone', hint.shown, 'not shown');
      const before = (await waitForState(page, 'the state', () => true)).frames;
      await page.waitForTimeout(400);
      const after = (await waitForState(page, 'the state', () => true)).frames;
      report('the game waits behind the hint', after === before, `${after - before} frames played`);
      const edges = blackEdges(decodePng(png));
      report('no black row or column at the edges', edges.length === 0, edges.join(', '));
      report(`every text at least ${kMinTextPx} CSS px`, hint.px >= kMinTextPx, `the hint at ${hint.px} px`);
      await page.setViewportSize({ width: screen.height, height: screen.width });
      await waitForState(page, 'play once the phone is upright', (st) => st.scene === 1 && st.frames > 30, 40);
      report('the game plays once the phone is upright', true, '');
      await context.close();
      continue;
    }
    await waitForState(page, `level 1 at ${name}`, (st) => st.started && st.scene === 1 && st.frames > 30, 40);
    if (screen.mobile) await page.touchscreen.tap(screen.width / 2, screen.height * 0.71);
    else await page.mouse.click(screen.width / 2, screen.height * 0.71);
    const s = await waitForState(page, `the HUD at ${name}`,
      (st) => !st.texts.includes('Tap to start') && st.frames > 90, 20);
    await page.waitForTimeout(500);
    const file = path.join(shots, `web-layout-${name}.png`);
    const png = await page.screenshot({ path: file });
    const layout = (await waitForState(page, 'the layout', () => true)).layout;

    console.log(`screen ${name} at ${screen.scale}x (screenshot ${path.basename(file)})`);
    // In the engine screen's pixels: the layout's width over the page's.
    const perCss = layout.screen[0] / screen.width;
    const want = ['left', 'top', 'right', 'bottom'].map((k) => Math.round(insets[k] * perCss));
    report('the safe area reaches the game', JSON.stringify(layout.safeInsets) === JSON.stringify(want),
      `got ${JSON.stringify(layout.safeInsets)}, want ${JSON.stringify(want)}`);
    const edges = blackEdges(decodePng(png));
    report('no black row or column at the edges', edges.length === 0, edges.join(', '));
    const safe = { left: insets.left, top: insets.top, right: screen.width - insets.right,
      bottom: screen.height - insets.bottom };
    const hud = layout.texts.filter((t) => t.path.startsWith('Hud/'));
    const outside = hud.filter((t) => t.left < safe.left - 0.5 || t.top < safe.top - 0.5 ||
      t.right > safe.right + 0.5 || t.bottom > safe.bottom + 0.5);
    report('the HUD inside the safe area', hud.length > 0 && outside.length === 0,
      hud.length ? outside.map((t) => `${t.path} at ${t.left.toFixed(0)},${t.top.toFixed(0)}-` +
        `${t.right.toFixed(0)},${t.bottom.toFixed(0)}`).join('; ') : 'no HUD text');
    const small = layout.texts.filter((t) => t.cssPx < kMinTextPx);
    report(`every text at least ${kMinTextPx} CSS px`, small.length === 0,
      small.map((t) => `"${t.text}" ${t.cssPx.toFixed(1)} px`).join(', '));
    if (process.env.VERBOSE) console.log(JSON.stringify(s.layout));
    await context.close();
  }
} catch (e) {
  console.error(`FAILED: ${e.message}`);
  broken = true;
} finally {
  await browser.close();
  server.close();
}
const failing = results.filter((r) => !r.ok);
console.log(`layout test: ${results.length - failing.length} of ${results.length} checks pass` +
  (broken ? '; the run broke off' : ''));
process.exit(broken || failing.length ? 1 : 0);
