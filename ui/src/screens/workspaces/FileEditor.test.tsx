import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { FileEditor } from './FileEditor';

afterEach(cleanup);

const FILE = { project: 'northwind', filename: 'GOAL.md', content: '# Goal\n' };
const pressEscape = () => fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' });

function openEditor() {
  const onClose = vi.fn();
  render(<FileEditor file={FILE} onClose={onClose} onSaved={() => undefined} />);
  return onClose;
}

describe('the file editor', () => {
  it('closes at once with Escape when nothing was edited', () => {
    const onClose = openEditor();
    pressEscape();
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('asks before throwing edits away: Escape closes the question alone, the text kept', () => {
    const onClose = openEditor();
    fireEvent.change(screen.getByRole('textbox', { name: 'GOAL.md' }), { target: { value: '# Goal\nShip it\n' } });

    pressEscape();
    expect(screen.getByRole('dialog', { name: 'Discard changes?' })).toBeTruthy();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Keep editing' }));
    pressEscape();
    expect(screen.queryByRole('dialog', { name: 'Discard changes?' })).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    expect((screen.getByRole('textbox', { name: 'GOAL.md' }) as HTMLTextAreaElement).value).toBe('# Goal\nShip it\n');

    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    fireEvent.click(screen.getByRole('button', { name: 'Discard' }));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
