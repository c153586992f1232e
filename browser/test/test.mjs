// Fizzy Lab's browser test (./web --test): the web build in build/web/, served from this
// machine, played in headless Chromium through the page's own script runner and through the
// browser's own touch input.
//
//  1. the menu on a first start (picture build/web/shots/menu.png); sound waits for the first
//     touch and starts with it;
//  2. the volcano to its end by touches on the page (picture shots/eruption.png), the progress
//     it stores synced to IndexedDB;
//  3. the browser closed and opened again on the same profile: the progress is still there;
//  4. the stored progress damaged: the page starts with a fresh store and keeps the damaged file;
//  5. the page following its window's size, and, held upright, asking to be turned;
//  6. a phone's page (844 x 390, three device pixels to one): a first visit over a phone's
//     network with a phone's processor (the loading bar pictured half-way), a later one from the
//     service worker, one with the network cut; the web app manifest and Chromium's
//     installability check; the balloon played by trusted touches through the DevTools
//     protocol; the game resting while held upright; the volcano's eruption's frames with the
//     processor slowed four times; a new build taking over at the next start; the voice of the
//     page's language fetched, English alone here, German alone for a browser set to German,
//     which hears the balloon's first hint and keeps its voice for playing offline;
//  7. Debian's Firefox ESR, where it is installed: the menu drawn and its script played;
//  8. the whole game played by its autoplay on the phone's page, the tab's memory read after
//     every experiment (FIZZY_WHOLE_GAME=0 leaves it out, for a quicker run).
// Any uncaught error, any error line in the console or the browser's log (but the one the
// damaged store calls for) and any script that does not end with status 0 fails the test, as do
// more than 1.5 MB of the game over the wire on a first visit (the voice of its language is
// counted apart) and more than 150 MB of the tab's own memory.
// It prints the figures it measured at the end: what the page sends over the wire, how soon the
// first picture shows, the main thread's work before it, the frame intervals and the memory;
// the times say whether they meet their goals but fail nothing (they depend on the machine).
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

import {frameIntervals, mb, pageMemory, phone, phoneNetwork, phoneProcessor, rendererMemory,
        startupWork, throttle, watchMainThread} from './measure.mjs';
import {serve} from './serve.mjs';
import {Finger, objectPoint, playByTouch, readScript} from './touch.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.FIZZY_SITE || path.join(here, '../../build/web'));
const content = path.resolve(here, '../../content');
const scripts = path.join(here, 'scripts');
const shots = path.join(site, 'shots');
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
const scriptSeconds = 120;  // the longest a script may take, in real time
const wholeGame = process.env.FIZZY_WHOLE_GAME !== '0';
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

class Failure extends Error {}
const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
  console.log((condition ? 'ok   ' : 'FAIL ') + what);
  return condition;
}

function launch(profile) {
  return puppeteer.launch({
    protocolTimeout: 900000,  // the whole game's autoplay is one long wait
    executablePath: browserPath,
    headless: true,
    userDataDir: profile,
    args: [
      '--no-sandbox',  // the test may run as root
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',  // WebGL without a GPU
      '--autoplay-policy=user-gesture-required',  // as a phone's browser: no sound before a touch
      '--window-size=1280,720',
      '--enable-precise-memory-info',  // the page's heap to the byte, not in coarse steps
    ],
  });
}

