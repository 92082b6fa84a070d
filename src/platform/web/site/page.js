// The page around the game: it starts the WebAssembly module on the canvas and gives it what a
// phone gives an app. Saves: the key store file lives in /saves, loaded from IndexedDB before
// the game starts and copied back after every completed save. One tab at a time keeps saves; a
// second tab plays without saving and says so; a browser that refuses storage gets the same,
// with its own words. The phone's back gesture stays on the page and reaches the game as its
// back key. A puzzle link in the address's fragment is handed to the game and taken off the
// address; a field of the game that takes text gets an input element of the page laid over it.
// Tests reach the game through window.versiloScript(text).
(function () {
  'use strict';

  const SAVES = '/saves';
  const STORE = 'FILE_DATA';  // IndexedDB store of Emscripten's IDBFS, whose records we keep

  const canvas = document.getElementById('canvas');
  const noticeBox = document.getElementById('notice');
  const messageBox = document.getElementById('message');
  const files = JSON.parse(document.getElementById('versilo-files').textContent);

  // ---- What the player is told ----

  function notice(text) {
    noticeBox.querySelector('p').textContent = text;
    noticeBox.hidden = false;
  }
  noticeBox.querySelector('button').addEventListener('click', () => { noticeBox.hidden = true; });

  function message(title, text, action) {
    messageBox.querySelector('h1').textContent = title;
    messageBox.querySelector('p').textContent = text;
    const button = messageBox.querySelector('button');
    button.hidden = !action;
    if (action) {
      button.textContent = action.label;
      button.onclick = action.run;
    }
    messageBox.hidden = false;
  }

  const TEXTS = {
    otherTab: 'Versilo is already open in another tab or window. This one plays without saving: ' +
      'your progress is kept in the other one.',
    refused: 'This browser does not let Versilo keep anything here (a private window, or storage ' +
      'turned off). You can play, but nothing is saved after this visit.',
    saveFailed: 'Versilo could not save in this browser (its storage may be full). Play goes on; ' +
      'saving is tried again at the next save.',
    damaged: 'The saved game in this browser was damaged and could not be read. It was kept aside, ' +
      'and a new game begins.',
    damagedKept: 'The saved game in this browser was damaged. It was kept aside, and everything ' +
      'that could be read from it was saved anew.',
  };

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    message('Versilo cannot run in this browser',
      'It needs WebAssembly, which this browser lacks or has turned off. A current Chrome, Firefox, ' +
      'Safari or Edge runs it.');
    return;
  }

  // ---- Saves ----

  // 'saving': this tab keeps saves; 'other-tab' and 'refused': it plays without saving.
  let storage = 'saving';
  let stored = new Map();  // path -> mtime (ms) of what IndexedDB holds, as far as this tab knows

  // Only one tab may write the saves: two tabs would each write their own copy of the file over
  // the other's. Reloading a tab hands the lock over as its old page goes, which can take a
  // moment, so a tab waits briefly before it takes itself for a second one.
  function claimSaves() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
    return new Promise((resolve) => {
      const abort = new AbortController();
      const timer = setTimeout(() => abort.abort(), 1500);
      navigator.locks.request('versilo-saves', { signal: abort.signal }, () => {
        clearTimeout(timer);
        resolve(true);
        return new Promise(() => {});  // held for as long as this page lives
      }).catch(() => resolve(false));
    });
  }

  function localFiles(FS) {
    const out = new Map();
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        const st = FS.stat(path);
        out.set(path, st);
        if (FS.isDir(st.mode)) walk(path);
      }
    };
    walk(SAVES);
    return out;
  }

  // Copies what changed in /saves to IndexedDB in one transaction, started before this returns:
  // a save made as the page is hidden or closed is on its way before the page can go. The
  // records are IDBFS's own, so the next start loads them with FS.syncfs.
  function persist() {
    if (storage !== 'saving') return;
    const FS = Module.FS;
    const db = FS.filesystems.IDBFS.dbs[SAVES];
    if (!db) return;
    let tx;
    try {
      const local = localFiles(FS);
      tx = db.transaction([STORE], 'readwrite');
      const store = tx.objectStore(STORE);
      for (const [path, st] of local) {
        const when = st.mtime.getTime();
        // The key store file is always written: two saves within one millisecond share a time.
        if (stored.get(path) === when && !/\/prefs\.sqlite3(-journal)?$/.test(path)) continue;
        if (FS.isDir(st.mode)) store.put({ timestamp: st.mtime, mode: st.mode }, path);
        else store.put({ timestamp: st.mtime, mode: st.mode, contents: FS.readFile(path) }, path);
      }
      for (const path of stored.keys()) if (!local.has(path)) store.delete(path);
      stored = new Map([...local].map(([p, st]) => [p, st.mtime.getTime()]));
    } catch (e) {
      saveFailed(e);
      return;
    }
    tx.onerror = (e) => { e.preventDefault(); };
    tx.onabort = () => saveFailed(tx.error);
    tx.oncomplete = () => {
      if (saveTrouble) {
        saveTrouble = false;
        noticeBox.hidden = true;
      }
    };
    if (tx.commit) tx.commit();
  }

  let saveTrouble = false;
  function saveFailed(error) {
    console.warn('Versilo: a save did not reach IndexedDB:', error);
    stored = new Map();  // everything is written again at the next save
    if (!saveTrouble) notice(TEXTS.saveFailed);
    saveTrouble = true;
  }

  function loadSaves(FS, done) {
    try {
      FS.mkdir(SAVES);
      FS.mount(FS.filesystems.IDBFS, {}, SAVES);
    } catch (e) {
      done(e);
      return;
    }
    try {
      FS.syncfs(true, (err) => done(err || null));
    } catch (e) {
      done(e);
    }
  }

  // ---- The back gesture ----

  // One history entry is kept ahead of the game: going back lands on the page itself, is the
  // game's back key, and the entry is put back. It is first pushed at a touch or a key, since
  // browsers skip entries pushed without one when the player goes back.
  let backPresses = 0;
  let guarded = false;
  function guard() {
    if (guarded) return;
    guarded = true;
    history.pushState({ versilo: 'game' }, '');
  }
  window.addEventListener('popstate', () => {
    guarded = false;
    // A new "#..." (a puzzle link pasted into the address bar) is a link to open, not a back.
    if (location.hash !== lastHash) takeHash();
    else ++backPresses;
    guard();
  });
  window.addEventListener('hashchange', () => { if (location.hash !== lastHash) takeHash(); });

  // ---- Puzzle links ----

  const utf8Length = (s) => new TextEncoder().encode(s).length;

  // A puzzle travels in the address's fragment; the game judges it. The fragment is taken off
  // the address once read, so a reload or a bookmark does not open it again.
  let lastHash = '';
  let link = '';
  function takeHash() {
    link = location.hash.slice(0, 4096);
    lastHash = '';
    if (location.hash) history.replaceState(history.state, '', location.href.split('#')[0]);
  }
  if (location.hash.length > 1) takeHash();

  // ---- Text entry ----

  // A field of the game that takes text gets this element laid over it, so the phone's own
  // keyboard comes up and works as it does in any page; the game draws the text and gets it
  // whole at every change. Nothing corrects or capitalises what is typed (a quotation is typed
  // as it was said), and the element is transparent and fixed, so the page never scrolls or
  // zooms to it. Its keys stay with it: the game's keyboard handling never sees them.
  const entry = document.createElement('textarea');
  entry.id = 'entry';
  for (const [k, v] of Object.entries({ autocomplete: 'off', autocorrect: 'off', autocapitalize: 'off',
    spellcheck: 'false', enterkeyhint: 'done', 'aria-label': 'Text', rows: '1', maxlength: '600' })) entry.setAttribute(k, v);
  entry.hidden = true;
  document.body.appendChild(entry);
  let entryChanged = false;
  let entryMultiLine = false;
  entry.addEventListener('input', () => {
    if (!entryMultiLine && entry.value.includes('\n')) entry.value = entry.value.replace(/\n/g, '');
    entryChanged = true;
  });
  for (const type of ['keydown', 'keyup', 'keypress']) {
    entry.addEventListener(type, (e) => {
      e.stopPropagation();
      if (type === 'keydown' && e.key === 'Enter') {
        e.preventDefault();
        entry.blur();
      }
    });
  }
  for (const type of ['pointerdown', 'keydown']) window.addEventListener(type, guard, true);

  // ---- The screen ----

  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  for (const type of ['gesturestart', 'dblclick']) document.addEventListener(type, (e) => e.preventDefault());
  // A rotation is told to the game as the resize it is (some browsers only send the first).
  window.addEventListener('orientationchange', () => setTimeout(() => window.dispatchEvent(new Event('resize')), 100));
  if (window.visualViewport) window.visualViewport.addEventListener('resize', () => window.dispatchEvent(new Event('resize')));

  // ---- Scripts (tests) ----

  // Settled once: with the game's first frame, or with the reason it could not start.
  let startedAs;
  const started = new Promise((resolve, reject) => { startedAs = { resolve, reject }; });
  started.catch(() => {});

  // A script may be given from the moment the page's script has run: it waits for the game's
  // first frame. Its text goes to the game as UTF-8 bytes, whatever it holds (the game's script
  // reader refuses what is not a script, as on the desktop).
  let pendingScript = null;
  window.versiloScript = (text) => started.then(() => new Promise((resolve, reject) => {
    if (pendingScript) { reject(new Error('a script is already running')); return; }
    pendingScript = { resolve, reject };
    let ran = 0;
    try {
      Module.versiloPage.scriptBytes = new TextEncoder().encode(String(text));
      ran = Module._versilo_run_script();
    } catch (e) {
      Module.versiloPage.scriptBytes = null;
      pendingScript = null;
      reject(e);
      return;
    }
    if (!ran) {
      pendingScript = null;
      reject(new Error('the game has ended'));
    }
  }));

  // ---- Rest ----

  // While nothing moves, the game's frames slow down to a timer; the player's touch, key or a
  // resize brings the display's pace back at once.
  const game = () => (window.versiloReady ? window.Module : null);
  const wake = () => { if (game()) game()._versilo_wake(); };
  for (const type of ['pointerdown', 'pointermove', 'touchstart', 'touchmove', 'keydown', 'wheel', 'resize']) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  }
  // A page closed or put in the back-forward cache may never see a visibility change: the game
  // pauses (and saves its puzzle and clock) on pagehide too, and resumes if shown again.
  window.addEventListener('pagehide', () => { if (game()) game()._versilo_page_hidden(1); });
  window.addEventListener('pageshow', (e) => {
    if (e.persisted && game()) game()._versilo_page_hidden(document.visibilityState === 'hidden' ? 1 : 0);
  });

  // ---- The module ----

  const params = new URLSearchParams(location.search);
  const args = ['--save-dir', SAVES, '--data-dir', '/data'];
  if (params.has('today')) args.push('--today', params.get('today'));
  if (params.has('puzzle')) args.push('--puzzle', params.get('puzzle'));
  // The game's options are C strings, which a NUL byte would cut short into another value: such
  // a value is refused as the game refuses a script line holding one.
  const cut = ['today', 'puzzle'].find((name) => params.has(name) && params.get(name).includes('\0'));
  if (cut) {
    const why = '--' + cut + ': the value holds a NUL byte';
    message('Versilo could not start', why);
    startedAs.reject(new Error('Versilo could not start: ' + why));
    return;
  }
  // A puzzle link goes to the game whole; the game judges it (an address never holds a NUL).
  if (link) {
    args.push('--open', link.replace(/\0/g, ''));
    link = '';
  }
  const errors = [];

  window.versiloTimings = {};
  const Module = window.Module = {
    canvas,
    arguments: args,
    noInitialRun: true,
    locateFile: (name) => files[name] || name,
    print: (text) => console.log(text),
    // The game's diagnostic log; the last lines explain a failed start.
    printErr: (text) => {
      console.info(text);
      errors.push(text);
      if (errors.length > 20) errors.shift();
    },
    onAbort: (what) => {
      message('Versilo stopped', 'Something went wrong: ' + what + '. Reloading the page starts it again.',
        { label: 'Reload', run: () => location.reload() });
      startedAs.reject(new Error('Versilo stopped: ' + what));
      if (pendingScript) pendingScript.reject(new Error('Versilo stopped: ' + what));
      pendingScript = null;
    },
    onRuntimeInitialized: () => {
      const status = Module.callMain(args);
      // main returns only when the game could not start (a bad address parameter, say).
      if (!Module.versiloPage.looping) {
        const said = errors.filter((l) => l.startsWith('versilo:')).pop() || errors.pop() || 'status ' + status;
        message('Versilo could not start', said.replace(/^versilo: /, ''));
        startedAs.reject(new Error('Versilo could not start: ' + said.replace(/^versilo: /, '')));
      }
    },
    versiloPage: {
      takeBackPresses: () => { const n = backPresses; backPresses = 0; return n; },
      linkLength: () => (link ? utf8Length(link) : 0),
      takeLink: () => { const l = link; link = ''; return l; },
      // (x, y, w, h): the field in canvas pixels.
      beginEntry: (text, multiLine, x, y, w, h) => {
        const box = canvas.getBoundingClientRect();
        const s = box.width / (canvas.width || 1);
        Object.assign(entry.style, { left: (box.left + x * s) + 'px', top: (box.top + y * s) + 'px',
          width: Math.max(w * s, 40) + 'px', height: Math.max(h * s, 24) + 'px' });
        entryMultiLine = multiLine;
        entry.hidden = false;
        if (entry.value !== text) entry.value = text;
        entry.focus({ preventScroll: true });
        entry.setSelectionRange(entry.value.length, entry.value.length);
        window.scrollTo(0, 0);
      },
      endEntry: () => {
        entry.blur();
        entry.hidden = true;
      },
      entryLength: () => (entryChanged ? utf8Length(entry.value) : -1),
      takeEntry: () => { entryChanged = false; return entry.value; },
      openUrl: (url) => {
        if (/^mailto:/i.test(url)) {
          const a = document.createElement('a');
          a.href = url;
          a.click();
        } else {
          window.open(url, '_blank', 'noopener');
        }
      },
      // The share sheet is asked while the finger's tap still counts as the player's gesture,
      // which both it and the clipboard require; what they answer later changes nothing.
      share: (text) => {
        if (navigator.share) {
          navigator.share({ text }).catch(() => {});
          return 1;
        }
        if (navigator.clipboard && navigator.clipboard.writeText) {
          navigator.clipboard.writeText(text).catch((e) => console.info('versilo: the clipboard refused the share: ' + e));
          return 2;
        }
        return 0;
      },
      persist,
      notice: (kind) => notice(TEXTS[kind] || kind),
      // The last few hundred frames' cost in milliseconds, newest last; how many frames ran and
      // were drawn, and whether the loop rests on its slow timer.
      frameTime: (ms, drew, resting) => {
        const timings = window.versiloTimings;
        const t = timings.frames || (timings.frames = []);
        t.push(ms);
        if (t.length > 600) t.splice(0, t.length - 600);
        timings.ticks = (timings.ticks || 0) + 1;
        timings.drawn = (timings.drawn || 0) + drew;
        timings.resting = resting === 1;
      },
      firstFrame: (scene) => {
        window.versiloReady = true;
        window.versiloTimings.firstFrame = performance.now();
        window.versiloTimings.firstScene = scene;
        startedAs.resolve();
      },
      scriptBytes: null,
      scriptDone: (status, error, dumps) => {
        const p = pendingScript;
        pendingScript = null;
        if (!p) return;
        if (status === 0) p.resolve(JSON.parse(dumps));
        else p.reject(new Error(error || 'the script failed'));
      },
      gameEnded: () => {
        message('Thanks for playing', 'Versilo has ended; your progress is saved.',
          { label: 'Play again', run: () => location.reload() });
      },
    },
    preRun: [() => {
      Module.addRunDependency('versilo-saves');
      claimSaves().then((mine) => {
        loadSaves(Module.FS, (err) => {
          if (err) {
            console.warn('Versilo: no lasting storage:', err);
            storage = 'refused';
            notice(TEXTS.refused);
          } else if (!mine) {
            storage = 'other-tab';
            notice(TEXTS.otherTab);
          } else {
            stored = new Map([...localFiles(Module.FS)].map(([p, st]) => [p, st.mtime.getTime()]));
            if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
          }
          window.versiloStorage = storage;
          Module.removeRunDependency('versilo-saves');
        });
      });
    }],
  };

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Versilo: no offline copy:', e));
  }

  const script = document.createElement('script');
  script.src = files['versilo.js'];
  script.onerror = () => {
    message('Versilo could not load', 'Check the connection and reload the page.',
      { label: 'Reload', run: () => location.reload() });
    startedAs.reject(new Error('Versilo could not load'));
  };
  document.body.appendChild(script);
})();
