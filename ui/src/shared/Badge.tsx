import type { ReactNode } from 'react';
import type { Tone } from './tone';

/** A state's coloured dot. */
export function Dot({ tone }: { tone: Tone }) {
  return <span className={`ql-dot ${tone}`} aria-hidden="true" />;
}

/** A rounded label in a tone, with its dot in front when `dot` is set. */
export function Badge({ tone, dot = false, children }: { tone: Tone; dot?: boolean; children: ReactNode }) {
  return (
    <span className={`ql-badge ${tone}`}>
      {dot && <Dot tone={tone} />}
      {children}
    </span>
  );
}
