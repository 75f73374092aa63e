// Child processes in their own process groups, so that a test can end everything it started.
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';

const running = new Set();
let stoppedForGood = false;

// Starts a command as the leader of a new process group; `exited` settles with its exit status
// (or the signal's name).
export function startGroup(command, args, { env, stdio = ['ignore', 'ignore', 'inherit'] } = {}) {
  if (stoppedForGood) {
    throw new Error(`not starting ${command}: shutting down`);
  }
  const child = spawn(command, args, { env, stdio, detached: true });
  const exited = new Promise((resolve) => {
    child.on('exit', (code, signal) => resolve(signal ?? code));
    child.on('error', (error) => resolve(`failed to start: ${error.message}`));
  });
  const group = { child, exited, pid: child.pid };
  running.add(group);
  exited.then(() => running.delete(group));
  return group;
}

function signalGroup(pid, signal) {
  try {
    process.kill(-pid, signal);
  } catch {
    // The group is already gone.
  }
}

function settledWithin(promise, ms) {
  return Promise.race([
    promise.then(() => true),
    new Promise((r) => setTimeout(() => r(false), ms)),
  ]);
}

// Asks the group to stop, then kills whatever is left of it.
export async function stopGroup(group, graceMs = 2_000) {
  for (const pid of [group.pid, ...descendants(group.pid)]) {
    signalGroup(pid, 'SIGTERM');
  }
  if (!(await settledWithin(group.exited, graceMs))) {
    signalGroup(group.pid, 'SIGKILL');
    await settledWithin(group.exited, graceMs);
  }
  // Processes that left the group (a sandbox helper starting its own session) still die here.
  for (const pid of descendants(group.pid)) {
    signalGroup(pid, 'SIGKILL');
  }
  signalGroup(group.pid, 'SIGKILL');
}

// Ends every group and refuses new ones, so that a test still running cannot start more.
export async function stopAllGroups() {
  stoppedForGood = true;
  await Promise.all([...running].reverse().map((group) => stopGroup(group, 1_000)));
}

function parentOf(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    // The command name may hold spaces and parentheses; fields resume after the last ")".
    return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
  } catch {
    return -1;
  }
}

// Every living process below pid, nearest first.
export function descendants(pid) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (/^\d+$/.test(entry)) {
      parents.set(Number(entry), parentOf(entry));
    }
  }
  const found = [];
  let frontier = [pid];
  while (frontier.length > 0) {
    const next = [];
    for (const [child, parent] of parents) {
      if (frontier.includes(parent)) {
        next.push(child);
      }
    }
    found.push(...next);
    frontier = next;
  }
  return found;
}

export function commandName(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  } catch {
    return '';
  }
}

export function isAlive(pid) {
  try {
    const state = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return state.slice(state.lastIndexOf(')') + 2)[0] !== 'Z';
  } catch {
    return false;
  }
}

export async function waitUntil(
  check,
  { timeoutMs = 15_000, intervalMs = 100, what = 'a condition' } = {},
) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) {
      return value;
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out waiting for ${what}`);
    }
    await new Promise((resolve) => setTimeout(resolve, intervalMs));
  }
}

export function runToEnd(command, args, { env, input } = {}) {
  return new Promise((resolve) => {
    const child = spawn(command, args, { env, stdio: ['pipe', 'pipe', 'pipe'] });
    const out = [];
    const err = [];
    child.stdout.on('data', (chunk) => out.push(chunk));
    child.stderr.on('data', (chunk) => err.push(chunk));
    child.on('error', (error) =>
      resolve({ status: -1, stdout: Buffer.alloc(0), stderr: error.message }),
    );
    child.on('close', (status) =>
      resolve({ status, stdout: Buffer.concat(out), stderr: Buffer.concat(err).toString() }),
    );
    child.stdin.end(input);
  });
}