// A tab of the page at a landscape tablet's size, with a touch screen, whose console is
// watched. `allowed` lists the error lines the coming load calls for.
async function openTab(browser, log, viewport = {width: 1280, height: 720, hasTouch: true}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.allowed = [];
  const seen = text => {
    log.push(text);
    const expected = page.allowed.findIndex(pattern => pattern.test(text));
    if (expected >= 0) page.allowed.splice(expected, 1);
    else check(false, 'no error in the console: ' + text);
  };
  page.on('console', message => {
    if (message.type() === 'error') seen(message.text());
    else log.push(message.text());
  });
  // The browser's own complaints (an intervention, a failed load) come through its log.
  page.client = await page.target().createCDPSession();
  await page.client.send('Log.enable');
  page.client.on('Log.entryAdded', ({entry}) => {
    if (entry.level === 'error' && entry.source !== 'network') seen(`${entry.source}: ${entry.text}`);
  });
  await page.evaluateOnNewDocument(watchMainThread);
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
async function play(page, base, query, log, seconds = scriptSeconds) {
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
      {timeout: seconds * 1000, polling: 100}).then(
      async h => (await h.jsonValue()).status, () => 'did not end within ' + seconds + ' s');
  const status = await Promise.race([ended, crash]);
  page.off('pageerror', crashed);
  if (!check(status === 0, `the page's script ?${query} ends with status 0 (${status})`))
    console.log(log.slice(from).slice(-30).map(line => '     | ' + line).join('\n'));
  return status === 0;
}

// Milliseconds from the start of the page's load to the game's first picture on the canvas.
async function firstPicture(page) {
  await page.waitForFunction(
      () => typeof Module !== 'undefined' && Module.fizzyFirstPicture !== undefined,
      {timeout: 90000});
  return page.evaluate(() => Math.round(Module.fizzyFirstPicture));
}

// Copies a picture the game wrote into the page's /shots folder to build/web/shots/.
async function keepShot(page, name, as = name) {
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
  fs.writeFileSync(path.join(shots, as + '.png'), Buffer.from(bytes, 'base64'));
  console.log(`     build/web/shots/${as}.png`);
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

// Times are figures, not checks: a machine shared with other work would fail a sound page. The
// figure says whether it meets the page's goal.
function goal(met, what) {
  return ` (goal ${what}: ${met ? 'met' : 'NOT met'})`;
}

// A part of the test that, should it stop half-way, fails without stopping the others.
async function attempt(what, part) {
  try {
    await part();
  } catch (error) {
    check(false, `${what}: ${error.message}`);
  }
}

// The canvas: its box on the page (CSS pixels) and its backing store (canvas pixels).
function canvasBox(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const box = c.getBoundingClientRect();
    return {left: box.left, top: box.top, width: box.width, height: box.height, pixelsWide: c.width,
            pixelsHigh: c.height, pageWidth: innerWidth, pageHeight: innerHeight};
  });
}

// The page shows the game in the largest 16:9 box its window holds, centred (the page's cream
// is the letterbox), drawn at no more than twice its size and never beyond 1920 x 1080.
function fitsThePage(box, ratio) {
  const width = Math.min(box.pageWidth, box.pageHeight * 16 / 9);
  const height = Math.min(box.pageHeight, box.pageWidth * 9 / 16);
  const near = (a, b) => Math.abs(a - b) <= 1.5;
  const scale = Math.min(ratio, 2, 1920 / width, 1080 / height);
  return near(box.width, width) && near(box.height, height) &&
         near(box.left, (box.pageWidth - width) / 2) && near(box.top, (box.pageHeight - height) / 2) &&
         near(box.pixelsWide, Math.floor(width * scale)) &&
         near(box.pixelsHigh, Math.floor(height * scale));
}

async function shotOfPage(page, name) {
  await page.screenshot({path: path.join(shots, name + '.png')});
  console.log(`     build/web/shots/${name}.png`);
}

