// OpenRouter's model listing as the "Add model" dialog shows it: which models are free, and the order of the
// free list.

export interface CatalogueModel {
  id: string;
  name: string;
  /** The entry's context length in tokens, 0 when missing. */
  context: number;
  free: boolean;
}

/** A price as the listing gives it (a decimal string or a number); a missing or unreadable one counts as 1. */
function priceOf(value: unknown): number {
  if (typeof value === 'number') return value;
  if (typeof value === 'string' && value.trim() !== '') {
    const price = Number(value);
    if (!Number.isNaN(price)) return price;
  }
  return 1;
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null;
}

/** The catalogue models of a listing answer (its `data` array); entries without an id are left out. */
export function catalogueOf(listing: unknown): CatalogueModel[] {
  const data = isRecord(listing) && Array.isArray(listing.data) ? listing.data : [];
  return data.filter(isRecord).flatMap((entry) => {
    if (typeof entry.id !== 'string' || !entry.id) return [];
    const pricing = isRecord(entry.pricing) ? entry.pricing : {};
    const context = typeof entry.context_length === 'number' ? entry.context_length : 0;
    return [
      {
        id: entry.id,
        name: typeof entry.name === 'string' && entry.name ? entry.name : entry.id,
        context,
        free: priceOf(pricing.prompt) === 0 && priceOf(pricing.completion) === 0,
      },
    ];
  });
}

const FAMILY_RANKS: readonly [string, number][] = [
  ['gemini-2.5', 1],
  ['llama-4', 2],
  ['qwen3', 3],
  ['deepseek-r1', 4],
  ['mistral', 5],
];

/** Lower ranks come first in the free list: the first family the lower-cased id contains, else 100. */
export function familyRank(id: string): number {
  const lower = id.toLowerCase();
  return FAMILY_RANKS.find(([family]) => lower.includes(family))?.[1] ?? 100;
}

/** The free models only, by family rank and then by context, largest first. */
export function freeCatalogue(models: readonly CatalogueModel[]): CatalogueModel[] {
  return models
    .filter((model) => model.free)
    .sort((a, b) => familyRank(a.id) - familyRank(b.id) || b.context - a.context);
}

export function matchesFilter(model: CatalogueModel, filter: string): boolean {
  const wanted = filter.toLowerCase();
  return model.name.toLowerCase().includes(wanted) || model.id.toLowerCase().includes(wanted);
}

/** Which part of the listing the dialog shows. */
export type Shown = 'free' | 'all';

/** The dialog's list: the free models in their order, or the whole listing, less those the filter leaves out. */
export function listedModels(all: readonly CatalogueModel[], shown: Shown, filter: string): CatalogueModel[] {
  return (shown === 'free' ? freeCatalogue(all) : all).filter((model) => matchesFilter(model, filter));
}

/** The context in thousands of tokens, rounded: "131K ctx". */
export function contextLabel(context: number): string {
  return `${Math.round(context / 1000)}K ctx`;
}
