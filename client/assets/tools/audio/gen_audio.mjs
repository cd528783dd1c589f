// Writes every sound effect (16-bit PCM WAV, 44.1 kHz mono) and music track
// (Ogg Vorbis through oggenc) named in catalogue.json.
// usage: node gen_audio.mjs <catalogue.json> <output root> [sounds|music]

import { readFileSync, mkdirSync, rmSync, mkdtempSync } from "node:fs";
import { join, dirname } from "node:path";
import { tmpdir } from "node:os";
import { execFileSync } from "node:child_process";
import { writeWav } from "./dsp.mjs";
import { renderSfx } from "./sfx.mjs";
import { renderMusic } from "./music.mjs";

const cat = JSON.parse(readFileSync(process.argv[2], "utf8"));
const root = process.argv[3];
const only = process.argv[4];

if (!only || only === "sounds") {
  for (const { type, file } of cat.sounds) {
    mkdirSync(dirname(join(root, file)), { recursive: true });
    writeWav(join(root, file), renderSfx(type));
  }
}

if (!only || only === "music") {
  const tmp = mkdtempSync(join(tmpdir(), "felt-music-"));
  try {
    cat.music.forEach(({ name, file }, i) => {
      const wav = join(tmp, `${name}.wav`);
      writeWav(wav, renderMusic(name));
      mkdirSync(dirname(join(root, file)), { recursive: true });
      // a fixed stream serial number keeps the output identical from run to run
      execFileSync("oggenc", ["--quiet", "-q", "2", "--serial", String(4100 + i), "--title", name,
        "--artist", "Felt", "-o", join(root, file), wav]);
    });
  } finally {
    rmSync(tmp, { recursive: true, force: true });
  }
}
