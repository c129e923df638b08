import { useEffect, useState } from 'react';
import './MarkdownPlain.css';

/** Marks drawn instead of check boxes and list bullets, as the handoff dialog shows them. */
export interface MarkdownMarks {
  ticked: string;
  unticked: string;
  bullet: string;
}

export const HANDOFF_MARKS: MarkdownMarks = { ticked: '✓', unticked: '~', bullet: '•' };

export interface MarkdownProps {
  text: string;
  /** Without marks, task items show disabled check boxes and lists keep their usual bullets. */
  marks?: MarkdownMarks;
  className?: string;
}

export const markdownClasses = (className?: string, marks?: MarkdownMarks) =>
  ['ql-md', marks ? 'ql-md-marked' : '', className ?? ''].filter(Boolean).join(' ');

type Renderer = typeof import('./MarkdownDocument').MarkdownDocument;
let renderer: Renderer | null = null;
let loading: Promise<void> | null = null;

/**
 * Loads the renderer (react-markdown with the GitHub extensions, the heaviest module of the work screens) once.
 * It is loaded when the first document is shown rather than with the screens, which mostly open without one.
 */
export function loadMarkdownRenderer(): Promise<void> {
  loading ??= import('./MarkdownDocument').then(
    (module) => {
      renderer = module.MarkdownDocument;
    },
    (error: unknown) => {
      loading = null;
      throw error;
    },
  );
  return loading;
}

/**
 * A Markdown document (CommonMark with the GitHub extensions). Raw HTML in the document is shown as its text and
 * never run; web and mail links open outside the window, footnote links move within the document, and any other
 * link is plain text. Check boxes are read-only. Until the renderer has loaded the box stays empty; should it fail
 * to load, the document is shown as its plain text.
 */
export function Markdown(props: MarkdownProps) {
  const [loaded, setLoaded] = useState<{ renderer: Renderer | null; failed: boolean }>(() => ({
    renderer,
    failed: false,
  }));
  useEffect(() => {
    if (loaded.renderer) return;
    let shown = true;
    loadMarkdownRenderer().then(
      () => shown && setLoaded({ renderer, failed: false }),
      () => shown && setLoaded({ renderer: null, failed: true }),
    );
    return () => {
      shown = false;
    };
  }, [loaded.renderer]);

  if (loaded.renderer) return <loaded.renderer {...props} />;
  return (
    <div
      className={
        loaded.failed
          ? `${markdownClasses(props.className, props.marks)} ql-md-plain`
          : markdownClasses(props.className, props.marks)
      }
    >
      {loaded.failed ? props.text : null}
    </div>
  );
}
