// Which addresses in a rendered document may be followed. Only web and mail links leave the window (the desktop
// shell opens them in the system browser); a link to a footnote stays inside the document; anything else, such as
// script, data, file or the program's own scheme, is shown as text.

export type LinkTarget = { kind: 'external'; href: string } | { kind: 'fragment'; id: string } | { kind: 'inert' };

const EXTERNAL_SCHEMES = new Set(['http:', 'https:', 'mailto:']);

export function linkTarget(href: string | undefined): LinkTarget {
  if (!href) return { kind: 'inert' };
  if (/^#[^\s#]+$/.test(href)) {
    try {
      return { kind: 'fragment', id: decodeURIComponent(href.slice(1)) };
    } catch {
      return { kind: 'inert' }; // a broken escape such as "#%E0%A4" names no place in the document
    }
  }
  let url: URL;
  try {
    // Without a base a relative address does not parse, so it never counts as a web link.
    url = new URL(href);
  } catch {
    return { kind: 'inert' };
  }
  return EXTERNAL_SCHEMES.has(url.protocol) ? { kind: 'external', href: url.href } : { kind: 'inert' };
}

/** Images load only over http or https; any other source is dropped and the image shows its description. */
export function imageSource(src: string | undefined): string | null {
  const target = linkTarget(src);
  return target.kind === 'external' && !target.href.startsWith('mailto:') ? target.href : null;
}
