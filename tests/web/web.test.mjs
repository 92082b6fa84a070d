// The game in a real browser (Debian's Chromium, headless), as a phone player meets it: a 390x844
// portrait screen at pixel ratio 3, touch only. Run by ./test after ./web build.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import {
  PHONE, TODAY, Finger, Site, dump, find, frames, launch, open, root, script, toPage, until, watch,
} from './harness.mjs';

const SOLVING_PUZZLE = 0, VICTORY_DIALOG_ACTIVE = 1, MENU_DIALOG_ACTIVE = 2;
const TITLE_GENERIC_DIALOG_ACTIVE = 2;
let site, browser, url;
const figures = {};
const shots = join(root, 'build', 'web', 'screenshots');

before(async () => {
  site = new Site();
  url = await site.start();
  browser = await launch();
  mkdirSync(shots, { recursive: true });
});

after(async () => {
  writeFileSync(join(root, 'build', 'web', 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('web figures: ' + JSON.stringify(figures));
  if (browser) await browser.close();
  if (site) {
    await site.stop();
    site.remove();
  }
});

async function phone(options = {}) {
  const context = await browser.newContext({ ...PHONE, ...options });
  const page = await context.newPage();
  return { context, page, faults: watch(page), finger: new Finger(page) };
}

// Leaves the first start's welcome: its OK button, by touch.
async function pastWelcome(page, finger) {
  const d = await until(page, 'the welcome', (x) => find(x, 'whatsNewOKButton') || x.controller.titleScreenControlMode === 0);
  if (find(d, 'whatsNewOKButton')) {
    await finger.tapObject('whatsNewOKButton');
    await until(page, 'the title screen', (x) => !find(x, 'whatsNewOKButton'));
  }
}

// Opens the puzzle of the day from the title screen's card and starts it, by touch.
async function openPuzzleOfTheDay(page, finger, { expectStart = true } = {}) {
  await finger.tapObject('puzzleOfTheDayButton');
  let d = await until(page, 'the puzzle scene', (x) => x.scene === 'PuzzleScene' && x.controller.controlMode !== undefined);
  if (expectStart) {
    d = await until(page, 'the start dialog', (x) => find(x, 'startDialogStartPuzzleButton'));
    await finger.tapObject('startDialogStartPuzzleButton');
    d = await until(page, 'solving', (x) => x.controller.controlMode === SOLVING_PUZZLE);
  }
  return d;
}

// One drag of a letter: from a pile tile holding it to the cell it belongs in. The cells and
// piles come from the game's dump; the finger is a real touch.
async function placeOne(page, finger, d) {
  const c = d.controller;
  for (const [name, cell] of Object.entries(c.cells)) {
    const grid = name.startsWith('Grid');
    if (!grid && !name.startsWith('AnsBlank')) continue;
    if (cell.fixed || cell.letter !== ' ' || (grid ? c.completionStatus !== 0 : c.completionStatus !== 1)) continue;
    const target = find(d, name);
    if (!target) continue;
    let tile;
    if (grid) {
      const row = name.slice(4, 6);
      tile = Object.entries(c.piles).find(([p, pile]) => p.startsWith('Row' + row + 'Clue') && pile.letter === cell.solution && pile.sizeOfPile > 0);
    } else {
      // An answer tile serves the word it belongs to (AnsClueWWnn).
      const word = 'AnsClue' + String(cell.linkedWord).padStart(2, '0');
      tile = Object.entries(c.piles).find(([p, pile]) => p.startsWith(word) && pile.letter === cell.solution && pile.sizeOfPile > 0);
    }
    if (!tile) continue;
    const from = find(d, tile[0]);
    if (!from) continue;
    await finger.drag(await toPage(page, d, from.position), await toPage(page, d, target.position));
    return true;
  }
  return false;
}

async function solve(page, finger, { letters = Infinity } = {}) {
  let placed = 0;
  for (let guard = 0; guard < 120 && placed < letters; ++guard) {
    const d = await dump(page);
    if (d.controller.completionStatus === 2 || d.controller.controlMode === VICTORY_DIALOG_ACTIVE) return d;
    if (await placeOne(page, finger, d)) {
      ++placed;
    } else {
      await frames(page, 10);  // the answer line slides in after the grid locks
    }
  }
  return dump(page);
}

test('the page loads with no error, draws its first title frame at the device pixel ratio, and lists every file it needs', async () => {
  const { context, page, faults } = await phone();
  const start = Date.now();
  await open(page, url + '?today=' + TODAY);
  figures.firstTitleFrameMs = Math.round(await page.evaluate(() => window.versiloTimings.firstFrame));
  figures.readyMs = Date.now() - start;
  assert.equal(await page.evaluate(() => window.versiloTimings.firstScene), 'TitleScreenScene');
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(size, [390 * 3, 844 * 3], 'the canvas is drawn at 3 pixels per CSS pixel');
  const d = await dump(page);
  assert.deepEqual(d.screen, size);
  assert.equal(d.density, 3, 'the logical pixels are the page\'s CSS pixels');
  for (const path of ['favicon.ico', 'icons/favicon-32.png', 'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-maskable-512.png']) {
    const r = await page.request.get(url + path);
    assert.equal(r.status(), 200, path);
  }
  // What a phone downloads on its first visit, gzipped as a server sends it.
  const gzipped = (dir) => readdirSync(dir).reduce((sum, name) => {
    const p = join(dir, name);
    return sum + (statSync(p).isDirectory() ? gzipped(p) : gzipSync(readFileSync(p), { level: 9 }).length);
  }, 0);
  figures.bundleGzippedBytes = gzipped(site.dir);
  assert.ok(figures.bundleGzippedBytes < 4 * 1024 * 1024, `the bundle weighs ${figures.bundleGzippedBytes} bytes gzipped`);
  const manifest = JSON.parse(await (await page.request.get(url + 'manifest.webmanifest')).text());
  assert.equal(manifest.display, 'standalone');
  await frames(page, 30);
  await page.screenshot({ path: join(shots, 'web-phone-title.png') });
  assert.deepEqual(faults, []);
  await context.close();

  // A tablet, upright, at pixel ratio 2.
  const tablet = await phone({ viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2 });
  await open(tablet.page, url + '?today=' + TODAY);
  assert.deepEqual((await dump(tablet.page)).screen, [820 * 2, 1180 * 2]);
  await frames(tablet.page, 30);
  await tablet.page.screenshot({ path: join(shots, 'web-tablet-title.png') });
  assert.deepEqual(tablet.faults, []);
  await tablet.context.close();
});

test('the puzzle of the day is solved by touch drags to its victory, shared to the clipboard; a reload keeps the coins and the stars', async () => {
  // Chromium on Linux has no share sheet, so a share goes to the clipboard.
  const { context, page, faults, finger } = await phone({ permissions: ['clipboard-read', 'clipboard-write'] });
  await open(page, url + '?today=' + TODAY);
  await pastWelcome(page, finger);
  const before = (await dump(page)).controller.currencyLeft;
  await openPuzzleOfTheDay(page, finger);
  await page.evaluate(() => { window.versiloTimings.frames = []; });
  await solve(page, finger, { letters: 4 });
  const frameMs = await page.evaluate(() => window.versiloTimings.frames.slice());
  frameMs.sort((a, b) => a - b);
  figures.puzzleFrameDuringDragMs = {
    median: +frameMs[Math.floor(frameMs.length / 2)].toFixed(2),
    p95: +frameMs[Math.floor(frameMs.length * 0.95)].toFixed(2),
    frames: frameMs.length,
  };
  await page.screenshot({ path: join(shots, 'web-phone-puzzle.png') });
  const won = await solve(page, finger);
  const victory = await until(page, 'the victory dialog', (x) => x.controller.controlMode === VICTORY_DIALOG_ACTIVE);
  assert.equal(victory.controller.completionStatus, 2, JSON.stringify(won.controller).slice(0, 300));
  const coins = victory.controller.currencyLeft;
  assert.ok(coins > before, `coins ${before} -> ${coins}`);
  await frames(page, 120);
  await page.screenshot({ path: join(shots, 'web-phone-victory.png') });
  await finger.tapObject('shareButton');
  await frames(page, 10);
  const shared = await page.evaluate(() => navigator.clipboard.readText());
  assert.match(shared, new RegExp('^Versilo daily ' + TODAY + '\\n[\u2605\u2606]{3} in \\d\\d:\\d\\d'), shared);

  await page.reload();
  await page.waitForFunction(() => window.versiloReady === true);
  const title = await until(page, 'the title screen', (x) => x.scene === 'TitleScreenScene');
  assert.equal(title.controller.currencyLeft, coins, 'the coins survive a reload');
  const stars = find(title, 'puzzleOfTheDayStars');
  assert.ok(stars && stars.clip && stars.clip !== '0', 'the card shows the stars earned: ' + JSON.stringify(stars));
  assert.deepEqual(faults, []);
  await context.close();
});

test('a system that asks for less motion starts the game with reduced motion: the clouds stand still', async () => {
  const { context, page, faults, finger } = await phone({ reducedMotion: 'reduce' });
  await open(page, url + '?today=' + TODAY);
  await pastWelcome(page, finger);
  const cloud = (d) => find(d, 'Cloud0').position[0];
  const first = cloud(await dump(page));
  await frames(page, 90);
  assert.equal(cloud(await dump(page)), first);
  assert.deepEqual(faults, []);
  await context.close();
});

test('a puzzle left midway comes back where it was after a reload', async () => {
  const { context, page, faults, finger } = await phone();
  await open(page, url + '?today=2013-06-02');
  await pastWelcome(page, finger);
  await openPuzzleOfTheDay(page, finger);
  const left = await solve(page, finger, { letters: 3 });
  assert.equal(left.controller.numPlacedLetters, 3);
  const placed = Object.entries(left.controller.cells).filter(([, c]) => c.letter !== ' ' && !c.fixed).map(([n, c]) => n + c.letter);
  // The reload hides the page, which pauses the game and saves, as a phone's home button does.
  await page.reload();
  await page.waitForFunction(() => window.versiloReady === true);
  await pastWelcome(page, finger);
  await openPuzzleOfTheDay(page, finger, { expectStart: false });
  const back = await until(page, 'the restored puzzle', (x) => x.controller.numPlacedLetters === 3);
  assert.deepEqual(Object.entries(back.controller.cells).filter(([, c]) => c.letter !== ' ' && !c.fixed).map(([n, c]) => n + c.letter), placed);
  assert.ok(back.controller.accumulatedTime > 0, 'the clock goes on from where it was');
  assert.equal(find(back, 'startDialogStartPuzzleButton'), undefined, 'no start dialog for a puzzle in progress');
  assert.deepEqual(faults, []);
  await context.close();
});

test('Escape and the back gesture are the back key, and going back never leaves the page', async () => {
  const { context, page, faults, finger } = await phone();
  const address = url + '?today=' + TODAY;
  await open(page, address);
  await pastWelcome(page, finger);
  await page.keyboard.press('Escape');
  await until(page, 'the quit prompt', (x) => x.controller.titleScreenControlMode === TITLE_GENERIC_DIALOG_ACTIVE);
  await page.reload();
  await page.waitForFunction(() => window.versiloReady === true);
  await pastWelcome(page, finger);  // a touch: the page keeps its history entry ahead from here
  await openPuzzleOfTheDay(page, finger);
  await page.goBack();  // the phone's back gesture
  const menu = await until(page, 'the menu', (x) => x.controller.controlMode === MENU_DIALOG_ACTIVE);
  assert.equal(menu.scene, 'PuzzleScene');
  assert.equal(page.url(), address, 'still on the game');
  await page.goBack();
  await frames(page, 10);
  assert.equal(page.url(), address, 'still on the game after a second back');
  assert.deepEqual(faults, []);
  await context.close();
});

test('the quote search opens in a new tab through the browser, the game staying where it was', async () => {
  const { context, page, faults, finger } = await phone();
  await open(page, url + '?today=' + TODAY);
  await pastWelcome(page, finger);
  const tab = context.waitForEvent('page', { timeout: 10000 });
  await finger.tapObject('searchForQuotesButton');
  const opened = await tab;
  // The address is the reserved quotes.versilo.example, which no network answers: a new tab
  // that opens at all is the point.
  assert.ok(opened !== page);
  assert.equal((await dump(page)).scene, 'TitleScreenScene');
  assert.deepEqual(faults, []);
  await context.close();
});

test('a rotation resizes the canvas at the pixel ratio and the game follows it', async () => {
  const { context, page, faults, finger } = await phone();
  await open(page, url + '?today=' + TODAY);
  await pastWelcome(page, finger);
  await page.setViewportSize({ width: 844, height: 390 });
  const wide = await until(page, 'the landscape screen', (x) => x.screen[0] === 844 * 3 && x.screen[1] === 390 * 3);
  assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), wide.screen);
  await frames(page, 20);
  await page.screenshot({ path: join(shots, 'web-phone-landscape.png') });
  // A touch still lands where it is drawn.
  await finger.tapObject('browseButton');
  await until(page, 'the browser', (x) => x.controller.titleScreenControlMode !== 0);
  await page.setViewportSize({ width: 390, height: 844 });
  await until(page, 'the portrait screen', (x) => x.screen[0] === 390 * 3 && x.screen[1] === 844 * 3);
  assert.deepEqual(faults, []);
  await context.close();
});

