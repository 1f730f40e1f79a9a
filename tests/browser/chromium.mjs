// Starting Debian's Chromium for the scripts that photograph buttons in it.

import fs from 'node:fs';
import path from 'node:path';

// The browser: CHROMIUM, or chromium on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH; set CHROMIUM');
}

// The machine's network is closed: without these Chromium keeps trying to reach
// its services. It refuses to start as root without --no-sandbox.
export function chromiumArgs() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--hide-scrollbars', '--font-render-hinting=none'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}
