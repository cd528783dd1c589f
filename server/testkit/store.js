// Which store the test servers use: SQLite unless FELT_TEST_STORE names PostgreSQL.

import pg from 'pg';
import { startPostgres } from './services.js';

const setting = process.env.FELT_TEST_STORE ?? '';
export const testStore = setting === '' || setting === 'sqlite' ? 'sqlite' : 'postgres';

let cluster = null; // { base URL, stop() } shared by the servers of this test file
const byFile = new Map(); // a test's SQLite file name → the database standing in for it
let made = 0;

async function theCluster() {
  if (cluster) return cluster;
  if (setting === 'postgres') {
    const started = startPostgres({ background: true });
    cluster = started.then((p) => ({ base: p.url.replace(/\/[^/]*$/, ''), admin: p.url, stop: () => p.stop() }));
    const ended = cluster;
    // The test file ends when its event loop is empty: the cluster stops then, and only then.
    let stopping = false;
    process.on('beforeExit', () => {
      if (stopping) return;
      stopping = true;
      ended.then((c) => c.stop());
    });
  } else {
    const url = new URL(setting);
    cluster = Promise.resolve({ base: `${url.protocol}//${url.username ? `${url.username}@` : ''}${url.host}`, admin: setting, stop: async () => {} });
  }
  return cluster;
}

/** The URL of a fresh database for one test server (the same one again for the same file), or null for SQLite. */
export async function testStoreUrl(file = null) {
  if (testStore === 'sqlite') return null;
  if (file && byFile.has(file)) return byFile.get(file);
  const c = await theCluster();
  const name = `felt_test_${process.pid}_${++made}`;
  const admin = new pg.Client({ connectionString: c.admin });
  await admin.connect();
  try {
    await admin.query(`CREATE DATABASE ${name}`);
  } finally {
    await admin.end();
  }
  const url = `${c.base}/${name}`;
  if (file) byFile.set(file, url);
  return url;
}
