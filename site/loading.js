// The pages' loading, in the page itself (make_loading.js puts it there after
// its tables kdLoadLanguages, kdLoadTexts and kdLoadSizes): every file the
// page needs (its programs and scripts, the game's pictures and sounds, the
// styles, the fonts) is fetched through KdLoad and read as it arrives, so the
// bar shows the bytes received of the total (the total from the build's
// sizes: a compressed answer's Content-Length counts other bytes) and the
// files still on their way. A file that cannot be loaded (the server's error,
// content that is not what the page needs, a failed connection) shows its
// name, why, and a button that loads the page again; what the bytes alone
// tell of a file is checked by loading_checks.js (KdLoadChecks), a style by
// the browser reading it, a font by the browser loading it. The page says
// when it is ready (KdLoad.ready) and the bar goes once every file it needs
// is in. A page that cannot start at all (the game page's address) says so
// in the bar's place with a link (KdLoad.refuse). What the bar counts and
// shows is decided by loading_progress.js (KdLoadProgress), put in before
// this.
var KdLoad = (function() {
  var column = 0;
  var files = [];
  var failed = false, finished = false, drawing = false, refused = false;
  var afterReady = [], needed = [];
  var root = document.getElementById('kd-load');
  var part = function(name) { return root.querySelector('.kd-load-' + name); };

  function text(id, values) {
    return kdLoadTexts[id][column].replace(/\{(\w+)\}/g, function(all, name) { return values[name]; });
  }

  function draw() {
    drawing = false;
    if (failed || finished) return;
    var counted = KdLoadProgress.counted(files);
    var waiting = files.filter(function(f) { return !f.done; }).map(function(f) { return f.name; });
    var percent = KdLoadProgress.percent(counted.received, counted.total);
    part('done').style.width = percent + '%';
    part('bar').setAttribute('aria-valuenow', percent);
    part('bytes').textContent = text('LoadingBytes', KdLoadProgress.amounts(counted.received, counted.total,
                                                                            kdLoadLanguages[column]));
    part('files').textContent = waiting.length ? text('LoadingFiles', {files: waiting.join(', ')}) : '';
  }

  function changed() {
    if (drawing) return;
    drawing = true;
    requestAnimationFrame(draw);
  }

  // The first file that fails is named; the page loads again from the button.
  function fail(name, why, status) {
    if (failed || finished) return;
    failed = true;
    root.hidden = false;
    root.classList.add('kd-load-failed');
    var reason = why == 'status' ? text('LoadFailedStatus', {status: status}) :
                 why == 'content' ? text('LoadFailedContent', {}) : text('LoadFailedNetwork', {});
    part('message').textContent = text('LoadFailed', {file: name}) + ' ' + reason;
    part('retry').focus();
  }

  // The file's answer, its body read with the bar moving, as a Response that
  // holds it all; a failed connection is the page's failure, and its promise
  // never settles, so nothing goes on without the file. A page that cannot
  // start asks for nothing more.
  function load(name) {
    if (refused) return new Promise(function() {});
    var file = {name: name, received: 0, total: KdLoadProgress.fileTotal(name, kdLoadSizes, null), done: false};
    files.push(file);
    changed();
    // (a file the page asked for in its head, window.kdEarly, is that answer)
    var early = window.kdEarly && window.kdEarly[name];
    if (early) delete window.kdEarly[name];
    return (early || fetch(name)).then(function(response) {
      file.total = KdLoadProgress.fileTotal(name, kdLoadSizes, {ok: response.ok && !!response.body,
        length: Number(response.headers.get('Content-Length')), encoded: !!response.headers.get('Content-Encoding')});
      if (!response.ok || !response.body) {
        file.done = true;
        changed();
        return response;
      }
      var reader = response.body.getReader(), chunks = [];
      return (function next() {
        return reader.read().then(function(chunk) {
          if (chunk.done) {
            file.done = true;
            changed();
            return new Response(new Blob(chunks), {status: response.status, statusText: response.statusText,
                                                   headers: response.headers});
          }
          chunks.push(chunk.value);
          file.received += chunk.value.length;
          changed();
          return next();
        });
      })();
    }).catch(function() {
      fail(name, 'network');
      return new Promise(function() {});
    });
  }

  var never = function() { return new Promise(function() {}); };

  // The page's failure for a server's error answer.
  function failStatus(name, response) {
    fail(name, 'status', response.status + (response.statusText ? ' ' + response.statusText : ''));
    return never();
  }

  // The page is not ready before `promise`, a file it needs, has come.
  function needs(promise) {
    needed.push(promise);
    return promise;
  }

  // A file the page cannot do without: its bytes, checked as far as they
  // tell (KdLoadChecks), or the page's failure.
  function need(name) {
    return needs(load(name).then(function(response) {
      if (!response.ok) return failStatus(name, response);
      return response.arrayBuffer().then(function(bytes) {
        if (KdLoadChecks.fits(name, bytes)) return bytes;
        fail(name, 'content');
        return never();
      });
    }));
  }

  // A style sheet, put into the page as a <style> once it has come, last in
  // the page as a <link> at its end would be: the server must call it a
  // style sheet and the browser must find rules in it.
  function style(name) {
    return needs(load(name).then(function(response) {
      if (!response.ok) return failStatus(name, response);
      var type = response.headers.get('Content-Type') || '';
      return response.text().then(function(source) {
        var element = document.createElement('style');
        element.textContent = source;
        element.setAttribute('data-file', name);
        document.body.appendChild(element);
        if (!/^text\/css\b/i.test(type) || !element.sheet || !element.sheet.cssRules.length) {
          element.remove();
          fail(name, 'content');
          return never();
        }
      });
    }));
  }

  // A font face of the page, `family` with `descriptors` (weight, stretch),
  // added to the page's fonts once the browser has read it.
  function font(name, family, descriptors) {
    return needs(need(name).then(function(bytes) {
      var face = new FontFace(family, bytes, descriptors);
      return face.load().then(function() { document.fonts.add(face); }, function() {
        fail(name, 'content');
        return never();
      });
    }));
  }

  return {
    // The page's language: the one asked for (the page's own choice), else
    // the browser's first preferred one, else Czech.
    begin: function(asked) {
      var preferred = (navigator.languages && navigator.languages[0]) || navigator.language;
      column = KdLoadProgress.column(asked, preferred, kdLoadLanguages);
      document.documentElement.lang = kdLoadLanguages[column];
      part('title').textContent = text('Loading', {});
      var retry = part('retry');
      retry.textContent = text('LoadRetry', {});
      retry.addEventListener('click', function() { location.reload(); });
      draw();
    },

    load: load,
    need: need,

    // A file the page makes itself (the game's pictures and sounds, made by
    // the generator's workers, asset_making.js): it counts for its size from
    // the build and is named among the files on their way until made() is
    // called; dropped() takes it off the bar (it is then loaded instead).
    making: function(name) {
      var file = {name: name, received: 0, total: KdLoadProgress.fileTotal(name, kdLoadSizes, null), done: false};
      files.push(file);
      changed();
      return {
        made: function() {
          file.received = file.total;
          file.done = true;
          changed();
        },
        dropped: function() {
          files.splice(files.indexOf(file), 1);
          changed();
        },
      };
    },
    style: style,
    font: font,
    fail: fail,

    // The page's text of the row `id` (kdLoadTexts), with its {names} put in.
    text: text,

    // The page cannot start: `id`'s text (or `message`, a text made
    // elsewhere in the page's language) in the bar's place with a link to
    // `link` (the text of the row `linkId`), no bar and nothing else loaded.
    refuse: function(id, linkId, link, message) {
      if (refused) return;
      failed = refused = true;
      root.hidden = false;
      root.classList.add('kd-load-failed', 'kd-load-refused');
      part('message').textContent = message !== undefined ? message : text(id, {});
      var anchor = part('link');
      anchor.textContent = text(linkId, {});
      anchor.href = link;
      anchor.focus();
    },

    // A program, asked for now: a function that makes its bytes into a
    // module and its instance, or fails with content that is not a program.
    program: function(name) {
      var bytes = need(name);
      return function(imports) {
        return bytes.then(function(b) {
          return WebAssembly.instantiate(b, imports).catch(function() {
            fail(name, 'content');
            return new Promise(function() {});
          });
        });
      };
    },

    // The scripts, fetched at once and run in their order once `first` (a
    // promise: what they rely on, e.g. the page's style and fonts) has come;
    // each must run without an error and leave what `ran` looks for, else
    // its content is not the page's script. Resolves once the last has run.
    scripts: function(list, first) {
      var texts = list.map(function(s) {
        return need(s[0]).then(function(bytes) { return new TextDecoder().decode(bytes); });
      });
      return list.reduce(function(before, s, i) {
        return before.then(function() { return texts[i]; }).then(function(source) {
          var error = null;
          var listen = function(e) { error = e; };
          window.addEventListener('error', listen);
          var element = document.createElement('script');
          element.text = source;
          document.body.appendChild(element);
          window.removeEventListener('error', listen);
          if (error || !s[1]()) {
            fail(s[0], 'content');
            return new Promise(function() {});
          }
        });
      }, Promise.resolve(first));
    },

    // The page is ready: once every file it needs is in, the bar goes,
    // unless a file failed, and what waited for it runs.
    ready: function() {
      Promise.all(needed).then(function() {
        if (failed || finished) return;
        finished = true;
        root.hidden = true;
        afterReady.splice(0).forEach(function(run) { run(); });
      });
    },

    // Runs `run` once the page is ready (at once if it is): what the player
    // does not wait for keeps off the network until then.
    whenReady: function(run) {
      if (finished) run();
      else afterReady.push(run);
    },

    // What the bar counts: the bytes received and the total.
    counted: function() {
      var counted = KdLoadProgress.counted(files);
      return {received: counted.received, total: counted.total, failed: failed};
    },
  };
})();
