import { getBase } from './base';
import { parsedAnswer } from './kept';

export function apiErrorMessage(status: number): string {
  return `API error: ${status}`;
}

/** Percent-encodes one path segment, so names with spaces, slashes or ampersands arrive intact. */
export const segment = encodeURIComponent;

/** A query string of the non-empty values, in the order given, or nothing at all when every value is empty. */
export function queryString(pairs: [string, string | undefined][]): string {
  const parts = pairs.filter(([, value]) => value).map(([key, value = '']) => `${key}=${encodeURIComponent(value)}`);
  return parts.length ? `?${parts.join('&')}` : '';
}

export async function apiUrl(path: string): Promise<string> {
  return (await getBase()) + path;
}

/** Answers at least this long take a long task to parse (a queue of thousands of handoffs is over a megabyte). */
const LARGE_ANSWER_CHARS = 256 * 1024;

const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

/**
 * The shared GET step: a non-success status fails with "API error: <status>". An answer whose text is the same as
 * the last one from that address is the same value, so callers must not change what they get.
 */
export async function getJson<T>(path: string): Promise<T> {
  const url = await apiUrl(path);
  const response = await fetch(url);
  if (!response.ok) throw new Error(apiErrorMessage(response.status));
  const text = await response.text();
  const { value, fresh } = parsedAnswer(url, text);
  // Drawing what a large new answer brings starts in a task of its own, so that parsing and drawing do not add up
  // to one frame-long task.
  if (fresh && text.length >= LARGE_ANSWER_CHARS) await nextTask();
  return value as T;
}

/**
 * A GET whose answer is parsed and handed over without being kept: for a large answer fetched once rather than
 * polled (a code graph of a whole repository is tens of megabytes as text and as objects), which the shared step
 * would hold twice for as long as the page lives.
 */
export async function getJsonOnce<T>(path: string): Promise<T> {
  const response = await fetch(await apiUrl(path));
  if (!response.ok) throw new Error(apiErrorMessage(response.status));
  return (await response.json()) as T;
}

/** A request with a JSON body, or with none when `body` is undefined. */
export function requestInit(method: string, body: unknown): RequestInit {
  if (body === undefined) return { method };
  return { method, headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) };
}

/** Sends a request whose answer nobody reads; only a request that cannot be sent fails. */
export async function sendOnly(method: string, path: string, body?: unknown): Promise<void> {
  await fetch(await apiUrl(path), requestInit(method, body));
}

/** Sends a JSON body in a request whose answer nobody reads; only a request that cannot be sent fails. */
export async function sendJsonOnly(method: string, path: string, body: unknown): Promise<void> {
  await fetch(await apiUrl(path), {
    method,
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
}

/** Sends a request and parses its answer whatever the status: these answers carry their own error field. */
export async function sendForJson<T>(method: string, path: string, body?: unknown): Promise<T> {
  const response = await fetch(await apiUrl(path), requestInit(method, body));
  return (await response.json()) as T;
}