test('after the first visit the game starts offline from the service worker, and a new deployment comes with the next start, progress kept', async () => {
  const { context, page, faults, finger } = await phone();
  await open(page, url + '?today=' + TODAY);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await pastWelcome(page, finger);
  // Progress to keep: the sound turned off (saved at once) and a puzzle begun (saved when the
  // page is hidden by the reload).
  await finger.tapObject('titleSoundOnButton');
  await until(page, 'the sound off', (x) => x.controller.soundMuted === true);
  await openPuzzleOfTheDay(page, finger);
  await solve(page, finger, { letters: 2 });

  const kept = async (when) => {
    await page.waitForFunction(() => window.versiloReady === true, null, { timeout: 30000 });
    const title = await until(page, 'the title screen ' + when, (x) => x.scene === 'TitleScreenScene');
    assert.equal(title.controller.soundMuted, true, 'the sound setting ' + when);
    await openPuzzleOfTheDay(page, finger, { expectStart: false });
    await until(page, 'the puzzle begun ' + when, (x) => x.controller.numPlacedLetters === 2);
  };
  await site.stop();  // no network at all
  try {
    await page.reload();
    await kept('offline');
  } finally {
    await site.start();
  }
  const first = await page.evaluate(() => document.documentElement.dataset.build);
  // A new deployment: the same site under a new build name.
  for (const file of ['index.html', 'sw.js']) {
    const p = join(site.dir, file);
    writeFileSync(p, readFileSync(p, 'utf8').replaceAll(first, 'next' + first.slice(4)));
  }
  await page.reload();
  await kept('after a new deployment');
  assert.equal(await page.evaluate(() => document.documentElement.dataset.build), 'next' + first.slice(4));
  // The failed requests of the offline reload are the point of it; nothing else may fail.
  assert.deepEqual(faults.filter((f) => !/ERR_CONNECTION_REFUSED|ERR_FAILED/.test(f)), []);
  await context.close();
});

