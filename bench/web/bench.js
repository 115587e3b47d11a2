// make bench-web: the game page in Debian's Chromium (headless, WebGL on
// SwiftShader, frames not held to the display's rate), served gzip-compressed
// from 127.0.0.1 as a static host would:
// - page weight: the bytes the browser fetched until the first frame;
// - time to first frame: from the start of navigation to the first swap;
// - frame rate of the running scene (32 bottles, effects on, 1024 x 768)
//   against the floor page (the same canvas, a clear and one full-screen
//   textured quad), in the same browser in the same run. Goal: the scene
//   costs at most 1.5 times what a floor frame costs.
'use strict';
const {serve, launch, waitFor, stats} = require('../../tests/web/harness');

const kWarmUpMs = 2000;
const kMeasureMs = 6000;

async function framesPerSecond(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 768});
  await page.goto(url);
  await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 0, 60000, `frames of ${url}`);
  await new Promise((resolve) => setTimeout(resolve, kWarmUpMs));
  const first = await stats(page), t0 = Date.now();
  await new Promise((resolve) => setTimeout(resolve, kMeasureMs));
  const last = await stats(page), seconds = (Date.now() - t0) / 1000;
  await page.close();
  return (last.frames - first.frames) / seconds;
}

async function firstLoad(browser, site, query) {
  site.log.length = 0;
  const page = await browser.newPage();
  await page.goto(site.url + 'game.html' + query);
  await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 0, 60000, 'the first frame');
  const s = await stats(page);
  await page.close();
  const bytes = site.log.reduce((sum, r) => sum + r.bytes, 0);
  return {firstFrameMs: s.firstFrameMs, bytes, requests: site.log.map((r) => `${r.path} ${r.bytes}`)};
}

(async () => {
  const site = await serve(process.argv[2]);
  const browser = await launch(['--disable-frame-rate-limit', '--disable-gpu-vsync']);
  try {
    const load = await firstLoad(browser, site, '?2_AFA');
    console.log(`page weight (gzip): ${(load.bytes / 1024).toFixed(0)} KiB in ${load.requests.length} requests`);
    for (const r of load.requests) console.log(`  ${r}`);
    console.log(`time to first frame: ${load.firstFrameMs.toFixed(0)} ms`);
    const scene = await framesPerSecond(browser, site.url + 'game.html?3_AaN');
    const floor = await framesPerSecond(browser, site.url + 'floor.html');
    const ratio = floor / scene;
    console.log(`scene (32 bottles, effects, 1024x768): ${scene.toFixed(1)} fps`);
    console.log(`floor (clear + one textured quad):      ${floor.toFixed(1)} fps`);
    console.log(`scene frame costs ${ratio.toFixed(2)} x a floor frame (goal: at most 1.5)`);
  } finally {
    await browser.close();
    await site.close();
  }
})().catch((error) => { console.error(error); process.exit(1); });
