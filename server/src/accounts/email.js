// One rule for which e-mail addresses are the same account, applied before either store sees
// an address: ASCII letters fold to lower case, every other character stays as written. It is
// the rule SQLite's NOCASE applied to the accounts made before it, so none of them collide.
export function foldEmail(email) {
  return String(email).replace(/[A-Z]+/g, (m) => m.toLowerCase());
}