test('a second tab says it plays without saving and leaves the first tab\'s saves alone', async () => {
  const context = await browser.newContext(PHONE);
  const one = await context.newPage();
  const faults = watch(one);
  const f1 = new Finger(one);
  await open(one, url + '?today=' + TODAY);
  await pastWelcome(one, f1);
  assert.equal(await one.evaluate(() => window.versiloStorage), 'saving');
  const two = await context.newPage();
  faults.push(...watch(two));
  const f2 = new Finger(two);
  await open(two, url + '?today=' + TODAY);
  assert.equal(await two.evaluate(() => window.versiloStorage), 'other-tab');
  assert.match(await two.locator('#notice').innerText(), /another tab/);
  assert.equal(await two.locator('#notice').isVisible(), true);
  await two.screenshot({ path: join(shots, 'web-phone-second-tab.png') });
  // The second tab turns the sound off (a setting the game saves at once); the first one's
  // setting is what stays.
  await pastWelcome(two, f2);
  await f2.tapObject('titleSoundOnButton');
  await until(two, 'the sound off', (x) => x.controller.soundMuted === true);
  await two.close();
  await one.close();
  const three = await context.newPage();
  await open(three, url + '?today=' + TODAY);
  assert.equal(await three.evaluate(() => window.versiloStorage), 'saving');
  assert.equal((await dump(three)).controller.soundMuted, false);
  assert.deepEqual(faults, []);
  await context.close();
});

