import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startTestServer } from '../testkit/server.js';
import { startFakeIssuer } from '../testkit/issuer.js';
import { createLoginThrottle } from '../src/accounts/throttle.js';
import { hashPassword } from '../src/accounts/passwords.js';

const register = (email, password, login = null, name = '') => ({ Name: name, Email: email, Password: password, Avatar: 0, Login: login });

test('register, then sign in with the password and with the session token', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const { me, token } = await s.signedIn('ann@example.org', 'a password of 64 characters, never cut: 0123456789abcdefghijklmn');
  assert.equal(me.Chips, 50_000_000);
  assert.match(token, /^ft1\./, 'the reply carries a session token, not the password');
  assert.ok(!s.lines.some((l) => l.includes('never cut')), 'the password is never logged');

  const c = await s.client();
  const again = await c.request('UserRegister', register('ann@example.org', 'whatever1'), 'AlreadyRegisterd');
  assert.deepEqual(again.data, {});
  const byPassword = await c.request('VerifyUser', { Email: 'ANN@example.org', Password: 'a password of 64 characters, never cut: 0123456789abcdefghijklmn' });
  assert.equal(byPassword.data.Status, 'yes');
  assert.equal(byPassword.data.Id, me.Id);
  const truncated = await c.request('VerifyUser', { Email: 'ann@example.org', Password: 'a password of 64 characters, never cut: 0123456789abcdefghijklm' });
  assert.equal(truncated.data.Status, 'no', 'a prefix of the password is not the password');
  const byToken = await c.request('VerifyUser', { Email: 'ann@example.org', Password: token });
  assert.equal(byToken.data.Status, 'yes');
  assert.notEqual(byToken.data.Password, token, 'each sign-in issues a fresh token');
});

test('a wrong password and an unknown e-mail get the same answer', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  await s.signedIn('bob@example.org', 'right password');
  const c = await s.client();
  const wrong = await c.request('VerifyUser', { Email: 'bob@example.org', Password: 'wrong password' });
  const unknown = await c.request('VerifyUser', { Email: 'nobody@example.org', Password: 'wrong password' });
  const forgedToken = await c.request('VerifyUser', { Email: 'bob@example.org', Password: 'ft1.' + 'A'.repeat(43) });
  assert.deepEqual(wrong.data, { Status: 'no' });
  assert.deepEqual(unknown.data, wrong.data);
  assert.deepEqual(forgedToken.data, wrong.data);
  // Before signing in, nothing else is served.
  c.send('UpdatePlayerData', { S: '1' });
  await c.flush();
  assert.equal(c.all('UpdatePlayerData').length, 0);
  assert.ok(s.logged(/refuse \S+ UpdatePlayerData: not signed in/));
});

test('guest and e-mail button: the same device gets the same account, a wrong password gets "no"', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const c = await s.client();
  const first = await c.request('UserRegister', register('device-1@guest.felt', 'guest-password-0019', 'guest', 'Guest123'), 'VerifyUser');
  const second = await c.request('UserRegister', register('device-1@guest.felt', 'guest-password-0019', 'guest', 'Guest999'), 'VerifyUser');
  assert.equal(first.data.Status, 'yes');
  assert.equal(first.data.Name, 'Guest123');
  assert.equal(second.data.Id, first.data.Id);
  assert.equal(second.data.Name, 'Guest123', 'signing in again keeps the account name');
  const other = await c.request('UserRegister', register('device-1@guest.felt', 'another-password', 'google'), 'VerifyUser');
  assert.equal(other.data.Status, 'no');
});

test('every "UserRegister" is answered: a refusal says why, in "Refused"', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const c = await s.client();
  const cases = [
    // The client's own check lets these e-mails through; the server's does not.
    [register('a@b@example.org', 'long enough 1'), 'register-email'],
    [register('ann@', 'long enough 1'), 'register-email'],
    [register('x'.repeat(250) + '@example.org', 'long enough 1'), 'register-email'],
    [{ Name: '', Password: 'long enough 1', Avatar: 0, Login: null }, 'register-email'],
    [register('pat@example.org', 'short'), 'register-password'],
    [register('pat@example.org', null), 'register-password'],
    [register('pat@example.org', 'long enough 1', 'facebook'), 'register-invalid'],
    [register('pat@example.org', null, 'guest'), 'register-invalid'],
  ];
  for (const [record, reason] of cases) {
    const r = await c.request('UserRegister', record, 'Refused');
    assert.deepEqual([r.data.Event, r.data.Reason], ['UserRegister', reason], JSON.stringify(record));
    assert.ok(r.data.Message);
  }
  assert.equal(c.all('VerifyUser').length + c.all('AlreadyRegisterd').length, 0);
  assert.equal((await s.server.store.byEmail('pat@example.org')), undefined);
});

test('a new account made with a password takes 8 characters on every path; signing in does not', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const c = await s.client();
  for (const login of [null, 'google', 'guest']) {
    const short = await c.request('UserRegister', register(`new-${login}@example.org`, '1234567', login), 'Refused');
    assert.deepEqual([short.data.Event, short.data.Reason], ['UserRegister', 'register-password'], `Login ${login}`);
    assert.equal((await s.server.store.byEmail(`new-${login}@example.org`)), undefined);
    const enough = await c.request('UserRegister', register(`new-${login}@example.org`, '12345678', login), 'VerifyUser');
    assert.equal(enough.data.Status, 'yes', `Login ${login}`);
  }
  // An account whose password is shorter (made before the rule) still signs in by the e-mail button.
  await s.signedIn('old@example.org', 'longer password');
  await s.server.db.run('UPDATE accounts SET password_hash = ? WHERE email = ?', await hashPassword('abc'), 'old@example.org');
  const old = await c.request('UserRegister', register('old@example.org', 'abc', 'google'), 'VerifyUser');
  assert.equal(old.data.Status, 'yes');
});

