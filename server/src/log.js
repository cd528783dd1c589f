// Logging: one line per record, to stdout, with every Password value masked.

const MASK = '***';

/** Replaces the value of every key named Password (any letter case) with a mask. */
export function maskPasswords(value, depth = 0) {
  if (depth > 20 || value === null || typeof value !== 'object') return value;
  if (Array.isArray(value)) return value.map((v) => maskPasswords(v, depth + 1));
  const out = {};
  for (const [k, v] of Object.entries(value)) {
    out[k] = k.toLowerCase() === 'password' || k === 'IdToken' ? MASK : maskPasswords(v, depth + 1);
  }
  return out;
}

/** Masks Password values inside raw text that may not parse as JSON. */
export function maskPasswordText(text) {
  return String(text).replace(/("(?:password|idtoken)"\s*:\s*)("(?:[^"\\]|\\.)*"?|[^,}\]]*)/gi, `$1"${MASK}"`);
}

const LEVELS = { debug: 10, info: 20, warn: 30, error: 40, silent: 100 };

export function createLogger({ level = 'info', sink = null } = {}) {
  let threshold = LEVELS[level] ?? LEVELS.info;
  const write = sink ?? ((line) => process.stdout.write(line + '\n'));
  const at = (name) => (msg) => {
    if (LEVELS[name] >= threshold) write(`${new Date().toISOString()} ${name.toUpperCase()} ${msg}`);
  };
  return {
    debug: at('debug'),
    info: at('info'),
    warn: at('warn'),
    error: at('error'),
    setLevel(l) { threshold = LEVELS[l] ?? threshold; },
  };
}
