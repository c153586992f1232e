// The browser test's web server: build/web/ as ./web serves it (the brotli or gzip copy beside a
// file when the browser takes it, with its Content-Encoding), plus the test's scripts under
// /test/. It counts the bytes it sends, so the test can tell what a visit costs over the wire,
// and lists what it answered (`sent.files`: each file's name and bytes, 0 for "not modified").
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// The copy to send for what the browser accepts: [file, encoding or null].
function encoded(file, accepted) {
  for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (accepted.includes(encoding) && fs.existsSync(file + suffix)) return [file + suffix, encoding];
  }
  return [file, null];
}

// `next.suffix`, when set, is added to the service worker's build name, as a new build would
// change it.
export function serve(site, scripts, next = {suffix: ''}) {
  const sent = {bytes: 0, files: []};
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
    if (name === '/sw.js' && next.suffix) {
      const text = fs.readFileSync(file, 'utf8').replace(/(const cacheName = '[^']*)'/,
                                                         `$1${next.suffix}'`);
      answer.writeHead(200, {'Content-Type': types['.js'], 'Cache-Control': 'no-cache'}).end(text);
      return;
    }
    const [body, encoding] = encoded(file, String(request.headers['accept-encoding'] || ''));
    const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
    const since = Date.parse(request.headers['if-modified-since'] || '');
    if (since >= modified.getTime()) {
      sent.files.push({name, bytes: 0});
      answer.writeHead(304, {'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding'}).end();
      return;
    }
    const headers = {
      'Last-Modified': modified.toUTCString(),
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': fs.statSync(body).size,
      'Cache-Control': 'no-cache',
      'Vary': 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    answer.writeHead(200, headers);
    sent.bytes += headers['Content-Length'];
    sent.files.push({name, bytes: headers['Content-Length']});
    fs.createReadStream(body).pipe(answer);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve({server, sent})));
}
