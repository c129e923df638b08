import { replyReader } from './chatReplyLines';
import { OPENROUTER_BASE } from './openRouterBase';

// The model gateway's chat endpoint, called straight from the page with the user's own key.
const CHAT_URL = `${OPENROUTER_BASE}/api/v1/chat/completions`;

// An answer without reply text is reported with the start of its body; no more of it is kept.
const KEPT_BODY = 200;

export interface ChatRequest {
  apiKey: string;
  model: string;
  messages: { role: string; content: string }[];
  /** Called with the whole reply so far each time it grows. */
  onReply: (reply: string) => void;
  /** Ends the request when the conversation goes away. */
  signal?: AbortSignal;
}

export interface ChatAnswer {
  status: number;
  reply: string;
  /** The start of the answer's body, for an answer that brought no reply. */
  bodyStart: string;
}

/** Sends one streamed chat request and reads its answer to the end; fails when it cannot be sent or read. */
export async function streamChat({ apiKey, model, messages, onReply, signal }: ChatRequest): Promise<ChatAnswer> {
  const response = await fetch(CHAT_URL, {
    method: 'POST',
    headers: { Authorization: `Bearer ${apiKey}`, 'Content-Type': 'application/json' },
    body: JSON.stringify({ model, messages, stream: true }),
    signal,
  });
  const reader = replyReader();
  const raw = new TextDecoder();
  let reply = '';
  let bodyStart = '';
  const grow = (piece: string) => {
    if (!piece) return;
    reply += piece;
    onReply(reply);
  };
  if (response.body) {
    const chunks = response.body.getReader();
    for (;;) {
      const { done, value } = await chunks.read();
      if (done) break;
      if (bodyStart.length < KEPT_BODY) bodyStart += raw.decode(value, { stream: true });
      grow(reader.push(value));
    }
  }
  grow(reader.end());
  return { status: response.status, reply, bodyStart: bodyStart.slice(0, KEPT_BODY) };
}
