// Scrolling the page down one step a frame, timing each painted frame from the one before it.

// Runs in the page: one step down per frame from `from`, for at most 40 frames, so that no call
// outlives the driver's script timeout.
function scrollDown({ step, from }) {
  window.scrollTo(0, from);
  return new Promise((done) => {
    const frames = [];
    let last = null;
    const tick = (now) => {
      if (last !== null) frames.push(now - last);
      last = now;
      const bottom = document.documentElement.scrollHeight - window.innerHeight;
      if (window.scrollY >= bottom || frames.length === 40) {
        done({ frames, at: window.scrollY, bottom: window.scrollY >= bottom });
        return;
      }
      window.scrollBy(0, step);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
}

// The frame times of one pass from the top to the bottom. A page longer than `maxFrames` steps is
// sampled instead: runs of 40 steps from places spread evenly down it.
export async function scrollPass(engine, { stepPx, maxFrames = Infinity }) {
  const frames = [];
  const length = await engine.run(() => document.documentElement.scrollHeight - window.innerHeight);
  if (length / stepPx > maxFrames) {
    const runs = Math.ceil(maxFrames / 40);
    for (let run = 0; run < runs; run += 1) {
      const from = Math.round((run * length) / runs);
      frames.push(...(await engine.run(scrollDown, { step: stepPx, from })).frames);
    }
    return frames;
  }
  let from = 0;
  for (;;) {
    const part = await engine.run(scrollDown, { step: stepPx, from });
    frames.push(...part.frames);
    if (part.bottom) return frames;
    from = part.at;
  }
}
