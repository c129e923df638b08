import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import {
  SCREENSHOTS,
  seedStorage,
  SIGNED_IN,
  startInterfaceUnderTest,
  type InterfaceUnderTest,
} from './interfaceUnderTest';
import { OPENROUTER_KEY } from './openRouterStandin';

// The model chat in Chromium against the OpenRouter stand-in, which streams its answer a word at a time.
// The interface runs from its sources so that the test can hand the key to the store, which keeps it in memory only.

let under: InterfaceUnderTest;
let page: Page;

beforeAll(async () => {
  under = await startInterfaceUnderTest('e2echat1', { openRouter: true, fromSources: true });
});

afterAll(async () => {
  await under?.stop();
});

beforeEach(async () => {
  await under.openRouter?.setFaults({});
  page = await under.freshPage();
});

/** Opens the chat with a model chain whose first entry is off, and the given key in the store. */
async function openChat(key: string) {
  await seedStorage(page, {
    'vyre-auth': { ...SIGNED_IN, setupComplete: true },
    'vyre-ui': { centerView: 'chat', selectedSession: null, selectedHandoff: null },
    'vyre-openrouter': {
      mode: 'handpick',
      models: [
        { id: 'openai/gpt-4.1-mini', name: 'GPT-4.1 mini', priority: 1, enabled: false },
        { id: 'anthropic/claude-sonnet-4', name: 'Claude Sonnet 4', priority: 2, enabled: true },
      ],
    },
  });
  await page.goto(`${under.site.url}/command`);
  await page.getByText('Quenlor Vyre', { exact: true }).waitFor({ timeout: 60000 });
  // Given as text: the test runner would rewrite a dynamic import written in this file.
  await page.evaluate(
    `import('/src/state/openRouterStore.ts').then((store) => store.useOpenRouterStore.getState().setApiKey(${JSON.stringify(key)}))`,
  );
  await page.getByText('General chat — powered by OpenRouter').waitFor();
}

const field = () => page.getByRole('textbox', { name: 'Message' });

async function ask(question: string) {
  await field().fill(question);
  await field().press('Enter');
}

const ANSWER = [
  'Here is the plan:',
  '',
  '| Step | Owner |',
  '|---|---|',
  '| Build | web |',
  '| Ship | ops |',
  '',
  '```ts',
  'export const answer = 42;',
  '```',
  '',
  'Words '.repeat(60).trim(),
].join('\n');

