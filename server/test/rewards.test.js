import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startTestServer } from '../testkit/server.js';
import { DAILY_AMOUNTS, LEVEL_REWARD_CHIPS, LEVEL_REWARD_LEVELS, SPIN_PRIZES } from '../src/rewards/ladders.js';

const DAY = 86400_000;

test('the level-reward ladder file: 28 rungs, levels rising to 500, whole chip prizes', () => {
  assert.equal(LEVEL_REWARD_LEVELS.length, 28);
  assert.equal(LEVEL_REWARD_CHIPS.length, 28);
  assert.ok(LEVEL_REWARD_LEVELS.every((l, i) => l % 5 === 0 && (i === 0 ? l === 5 : l > LEVEL_REWARD_LEVELS[i - 1])));
  assert.equal(LEVEL_REWARD_LEVELS.at(-1), 500);
  assert.ok(LEVEL_REWARD_CHIPS.every((c, i) => Number.isSafeInteger(c) && c > 0 && (i === 0 || c > LEVEL_REWARD_CHIPS[i - 1])));
});

test('daily reward: a seven-day ladder by UTC day, reset after a missed day', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const { c, me } = await s.signedIn('daily@example.org');
  const rec = { Email: me.Email };
  const status = async () => (await c.request('GetDailyRewardStatusData', rec)).data;
  const claim = async () => (await c.request('GetDailyReward', rec)).data;
  const chips = async () => (await s.server.store.byId(me.Id)).chips;
  assert.deepEqual(await status(), { Status: 'success', Completed: 1, CoinAmounts: DAILY_AMOUNTS, CanClaim: true });
  assert.deepEqual(await claim(), { CoinAmount: DAILY_AMOUNTS[0], Status: 'success' });
  assert.notEqual((await claim()).Status, 'success', 'once a day');
  assert.deepEqual([(await status()).Completed, (await status()).CanClaim], [2, false]);
  assert.equal((await chips()), 50_000_000 + DAILY_AMOUNTS[0]);
  s.sched.advance(DAY);
  assert.deepEqual([(await status()).Completed, (await status()).CanClaim], [2, true]);
  assert.equal((await claim()).CoinAmount, DAILY_AMOUNTS[1]);
  s.sched.advance(2 * DAY);
  assert.deepEqual([(await status()).Completed, (await status()).CanClaim], [1, true], 'a missed day starts again');
  // Someone else's e-mail is refused.
  c.send('GetDailyReward', { Email: 'other@example.org' });
  await c.flush();
  assert.ok(s.logged(/refuse \S+ GetDailyReward: identity/));
});

test('daily reward: the day turns at 10:10:12 UTC, as the client counts down; a full week starts a new ladder', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const { c, me } = await s.signedIn('turn@example.org');
  const rec = { Email: me.Email };
  const status = async () => {
    const d = (await c.request('GetDailyRewardStatusData', rec)).data;
    return [d.Completed, d.CanClaim];
  };
  const claim = async () => (await c.request('GetDailyReward', rec)).data;
  const at = (iso) => s.sched.advance(Date.parse(iso) - s.sched.now());
  // Claimed at 11:00: the next claim opens at 10:10:12 the next day (23:10:12 later).
  at('2025-01-16T11:00:00Z');
  assert.equal((await claim()).Status, 'success');
  at('2025-01-17T10:10:11Z');
  assert.deepEqual(await status(), [2, false]);
  at('2025-01-17T10:10:12Z');
  assert.deepEqual(await status(), [2, true]);
  // Claimed at 09:00, before the turn: not at 10:10:12 that day, but the next (25:10:12 later).
  at('2025-01-18T09:00:00Z');
  assert.equal((await claim()).CoinAmount, DAILY_AMOUNTS[1]);
  at('2025-01-18T10:10:12Z');
  assert.deepEqual(await status(), [3, false]);
  at('2025-01-19T10:10:12Z');
  assert.deepEqual(await status(), [3, true]);
  for (let day = 3; day <= 7; day++) {
    assert.equal((await claim()).CoinAmount, DAILY_AMOUNTS[day - 1], `day ${day}`);
    if (day < 7) s.sched.advance(DAY);
  }
  assert.deepEqual(await status(), [1, false], 'after the seventh claim a new ladder, its first day tomorrow');
  s.sched.advance(DAY);
  assert.deepEqual(await status(), [1, true]);
  assert.equal((await claim()).CoinAmount, DAILY_AMOUNTS[0]);
});

