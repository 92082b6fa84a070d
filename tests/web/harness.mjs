// What the browser tests share: the site served from a copy of build/web/site on 127.0.0.1, Debian's
// Chromium driven by playwright-core (never a downloaded browser), a phone (portrait, pixel
// ratio 3, touch), real touches through the DevTools protocol, and the game's own state through
// window.versiloScript.
import { spawn, execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = dirname(fileURLToPath(import.meta.url));
export const root = join(here, '..', '..');
// VERSILO_PLAYWRIGHT: the node_modules directory holding playwright-core (./test installs it).
const require = createRequire(join(process.env.VERSILO_PLAYWRIGHT || join(root, 'node_modules'), 'x.js'));
const { chromium } = require('playwright-core');

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const TODAY = '2013-06-01';

// ---- The site ----

export class Site {
  constructor() {
    this.dir = mkdtempSync(join(tmpdir(), 'versilo-web-'));
    cpSync(join(root, 'build', 'web', 'site'), this.dir, { recursive: true });
    this.port = 0;
  }
  async start() {
    const server = spawn(process.execPath, [join(root, 'scripts', 'web-serve.mjs'), this.dir, String(this.port)],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    this.server = server;
    this.url = await new Promise((resolve, reject) => {
      server.stdout.on('data', (d) => {
        const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(d));
        if (m) resolve(m[0]);
      });
      server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
    });
    this.port = Number(/:(\d+)\/$/.exec(this.url)[1]);  // the same port when started again
    return this.url;
  }
  async stop() {
    if (!this.server) return;
    const s = this.server;
    this.server = null;
    s.removeAllListeners('exit');
    await new Promise((resolve) => { s.once('exit', resolve); s.kill('SIGTERM'); });
  }
  remove() { rmSync(this.dir, { recursive: true, force: true }); }
}

// ---- The browser ----

export async function launch() {
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath, args, headless: true });
}

// Everything a page says that would mean a fault: console errors, uncaught exceptions, requests
// that failed or were answered with an error.
export function watch(page) {
  const faults = [];
  page.on('console', (m) => { if (m.type() === 'error') faults.push('console error: ' + m.text()); });
  page.on('pageerror', (e) => faults.push('uncaught: ' + e.message));
  page.on('requestfailed', (r) => faults.push('request failed: ' + r.url() + ' ' + (r.failure() || {}).errorText));
  page.on('response', (r) => { if (r.status() >= 400) faults.push('HTTP ' + r.status() + ': ' + r.url()); });
  return faults;
}

export async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.versiloReady === true, null, { timeout: 30000 });
}

// ---- The game ----

export async function script(page, text) {
  return page.evaluate((t) => window.versiloScript(t), text);
}

export async function dump(page) {
  return (await script(page, 'dump -'))[0];
}

export function find(d, name) {
  return d.objects.find((o) => o.shown && (o.name === name || o.path === name || o.path.endsWith('/' + name)));
}

// Scene units to the page's CSS pixels, as the engine maps them onto the canvas.
export async function toPage(page, d, pos) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  const [W, H] = d.screen;
  const aspect = W / H;
  return { x: rect.x + ((pos[0] / aspect + 1) / 2) * rect.w, y: rect.y + ((1 - pos[1]) / 2) * rect.h };
}

export async function frames(page, n = 2) {
  await page.evaluate((k) => new Promise((resolve) => {
    const step = () => (--k <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);
}

// A real finger: touch events as a phone sends them, each step in a frame of its own.
export class Finger {
  constructor(page) { this.page = page; }
  async cdp() {
    if (!this.session) this.session = await this.page.context().newCDPSession(this.page);
    return this.session;
  }
  async send(type, points) {
    await (await this.cdp()).send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }
  // `held`, when given, runs while the finger is still down at `to`.
  async drag(from, to, steps = 8, held = null) {
    await this.send('touchStart', [{ x: from.x, y: from.y, id: 1 }]);
    await frames(this.page);
    for (let k = 1; k <= steps; ++k) {
      const f = k / steps;
      await this.send('touchMove', [{ x: from.x + (to.x - from.x) * f, y: from.y + (to.y - from.y) * f, id: 1 }]);
      await frames(this.page, 1);
    }
    await frames(this.page);
    if (held) await held();
    await this.send('touchEnd', []);
    await frames(this.page, 3);
  }
  async tap(at) {
    await this.send('touchStart', [{ x: at.x, y: at.y, id: 1 }]);
    await frames(this.page);
    await this.send('touchEnd', []);
    await frames(this.page, 3);
  }
  // Taps a shown object of the current scene by name (its touch area).
  async tapObject(name) {
    const d = await dump(this.page);
    const o = find(d, name);
    if (!o) throw new Error('no shown object ' + name + ' in ' + d.scene);
    await this.tap(await toPage(this.page, d, o.position));
  }
}

// Waits, in real frames, until the game's dump satisfies `ok` (checked every few frames).
export async function until(page, what, ok, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const d = await dump(page);
    if (ok(d)) return d;
    if (Date.now() > end) {
      const c = d.controller;
      throw new Error(`timed out waiting for ${what} (scene ${d.scene}, control mode ${c.controlMode}, ` +
        `completion ${c.completionStatus}, letters ${c.numPlacedLetters}/${c.numTotalLetters}, ` +
        `answer ${c.numPlacedAnsLetters}/${c.numTotalAnsLetters})`);
    }
    await frames(page, 6);
  }
}