// 1 to 5: the game on a landscape tablet's page.
async function tabletPage(base, profile, log, figures) {
  let browser = await launch(profile);
  try {
    // 1. The menu, and sound started by the first touch.
    let page = await openTab(browser, log);
    const loading = play(page, base, 'script=/test/menu.txt', log);
    await page.waitForFunction(() => typeof Module !== 'undefined', {timeout: 10000});
    figures.push(['first picture, first load (tablet page, no throttling)',
                  (await firstPicture(page)) + ' ms']);
    await page.waitForFunction(() => FS.analyzePath('/shots/menu.png').exists,
                               {timeout: 30000, polling: 50});
    const before = await sound(page);
    check(before === 'suspended', `no sound before the first touch (${before})`);
    // A finger on the title, where nothing reacts to it.
    await page.touchscreen.tap(640, 90);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running',
                               {timeout: 5000}).catch(() => {});
    check((await sound(page)) === 'running', 'sound starts with the first touch');
    await page.touchscreen.tap(640, 90);
    await loading;
    const soundOn = log.filter(line => line === 'Fizzy Lab: sound on').length;
    check(soundOn === 1, `"sound on" is said once, however many touches (${soundOn})`);
    await keepShot(page, 'menu');

    // 2. The volcano to its end.
    if (await play(page, base, 'scene=8&script=/test/volcano.txt', log)) {
      await keepShot(page, 'eruption');
      await storeSynced(page);
    }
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

    // 5. The page's size: the game's box follows the window; held upright, the page asks to
    // turn the device.
    await page.goto(base + '/fizzylab.html', {waitUntil: 'load'});
    await firstPicture(page);
    const fits = async (width, height) => {
      for (let tries = 0; tries < 50; ++tries) {
        if (fitsThePage(await canvasBox(page), 1)) return true;
        await sleep(100);
      }
      console.log('     | ' + JSON.stringify(await canvasBox(page)) + ` for ${width} x ${height}`);
      return false;
    };
    await page.setViewport({width: 1024, height: 640, hasTouch: true});
    check(await fits(1024, 640), 'the game fills the window\'s largest 16:9 box (1024 x 640)');
    await shotOfPage(page, 'page-landscape');
    await page.setViewport({width: 600, height: 960, hasTouch: true});
    const upright = await page.evaluate(() => [
      getComputedStyle(document.getElementById('turn')).display,
      getComputedStyle(document.getElementById('canvas')).display]);
    check(upright[0] !== 'none' && upright[1] === 'none',
          'held upright, the page shows the picture asking to turn the device');
    await shotOfPage(page, 'page-upright');
    await page.setViewport({width: 1280, height: 720, hasTouch: true});
    check(await fits(1280, 720), 'turned back, the game fills the window again');
  } finally {
    await browser.close();
  }
}

// The voice packages the server has answered for (their names, "voice-de,voice-en") and the
// bytes they took.
function voicePackages(sent) {
  const files = sent.files.filter(file => /^\/voice-/.test(file.name));
  const names = [...new Set(files.map(file => file.name.replace(/^\/(voice-.*)\.[a-z]+$/, '$1')))];
  return {names: names.sort().join(','), bytes: files.reduce((sum, file) => sum + file.bytes, 0)};
}

// Until a language's voice is in the page's file system (a minute at most).
function voiceArrived(page, code) {
  return page.waitForFunction(
      code => typeof FS !== 'undefined' && FS.analyzePath(`/content/sounds/voice/${code}/balloon.1.ogg`).exists,
      {timeout: 60000, polling: 100}, code).then(() => true, () => false);
}

// 6b. A child's browser set to German: the page fetches the German voice alone, as the game
// starts, keeps it for playing offline, and the balloon's first hint is said from it.
async function germanVoice(base, sent, log) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fizzylab-german-'));
  const browser = await launch(profile);
  try {
    const page = await openTab(browser, log);
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(Navigator.prototype, 'languages', {get: () => ['de-DE', 'de']});
    });
    sent.files = [];
    const from = log.length;
    await play(page, base, 'scene=3&trace&script=/test/voice.txt', log);
    check(await voiceArrived(page, 'de'), 'the German voice arrives in the page\'s files');
    const said = log.slice(from).filter(line => line.includes('voice play "balloon.1"')).length;
    check(said >= 1, `the balloon's first hint is said in German (${said} times)`);
    check(voicePackages(sent).names === 'voice-de',
          `the page fetches the German voice alone (${voicePackages(sent).names})`);
    const kept = await page.waitForFunction(async () => {
      for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        if (await cache.match('voice-de.data') && await cache.match('voice-de.json')) return true;
      }
      return false;
    }, {timeout: 30000, polling: 200}).then(() => true, () => false);
    check(kept, 'the service worker keeps the German voice for playing offline');
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

