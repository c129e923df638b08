import { Icon } from '../../../shared';
import { useOpenRouterStore } from '../../../state';
import { nextRefreshText } from './curatedList';
import { ModelLabel, TestButton, TestResultText } from './ModelTestControls';
import { useCuratedRefresh, useSecondTicks } from './useCuratedRefresh';
import { useModelTests } from './useModelTests';
import './openRouter.css';

function Countdown({ lastFetch }: { lastFetch: number }) {
  const now = useSecondTicks();
  return <> Next refresh: {nextRefreshText(lastFetch, now)}</>;
}

/** "Quenlor Picks": the curated free models, refreshed hourly, each testable. */
export function CuratedModels() {
  const models = useOpenRouterStore((store) => store.models);
  const lastFetch = useOpenRouterStore((store) => store.lastCuratedFetch);
  const { refreshing, refresh } = useCuratedRefresh();
  const tests = useModelTests();

  return (
    <div className="loc-card loc-card-flush">
      <div className="open-router-list-header">
        <div className="open-router-list-heading">
          <div className="loc-card-title">Quenlor Picks</div>
          <div className="loc-muted" data-testid="curated-note">
            Curated free models — auto-updated hourly.
            {lastFetch > 0 && <Countdown lastFetch={lastFetch} />}
          </div>
        </div>
        <button type="button" className="loc-button" disabled={refreshing} onClick={refresh}>
          <Icon name="retry" s={12} />
          {refreshing ? 'Refreshing...' : 'Refresh'}
        </button>
      </div>
      {models.length === 0 ? (
        <div className="loc-muted open-router-note">
          {refreshing
            ? 'Loading curated models...'
            : 'Could not load curated models. Check your connection or switch to Hand-pick mode.'}
        </div>
      ) : (
        models.map((model) => (
          <div key={model.id} className="loc-row" data-testid="curated-row">
            <ModelLabel model={model} />
            <span className="loc-chip ok">FREE</span>
            <TestResultText tests={tests} modelId={model.id} />
            <TestButton tests={tests} modelId={model.id} />
          </div>
        ))
      )}
    </div>
  );
}
