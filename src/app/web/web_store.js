// The player's data in the browser: a folder of emscripten's file system kept in IndexedDB (IDBFS),
// owned by one tab at a time.
//
// - No IndexedDB, or storage the browser refuses (blocked cookies, a private window, a read that
//   fails or never answers): the game plays from memory and the page says once that progress will
//   not be kept.
// - Tabs: only the owner writes. A tab takes the store (a Web Lock) when it is shown or tapped and
//   gives it up when it is hidden or another tab asks (a BroadcastChannel message), after its last
//   write has landed. Every write first raises a generation number kept beside the data (in
//   localStorage, which every tab reads at once); a tab whose data is older than the stored
//   generation never writes: it reloads and so reads the newer state. A tab that is shown but does
//   not own the store stands still and says where the game is.
// The C++ side calls open() once, sync() after each write to the folder, and attach() when it
// takes the pause callback (`_buoyline_page_paused`).
Module.buoyStore = (function () {
  var LOCK = 'buoyline-store';
  var GENERATION = 'buoyline-store-generation';
  var READ_TIMEOUT_MS = 8000;     // a storage read that never answers
  var RETRY_MS = 5000;            // a failed write is tried again
  var CLAIM_SHOWN_MS = 1000;      // a wait for the store this long shows the other-tab notice
  var ROTATE = '(orientation: landscape) and (max-height: 500px) and (pointer: coarse)';
  var s = {
    persistent: false,   // the folder is kept in IndexedDB
    reason: '',          // why not
    loaded: false,       // the stored data has been read
    generation: 0,       // of the data this tab holds
    owner: false,
    claiming: false,
    claimedAt: 0,
    yielding: false,
    reloading: false,
    running: false,      // a write to IndexedDB is under way
    dirty: false,        // the folder changed since the last write began
    done: 0,
    failed: 0,
    othersWrote: false,  // without localStorage: another tab said it wrote
    paused: null,        // last state told to the game
    attached: false,
  };
  var release = null;    // resolves the held lock
  // A phone held sideways: the page asks to turn it, and the game waits.
  var rotate = window.matchMedia ? window.matchMedia(ROTATE) : null;
  var channel = null;
  var noticeShown = false;

  function storedGeneration() {
    try {
      var v = window.localStorage.getItem(GENERATION);
      var n = v === null ? 0 : parseInt(v, 10);
      return isFinite(n) && n >= 0 ? n : 0;
    } catch (e) {
      return null;  // unknown: fall back on the other tabs' messages
    }
  }

  function stale() {
    var g = storedGeneration();
    return g === null ? s.othersWrote : g > s.generation;
  }

  function notice(text) {
    if (noticeShown) return;
    noticeShown = true;
    var n = document.getElementById('notice');
    if (!n) return;
    n.textContent = text;
    n.hidden = false;
    setTimeout(function () { n.classList.add('gone'); }, 7000);
    setTimeout(function () { n.hidden = true; }, 8000);
  }

  function showElsewhere(show) {
    var e = document.getElementById('elsewhere');
    if (e) e.hidden = !show;
  }

  // The game stands still while the tab is hidden or another tab has the store.
  function update() {
    var elsewhere = s.persistent && s.loaded && !s.owner && !document.hidden && !s.reloading;
    // A hand-over takes a moment; one that takes longer says why the game waits.
    var waiting = s.claiming && Date.now() - s.claimedAt >= CLAIM_SHOWN_MS;
    showElsewhere(elsewhere && (!s.claiming || waiting));
    var paused = document.hidden || (s.persistent && !s.owner) || s.yielding || s.reloading ||
                 !!(rotate && rotate.matches);
    if (s.attached && paused !== s.paused) {
      s.paused = paused;
      Module._buoyline_page_paused(paused ? 1 : 0);
    }
  }

  function reload() {
    if (s.reloading) return;
    s.reloading = true;
    update();
    location.reload();
  }

  function pump() {
    if (!s.persistent || s.running || s.reloading) return;
    if (s.dirty && s.owner) {
      if (stale()) {
        reload();  // never an older state over a newer one
        return;
      }
      s.dirty = false;
      s.running = true;
      var g = storedGeneration();
      s.generation = Math.max(g === null ? 0 : g, s.generation) + 1;
      // Raised before the data, so a tab that reads the generation and then the data never holds
      // data older than the generation it read.
      try { window.localStorage.setItem(GENERATION, String(s.generation)); } catch (e) {}
      if (channel) channel.postMessage({ wrote: s.generation });
      FS.syncfs(false, function (err) {
        s.running = false;
        if (err) {
          s.failed++;
          s.dirty = true;
          console.warn('Buoyline: progress not stored', err);
          notice('Progress cannot be saved right now: the browser refuses the storage.');
          setTimeout(pump, RETRY_MS);
          if (s.yielding) finishYield();  // the store is not held hostage by a failing write
          return;
        }
        s.done++;
        pump();
      });
      return;
    }
    if (s.yielding) finishYield();
  }

  function finishYield() {
    s.yielding = false;
    s.owner = false;
    if (release) {
      release();
      release = null;
    }
    update();
  }

  // Hands the store on: the game is paused (and so writes what it holds), the last write lands,
  // then the lock goes.
  function yieldStore() {
    if (Module.buoyTrace) console.log('store: yield, owner ' + s.owner);
    if (!s.owner || s.yielding) return;
    s.yielding = true;
    if (s.attached) {
      s.paused = true;
      Module._buoyline_page_paused(1);
    }
    pump();
  }

  function granted() {
    if (Module.buoyTrace) console.log('store: granted, hidden ' + document.hidden + ', stale ' + stale());
    s.claiming = false;
    s.owner = true;
    if (!s.loaded) return read();
    if (stale()) return reload();
    if (document.hidden) return yieldStore();  // hidden while waiting
    update();
    pump();
  }

  function claim() {
    if (Module.buoyTrace) console.log('store: claim, owner ' + s.owner + ', claiming ' + s.claiming);
    if (!s.persistent || s.owner || s.claiming || s.reloading) return;
    if (!(navigator.locks && navigator.locks.request)) {
      granted();  // one tab at a time cannot be enforced; the generation still guards writes
      return;
    }
    s.claiming = true;
    s.claimedAt = Date.now();
    setTimeout(update, CLAIM_SHOWN_MS);
    update();
    if (channel) channel.postMessage({ want: true });
    navigator.locks.request(LOCK, function () {
      granted();
      return new Promise(function (resolve) {
        if (!s.owner) resolve();
        else release = resolve;
      });
    }).catch(function (e) {
      s.claiming = false;
      console.warn('Buoyline: the store\'s lock failed', e);
      granted();
    });
  }

  var ready = null;
  var readStarted = false;
  function read() {
    if (readStarted) return;
    readStarted = true;
    var generation = storedGeneration();  // before the data: see pump()
    var settled = false;
    var timer = setTimeout(function () {
      if (settled) return;
      settled = true;
      memory('the browser\'s storage did not answer');
    }, READ_TIMEOUT_MS);
    FS.syncfs(true, function (err) {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      if (err) {
        console.warn('Buoyline: the stored progress could not be read', err);
        memory('the browser refuses its storage');
        return;
      }
      s.loaded = true;
      s.generation = generation === null ? 0 : generation;
      var done = ready;
      ready = null;
      done(1);
      if (s.owner && stale()) return reload();
      if (!document.hidden) claim();
      update();
      pump();
    });
  }

  function memory(reason) {
    s.persistent = false;
    s.reason = reason;
    s.owner = false;
    if (release) {
      release();
      release = null;
    }
    notice('Progress will not be kept: ' + reason + '.');
    var done = ready;
    ready = null;
    if (done) done(0);
  }

  function open(dir, onReady) {
    ready = onReady;
    // The pause follows the tab with or without storage.
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) yieldStore();
      else claim();
      update();
    });
    window.addEventListener('pagehide', yieldStore);
    window.addEventListener('focus', claim);
    var e = document.getElementById('elsewhere');
    if (e) e.addEventListener('pointerdown', claim);
    if (rotate && rotate.addEventListener) rotate.addEventListener('change', update);
    var idb = null;
    try { idb = window.indexedDB || null; } catch (e) { idb = null; }
    if (!idb) return memory('this browser has no storage for it');
    try {
      FS.mkdir(dir);
      FS.mount(IDBFS, {}, dir);
    } catch (e) {
      console.warn('Buoyline: no browser storage', e);
      return memory('this browser has no storage for it');
    }
    s.persistent = true;
    try {
      channel = new BroadcastChannel(LOCK);
      channel.onmessage = function (e) {
        var m = e.data || {};
        if (m.want) yieldStore();
        if (m.wrote) s.othersWrote = true;
      };
    } catch (e) {
      channel = null;
    }
    // A shown tab reads under the lock; a hidden one (opened in the background) reads now and
    // takes the store when it is shown.
    if (!document.hidden && navigator.locks && navigator.locks.request) {
      claim();
      setTimeout(read, READ_TIMEOUT_MS / 2);  // an owner that never lets go does not stop the game
    } else {
      read();
    }
  }

  function sync() {
    if (!s.persistent) return;
    s.dirty = true;
    pump();
  }

  function attach() {
    s.attached = true;
    s.paused = null;
    update();
  }

  return { open: open, sync: sync, attach: attach, state: s };
})();
