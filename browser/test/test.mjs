// Fizzy Lab's browser test (./web --test): the web build in build/web/, served from this
// machine, played in headless Chromium through the page's own script runner.
//
//  1. the menu on a first start (picture build/web/shots/menu.png); sound waits for the first
//     touch and starts with it;
//  2. the volcano to its end by touches on the page (picture shots/eruption.png), the progress
//     it stores synced to IndexedDB;
//  3. the browser closed and opened again on the same profile: the progress is still there;
//  4. the stored progress damaged: the page starts with a fresh store and keeps the damaged file;
//  5. the page following its window's size, and, held upright, asking to be turned.
// Any uncaught error, any error line in the console (but the one the damaged store calls for)
// and any script that does not end with status 0 fails the test. It prints how soon the first
// picture showed and how much the page downloads.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(here, '../../build/web');
const scripts = path.join(here, 'scripts');
const shots = path.join(site, 'shots');
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
const scriptSeconds = 120;  // the longest a script may take, in real time

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8', '.png': 'image/png',
};

// A plain static server for build/web/, plus the test's scripts under /test/.
function serve() {
  const server = http.createServer((request, answer) => {
    const url = new URL(request.url, 'http://localhost');
    const name = decodeURIComponent(url.pathname);
    const file = name.startsWith('/test/') ? path.join(scripts, name.slice(6))
                                           : path.join(site, name === '/' ? 'index.html' : name);
    const inside = file.startsWith(scripts + path.sep) || file.startsWith(site + path.sep);
    if (!inside || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      answer.writeHead(404).end('not found');
      return;
    }
    answer.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(answer);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

class Failure extends Error {}
const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
  console.log((condition ? 'ok   ' : 'FAIL ') + what);
  return condition;
}

function launch(profile) {
  return puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    userDataDir: profile,
    args: [
      '--no-sandbox',  // the test may run as root
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',  // WebGL without a GPU
      '--autoplay-policy=user-gesture-required',  // as a phone's browser: no sound before a touch
      '--window-size=1280,720',
    ],
  });
}

// A tab of the page at a landscape tablet's size, with a touch screen, whose console is
// watched. `allowed` lists the error lines the coming load calls for.
async function openTab(browser, log) {
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 720, hasTouch: true, isMobile: false});
  page.allowed = [];
  page.on('console', message => {
    const text = message.text();
    log.push(text);
    if (message.type() !== 'error') return;
    const expected = page.allowed.findIndex(pattern => pattern.test(text));
    if (expected >= 0) page.allowed.splice(expected, 1);
    else check(false, 'no error in the console: ' + text);
  });
  page.on('pageerror', error => check(false, 'no uncaught error: ' + error.message));
  // Headless Chromium plays sound without a touch; a phone's browser keeps it suspended until
  // a real one (the page's own script's touches do not count). Played here as the phone does:
  // only a trusted event lets it start (the test's own evaluations count as gestures to
  // Chromium, so its user activation cannot tell).
  await page.evaluateOnNewDocument(() => {
    let touched = false;
    for (const type of ['touchend', 'pointerup', 'click', 'keydown']) {
      window.addEventListener(type, event => { if (event.isTrusted) touched = true; }, true);
    }
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...options) {
        super(...options);
        super.suspend();
      }
      resume() {
        return touched ? super.resume() : new Promise(() => {});
      }
    };
  });
  return page;
}

// Loads the page with the given address options and waits for its script to end.
async function play(page, base, query, log) {
  const from = log.length;
  let crashed;
  const crash = new Promise(resolve => {
    crashed = error => resolve('stopped by ' + error.message);
    page.once('pageerror', crashed);
  });
  await page.goto(base + '/fizzylab.html?' + query, {waitUntil: 'load'});
  const ended = page.waitForFunction(
      () => typeof Module !== 'undefined' && Module.fizzyExitStatus !== undefined &&
            {status: Module.fizzyExitStatus},
      {timeout: scriptSeconds * 1000, polling: 100}).then(
      async h => (await h.jsonValue()).status, () => 'did not end within ' + scriptSeconds + ' s');
  const status = await Promise.race([ended, crash]);
  page.off('pageerror', crashed);
  if (!check(status === 0, `the page's script ?${query} ends with status 0 (${status})`))
    console.log(log.slice(from).slice(-30).map(line => '     | ' + line).join('\n'));
  return status === 0;
}

// Milliseconds from the start of the page's load to the game's first picture on the canvas.
async function firstPicture(page) {
  await page.waitForFunction(() => Module.fizzyFirstPicture !== undefined, {timeout: 30000});
  return page.evaluate(() => Math.round(Module.fizzyFirstPicture));
}

// Copies a picture the game wrote into the page's /shots folder to build/web/shots/.
async function keepShot(page, name) {
  const bytes = await page.evaluate(name => {
    const file = '/shots/' + name + '.png';
    if (!FS.analyzePath(file).exists) return null;
    const bytes = FS.readFile(file);
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192)
      text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return btoa(text);
  }, name);
  if (!check(bytes !== null, `the game pictured ${name}`)) return;
  fs.writeFileSync(path.join(shots, name + '.png'), Buffer.from(bytes, 'base64'));
  console.log(`     build/web/shots/${name}.png`);
}

// Until the progress copied to IndexedDB is up to date with the page's files.
function storeSynced(page) {
  return page.waitForFunction(() => {
    const sync = Module.fizzyStoreSync;
    return sync && !sync.busy && !sync.again;
  }, {timeout: 10000, polling: 50});
}

function sound(page) {
  return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ?
                                 Module.SDL2.audioContext.state : 'none');
}

