// Measurements of the web build in headless Chromium as a phone (not a test: figures only):
// the download size, the time from navigation to the first frame drawn (cold, three loads), and
// the frame times of each level played by its winning demo track (?demo&level=N).
//   node tests/web/measure.mjs            (LEVELS=3-5 for some levels only)
import fs from 'node:fs';
import path from 'node:path';
import { launch, phone, serve, waitForState, webRoot } from './web_support.mjs';

// Every file of the build: the page, the game, the icons, the manifest and the service worker.
let total = 0;
for (const f of fs.readdirSync(webRoot).sort()) {
  const size = fs.statSync(path.join(webRoot, f)).size;
  total += size;
  console.log(`${f.padEnd(21)} ${String(size).padStart(9)} bytes`);
}
console.log(`download              ${(total / 1048576).toFixed(2)} MB before compression`);

const server = await serve();
const browser = await launch();
try {
  const firsts = [];
  for (let i = 0; i < 3; ++i) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(server.url);
    const s = await waitForState(page, 'the first frame', (st) => st.firstFrameMs > 0);
    firsts.push(s.firstFrameMs);
    await context.close();
  }
  console.log(`first frame           ${firsts.map((t) => t.toFixed(0)).join(', ')} ms after navigation`);

  // LEVELS=a-b picks the levels (default: the first fifteen).
  const [from, to] = (process.env.LEVELS || '1-15').split('-').map(Number);
  console.log('level  frames  interval avg / max ms  work (step+draw) avg / max ms  outcome');
  for (let level = from; level <= (to || from); ++level) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(`${server.url}?demo&level=${level}`);
    let s = await waitForState(page, `level ${level}`, (st) => st.started && st.scene === level);
    // Until the finish and a second of its screen, or 900 frames (15 s of demo time at 1/60 s).
    const framesIn = (st) => (st.frameStats[String(level)] || { frames: 0 }).frames;
    let finishedAt = -1;
    while (s.scene === level && framesIn(s) < 900 && (finishedAt < 0 || framesIn(s) < finishedAt + 60)) {
      await page.waitForTimeout(250);
      s = await waitForState(page, 'state', () => true);
      if (finishedAt < 0 && s.outcome !== 'none') finishedAt = framesIn(s);
    }
    const f = s.frameStats[String(level)];
    console.log(`${String(level).padStart(5)}  ${String(f.frames).padStart(6)}  ` +
      `${f.intervalMs.toFixed(1).padStart(9)} / ${f.intervalMaxMs.toFixed(1).padStart(6)}  ` +
      `${f.workMs.toFixed(2).padStart(17)} / ${f.workMaxMs.toFixed(1).padStart(6)}        ${s.outcome}`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
