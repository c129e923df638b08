import { useEffect, useState } from 'react';
import { listedModels, type CatalogueModel, type Shown } from './catalogue';

/**
 * What the "Add model" dialog lists: the listing read when the dialog opens (null until then; empty when it
 * failed), which part of it is shown, and the filter typed over it.
 */
export function useCatalogueListing(loadCatalogue: () => Promise<CatalogueModel[]>) {
  const [shown, setShown] = useState<Shown>('free');
  const [all, setAll] = useState<CatalogueModel[] | null>(null);
  const [filter, setFilter] = useState('');

  useEffect(() => {
    let current = true;
    loadCatalogue().then(
      (listing) => current && setAll(listing),
      () => current && setAll([]),
    );
    return () => {
      current = false;
    };
  }, [loadCatalogue]);

  /** "All" reads the listing again when an earlier read failed, and switches only once it has it. */
  const showAll = () => {
    loadCatalogue().then(
      (listing) => {
        setAll(listing);
        setShown('all');
      },
      () => {},
    );
  };

  return {
    shown,
    showFree: () => setShown('free'),
    showAll,
    filter,
    setFilter,
    listed: all === null ? null : listedModels(all, shown, filter),
  };
}
