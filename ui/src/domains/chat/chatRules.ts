// What the chat sends, to which model, and the messages it writes itself.

import type { OpenRouterData } from '../../state';

export interface ChatMessage {
  role: 'user' | 'assistant';
  /** Markdown for the assistant. */
  content: string;
  /** The model that answered, or "error" for a message the chat wrote itself; assistant messages only. */
  model?: string;
}

export const FALLBACK_MODEL = 'openai/gpt-4.1-mini';
export const ERROR_MODEL = 'error';
export const SENT_MESSAGES = 20;

export const NO_KEY_TEXT =
  'No OpenRouter API key configured. Go to Settings → OpenRouter to add your key and enable a model.';
export const CONNECTION_ERROR_TEXT = 'Connection error. Check your internet and OpenRouter API key.';

export interface ChatSettings {
  configured: boolean;
  apiKey: string;
  model: string;
}

export function chatSettings({ apiKey, models }: Pick<OpenRouterData, 'apiKey' | 'models'>): ChatSettings {
  const chain = [...models].sort((a, b) => a.priority - b.priority);
  return { configured: apiKey !== '', apiKey, model: chain.find((entry) => entry.enabled)?.id ?? FALLBACK_MODEL };
}

/** The end of the conversation as the request carries it. */
export function sentMessages(messages: readonly ChatMessage[]): { role: string; content: string }[] {
  return messages.slice(-SENT_MESSAGES).map(({ role, content }) => ({ role, content }));
}

/** "anthropic/claude-sonnet-4" → "claude-sonnet-4". */
export function shortModelName(model: string): string {
  return model.slice(model.lastIndexOf('/') + 1);
}

export function errorMessage(content: string): ChatMessage {
  return { role: 'assistant', content, model: ERROR_MODEL };
}

/** The message written for an answer that brought no reply text. */
export function emptyAnswerText(status: number, body: string): string {
  return `Error: ${status} — ${body.slice(0, 200)}`;
}

/**
 * The conversation with the reply so far: it replaces the last message when that is the assistant's, else it
 * starts a new one (after "Clear", the next piece brings back the whole reply).
 */
export function withReply(messages: readonly ChatMessage[], reply: string, model: string): ChatMessage[] {
  const last = messages.at(-1);
  if (last?.role === 'assistant') return [...messages.slice(0, -1), { ...last, content: reply }];
  return [...messages, { role: 'assistant', content: reply, model }];
}