test('a browser that refuses storage gets a plain notice and the game plays without saving', async () => {
  const { context, page, faults, finger } = await phone();
  await context.addInitScript(() => {
    const refuse = () => { throw new DOMException('storage is turned off', 'SecurityError'); };
    Object.defineProperty(window.indexedDB, 'open', { value: refuse });
  });
  await open(page, url + '?today=' + TODAY);
  assert.equal(await page.evaluate(() => window.versiloStorage), 'refused');
  assert.match(await page.locator('#notice').innerText(), /nothing is saved/);
  await pastWelcome(page, finger);
  await openPuzzleOfTheDay(page, finger);
  assert.deepEqual(faults, []);
  await context.close();
});

test('damaged saves are kept aside and the player starts afresh, told so', async () => {
  const { context, page, faults, finger } = await phone();
  await open(page, url + '?today=' + TODAY);
  await pastWelcome(page, finger);
  // Garbage where the key store file is, in the record format the page keeps.
  await page.evaluate(() => new Promise((resolve, reject) => {
    const req = indexedDB.open('/saves');
    req.onsuccess = () => {
      const tx = req.result.transaction(['FILE_DATA'], 'readwrite');
      tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode('not a key store '.repeat(64)) }, '/saves/prefs.sqlite3');
      tx.oncomplete = () => { req.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
    req.onerror = () => reject(req.error);
  }));
  await page.goto('about:blank');
  await open(page, url + '?today=' + TODAY);
  assert.match(await page.locator('#notice').innerText(), /damaged/);
  const d = await dump(page);
  assert.equal(d.controller.currencyLeft, 250, 'a fresh start');
  assert.ok(find(d, 'whatsNewOKButton'), 'with the welcome of a new player');
  const aside = await page.evaluate(() => window.Module.FS.readdir('/saves').filter((n) => n.includes('.corrupt-')));
  assert.equal(aside.length, 1, 'the damaged file is kept aside');
  assert.deepEqual(faults, []);
  await context.close();
});

