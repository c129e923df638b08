import { randomBytes } from 'node:crypto';
import type { Plugin } from 'vite';

// The page's content security policy. It holds a bridge to native commands, and it draws text that agents and remote
// services wrote, so a script that slipped in would reach every command: only the page's own files run, and nothing
// inline or built from a string does. The built index.html carries the policy in a <meta> element, so it holds
// wherever the page is served; the desktop shell sends it as a header too (the file below), with what a <meta>
// element cannot say.

/** The file beside index.html that holds the policy as a header value, for the desktop shell. */
export const POLICY_HEADER_FILE = 'content-security-policy.txt';

// The page talks to the API service on whatever host and port the user connects (its web terminals on the ports it
// announces, local tunnels on ports of their own), to the download server, the sign-in website and OpenRouter; so
// connections and frames may go to any web address, and to nothing else (no data:, blob:, file: or script URLs).
const DIRECTIVES: [string, string][] = [
  ['default-src', "'none'"],
  ['script-src', "'self'"],
  ['worker-src', "'self'"],
  // React's style props write the CSS object model, which the policy does not govern: no inline style is needed.
  ['style-src', "'self'"],
  ['font-src', "'self' data:"],
  ['img-src', "'self' data: http: https:"],
  ['media-src', "'self' data:"],
  ['manifest-src', "'self'"],
  ['connect-src', "'self' http: https: ws: wss:"],
  ['frame-src', 'http: https:'],
  ['object-src', "'none'"],
  ['base-uri', "'none'"],
  // The page submits no form to any address: every form is handled by script.
  ['form-action', "'none'"],
];

// Directives a <meta> element cannot carry.
const HEADER_ONLY: [string, string][] = [['frame-ancestors', "'none'"]];

const text = (directives: [string, string][]) => directives.map(([name, value]) => `${name} ${value}`).join('; ');

/** The policy as the page carries it; `nonce` lets the development server's own inline scripts and styles run. */
export function pagePolicy(nonce?: string): string {
  if (!nonce) return text(DIRECTIVES);
  const withNonce = (name: string, value: string) =>
    name === 'script-src' || name === 'style-src' ? `${value} 'nonce-${nonce}'` : value;
  return text(DIRECTIVES.map(([name, value]) => [name, withNonce(name, value)]));
}

export const headerPolicy = (): string => text([...DIRECTIVES, ...HEADER_ONLY]);

/**
 * Puts the policy into index.html and writes the header's form beside it. The development server runs under the
 * same policy, with one nonce for the scripts and styles it injects (its module loader, hot reloading, CSS).
 */
export function contentSecurityPolicy(): Plugin {
  let nonce: string | undefined;
  return {
    name: 'vyre-content-security-policy',
    config(_, { command }) {
      if (command !== 'serve') return;
      nonce = randomBytes(16).toString('base64');
      return { html: { cspNonce: nonce } };
    },
    transformIndexHtml: () => [
      {
        tag: 'meta',
        attrs: { 'http-equiv': 'Content-Security-Policy', content: pagePolicy(nonce) },
        injectTo: 'head-prepend',
      },
    ],
    generateBundle() {
      this.emitFile({ type: 'asset', fileName: POLICY_HEADER_FILE, source: headerPolicy() });
    },
  };
}
