// A site folder with the site's service worker, for the tests and the
// benchmark that watch it: the worker written for that folder's own files
// (tools/web/make_sw.js, so its digests are the folder's), the files it
// keeps, and a wait until a page's origin has them all in one cache.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const rules = require('../../site/sw_cache.js');
const {waitFor} = require('./harness');

const kTree = path.join(__dirname, '..', '..');

// Writes root/sw.js for the files in root.
function writeWorker(root) {
  execFileSync('node', [path.join(kTree, 'tools/web/make_sw.js'), path.join(kTree, 'site/sw.js.in'), root,
                        path.join(root, 'sw.js')]);
}

// The files the worker of root keeps ('./' for the folder itself).
function keptFiles(root) {
  return rules.keptFiles(fs.readdirSync(root), (name) => fs.statSync(path.join(root, name)).isFile());
}

// The cache name sw.js in root uses.
function cacheName(root) {
  return /const kCache = '([^']+)'/.exec(fs.readFileSync(path.join(root, 'sw.js'), 'utf8'))[1];
}

// What the page's origin keeps: {caches: names of the site's caches,
// files: the files of the first one}.
function kept(page) {
  return page.evaluate(async () => {
    const names = (await caches.keys()).filter((name) => name.startsWith('kelvadro-'));
    if (!names.length) return {caches: names, files: []};
    const cache = await caches.open(names[0]);
    return {caches: names, files: (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1) || './')};
  });
}

// Waits until the site has one cache and it holds every one of files.
async function waitForAllKept(page, files, timeoutMs = 60000) {
  await waitFor(page, async (files) => {
    const names = (await caches.keys()).filter((name) => name.startsWith('kelvadro-'));
    if (names.length != 1) return false;
    const have = (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname.slice(1) || './');
    return files.every((file) => have.includes(file));
  }, timeoutMs, 'every file of the site in its cache', files);
}

module.exports = {writeWorker, keptFiles, cacheName, kept, waitForAllKept};