test('Google Sign-In without a password needs a verified identity token for that e-mail', async (t) => {
  const issuer = await startFakeIssuer();
  const s = await startTestServer({ google: issuer.config });
  issuer.now = () => s.sched.now();
  t.after(async () => {
    await s.close();
    await issuer.close();
  });
  const c = await s.client();
  const g = (email, IdToken) => ({ ...register(email, null, 'google', 'Gina'), ...(IdToken === undefined ? {} : { IdToken }) });
  // A new e-mail with a valid token creates the account; without one it does not.
  assert.equal((await c.request('UserRegister', g('new@example.org'), 'VerifyUser')).data.Status, 'no');
  const created = await c.request('UserRegister', g('gina@example.org', issuer.token('gina@example.org')), 'VerifyUser');
  assert.equal(created.data.Status, 'yes');
  // A known e-mail: never a sign-in on the e-mail alone.
  const refused = [
    undefined,
    'not-a-token',
    issuer.token('someone-else@example.org'),
    issuer.token('gina@example.org', { aud: 'another-app' }),
    issuer.token('gina@example.org', { iss: 'https://evil.example' }),
    issuer.token('gina@example.org', { exp: Math.floor(s.sched.now() / 1000) - 3600 }),
    issuer.token('gina@example.org', { email_verified: false }),
    issuer.token('gina@example.org', {}, { key: issuer.otherKey }),
  ];
  for (const tok of refused) {
    // Answered as for an unknown e-mail: the reply tells nothing about the account.
    assert.equal((await c.request('UserRegister', g('gina@example.org', tok), 'VerifyUser')).data.Status, 'no');
  }
  assert.equal(c.all('AlreadyRegisterd').length, 0);
  assert.equal(c.all('VerifyUser').filter((e) => e.data.Status === 'yes').length, 1, 'no refused token signed in');
  const ok = await c.request('UserRegister', g('gina@example.org', issuer.token('gina@example.org')), 'VerifyUser');
  assert.equal(ok.data.Id, created.data.Id);
});

test('sign-in throttling: the 11th try after 10 failures is refused even with the right password', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  await s.signedIn('carol@example.org', 'the right one');
  const c = await s.client();
  for (let i = 0; i < 10; i++) assert.equal((await c.request('VerifyUser', { Email: 'carol@example.org', Password: `wrong ${i}` })).data.Status, 'no');
  assert.equal(c.all('Refused').length, 0, 'a wrong password is only a "no"');
  assert.equal((await c.request('VerifyUser', { Email: 'carol@example.org', Password: 'the right one' })).data.Status, 'no');
  assert.ok(s.logged(/refuse sign-in .* carol@example.org: account cooling off/));
  // The player is told to wait; the same as for an e-mail nobody has.
  assert.deepEqual(c.all('Refused').map((e) => [e.data.Event, e.data.Reason]), [['VerifyUser', 'sign-in-throttled']]);
  for (let i = 0; i < 10; i++) await c.request('VerifyUser', { Email: 'nobody@example.org', Password: `guess ${i}` });
  await c.request('VerifyUser', { Email: 'nobody@example.org', Password: 'guess 10' });
  assert.equal(c.all('Refused').length, 2);
  s.sched.advance(15 * 60_000);
  assert.equal((await c.request('VerifyUser', { Email: 'carol@example.org', Password: 'the right one' })).data.Status, 'yes');
});

test('throttle: one address fails at most 100 times a UTC day', () => {
  let now = Date.UTC(2025, 0, 1, 10);
  const th = createLoginThrottle({ now: () => now });
  for (let i = 0; i < 100; i++) th.failure('10.0.0.1', `user${i}@x.org`);
  assert.equal(th.check('10.0.0.1', 'fresh@x.org').allowed, false);
  assert.equal(th.check('10.0.0.2', 'fresh@x.org').allowed, true);
  now = Date.UTC(2025, 0, 2, 0, 0, 1);
  assert.equal(th.check('10.0.0.1', 'fresh@x.org').allowed, true);
});

test('a restarted server keeps accounts, tokens and balances', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'felt-db-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const file = path.join(dir, 'felt.db');
  const a = await startTestServer({ db: file });
  const { c, me, token } = await a.signedIn('dave@example.org', 'persistent pw');
  c.send('PurchaseChips', { Id: String(me.Id), Amount: 1234 });
  await c.flush();
  await a.close();

  const b = await startTestServer({ db: file });
  t.after(() => b.close());
  const c2 = await b.client();
  const r = await c2.request('VerifyUser', { Email: 'dave@example.org', Password: token });
  assert.equal(r.data.Status, 'yes');
  assert.equal(r.data.Chips, 50_000_000 + 1234);
  assert.equal((await c2.request('VerifyUser', { Email: 'dave@example.org', Password: 'persistent pw' })).data.Status, 'yes');
});
