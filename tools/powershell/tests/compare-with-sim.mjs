// node tools/powershell/tests/compare-with-sim.mjs PROFILE [TARGET]
// Scans the profile's machine with the real scripts (pwsh-standin) and with telvora-sim and prints
// every difference; exit 1 when there is one.
import { payloadDifferences, scanBothWays } from './standin-road.mjs';

const [machine = 'localhost', target = 'localhost'] = process.argv.slice(2);
const { real, simulated } = scanBothWays(machine, { target });
for (const [name, run] of [['real', real], ['simulated', simulated]]) {
  if (run.exitCode !== 0 || !run.document) {
    console.error(`${name} scan failed (exit ${run.exitCode}): ${run.parseError ?? ''}\n${run.stderr.split('\n').filter((l) => !l.startsWith('__TELVORA_PROGRESS__')).join('\n')}`);
    process.exit(1);
  }
}
const differences = payloadDifferences(real.document, simulated.document);
for (const line of differences) console.log(line);
for (const limitation of real.document.runtime.limitations) console.log(`  real limitation: ${limitation.collector} ${limitation.category}: ${limitation.message.slice(0, 160)}`);
console.log(`${differences.length} difference(s); real scan ${real.elapsedMs} ms`);
process.exit(differences.length ? 1 : 0);
