import { useCallback, useRef } from 'react';
import { getOpenRouterModels } from '../../../api';
import { catalogueOf, type CatalogueModel } from './catalogue';

/**
 * OpenRouter's listing, read once for as long as the caller is shown and shared by the dialog's "Free" and "All"
 * lists; a failed read is tried again next time.
 */
export function useCatalogue(): () => Promise<CatalogueModel[]> {
  const loaded = useRef<Promise<CatalogueModel[]> | null>(null);
  return useCallback(() => {
    loaded.current ??= getOpenRouterModels()
      .then(catalogueOf)
      .catch((error: unknown) => {
        loaded.current = null;
        throw error;
      });
    return loaded.current;
  }, []);
}
