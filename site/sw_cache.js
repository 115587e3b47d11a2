// The service worker's choice of cache, with no worker in it: which files a
// build keeps, the name of the cache they go in, which caches are an older
// build's, and which requests are answered from the cache. make_sw.js
// requires it to write the worker and puts its text into sw.js; node's test
// runner loads this file itself (tests/web_units).
//  - A build keeps every file of the site folder but the compressed copies
//    (.br, .gz: the host's business), the worker itself, the game's pictures
//    and sounds and the pictures' WebP copies (the game page makes them with
//    the generator, assetgen.wasm, which is kept, and keeps what it made in
//    a cache of its own; the files on the site are its fallback when making
//    fails, and a browser that cannot make them plays online only) and the
//    web app manifest's large icons (kelvadro-<size>.png: an installed app's
//    icon is the system's own copy, made while online), and the folder's
//    own address ('./', which is index.html), in the order of their names.
//  - Its cache is named 'kelvadro-' and the first 16 hex digits of a digest
//    of those files, so a new build is a new cache; a cache of that prefix
//    and another name is an older build's, removed when the new one takes
//    over. Another site's caches on the same origin are left alone.
//  - A GET of the site's own origin is answered from the cache (the query,
//    the game page's five characters, is not part of the file); anything
//    else goes to the network as the page sent it.
//  - A request's file is its address inside the worker's folder, without
//    the query or the fragment ('./' for the folder itself); an address
//    outside the folder is no file of the build.
//  - What the cache lacks is downloaded once a page that the site's worker
//    served, or the game page, has all its files (mayDownload).
//  - A file's digest is the first 32 hex digits of its SHA-256: a copy goes
//    into the cache only with its build's digest, so an older build's copy
//    (the browser's HTTP cache, a server halfway through an update) never
//    joins a newer build's files.
var KdSwCache = (function() {
  var kPrefix = 'kelvadro-';

  // names: the site folder's entries; isFile(name) tells a file from a folder.
  function keptFiles(names, isFile) {
    var kept = names.filter(function(name) {
      return !/\.(br|gz|bmp|wav|webp)$/.test(name) && name != 'sw.js' && !/^kelvadro-\d+\.png$/.test(name) &&
             isFile(name);
    });
    return ['./'].concat(kept.sort());
  }

  function cacheName(digestHex) { return kPrefix + digestHex.slice(0, 16); }

  function oldCaches(names, current) {
    return names.filter(function(name) { return name.indexOf(kPrefix) == 0 && name != current; });
  }

  function fromCache(method, url, origin) {
    return method == 'GET' && new URL(url).origin == origin;
  }

  function ours(names) {
    return names.filter(function(name) { return name.indexOf(kPrefix) == 0; });
  }

  function fileOf(url, scope) {
    var address = new URL(url), folder = new URL(scope);
    if (address.origin != folder.origin || address.pathname.indexOf(folder.pathname) != 0) return null;
    var name = decodeURIComponent(address.pathname.slice(folder.pathname.length));
    return name == '' ? './' : name;
  }

  // Whether a page that says it has all its files lets the worker download
  // what the cache still lacks. A page this worker or an older build's
  // served is no risk: every page loads through the worker. A page loaded
  // past any worker (the first visit) is, if it is the setup page: the
  // player may have left it for a game that loads past the worker too, and
  // the same files would cross the wire twice; the game page is the last
  // of the visit, its files all fetched (into the HTTP cache) by then.
  function mayDownload(servedByTheSite, file) {
    return servedByTheSite || (file != './' && file != 'index.html');
  }

  // bytes: a Uint8Array of the SHA-256.
  function digestHex(bytes) {
    var text = '';
    for (var i = 0; i < 16; i++) text += (bytes[i] < 16 ? '0' : '') + bytes[i].toString(16);
    return text;
  }

  return {keptFiles: keptFiles, cacheName: cacheName, oldCaches: oldCaches, ours: ours, fromCache: fromCache,
          fileOf: fileOf, mayDownload: mayDownload, digestHex: digestHex};
})();

if (typeof module == 'object' && module.exports) module.exports = KdSwCache;
