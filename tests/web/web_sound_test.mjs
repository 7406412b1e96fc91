// The browser hears the game: its AudioContext is held (suspended) until the first tap, runs
// after it with the game's mix in the buffers it plays, is suspended while the tab is hidden and
// runs again when it comes back; the console shows no audio error. The page's AudioContext and
// the buffers it is given are watched from an init script (the page itself is unchanged).
import { launch, phone, serve, waitForState } from './web_support.mjs';

const server = await serve();
const browser = await launch();
let failed = false;
try {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    window.audioContexts = [];
    window.audioBuffers = [];
    const Base = window.AudioContext || window.webkitAudioContext;
    class Watched extends Base {
      constructor(...args) {
        super(...args);
        window.audioContexts.push(this);
      }
      createBuffer(...args) {
        const b = super.createBuffer(...args);
        window.audioBuffers.push(b);
        if (window.audioBuffers.length > 400) window.audioBuffers.shift();
        return b;
      }
    }
    window.AudioContext = Watched;
    window.webkitAudioContext = Watched;
  });
  const page = await context.newPage();
  const audioErrors = [];
  page.on('console', (m) => {
    // The engine's own log goes to stderr (the console's errors): its information lines are not errors.
    if ((m.type() === 'error' || m.type() === 'warning') && !m.text().startsWith('[info]') &&
        /audio|openal|\bal[a-z]*\(/i.test(m.text())) {
      audioErrors.push(m.text());
    }
    if (process.env.VERBOSE) console.log('page:', m.text());
  });
  page.on('pageerror', (e) => { console.error('page error:', e.message); failed = true; });
  const audio = () => page.evaluate(() => ({
    contexts: window.audioContexts.length,
    state: window.audioContexts.length ? window.audioContexts[0].state : 'none',
    // The loudest sample of the buffers handed to the context so far.
    peak: window.audioBuffers.reduce((p, b) => {
      const d = b.getChannelData(0);
      for (let i = 0; i < d.length; ++i) p = Math.max(p, Math.abs(d[i]));
      return p;
    }, 0),
    buffers: window.audioBuffers.length,
  }));
  const waitForAudio = async (what, predicate, seconds = 10) => {
    const until = Date.now() + seconds * 1000;
    let last = null;
    while (Date.now() < until) {
      last = await audio();
      if (predicate(last)) return last;
      await page.waitForTimeout(50);
    }
    throw new Error(`timed out waiting for ${what}; audio: ${JSON.stringify(last)}`);
  };
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

  console.log('step: before any touch the sound is held');
  await page.goto(server.url);
  let s = await waitForState(page, 'level 1', (st) => st.started && st.scene === 1 && st.frames > 30);
  let a = await audio();
  if (a.contexts !== 1) throw new Error(`${a.contexts} audio contexts`);
  if (a.state !== 'suspended' || s.sound !== 'held') throw new Error(`before a touch: ${a.state}, ${s.sound}`);

  console.log('step: the first tap starts it and the mix reaches the context');
  await page.touchscreen.tap(195, 600);
  a = await waitForAudio('the context to run', (x) => x.state === 'running');
  s = await waitForState(page, 'the sound to play', (st) => st.sound === 'playing');
  a = await waitForAudio('the sea and the music in the buffers', (x) => x.peak > 0.01);
  await page.waitForTimeout(1000);
  const later = await audio();
  // 44100 samples a second in buffers of 1024: the stream keeps up with the page's frames.
  if (later.buffers - a.buffers < 30) throw new Error(`${later.buffers - a.buffers} buffers in a second`);
  console.log(`  running; ${later.buffers - a.buffers} buffers a second, peak ${(20 * Math.log10(later.peak)).toFixed(1)} dBFS`);

  console.log('step: hidden, the context is suspended; back, it runs again');
  await setHidden(true);
  await waitForAudio('the suspension', (x) => x.state === 'suspended');
  await waitForState(page, 'the hold', (st) => st.sound === 'held');
  await page.waitForTimeout(300);
  if ((await audio()).state !== 'suspended') throw new Error('the context ran while the tab was hidden');
  await setHidden(false);
  await waitForAudio('the context to run again', (x) => x.state === 'running');
  await waitForState(page, 'the sound again', (st) => st.sound === 'playing');

  if (audioErrors.length) throw new Error(`audio errors on the console: ${audioErrors.join(' | ')}`);
  console.log('web sound test: passed');
} catch (e) {
  console.error(`web sound test: FAILED: ${e.message}`);
  failed = true;
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
