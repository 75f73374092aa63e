// Memory of a process tree from /proc/<pid>/smaps_rollup, in KiB.
import { readFileSync } from 'node:fs';

function rollup(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(text)?.[1] ?? 0);
    return { pss: field('Pss'), rss: field('Rss') };
  } catch {
    return { pss: 0, rss: 0 };
  }
}

function totalMemory(pids) {
  const total = { pss: 0, rss: 0, processes: 0 };
  for (const pid of pids) {
    const { pss, rss } = rollup(pid);
    if (rss > 0) {
      total.pss += pss;
      total.rss += rss;
      total.processes += 1;
    }
  }
  return total;
}

// The highest figures seen over a few seconds of idling; listPids is asked afresh each time,
// as helper processes come and go.
export async function peakIdleMemory(listPids, { samples = 10, everyMs = 300 } = {}) {
  const peak = { pss: 0, rss: 0, processes: 0 };
  for (let i = 0; i < samples; i += 1) {
    const now = totalMemory(listPids());
    peak.pss = Math.max(peak.pss, now.pss);
    peak.rss = Math.max(peak.rss, now.rss);
    peak.processes = Math.max(peak.processes, now.processes);
    await new Promise((resolve) => setTimeout(resolve, everyMs));
  }
  return peak;
}
