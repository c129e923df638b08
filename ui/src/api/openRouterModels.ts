// The OpenRouter requests of the model settings: the model listing and the one-line test completion.

import { OPENROUTER_BASE } from './openRouterBase';

/** The listing's answer as received (its `data` array holds the models); no key is needed. */
export async function getOpenRouterModels(): Promise<unknown> {
  const response = await fetch(`${OPENROUTER_BASE}/api/v1/models`);
  if (!response.ok) throw new Error(`OpenRouter answered ${response.status}`);
  return response.json();
}

/**
 * Asks the model for a five-token "OK": the status, and on success the first choice's message text. A request
 * that gets no answer rejects.
 */
export async function testOpenRouterModel(
  modelId: string,
  apiKey: string,
): Promise<{ status: number; content?: string }> {
  const response = await fetch(`${OPENROUTER_BASE}/api/v1/chat/completions`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${apiKey}`, 'Content-Type': 'application/json' },
    body: JSON.stringify({ model: modelId, messages: [{ role: 'user', content: 'Say OK' }], max_tokens: 5 }),
  });
  if (!response.ok) return { status: response.status };
  const answer = (await response.json().catch(() => null)) as {
    choices?: { message?: { content?: unknown } }[];
  } | null;
  const content = answer?.choices?.[0]?.message?.content;
  return { status: response.status, content: typeof content === 'string' ? content : undefined };
}