test('spin rewards: the server draws the prize, once per 24 hours; the ad reward five times a UTC day; each answered', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const { c, me } = await s.signedIn('spin@example.org');
  const chips = async () => (await s.server.store.byId(me.Id)).chips;
  const spin = async (Amount, Kind) => (await c.request('SpinnerReward', { ID: String(me.Id), ...(Amount === undefined ? {} : { Amount }), ...(Kind ? { Kind } : {}) })).data;
  assert.equal((await spin(250_000_000, 'ad')).Claimed, false, 'the ad reward is its fixed amount only');
  assert.equal((await spin(1_000_000, 'bonus')).Claimed, false);
  assert.equal(await chips(), 50_000_000);
  const first = await spin(900_000_000, 'spin');
  assert.deepEqual([first.Kind, first.Claimed, first.Status], ['spin', true, 'success']);
  assert.ok(SPIN_PRIZES.includes(first.Amount), `${first.Amount} is a prize of the table`);
  const again = await spin(900_000_000, 'spin');
  assert.deepEqual(again, { Kind: 'spin', Amount: 0, Claimed: false, Status: 'Your next spin is not ready yet.' });
  assert.equal(await chips(), 50_000_000 + first.Amount, 'one spin, of the prize answered');
  const ads = [];
  for (let i = 0; i < 3; i++) ads.push((await spin(1_000_000, 'ad')).Claimed);
  // A request without the kind is told apart by its amount.
  for (let i = 0; i < 4; i++) ads.push((await spin(1_000_000)).Claimed);
  assert.deepEqual(ads, [true, true, true, true, true, false, false]);
  assert.equal(await chips(), 55_000_000 + first.Amount, 'five ad rewards a day');
  // Whatever the client names (the top prize, nothing, an amount of no row), the table decides.
  const paid = new Map();
  let total = first.Amount;
  for (let day = 0; day < 300; day++) {
    s.sched.advance(DAY);
    const r = await spin([900_000_000, undefined, 123][day % 3], day % 2 ? 'spin' : undefined);
    assert.equal(r.Claimed, true);
    paid.set(r.Amount, (paid.get(r.Amount) ?? 0) + 1);
    total += r.Amount;
  }
  assert.deepEqual([...paid.keys()].filter((x) => !SPIN_PRIZES.includes(x)), [], 'only prizes of the table');
  assert.ok((paid.get(10_000_000) ?? 0) > 90, `the smallest prize is the most common: ${[...paid]}`);
  assert.ok((paid.get(900_000_000) ?? 0) < 15, `the top prize is rare: ${[...paid]}`);
  assert.equal(await chips(), 55_000_000 + total);
  assert.ok(s.logged(/refuse \S+ SpinnerReward: spin 900000000: Your next spin/));
});

test('redeem codes and the friend rewards they earn, paid once', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await s.signedIn('referrer@example.org');
  const B = await s.signedIn('newbie@example.org');
  const redeem = async (x, code) => (await x.c.request('Redeem', { Id: String(x.me.Id), Redeem: code, RedeemAmt: '999999999999' })).data.Status;
  assert.equal(await redeem(B, 'NOPE123'), 'no');
  assert.equal(await redeem(B, A.me.Referral_code + 'x'.repeat(40)), 'no', 'an over-long code is answered, not dropped');
  assert.equal(await redeem(B, B.me.Referral_code), 'no', 'not one\'s own code');
  assert.equal(await redeem(B, A.me.Referral_code.toLowerCase()), 'yes');
  assert.equal(await redeem(B, A.me.Referral_code), 'already');
  assert.equal((await s.server.store.byId(B.me.Id)).chips, 1_050_000_000, 'the server\'s bonus, not the amount the client names');
  // The referrer's reward comes once the new account has played its hands.
  await s.server.db.run('UPDATE accounts SET hands_played = 10 WHERE id = ?', B.me.Id);
  const row = await A.c.request('FriendReward', { Id: String(A.me.Id) });
  assert.deepEqual([row.data.Count, row.data.Status], [1, 'available']);
  for (let i = 0; i < 2; i++) {
    const r = await A.c.request('ClaimFriendReward', { Id: String(A.me.Id), RewardId: String(row.data.Id) }, 'FriendReward', (_, e) => e !== row);
    assert.deepEqual([r.data.Id, r.data.Status, r.data.Claimed], [row.data.Id, 'completed', i === 0], 'paid once, and the answer says which claim paid');
  }
  const listed = await A.c.request('FriendReward', { Id: String(A.me.Id) });
  assert.equal(listed.data.Claimed, undefined, 'a listed row is no claim answer');
  assert.equal((await s.server.store.byId(A.me.Id)).chips, 1_050_000_000);
  B.c.send('ClaimFriendReward', { Id: String(B.me.Id), RewardId: String(row.data.Id) });
  await B.c.flush();
  assert.equal((await s.server.store.byId(B.me.Id)).chips, 1_050_000_000, 'another player\'s reward');
});

