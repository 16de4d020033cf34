// A static file server for build-web/: the right types for the game's files, no caching (a
// rebuilt game is loaded as built). Run alone by scripts/serve-web.sh; the browser test starts
// one of its own on a free port of 127.0.0.1.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
};

/** Serves folder on address:port; resolves to the listening server. */
export function serve(folder, port = 0, address = '127.0.0.1') {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    let size = -1;
    try {
      if (file.startsWith(root)) size = statSync(file).isFile() ? statSync(file).size : -1;
    } catch { /* missing: 404 below */ }
    if (size < 0) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found: ' + path);
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Content-Length': size, 'Cache-Control': 'no-store',
    });
    createReadStream(file).pipe(response);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, address, () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder = 'build-web', port = '8080', address = '127.0.0.1'] = process.argv.slice(2);
  await serve(folder, Number(port), address);
}