test('a saved game that can be read but not written is kept aside and copied, told so', async () => {
  const { context, page, faults, finger } = await phone();
  await open(page, url + '?today=' + TODAY);
  await pastWelcome(page, finger);
  // The page's own copy of the key store, with a header that allows reading it only.
  await page.evaluate(() => new Promise((resolve, reject) => {
    const req = indexedDB.open('/saves');
    req.onsuccess = () => {
      const tx = req.result.transaction(['FILE_DATA'], 'readwrite');
      const files = tx.objectStore('FILE_DATA');
      const get = files.get('/saves/prefs.sqlite3');
      get.onsuccess = () => {
        const record = get.result;
        const bytes = new Uint8Array(record.contents);
        bytes[18] = 3;
        files.put({ ...record, contents: bytes }, '/saves/prefs.sqlite3');
      };
      tx.oncomplete = () => { req.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
    req.onerror = () => reject(req.error);
  }));
  await page.goto('about:blank');
  await open(page, url + '?today=' + TODAY);
  assert.match(await page.locator('#notice').innerText(), /saved anew/);
  const d = await dump(page);
  assert.ok(!find(d, 'whatsNewOKButton'), 'no fresh start: the welcome was seen already');
  const toast = d.objects.find((o) => o.name === 'toast');
  assert.ok(toast && !toast.shown, 'told once, by the page');
  const aside = await page.evaluate(() => window.Module.FS.readdir('/saves').filter((n) => n.includes('.corrupt-')));
  assert.equal(aside.length, 1, 'the damaged file is kept aside');
  assert.deepEqual(faults, []);
  await context.close();
});

test('a browser without WebAssembly, and a bad address, get a plain message', async () => {
  const { context, page, faults } = await phone();
  await context.addInitScript(() => { delete window.WebAssembly; });
  await page.goto(url);
  await page.waitForSelector('#message:not([hidden])');
  assert.match(await page.locator('#message').innerText(), /WebAssembly/);
  await context.close();

  const other = await phone();
  await other.page.goto(url + '?puzzle=999999');
  await other.page.waitForSelector('#message:not([hidden])');
  assert.match(await other.page.locator('#message').innerText(), /--puzzle 999999/);
  assert.deepEqual([...faults, ...other.faults], []);
  await other.context.close();
});

// ---- The maker ----

// Taps a field of the maker and types into what has the focus then, as a phone's keyboard does:
// the page's own input element, whose text the game takes whole.
async function typeInto(page, finger, field, text) {
  await finger.tapObject(field);
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'entry');
  await page.keyboard.type(text);
  return until(page, 'the typed text in ' + field,
    (x) => x.controller.fields && x.controller.fields.includes(text));
}

test('a puzzle made on the phone keyboard is shared as a link that a fresh browser opens and solves by touch, without coins', async () => {
  const { context, page, faults, finger } = await phone({ permissions: ['clipboard-read', 'clipboard-write'] });
  await open(page, url + '?today=' + TODAY);
  await pastWelcome(page, finger);
  await finger.tapObject('makePuzzleButton');
  await until(page, 'the maker', (x) => x.scene === 'MakerScene');
  const canvasBefore = await page.evaluate(() => [canvas.width, canvas.height]);

  await typeInto(page, finger, 'makerTextField', 'Well begun is half done!');
  // The keyboard's own keys edit the text: a Backspace and a full stop in place of the "!".
  await page.keyboard.press('Backspace');
  await page.keyboard.type('.');
  await until(page, 'the edit', (x) => x.controller.fields[0] === 'Well begun is half done.');
  const entry = await page.evaluate(() => {
    const e = document.getElementById('entry');
    const r = e.getBoundingClientRect();
    return { autocorrect: e.getAttribute('autocorrect'), autocapitalize: e.getAttribute('autocapitalize'),
      spellcheck: e.getAttribute('spellcheck'), fontSize: getComputedStyle(e).fontSize, top: r.top, scrollY: window.scrollY };
  });
  assert.deepEqual([entry.autocorrect, entry.autocapitalize, entry.spellcheck], ['off', 'off', 'false']);
  assert.equal(entry.fontSize, '16px', 'no zoom on focus');
  assert.equal(entry.scrollY, 0, 'the page did not scroll');
  const field = find(await dump(page), 'makerTextField');
  const fieldTop = (await toPage(page, await dump(page), field.position)).y;
  assert.ok(Math.abs(entry.top - fieldTop) < 80, `the input element lies over the field: ${entry.top} vs ${fieldTop}`);

  await typeInto(page, finger, 'makerAnswerField', 'Aristotle');
  await typeInto(page, finger, 'makerTitleField', 'For Sam');
  assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), canvasBefore, 'the layout did not jump');
  await finger.tapObject('makeButton');
  const made = await until(page, 'the made puzzle', (x) => x.controller.madeLink);
  assert.match(made.controller.message, /one filling/);
  await frames(page, 10);
  await page.screenshot({ path: join(shots, 'web-phone-maker.png') });
  await finger.tapObject('shareButton');
  await frames(page, 10);
  const shared = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(shared, url + '#' + made.controller.madeLink);
  assert.ok(!/begun|BEGUN|Aristotle/i.test(shared), 'the quotation does not show in the link');
  assert.deepEqual(faults, []);
  await context.close();

  // A friend: another browser profile, nothing saved, opens the address.
  const friend = await phone();
  await open(friend.page, shared);
  const start = await until(friend.page, 'the received puzzle', (x) => x.scene === 'PuzzleScene' && find(x, 'startDialogStartPuzzleButton'));
  assert.equal(find(start, 'startDialogTitle').text, 'For Sam');
  await frames(friend.page, 30);
  await friend.page.screenshot({ path: join(shots, 'web-phone-received.png') });
  const coins = start.controller.currencyLeft;
  await friend.finger.tapObject('startDialogStartPuzzleButton');
  await until(friend.page, 'solving', (x) => x.controller.controlMode === SOLVING_PUZZLE);
  await solve(friend.page, friend.finger);
  const victory = await until(friend.page, 'the victory dialog', (x) => x.controller.controlMode === VICTORY_DIALOG_ACTIVE);
  assert.equal(victory.controller.completionStatus, 2);
  assert.equal(victory.controller.currencyLeft, coins, 'a received puzzle pays no coins');
  assert.equal(await friend.page.evaluate(() => location.hash), '', 'the link is taken off the address once read');
  assert.deepEqual(friend.faults, []);
  // Once the game is installed the link opens offline too: nothing is fetched for the puzzle.
  await friend.page.close();
  await friend.context.setOffline(true);
  const offline = await friend.context.newPage();
  await open(offline, shared);
  const again = await until(offline, 'the puzzle offline', (x) => x.scene === 'PuzzleScene' && find(x, 'startDialogTitle'));
  assert.equal(find(again, 'startDialogTitle').text, 'For Sam');
  await friend.context.close();
});

