import { useRef, type CSSProperties, type MouseEvent, type ReactNode } from 'react';
import ReactMarkdown, { type Components } from 'react-markdown';
import remarkGfm from 'remark-gfm';
import { markdownClasses, type MarkdownMarks, type MarkdownProps } from './Markdown';
import { imageSource, linkTarget } from './markdownLinks';
import './Markdown.css';

const remarkPlugins = [remarkGfm];

// Every address goes through the same rule as the links, so no element can carry a script or local address.
function keepSafeUrl(url: string, key: string): string {
  if (key === 'src') return imageSource(url) ?? '';
  return linkTarget(url).kind === 'inert' ? '' : url;
}

/** `Markdown` once its renderer has loaded. */
export function MarkdownDocument({ text, marks, className }: MarkdownProps) {
  const root = useRef<HTMLDivElement>(null);

  const scrollTo = (id: string) => (event: MouseEvent) => {
    event.preventDefault();
    const target = [...(root.current?.querySelectorAll('[id]') ?? [])].find((element) => element.id === id);
    target?.scrollIntoView({ block: 'nearest' });
  };

  const components: Components = {
    a({ href, children }) {
      const target = linkTarget(href);
      if (target.kind === 'external') {
        return (
          <a href={target.href} target="_blank" rel="noreferrer">
            {children}
          </a>
        );
      }
      if (target.kind === 'fragment') {
        return (
          <a href={`#${target.id}`} onClick={scrollTo(target.id)}>
            {children}
          </a>
        );
      }
      return <span className="ql-md-inert-link">{children}</span>;
    },
    img({ src, alt }) {
      const source = typeof src === 'string' ? imageSource(src) : null;
      return source ? <img src={source} alt={alt ?? ''} /> : <span className="ql-md-inert-link">{alt}</span>;
    },
    input({ type, checked }) {
      if (type !== 'checkbox') return null;
      if (!marks) return <input type="checkbox" checked={Boolean(checked)} disabled readOnly />;
      return taskMark(Boolean(checked), marks);
    },
  };

  const style = marks ? ({ '--ql-md-bullet': JSON.stringify(marks.bullet) } as CSSProperties) : undefined;
  return (
    <div ref={root} className={markdownClasses(className, marks)} style={style}>
      <ReactMarkdown remarkPlugins={remarkPlugins} components={components} urlTransform={keepSafeUrl}>
        {text}
      </ReactMarkdown>
    </div>
  );
}

function taskMark(checked: boolean, marks: MarkdownMarks): ReactNode {
  return (
    <span
      role="checkbox"
      aria-checked={checked}
      aria-disabled="true"
      className={checked ? 'ql-md-task ql-md-task-ticked' : 'ql-md-task ql-md-task-unticked'}
    >
      {checked ? marks.ticked : marks.unticked}
    </span>
  );
}