test('levels follow hands played, level rewards are paid once', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const { c, me } = await s.signedIn('level@example.org');
  const set = (f) => s.server.store.update(me.Id, f);
  const acc = async () => (await s.server.store.byId(me.Id));
  const report = async (Level, Xp) => {
    c.send('Update_Level_XP', { Email: me.Email, Xp: String(Xp), Level: String(Level) });
    await c.flush();
  };
  await report(1, 30);
  assert.equal((await acc()).level, 0, 'no hand played, no experience');
  await set({ xp_credits: 3 });
  await report(1, 30); // level 0 needs nothing: the first step is level 1
  assert.deepEqual([(await acc()).level, (await acc()).xp, (await acc()).xp_credits], [1, 30, 2]);
  await report(9, 0);
  assert.equal((await acc()).level, 1, 'no level jumps');
  // Level 4 with 290 xp, one hand to count: the step reaches level 5, a reward rung.
  await set({ level: 4, xp: 290, xp_credits: 1 });
  c.send('writeLevelReward', { Id: String(me.Id), Message: '10' });
  c.send('writeLevelReward', { Id: String(me.Id), Message: '5' });
  await report(5, 20);
  assert.equal((await acc()).level, 5);
  const since = c.events.length;
  c.send('LevelReward', { Id: String(me.Id) });
  await c.flush();
  const rows = c.all('LevelReward', since).map((e) => e.data);
  assert.equal(rows.length, 28);
  assert.deepEqual(rows.filter((r) => r.Status !== 'locked').map((r) => [r.Level, r.Status]), [[5, 'available']]);
  for (let i = 0; i < 2; i++) {
    const r = await c.request('ClaimLevelReward', { Id: String(me.Id), Level: '5' }, 'LevelReward');
    assert.deepEqual([r.data.Level, r.data.Status, r.data.Claimed], [5, 'completed', i === 0]);
  }
  const early = await c.request('ClaimLevelReward', { Id: String(me.Id), Level: '10' }, 'LevelReward');
  assert.deepEqual([early.data.Level, early.data.Status, early.data.Claimed], [10, 'locked', false], 'a rung not reached');
  assert.equal((await acc()).chips, 50_000_000 + LEVEL_REWARD_CHIPS[0]);
});

test('VIP tiers, leaderboards', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await s.signedIn('rich@example.org');
  const B = await s.signedIn('poor@example.org');
  A.c.send('VIP', { Email: A.me.Email, Vip: 'Diamond' });
  A.c.send('VIP', { Email: A.me.Email, Vip: 'Gold' });
  B.c.send('VIP', { Email: A.me.Email, Vip: 'Ruby' });
  await B.c.flush();
  assert.equal((await A.c.request('GETVIP', { Email: A.me.Email })).data.Vip, 'Gold');
  await s.server.store.credit(A.me.Id, 5);
  const since = B.c.events.length;
  B.c.send('ChipsLeader', { LeaderValue: '0' });
  await B.c.flush();
  assert.deepEqual(B.c.all('ChipsLeader', since).map((e) => [e.data.Rank, e.data.Id, e.data.Chips]), [[1, A.me.Id, 50_000_005], [2, B.me.Id, 50_000_000]]);
  for (const board of ['2', '3']) assert.equal((await B.c.request('ChipsLeader', { LeaderValue: board })).data.Status, 'yes');
});

test('shop and looks: goods credited, only owned looks worn, names of 1 to 120 characters', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const { c, me } = await s.signedIn('shopper@example.org');
  const acc = async () => (await s.server.store.byId(me.Id));
  const id = String(me.Id);
  for (const Amount of [-5, 0, 1.5, '100', 1e13]) c.send('PurchaseChips', { Id: id, Amount });
  c.send('PurchaseChips', { Id: id, Amount: 100000 });
  await c.flush();
  assert.equal((await acc()).chips, 50_100_000);
  assert.equal((await c.request('UpdateAvatar', { Id: id, Avatar: '7' }, 'verifyAvatar')).data.Avatar, 0, 'not owned: the old avatar stands');
  c.send('PurchaseAvatar', { Id: id, Avatar: 7 });
  c.send('PurchaseFrame', { Id: id, Frame: 3 });
  c.send('PurchaseFrame', { Id: id, Frame: 9999 });
  assert.equal((await c.request('UpdateAvatar', { Id: id, Avatar: '7' }, 'verifyAvatar')).data.Avatar, 7);
  c.send('UpdateFrame', { Id: id, Frame: '4' });
  c.send('UpdateFrame', { Id: id, Frame: '3' });
  await c.flush();
  assert.equal((await acc()).frame, 3);
  const profile = await c.request('UpdatePlayerData', { S: id });
  assert.deepEqual([profile.data.OwnAvatars, profile.data.OwnFrames], [[7], [3]]);
  for (const [Name, ok] of [['', false], ['x'.repeat(121), false], ['bell\u0007', false], ['x'.repeat(120), true], ['Zoë 🂡', true]]) {
    c.send('Update_Name', { Email: me.Email, Name });
    await c.flush();
    if (ok) assert.equal((await acc()).name, Name);
    else assert.notEqual((await acc()).name, Name);
  }
});

