// Figures a benchmark hands to bench/run: one line each, "FIGURE " and a JSON object.
// reference is what the value is judged against (a budget, a floor, the same page in Chromium);
// target, when given, is the ratio value / reference that should not be exceeded; atLeast, for a
// floor, the ratio that should be reached.
export function printFigure({ figure, value, unit, reference, referenceNote, target, atLeast }) {
  console.log(
    `FIGURE ${JSON.stringify({ figure, value, unit, reference, referenceNote, target, atLeast })}`,
  );
}

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The median of each figure over samples that all hold the same ones.
export function mediansOf(samples) {
  const keys = Object.keys(samples[0]);
  return Object.fromEntries(keys.map((key) => [key, median(samples.map((sample) => sample[key]))]));
}

export function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];
}
