// The platform layer's contract table on the web backend: the same table the
// fake, SDL2 and Win32 backends pass, built with emscripten into the test
// site's contract page and run in headless Chromium. Each of the table's
// tests is reported here by name.
//
// Environment: KD_TEST_SITE (the browser build's test site, see run.sh).
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {describe, it, before, after} = require('node:test');
const {serve, launch, waitFor} = require('./harness');

let site, browser, run;
before(async () => {
  const root = process.env.KD_TEST_SITE;
  assert.ok(root && fs.existsSync(path.join(root, 'contract.js')),
            `the test site's contract page is not built (${root}/contract.js): make test-web builds it`);
  site = await serve(root);
  browser = await launch();
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.goto(site.url + 'contract.html');
  await waitFor(page, () => window.KelvadroContract.exitCode !== null, 120000, 'the contract table to end');
  run = await page.evaluate(() => window.KelvadroContract);
  await page.close();
});
after(async () => {
  if (browser) await browser.close();
  if (site) await site.close();
});

// GoogleTest's verdict lines: "[       OK ] Suite.Name (3 ms)", "[  FAILED  ] Suite.Name (3 ms)".
function verdicts(lines) {
  const found = new Map();
  for (const line of lines) {
    const m = /^\[ {7}OK \]|^\[ {2}FAILED {2}\]/.exec(line) && /\] (\w+\.\w+) \(/.exec(line);
    if (m) found.set(m[1], line.startsWith('[       OK ]'));
  }
  return found;
}

describe('the platform contract on the web backend', () => {
  it('runs every test of the table and ends with 0', () => {
    const found = verdicts(run.lines);
    assert.ok(found.size >= 1, `no test ran:\n${run.lines.join('\n')}`);
    const failed = [...found].filter(([, ok]) => !ok).map(([name]) => name);
    assert.deepEqual(failed, [], `failed on the web backend:\n${run.lines.join('\n')}`);
    assert.equal(run.exitCode, 0, run.lines.join('\n'));
  });
  it('states the order of messages the other backends keep', () => {
    assert.ok(verdicts(run.lines).get('PlatformContract.PostedMessagesComeBeforeTheQuitAndNoPaintBetween'),
              run.lines.join('\n'));
  });
});
