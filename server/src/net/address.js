// The key a client's address is counted under by the per-address limits: the network it
// belongs to rather than the exact address, since one household or one attacker holds a
// whole IPv4 /24 or IPv6 /64 as easily as a single address.

import net from 'node:net';

export const DEFAULT_PREFIXES = { ipv4: 24, ipv6: 64 };

function ipv6Words(address) {
  const [head, tail = null] = address.split('::');
  const part = (s) => (s ? s.split(':') : []);
  let words = part(head);
  let rest = tail === null ? [] : part(tail);
  // An embedded IPv4 tail ("::ffff:1.2.3.4") is two words.
  const last = (tail === null ? words : rest).at(-1);
  if (last && last.includes('.')) {
    const [a, b, c, d] = last.split('.').map(Number);
    const list = tail === null ? words : rest;
    list.splice(-1, 1, ((a << 8) | b).toString(16), ((c << 8) | d).toString(16));
  }
  const fill = tail === null ? [] : new Array(8 - words.length - rest.length).fill('0');
  return [...words, ...fill, ...rest].map((w) => parseInt(w, 16));
}

/** The network of `address` under the prefixes { ipv4, ipv6 }, as text ("10.1.2.0/24"). */
export function addressKey(address, { ipv4 = DEFAULT_PREFIXES.ipv4, ipv6 = DEFAULT_PREFIXES.ipv6 } = {}) {
  let a = String(address ?? '');
  if (a.toLowerCase().startsWith('::ffff:') && net.isIPv4(a.slice(7))) a = a.slice(7);
  if (net.isIPv4(a)) {
    const n = a.split('.').reduce((v, x) => v * 256 + Number(x), 0);
    const bits = Math.max(0, Math.min(32, ipv4));
    const masked = bits === 0 ? 0 : n - (n % 2 ** (32 - bits));
    return `${[24, 16, 8, 0].map((s) => Math.floor(masked / 2 ** s) % 256).join('.')}/${bits}`;
  }
  if (net.isIPv6(a)) {
    const bits = Math.max(0, Math.min(128, ipv6));
    const words = ipv6Words(a.split('%')[0]).map((w, i) => {
      const keep = Math.max(0, Math.min(16, bits - 16 * i));
      return keep === 0 ? 0 : w & ~((1 << (16 - keep)) - 1) & 0xffff;
    });
    return `${words.map((w) => w.toString(16)).join(':')}/${bits}`;
  }
  return a;
}
