// Opens a demonstration page in Chromium and photographs each of its buttons
// (every <button> or link with an id) resting, hovered, pressed, disabled,
// hovered while disabled, and focused from the keyboard (with a margin around
// it, where a focus ring shows), at each device scale given. A disabled link is
// also clicked, to learn whether the browser follows it.
//
//   node press_buttons.mjs PAGE OUT_DIR SCALE...
//
// Writes OUT_DIR/ID@SCALEx-LOOK.png, the whole page as OUT_DIR/page@SCALEx.png,
// and OUT_DIR/facts@SCALEx.json: per element its box and, for links, whether a
// click on it disabled changed the page's address. The browser is CHROMIUM or
// chromium on PATH.

import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';
import {chromiumArgs, findChromium} from './chromium.mjs';

const [pagePath, outDir, ...scales] = process.argv.slice(2);
if (!pagePath || !outDir || scales.length === 0) {
  console.error('usage: node press_buttons.mjs PAGE OUT_DIR SCALE...');
  process.exit(2);
}

const args = chromiumArgs();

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
      for (const element of document.querySelectorAll('button, a')) {
        const image = getComputedStyle(element).backgroundImage;
        for (const match of image.matchAll(/url\("([^"]+)"\)/g)) urls.add(match[1]);
      }
      await Promise.all([...urls].map(url => { const i = new Image(); i.src = url; return i.decode(); }));
    });
    await page.screenshot({path: path.join(outDir, `page@${scale}x.png`), fullPage: true});
    const ids = await page.$$eval('button[id], a[id]', elements => elements.map(e => e.id));
    if (ids.length === 0) throw new Error(`no button with an id on ${pagePath}`);
    const facts = {};
    // A link is disabled as the style sheet's documentation says: by class and ARIA state.
    const disable = (id, on) => page.$eval(`#${id}`, (e, on) => {
      if (e.tagName === 'BUTTON') { e.disabled = on; return; }
      e.classList.toggle('disabled', on);
      if (on) e.setAttribute('aria-disabled', 'true'); else e.removeAttribute('aria-disabled');
    }, on);
    for (const id of ids) {
      const button = await page.$(`#${id}`);
      // Where the element lies on the page, in CSS pixels from the page's top left.
      const place = () => page.$eval(`#${id}`, e => {
        const r = e.getBoundingClientRect();
        return {x: r.x + window.scrollX, y: r.y + window.scrollY, width: r.width, height: r.height};
      });
      const box = await place();
      const link = await page.$eval(`#${id}`, e => e.tagName === 'A');
      facts[id] = {...box, link};
      if (!box || box.width === 0 || box.height === 0) continue;
      const shoot = async (look, margin = 0) => {
        await new Promise(resolve => setTimeout(resolve, 50));
        const at = await place();
        await page.screenshot({path: path.join(outDir, `${id}@${scale}x-${look}.png`), captureBeyondViewport: true,
                               clip: {x: at.x - margin, y: at.y - margin,
                                      width: at.width + 2 * margin, height: at.height + 2 * margin}});
      };
      await page.mouse.move(1, 1);
      await shoot('normal');
      await button.hover();
      await shoot('hot');
      await page.mouse.down();
      await shoot('pressed');
      await page.mouse.up();
      await page.mouse.move(1, 1);
      await disable(id, true);
      await shoot('disabled');
      await button.hover();
      await shoot('disabled-hot');
      if (link) {
        await page.evaluate(() => { history.replaceState(null, '', location.pathname); });
        await button.click();
        facts[id].followedWhenDisabled = await page.evaluate(() => location.hash !== '');
        await page.evaluate(() => { history.replaceState(null, '', location.pathname); });
      }
      await page.mouse.move(1, 1);
      await disable(id, false);
      // From the keyboard: a Tab from the element before lands here with :focus-visible.
      await page.$eval(`#${id}`, e => {
        const before = document.createElement('span');
        before.tabIndex = 0;
        before.id = 'tab-from';
        e.before(before);
        before.focus();
      });
      await page.keyboard.press('Tab');
      facts[id].focused = await page.evaluate(id => document.activeElement?.id === id, id);
      await shoot('focused', 6);
      await page.$eval('#tab-from', e => e.remove());
      await page.evaluate(() => document.activeElement?.blur());
    }
    fs.writeFileSync(path.join(outDir, `facts@${scale}x.json`), JSON.stringify(facts, null, 1));
  }
} finally {
  await browser.close();
  fs.rmSync(userDataDir, {recursive: true, force: true});
}
