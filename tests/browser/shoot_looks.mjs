// Photographs the button #b of a page in each of its looks, at each device
// scale given: the top-left WIDTH x HEIGHT of the page, where the button lies.
//
//   node shoot_looks.mjs PAGE OUT_DIR WIDTH HEIGHT SCALE...
//
// Writes OUT_DIR/LOOK@SCALEx.png for the looks normal, hot, pressed, disabled
// and focused (the focus reached with the Tab key, as :focus-visible asks).
// The browser is CHROMIUM or chromium on PATH.

import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const [pagePath, outDir, width, height, ...scales] = process.argv.slice(2);
if (!pagePath || !outDir || !height || scales.length === 0) {
  console.error('usage: node shoot_looks.mjs PAGE OUT_DIR WIDTH HEIGHT SCALE...');
  process.exit(2);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH; set CHROMIUM');
}

// The machine's network is closed: without these Chromium keeps trying to reach
// its services. It refuses to start as root without --no-sandbox.
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--hide-scrollbars', '--font-render-hinting=none'];
if (process.getuid?.() === 0) args.push('--no-sandbox');

fs.mkdirSync(outDir, {recursive: true});
const userDataDir = fs.mkdtempSync(path.join(outDir, 'profile-'));
const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args, userDataDir});
try {
  const page = await browser.newPage();
  const clip = {x: 0, y: 0, width: Number(width), height: Number(height)};
  for (const scale of scales.map(Number)) {
    await page.setViewport({width: 400, height: 200, deviceScaleFactor: scale});
    await page.goto(pathToFileURL(path.resolve(pagePath)).href, {waitUntil: 'load'});
    const shoot = async look => {
      await new Promise(resolve => setTimeout(resolve, 50));
      await page.screenshot({path: path.join(outDir, `${look}@${scale}x.png`), clip});
    };
    const button = await page.$('#b');
    await page.mouse.move(300, 150);
    await shoot('normal');
    await button.hover();
    await shoot('hot');
    await page.mouse.down();
    await shoot('pressed');
    await page.mouse.up();
    await page.mouse.move(300, 150);
    await page.$eval('#b', b => b.blur());
    await page.keyboard.press('Tab');
    await shoot('focused');
    await page.$eval('#b', b => { b.blur(); b.disabled = true; });
    await shoot('disabled');
  }
} finally {
  await browser.close();
  fs.rmSync(userDataDir, {recursive: true, force: true});
}
