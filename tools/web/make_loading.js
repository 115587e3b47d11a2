// Puts the loading bar into a page, where its marker @KD_LOADING@ stands:
// the bar's markup and style (loading.html) and its script (its arithmetic
// loading_progress.js, the page's own scripts given as --script=<file>, e.g.
// the checks of loading_checks.js, then loading.js) after the tables it
// reads, so the bar paints and names what loads before any other file of
// the site has arrived:
// - kdLoadTexts: the rows of texts/player_texts.h whose names begin with
//   Load, each as its texts by language (kdLoadLanguages, the header's
//   codes in its column order), and the end picture's file by language
//   (EndPictureFile: the game page fetches only its language's); a row that
//   cannot be read, or whose languages put in different {names}, stops the
//   build naming its line;
// - kdLoadSizes: the size of each file the page loads (or makes) as the page
//   reads it (decoded), from the built site: a server that compresses sends
//   another length, so the bar's total comes from here;
// - kdLoadDigests: for each file given as --digest=<name>, the first 32 hex
//   digits of its SHA-256 (the game page names the cache of the files it
//   makes by its generator's).
//   node make_loading.js <page> <output> <site folder> <player_texts.h>
//                        <loading.html> <loading_progress.js> <loading.js>
//                        [--script=<file>]... [--head-script=<file>]...
//                        [--digest=<name>]... <file>...
// A --head-script goes where the page has @KD_HEAD_SCRIPTS@ (in its head,
// before the bar, for what the page does before the rest of it has come).
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [page, output, site, header, markup, progress, script, ...rest] = process.argv.slice(2);
const kScript = '--script=', kHeadScript = '--head-script=', kDigest = '--digest=';
const option = (prefix) => rest.filter((a) => a.startsWith(prefix)).map((a) => a.slice(prefix.length));
const extras = option(kScript), headScripts = option(kHeadScript), digested = option(kDigest);
const files = rest.filter((a) => ![kScript, kHeadScript, kDigest].some((prefix) => a.startsWith(prefix)));

function fail(message) {
  console.error(`make_loading.js: ${message}`);
  process.exit(1);
}

// The header's rows: `{T::Name, {"text", "text"}},`, over one or more lines,
// a text possibly written as several literals one after another.
function readTexts(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  const codes = /kLanguageCodes\[[^\]]*\]\s*=\s*\{([^}]*)\}/.exec(lines.join('\n'));
  if (!codes) fail(`${file}: no kLanguageCodes`);
  const languages = codes[1].split(',').map((c) => JSON.parse(c.trim()));
  const texts = {};
  for (let i = 0; i < lines.length; i++) {
    const start = /^\s*\{T::(Load\w*|EndPictureFile),/.exec(lines[i]);
    if (!start) continue;
    const where = `${file}:${i + 1}: ${start[1]}`;
    let text = lines[i].slice(start[0].length);
    while (!/\}\},\s*$/.test(text) && i + 1 < lines.length) text += '\n' + lines[++i];
    const body = /^\s*\{([\s\S]*)\}\},\s*$/.exec(text);
    if (!body) fail(`${where}: not a row of texts`);
    const cells = [];
    let cell = null;
    const token = /\s*("(?:[^"\\\n]|\\.)*"|,)/y;
    let match, at = 0;
    while (at < body[1].trimEnd().length && (match = token.exec(body[1]))) {
      at = token.lastIndex;
      if (match[1] == ',') { cells.push(cell); cell = null; continue; }
      let literal;
      try { literal = JSON.parse(match[1]); } catch (error) { fail(`${where}: ${match[1]} is not a text the page can read`); }
      cell = (cell || '') + literal;
    }
    if (at < body[1].trimEnd().length) fail(`${where}: not a row of texts`);
    cells.push(cell);
    if (cells.length != languages.length || cells.some((c) => !c)) fail(`${where}: not one text in each of ${languages.join(', ')}`);
    const names = (t) => (t.match(/\{\w+\}/g) || []).sort().join(' ');
    if (cells.some((c) => names(c) != names(cells[0]))) fail(`${where}: the languages put in different {names}`);
    texts[start[1]] = cells;
  }
  if (!Object.keys(texts).length) fail(`${file}: no rows named Load...`);
  return {languages, texts};
}

// A script's text without its lines that are comments alone (every byte of
// the page comes before the first frame; the source keeps them).
const withoutComments = (file) => fs.readFileSync(file, 'utf8').split('\n')
  .filter((line) => !/^\s*\/\//.test(line)).join('\n');

const {languages, texts} = readTexts(header);
const sizes = {};
for (const name of files) {
  try { sizes[name] = fs.statSync(path.join(site, name)).size; } catch (error) { fail(`no ${name} in ${site}`); }
}
const digests = {};
for (const name of digested) {
  try {
    digests[name] = crypto.createHash('sha256').update(fs.readFileSync(path.join(site, name))).digest('hex').slice(0, 32);
  } catch (error) { fail(`no ${name} in ${site}`); }
}
const tables = `// Made by the build from ${path.basename(header)} and the site's files: do not edit.\n` +
  `var kdLoadLanguages = ${JSON.stringify(languages)};\n` +
  `var kdLoadTexts = ${JSON.stringify(texts, null, 1)};\n` +
  `var kdLoadSizes = ${JSON.stringify(sizes)};\n` +
  `var kdLoadDigests = ${JSON.stringify(digests)};\n`;
// (a script's text may not hold "</script", which a text could)
const loading = fs.readFileSync(markup, 'utf8')
  .replace('@KD_LOADING_SCRIPT@', () => [tables, progress, ...extras, script].map((f, i) => (i ? withoutComments(f) : f))
    .join('')
    .replace(/<\/(script)/gi, '<\\/$1'));
const source = fs.readFileSync(page, 'utf8');
if (source.split('@KD_LOADING@').length != 2) fail(`${page}: not one @KD_LOADING@`);
if (headScripts.length && source.split('@KD_HEAD_SCRIPTS@').length != 2) fail(`${page}: not one @KD_HEAD_SCRIPTS@`);
const text = source.replace(/^.*@KD_LOADING@.*\n/m, () => loading)
  .replace('@KD_HEAD_SCRIPTS@', () => headScripts.map(withoutComments).join('').replace(/<\/(script)/gi, '<\\/$1'));
fs.writeFileSync(output, text);
