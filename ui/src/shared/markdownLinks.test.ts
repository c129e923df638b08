import { describe, expect, it } from 'vitest';
import { imageSource, linkTarget, type LinkTarget } from './markdownLinks';

describe('markdown links', () => {
  it.each<[string | undefined, LinkTarget]>([
    ['https://example.org/a?b=1', { kind: 'external', href: 'https://example.org/a?b=1' }],
    ['http://example.org', { kind: 'external', href: 'http://example.org/' }],
    ['mailto:dev@example.org', { kind: 'external', href: 'mailto:dev@example.org' }],
    ['HTTPS://EXAMPLE.ORG', { kind: 'external', href: 'https://example.org/' }],
    ['#user-content-fn-1', { kind: 'fragment', id: 'user-content-fn-1' }],
    ['#%E0%A4', { kind: 'inert' }],
    ['javascript:alert(1)', { kind: 'inert' }],
    ['JaVaScRiPt:alert(1)', { kind: 'inert' }],
    ['java\nscript:alert(1)', { kind: 'inert' }],
    [' javascript:alert(1)', { kind: 'inert' }],
    ['data:text/html,<script>alert(1)</script>', { kind: 'inert' }],
    ['vyre://auth?token=x', { kind: 'inert' }],
    ['file:///etc/passwd', { kind: 'inert' }],
    ['../settings', { kind: 'inert' }],
    ['/command', { kind: 'inert' }],
    ['//evil.example/x', { kind: 'inert' }],
    ['', { kind: 'inert' }],
    [undefined, { kind: 'inert' }],
  ])('%j is %o', (href, target) => {
    expect(linkTarget(href)).toEqual(target);
  });

  it.each<[string, string | null]>([
    ['https://example.org/a.png', 'https://example.org/a.png'],
    ['mailto:dev@example.org', null],
    ['data:image/png;base64,AAAA', null],
    ['img/local.png', null],
  ])('image %j loads from %j', (src, loaded) => {
    expect(imageSource(src)).toBe(loaded);
  });
});
