import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { Icon, SubTabs } from '.';

afterEach(cleanup);

describe('page blocks', () => {
  it('SubTabs reports the clicked key and marks the active tab', () => {
    function Tabs() {
      const [active, setActive] = useState<'status' | 'routing'>('status');
      return (
        <SubTabs
          tabs={[
            { key: 'status', label: 'Status' },
            { key: 'routing', label: 'Routing Rules' },
          ]}
          active={active}
          onChange={setActive}
        />
      );
    }
    render(<Tabs />);
    fireEvent.click(screen.getByRole('tab', { name: 'Routing Rules' }));
    expect(screen.getByRole('tab', { name: 'Routing Rules' }).getAttribute('aria-selected')).toBe('true');
    expect(screen.getByRole('tab', { name: 'Status' }).getAttribute('aria-selected')).toBe('false');
  });

  it('draws an empty icon for an unknown name', () => {
    const { container } = render(
      <>
        <Icon name="nope" s={20} />
        <Icon name="bell" />
      </>,
    );
    const [unknown, bell] = container.querySelectorAll('svg');
    expect(unknown?.childElementCount).toBe(0);
    expect(unknown?.getAttribute('width')).toBe('20');
    expect(bell?.childElementCount).toBeGreaterThan(0);
    expect(bell?.getAttribute('stroke-width')).toBe('1.6');
  });
});
