// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Lighthouse on the built site in Debian's Chromium, headless, with its mobile and its
// desktop settings: accessibility, best practices and SEO must each score 100. The
// performance score is printed, not judged (the web benchmark reports it: software WebGL here
// says little about a player's machine).
//   node test_lighthouse.js lighthouse BUILD_WEB
// Exits 77 (skipped) when build-web/, Chromium or lighthouse is not there.
'use strict';
const fs = require('fs');
const path = require('path');

const [scenario, buildWeb] = process.argv.slice(2);
require('./ready.js').requireWebBuild(buildWeb);
const { serve, chromiumPath } = require('./browser.js');
const { check, runScenario } = require('./harness.js');

try { require.resolve('lighthouse'); } catch (e) {
  console.log('SKIP: lighthouse is not installed (npm ci in tests/web)');
  process.exit(77);
}
if (!fs.existsSync(chromiumPath)) {
  console.log('SKIP: no Chromium at ' + chromiumPath + ' (sh tools/install-deps.sh --test)');
  process.exit(77);
}

const gated = ['accessibility', 'best-practices', 'seo'];

// One Lighthouse run of a preset; its category scores (0..100) and what lost points.
async function audit(url, preset) {
  const { default: lighthouse } = await import('lighthouse');
  const chromeLauncher = await import('chrome-launcher');
  const config = preset === 'desktop' ? (await import('lighthouse/core/config/desktop-config.js')).default : undefined;
  const chrome = await chromeLauncher.launch({ chromePath: chromiumPath,
    chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking'] });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error',
      onlyCategories: ['performance', ...gated] }, config);
    const lhr = result.lhr;
    check(!lhr.runtimeError, preset + ': Lighthouse could not run: ' + JSON.stringify(lhr.runtimeError));
    const scores = {}, lost = [];
    for (const [id, category] of Object.entries(lhr.categories)) {
      scores[id] = category.score === null ? null : Math.round(category.score * 100);
      if (!gated.includes(id)) continue;
      for (const ref of category.auditRefs) {
        const a = lhr.audits[ref.id];
        if (ref.weight > 0 && a.score !== null && a.score < 1) lost.push(`${id}/${ref.id}: ${a.title}`);
      }
    }
    return { scores, lost, version: lhr.lighthouseVersion };
  } finally {
    await chrome.kill();
  }
}

async function lighthouseScenario() {
  const server = await serve(path.resolve(buildWeb));
  try {
    const failures = [];
    for (const preset of ['mobile', 'desktop']) {
      const { scores, lost, version } = await audit(server.url, preset);
      console.log(`  Lighthouse ${version}, ${preset}: performance ${scores.performance}, accessibility ${scores.accessibility}, ` +
        `best practices ${scores['best-practices']}, SEO ${scores.seo}`);
      for (const id of gated) if (scores[id] !== 100) failures.push(`${preset} ${id} ${scores[id]}`);
      for (const l of lost) console.log('    lost: ' + l);
    }
    check(failures.length === 0, 'below 100: ' + failures.join(', '));
  } finally {
    server.server.close();
  }
}

runScenario({ lighthouse: lighthouseScenario }, scenario);
