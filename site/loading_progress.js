// The loading bar's arithmetic, with no page in it: which language the bar
// speaks, how many bytes a file counts for, and what the bar shows of the
// bytes received. loading.js draws it; the build puts both into the pages
// (make_loading.js), and node's test runner loads this file itself
// (tests/web_units).
//  - The language as the game and the setup page choose it
//    (texts/language.h): Czech for a Czech or Slovak tag, English for any
//    other; the one asked for first, else the browser's, else Czech.
//  - A file counts for its size from the build, as the page reads it: a
//    server that compresses sends another Content-Length. A file the build
//    did not size counts for its Content-Length when it came as it is; a
//    failed answer counts for nothing. A file never counts for less than
//    has arrived of it.
//  - The bar's share is whole percents, rounded down, never past 100; the
//    bytes are in kB below a MB and in MB from there, with one decimal, as
//    the language writes numbers.
var KdLoadProgress = (function() {
  var kKilo = 1024, kMega = 1048576;

  // The column of `tag` in `languages`, or -1 for no language at all.
  function languageOf(tag, languages) {
    var code = String(tag || '').split(/[-_.@]/)[0];
    if (!code || code == 'C' || code == 'POSIX') return -1;
    return languages.indexOf(code == 'cs' || code == 'sk' ? 'cs' : 'en');
  }

  function column(asked, preferred, languages) {
    var chosen = languageOf(asked, languages);
    if (chosen < 0) chosen = languageOf(preferred, languages);
    return chosen < 0 ? 0 : chosen;
  }

  // answer: {ok, length (Content-Length, 0 for none), encoded} or null
  // before it has come.
  function fileTotal(name, sizes, answer) {
    if (answer && !answer.ok) return 0;
    if (name in sizes) return sizes[name];
    return answer && !answer.encoded && answer.length ? answer.length : 0;
  }

  // files: [{received, total}].
  function counted(files) {
    var received = 0, total = 0;
    files.forEach(function(f) { received += f.received; total += Math.max(f.total, f.received); });
    return {received: received, total: total};
  }

  function percent(received, total) {
    return total ? Math.min(100, Math.floor(100 * received / total)) : 0;
  }

  // The received and total bytes as the bar writes them, in `language`.
  function amounts(received, total, language) {
    var unit = total >= kMega ? kMega : kKilo, name = unit == kMega ? ' MB' : ' kB';
    var write = function(bytes) {
      return (bytes / unit).toLocaleString(language, {minimumFractionDigits: 1, maximumFractionDigits: 1}) + name;
    };
    return {received: write(received), total: write(total)};
  }

  return {languageOf: languageOf, column: column, fileTotal: fileTotal, counted: counted, percent: percent,
          amounts: amounts};
})();

if (typeof module == 'object' && module.exports) module.exports = KdLoadProgress;