test('every shop request is answered: what it did, or "Refused" with the reason', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const { c, me } = await s.signedIn('answers@example.org');
  const id = String(me.Id);
  const refusal = async (event, record) => {
    const since = c.events.length;
    c.send(event, record);
    const r = await c.next('Refused', (d) => d.Event === event, 5000, { since });
    assert.ok(r.data.Message.length > 0, `${event} says why`);
    return r.data.Reason;
  };
  assert.deepEqual((await c.request('PurchaseChips', { Id: id, Amount: 100000 })).data, { Amount: 100000 });
  assert.deepEqual((await c.request('PurchaseFrame', { Id: id, Frame: 3 })).data, { Frame: 3 });
  assert.deepEqual((await c.request('PurchaseAvatar', { Id: id, Avatar: 7 })).data, { Avatar: 7 });
  assert.deepEqual((await c.request('UpdateFrame', { Id: id, Frame: '3' })).data, { Frame: 3 });
  // An unowned frame: the frame still worn, and why.
  const since = c.events.length;
  assert.equal(await refusal('UpdateFrame', { Id: id, Frame: '5' }), 'frame-not-owned');
  assert.deepEqual(c.all('UpdateFrame', since).map((e) => e.data), [{ Frame: 3 }]);
  assert.deepEqual((await c.request('Update_Name', { Email: me.Email, Name: '  Pad  ' })).data, { Name: 'Pad' });
  for (const Name of ['', '   ', 'x'.repeat(121), 'bell\u0007']) assert.equal(await refusal('Update_Name', { Email: me.Email, Name }), 'name-invalid');
  assert.equal((await s.server.store.byId(me.Id)).name, 'Pad');
  // 20 purchases a minute: three made, 17 more pass, the next of any kind is refused.
  for (let i = 0; i < 17; i++) await c.request('PurchaseChips', { Id: id, Amount: 1000 });
  const chips = (await s.server.store.byId(me.Id)).chips;
  for (const [event, record] of [['PurchaseChips', { Id: id, Amount: 1000 }], ['PurchaseFrame', { Id: id, Frame: 4 }], ['PurchaseAvatar', { Id: id, Avatar: 2 }]]) {
    assert.equal(await refusal(event, record), 'purchase-rate');
  }
  assert.equal((await s.server.store.byId(me.Id)).chips, chips);
});

test('a reward claim over the chip ceiling pays nothing, says so and leaves the reward open', async (t) => {
  const s = await startTestServer();
  t.after(() => s.close());
  const A = await s.signedIn('ceiling-referrer@example.org');
  const B = await s.signedIn('ceiling-newbie@example.org');
  await B.c.request('Redeem', { Id: String(B.me.Id), Redeem: A.me.Referral_code, RedeemAmt: '0' });
  await s.server.db.run('UPDATE accounts SET hands_played = 10 WHERE id = ?', B.me.Id);
  await s.server.store.update(A.me.Id, { level: 5 });
  const room = await s.server.store.room(A.me.Id);
  await s.server.store.credit(A.me.Id, room - 1);
  const full = (await s.server.store.byId(A.me.Id)).chips;
  const reward = await A.c.request('FriendReward', { Id: String(A.me.Id) });
  const friend = await A.c.request('ClaimFriendReward', { Id: String(A.me.Id), RewardId: String(reward.data.Id) }, 'FriendReward', (_, e) => e !== reward);
  assert.deepEqual([friend.data.Status, friend.data.Claimed], ['available', false]);
  const level = await A.c.request('ClaimLevelReward', { Id: String(A.me.Id), Level: '5' }, 'LevelReward');
  assert.deepEqual([level.data.Status, level.data.Claimed], ['available', false]);
  await A.c.flush();
  assert.equal(A.c.all('Refused').length, 2, 'the player is told why');
  assert.equal((await s.server.store.byId(A.me.Id)).chips, full);
});