// The game's calls for an animation frame, counted by the page: they stop while it rests.
function countGameFrames() {
  const real = window.requestAnimationFrame.bind(window);
  window.fizzyGameFrames = 0;
  window.requestAnimationFrame = callback => {
    if (!String(callback).includes('fizzyFrames')) ++window.fizzyGameFrames;
    return real(callback);
  };
}

// 6. The phone's page: networks and processors of a phone, the manifest, offline, touches.
async function phonePage(base, sent, log, figures) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fizzylab-phone-'));
  const browser = await launch(profile);
  try {
    let page = await openTab(browser, log, phone);
    await page.evaluateOnNewDocument(countGameFrames);

    // A first visit over a phone's network, with a phone's processor.
    await throttle(page, {network: phoneNetwork, cpu: phoneProcessor});
    sent.bytes = 0;
    sent.files = [];
    await page.goto(base + '/fizzylab.html', {waitUntil: 'domcontentloaded'});
    let halfWay = false;
    for (let tries = 0; tries < 600 && !halfWay; ++tries) {
      const arrived = await page.evaluate(() => window.Module && Module.fizzyArrived || 0);
      if (arrived >= 40 && arrived <= 70) {
        halfWay = true;
        await shotOfPage(page, 'phone-loading');
      }
      await sleep(50);
    }
    check(halfWay, 'the loading picture\'s bar shows how much has arrived');
    const first = await firstPicture(page);
    figures.push(['first picture, first visit (phone network and processor)',
                  first + ' ms' + goal(first <= 10000, 'at most 10 s')]);
    await sleep(2000);  // everything else the page loads, and the service worker's first look
    await voiceArrived(page, 'en');
    const voice = voicePackages(sent);
    const overTheWire = sent.bytes - voice.bytes;
    figures.push(['over the wire, first visit', (overTheWire / 1e6).toFixed(2) + ' MB the game, ' +
                  (voice.bytes / 1e6).toFixed(2) + ' MB its English voice on top (' +
                  (sent.bytes / 1e6).toFixed(2) + ' MB in all)']);
    check(overTheWire <= 1.5e6, `a first visit sends at most 1.5 MB of the game (${overTheWire} bytes)`);
    check(voice.names === 'voice-en', `the page fetches the English voice alone (${voice.names})`);
    const kept = await page.evaluate(() => Promise.race([
      navigator.serviceWorker.ready.then(() => true),
      new Promise(resolve => setTimeout(() => resolve(false), 30000))]));
    check(kept, 'a service worker keeps the game for the next visit');

    // The manifest, and nothing in the way of putting the page on a home screen.
    const manifest = await page.client.send('Page.getAppManifest');
    check(manifest.errors.length === 0, 'the web app manifest reads without errors' +
          manifest.errors.map(e => ': ' + e.message).join(''));
    const parsed = JSON.parse(manifest.data || '{}');
    const icons = (parsed.icons || []).map(icon => icon.sizes + ' ' + (icon.purpose || 'any'));
    check(parsed.display === 'fullscreen' && parsed.orientation === 'landscape' &&
          ['192x192 any', '512x512 any', '192x192 maskable', '512x512 maskable']
              .every(icon => icons.includes(icon)),
          'the manifest asks for full screen, landscape, and has 192 and 512 px icons, maskable too');
    const {installabilityErrors} = await page.client.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, 'Chromium finds the page installable' +
          installabilityErrors.map(e => ': ' + e.errorId).join(''));
    await iconPicture(browser, base);

    // A later visit: the service worker serves it, still over the phone's network.
    await page.goto(base + '/fizzylab.html', {waitUntil: 'domcontentloaded'});
    const later = await firstPicture(page);
    figures.push(['first picture, later visit (service worker, phone network and processor)',
                  later + ' ms' + goal(later <= 1500, 'at most 1.5 s')]);
    const work = await startupWork(page);
    figures.push(['main thread before the first picture, later visit (processor 4x slower)',
                  `${work.sum} ms in ${work.count} long tasks, the longest ${work.longest} ms` +
                  goal(work.sum <= 1000, 'at most 1 s')]);

    // The network cut: the game still starts.
    // (Without the browser's own HTTP cache, which may answer for a file it holds, stale or
    // not: a phone's is often gone.)
    await throttle(page);
    await page.setCacheEnabled(false);
    await page.setOfflineMode(true);
    const offline = await page.goto(base + '/fizzylab.html', {waitUntil: 'domcontentloaded'})
        .then(() => firstPicture(page)).then(() => true, () => false);
    check(offline, 'with the network cut, a reload plays the game from the service worker');
    check(offline && await voiceArrived(page, 'en'),
          'with the network cut, the English voice comes from the service worker too');
    await page.setOfflineMode(false);
    await page.setCacheEnabled(true);

    // The game as the phone shows it.
    const box = await canvasBox(page);
    check(fitsThePage(box, phone.deviceScaleFactor),
          `the phone's canvas is the page's 16:9 box at most twice over (${box.pixelsWide} x ` +
          `${box.pixelsHigh} for ${Math.round(box.width)} x ${Math.round(box.height)})`);
    figures.push(['phone canvas', `${box.pixelsWide} x ${box.pixelsHigh} pixels for ` +
                  `${Math.round(box.width)} x ${Math.round(box.height)} CSS pixels`]);
    const viewport = await page.evaluate(() => document.querySelector('meta[name=viewport]').content);
    check(!/user-scalable\s*=\s*no|maximum-scale/.test(viewport), 'the page lets a person zoom');
    await sleep(1500);
    await shotOfPage(page, 'phone-menu');

    // The balloon played by trusted touches at its items' points.
    page.allowed = [];
    await page.goto(base + '/fizzylab.html?scene=3&reset-progress', {waitUntil: 'load'});
    await firstPicture(page);
    let played = true;
    try {
      await playByTouch(page, page.client, readScript(path.join(content, 'autoplay/3.txt')));
    } catch (error) {
      played = check(false, 'the balloon plays by touches: ' + error.message);
    }
    if (played) {
      // Through the loading scene, whose test advertisement a finger closes, to the carousel.
      let carousel = false;
      for (let tries = 0; tries < 60 && !carousel; ++tries) {
        carousel = await page.evaluate(() => Module._fizzy_scene() === 2);
        const close = carousel ? null : await objectPoint(page, 'Ad close');
        if (close) await new Finger(page.client).tap(close);
        await sleep(500);
      }
      check(carousel, 'the balloon, played by touches, ends at the carousel');
      await storeSynced(page);
      await play(page, base, 'script=/test/after-balloon.txt', log);
    }

    await attempt('the game rests while held upright', async () => {
      // Held upright in an experiment: the game rests, and is paused when turned back.
      await page.goto(base + '/fizzylab.html?scene=8', {waitUntil: 'load'});
      await firstPicture(page);
      await sleep(2000);
      await page.setViewport({...phone, width: phone.height, height: phone.width});
      await sleep(500);
      const restingFrom = await page.evaluate(() => fizzyGameFrames);
      await sleep(2000);
      const restingFrames = (await page.evaluate(() => fizzyGameFrames)) - restingFrom;
      check(restingFrames === 0, `held upright, the game draws no frames (${restingFrames} in 2 s)`);
      await page.setViewport(phone);
      const paused = await page.waitForFunction(() => Module._fizzy_scene && Module._fizzy_scene() === 8,
                                              {timeout: 5000})
          .then(async () => {
            for (let tries = 0; tries < 30; ++tries) {
              if (await objectPoint(page, 'Setting panel')) return true;
              await sleep(100);
            }
            return false;
          });
      check(paused, 'turned back, the experiment shows its pause panel');

    });
    await attempt('the eruption\'s frames', async () => {
      // The eruption's frames with the processor four times slower.
      await throttle(page, {cpu: phoneProcessor});
      if (await play(page, base, 'scene=8&script=/test/eruption.txt', log)) {
        const since = await page.evaluate(() => fizzyLastTouch);
        const frames = await frameIntervals(page, since);
        figures.push(['eruption frame intervals (phone page, processor 4x slower)',
                      `median ${frames.median.toFixed(1)} ms, 95th percentile ` +
                      `${frames.p95.toFixed(1)} ms over ${frames.frames} frames` +
                      goal(frames.median <= 17.5 && frames.p95 <= 20, '60 frames a second')]);
      }
    });
    await throttle(page);
    await attempt('a new build', () => newVersion(page, base, log));
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

