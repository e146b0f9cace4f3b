// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web build's benchmark, in Debian's Chromium (headless, software WebGL) on this machine:
// page weight, navigation to the title on screen, and steady frames in the baby stage and
// the scope view against an empty page's requestAnimationFrame in the same run, with CPU
// time per frame. The game carries no instrumentation: an init script wraps WebGL's clear
// (one per game frame) and requestAnimationFrame from outside.
//   node bench/web_bench.js [--build-web DIR] [--seconds S] [--rounds N]
'use strict';
const fs = require('fs');
const path = require('path');
const os = require('os');

const root = path.resolve(__dirname, '..');
module.paths.unshift(path.join(root, 'tests', 'web', 'node_modules'));
const { serve, launch } = require(path.join(root, 'tests', 'web', 'browser.js'));

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const buildWeb = path.resolve(option('--build-web', path.join(root, 'build-web')));
const seconds = Number(option('--seconds', 6));
const rounds = Number(option('--rounds', 3));
const loads = Number(option('--loads', 5));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Times of every game frame (its first clear of the colour buffer) and of every animation
// frame, in the page's clock.
const watchFrames = () => {
  window.benchFrames = [];
  window.benchFirstFrame = null;
  const clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function (mask) {
    if (mask & 0x4000) {
      const now = performance.now();
      window.benchFrames.push(now);
      if (window.benchFirstFrame === null) {
        window.benchFirstFrame = now;
        // On screen with the next frame the browser presents.
        requestAnimationFrame((t) => { window.benchTitleShown = t; });
      }
    }
    return clear.call(this, mask);
  };
};

const emptyPage = `<!DOCTYPE html><html><body><script>
window.benchFrames = [];
function tick(t) { window.benchFrames.push(t); requestAnimationFrame(tick); }
requestAnimationFrame(tick);
</script></body></html>`;

// CPU seconds of the browser and every process under it (renderer, GPU, ...).
function browserCpu(pid) {
  const ticks = Number(require('child_process').execSync('getconf CLK_TCK').toString()) || 100;
  const children = {};
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      children[entry] = { parent: fields[1], cpu: (Number(fields[11]) + Number(fields[12])) / ticks };
    } catch (e) { /* gone */ }
  }
  let total = 0;
  const walk = (p) => {
    if (children[p]) total += children[p].cpu;
    for (const [c, info] of Object.entries(children)) if (info.parent === String(p)) walk(c);
  };
  walk(pid);
  return total;
}

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};
const intervals = (times) => times.slice(1).map((t, i) => t - times[i]);

// Frames over `seconds` of steady play on an open page: intervals, and CPU per frame.
async function measure(page, pid, session) {
  await page.evaluate(() => { window.benchFrames.length = 0; });
  const cpu0 = browserCpu(pid);
  const metric = async (name) => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const task0 = await metric('TaskDuration'), script0 = await metric('ScriptDuration');
  await sleep(seconds * 1000);
  const frames = await page.evaluate(() => window.benchFrames.slice());
  const cpu1 = browserCpu(pid);
  const task1 = await metric('TaskDuration'), script1 = await metric('ScriptDuration');
  const n = Math.max(1, frames.length - 1);
  return { intervals: intervals(frames), cpu: (cpu1 - cpu0) * 1000 / n, task: (task1 - task0) * 1000 / n,
    script: (script1 - script0) * 1000 / n };
}

async function openGame(browser, url, query) {
  const page = await browser.newPage({ viewport: { width: 1024, height: 900 } });
  await page.addInitScript(watchFrames);
  const started = Date.now();
  await page.goto(url + query);
  await page.waitForFunction(() => window.benchTitleShown !== undefined, null, { timeout: 120000 });
  const shown = await page.evaluate(() => window.benchTitleShown);
  return { page, titleMs: shown, wallMs: Date.now() - started };
}

