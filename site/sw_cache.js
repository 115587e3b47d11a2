// The service worker's choice of cache, with no worker in it: which files a
// build keeps, the name of the cache they go in, which caches are an older
// build's, and which requests are answered from the cache. make_sw.js
// requires it to write the worker and puts its text into sw.js; node's test
// runner loads this file itself (tests/web_units).
//  - A build keeps every file of the site folder but the compressed copies
//    (.br, .gz: the host's business), the worker itself and a BMP that
//    travels as its WebP copy, and the folder's own address ('./', which is
//    index.html), in the order of their names.
//  - Its cache is named 'kelvadro-' and the first 16 hex digits of a digest
//    of those files, so a new build is a new cache; a cache of that prefix
//    and another name is an older build's, removed when the new one takes
//    over. Another site's caches on the same origin are left alone.
//  - A GET of the site's own origin is answered from the cache (the query,
//    the game page's five characters, is not part of the file); anything
//    else goes to the network as the page sent it.
var KdSwCache = (function() {
  var kPrefix = 'kelvadro-';

  // names: the site folder's entries; isFile(name) tells a file from a folder.
  function keptFiles(names, isFile) {
    var kept = names.filter(function(name) {
      if (/\.(br|gz)$/.test(name) || name == 'sw.js' || !isFile(name)) return false;
      return !/\.bmp$/.test(name) || names.indexOf(name.replace(/\.bmp$/, '.webp')) < 0;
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

  return {keptFiles: keptFiles, cacheName: cacheName, oldCaches: oldCaches, fromCache: fromCache};
})();

if (typeof module == 'object' && module.exports) module.exports = KdSwCache;
