// Plays a built-in autoplay script (content/autoplay/N.txt) with the browser's own touch input,
// through the DevTools protocol: each finger goes down, moves and lifts at the point where the
// game shows the item, as a child's finger on the screen would. The game is asked only where its
// objects stand (the page's fizzy_object_point); the touches themselves are trusted events.
import fs from 'node:fs';

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// The lines of a script: [verb, ...arguments], names in double quotes kept whole.
export function readScript(file) {
  return fs.readFileSync(file, 'utf8').split('\n')
      .map(line => line.replace(/#.*/, '').trim()).filter(Boolean)
      .map(line => [...line.matchAll(/"([^"]*)"|(\S+)/g)].map(m => m[1] ?? m[2]));
}

// Where the object stands on the page in CSS pixels, or null while it is not there.
export function objectPoint(page, name) {
  return page.evaluate(name => {
    if (typeof Module === 'undefined' || !Module._fizzy_object_point) return null;
    const text = allocateUTF8(name), xy = _malloc(8);
    const found = Module._fizzy_object_point(text, xy);
    const x = HEAPF32[xy >> 2], y = HEAPF32[(xy >> 2) + 1];
    _free(xy);
    _free(text);
    if (!found) return null;
    const box = Module.canvas.getBoundingClientRect();
    return {x: box.left + x, y: box.top + y};
  }, name);
}

// The object's point once it has been there and still for a moment (an item sliding in is
// pressed where it comes to rest), within 15 s.
async function restingPoint(page, name) {
  let last = null, still = 0;
  for (let tries = 0; tries < 150; ++tries) {
    const point = await objectPoint(page, name);
    if (point && last && Math.hypot(point.x - last.x, point.y - last.y) < 0.5) {
      if (++still >= 3) return point;
    } else {
      still = 0;
    }
    last = point;
    await sleep(100);
  }
  throw new Error(`${name} did not come to rest on the page`);
}

export class Finger {
  constructor(client) { this.client = client; }
  touch(type, point) {
    const touchPoints = point ? [{x: point.x, y: point.y, id: 1, radiusX: 8, radiusY: 8, force: 1}] : [];
    return this.client.send('Input.dispatchTouchEvent', {type, touchPoints});
  }
  async slide(from, to, steps = 12) {
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.touch('touchMove', {x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t});
      await sleep(25);
    }
  }
  async tap(point) {
    await this.touch('touchStart', point);
    await sleep(60);
    await this.touch('touchEnd', null);
  }
  async drag(from, to) {
    await this.touch('touchStart', from);
    await sleep(60);
    await this.slide(from, to);
    await sleep(60);
    await this.touch('touchEnd', null);
  }
  // Picked up and moved, then taken away by the browser: the item goes home.
  async cancelled(from) {
    await this.touch('touchStart', from);
    await sleep(60);
    await this.slide(from, {x: from.x + 40, y: from.y - 30}, 4);
    await this.touch('touchCancel', null);
  }
}

// Plays the script's lines; the first drag is tried once first and cancelled half-way.
export async function playByTouch(page, client, lines) {
  const finger = new Finger(client);
  let cancelledOnce = false;
  for (const [verb, ...args] of lines) {
    if (verb === 'wait') {
      await sleep(Number(args[0]) * 1000);
    } else if (verb === 'drag') {
      const from = await restingPoint(page, args[0]);
      if (!cancelledOnce) {
        cancelledOnce = true;
        await finger.cancelled(from);
        await sleep(1200);  // home again, and taking presses
      }
      await finger.drag(await restingPoint(page, args[0]), await restingPoint(page, args[1]));
    } else if (verb === 'click') {
      await finger.tap(await restingPoint(page, args[0]));
    } else {
      throw new Error(`the touch player cannot do "${verb}"`);
    }
  }
}
