import type { CSSProperties } from 'react';
import { primaryButton } from '../../shared';

// Looks shared by the steps of the setup wizard.

export const stepTitle: CSSProperties = { margin: 0, fontSize: 22, fontWeight: 700, color: 'var(--text-hi)' };

export const bodyText: CSSProperties = { margin: 0, fontSize: 13, lineHeight: 1.6, color: 'var(--text-2)' };

/** A primary button that fades to 0.4 while it cannot be used. */
export function primaryButtonFor(enabled: boolean): CSSProperties {
  return { ...primaryButton, opacity: enabled ? 1 : 0.4, cursor: enabled ? 'pointer' : 'default' };
}