// The installed app's icon as a phone's home screen shows it: the maskable icon cut round.
async function iconPicture(browser, base) {
  const page = await browser.newPage();
  await page.setViewport({width: 360, height: 200, deviceScaleFactor: 2});
  await page.setContent(`<body style="margin:0;background:#3A3F58;display:flex;gap:40px;
      align-items:center;justify-content:center;height:200px">
    <img src="${base}/icons/icon-maskable-192.png" width="120" style="border-radius:50%">
    <img src="${base}/icons/icon-maskable-192.png" width="120" style="border-radius:28px">
    </body>`, {waitUntil: 'load'});
  await shotOfPage(page, 'installed-icon');
  await page.close();
}

// A new build on the server: the next start plays it, its cache replaces the old one, and the
// progress stays.
async function newVersion(page, base, log) {
  const before = await page.evaluate(() => caches.keys());
  swNext.suffix = '-next';
  await page.goto(base + '/fizzylab.html', {waitUntil: 'load'});
  await page.waitForFunction(async () => (await caches.keys()).some(name => name.endsWith('-next')),
                             {timeout: 30000, polling: 200}).catch(() => {});
  const after = await page.evaluate(async () => {
    for (let tries = 0; tries < 50; ++tries) {
      const names = await caches.keys();
      if (names.length === 1) return names;
      await new Promise(resolve => setTimeout(resolve, 100));
    }
    return caches.keys();
  });
  check(after.length === 1 && after[0].endsWith('-next') && !before.includes(after[0]),
        `a new build's cache replaces the old one (${before} -> ${after})`);
  await play(page, base, 'script=/test/after-balloon.txt', log);
}

