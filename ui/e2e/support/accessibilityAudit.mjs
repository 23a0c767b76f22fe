// axe-core run inside the page. The file's text is evaluated through the driver, which the
// page's content security policy does not govern, so the policy stays as the user has it.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const axeSource = readFileSync(
  createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
  'utf8',
);

// The violations of impact "serious" or "critical", each with where it was found.
// Colours are read once the page has settled: a transition that has not yet started still
// reports the colours of the theme before.
export async function seriousViolations(page) {
  await page.evaluate(async () => {
    const frame = () => new Promise((resolve) => window.requestAnimationFrame(resolve));
    await frame();
    await frame();
    // Endless animations (a pulsing progress dot) never finish: only finite ones are awaited.
    // A transition replaced by a newer one (the theme switched again) is cancelled, and its
    // promise rejects: that is as settled as finishing.
    const finite = document
      .getAnimations()
      .filter((animation) => animation.effect?.getComputedTiming().endTime !== Infinity);
    await Promise.all(finite.map((animation) => animation.finished.catch(() => undefined)));
  });
  const loaded = await page.evaluate(() => typeof window.axe === 'object');
  if (!loaded) await page.evaluate(axeSource);
  const results = await page.evaluate(() =>
    window.axe.run(document, { resultTypes: ['violations'] }),
  );
  return results.violations
    .filter((violation) => violation.impact === 'serious' || violation.impact === 'critical')
    .map((violation) => ({
      rule: violation.id,
      impact: violation.impact,
      help: violation.help,
      nodes: violation.nodes.map((node) => ({
        target: node.target.join(' '),
        summary: node.failureSummary,
      })),
    }));
}
