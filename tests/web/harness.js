// The web tests' shared pieces: a static server for a site folder on
// 127.0.0.1, Debian's Chromium started headless with WebGL on SwiftShader,
// and small helpers to wait and to read what the page recorded.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {before, after} = require('node:test');
const puppeteer = require('puppeteer-core');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.bmp': 'image/bmp', '.wav': 'audio/wav', '.png': 'image/png',
  '.json': 'application/json', '.webp': 'image/webp', '.webmanifest': 'application/manifest+json',
  '.woff2': 'font/woff2', '.txt': 'text/plain; charset=utf-8',
};

// Serves the files of `root` as a static host would: a path with no file gets
// the site's own 404.html (where the folder has one) with the status 404; a file's precompressed
// sibling (<file>.br, <file>.gz, see tools/web/precompress.js) when the browser
// takes that encoding and the sibling is not older than the file, otherwise
// gzip made on the fly (once per file); `log` collects every request's path,
// status, encoding and the bytes sent.
function serve(root, log = []) {
  const made = new Map();
  const sibling = (file, suffix, stat) => {
    try { return fs.statSync(file + suffix).mtimeMs >= stat.mtimeMs ? fs.readFileSync(file + suffix) : null; }
    catch (error) { return null; }
  };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let name = url.pathname;
    try { name = decodeURIComponent(name); } catch (malformed) {}  // (a name no file has)
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name).replace(/^(\.\.[\/\\])+/, ''));
    let stat, data;
    try { stat = fs.statSync(file); data = fs.readFileSync(file); }
    catch (error) {
      let page = null;
      try { page = fs.readFileSync(path.join(root, '404.html')); } catch (missing) {}
      response.writeHead(404, {'Content-Type': page ? kTypes['.html'] : 'text/plain'});
      response.end(page || 'not found');
      log.push({path: name, status: 404, bytes: page ? page.length : 9});
      return;
    }
    const accepts = (request.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
    let encoding = null, body = data;
    const br = accepts.includes('br') && sibling(file, '.br', stat);
    const gz = !br && accepts.includes('gzip') && sibling(file, '.gz', stat);
    if (br) encoding = 'br', body = br;
    else if (gz) encoding = 'gzip', body = gz;
    else if (accepts.includes('gzip')) {
      const key = `${file} ${stat.mtimeMs}`;
      if (!made.has(key)) made.set(key, zlib.gzipSync(data, {level: 6}));
      encoding = 'gzip', body = made.get(key);
    }
    const type = kTypes[path.extname(file)] || 'application/octet-stream';
    const headers = {'Content-Type': type, 'Content-Length': body.length, 'Cache-Control': 'no-cache'};
    if (encoding) headers['Content-Encoding'] = encoding, headers['Vary'] = 'Accept-Encoding';
    response.writeHead(200, headers);
    response.end(body);
    log.push({path: name, status: 200, encoding, bytes: body.length});
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      server, log, url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => server.close(done)),
    }));
  });
}

const kChromiumFlags = [
  '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
  '--disable-backgrounding-occluded-windows',
  // The pages in Czech, the language the tests read, whatever the machine's
  // (headless Chromium takes navigator.languages from --accept-lang, not
  // --lang); a test of another language passes its own after this one.
  '--accept-lang=cs',
];

async function launch(extraFlags = []) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kd-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.KD_CHROMIUM || '/usr/bin/chromium',
    args: [...kChromiumFlags, `--user-data-dir=${userDataDir}`, ...extraFlags],
    defaultViewport: {width: 1024, height: 768},
    headless: true,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(userDataDir, {recursive: true, force: true});
  };
  return browser;
}

async function waitFor(page, predicate, timeoutMs, what, ...args) {
  try {
    await page.waitForFunction(predicate, {timeout: timeoutMs, polling: 50}, ...args);
  } catch (error) {
    throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
  }
}

const stats = (page) => page.evaluate(() => window.KelvadroStats || null);

// Lets a game held by the fake clock (runFrames) step `n` more frames and
// waits until the frame after the last of them is drawn. The target is set
// and read in one call: frames the held game draws meanwhile would move it.
async function runFrames(page, n) {
  const last = await page.evaluate((n) => (KelvadroTest.runFrames = KelvadroStats.paints + n), n);
  await waitFor(page, (last) => KelvadroStats.paints > last, 60000, `the ${n} frames run`, last);
}

// The next frame's pixels, as the canvas holds them right after the swap
// (the test site's probe keeps them).
async function capture(page) {
  await page.evaluate(() => { delete KelvadroStats.capture; KelvadroTest.capture = true; });
  await waitFor(page, () => KelvadroStats.capture, 10000, 'a captured frame');
  const c = await page.evaluate(() => KelvadroStats.capture);
  return {width: c.width, height: c.height, rgba: Buffer.from(c.rgba, 'base64')};
}

// The test site served and a browser for a whole test file: `take(site,
// browser)` gets them before the file's tests run; both are closed after.
function openSiteAndBrowser(take) {
  let site, browser;
  before(async () => {
    site = await serve(process.env.KD_SITE);
    browser = await launch();
    take(site, browser);
  });
  after(async () => {
    await browser.close();
    await site.close();
  });
}

// Chromium's "Fast 3G" profile, as its DevTools set it, for
// Network.emulateNetworkConditions: 562.5 ms of latency, 1.6 Mbit/s down and
// 750 kbit/s up, each at 90 %.
const kFast3G = {offline: false, latency: 562.5, downloadThroughput: 1.6e6 / 8 * 0.9,
                 uploadThroughput: 750e3 / 8 * 0.9};

module.exports = {serve, launch, waitFor, stats, runFrames, capture, openSiteAndBrowser, kFast3G};