// 8. The whole game by its autoplay on the phone's page: the memory after each experiment.
async function wholeGameMemory(base, log, figures) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fizzylab-memory-'));
  const browser = await launch(profile);
  const samples = [];
  try {
    const page = await openTab(browser, log, phone);
    const ended = play(page, base, 'autoplay&reset-progress', log, 1500);
    await page.waitForFunction(() => typeof Module !== 'undefined', {timeout: 30000});
    let scene = -1;
    let done = false;
    ended.then(() => { done = true; });
    const start = Date.now();
    let lastSample = start;
    while (!done) {
      const now = await page.evaluate(() => Module._fizzy_scene ? Module._fizzy_scene() : -2)
          .catch(() => scene);
      // An experiment (scenes 3 to 9) has just been left for the loading scene; a build that
      // cannot tell its scene is read every 30 s.
      const timed = now === -2 && Date.now() - lastSample >= 30000;
      if (timed) lastSample = Date.now();
      if ((scene >= 3 && now === 1) || timed) {
        const memory = await pageMemory(page);
        const sample = {scene: now === -2 ? -2 : scene, at: Date.now() - start, ...memory,
                        ...await rendererMemory(browser)};
        samples.push(sample);
        console.log(`     memory after scene ${sample.scene} at ${Math.round(sample.at / 1000)} s: ` +
                    describe(sample));
      }
      scene = now;
      await sleep(250);
    }
    await ended;
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  for (const s of samples) {
    const after = s.scene === -2 ? `${Math.round(s.at / 1000)} s` : `scene ${s.scene}`;
    figures.push([`memory after ${after} (phone page, whole game)`, describe(s)]);
  }
  if (!check(samples.length >= 6, `memory was read after every experiment (${samples.length})`)) return;
  const most = Math.max(...samples.map(s => s.private));
  check(most <= 150 * 1048576, `the tab's own memory stays within 150 MB (at most ${mb(most)})`);
  // Flat: after the first experiment, the game's memory does not grow, and the tab's only by
  // the little a browser's own caches take.
  const firstOne = samples[0], last = samples[samples.length - 1];
  check(last.wasm === firstOne.wasm && last.private - firstOne.private <= 20 * 1048576,
        `the memory stays flat from one experiment to the next (wasm ${mb(firstOne.wasm)} -> ` +
        `${mb(last.wasm)}, the tab's own ${mb(firstOne.private)} -> ${mb(last.private)})`);
}

