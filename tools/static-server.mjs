// static-server.mjs -- serves a folder of static files on 127.0.0.1
//
//   node tools/static-server.mjs FOLDER [PORT]
//
// prints "Serving FOLDER at http://127.0.0.1:PORT/" and serves until stopped
// (Ctrl-C). PORT 0, the default, takes a free port. Only GET and HEAD, only
// files inside FOLDER; the browser tests and the page benchmark import
// startServer and stop it when they are done.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.gif': 'image/gif',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

// The file a request path names inside root, or null when it would leave it.
function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0'))
    return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  if (file !== root && !file.startsWith(root + path.sep))
    return null;
  return file;
}

async function answer(root, request, response, cacheControl) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, {Allow: 'GET, HEAD'}).end();
    return;
  }
  const urlPath = new URL(request.url, 'http://127.0.0.1').pathname;
  let file = resolveInside(root, urlPath);
  try {
    if (file !== null && (await stat(file)).isDirectory())
      file = path.join(file, 'index.html');
    const body = file === null ? null : await readFile(file);
    if (body === null)
      throw new Error('outside');
    response.writeHead(200, {
      'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': cacheControl,
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch {
    response.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'}).end('not found\n');
  }
}

// Resolves to {url, close()} once the server listens on 127.0.0.1:port.
// cacheControl: the Cache-Control header of every file (a test of a site
// that the browser may keep: 'max-age=86400').
export function startServer(folder, port = 0, cacheControl = 'no-store') {
  const root = path.resolve(folder);
  // Addresses up to the browser's own limit of 2 MB: a scripted run may hold
  // a hundred thousand keys.
  const server = createServer({maxHeaderSize: 4 << 20}, (request, response) => {
    answer(root, request, response, cacheControl).catch(() => response.destroy());
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      const close = () => new Promise((done) => {
        server.closeAllConnections();
        server.close(() => done());
      });
      resolve({url, close});
    });
  });
}

async function main(args) {
  const [folder, portText = '0'] = args;
  if (!folder || !/^[0-9]{1,5}$/.test(portText) || Number(portText) > 65535) {
    console.error('usage: node tools/static-server.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await startServer(folder, Number(portText));
  console.log(`Serving ${folder} at ${server.url}`);
  const stop = () => server.close().then(() => process.exit(0));
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv.slice(2)).catch((error) => {
    console.error(`static-server: ${error.message}`);
    process.exit(1);
  });
}
