// Opens a demonstration page in Chromium and photographs each of its buttons
// (every <button> with an id) resting, hovered, pressed, disabled, and hovered
// while disabled, at each device scale given.
//
//   node press_buttons.mjs PAGE OUT_DIR SCALE...
//
// Writes OUT_DIR/ID@SCALEx-LOOK.png, and the whole page as OUT_DIR/page@SCALEx.png. The browser is CHROMIUM or chromium on PATH.

import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const [pagePath, outDir, ...scales] = process.argv.slice(2);
if (!pagePath || !outDir || scales.length === 0) {
  console.error('usage: node press_buttons.mjs PAGE OUT_DIR SCALE...');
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
  for (const scale of scales.map(Number)) {
    await page.setViewport({width: 1000, height: 800, deviceScaleFactor: scale});
    await page.goto(pathToFileURL(path.resolve(pagePath)).href, {waitUntil: 'load'});
    // Each background picture is decoded before the first photograph.
    await page.evaluate(async () => {
      const urls = new Set();
      for (const element of document.querySelectorAll('button')) {
        const image = getComputedStyle(element).backgroundImage;
        for (const match of image.matchAll(/url\("([^"]+)"\)/g)) urls.add(match[1]);
      }
      await Promise.all([...urls].map(url => { const i = new Image(); i.src = url; return i.decode(); }));
    });
    await page.screenshot({path: path.join(outDir, `page@${scale}x.png`), fullPage: true});
    const ids = await page.$$eval('button[id]', buttons => buttons.map(b => b.id));
    if (ids.length === 0) throw new Error(`no button with an id on ${pagePath}`);
    for (const id of ids) {
      const button = await page.$(`#${id}`);
      const shoot = async look => {
        await new Promise(resolve => setTimeout(resolve, 50));
        await button.screenshot({path: path.join(outDir, `${id}@${scale}x-${look}.png`)});
      };
      await page.mouse.move(1, 1);
      await shoot('normal');
      await button.hover();
      await shoot('hot');
      await page.mouse.down();
      await shoot('pressed');
      await page.mouse.up();
      await page.mouse.move(1, 1);
      await page.$eval(`#${id}`, b => { b.disabled = true; });
      await shoot('disabled');
      await button.hover();
      await shoot('disabled-hot');
      await page.mouse.move(1, 1);
      await page.$eval(`#${id}`, b => { b.disabled = false; });
    }
  }
} finally {
  await browser.close();
  fs.rmSync(userDataDir, {recursive: true, force: true});
}