describe('the model chat', () => {
  it('shows a streamed answer while it is written, as Markdown under the model that wrote it', async () => {
    await openChat(OPENROUTER_KEY);
    await ask(`Say ${ANSWER}`);
    const reply = page.locator('.chat-assistant .chat-bubble');
    const busy = page.getByText('● claude-sonnet-4...');
    await busy.waitFor();
    // Part of the reply is on screen while the model is still answering.
    // The bubble is there before its first words: the Markdown renderer may still be loading.
    const shownText = async () => ((await reply.count()) > 0 ? ((await reply.textContent()) ?? '') : '');
    await expect
      .poll(async () => (await shownText()).length > 0 && (await busy.isVisible()), { timeout: 20000 })
      .toBe(true);
    const partial = await shownText();
    await busy.waitFor({ state: 'detached', timeout: 30000 });
    const whole = (await reply.textContent()) ?? '';
    expect(whole.length).toBeGreaterThan(partial.length);
    expect(await reply.locator('table tr').count()).toBe(3);
    expect(await reply.locator('pre code').textContent()).toContain('export const answer = 42;');
    expect(await page.locator('.chat-model').textContent()).toBe('anthropic/claude-sonnet-4');
    expect(await page.getByText('General · 2 messages').count()).toBe(1);
    await page.screenshot({ path: join(SCREENSHOTS, 'chat-answer.png') });
  });

  it('spaces a long answer drawn in sections as it spaces the same answer drawn as one document', async () => {
    const sectioned = [
      'Intro.',
      '',
      '## Plan',
      '',
      '- a',
      '- b',
      '',
      '```',
      'code',
      '```',
      '',
      'After.',
      '',
      '---',
      '',
    ];
    sectioned.push('> quote', '', '### End', '', 'Done.');
    // A link definition may be used anywhere in a document, so an answer holding one is drawn whole.
    const whole = [...sectioned, '', '[unused]: https://example.com'];
    await openChat(OPENROUTER_KEY);
    for (const answer of [sectioned, whole]) {
      await ask(`Say ${answer.join('\n')}`);
      await page.getByText('● claude-sonnet-4...').waitFor({ state: 'detached', timeout: 30000 });
    }
    const bubbles = page.locator('.chat-assistant .chat-bubble');
    const blockOffsets = (bubble: number) =>
      bubbles.nth(bubble).evaluate((element) => {
        const top = element.getBoundingClientRect().top;
        const blocks = [...element.querySelectorAll('.ql-md-part > *')];
        return blocks.map((block) => `${block.tagName} ${Math.round(block.getBoundingClientRect().top - top)}`);
      });
    expect(await bubbles.nth(0).locator('.ql-md-part').count()).toBeGreaterThan(3);
    expect(await bubbles.nth(1).locator('.ql-md-part').count()).toBe(1);
    expect(await blockOffsets(0)).toEqual(await blockOffsets(1));
  });

  it('draws a long list the same while it is written in parts as once it is whole', async () => {
    const items = Array.from({ length: 60 }, (_, at) => `- item ${at + 1}`);
    await openChat(OPENROUTER_KEY);
    await ask(`Say ${['Intro.', '', ...items, '', 'Done.'].join('\n')}`);
    const bubble = `document.querySelector('.chat-assistant .chat-bubble')`;
    const itemOffsets = `[...${bubble}.querySelectorAll('li')].slice(0, 25).map((item) =>
      Math.round(item.getBoundingClientRect().top - ${bubble}.getBoundingClientRect().top))`;
    // Read in one go, from the first frame that shows 25 items drawn in more than one part.
    const whileWritten = await page.evaluate(`new Promise((resolve) => {
      const look = () =>
        document.querySelectorAll('.chat-bubble li').length >= 25 && document.querySelector('.ql-md-list-goes-on')
          ? resolve(${itemOffsets})
          : requestAnimationFrame(look);
      look();
    })`);
    await page.getByText('● claude-sonnet-4...').waitFor({ state: 'detached', timeout: 30000 });
    expect(await page.locator('.chat-bubble .ql-md-list-goes-on').count()).toBe(0);
    expect(await page.evaluate(itemOffsets)).toEqual(whileWritten);
  });

  it('still gets the whole answer when every event line arrives in two pieces', async () => {
    await under.openRouter?.setFaults({ split: true });
    await openChat(OPENROUTER_KEY);
    await ask('Say one two three');
    await page.locator('.chat-model').waitFor({ timeout: 20000 });
    await expect.poll(() => page.locator('.chat-assistant .chat-bubble').textContent()).toBe('one two three');
  });

  it('shows the gateway answer to a wrong key, then keeps working', async () => {
    await openChat('sk-or-v1-wrong');
    await ask('Say hello');
    const error = page.locator('.chat-assistant').filter({ hasText: 'Error: 401' });
    await error.waitFor({ timeout: 20000 });
    expect(await error.locator('.chat-bubble').textContent()).toBe(
      'Error: 401 — {"error": {"message": "User not found.", "code": 401}}',
    );
    expect(await error.locator('.chat-model').textContent()).toBe('error');
    expect(await field().isEnabled()).toBe(true);
    await page.screenshot({ path: join(SCREENSHOTS, 'chat-wrong-key.png') });
  });

  it('ends an answer whose connection drops halfway with the connection error', async () => {
    await under.openRouter?.setFaults({ cut: true });
    await openChat(OPENROUTER_KEY);
    await ask('Say one two three four five six');
    const error = page
      .locator('.chat-assistant')
      .filter({ hasText: 'Connection error. Check your internet and OpenRouter API key.' });
    await error.waitFor({ timeout: 20000 });
    expect(await error.locator('.chat-model').textContent()).toBe('error');
  });
});