test('a damaged or truncated puzzle link says so on the maker\'s screen, never a blank page', async () => {
  const good = 'v1.w1IXCsx5goprbbcMpVlHKTa73NmVB1tIuc-2M8CwrZU68V1BoGOvAumRrGW';
  for (const [link, said] of [['#' + good, /damaged/], ['#v7.' + good.slice(3), /newer Versilo/], ['#v1.' + 'A'.repeat(5000), /too long|damaged/]]) {
    const { context, page, faults } = await phone();
    await open(page, url + link);
    const d = await until(page, 'the maker', (x) => x.scene === 'MakerScene' && x.controller.message);
    assert.match(d.controller.message, said);
    assert.match(find(d, 'makerMessage').text, said);
    if (link.startsWith('#v7')) await page.screenshot({ path: join(shots, 'web-phone-bad-link.png') });
    assert.deepEqual(faults, []);
    await context.close();
  }
});

test('window.versiloScript waits for the start, refuses what is not a script as the desktop does, and is free again after', async () => {
  const { context, page, faults } = await phone();
  // Called as soon as the page's own script has run, long before the game's first frame.
  await page.goto(url + '?today=' + TODAY, { waitUntil: 'commit' });
  await page.waitForFunction(() => typeof window.versiloScript === 'function');
  const early = await page.evaluate(() => window.versiloReady === true ? 'late' : window.versiloScript('dump -').then((d) => d[0].scene));
  assert.equal(early, 'TitleScreenScene');
  const refused = (text) => page.evaluate((t) => window.versiloScript(t).then(() => 'ran', (e) => e.message), text);
  for (const [text, why] of [
    ['frames 1\n' + 'x'.repeat(10 * 1024 * 1024) + '\n', 'script:2: the line is longer than 65536 bytes; this is not a script'],
    ['frames 1\ntap\0x\n', 'script:2: the line holds a NUL byte; this is not a script'],
    ['frames 1\n\u001b]0;owned\u0007\n', 'script:2: unknown command \\x1B]0;owned\\x07'],
  ]) {
    assert.equal(await refused(text), why);
    // The driver is free again, and the game runs on.
    assert.equal((await dump(page)).scene, 'TitleScreenScene');
  }
  assert.deepEqual(faults, []);
  await context.close();

  // An address parameter holding a NUL byte is refused, not cut short into another value.
  const other = await phone();
  await other.page.goto(url + '?today=2013-06-01%00x');
  await other.page.waitForSelector('#message:not([hidden])');
  assert.match(await other.page.locator('#message').innerText(), /--today: the value holds a NUL byte/);
  assert.match(await other.page.evaluate(() => window.versiloScript('dump -').then(() => 'ran', (e) => e.message)), /could not start/);
  assert.deepEqual(other.faults, []);
  await other.context.close();
});

