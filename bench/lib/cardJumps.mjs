// A frame-by-frame watch on the cards while the page starts: from the frame a card is first drawn
// in, any later frame that shows it in another column counts as a jump. Installed before the
// cards exist, it runs for a second after the first one appears.

// Runs in the page; sent as source text, so it closes over nothing.
export function installCardJumpWatch() {
  const watch = { installedAt: performance.now(), firstCardAt: null, frames: 0, jumps: [] };
  window.benchCardJumps = watch;
  const lefts = [];
  const onFrame = (now) => {
    const cards = document.getElementsByClassName('item-card');
    if (cards.length > 0 && watch.firstCardAt === null) watch.firstCardAt = now;
    if (watch.firstCardAt !== null) {
      watch.frames += 1;
      for (let index = 0; index < cards.length; index += 1) {
        const left = cards[index].offsetLeft;
        if (lefts[index] === undefined) lefts[index] = left;
        else if (lefts[index] !== left) {
          watch.jumps.push({ index, from: lefts[index], to: left, at: now - watch.firstCardAt });
          lefts[index] = left;
        }
      }
      if (now - watch.firstCardAt > 1000) {
        watch.done = true;
        return;
      }
    }
    requestAnimationFrame(onFrame);
  };
  requestAnimationFrame(onFrame);
}

export const cardJumpReport = `const watch = window.benchCardJumps;
  return watch && watch.done ? { ...watch, jumps: watch.jumps.slice(0, 20), jumpCount: watch.jumps.length } : null`;

export function describeCardJumps(engine, report) {
  const lead = Math.round(report.firstCardAt - report.installedAt);
  return (
    `${engine}: ${report.jumpCount} column changes in ${report.frames} frames over the first ` +
    `second of cards (watch installed ${lead} ms before the first card)` +
    (report.jumpCount > 0 ? `; first: ${JSON.stringify(report.jumps.slice(0, 3))}` : '')
  );
}
