import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { HANDOFF_MARKS, loadMarkdownRenderer, Markdown } from '.';

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  // jsdom has no scrolling; one test lends elements a stand-in.
  delete (Element.prototype as Partial<Element>).scrollIntoView;
});

// Runs first in this file, while the renderer is not loaded yet.
describe('a document shown before the renderer has loaded', () => {
  it('stays empty, then shows the document without being drawn again from outside', async () => {
    const { container } = render(<Markdown text={'**bold** and `code`'} />);
    expect(container.textContent).toBe('');
    expect((await screen.findByText('bold')).tagName).toBe('STRONG');
    expect(container.querySelector('code')?.textContent).toBe('code');
  });
});

describe('Markdown', () => {
  beforeAll(loadMarkdownRenderer);

  it('shows raw HTML as text and runs none of it', () => {
    const ran = vi.fn();
    vi.stubGlobal('ran', ran);
    const { container } = render(
      <Markdown
        text={
          '<script>window.ran()</script>\n\nHi <img src="x" onerror="window.ran()"> there\n\n<b onclick="window.ran()">bold?</b>'
        }
      />,
    );
    expect(container.querySelector('script, img, b, [onerror], [onclick]')).toBeNull();
    expect(container.textContent).toContain('<script>window.ran()</script>');
    expect(container.textContent).toContain('<img src="x" onerror="window.ran()">');
    expect(ran).not.toHaveBeenCalled();
  });

  it.each([
    ['javascript:alert(1)', 'script'],
    ['data:text/html,<script>alert(1)</script>', 'data'],
    ['vyre://auth?token=x', 'scheme'],
    ['file:///etc/passwd', 'file'],
    ['../settings', 'relative'],
  ])('a %s link shows its text but cannot be followed', (href, label) => {
    const { container } = render(<Markdown text={`see [${label}](${href}) now`} />);
    expect(screen.getByText(label).closest('a')).toBeNull();
    expect(container.querySelector('a')).toBeNull();
  });

  it.each([
    ['[site](https://example.org/x)', 'site', 'https://example.org/x'],
    ['[plain](http://example.org)', 'plain', 'http://example.org/'],
    ['[mail](mailto:dev@example.org)', 'mail', 'mailto:dev@example.org'],
    ['auto www.example.org here', 'www.example.org', 'http://www.example.org/'],
  ])('%s opens outside the window', (text, name, href) => {
    render(<Markdown text={text} />);
    const link = screen.getByRole('link', { name });
    expect(link.getAttribute('href')).toBe(href);
    expect(link.getAttribute('target')).toBe('_blank');
    expect(link.getAttribute('rel')).toBe('noreferrer');
  });

  it('drops images from addresses other than the web and shows their description', () => {
    const { container } = render(
      <Markdown text={'![diagram](data:image/svg+xml,<svg/>) ![logo](https://example.org/l.png)'} />,
    );
    expect([...container.querySelectorAll('img')].map((img) => img.getAttribute('src'))).toEqual([
      'https://example.org/l.png',
    ]);
    expect(container.textContent).toContain('diagram');
  });

  it('renders tables, strikethrough, footnotes and read-only task lists', () => {
    const scroll = vi.fn();
    Element.prototype.scrollIntoView = scroll;
    const { container } = render(
      <Markdown
        text={
          '| a | b |\n|---|---|\n| 1 | 2 |\n\n~~gone~~ and a note[^1]\n\n- [x] shipped\n- [ ] pending\n\n[^1]: The note.'
        }
      />,
    );
    expect([...container.querySelectorAll('th, td')].map((cell) => cell.textContent)).toEqual(['a', 'b', '1', '2']);
    expect(container.querySelector('del')?.textContent).toBe('gone');
    const boxes = screen.getAllByRole('checkbox') as HTMLInputElement[];
    expect(boxes.map((box) => [box.checked, box.disabled])).toEqual([
      [true, true],
      [false, true],
    ]);
    fireEvent.click(boxes[1] as HTMLInputElement);
    expect((boxes[1] as HTMLInputElement).checked).toBe(false);

    const reference = screen.getByRole('link', { name: '1' });
    expect(reference.getAttribute('target')).toBeNull();
    fireEvent.click(reference);
    expect(scroll).toHaveBeenCalledTimes(1);
    expect(container.querySelector('.footnotes')?.textContent).toContain('The note.');
  });

  it('draws the chosen marks in place of check boxes, still read-only', () => {
    const { container } = render(<Markdown text={'- [x] shipped\n- [ ] pending\n- plain'} marks={HANDOFF_MARKS} />);
    expect(container.querySelector('input')).toBeNull();
    const marks = screen.getAllByRole('checkbox');
    expect(
      marks.map((mark) => [mark.textContent, mark.getAttribute('aria-checked'), mark.getAttribute('aria-disabled')]),
    ).toEqual([
      ['✓', 'true', 'true'],
      ['~', 'false', 'true'],
    ]);
    expect(marks.map((mark) => mark.className)).toEqual([
      'ql-md-task ql-md-task-ticked',
      'ql-md-task ql-md-task-unticked',
    ]);
    expect((container.firstElementChild as HTMLElement).style.getPropertyValue('--ql-md-bullet')).toBe('"•"');
  });
});
