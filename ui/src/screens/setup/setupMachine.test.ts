import { describe, expect, it } from 'vitest';
import { back, forward, installErrorText, serviceReducer, type ServiceEvent, type ServiceState } from './setupMachine';

const at = (status: ServiceState['status'], log = ''): ServiceState => ({ status, log, target: 'this machine' });

describe('service status', () => {
  it.each<[string, ServiceState, ServiceEvent, ServiceState]>([
    ['a health answer means running', at('checking'), { type: 'checked', answered: true }, at('running')],
    ['no health answer offers the install', at('checking'), { type: 'checked', answered: false }, at('not_running')],
    [
      'an install clears the previous log',
      at('error', 'Permission denied'),
      { type: 'install_started' },
      at('installing'),
    ],
    [
      'installer output shows while still installing',
      at('installing'),
      { type: 'install_output', output: '== ok ==' },
      at('installing', '== ok =='),
    ],
    [
      'health after install means running, log kept',
      at('installing', 'a\nb'),
      { type: 'health_after_install', answered: true },
      at('running', 'a\nb'),
    ],
    [
      'no health after install appends the failure on its own line',
      at('installing', 'a\nb'),
      { type: 'health_after_install', answered: false },
      at('error', 'a\nb\nHealth check failed after install.'),
    ],
    [
      'no health after a silent install leaves no blank first line',
      at('installing'),
      { type: 'health_after_install', answered: false },
      at('error', 'Health check failed after install.'),
    ],
    [
      'a failed install logs its error',
      at('installing', 'partial'),
      { type: 'install_failed', error: new Error('No systemd') },
      at('error', 'No systemd'),
    ],
  ])('%s', (_case, before, event, after) => {
    expect(serviceReducer(before, event)).toEqual(after);
  });

  it.each<[string, unknown, string]>([
    ['a string as is', 'exit status 3', 'exit status 3'],
    ['an Error by its message', new Error('disk full'), 'disk full'],
    ['any object by its message', { message: 'denied' }, 'denied'],
    ['an empty message as unknown', new Error(''), 'Install failed'],
    ['a number as unknown', 42, 'Install failed'],
    ['nothing as unknown', undefined, 'Install failed'],
  ])('install error text takes %s', (_case, error, text) => {
    expect(installErrorText(error)).toBe(text);
  });
});

describe('steps', () => {
  it.each([
    [0, 1, 0],
    [1, 2, 0],
    [2, 2, 1],
  ])('from step %i forward goes to %i and back to %i', (from, next, previous) => {
    expect(forward(from)).toBe(next);
    expect(back(from)).toBe(previous);
  });
});
