// Starts the server as its own process, the way the client's tests and scripts do.

import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

const MAIN = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'src', 'main.js');

/** Spawns main.js with args and resolves once it prints its "listening on" line. */
export function startServerProcess(args, { timeoutMs = 10000 } = {}) {
  const child = spawn(process.execPath, [MAIN, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  const proc = { child, output: '', port: null };
  child.stdout.setEncoding('utf8');
  child.stderr.setEncoding('utf8');
  child.stderr.on('data', (d) => (proc.output += d));
  proc.exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  proc.ready = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`server did not start:\n${proc.output}`)), timeoutMs);
    child.stdout.on('data', (d) => {
      proc.output += d;
      const m = /listening on ([\d.]+):(\d+)/.exec(proc.output);
      if (m && proc.port === null) {
        proc.port = Number(m[2]);
        clearTimeout(timer);
        resolve(proc);
      }
    });
    proc.exited.then(({ code }) => {
      clearTimeout(timer);
      reject(new Error(`server exited with ${code} before listening:\n${proc.output}`));
    });
  });
  /** Resolves when a line matching re has been printed. */
  proc.waitFor = (re, ms = 5000) =>
    new Promise((resolve, reject) => {
      const check = () => {
        const m = re.exec(proc.output);
        if (m) {
          clearInterval(iv);
          clearTimeout(to);
          resolve(m);
        }
      };
      const iv = setInterval(check, 10);
      const to = setTimeout(() => {
        clearInterval(iv);
        reject(new Error(`no line matching ${re} in:\n${proc.output}`));
      }, ms);
      check();
    });
  return proc.ready;
}
