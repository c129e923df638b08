import { execFileSync } from 'node:child_process';
import type { Plugin } from 'vite';

// The inbox's alert sound is synthesised at build time with SoX (Debian's sox and libsox-fmt-mp3): two short
// rising tones with soft edges, about a third of a second, written as MP3 and served at /alert.mp3.
const SOX_ARGUMENTS = [
  '-n',
  '-r',
  '44100',
  '-c',
  '1',
  '-t',
  'mp3',
  '-',
  'synth',
  '0.12',
  'sine',
  '880',
  'fade',
  'q',
  '0.01',
  '0.12',
  '0.04',
  ':',
  'synth',
  '0.2',
  'sine',
  '1320',
  'fade',
  'q',
  '0.01',
  '0.2',
  '0.12',
  'gain',
  '-8',
];
const FILE_NAME = 'alert.mp3';

function synthesise(): Buffer {
  try {
    return execFileSync('sox', SOX_ARGUMENTS, { stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    throw new Error(
      `The alert sound needs SoX with MP3 support (Debian: sox libsox-fmt-mp3): ${(error as Error).message}`,
    );
  }
}

export function alertSound(): Plugin {
  let sound: Buffer | null = null;
  const made = () => (sound ??= synthesise());
  return {
    name: 'vyre-alert-sound',
    generateBundle() {
      this.emitFile({ type: 'asset', fileName: FILE_NAME, source: made() });
    },
    configureServer(server) {
      server.middlewares.use(`/${FILE_NAME}`, (_request, response) => {
        response.setHeader('Content-Type', 'audio/mpeg');
        response.end(made());
      });
    },
  };
}
