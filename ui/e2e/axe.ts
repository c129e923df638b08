import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import type { Page } from 'playwright-core';

// axe-core, run inside the page as its own script: the page's content security policy refuses added script
// elements, and an evaluation from the driver is not one.
const AXE_SOURCE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

export type Impact = 'minor' | 'moderate' | 'serious' | 'critical';

export interface Violation {
  id: string;
  impact: Impact;
  help: string;
  /** A CSS selector of each element that fails the rule, with what axe measured where it says (colours, ratio). */
  targets: string[];
}

/** Runs axe-core over the whole document as it is now; returns each failed rule with the elements failing it. */
export async function axeViolations(page: Page): Promise<Violation[]> {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(AXE_SOURCE);
  return page.evaluate(async () => {
    interface AxeResult {
      violations: {
        id: string;
        impact: string;
        help: string;
        nodes: {
          target: unknown[];
          any: { data?: { fgColor?: string; bgColor?: string; contrastRatio?: number } }[];
        }[];
      }[];
    }
    const axe = (window as unknown as { axe: { run: (scope: Document) => Promise<AxeResult> } }).axe;
    const result = await axe.run(document);
    return result.violations.map((found) => ({
      id: found.id,
      impact: found.impact as Impact,
      help: found.help,
      targets: found.nodes.map((node) => {
        const measured = node.any[0]?.data;
        const where = node.target.map(String).join(' ');
        return measured?.contrastRatio
          ? `${where} (${measured.fgColor} on ${measured.bgColor}: ${measured.contrastRatio})`
          : where;
      }),
    }));
  });
}

/** The number of failing elements per impact, as the closing figures count them. */
export function countByImpact(violations: Violation[]): Record<Impact, number> {
  const counts: Record<Impact, number> = { critical: 0, serious: 0, moderate: 0, minor: 0 };
  for (const found of violations) counts[found.impact] += found.targets.length;
  return counts;
}