async function main() {
  if (!fs.existsSync(path.join(site, 'fizzylab.html')))
    throw new Failure('build/web/fizzylab.html is missing: ./web --test builds it first');
  fs.rmSync(shots, {recursive: true, force: true});
  fs.mkdirSync(shots, {recursive: true});
  const server = await serve();
  const base = 'http://127.0.0.1:' + server.address().port;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fizzylab-browser-'));
  const log = [];
  const figures = [];
  let browser = await launch(profile);
  try {
    // 1. The menu, and sound started by the first touch.
    let page = await openTab(browser, log);
    const loading = play(page, base, 'script=/test/menu.txt', log);
    await page.waitForFunction(() => typeof Module !== 'undefined', {timeout: 10000});
    figures.push(['first picture, first load', (await firstPicture(page)) + ' ms']);
    await page.waitForFunction(() => FS.analyzePath('/shots/menu.png').exists,
                               {timeout: 30000, polling: 50});
    const before = await sound(page);
    check(before === 'suspended', `no sound before the first touch (${before})`);
    // A finger on the title, where nothing reacts to it.
    await page.touchscreen.tap(640, 90);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running',
                               {timeout: 5000}).catch(() => {});
    check((await sound(page)) === 'running', 'sound starts with the first touch');
    await loading;
    await keepShot(page, 'menu');
    const sizes = await page.evaluate(() => performance.getEntriesByType('resource')
        .filter(e => /fizzylab\.(wasm|data)$/.test(e.name))
        .map(e => [e.name.split('/').pop(), e.transferSize || e.encodedBodySize]));
    let download = 0;
    for (const [name] of sizes) download += fs.statSync(path.join(site, name)).size;
    figures.push(['download (fizzylab.wasm + fizzylab.data)',
                  (download / 1048576).toFixed(2) + ' MiB (' + sizes.map(
                      ([name]) => name + ' ' + (fs.statSync(path.join(site, name)).size /
                                                1048576).toFixed(2)).join(', ') + ')']);
    check(sizes.length === 2, 'the page downloaded fizzylab.wasm and fizzylab.data');

    // 2. The volcano to its end.
    if (await play(page, base, 'scene=8&script=/test/volcano.txt', log)) {
      await keepShot(page, 'eruption');
      await storeSynced(page);
    }
    figures.push(['first picture, a later load', (await firstPicture(page)) + ' ms']);
    await browser.close();

    // 3. The browser opened again on the same profile.
    browser = await launch(profile);
    page = await openTab(browser, log);
    await play(page, base, 'script=/test/progress.txt', log);

    // 4. The stored progress damaged.
    const store = await page.evaluate(async () => {
      const find = dir => {
        for (const name of FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const full = dir + '/' + name;
          if (FS.isDir(FS.stat(full).mode)) {
            const found = find(full);
            if (found) return found;
          } else if (name === 'progress.sqlite3') {
            return full;
          }
        }
        return null;
      };
      const file = find('/libsdl');
      if (!file) return null;
      FS.writeFile(file, 'this is not a progress store, it is a drawing of a volcano');
      for (const side of ['-wal', '-shm', '-journal'])
        if (FS.analyzePath(file + side).exists) FS.unlink(file + side);
      await new Promise((resolve, reject) => FS.syncfs(false, e => e ? reject(e) : resolve()));
      return file;
    });
    if (check(store !== null, 'the page keeps its progress in /libsdl')) {
      page.allowed.push(/progress store .* was damaged .*moved it to .*damaged-/);
      await play(page, base, 'script=/test/damaged.txt', log);
      check(page.allowed.length === 0, 'the page says the store was damaged and where it went');
      const kept = await page.evaluate(file => {
        const dir = file.slice(0, file.lastIndexOf('/'));
        return FS.readdir(dir).filter(name => name.startsWith('progress.sqlite3.damaged-'));
      }, store);
      check(kept.length === 1, 'the damaged file is kept beside the fresh store: ' + kept);
    }

    // 5. The page's size: the canvas follows the window; held upright, the page asks to turn.
    await page.goto(base + '/fizzylab.html', {waitUntil: 'load'});
    await firstPicture(page);
    const canvasFits = (w, h) => page.waitForFunction((w, h) => {
      const c = document.getElementById('canvas');
      return c.width === Math.floor(w * devicePixelRatio) &&
             c.height === Math.floor(h * devicePixelRatio);
    }, {timeout: 5000}, w, h).then(() => true, () => false);
    await page.setViewport({width: 1024, height: 640, hasTouch: true});
    check(await canvasFits(1024, 640), 'the canvas follows the window (1024 x 640)');
    await page.screenshot({path: path.join(shots, 'page-landscape.png')});
    await page.setViewport({width: 600, height: 960, hasTouch: true});
    const upright = await page.evaluate(() => [
      getComputedStyle(document.getElementById('turn')).display,
      getComputedStyle(document.getElementById('canvas')).display]);
    check(upright[0] !== 'none' && upright[1] === 'none',
          'held upright, the page shows the picture asking to turn the device');
    await page.screenshot({path: path.join(shots, 'page-upright.png')});
    await page.setViewport({width: 1280, height: 720, hasTouch: true});
    check(await canvasFits(1280, 720), 'turned back, the canvas fills the window again');
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  for (const [what, value] of figures) console.log(`     ${what}: ${value}`);
}

main().then(() => {
  if (failures.length) {
    console.log(`browser test: ${failures.length} failed`);
    process.exit(1);
  }
  console.log('browser test: passed; pictures in build/web/shots/');
}, error => {
  console.error('browser test: ' + (error instanceof Failure ? error.message : error.stack));
  process.exit(1);
});