(async () => {
  if (!fs.existsSync(path.join(buildWeb, 'cradlewick.wasm'))) {
    console.error('no web build in ' + buildWeb + ' (sh tools/web.sh --build-only)');
    process.exit(2);
  }
  const { server, url } = await serve(buildWeb);
  const browser = await launch();
  // The browser is the Chromium process this script started.
  const browserPid = fs.readdirSync('/proc').filter((e) => /^\d+$/.test(e)).find((e) => {
    try {
      const stat = fs.readFileSync(`/proc/${e}/stat`, 'latin1');
      return stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1] === String(process.pid) &&
        /chrom/.test(fs.readFileSync(`/proc/${e}/cmdline`, 'latin1'));
    } catch (err) { return false; }
  });

  // Page weight: every byte the page loads before the title, by kind.
  const weigh = await browser.newPage({ viewport: { width: 1024, height: 900 } });
  const sizes = {};
  weigh.on('response', async (response) => {
    try { sizes[new URL(response.url()).pathname] = (await response.body()).length; } catch (e) { /* none */ }
  });
  await weigh.addInitScript(watchFrames);
  await weigh.goto(url);
  await weigh.waitForFunction(() => window.benchTitleShown !== undefined, null, { timeout: 120000 });
  await sleep(500);
  await weigh.close();
  const code = (sizes['/cradlewick.wasm'] || 0) + (sizes['/cradlewick.js'] || 0);
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);

  const titleTimes = [];
  for (let i = 0; i < loads; i++) {
    const { page, titleMs } = await openGame(browser, url, '');
    titleTimes.push(titleMs);
    await page.close();
  }

  const result = { empty: [], baby: [], scope: [] };
  const cpu = { empty: [], baby: [], scope: [] }, task = { empty: [], baby: [], scope: [] };
  const script = { empty: [], baby: [], scope: [] };
  for (let r = 0; r < rounds; r++) {
    for (const kind of ['empty', 'baby', 'scope']) {
      let page;
      if (kind === 'empty') {
        page = await browser.newPage({ viewport: { width: 1024, height: 900 } });
        await page.setContent(emptyPage);
      } else {
        ({ page } = await openGame(browser, url, kind === 'scope' ? '?scope' : ''));
        const box = await page.locator('#canvas').boundingBox();
        await page.mouse.click(box.x + 150, box.y + 200); // begin, away from the child
        await page.mouse.move(box.x + 410, box.y + 370); // the baby's face
      }
      await sleep(1000);
      const session = await page.context().newCDPSession(page);
      await session.send('Performance.enable');
      const m = await measure(page, browserPid, session);
      result[kind].push(...m.intervals);
      cpu[kind].push(m.cpu);
      task[kind].push(m.task);
      script[kind].push(m.script);
      await page.close();
    }
  }
  await browser.close();
  server.close();

  const emptyFrame = median(result.empty);
  const dropped = (values) => values.filter((v) => v > emptyFrame * 1.5).length;
  const load = os.loadavg()[0].toFixed(2);
  const kb = (b) => (b / 1024).toFixed(0) + ' KiB';
  console.log(`Cradlewick web benchmark: Chromium ${require('child_process').execSync('chromium --version 2>/dev/null || true').toString().trim().replace(/^Chromium /, '')}, headless, software WebGL`);
  console.log(`machine: ${os.cpus().length} CPUs, load average ${load} after; ${rounds} round(s) of ${seconds} s each`);
  console.log(`page weight: game code (wasm + js) ${kb(code)} (goal <= 1024 KiB), everything ${(total / 1048576).toFixed(2)} MiB (goal <= 8 MiB), ${Object.keys(sizes).length} files`);
  console.log(`navigation to title on screen: median ${median(titleTimes).toFixed(0)} ms of ${loads} loads (${titleTimes.map((t) => t.toFixed(0)).join(' ')})`);
  console.log(`empty page: requestAnimationFrame every ${emptyFrame.toFixed(2)} ms (median of ${result.empty.length}), browser CPU ${median(cpu.empty).toFixed(2)} ms a frame`);
  for (const kind of ['baby', 'scope']) {
    const frame = median(result[kind]);
    console.log(`${kind === 'baby' ? 'baby stage' : 'scope view'}: frame ${frame.toFixed(2)} ms (median of ${result[kind].length}), ratio to empty page ${(frame / emptyFrame).toFixed(3)} (goal <= 1.05), ` +
      `dropped ${dropped(result[kind])}; CPU a frame: browser (all processes) ${median(cpu[kind]).toFixed(2)} ms, page's main thread ${median(task[kind]).toFixed(2)} ms, of which the game's code (JavaScript and WebAssembly) ${median(script[kind]).toFixed(2)} ms`);
  }
})();
