// The profile records the client reads: the sign-in reply and the profile refresh.

export function verifyUserYes(account, { token, ownAvatars, ownFrames, referredBy }) {
  return {
    Status: 'yes',
    Email: account.email,
    Name: account.name,
    Chips: account.chips,
    Level: account.level,
    Xp: account.xp,
    Vip: account.vip,
    Id: account.id,
    Avatar: account.avatar,
    Frame: account.frame,
    Cash: account.cash,
    Guest: account.guest ? 'true' : 'false',
    Referral_code: account.referral_code,
    Mobile: '',
    VerifyMobile: '',
    Bonus: 0,
    RegValue: account.login_kind,
    ImageUrl: '',
    // Never the password: an opaque session token that the client stores and sends back.
    Password: token,
    ReferByFriends: referredBy ? String(referredBy) : '',
    OwnAvatars: ownAvatars,
    OwnFrames: ownFrames,
  };
}

/** The one "no" answer: the same for an unknown e-mail, a wrong password and a throttled try. */
export const VERIFY_USER_NO = Object.freeze({ Status: 'no' });

export function playerData(account, { ownAvatars, ownFrames, referredBy }) {
  return {
    ID: account.id,
    Name: account.name,
    Email: account.email,
    Avatar: account.avatar,
    OwnAvatars: ownAvatars,
    Frame: account.frame,
    OwnFrames: ownFrames,
    Chips: account.chips,
    Cash: account.cash,
    Level: account.level,
    Xp: account.xp,
    Vip: account.vip,
    Status: 'yes',
    Guest: account.guest ? 'true' : 'false',
    Referby_friends: referredBy ? String(referredBy) : '',
    Mobile: '',
    Verify_mobile: '',
    Bonus: 0,
    Referral_code: account.referral_code,
    RegValue: account.login_kind,
    ImageUrl: '',
  };
}
