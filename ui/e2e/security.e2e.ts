import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { startInterfaceUnderTest, type InterfaceUnderTest } from './interfaceUnderTest';

// The page's content security policy, attacked from the page's own document as injected markup would be.

let under: InterfaceUnderTest;
let page: Page;

beforeAll(async () => {
  under = await startInterfaceUnderTest('e2esecure');
});

afterAll(async () => {
  await under?.stop();
});

beforeEach(async () => {
  page = await under.freshPage();
});

describe('content security policy', () => {
  it('is carried by the page itself', async () => {
    await page.goto(`${under.site.url}/login`);
    const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
    expect(policy).toContain("script-src 'self'");
    expect(policy).toContain("object-src 'none'");
    expect(policy).not.toContain('unsafe');
  });

  it('runs no injected handler, inline script, script link or eval, and reports each', async () => {
    await page.goto(`${under.site.url}/login`);
    await page.getByRole('heading', { name: 'Welcome back' }).waitFor();
    const outcome = await page.evaluate(async () => {
      const ran: string[] = [];
      const reported: string[] = [];
      Object.assign(window, { __ran: ran });
      document.addEventListener('securitypolicyviolation', (event) => reported.push(event.effectiveDirective));

      const image = document.createElement('img');
      image.setAttribute('src', 'x');
      image.setAttribute('onerror', "window.__ran.push('handler')");
      document.body.append(image);

      const script = document.createElement('script');
      script.textContent = "window.__ran.push('script')";
      document.body.append(script);

      const link = document.createElement('a');
      link.setAttribute('href', "javascript:window.__ran.push('link')");
      document.body.append(link);
      link.click();

      // Run from a task of the page's own: what the test's evaluation runs directly is exempt from the policy.
      let evalRefused = false;
      setTimeout(() => {
        try {
          window.eval("window.__ran.push('eval')");
        } catch {
          evalRefused = true;
        }
      }, 0);

      await new Promise((settled) => setTimeout(settled, 1000));
      return { ran, reported, evalRefused };
    });
    expect(outcome.ran).toEqual([]);
    expect(outcome.evalRefused).toBe(true);
    expect([...new Set(outcome.reported)].sort()).toEqual(['script-src', 'script-src-attr', 'script-src-elem']);
    expect(outcome.reported.filter((directive) => directive === 'script-src-elem')).toHaveLength(2);
  });
});
