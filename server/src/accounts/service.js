// Registering and signing in: "UserRegister" and "VerifyUser".

import { hashPassword, verifyPassword, dummyVerify, MAX_PASSWORD_CHARS } from './passwords.js';
import { looksLikeToken } from './store.js';
import { foldEmail } from './email.js';
import { verifyUserYes, VERIFY_USER_NO, playerData } from './records.js';
import { text, email as readEmail, displayName, RequestError, RefusedError } from '../util/validate.js';

export function createAccountService({ store, throttle, signups, verifyGoogleToken, log, rng, referrerOf }) {
  async function profileExtras(account) {
    return {
      ownAvatars: await store.owned(account.id, 'avatar'),
      ownFrames: await store.owned(account.id, 'frame'),
      referredBy: await referrerOf(account.id),
    };
  }

  async function signIn(session, account) {
    const token = await store.issueToken(account.id);
    session.beforeSignIn?.(account);
    session.account = { id: account.id, email: account.email };
    session.joinAccount?.(account.id);
    // The account's guess delay does not apply on the networks it signs in from.
    await throttle.remember?.(session.addressKey, account.email);
    log.info(`sign-in ${session.sid} account ${account.id}`);
    const fresh = await store.byId(account.id);
    session.emit('VerifyUser', verifyUserYes(fresh, { token, ...(await profileExtras(account)) }));
  }

  /** Checks a password or a live session token for a known account (or none), throttled. */
  async function checkCredentials(session, event, emailText, secret, account) {
    // A session token is 256 random bits, checked by its hash: not worth guessing, so it
    // signs in even from an address that guessed too often.
    if (account && looksLikeToken(secret)) return (await store.tokenAccount(secret)) === account.id;
    const gate = await throttle.begin(session.addressKey, emailText, { known: !!account });
    if (!gate.allowed) {
      log.warn(`refuse sign-in ${session.sid} for ${emailText}: ${gate.reason}`);
      // The cooling-off of an e-mail and an address counts unknown e-mails alike, so saying
      // so tells a guesser nothing; the address's daily limit does not, and stays a plain "no".
      if (gate.cooling) session.refuse?.(event, 'sign-in-throttled', 'Too many sign-in attempts. Please wait a few minutes and try again.');
      return false;
    }
    let ok = false;
    try {
      if (!account) await dummyVerify(secret);
      else ok = await verifyPassword(account.password_hash, secret);
    } finally {
      await gate.end(ok);
    }
    return ok;
  }

  /**
   * A request that tells whether an e-mail is known passes the sign-in throttle as a guess
   * would: the gate to end, or null (refused, and told so when the e-mail is cooling off).
   */
  async function lookupGate(session, emailText, known) {
    const gate = await throttle.begin(session.addressKey, emailText, { known: !!known });
    if (gate.allowed) return gate;
    log.warn(`refuse registration lookup ${session.sid} for ${emailText}: ${gate.reason}`);
    if (gate.cooling) session.refuse?.('UserRegister', 'sign-in-throttled', 'Too many sign-in attempts. Please wait a few minutes and try again.');
    return null;
  }

  function readSecret(rec) {
    const p = text(rec, 'Password', { max: MAX_PASSWORD_CHARS, fallback: null });
    return p === '' ? null : p;
  }

  // A new account made with a password takes this many characters at least, on every path
  // (the create-account window says so; Google Sign-In carries no password).
  const MIN_PASSWORD_CHARS = 8;
  const shortPassword = () => new RefusedError('register-password', `Password must have at least ${MIN_PASSWORD_CHARS} characters.`, `password shorter than ${MIN_PASSWORD_CHARS}`);

  /** "UserRegister" refused for its fields, told to the player: no sign-up goes unanswered. */
  function refusedRegistration(e) {
    if (e instanceof RefusedError) return e;
    if (/^Email /.test(e.message)) return new RefusedError('register-email', 'Please enter a valid email address.', e.message);
    return new RefusedError('register-invalid', 'This sign-up could not be accepted. Please check it and try again.', e.message);
  }

  function defaultName(prefix) {
    return `${prefix}${rng.int(999999)}`;
  }

  async function createAccount(session, rec, emailText, password, { guest, loginKind, prefix }) {
    const ticket = await signups.begin(session.addressKey);
    if (!ticket) {
      log.warn(`refuse ${session.sid} UserRegister: the network ${session.addressKey} has created its accounts for today`);
      session.refuse?.('UserRegister', 'accounts-per-address', 'Too many new accounts from your network today. Please try again tomorrow.');
      return null;
    }
    let acc = null;
    try {
      let name;
      try {
        name = displayName(text(rec, 'Name', { max: 500, fallback: '' }));
      } catch {
        name = defaultName(prefix);
      }
      const passwordHash = password === null ? null : await hashPassword(password);
      // The e-mail may have been taken while the hash was computed: then nothing is created.
      acc = (await store.create({ email: emailText, name, passwordHash, guest, loginKind })) ?? null;
    } finally {
      ticket.end(!!acc);
    }
    return acc;
  }

  async function register(session, rec) {
    const emailText = readEmail(rec, 'Email');
    const login = text(rec, 'Login', { max: 16, fallback: null });
    const secret = readSecret(rec);
    const known = await store.byEmail(emailText);

    if (login === null || login === '') {
      // The create-account window. The password is checked first, so that a short one is
      // refused alike for a known and an unknown e-mail; and saying that an e-mail is taken
      // counts against the sign-in throttle, like a guess.
      if (secret === null || secret.length < MIN_PASSWORD_CHARS) throw shortPassword();
      const gate = await lookupGate(session, emailText, known);
      if (!gate) return session.emit('VerifyUser', VERIFY_USER_NO);
      if (known) {
        gate.end(false);
        return session.emit('AlreadyRegisterd', {});
      }
      let acc = null;
      try {
        acc = await createAccount(session, rec, emailText, secret, { guest: false, loginKind: 'email', prefix: 'Player' });
      } finally {
        gate.end(!!acc);
      }
      if (acc) return signIn(session, acc);
      return (await store.byEmail(emailText)) ? session.emit('AlreadyRegisterd', {}) : session.emit('VerifyUser', VERIFY_USER_NO);
    }
    if (login !== 'guest' && login !== 'google') throw new RequestError(`unknown Login ${login}`);

    if (secret !== null) {
      // The guest button and the login screen's e-mail button: register or sign in in one step.
      if (known) {
        return (await checkCredentials(session, 'UserRegister', emailText, secret, known)) ? signIn(session, known) : session.emit('VerifyUser', VERIFY_USER_NO);
      }
      if (looksLikeToken(secret)) return session.emit('VerifyUser', VERIFY_USER_NO);
      if (secret.length < MIN_PASSWORD_CHARS) throw shortPassword();
      const acc = await createAccount(session, rec, emailText, secret, { guest: login === 'guest', loginKind: login, prefix: login === 'guest' ? 'Guest' : 'Player' });
      return acc ? signIn(session, acc) : session.emit('VerifyUser', VERIFY_USER_NO);
    }

    // Google Sign-In: only a verified identity token for this very e-mail signs in or creates.
    if (login !== 'google') throw new RequestError('guest sign-in needs a password');
    const idToken = text(rec, 'IdToken', { max: 8192, fallback: null });
    const identity = idToken ? await verifyGoogleToken(idToken) : null;
    const verified = identity && foldEmail(identity.email) === foldEmail(emailText);
    if (!verified) {
      // The same answer for a known and an unknown e-mail, counted like a failed sign-in.
      log.warn(`refuse google sign-in ${session.sid} for ${emailText}: ${idToken ? 'identity token not verified' : 'no identity token'}`);
      const gate = await lookupGate(session, emailText, known);
      if (gate) {
        gate.end(false);
        session.refuse?.('UserRegister', 'google-unverified', 'Google sign-in could not be verified. Please try again.');
      }
      return session.emit('VerifyUser', VERIFY_USER_NO);
    }
    if (known) return signIn(session, known);
    const acc = await createAccount(session, rec, emailText, null, { guest: false, loginKind: 'google', prefix: 'Player' });
    if (acc) return signIn(session, acc);
    const taken = await store.byEmail(emailText);
    return taken ? signIn(session, taken) : session.emit('VerifyUser', VERIFY_USER_NO);
  }

  return {
    async UserRegister(session, rec) {
      try {
        return await register(session, rec);
      } catch (e) {
        if (!(e instanceof RequestError)) {
          log.error(`UserRegister failed: ${e?.stack ?? e}`);
          throw new RefusedError('register-failed', 'Your account could not be made just now. Please try again.', 'a failure while registering');
        }
        throw refusedRegistration(e);
      }
    },

    async VerifyUser(session, rec) {
      const emailText = text(rec, 'Email', { max: 254, fallback: '' });
      const secret = readSecret(rec);
      if (!emailText || secret === null) return session.emit('VerifyUser', VERIFY_USER_NO);
      const known = await store.byEmail(emailText);
      if (await checkCredentials(session, 'VerifyUser', emailText, secret, known)) return signIn(session, known);
      return session.emit('VerifyUser', VERIFY_USER_NO);
    },

    async UpdatePlayerData(session) {
      const acc = await store.byId(session.account.id);
      session.emit('UpdatePlayerData', playerData(acc, await profileExtras(acc)));
    },
  };
}
