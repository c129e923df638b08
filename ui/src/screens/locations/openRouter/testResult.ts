// What a model test shows beside the model.

export interface TestResult {
  ok: boolean;
  msg: string;
}

/** A test's answer: its status, and on success the completion's first message text when there is one. */
export type TestAnswer = { status: number; content?: string } | 'network-error';

export function testResultOf(answer: TestAnswer): TestResult {
  if (answer === 'network-error') return { ok: false, msg: '✗ error' };
  if (answer.status < 200 || answer.status >= 300) return { ok: false, msg: `✗ ${answer.status}` };
  return { ok: true, msg: `✓ ${(answer.content || 'OK').slice(0, 20)}` };
}