function describe(sample) {
  return `page heap ${mb(sample.heap)}, wasm memory ${mb(sample.wasm)}, renderer's own ` +
         `${mb(sample.private)} (resident ${mb(sample.resident)} with the browser's shared code)`;
}

// 7. Debian's Firefox ESR, where it is installed: the menu on a first start draws and plays.
async function firefox(base, log) {
  const executablePath = process.env.FIREFOX || '/usr/bin/firefox-esr';
  if (!fs.existsSync(executablePath)) {
    console.log('     (no ' + executablePath + ': the page is not tried in Firefox)');
    return;
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fizzylab-firefox-'));
  let browser;
  try {
    browser = await puppeteer.launch({browser: 'firefox', executablePath, headless: true,
                                      userDataDir: profile});
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 720});
    page.on('console', message => {
      log.push(message.text());
      if (message.type() === 'error') check(false, 'no error in Firefox\'s console: ' + message.text());
    });
    page.on('pageerror', error => check(false, 'no uncaught error in Firefox: ' + error.message));
    await page.goto(base + '/fizzylab.html?script=/test/menu.txt', {waitUntil: 'load'});
    // The page as Firefox shows it while the menu waits, and the game's own picture of it.
    await page.waitForFunction(() => typeof FS !== 'undefined' && FS.analyzePath('/shots/menu.png').exists,
                               {timeout: scriptSeconds * 1000, polling: 200});
    await shotOfPage(page, 'firefox-page');
    await keepShot(page, 'menu', 'firefox-menu');
    const status = await page.waitForFunction(
        () => typeof Module !== 'undefined' && Module.fizzyExitStatus !== undefined &&
              {status: Module.fizzyExitStatus}, {timeout: scriptSeconds * 1000, polling: 200})
        .then(async h => (await h.jsonValue()).status, error => error.message);
    check(status === 0, `Firefox plays the menu's script to its end (${status})`);
  } catch (error) {
    check(false, 'Firefox plays the page: ' + error.message);
  } finally {
    if (browser) await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

// The service worker as served: its build's name gets this suffix, as a new build's would.
const swNext = {suffix: ''};

async function main() {
  if (!fs.existsSync(path.join(site, 'fizzylab.html')))
    throw new Failure('build/web/fizzylab.html is missing: ./web --test builds it first');
  fs.rmSync(shots, {recursive: true, force: true});
  fs.mkdirSync(shots, {recursive: true});
  const {server, sent} = await serve(site, scripts, swNext);
  const base = 'http://127.0.0.1:' + server.address().port;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fizzylab-browser-'));
  const log = [];
  const figures = [];
  try {
    // FIZZY_PARTS=phone, voice, firefox or memory runs only that part (for a look at one figure).
    const only = process.env.FIZZY_PARTS;
    if (!only) await tabletPage(base, profile, log, figures);
    if (!only || only === 'phone') await phonePage(base, sent, log, figures);
    if (!only || only === 'voice') await germanVoice(base, sent, log);
    if (!only || only === 'firefox') await firefox(base, log);
    if ((!only && wholeGame) || only === 'memory') await wholeGameMemory(base, log, figures);
  } finally {
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log('figures:');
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
