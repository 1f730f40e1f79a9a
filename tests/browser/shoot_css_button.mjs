// Photographs one button of a framework's own CSS, as Chromium draws it, in
// each look: the reference the styles that follow a framework are held to.
//
//   node shoot_css_button.mjs OUT_DIR JSON
//
// JSON: {"css": [FILE...], "element": "button", "classes": "btn btn-primary", "text": "OK",
//        "width": 130, "height": 38 (both optional: the size the CSS gives),
//        "scale": 1, "margin": 4, "looks": ["normal", "hot", "pressed", "disabled", "focused", "checked"]}
//
// Writes OUT_DIR/LOOK.png, the button's box grown by `margin` CSS pixels on each
// side (room for rings and shadows) on a white page, and prints one JSON line:
// {"width": W, "height": H, "colour": {"LOOK": "rgb(...)"}} with the box's size
// in CSS pixels and the caption's computed colour in each look. States are forced
// through the DevTools protocol, with transitions off, so that each photograph
// is the look itself and not a moment of an animation.

import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';
import {chromiumArgs, findChromium} from './chromium.mjs';

const [outDir, json] = process.argv.slice(2);
if (!outDir || !json) {
  console.error('usage: node shoot_css_button.mjs OUT_DIR JSON');
  process.exit(2);
}
const request = JSON.parse(json);
const looks = request.looks ?? ['normal', 'hot', 'pressed', 'disabled', 'focused'];
const margin = request.margin ?? 0;


// What each look is, in the element's terms: forced pseudo-classes and attributes.
const kLooks = {
  normal: {pseudo: []},
  hot: {pseudo: ['hover']},
  pressed: {pseudo: ['hover', 'active']},
  disabled: {pseudo: [], disabled: true},
  focused: {pseudo: ['focus', 'focus-visible', 'focus-within']},
  checked: {pseudo: [], toggled: true},
  'checked-hot': {pseudo: ['hover'], toggled: true},
  'checked-pressed': {pseudo: ['hover', 'active'], toggled: true},
};

fs.mkdirSync(outDir, {recursive: true});
const page_ = path.join(outDir, 'page.html');
const element = request.element ?? 'button';
const size = request.width && request.height ? `width:${request.width}px;height:${request.height}px;` : '';
const links = request.css.map(file => `<link rel="stylesheet" href="${pathToFileURL(path.resolve(file)).href}">`);
fs.writeFileSync(page_, `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>reference</title>${links.join('')}
<style>*,*::before,*::after{transition:none!important;animation:none!important}
html,body{background:#fff!important;margin:0;padding:0}#stage{padding:40px}</style></head>
<body><div id="stage"><${element} id="b" class="${request.classes}" style="${size}"
${element === 'a' ? 'href="#"' : ''}>${request.text ?? ''}</${element}></div></body></html>`);

const args = chromiumArgs();
const userDataDir = fs.mkdtempSync(path.join(outDir, 'profile-'));
const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args, userDataDir});
try {
  const page = await browser.newPage();
  await page.setViewport({width: 800, height: 400, deviceScaleFactor: request.scale ?? 1});
  await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
  await page.goto(pathToFileURL(page_).href, {waitUntil: 'load'});
  await page.evaluate(() => document.fonts.ready);
  const client = await page.createCDPSession();
  await client.send('DOM.enable');
  await client.send('CSS.enable');
  const {root} = await client.send('DOM.getDocument');
  const {nodeId} = await client.send('DOM.querySelector', {nodeId: root.nodeId, selector: '#b'});
  const report = {colour: {}};
  for (const look of looks) {
    const how = kLooks[look];
    if (!how) throw new Error(`no look ${look}`);
    await page.$eval('#b', (b, how) => {
      b.toggleAttribute('disabled', !!how.disabled);
      b.classList.toggle('active', !!how.toggled);
      if (how.toggled) b.setAttribute('aria-pressed', 'true'); else b.removeAttribute('aria-pressed');
    }, how);
    await client.send('CSS.forcePseudoState', {nodeId, forcedPseudoClasses: how.pseudo});
    const box = await page.$eval('#b', b => {
      const r = b.getBoundingClientRect();
      return {x: r.x, y: r.y, width: r.width, height: r.height, colour: getComputedStyle(b).color};
    });
    report.width = box.width;
    report.height = box.height;
    report.colour[look] = box.colour;
    await page.screenshot({path: path.join(outDir, `${look}.png`),
                           clip: {x: box.x - margin, y: box.y - margin, width: box.width + 2 * margin,
                                  height: box.height + 2 * margin}});
  }
  console.log(JSON.stringify(report));
} finally {
  await browser.close();
  fs.rmSync(userDataDir, {recursive: true, force: true});
}
