// The game's pictures and sounds, made in the page by the game's own asset
// generator (assetgen.wasm, tools/assetgen built for the browser) in Web
// Workers, byte for byte the files the native build writes, and kept in
// Cache Storage for later visits, so a second visit makes nothing. The build
// puts this into the game page (make_loading.js); node's test runner loads
// it too (tests/web_units) for its rules:
//  - The kept files live in a cache named 'kd-assets-' and the first 16 hex
//    digits of the generator's digest (another generator makes other files:
//    another cache); the caches of that prefix and another name are an older
//    generator's, removed once this one's files are kept. The site's service
//    worker leaves them alone (its own caches are 'kelvadro-...').
//  - The ground, by far the longest to make, is made in two bands at once
//    ("air.bmp:0/2" and "air.bmp:1/2", each a whole BMP file with its own
//    rows drawn), put together once both are in (joinBands).
//  - The files are shared among the workers by their sizes, largest first,
//    each to the worker with the least so far: each band of the ground alone
//    in one, everything else in the third.
//  - A file that the cache holds counts only if it passes the loading bar's
//    checks (KdLoadChecks); one missing or damaged file and they are all made
//    again.
//  - When making fails (no WebAssembly in workers, a worker refused, the
//    generator out of memory), every file not made yet comes from the site
//    instead (the page's fallback: the ground and the clouds as their WebP
//    copies, the rest as the files themselves), without a word.
var KdAssets = (function() {
  var kPrefix = 'kd-assets-';
  var kWorkers = 3;
  var kGround = 'air.bmp', kGroundBands = 2;

  // The bands' names of the ground.
  function bandsOf(name, count) {
    var bands = [];
    for (var k = 0; k < count; k++) bands.push(name + ':' + k + '/' + count);
    return bands;
  }

  // bands: the ground's bands in order, each a whole bottom-up BMP file (an
  // ArrayBuffer) with only its rows drawn: the rows [height * k / count,
  // height * (k + 1) / count) of band k, from the top, as the generator
  // draws them. The whole picture, or null for bands that do not agree.
  function joinBands(bands) {
    var first = new DataView(bands[0]);
    if (first.byteLength < 54) return null;
    var data = first.getUint32(10, true), width = first.getUint32(18, true), height = first.getInt32(22, true);
    var bits = first.getUint16(28, true), stride = Math.floor((width * bits + 31) / 32) * 4;
    if (height <= 0 || data + height * stride > first.byteLength) return null;
    var whole = new Uint8Array(bands[0].slice(0));
    for (var k = 1; k < bands.length; k++) {
      if (bands[k].byteLength != whole.length) return null;
      var top = Math.floor(height * k / bands.length), bottom = Math.floor(height * (k + 1) / bands.length);
      var from = data + (height - bottom) * stride, to = data + (height - top) * stride;
      whole.set(new Uint8Array(bands[k], from, to - from), from);
    }
    return whole.buffer;
  }

  function cacheName(digestHex) { return kPrefix + digestHex.slice(0, 16); }

  function oldCaches(names, current) {
    return names.filter(function(name) { return name.indexOf(kPrefix) == 0 && name != current; });
  }

  // names: the files; sizes: their sizes by name. Lists of names, one per
  // worker, none empty.
  function share(names, sizes, workers) {
    var lists = [], loads = [];
    for (var i = 0; i < Math.min(workers, names.length); i++) { lists.push([]); loads.push(0); }
    names.slice().sort(function(a, b) { return (sizes[b] || 0) - (sizes[a] || 0) || (a < b ? -1 : 1); })
      .forEach(function(name) {
        var least = loads.indexOf(Math.min.apply(null, loads));
        lists[least].push(name);
        loads[least] += sizes[name] || 0;
      });
    return lists;
  }

  // The worker's own script: it instantiates the generator from the bytes
  // it is sent, asks it for each file by name and sends each file back as
  // it is made; {failed} when anything goes wrong. (Its source goes to the
  // worker as text: no file of its own to fetch.)
  function workerMain() {
    self.onmessage = function(event) {
      var names = event.data.names;
      WebAssembly.compile(event.data.program).then(function(module) {
        // (the C++ runtime's own imports: growing the memory is told, a stop is an error)
        var imports = {};
        WebAssembly.Module.imports(module).forEach(function(entry) {
          imports[entry.module] = imports[entry.module] || {};
          imports[entry.module][entry.name] = entry.name == 'proc_exit' ?
            function(code) { throw new Error('the generator stopped with ' + code); } : function() { return 0; };
        });
        return WebAssembly.instantiate(module, imports);
      }).then(function(instance) {
        var exports = instance.exports;
        exports._initialize();
        names.forEach(function(name) {
          var text = new TextEncoder().encode(name), at = exports.kd_asset_name();
          if (text.length > 63) throw new Error(name + ': name too long');
          var memory = new Uint8Array(exports.memory.buffer);
          memory.set(text, at);
          memory[at + text.length] = 0;
          var size = exports.kd_asset_make();
          if (size < 0) throw new Error(name + ' is no file of the generator');
          var bytes = new Uint8Array(exports.memory.buffer, exports.kd_asset_bytes(), size).slice();
          self.postMessage({name: name, bytes: bytes.buffer}, [bytes.buffer]);
        });
        self.postMessage({done: true});
      }).catch(function(error) {
        self.postMessage({failed: String(error && error.message || error)});
      });
    };
  }

  // Runs one worker over `names` (kept in `running` until it ends); calls
  // made(name, bytes) for each file and resolves once all are made, or
  // rejects.
  function runWorker(program, names, made, running) {
    return new Promise(function(resolve, reject) {
      var url = URL.createObjectURL(new Blob(['(' + workerMain.toString() + ')()'], {type: 'text/javascript'}));
      var worker = new Worker(url);
      URL.revokeObjectURL(url);
      running.push(worker);
      var stop = function(why) {
        worker.terminate();
        reject(new Error(why));
      };
      worker.onerror = function(event) { event.preventDefault(); stop(event.message || 'the worker failed'); };
      worker.onmessageerror = function() { stop('a file could not be read'); };
      worker.onmessage = function(event) {
        var data = event.data;
        if (data.failed) return stop(data.failed);
        if (data.done) {
          worker.terminate();
          return resolve();
        }
        made(data.name, data.bytes);
      };
      worker.postMessage({program: program.slice(0), names: names});
    });
  }

  // The files kept in `cache`, all of them good, or null.
  function keptFiles(cache, names, fits) {
    if (typeof caches == 'undefined') return Promise.resolve(null);
    return caches.has(cache).then(function(there) {
      if (!there) return null;
      return caches.open(cache).then(function(open) {
        return Promise.all(names.map(function(name) {
          return open.match(name).then(function(response) { return response ? response.arrayBuffer() : null; });
        }));
      }).then(function(buffers) {
        if (buffers.some(function(b, i) { return !b || !fits(names[i], b); })) return null;
        var kept = {};
        names.forEach(function(name, i) { kept[name] = buffers[i]; });
        return kept;
      });
    }).catch(function() { return null; });
  }

  // Keeps the made files (copies: the game's own go to its file system) and
  // removes an older generator's; a browser that refuses loses nothing but
  // the making next time.
  function keep(cache, files) {
    if (typeof caches == 'undefined') return Promise.resolve();
    return caches.open(cache).then(function(open) {
      return Promise.all(Object.keys(files).map(function(name) {
        return open.put(name, new Response(files[name].slice(0), {headers: {'Content-Type': 'application/octet-stream'}}));
      }));
    }).then(function() { return caches.keys(); }).then(function(names) {
      return Promise.all(oldCaches(names, cache).map(function(name) { return caches.delete(name); }));
    }).catch(function() {});
  }

  // The page's files: {name: promise of its bytes}. options: names, sizes
  // (by name), cache (its name), program() (a promise of the generator's
  // bytes, fetched only when something is to be made), making(name) (the
  // bar's entry of a file being made: {made(), dropped()}), fits(name,
  // bytes), fallback(name) (a promise of the file from the site).
  function files(options) {
    var names = options.names, promises = {}, settle = {}, done = {};
    var figures = {from: null, makingMs: null, failed: null};
    names.forEach(function(name) {
      promises[name] = new Promise(function(resolve) { settle[name] = resolve; });
    });
    keptFiles(options.cache, names, options.fits).then(function(kept) {
      if (kept) {
        figures.from = 'cache';
        names.forEach(function(name) { settle[name](kept[name]); });
        return;
      }
      var entries = {}, made = {};
      names.forEach(function(name) { entries[name] = options.making(name); });
      var onMade = function(name, bytes) {
        if (done[name] || !options.fits(name, bytes)) return;
        done[name] = true;
        made[name] = bytes;
        entries[name].made();
        settle[name](bytes);
      };
      // What the workers make: the files, the ground as its bands.
      var jobs = [], jobSizes = {}, groundBands = bandsOf(kGround, kGroundBands), bands = [];
      names.forEach(function(name) {
        var parts = name == kGround ? groundBands : [name];
        parts.forEach(function(part) {
          jobs.push(part);
          jobSizes[part] = (options.sizes[name] || 0) / parts.length;
        });
      });
      var onPart = function(part, bytes) {
        var band = groundBands.indexOf(part);
        if (band < 0) return onMade(part, bytes);
        bands[band] = bytes;
        for (var k = 0; k < kGroundBands; k++) if (!bands[k]) return;
        var whole = joinBands(bands);
        if (whole) onMade(kGround, whole);
      };
      var start, running = [];
      options.program().then(function(program) {
        start = performance.now();
        if (typeof Worker == 'undefined') throw new Error('no workers');
        return Promise.all(share(jobs, jobSizes, kWorkers).map(function(list) {
          return runWorker(program, list, onPart, running);
        }));
      }).then(function() {
        var missing = names.filter(function(name) { return !done[name]; });
        if (missing.length) throw new Error('not made: ' + missing.join(', '));
        figures.from = 'made';
        figures.makingMs = performance.now() - start;
        return keep(options.cache, made);
      }).catch(function(error) {
        // (the other workers' files come from the site as well: they stop here)
        running.forEach(function(worker) { worker.terminate(); });
        figures.from = 'fallback';
        figures.failed = String(error && error.message || error);
        names.filter(function(name) { return !done[name]; }).forEach(function(name) {
          done[name] = true;
          entries[name].dropped();
          settle[name](options.fallback(name));
        });
      });
    });
    return {files: promises, figures: figures};
  }

  return {cacheName: cacheName, oldCaches: oldCaches, share: share, joinBands: joinBands, files: files};
})();

if (typeof module == 'object' && module.exports) module.exports = KdAssets;
