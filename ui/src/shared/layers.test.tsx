import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { Overlay } from '.';

afterEach(cleanup);

const pressEscape = () => fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' });

/** A button that opens a dialog, which has a button that opens a confirmation over it. */
function Stacked() {
  const [dialog, setDialog] = useState(false);
  const [confirming, setConfirming] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setDialog(true)}>
        Open
      </button>
      {dialog && (
        <Overlay label="Outer" onDismiss={() => setDialog(false)}>
          <button type="button" onClick={() => setConfirming(true)}>
            Ask
          </button>
          {confirming && (
            <Overlay label="Inner" onDismiss={() => setConfirming(false)}>
              <button type="button">Sure</button>
            </Overlay>
          )}
        </Overlay>
      )}
    </>
  );
}

describe('layers', () => {
  it('moves the focus in, closes the topmost layer alone on Escape, and gives the focus back to each opener', () => {
    render(<Stacked />);
    const open = screen.getByRole('button', { name: 'Open' });
    open.focus();
    fireEvent.click(open);
    expect(screen.getByRole('dialog', { name: 'Outer' }).contains(document.activeElement)).toBe(true);

    const ask = screen.getByRole('button', { name: 'Ask' });
    ask.focus();
    fireEvent.click(ask);
    expect(screen.getByRole('dialog', { name: 'Inner' }).contains(document.activeElement)).toBe(true);

    pressEscape();
    expect(screen.queryByRole('dialog', { name: 'Inner' })).toBeNull();
    expect(screen.getByRole('dialog', { name: 'Outer' })).toBeTruthy();
    expect(document.activeElement).toBe(ask);

    pressEscape();
    expect(screen.queryByRole('dialog', { name: 'Outer' })).toBeNull();
    expect(document.activeElement).toBe(open);
  });
});
