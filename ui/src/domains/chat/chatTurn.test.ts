import { describe, expect, it } from 'vitest';
import type { ChatRequest } from '../../api/openRouterChat';
import { CONNECTION_ERROR_TEXT, NO_KEY_TEXT, type ChatMessage, type ChatSettings } from './chatRules';
import { answerTurn, type ConversationChange, type SendChat } from './chatTurn';

const configured: ChatSettings = { configured: true, apiKey: 'sk-or-1', model: 'vendor/model-a' };
const question: ChatMessage = { role: 'user', content: 'Why?' };

/** Runs one turn after `question` and returns the conversation it leaves and the requests it made. */
async function turn(send: SendChat, settings = configured, duringReply?: (messages: ChatMessage[]) => ChatMessage[]) {
  let messages: ChatMessage[] = [question];
  const requests: Omit<ChatRequest, 'onReply'>[] = [];
  const apply = (change: ConversationChange) => {
    messages = change(messages);
  };
  await answerTurn(messages, settings, {
    send: (request) => {
      requests.push({ apiKey: request.apiKey, model: request.model, messages: request.messages });
      return send(request);
    },
    change: apply,
    reply: (change) => {
      if (duringReply) messages = duringReply(messages);
      apply(change);
    },
  });
  return { messages, requests };
}

const answering =
  (pieces: string[], status = 200, bodyStart = ''): SendChat =>
  async ({ onReply }) => {
    let reply = '';
    for (const piece of pieces) onReply((reply += piece));
    return { status, reply, bodyStart };
  };

describe('a chat turn', () => {
  it('shows the reply as the model writes it, marked with the full model id', async () => {
    const seen: string[] = [];
    await answerTurn([question], configured, {
      send: answering(['Because', ' it is.']),
      change: () => {},
      reply: (change) => seen.push(change([question]).at(-1)?.content ?? ''),
    });
    expect(seen).toEqual(['Because', 'Because it is.']);
    const { messages, requests } = await turn(answering(['Because', ' it is.']));
    expect(messages).toEqual([question, { role: 'assistant', content: 'Because it is.', model: 'vendor/model-a' }]);
    expect(requests).toEqual([
      { apiKey: 'sk-or-1', model: 'vendor/model-a', messages: [{ role: 'user', content: 'Why?' }] },
    ]);
  });

  it.each<[string, SendChat, ChatSettings, string]>([
    ['no key: nothing is sent', answering(['never']), { ...configured, configured: false, apiKey: '' }, NO_KEY_TEXT],
    [
      'a 401 with a JSON body',
      answering([], 401, '{"error":{"message":"User not found.","code":401}}'),
      configured,
      'Error: 401 — {"error":{"message":"User not found.","code":401}}',
    ],
    ['an answer without reply text and without a body', answering([], 200, ''), configured, 'Error: 200 — '],
    [
      'a request that cannot be sent',
      () => Promise.reject(new TypeError('Failed to fetch')),
      configured,
      CONNECTION_ERROR_TEXT,
    ],
    [
      'a stream that breaks after some text',
      async ({ onReply }) => {
        onReply('half');
        throw new TypeError('network error');
      },
      configured,
      CONNECTION_ERROR_TEXT,
    ],
  ])('%s ends in an error message', async (_case, send, settings, text) => {
    const { messages, requests } = await turn(send, settings);
    expect(messages.at(-1)).toEqual({ role: 'assistant', content: text, model: 'error' });
    if (!settings.configured) expect(requests).toEqual([]);
  });

  it('a clear while answering starts a new message holding the whole reply so far', async () => {
    let cleared = false;
    const { messages } = await turn(answering(['one ', 'two']), configured, (current) => {
      if (current.at(-1)?.content !== 'one ' || cleared) return current;
      cleared = true;
      return [];
    });
    expect(messages).toEqual([{ role: 'assistant', content: 'one two', model: 'vendor/model-a' }]);
  });
});
