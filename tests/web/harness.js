// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What every browser test script shares, whatever browser it drives: the check that fails a
// scenario, the desktop's format of the fade's opacity lines, and the runner that plays one
// named scenario and says PASS or FAIL. Each script keeps only its scenarios.
'use strict';

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// C's "%g", as the desktop prints the fade: six significant digits, no trailing zeros, an
// exponent of at least two digits.
function formatG(value) {
  if (value === 0) return '0';
  const exponent = Math.floor(Math.log10(Math.abs(Number(value.toPrecision(6)))));
  const trim = (t) => (t.includes('.') ? t.replace(/0+$/, '').replace(/\.$/, '') : t);
  if (exponent >= -4 && exponent < 6) return trim(value.toFixed(Math.max(0, 5 - exponent)));
  const [m, e] = value.toExponential(5).split('e');
  return trim(m) + 'e' + (e[0] === '-' ? '-' : '+') + e.replace(/^[-+]/, '').padStart(2, '0');
}

// The opacity lines (texts as printed), at least one, each in the desktop's format.
function checkOpacityLines(texts) {
  check(texts.length > 0, 'no opacity line was printed');
  const bad = texts.filter((t) => formatG(parseFloat(t)) !== t);
  check(bad.length === 0, 'opacity lines not in the desktop\'s format: ' + bad.slice(0, 3).join(', '));
}

// Plays scenarios[name] with what open() gives (a browser, a server...), then close(opened)
// whatever happened; prints PASS or FAIL with the time taken and ends the process 0 or 1.
function runScenario(scenarios, name, { open = async () => undefined, close = async () => {} } = {}) {
  (async () => {
    const started = Date.now();
    let failed = false, opened;
    try {
      if (!scenarios[name]) throw new Error('unknown scenario ' + name);
      opened = await open();
      await scenarios[name](opened);
    } catch (e) {
      failed = true;
      console.log(`FAIL ${name}: ${e && e.stack || e}`);
    } finally {
      try {
        await close(opened);
      } catch (e) {
        console.log(`  (closing after ${name}: ${e.message})`);
      }
    }
    if (!failed) console.log(`PASS ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    process.exit(failed ? 1 : 0);
  })();
}

// Runs the Node tests' cases ([name, async fn], in order), says PASS or FAIL for each, and
// ends the process 1 if any failed.
async function runCases(cases) {
  let failed = 0;
  for (const [name, run] of cases) {
    try {
      await run();
      console.log('PASS ' + name);
    } catch (e) {
      failed++;
      console.log('FAIL ' + name + ': ' + e.message);
    }
  }
  process.exit(failed ? 1 : 0);
}

module.exports = { check, formatG, checkOpacityLines, runScenario, runCases };
