// What the browser test measures on a phone's page: the network and processor of a phone, the
// memory a tab holds, the frames it draws. Figures are printed, goals are checked by test.mjs.
import fs from 'node:fs';

// A phone held sideways: 844 x 390 CSS pixels at three device pixels each.
export const phone = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// Lighthouse's mobile figures: a 150 ms round trip at 1.6 Mbit/s down and 750 kbit/s up, and a
// processor four times slower than the test machine's.
export const phoneNetwork = {
  offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
};
export const phoneProcessor = 4;

export async function throttle(page, {network = null, cpu = 1} = {}) {
  const client = await page.target().createCDPSession();
  await client.send('Network.enable');
  await client.send('Network.emulateNetworkConditions', network ||
                    {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await client.send('Emulation.setCPUThrottlingRate', {rate: cpu});
  return client;
}

// Installed before the page's own scripts: the main thread's long tasks and every animation
// frame's time, for the figures below.
export function watchMainThread() {
  window.fizzyLongTasks = [];
  try {
    new PerformanceObserver(list => {
      for (const task of list.getEntries()) fizzyLongTasks.push([task.startTime, task.duration]);
    }).observe({type: 'longtask', buffered: true});
  } catch (error) { /* a browser without long tasks reports none */ }
  window.fizzyFrames = [];
  const frame = time => {
    fizzyFrames.push(time);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  // The time of the last touch that lifted: the test's pours start the eruption with one.
  window.addEventListener('touchend', () => { window.fizzyLastTouch = performance.now(); }, true);
}

// Main-thread work from the start of the page to the game's first picture: the tasks that took
// more than 50 ms (the ones that block the page), their sum and the longest.
export async function startupWork(page) {
  return page.evaluate(() => {
    const before = fizzyLongTasks.filter(([start]) => start < Module.fizzyFirstPicture);
    const sum = before.reduce((total, [, duration]) => total + duration, 0);
    const longest = before.reduce((most, [, duration]) => Math.max(most, duration), 0);
    return {sum: Math.round(sum), longest: Math.round(longest), count: before.length};
  });
}

// Frame intervals in milliseconds since the given page time: the median and the 95th percentile.
export async function frameIntervals(page, since) {
  const times = await page.evaluate(since => fizzyFrames.filter(t => t >= since), since);
  const intervals = [];
  for (let i = 1; i < times.length; ++i) intervals.push(times[i] - times[i - 1]);
  intervals.sort((a, b) => a - b);
  const at = share => intervals.length ? intervals[Math.min(intervals.length - 1,
                                                            Math.floor(share * intervals.length))] : NaN;
  return {frames: intervals.length, median: at(0.5), p95: at(0.95)};
}

// The tab's renderer process (the one holding most memory of its own), in bytes: its private
// memory (anonymous and shared-memory pages: what the tab itself costs, and what a phone
// reclaims by killing it) and its whole resident size, which also counts the pages of the
// browser's own code that every process of it maps and shares.
export async function rendererMemory(browser) {
  const client = await browser.target().createCDPSession();
  const {processInfo} = await client.send('SystemInfo.getProcessInfo');
  await client.detach();
  let tab = {private: 0, resident: 0};
  for (const process of processInfo.filter(p => p.type === 'renderer')) {
    try {
      const status = fs.readFileSync(`/proc/${process.id}/status`, 'utf8');
      const kb = field => Number((new RegExp(field + ':\\s+(\\d+)').exec(status) || [0, 0])[1]) * 1024;
      const own = kb('RssAnon') + kb('RssShmem');
      if (own > tab.private) tab = {private: own, resident: kb('VmRSS')};
    } catch (error) { /* the process has just ended */ }
  }
  return tab;
}

// The page's JavaScript heap and the game's WebAssembly memory, in bytes.
export function pageMemory(page) {
  return page.evaluate(() => ({
    heap: performance.memory ? performance.memory.usedJSHeapSize : 0,
    wasm: typeof HEAP8 !== 'undefined' ? HEAP8.length : 0,
  }));
}

export const mb = bytes => (bytes / 1048576).toFixed(1) + ' MB';
