// The model chat with a long answer, in Chromium: the OpenRouter stand-in streams a 2,000-line Markdown reply a word
// at a time. Reports how long the whole reply took to arrive and be drawn, the longest gap between animation frames
// meanwhile (what a keypress could have waited), and how many frames were drawn. The interface is the program's own
// build; the key is typed into the OpenRouter settings as a user does, since it is held in memory only.
//
//   npx vite-node e2e/bench/chatBench.ts [--lines 2000] [--delay-ms 1]

import { seedStorage, SIGNED_IN, startInterfaceUnderTest } from '../interfaceUnderTest';
import { OPENROUTER_KEY } from '../openRouterStandin';

function option(name: string, fallback: number): number {
  const at = process.argv.indexOf(`--${name}`);
  const value = at >= 0 ? Number(process.argv[at + 1]) : fallback;
  return Number.isFinite(value) && value >= 0 ? value : fallback;
}

const LINES = option('lines', 2000);
// The stand-in's pause between events; at 0 the whole reply arrives within about two seconds.
const DELAY_MS = option('delay-ms', 1);

const MONITOR = () => {
  const bench = { watching: false, longest: 0, frames: 0, over50: 0 };
  (window as unknown as { __bench: typeof bench }).__bench = bench;
  let last = performance.now();
  const tick = (now: number) => {
    if (bench.watching) {
      bench.longest = Math.max(bench.longest, now - last);
      bench.frames += 1;
      if (now - last > 50) bench.over50 += 1;
    }
    last = now;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
};
type Bench = { watching: boolean; longest: number; frames: number; over50: number };

/** A reply mixing prose, list items, a table and code, LINES lines long. */
function longAnswer(): string {
  const lines: string[] = [];
  for (let line = 0; lines.length < LINES; line++) {
    if (line % 100 === 0) lines.push('', `## Section ${line / 100}`, '');
    else if (line % 100 === 50)
      lines.push('', '| a | b |', '|---|---|', '| 1 | 2 |', '', '```ts', `const line = ${line};`, '```', '');
    else lines.push(`- item ${line} with a few **words** of text`);
  }
  return lines.slice(0, LINES).join('\n');
}

async function main() {
  const under = await startInterfaceUnderTest('benchcht', { openRouter: { chunkDelayMs: DELAY_MS } });
  try {
    const page = await under.freshPage();
    await page.addInitScript(MONITOR);
    await seedStorage(page, {
      'vyre-auth': { ...SIGNED_IN, setupComplete: true },
      'vyre-ui': { centerView: 'chat' },
      'vyre-openrouter': { models: [{ id: 'openai/gpt-4.1-mini', name: 'GPT-4.1 mini', priority: 1, enabled: true }] },
    });
    await page.goto(`${under.site.url}/locations`);
    await page.getByRole('tab', { name: 'OpenRouter' }).click({ timeout: 60000 });
    const keyField = page.getByLabel('OpenRouter API key');
    await keyField.fill(OPENROUTER_KEY);
    await keyField.press('Enter');
    await page.getByText('configured', { exact: true }).waitFor();
    await page.getByRole('link', { name: 'Command' }).click();
    const field = page.getByRole('textbox', { name: 'Message' });
    await field.fill(`Say ${longAnswer()}`);
    const started = Date.now();
    await field.press('Enter');
    // Frames are watched from the first drawn piece of the reply: the question's own drawing is not the stream's.
    await page.locator('.chat-assistant').waitFor({ timeout: 600000 });
    const firstPieceMs = Date.now() - started;
    await page.evaluate(() => ((window as unknown as { __bench: Bench }).__bench.watching = true));
    await page.locator('.chat-busy').waitFor({ state: 'detached', timeout: 600000 });
    const streamedMs = Date.now() - started;
    const bench = await page.evaluate(() => (window as unknown as { __bench: Bench }).__bench);
    const drawnItems = await page.locator('.chat-assistant li').count();
    console.log(
      JSON.stringify(
        {
          reply_lines: LINES,
          pause_between_events_ms: DELAY_MS,
          drawn_list_items: drawnItems,
          first_piece_drawn_ms: firstPieceMs,
          streamed_and_drawn_ms: streamedMs,
          longest_frame_while_streaming_ms: Math.round(bench.longest),
          frames_while_streaming: bench.frames,
          frames_over_50_ms: bench.over50,
        },
        null,
        2,
      ),
    );
  } finally {
    await under.stop();
  }
}

main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