// The CPU the browser's processes for this page spend (renderer, GPU process, the audio
// service), in percent of one core, over `ms` of wall time.
async function tabCpu(page, ms) {
  const cdp = await page.context().browser().newBrowserCDPSession();
  const cpu = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo
    .filter((p) => p.type !== 'browser').reduce((sum, p) => sum + p.cpuTime, 0);
  const before = await cpu();
  const start = Date.now();
  await page.waitForTimeout(ms);
  const used = (await cpu()) - before;
  const percent = used / ((Date.now() - start) / 1000) * 100;
  await cdp.detach();
  return +percent.toFixed(1);
}

test('a puzzle at rest rests: no animation frames, no audio callback; a key and a sound bring them back; pagehide alone saves the clock', async () => {
  const { context, page, faults, finger } = await phone();
  await open(page, url + '?today=2013-06-03');
  await pastWelcome(page, finger);
  await openPuzzleOfTheDay(page, finger, { expectStart: false });
  await until(page, 'the start dialog', (x) => find(x, 'startDialogStartPuzzleButton'));
  await finger.tapObject('startDialogStartPuzzleButton');
  await until(page, 'solving', (x) => x.controller.controlMode === SOLVING_PUZZLE);
  await solve(page, finger, { letters: 1 });
  await page.waitForFunction(() => window.versiloTimings.resting === true, null, { timeout: 10000 });
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended', null, { timeout: 10000 });
  const counts = () => page.evaluate(() => [window.versiloTimings.ticks, window.versiloTimings.drawn]);
  const [ticks0, drawn0] = await counts();
  figures.puzzleAtRestCpuPercent = await tabCpu(page, 5000);
  const [ticks1, drawn1] = await counts();
  // The clock's seconds are all that is drawn; the loop ticks on its slow timer, not at 60 Hz.
  assert.ok(drawn1 - drawn0 <= 7, `${drawn1 - drawn0} frames drawn in 5 s at rest`);
  assert.ok(ticks1 - ticks0 < 5 * 30, `${ticks1 - ticks0} ticks in 5 s at rest`);
  assert.equal(await page.evaluate(() => window.versiloTimings.resting), true);

  // A key brings the frames back at once, and a placed letter's sound the audio.
  await page.keyboard.press('Shift');
  await frames(page, 3);
  assert.equal(await page.evaluate(() => window.versiloTimings.resting), false, 'a key wakes the loop');
  await solve(page, finger, { letters: 1 });
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 3000 });

  // A pagehide that no visibility change goes with (as some browsers close a page) saves the
  // clock as it stood; the page then dies without another word.
  await frames(page, 90);
  const before = (await dump(page)).controller.accumulatedTime;
  const saved = () => page.evaluate(() => Module.FS.stat('/saves/prefs.sqlite3').mtime.getTime());
  const savedBefore = await saved();
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
  assert.ok(await saved() > savedBefore, 'pagehide saves the puzzle at once');
  await page.close();
  const again = await context.newPage();
  await open(again, url + '?today=2013-06-03');
  await pastWelcome(again, new Finger(again));
  await openPuzzleOfTheDay(again, new Finger(again), { expectStart: false });
  const back = await until(again, 'the puzzle again', (x) => x.controller.numPlacedLetters === 2);
  assert.ok(back.controller.accumulatedTime >= before - 0.05, `the clock came back at ${back.controller.accumulatedTime} s, left at ${before} s`);
  assert.deepEqual(faults, []);
  await context.close();
});

test('the quit prompt asks to leave the game, which the page can do', async () => {
  const { context, page, faults, finger } = await phone();
  await open(page, url + '?today=' + TODAY);
  await pastWelcome(page, finger);
  await page.keyboard.press('Escape');
  const d = await until(page, 'the quit prompt', (x) => x.controller.titleScreenControlMode === TITLE_GENERIC_DIALOG_ACTIVE);
  assert.equal(find(d, 'genericDialogText').text, 'Would you like to leave the game?');
  assert.deepEqual(faults, []);
  await context.close();
});
