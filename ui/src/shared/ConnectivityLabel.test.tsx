import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { ConnectivityLabel } from './ConnectivityLabel';

afterEach(cleanup);

it.each([
  ['online', true, null, 'Online', null],
  ['offline', false, null, 'Offline', null],
  ['a tunnel that is down, online or not', true, 'Broken pipe', 'SSH tunnel down', 'Broken pipe'],
])('%s', (_case, online, tunnelTrouble, text, tooltip) => {
  render(<ConnectivityLabel online={online} tunnelTrouble={tunnelTrouble} />);
  const label = screen.getByTestId('connectivity');
  expect(label.textContent).toBe(text);
  expect(label.getAttribute('title')).toBe(tooltip);
  expect(label.classList.contains('is-online')).toBe(text === 'Online');
});
