import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { OPENROUTER_DEFAULTS, useOpenRouterStore } from '../../state';
import { ChatPanel } from './ChatPanel';

// The chat in a plain page, against a recording fetch standing in for the model gateway: one streamed answer.

let requests: { url: string; body: string }[];

function streamOf(lines: string[]): Response {
  const encoder = new TextEncoder();
  const body = new ReadableStream<Uint8Array>({
    start(controller) {
      for (const line of lines) controller.enqueue(encoder.encode(line));
      controller.close();
    },
  });
  return new Response(body, { headers: { 'Content-Type': 'text/event-stream' } });
}

const piece = (content: string) => `data: ${JSON.stringify({ choices: [{ delta: { content } }] })}\n\n`;

beforeEach(() => {
  requests = [];
  useOpenRouterStore.setState({ ...OPENROUTER_DEFAULTS, apiKey: 'sk-or-test' });
  vi.stubGlobal(
    'fetch',
    vi.fn(async (input: RequestInfo | URL, init: RequestInit = {}) => {
      requests.push({ url: String(input), body: String(init.body) });
      return streamOf([piece('| a | b |\n|---|---|\n'), piece('| 1 | 2 |\n'), 'data: [DONE]\n']);
    }),
  );
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const field = () => screen.getByRole('textbox', { name: 'Message' }) as HTMLTextAreaElement;
const sendButton = () => screen.getByRole('button', { name: 'Send' }) as HTMLButtonElement;

describe('the question field', () => {
  it.each<[string, string, boolean]>([
    ['Enter with only spaces sends nothing', '   ', false],
    ['Shift+Enter breaks the line instead of sending', 'first line', true],
  ])('%s', (_case, typed, shift) => {
    render(<ChatPanel />);
    fireEvent.change(field(), { target: { value: typed } });
    fireEvent.keyDown(field(), { key: 'Enter', shiftKey: shift });
    expect(requests).toEqual([]);
    expect(field().value).toBe(typed);
    expect(sendButton().disabled).toBe(typed.trim() === '');
  });

  it('is closed, with the way to a key, while no key is configured', () => {
    useOpenRouterStore.setState({ apiKey: '' });
    render(<ChatPanel />);
    expect(field().disabled).toBe(true);
    expect(field().placeholder).toBe('Configure OpenRouter API key in Settings...');
    expect(screen.getByText('Settings → OpenRouter')).toBeTruthy();
  });
});

describe('a conversation', () => {
  it('sends the question, draws the answer as Markdown under its model, and clears at once', async () => {
    render(<ChatPanel />);
    fireEvent.change(field(), { target: { value: '  show a table  ' } });
    fireEvent.keyDown(field(), { key: 'Enter' });
    expect(field().value).toBe('');
    await screen.findByRole('table');
    expect(screen.getByText('openai/gpt-4.1-mini')).toBeTruthy();
    expect(screen.getByText('General · 2 messages')).toBeTruthy();
    expect(JSON.parse(requests[0]?.body ?? '')).toEqual({
      model: 'openai/gpt-4.1-mini',
      messages: [{ role: 'user', content: 'show a table' }],
      stream: true,
    });
    await waitFor(() => expect(field().disabled).toBe(false));

    fireEvent.click(screen.getByRole('button', { name: 'Clear' }));
    expect(screen.queryByRole('table')).toBeNull();
    expect(screen.getByText('General chat — powered by OpenRouter')).toBeTruthy();
  });
});
