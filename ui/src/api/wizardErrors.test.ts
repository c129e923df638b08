import { describe, expect, it } from 'vitest';
import { ENDPOINT_MISSING, SERVICE_DOWN, wizardErrorMessage } from './wizardErrors';

describe('wizard error messages', () => {
  it.each([
    ['404 whatever the body', 404, '{"detail":"Not Found"}', ENDPOINT_MISSING],
    ['502', 502, 'Bad Gateway', SERVICE_DOWN],
    ['503 with a detail', 503, '{"detail":"Injected fault: 503"}', SERVICE_DOWN],
    ['a JSON detail', 400, '{"detail":"Missing field: path"}', 'Missing field: path'],
    ['a detail that is not text', 422, '{"detail":[{"loc":["path"]}]}', '[{"loc":["path"]}]'],
    ['a plain body', 500, 'Internal Server Error', 'Internal Server Error'],
    ['an empty body', 500, '', 'API error (500)'],
    ['a blank body', 500, ' \n', 'API error (500)'],
    ['JSON without a detail', 409, '{"error":"busy"}', 'API error (409)'],
    ['a JSON text that is not an object', 500, '"oops"', 'API error (500)'],
  ])('%s', (_case, status, body, message) => {
    expect(wizardErrorMessage(status, body)).toBe(message);
  });
});
